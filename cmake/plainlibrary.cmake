# SPDX-FileCopyrightText: 2027 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# A library of plain C++ (no Qt), as the desktop program and the web edition both build it:
#
#   vych_add_plain_library(name source...)
#
# Static; nothing for moc or uic to do; its headers named from the repository's src/
# ("calc/calc.h"), whichever project adds it; the warnings every target takes.
include_guard(GLOBAL)

cmake_path(SET vych_sources_root NORMALIZE "${CMAKE_CURRENT_LIST_DIR}/../src")

function(vych_add_plain_library name)
    add_library(${name} STATIC ${ARGN})
    set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF)
    target_include_directories(${name} PUBLIC ${vych_sources_root})
    target_link_libraries(${name} PRIVATE project_warnings)
endfunction()
