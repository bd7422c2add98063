# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# 64-bit ARM: Debian's cross compiler (crossbuild-essential-arm64) and the arm64 libraries
# through multiarch (qt6-base-dev:arm64); the test programs run under user-mode emulation.
set(vych_cross_processor aarch64)
set(vych_cross_compilers aarch64-linux-gnu)
set(vych_cross_multiarch aarch64-linux-gnu)
set(vych_cross_emulator qemu-aarch64-static)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
