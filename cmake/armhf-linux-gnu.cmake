# SPDX-FileCopyrightText: 2027 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# 32-bit ARM boards (armhf: ARMv7, hardware floating point): Debian's cross compiler
# (crossbuild-essential-armhf) and the armhf libraries through multiarch (qt6-base-dev:armhf);
# the test programs run under user-mode emulation.
set(vych_cross_processor armv7l)
set(vych_cross_compilers arm-linux-gnueabihf)
set(vych_cross_multiarch arm-linux-gnueabihf)
set(vych_cross_emulator qemu-arm-static)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
