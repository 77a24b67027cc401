# qel_glob_sources(<var> <dir>...): every .cpp below the given folders, re-globbed on each build so
# that a new class file needs no edit of the build scripts.
function(qel_glob_sources out)
    set(files "")
    foreach(dir IN LISTS ARGN)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${dir}/*.cpp")
        list(APPEND files ${found})
    endforeach()
    list(SORT files)
    set(${out} ${files} PARENT_SCOPE)
endfunction()
