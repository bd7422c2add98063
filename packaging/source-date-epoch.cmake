# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# Read by cpack (cpack-options.cmake): the time the package's files are stamped with, so two
# packages made from the same commit are the same bytes. SOURCE_DATE_EPOCH when the caller sets
# it; else the time of the last commit; else, in a source tree without its history, the time of
# the changelog's top entry.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(epoch "")
    find_program(git_executable git)
    if(git_executable)
        execute_process(COMMAND ${git_executable} -C ${CPACK_VYCH_SOURCE_DIR} log -1 --format=%ct
            OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
    if(NOT epoch MATCHES "^[0-9]+$")
        file(STRINGS ${CPACK_VYCH_SOURCE_DIR}/packaging/changelog trailer REGEX "^ -- "
            LIMIT_COUNT 1)
        string(REGEX REPLACE "^ -- .*>  " "" date "${trailer}")
        execute_process(COMMAND date -d "${date}" +%s
            OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE)
    endif()
    if(NOT epoch MATCHES "^[0-9]+$")
        message(FATAL_ERROR "No time for the package: set SOURCE_DATE_EPOCH")
    endif()
    set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
endif()
message(STATUS "SOURCE_DATE_EPOCH=$ENV{SOURCE_DATE_EPOCH}")
