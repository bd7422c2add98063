# SPDX-FileCopyrightText: 2027 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# The one way a test is declared, in every CMake project of the repository:
#
#   vych_add_test(NAME name LABELS kind [mark...] COMMAND command [argument...]
#       [SCREEN none|offscreen|x11] [SCREEN_FILE file.json] [WINDOW_MANAGER openbox]
#       [LOCALE C.UTF-8] [TIMEOUT seconds] [COST number] [WORKING_DIRECTORY folder]
#       [ENVIRONMENT VAR=value...] [ENVIRONMENT_MODIFICATION VAR=op:value...])
#
# NAME: letters, digits, underscores and dots; no hyphens, so one separator names every test.
# LABELS: exactly one kind, which says what the test needs and so where CI runs it,
#   unit      no screen, no browser, seconds in all (ctest -L unit is the quick loop)
#   window    the window on Qt's offscreen screen or a private X screen
#   orca      the real screen reader
#   browser   the web edition in a browser
#   package   what the package installs (desktop entry, metainfo, manual pages, versions)
# and any marks: firefox (the browser is Firefox ESR, left to its own preset), slow (tens of
# seconds or more), root (needs root). SCREEN x11 adds the mark x11 itself.
# SCREEN: none (the default: the test says what it needs in ENVIRONMENT), offscreen (Qt's offscreen
#   platform with a 1920 x 1080 screen at 96 dpi, or SCREEN_FILE's), x11 (a private Xvfb with
#   the session and accessibility buses, tests/support/on-xvfb.sh, and WINDOW_MANAGER on it).
# LOCALE: LC_ALL for the test, C.UTF-8 unless given, so no test follows the machine's locale.
# TIMEOUT: CTest's limit, 180 s unless given. It only catches a hang: each wait inside a test has
#   a deadline of its own, well inside this one, and says what did not come.
#
# A test that cannot run here (a tool not installed) exits with 77, which CTest counts as
# skipped; with VYCH_ALL_TESTS on (CI=true, and tools/test.sh), it fails with its reason instead.
include_guard(GLOBAL)

cmake_path(SET VYCH_TEST_SUPPORT NORMALIZE "${CMAKE_CURRENT_LIST_DIR}/../tests/support")
set(vych_test_kinds unit window orca browser package)
set(vych_test_marks firefox slow root x11)

if("$ENV{CI}" STREQUAL "true")
    set(vych_all_tests_default ON)
else()
    set(vych_all_tests_default OFF)
endif()
option(VYCH_ALL_TESTS "Fail, rather than skip, a test or a group of tests that cannot run here"
    ${vych_all_tests_default})

function(vych_add_test)
    cmake_parse_arguments(PARSE_ARGV 0 arg ""
        "NAME;SCREEN;SCREEN_FILE;WINDOW_MANAGER;LOCALE;TIMEOUT;COST;WORKING_DIRECTORY"
        "COMMAND;LABELS;ENVIRONMENT;ENVIRONMENT_MODIFICATION")
    set(where "vych_add_test(${arg_NAME})")
    if(arg_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "${where}: unknown arguments ${arg_UNPARSED_ARGUMENTS}")
    endif()
    if(NOT arg_NAME MATCHES "^[a-z][A-Za-z0-9_.]*$")
        message(FATAL_ERROR "${where}: a test's name is letters, digits, _ and . (no hyphens)")
    endif()
    if(NOT arg_COMMAND)
        message(FATAL_ERROR "${where}: no COMMAND")
    endif()

    set(kinds)
    foreach(label IN LISTS arg_LABELS)
        if(label IN_LIST vych_test_kinds)
            list(APPEND kinds ${label})
        elseif(NOT label IN_LIST vych_test_marks)
            message(FATAL_ERROR "${where}: unknown label ${label} "
                "(kinds: ${vych_test_kinds}; marks: ${vych_test_marks})")
        endif()
    endforeach()
    list(LENGTH kinds count)
    if(NOT count EQUAL 1)
        message(FATAL_ERROR "${where}: LABELS needs exactly one of ${vych_test_kinds}")
    endif()

    if(NOT arg_LOCALE)
        set(arg_LOCALE C.UTF-8)
    endif()
    if(NOT arg_TIMEOUT)
        set(arg_TIMEOUT 180)
    endif()
    set(environment "LC_ALL=${arg_LOCALE}")
    set(command "${arg_COMMAND}")
    set(labels ${arg_LABELS})
    if(NOT arg_SCREEN OR arg_SCREEN STREQUAL "none")
        if(arg_SCREEN_FILE OR arg_WINDOW_MANAGER)
            message(FATAL_ERROR "${where}: SCREEN_FILE and WINDOW_MANAGER need a SCREEN")
        endif()
    elseif(arg_SCREEN STREQUAL "offscreen")
        if(NOT arg_SCREEN_FILE)
            set(arg_SCREEN_FILE ${VYCH_TEST_SUPPORT}/screen-1920x1080.json)
        endif()
        if(arg_WINDOW_MANAGER)
            message(FATAL_ERROR "${where}: a window manager needs SCREEN x11")
        endif()
        list(APPEND environment "QT_QPA_PLATFORM=offscreen:configfile=${arg_SCREEN_FILE}")
    elseif(arg_SCREEN STREQUAL "x11")
        if(arg_SCREEN_FILE)
            message(FATAL_ERROR "${where}: SCREEN_FILE is for SCREEN offscreen")
        endif()
        list(PREPEND command ${VYCH_TEST_SUPPORT}/on-xvfb.sh)
        list(APPEND labels x11)
        if(arg_WINDOW_MANAGER)
            list(APPEND environment "WINDOW_MANAGER=${arg_WINDOW_MANAGER}")
        endif()
    else()
        message(FATAL_ERROR "${where}: SCREEN is none, offscreen or x11, not ${arg_SCREEN}")
    endif()
    list(APPEND environment ${arg_ENVIRONMENT})
    if(VYCH_ALL_TESTS)
        # Read by the tests' own skips (tests/support), which then fail instead.
        list(APPEND environment VYCH_ALL_TESTS=1)
    endif()
    list(REMOVE_DUPLICATES labels)

    if(arg_WORKING_DIRECTORY)
        add_test(NAME ${arg_NAME} COMMAND ${command} WORKING_DIRECTORY ${arg_WORKING_DIRECTORY})
    else()
        add_test(NAME ${arg_NAME} COMMAND ${command})
    endif()
    set_tests_properties(${arg_NAME} PROPERTIES
        LABELS "${labels}" ENVIRONMENT "${environment}" TIMEOUT ${arg_TIMEOUT})
    if(NOT VYCH_ALL_TESTS)
        set_tests_properties(${arg_NAME} PROPERTIES SKIP_RETURN_CODE 77)
    endif()
    if(arg_ENVIRONMENT_MODIFICATION)
        set_tests_properties(${arg_NAME} PROPERTIES
            ENVIRONMENT_MODIFICATION "${arg_ENVIRONMENT_MODIFICATION}")
    endif()
    if(arg_COST)
        set_tests_properties(${arg_NAME} PROPERTIES COST ${arg_COST})
    endif()
endfunction()

# vych_tests_left_out(REASON): a group of tests this machine cannot build or run is left out
# with a status line, or, with VYCH_ALL_TESTS on, stops the configuration with its reason.
function(vych_tests_left_out reason)
    if(VYCH_ALL_TESTS)
        message(FATAL_ERROR "${reason} (VYCH_ALL_TESTS is on: every test must run here)")
    endif()
    message(STATUS "${reason}")
endfunction()
