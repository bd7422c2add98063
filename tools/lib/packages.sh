# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# Debian packages, by what they are needed for. Sourced by run.sh and test.sh.
# shellcheck disable=SC2034
# The X11 and XDamage headers are for the start-up benchmark's probe; the XCB protocol header
# lets the error box notice its window destroyed by another X client.
build_packages=(cmake make g++ qt6-base-dev qt6-base-dev-tools libbenchmark-dev libx11-dev
    libxdamage-dev libxcb1-dev)
# Calibri's and MS Sans Serif's stand-ins (fonts-liberation2 brings Liberation 2 on Debian 12 and,
# as a transitional package, on 13), and Qt's own Russian texts.
run_packages=(fonts-crosextra-carlito fonts-liberation2 qt6-translations-l10n)
# For the tests: a generated Russian locale (the core must ignore the C locale); the desktop
# entry's and metainfo's validators; a virtual X screen with a session bus and the
# accessibility bus, and Python's AT-SPI bindings, to read the window as a screen reader does;
# DejaVu, the faces of a machine without the window's own; xdotool to act on the window as another
# X client, openbox as the desktop's window manager, and xprop to see it has started; Python's
# X bindings to read the window manager's view of the window; groff to render the man pages. The
# real screen reader: Orca, its speech server (run silent), gsettings and dconf to switch it on as
# a desktop does, and setxkbmap to give the virtual keyboard the pupil's Russian layout.
test_packages=(locales desktop-file-utils appstream xvfb dbus at-spi2-core python3-pyatspi
    fonts-dejavu-core xdotool openbox x11-utils python3-xlib groff-base orca speech-dispatcher
    libglib2.0-bin dconf-gsettings-backend x11-xkb-utils)
# The web edition: the core compiled to WebAssembly, the faces found by fontconfig (fc-match) and
# converted to WOFF2, and the browsers its tests and benchmark drive (Node.js and npm: tools/lib/npm-packages.sh).
web_packages=(emscripten node-acorn python3 python3-fonttools python3-brotli chromium firefox-esr
    fonts-crosextra-carlito fonts-liberation2 fontconfig)
# The arm64 edition, cross-built here and tested under emulation: the cross compiler, Qt for
# arm64 through Debian's multiarch (dpkg --add-architecture arm64), and qemu to run the tests.
arm64_host_packages=(crossbuild-essential-arm64 qemu-user-static)
arm64_target_packages=(qt6-base-dev:arm64 libxcb1-dev:arm64)
# Debian's tools that check the package in CI (tools/package.sh makes it with debhelper, which
# apt-get build-dep brings): lintian, the build log's and the program's hardening, the installed
# package's tests (autopkgtest, on this machine), a clean chroot's install and purge (piuparts,
# debootstrap), a second build under varied conditions (reprotest; faketime varies the clock,
# disorderfs the order of a folder's entries), the licence notices, the school's apt repository.
debian_check_packages=(lintian blhc devscripts autopkgtest piuparts debootstrap reprotest faketime
    disorderfs reuse reprepro gnupg)
