# Runs the skip probe under CTest with the skip expression every test gets, once per outcome, and
# passes when CTest reports each as expected: a whole skip as skipped, a partial skip as passed, a
# failure beside a skip as failed. Run with cmake -DPROBE=... -DSKIP_REGEX=... -DWORK_DIR=... -P
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(expected init=Skipped every=Skipped one=Passed fail=Failed)
set(tests "")
foreach(entry IN LISTS expected)
    string(REPLACE "=" ";" pair "${entry}")
    list(GET pair 0 mode)
    string(APPEND tests "add_test(probe_${mode} \"${PROBE}\")\n"
        "set_tests_properties(probe_${mode} PROPERTIES ENVIRONMENT SKIP_PROBE=${mode}\n"
        "    SKIP_REGULAR_EXPRESSION [==[${SKIP_REGEX}]==])\n")
endforeach()
file(WRITE "${WORK_DIR}/CTestTestfile.cmake" "${tests}")
execute_process(COMMAND "${CMAKE_CTEST_COMMAND}" --test-dir "${WORK_DIR}"
    OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(REMOVE_RECURSE "${WORK_DIR}")
foreach(entry IN LISTS expected)
    string(REPLACE "=" ";" pair "${entry}")
    list(GET pair 0 mode)
    list(GET pair 1 status)
    if(NOT out MATCHES "probe_${mode} [.]+[*]* *${status}")
        message(FATAL_ERROR "probe_${mode} is not reported as ${status}:\n${out}${err}")
    endif()
endforeach()
