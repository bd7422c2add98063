# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# Runs the same seeded sample of commands through two builds of the core's plain runner and
# fails at the first command whose texts differ.
#   cmake -DEXPECTED=<native runner> -DFOUND=<other runner> [-DEMULATOR=<its emulator>]
#         -DCOUNT=N -DSEED=S -P sample.cmake
set(EXPECTED_command ${EXPECTED})
set(FOUND_command ${EMULATOR} ${FOUND})
foreach(which EXPECTED FOUND)
    execute_process(COMMAND ${${which}_command} --sample ${COUNT} ${SEED}
        OUTPUT_VARIABLE ${which}_texts RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${${which}} --sample failed: ${status}")
    endif()
endforeach()
if(EXPECTED_texts STREQUAL FOUND_texts)
    string(REGEX MATCHALL "\n" lines "${FOUND_texts}")
    list(LENGTH lines count)
    message(STATUS "${count} commands of seed ${SEED} give the same texts")
    return()
endif()
string(REPLACE ";" "\\;" EXPECTED_texts "${EXPECTED_texts}")
string(REPLACE ";" "\\;" FOUND_texts "${FOUND_texts}")
string(REPLACE "\n" ";" expected "${EXPECTED_texts}")
string(REPLACE "\n" ";" found "${FOUND_texts}")
list(LENGTH expected count)
foreach(k RANGE ${count})
    list(GET expected ${k} want)
    list(GET found ${k} got)
    if(NOT want STREQUAL got)
        message(FATAL_ERROR "command ${k} of seed ${SEED}: expected\n  ${want}\nfound\n  ${got}")
    endif()
endforeach()
message(FATAL_ERROR "the two runs differ in length")
