#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# Runs a command on a private virtual X screen, inside a private D-Bus session, with Qt's
# accessibility bridge switched on, as a screen reader's desktop has it.
# Exits 77 (CTest: skipped) where the virtual screen or the session bus is not installed.
# With WINDOW_MANAGER set (e.g. openbox), that window manager runs on the screen too.
set -euo pipefail

for tool in Xvfb dbus-run-session; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (Debian packages xvfb, dbus)" >&2
        exit 77
    fi
done
if [ ! -e /usr/share/dbus-1/services/org.a11y.Bus.service ]; then
    echo "SKIP: the accessibility bus is not installed (Debian package at-spi2-core)" >&2
    exit 77
fi

if [ -n "${WINDOW_MANAGER:-}" ] && ! command -v "$WINDOW_MANAGER" >/dev/null; then
    echo "SKIP: the window manager $WINDOW_MANAGER is not installed" >&2
    exit 77
fi

work=$(mktemp -d)
# shellcheck source=tools/lib/xvfb.sh
source "$(dirname "$0")/../../tools/lib/xvfb.sh"
trap 'kill "${WM_PID:-}" "${XVFB_PID:-}" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT
start_virtual_screen "$work"
# WINDOW_MANAGER=openbox: the screen as a desktop has it, with a window manager between the
# program and the X server; without one, other clients' requests reach the window directly.
if [ -n "${WINDOW_MANAGER:-}" ]; then
    "$WINDOW_MANAGER" --sm-disable >"$work/wm.log" 2>&1 &
    WM_PID=$!
    # Up to 30 s: a busy machine starts it slowly, and a test without it would test another thing.
    for try in $(seq 600); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        if ! kill -0 "$WM_PID" 2>/dev/null || [ "$try" -eq 600 ]; then
            echo "FAIL: the window manager $WINDOW_MANAGER did not start: $(cat "$work/wm.log")" >&2
            exit 1
        fi
        sleep 0.05
    done
fi

mkdir -m 700 "$work/runtime"
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    XDG_RUNTIME_DIR="$work/runtime"
# Start the accessibility bus first, as a desktop session does: Qt's bridge looks for it once,
# at start-up.
status=0
dbus-run-session -- bash -c '
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress >/dev/null || { echo "the accessibility bus did not start" >&2; exit 1; }
    exec "$@"' on-xvfb "$@" 2> >(grep -v "Failed to set fd limit" >&2) || status=$?
exit "$status"
