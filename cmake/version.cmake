# SPDX-FileCopyrightText: 2027 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# The program's version, read from where tools/new-version.sh writes it: the top entry of
# debian/changelog. Included before project() by the program's and the web edition's builds.
#   VYCH_VERSION          the whole version, as --version, the manual pages and the page show it
#                         (a school's own build: 1.0.1+school1)
#   VYCH_VERSION_NUMBERS  its leading numbers, for project(VERSION), which takes nothing else
get_filename_component(vych_source_root ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${vych_source_root}/debian/changelog)
file(STRINGS ${vych_source_root}/debian/changelog vych_changelog_top LIMIT_COUNT 1)
if(NOT vych_changelog_top MATCHES "^vychisleniya \\(([0-9]+(\\.[0-9]+)*)([^) ]*)\\) ")
    message(FATAL_ERROR "debian/changelog begins with no version of vychisleniya: "
        "${vych_changelog_top} (tools/new-version.sh writes one)")
endif()
set(VYCH_VERSION_NUMBERS ${CMAKE_MATCH_1})
set(VYCH_VERSION ${CMAKE_MATCH_1}${CMAKE_MATCH_3})
