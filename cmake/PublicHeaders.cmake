# The public headers: what a host compiles against, installed below one include prefix, VelnQEL/.
#
#   VelnQEL/VelnVUK.h                 the framework (stand-in)
#   VelnQEL/OutsideComponents.h       registering the outside components (stand-in)
#   VelnQEL/Version.h                 the project version (generated)
#   VelnQEL/interfaces/VUK/*.h        framework interfaces and smart pointers
#   VelnQEL/interfaces/QEL/*.h        calibration interfaces and the module's entry point
#
# Public headers include each other by paths relative to themselves ("IObject.h", "../VUK/IObject.h",
# "interfaces/VUK/IType.h" from VelnVUK.h), so the same text works in the source tree and below the
# prefix. The public_headers target compiles each one alone against a copy of that layout, so a
# header that reaches into the tree (registry/, Native/, ...) fails the build, not a host.
set(QEL_INCLUDE_PREFIX VelnQEL)
set(QEL_GENERATED_INCLUDE_DIR ${PROJECT_BINARY_DIR}/generated/include)

configure_file(${PROJECT_SOURCE_DIR}/cmake/Version.h.in
               ${QEL_GENERATED_INCLUDE_DIR}/${QEL_INCLUDE_PREFIX}/Version.h @ONLY)

# qel_public_headers(<sources-var> <destinations-var>): each public header and its path below the
# prefix, in matching order.
function(qel_public_headers sources_var destinations_var)
    file(GLOB_RECURSE interface_headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
         ${PROJECT_SOURCE_DIR}/interfaces/*.h)
    list(SORT interface_headers)
    set(sources "")
    set(destinations "")
    foreach(header IN LISTS interface_headers)
        list(APPEND sources ${PROJECT_SOURCE_DIR}/${header})
        list(APPEND destinations ${header})
    endforeach()
    list(APPEND sources ${PROJECT_SOURCE_DIR}/platform/VUK/include/VelnVUK.h
         ${PROJECT_SOURCE_DIR}/platform/Components/OutsideComponents.h
         ${QEL_GENERATED_INCLUDE_DIR}/${QEL_INCLUDE_PREFIX}/Version.h)
    list(APPEND destinations VelnVUK.h OutsideComponents.h Version.h)
    set(${sources_var} ${sources} PARENT_SCOPE)
    set(${destinations_var} ${destinations} PARENT_SCOPE)
endfunction()

# The check: the headers copied into the installed layout, and one translation unit per header
# that includes only it, compiled with nothing but that copy on the include path.
function(qel_add_public_header_check)
    qel_public_headers(sources destinations)
    set(stage ${PROJECT_BINARY_DIR}/public-header-check/include)
    set(units "")
    foreach(source destination IN ZIP_LISTS sources destinations)
        configure_file(${source} ${stage}/${QEL_INCLUDE_PREFIX}/${destination} COPYONLY)
        string(MAKE_C_IDENTIFIER ${destination} unit)
        set(unit_file ${PROJECT_BINARY_DIR}/public-header-check/${unit}.cpp)
        file(CONFIGURE OUTPUT ${unit_file}
             CONTENT "#include <${QEL_INCLUDE_PREFIX}/${destination}>\n")
        list(APPEND units ${unit_file})
    endforeach()
    add_library(public_headers OBJECT ${units})
    target_include_directories(public_headers PRIVATE ${stage})
endfunction()
