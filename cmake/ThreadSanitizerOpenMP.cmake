# ThreadSanitizer builds run their tests with LLVM's OpenMP race checker, the OpenMP tool library
# libarcher of the same LLVM as the OpenMP runtime the build links. Without it TSan does not see
# the OpenMP runtime's synchronisation and reports false races, or, with the reports suppressed,
# checks nothing in parallel regions; so a missing tool fails the configure step.
#
# Sets QEL_TEST_ENVIRONMENT (a list of NAME=value) for every test of the build.
set(QEL_TEST_ENVIRONMENT "")
if(NOT "thread" IN_LIST QEL_SANITIZE)
    return()
endif()

# Next to the OpenMP runtime first, then the compiler's own LLVM library folder.
set(qel_archer_hints "")
if(OpenMP_omp_LIBRARY)
    get_filename_component(qel_omp_dir "${OpenMP_omp_LIBRARY}" DIRECTORY)
    list(APPEND qel_archer_hints "${qel_omp_dir}")
endif()
get_filename_component(qel_compiler_real "${CMAKE_CXX_COMPILER}" REALPATH)
get_filename_component(qel_compiler_bin "${qel_compiler_real}" DIRECTORY)
list(APPEND qel_archer_hints "${qel_compiler_bin}/../lib")

find_library(QEL_ARCHER_LIBRARY NAMES archer libarcher.so HINTS ${qel_archer_hints}
             DOC "LLVM's OpenMP tool library for ThreadSanitizer (libarcher.so)")
if(NOT QEL_ARCHER_LIBRARY)
    list(JOIN qel_archer_hints ", " qel_archer_where)
    message(FATAL_ERROR
            "ThreadSanitizer build: the OpenMP race checker libarcher.so of the installed LLVM was "
            "not found (looked in ${qel_archer_where} and the system folders). Install the LLVM "
            "OpenMP runtime package that matches ${CMAKE_CXX_COMPILER} (Debian: libomp-dev) or "
            "pass -DQEL_ARCHER_LIBRARY=/path/to/libarcher.so.")
endif()
message(STATUS "OpenMP race checker for the tests: ${QEL_ARCHER_LIBRARY}")
list(APPEND QEL_TEST_ENVIRONMENT "OMP_TOOL_LIBRARIES=${QEL_ARCHER_LIBRARY}")
