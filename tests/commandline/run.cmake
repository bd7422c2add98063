# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# Runs PROGRAM with ARGUMENTS (separated by commas) and checks that it ends with exit status
# STATUS and prints on standard output and on standard error exactly what PATTERN and
# ERROR_PATTERN match (regular expressions over the whole output, each line end written "|").
# EMULATOR, when given, runs a cross-built PROGRAM (qemu for arm64). A private XDG_RUNTIME_DIR
# keeps Qt's warning about a missing one out of standard error.
#   cmake -DPROGRAM=… -DARGUMENTS=… -DSTATUS=… -DPATTERN=… -DERROR_PATTERN=… [-DEMULATOR=…]
#         [-DWITHOUT_QT_TRANSLATIONS=1] -DWORK=… -P run.cmake
string(REPLACE "," ";" arguments "${ARGUMENTS}")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(CHMOD "${WORK}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(ENV{XDG_RUNTIME_DIR} "${WORK}")
# WITHOUT_QT_TRANSLATIONS: as installed without Qt's translations (a Recommends): a copy of the
# program beside a qt.conf that sends Qt to look for them in an empty folder.
if(WITHOUT_QT_TRANSLATIONS)
    file(COPY "${PROGRAM}" DESTINATION "${WORK}")
    get_filename_component(name "${PROGRAM}" NAME)
    set(PROGRAM "${WORK}/${name}")
    file(MAKE_DIRECTORY "${WORK}/no-translations")
    file(WRITE "${WORK}/qt.conf" "[Paths]\nTranslations = ${WORK}/no-translations\n")
endif()
# A program that wrongly opened its window is stopped after a while, and the test fails.
execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${arguments} TIMEOUT 20
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
file(REMOVE_RECURSE "${WORK}")
string(REPLACE "\n" "|" lines "${output}")
string(REPLACE "\n" "|" error_lines "${errors}")
if(NOT status STREQUAL STATUS OR NOT lines MATCHES "^${PATTERN}$"
        OR NOT error_lines MATCHES "^${ERROR_PATTERN}$")
    message(FATAL_ERROR "${PROGRAM} ${ARGUMENTS}: exit status ${status} (expected ${STATUS})\n"
        "standard output:\n${output}\nexpected: ^${PATTERN}$\n"
        "standard error:\n${errors}\nexpected: ^${ERROR_PATTERN}$")
endif()
message(STATUS "${PROGRAM} ${ARGUMENTS}: exit status ${status}\n${output}${errors}")
