# SPDX-FileCopyrightText: 2027 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# 32-bit x86 PCs: Debian's cross compiler (crossbuild-essential-i386) and the i386 libraries
# through multiarch (qt6-base-dev:i386); an x86-64 machine runs the test programs itself.
set(vych_cross_processor i686)
set(vych_cross_compilers i686-linux-gnu)
set(vych_cross_multiarch i386-linux-gnu)
set(vych_cross_emulator "")
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
