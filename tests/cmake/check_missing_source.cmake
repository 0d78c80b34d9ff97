# Configures tests/cmake/missingsource and passes when the configure step fails naming the missing
# source. Run with cmake -DKESTROVA_SOURCE_DIR=... -DWORK_DIR=... -P check_missing_source.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
execute_process(
    COMMAND "${CMAKE_COMMAND}" -S "${CMAKE_CURRENT_LIST_DIR}/missingsource" -B "${WORK_DIR}"
            "-DKESTROVA_SOURCE_DIR=${KESTROVA_SOURCE_DIR}"
    RESULT_VARIABLE result
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
file(REMOVE_RECURSE "${WORK_DIR}")
if(result EQUAL 0)
    message(FATAL_ERROR "configure succeeded although a test source is missing:\n${out}${err}")
endif()
# CMake wraps long messages at a width that depends on the path: compare with white space folded.
string(REGEX REPLACE "[ \t\n]+" " " err "${err}")
if(NOT err MATCHES "CMake Error" OR NOT err MATCHES "tst_absent\\.cpp is missing")
    message(FATAL_ERROR "configure failed without naming the missing source:\n${out}${err}")
endif()
