# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# Runs every test function of a QtTest program except those named, which CTest runs beside it,
# so that a function added later runs here without being listed anywhere.
#   cmake -DPROGRAM=<test program> -DEXCEPT=<function;function> -P rest.cmake
execute_process(COMMAND ${PROGRAM} -functions OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} -functions failed: ${status}")
endif()
string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*\\(\\)" functions "${listing}")
list(TRANSFORM functions REPLACE "\\(\\)$" "")
list(REMOVE_ITEM functions ${EXCEPT})
if(NOT functions)
    message(FATAL_ERROR "${PROGRAM} lists no functions besides ${EXCEPT}")
endif()
execute_process(COMMAND ${PROGRAM} ${functions} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} failed: ${status}")
endif()
