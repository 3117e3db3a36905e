# Runs a libFuzzer executable for SECONDS on a fresh copy of the seed corpus in WORK_DIR.
# cmake -DFUZZER=<exe> -DSEEDS=<dir> -DDICTIONARY=<file> -DWORK_DIR=<dir> -DSECONDS=<n> -P RunFuzzer.cmake
foreach(var FUZZER SEEDS DICTIONARY WORK_DIR SECONDS)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "RunFuzzer.cmake needs -D${var}=...")
    endif()
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/corpus" "${WORK_DIR}/artifacts")
file(GLOB seeds "${SEEDS}/*")
file(COPY ${seeds} DESTINATION "${WORK_DIR}/corpus")

execute_process(
    COMMAND "${FUZZER}" "-max_total_time=${SECONDS}" -timeout=10 -print_final_stats=1
            "-dict=${DICTIONARY}" "-artifact_prefix=${WORK_DIR}/artifacts/"
            "${WORK_DIR}/corpus"
    RESULT_VARIABLE result)

if(NOT result EQUAL 0)
    message(FATAL_ERROR "${FUZZER} failed (${result}); the failing input is in ${WORK_DIR}/artifacts")
endif()
