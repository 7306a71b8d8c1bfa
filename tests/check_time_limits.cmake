# The time limits CTest gets, as CTest itself reads them from the build's test files: every test
# has a limit of its own, its plain one (as pegulon_test_limit was given it) times the build's
# factor; it is told that factor, for the limits of its scripts; a QtTest program ends a hung test
# function at half of the limit, without a stack dump. In the sanitizer build the factor is above 1.
#
#   cmake -D CTEST=ctest -D BUILD=<build folder> -D LIMITS=<file> -D COPY=<scratch folder>
#         -D FACTOR=<n> -D SANITIZE=<ON|OFF> -P check_time_limits.cmake
#
# LIMITS has a line "name seconds qtest" for every call of pegulon_test_limit. CTest reads a copy
# of the test files: it writes its log into the folder it reads, and the suite's own run is
# writing its log there.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${COPY}")
set(folders ".")
while(folders)
    list(POP_FRONT folders folder)
    # A folder of no tests may have no test file, as the build of a tool elsewhere.
    if(NOT EXISTS "${BUILD}/${folder}/CTestTestfile.cmake")
        continue()
    endif()
    file(READ "${BUILD}/${folder}/CTestTestfile.cmake" testfile)
    file(WRITE "${COPY}/${folder}/CTestTestfile.cmake" "${testfile}")
    string(REGEX MATCHALL "\nsubdirs\\(\"[^\"]+\"\\)" subfolders "${testfile}")
    foreach(line IN LISTS subfolders)
        string(REGEX REPLACE "\nsubdirs\\(\"([^\"]+)\"\\)" "\\1" subfolder "${line}")
        list(APPEND folders "${folder}/${subfolder}")
    endforeach()
endwhile()
execute_process(COMMAND "${CTEST}" --show-only=json-v1
                WORKING_DIRECTORY "${COPY}"
                OUTPUT_VARIABLE json
                ERROR_VARIABLE error
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "ctest --show-only=json-v1 failed (${status}): ${error}")
endif()

file(STRINGS "${LIMITS}" lines)
foreach(line IN LISTS lines)
    string(REPLACE " " ";" fields "${line}")
    list(GET fields 0 name)
    list(GET fields 1 seconds)
    list(GET fields 2 qtest)
    set("plain_${name}" ${seconds})
    set("qtest_${name}" ${qtest})
endforeach()

set(problems "")
# One line of the report, from the pieces given.
macro(problem)
    string(CONCAT problem_text ${ARGN})
    list(APPEND problems "${problem_text}")
endmacro()
if(SANITIZE AND FACTOR LESS_EQUAL 1)
    problem("the sanitizer build runs its tests at the plain build's limits "
            "(PEGULON_TEST_TIME_FACTOR is ${FACTOR}), a few times slower as it runs")
endif()

string(JSON count LENGTH "${json}" tests)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
    string(JSON name GET "${json}" tests ${i} name)
    set(timeout "")
    set(modification "")
    string(JSON properties ERROR_VARIABLE none LENGTH "${json}" tests ${i} properties)
    if(none)
        set(properties 0)
    endif()
    foreach(j RANGE ${properties})
        if(j EQUAL properties)
            break()
        endif()
        string(JSON property GET "${json}" tests ${i} properties ${j} name)
        if(property STREQUAL "TIMEOUT")
            string(JSON timeout GET "${json}" tests ${i} properties ${j} value)
            string(REGEX REPLACE "\\.0*$" "" timeout "${timeout}")
        elseif(property STREQUAL "ENVIRONMENT_MODIFICATION")
            string(JSON values LENGTH "${json}" tests ${i} properties ${j} value)
            foreach(k RANGE ${values})
                if(k EQUAL values)
                    break()
                endif()
                string(JSON value GET "${json}" tests ${i} properties ${j} value ${k})
                list(APPEND modification "${value}")
            endforeach()
        endif()
    endforeach()

    list(JOIN modification ", " told)
    if(NOT DEFINED "plain_${name}")
        problem("${name} has no limit of its own (pegulon_test_limit): CTest would "
                "wait for it for its default 1500 seconds")
        continue()
    endif()
    math(EXPR expected "${plain_${name}} * ${FACTOR}")
    if(NOT timeout STREQUAL expected)
        problem("CTest ends ${name} after '${timeout}' seconds, not after its plain "
                "${plain_${name}} times the factor ${FACTOR}, ${expected}")
    endif()
    if(NOT "PEGULON_TEST_TIME_FACTOR=set:${FACTOR}" IN_LIST modification)
        problem("${name} is not told the factor ${FACTOR} (${told})")
    endif()
    if(qtest_${name})
        math(EXPR function_limit "${expected} * 500")
        if(NOT "QTEST_FUNCTION_TIMEOUT=set:${function_limit}" IN_LIST modification)
            problem("QtTest does not end a hung function of ${name} after half of "
                    "its limit, ${function_limit} ms (${told})")
        endif()
        if(NOT "QTEST_DISABLE_STACK_DUMP=set:1" IN_LIST modification)
            problem("a hung function of ${name} would have its stack dumped for the "
                    "rest of the limit (${told})")
        endif()
    endif()
endforeach()

if(problems)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "The time limits CTest gets:\n  ${text}")
endif()
message(STATUS "The time limits of ${count} tests are their plain ones times ${FACTOR}")
