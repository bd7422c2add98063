# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# Runs PROGRAM with ARGUMENTS (separated by commas) and checks that it ends with status 0, prints
# nothing on standard error, and prints on standard output exactly what PATTERN (a regular
# expression over the whole output, each line end written "|") matches.
# EMULATOR, when given, runs a cross-built PROGRAM (qemu for arm64).
#   cmake -DPROGRAM=… -DARGUMENTS=… -DPATTERN=… [-DEMULATOR=…] -P run.cmake
string(REPLACE "," ";" arguments "${ARGUMENTS}")
execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${arguments}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
string(REPLACE "\n" "|" lines "${output}")
if(NOT status EQUAL 0 OR NOT errors STREQUAL "" OR NOT lines MATCHES "^${PATTERN}$")
    message(FATAL_ERROR "${PROGRAM} ${ARGUMENTS}: exit status ${status}\n"
        "standard output:\n${output}\nstandard error:\n${errors}\nexpected: ^${PATTERN}$")
endif()
message(STATUS "${PROGRAM} ${ARGUMENTS}:\n${output}")
