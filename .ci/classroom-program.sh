#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# The program installed in a classroom computer's root, started on this machine's virtual screen
# and buses (inside tests/support/on-xvfb.sh), for debian/tests/window.py to use. The X server's
# socket is an abstract one, which the root shares with the machine as it shares its network; the
# session bus's and the accessibility bus's sockets are files, each bound into the root at its own
# path and listed in BOUND_LIST, for the caller to unbind when the program has ended. The program
# takes this script's process (exec), so its process id is the one started.
#   bash .ci/classroom-program.sh ROOT BOUND_LIST
set -euo pipefail
root=$1
bound=$2

bind() { # SOCKET
    mkdir -p "$root$(dirname "$1")"
    [ -e "$root$1" ] || touch "$root$1"
    mount --bind "$1" "$root$1"
    echo "$root$1" >>"$bound"
}
socket() { # ADDRESS: the socket file of a D-Bus address unix:path=…
    local path=${1#unix:path=}
    echo "${path%%,*}"
}
bind "$(socket "$DBUS_SESSION_BUS_ADDRESS")"
bind "$(socket "$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress | tr -d ' ')")"
exec chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/bin:/bin LANG=C.UTF-8 \
    DISPLAY="$DISPLAY" DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" \
    QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 /usr/bin/vychisleniya
