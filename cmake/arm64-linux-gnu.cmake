# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# Cross-building for 64-bit ARM on an x86-64 Debian machine: Debian's cross compiler
# (crossbuild-essential-arm64) and the arm64 libraries installed through multiarch
# (qt6-base-dev:arm64), with Qt's code generators (moc, uic, rcc) taken from the host's Qt.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# Libraries and packages for arm64 only; programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${CMAKE_LIBRARY_ARCHITECTURE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_PREFIX_PATH /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/cmake)
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)

# Test programs run under user-mode emulation; the arm64 loader and libraries are where
# multiarch puts them, so qemu needs no library prefix.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static)
