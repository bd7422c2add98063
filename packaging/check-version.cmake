# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# Fails when a text that names the program's version names another one than project() does:
# the changelog's top entry, the metainfo's newest release (with the same date as that entry),
# and every package file name in the README; with WEB_SITE, the built web page, which names the
# web edition's zip. The manual pages and --version take it from project() when built.
#   cmake -DVERSION=<project version> -DSOURCE_DIR=<source folder> [-DWEB_SITE=<built site>]
#         -P check-version.cmake
set(faults)

file(STRINGS ${SOURCE_DIR}/debian/changelog top LIMIT_COUNT 1)
if(NOT top MATCHES "^vychisleniya \\(([^)]+)\\) ")
    list(APPEND faults "debian/changelog: no entry at the top: ${top}")
elseif(NOT CMAKE_MATCH_1 STREQUAL VERSION)
    list(APPEND faults "debian/changelog: the top entry is ${CMAKE_MATCH_1}")
endif()
file(STRINGS ${SOURCE_DIR}/debian/changelog trailer REGEX "^ -- " LIMIT_COUNT 1)
string(REGEX REPLACE "^ -- .*>  " "" changelog_time "${trailer}")
execute_process(COMMAND date -u -d "${changelog_time}" +%Y-%m-%d
    OUTPUT_VARIABLE changelog_date OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    list(APPEND faults "debian/changelog: the top entry's time \"${changelog_time}\" is no date")
endif()

file(READ ${SOURCE_DIR}/packaging/ru.shkola.vychisleniya.metainfo.xml metainfo)
if(NOT metainfo MATCHES "<release version=\"([^\"]+)\" date=\"([^\"]+)\"")
    list(APPEND faults "metainfo: no release")
else()
    if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
        list(APPEND faults "metainfo: the newest release is ${CMAKE_MATCH_1}")
    endif()
    if(NOT CMAKE_MATCH_2 STREQUAL changelog_date)
        list(APPEND faults
            "metainfo: the newest release is dated ${CMAKE_MATCH_2}, the changelog's ${changelog_date}")
    endif()
endif()

# The documents name the Debian package's and the web zip's files with the version in them.
file(GLOB documents RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/README.md ${SOURCE_DIR}/docs/*.md)
foreach(document IN LISTS documents)
    file(READ ${SOURCE_DIR}/${document} text)
    string(REGEX MATCHALL "vychisleniya_[^_ ]+_" names "${text}")
    if(document STREQUAL "README.md" AND NOT names)
        list(APPEND faults "README.md: no package file name")
    endif()
    foreach(name IN LISTS names)
        if(NOT name STREQUAL "vychisleniya_${VERSION}_")
            list(APPEND faults "${document}: the package file name ${name}…")
        endif()
    endforeach()
    string(REGEX MATCHALL "vychisleniya-web-[0-9][0-9.]*[0-9]" names "${text}")
    foreach(name IN LISTS names)
        if(NOT name STREQUAL "vychisleniya-web-${VERSION}")
            list(APPEND faults "${document}: the web zip's name ${name}…")
        endif()
    endforeach()
endforeach()

# The web edition's zip is named after the version its page states (tools/web.sh zip), which its
# own build takes from the root project().
if(WEB_SITE)
    if(NOT EXISTS ${WEB_SITE}/index.html)
        list(APPEND faults "${WEB_SITE}/index.html: not built")
    else()
        file(READ ${WEB_SITE}/index.html page)
        if(NOT page MATCHES "content=\"vychisleniya-web ([^\"]*)\"")
            list(APPEND faults "the web page states no version")
        elseif(NOT CMAKE_MATCH_1 STREQUAL VERSION)
            list(APPEND faults "the web page, and so vychisleniya-web-${CMAKE_MATCH_1}.zip")
        endif()
    endif()
endif()

if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "project() says version ${VERSION}, but\n  ${text}")
endif()
message(STATUS "changelog, metainfo, README, docs/ (and the web page, if given) all say ${VERSION}")
