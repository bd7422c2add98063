# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# Fails when a text that names the program's version names another one than the top entry of
# debian/changelog does (the one place tools/new-version.sh writes it, and the build reads it):
# the metainfo's newest release (with the same date as that entry; for a school's own build,
# 1.0.1+school1, the release it came from, or an older one it goes back to), and any package
# or web zip file name written with a version in the README or docs/ (they write <версия>,
# <version>); with WEB_SITE, the built web page, which names the web edition's zip. The manual
# pages and --version take it when built.
#   cmake -DVERSION=<changelog version> -DSOURCE_DIR=<source folder> [-DWEB_SITE=<built site>]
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

string(REGEX REPLACE "\\+.*" "" release "${VERSION}")
file(READ ${SOURCE_DIR}/packaging/ru.shkola.vychisleniya.metainfo.xml metainfo)
if(NOT metainfo MATCHES "<release version=\"([^\"]+)\" date=\"([^\"]+)\"")
    list(APPEND faults "metainfo: no release")
else()
    # A school's build names the release it was made from: the same numbers, or lower ones when
    # it goes back to older code under a higher version (1.0.2+school1 made from 1.0.1).
    if(release STREQUAL VERSION AND NOT CMAKE_MATCH_1 STREQUAL release)
        list(APPEND faults "metainfo: the newest release is ${CMAKE_MATCH_1}, not ${release}")
    elseif(NOT release STREQUAL VERSION AND CMAKE_MATCH_1 VERSION_GREATER release)
        list(APPEND faults "metainfo: the newest release ${CMAKE_MATCH_1} is above ${release}")
    endif()
    if(release STREQUAL VERSION AND NOT CMAKE_MATCH_2 STREQUAL changelog_date)
        list(APPEND faults
            "metainfo: the newest release is dated ${CMAKE_MATCH_2}, the changelog's ${changelog_date}")
    endif()
endif()

# The documents write file names with a placeholder for the version, so a new version needs no
# edit there; one written with a version must be this one's.
file(GLOB documents RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/README.md ${SOURCE_DIR}/docs/*.md)
string(REGEX REPLACE "([.+])" "\\\\\\1" version_pattern "${VERSION}")
foreach(document IN LISTS documents)
    file(READ ${SOURCE_DIR}/${document} text)
    string(REGEX MATCHALL "vychisleniya(_|-web-)[0-9][0-9.]*[0-9](\\+[a-z0-9]+)*" names "${text}")
    foreach(name IN LISTS names)
        if(NOT name MATCHES "^vychisleniya(_|-web-)${version_pattern}(\\+deb[0-9]+)?$")
            list(APPEND faults "${document}: the file name ${name}…")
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
    message(FATAL_ERROR "debian/changelog says version ${VERSION}, but\n  ${text}")
endif()
message(STATUS "changelog, metainfo, README, docs/ (and the web page, if given) all say ${VERSION}")
