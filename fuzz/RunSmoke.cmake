# One fuzz smoke run: cmake -DFUZZER=<binary> -DRUNS=<inputs> -DSEEDS=<dir>[;<dir>...] -DWORK=<dir>
# -P this.
# The fuzzer works on a fresh copy of the seeds (libFuzzer adds what it finds to its corpus folder,
# and the seeds in the tree must stay as they are) with a fixed random seed, so two runs do the
# same; a crash input is left in WORK/.
foreach(var FUZZER RUNS SEEDS WORK)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "RunSmoke.cmake needs -D${var}=...")
    endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus)
foreach(folder IN LISTS SEEDS)
    file(GLOB seeds ${folder}/*)
    file(COPY ${seeds} DESTINATION ${WORK}/corpus)
endforeach()
execute_process(COMMAND ${FUZZER} -runs=${RUNS} -seed=1 -print_final_stats=1
                        -artifact_prefix=${WORK}/ ${WORK}/corpus
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${FUZZER} failed (${result}); the failing input is in ${WORK}/")
endif()
