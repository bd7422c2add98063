# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# Runs a desktop-file validator on FILE and fails on anything it finds.
#   cmake -DTOOL=desktop-file-validate|appstreamcli -DPACKAGE=<Debian package> -DFILE=… -P validate.cmake
# desktop-file-validate exits 0 even when it prints hints, so any output at all is a failure;
# appstreamcli must say that validation succeeded, with no error and no warning (infos may stay).
find_program(tool_path ${TOOL})
if(NOT tool_path)
    message(FATAL_ERROR "${TOOL} is not installed: install the Debian package ${PACKAGE}")
endif()

if(TOOL STREQUAL "desktop-file-validate")
    execute_process(COMMAND ${tool_path} ${FILE}
        RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT status EQUAL 0 OR NOT output STREQUAL "")
        message(FATAL_ERROR "${TOOL} (exit status ${status}) on ${FILE}:\n${output}")
    endif()
elseif(TOOL STREQUAL "appstreamcli")
    execute_process(COMMAND ${tool_path} validate --no-net --pedantic ${FILE}
        RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT status EQUAL 0 OR output MATCHES "(^|\n)[EW]:" OR NOT output MATCHES "Validation was successful")
        message(FATAL_ERROR "${TOOL} (exit status ${status}) on ${FILE}:\n${output}")
    endif()
else()
    message(FATAL_ERROR "validate.cmake does not know ${TOOL}")
endif()
message(STATUS "${TOOL}: ${FILE} is clean\n${output}")
