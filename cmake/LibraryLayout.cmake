# Where the libraries go and how they find each other, the same in the build tree and installed:
# every shared library sits in <tree>/<libdir> (lib), every executable one level below the tree's
# top (bin/ installed; examples/, tests/, bench/, fuzz/ in the build tree), and every RUNPATH is
# relative to $ORIGIN, so either tree can be moved as a whole. The build tree's binaries carry
# their final RUNPATH from the start: nothing is rewritten at install time, and CMake's padding of
# build RUNPATHs (an empty entry, which the loader reads as the current directory) never appears.
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/${CMAKE_INSTALL_LIBDIR})

# The path of the installed libraries seen from the installed executables ("../lib").
file(RELATIVE_PATH QEL_LIBDIR_FROM_BINDIR ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})

set(CMAKE_BUILD_WITH_INSTALL_RPATH ON)
set(CMAKE_INSTALL_RPATH "$ORIGIN/${QEL_LIBDIR_FROM_BINDIR}")

# qel_set_library_layout(<target>): a shared library of the project carries the project's version,
# so that its SONAME holds the major version (libVeln.VUK.so.0) and its file the full one, and
# finds its siblings in its own directory.
function(qel_set_library_layout target)
    set_target_properties(${target} PROPERTIES VERSION ${PROJECT_VERSION}
                                               SOVERSION ${PROJECT_VERSION_MAJOR}
                                               INSTALL_RPATH "$ORIGIN")
endfunction()
