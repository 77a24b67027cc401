# The public headers: what a host compiles against, installed below one include prefix, VelnQEL/.
# This file is the one list of them (qel_public_headers); the install, the build tree's copy and
# the checks all read it.
#
#   VelnQEL/VelnVUK.h                 the framework (stand-in)
#   VelnQEL/OutsideComponents.h       registering the outside components (stand-in)
#   VelnQEL/Version.h                 the project version (generated)
#   VelnQEL/interfaces/VUK/*.h        framework interfaces and smart pointers
#   VelnQEL/interfaces/QEL/*.h        calibration interfaces, the classes' identities
#                                     (ClassIdentities.h) and the module's entry point
#   VelnQEL/interfaces/HRV/*.h        the numerics toolbox's interfaces for outside clients
#
# Public headers include each other by paths relative to themselves ("IObject.h", "../VUK/IObject.h",
# "interfaces/VUK/IType.h" from VelnVUK.h), so the same text works in the source tree and below the
# prefix. The build tree holds a copy of the installed layout (QEL_GENERATED_INCLUDE_DIR), which is
# what VelnQEL::VUK puts on a host's include path after add_subdirectory, as the installed
# include/ is after find_package.
#
# Run as a script, it prints the installed paths, one a line, below VelnQEL/:
#   cmake -P cmake/PublicHeaders.cmake
get_filename_component(QEL_HEADER_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
set(QEL_INCLUDE_PREFIX VelnQEL)

# qel_public_headers(<sources-var> <destinations-var>): each public header and its path below the
# prefix, in matching order. Version.h is generated into QEL_GENERATED_INCLUDE_DIR.
function(qel_public_headers sources_var destinations_var)
    set(reglob CONFIGURE_DEPENDS)
    if(CMAKE_SCRIPT_MODE_FILE)
        set(reglob "")
    endif()
    file(GLOB_RECURSE interface_headers ${reglob} RELATIVE ${QEL_HEADER_ROOT}
         ${QEL_HEADER_ROOT}/interfaces/*.h)
    list(SORT interface_headers)
    set(sources "")
    set(destinations "")
    foreach(header IN LISTS interface_headers)
        list(APPEND sources ${QEL_HEADER_ROOT}/${header})
        list(APPEND destinations ${header})
    endforeach()
    list(APPEND sources ${QEL_HEADER_ROOT}/platform/VUK/include/VelnVUK.h
         ${QEL_HEADER_ROOT}/platform/Components/OutsideComponents.h
         ${QEL_GENERATED_INCLUDE_DIR}/${QEL_INCLUDE_PREFIX}/Version.h)
    list(APPEND destinations VelnVUK.h OutsideComponents.h Version.h)
    set(${sources_var} ${sources} PARENT_SCOPE)
    set(${destinations_var} ${destinations} PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    qel_public_headers(sources destinations)
    foreach(destination IN LISTS destinations)
        message(NOTICE "${destination}")
    endforeach()
    return()
endif()

set(QEL_GENERATED_INCLUDE_DIR ${PROJECT_BINARY_DIR}/generated/include)
configure_file(${PROJECT_SOURCE_DIR}/cmake/Version.h.in
               ${QEL_GENERATED_INCLUDE_DIR}/${QEL_INCLUDE_PREFIX}/Version.h @ONLY)

# The build tree's copy of the installed layout; a changed header is copied again on the next
# build (configure_file makes it a dependency of the configure step).
qel_public_headers(qel_staged_sources qel_staged_destinations)
foreach(source destination IN ZIP_LISTS qel_staged_sources qel_staged_destinations)
    if(NOT destination STREQUAL "Version.h")
        configure_file(${source} ${QEL_GENERATED_INCLUDE_DIR}/${QEL_INCLUDE_PREFIX}/${destination}
                       COPYONLY)
    endif()
endforeach()

# The check: one translation unit per public header that includes only it, compiled with nothing
# but the copy of the installed layout on the include path and C++17 as its own standard, so that
# a header reaching into the tree (registry/, Native/, ...) or needing more than the C++20 that
# VelnQEL::VUK asks for fails the build, not a host.
function(qel_add_public_header_check)
    qel_public_headers(sources destinations)
    set(units "")
    foreach(destination IN LISTS destinations)
        string(MAKE_C_IDENTIFIER ${destination} unit)
        set(unit_file ${PROJECT_BINARY_DIR}/public-header-check/${unit}.cpp)
        file(CONFIGURE OUTPUT ${unit_file}
             CONTENT "#include <${QEL_INCLUDE_PREFIX}/${destination}>\n")
        list(APPEND units ${unit_file})
    endforeach()
    add_library(public_headers OBJECT ${units})
    set_target_properties(public_headers PROPERTIES CXX_STANDARD 17)
    target_compile_options(public_headers PRIVATE -Werror)
    target_link_libraries(public_headers PRIVATE VelnVUK)
endfunction()
