# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# Formats the man page PAGE for the output device DEVICE (ascii, as man does under LANG=C, or
# utf8) with every groff warning on, and fails on any warning, or when the page does not show
# SHOWN (a regular expression), or when it leaves out an option that PROGRAM's --help lists.
# EMULATOR, when given, runs a cross-built PROGRAM (qemu for arm64).
#   cmake -DPAGE=… -DDEVICE=ascii|utf8 -DSHOWN=… [-DPROGRAM=… [-DEMULATOR=…]] -P render.cmake
find_program(groff groff)
if(NOT groff)
    message(FATAL_ERROR "groff is not installed: install the Debian package groff-base")
endif()
set(ENV{LANG} C)
set(ENV{LC_ALL} C)
# -k reads the page's UTF-8 as man does; -P-cbou leaves plain text, without overstriking.
execute_process(COMMAND ${groff} -k -ww -man -T${DEVICE} -P-cbou ${PAGE}
    RESULT_VARIABLE status OUTPUT_VARIABLE text ERROR_VARIABLE warnings)
if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "groff -T${DEVICE} ${PAGE} (exit status ${status}):\n${warnings}")
endif()
# Words hyphenated at a line end are joined again before looking for them.
string(REGEX REPLACE "-\n +" "" joined "${text}")
string(REGEX REPLACE "[ \n]+" " " joined "${joined}")
if(NOT joined MATCHES "${SHOWN}")
    message(FATAL_ERROR "${PAGE} for ${DEVICE} does not show ${SHOWN}:\n${text}")
endif()
if(PROGRAM)
    execute_process(COMMAND ${EMULATOR} ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
    string(REGEX MATCHALL "(^|[ ,])-[-a-z?]+" options "${help}")
    list(LENGTH options count)
    if(NOT status EQUAL 0 OR count LESS 4)
        message(FATAL_ERROR "${PROGRAM} --help (exit status ${status}) listed ${options}")
    endif()
    foreach(option IN LISTS options)
        string(REGEX REPLACE "^[ ,]" "" option "${option}")
        string(FIND "${joined}" " ${option}" at)
        if(at LESS 0)
            message(FATAL_ERROR "${PAGE} does not list ${option}, which --help lists:\n${text}")
        endif()
    endforeach()
endif()
message(STATUS "${PAGE} for ${DEVICE}: no warnings")
