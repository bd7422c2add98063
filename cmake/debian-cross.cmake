# SPDX-FileCopyrightText: 2027 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# Cross-building on an x86-64 Debian machine for another processor, included by its toolchain
# file (cmake/ARCH-linux-gnu.cmake), which sets first:
#   vych_cross_processor   CMAKE_SYSTEM_PROCESSOR (aarch64, i686, armv7l)
#   vych_cross_compilers   the prefix of Debian's cross compilers (crossbuild-essential-ARCH)
#   vych_cross_multiarch   the multiarch folder of its libraries (qt6-base-dev:ARCH)
#   vych_cross_emulator    what runs its test programs here (empty: they run natively)
# Qt's code generators (moc, uic, rcc) come from the host's Qt.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${vych_cross_processor})
set(CMAKE_C_COMPILER ${vych_cross_compilers}-gcc)
set(CMAKE_CXX_COMPILER ${vych_cross_compilers}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${vych_cross_multiarch})

# Libraries and packages for that processor only; programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${vych_cross_compilers})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_PREFIX_PATH /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/cmake)
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)

# The loader and libraries are where multiarch puts them, so qemu needs no library prefix.
if(vych_cross_emulator)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${vych_cross_emulator})
endif()
