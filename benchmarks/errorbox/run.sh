#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# The error box's time to appear on a private virtual screen (real X, the xcb platform), for an
# everyday message and for pasted texts of a million digits and a quarter of a million words.
# Prints figures and their ratios to the everyday box measured in this same run.
# Then the same from outside the running program, as a screen reader's user meets it: the
# accessibility bus and Qt's bridge on, the text typed in over AT-SPI, the menu clicked through
# the X server, the time from the click to the box's first frame; without and with a window
# manager (from_outside.py), a million digits against one letter in the same run.
#
# Usage: bash benchmarks/errorbox/run.sh [RUNS] [BUILD_DIR] [WIDTHxHEIGHT]
# shellcheck source=benchmarks/preamble.sh
source "$(dirname "$0")/../preamble.sh"
export LC_ALL=C.UTF-8
runs=${1:-5}
build=${2:-build}
size=${3:-1600x1000}

# The tests' set: a virtual screen, a session bus with the accessibility bus, AT-SPI's and X's
# Python bindings, and a window manager.
bash tools/lib/build-deps.sh pkg.vychisleniya.bench

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --parallel 6 --target errorbox_bench vychisleniya >/dev/null

work=$(mktemp -d)
# shellcheck source=tools/lib/xvfb.sh
source tools/lib/xvfb.sh
trap 'kill "${XVFB_PID:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
start_virtual_screen "$work" "$size"
QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS=disabled: \
    "$build/benchmarks/errorbox/errorbox_bench" "$runs"

program=$(realpath "$build/src/app/vychisleniya")
for manager in "" openbox; do
    echo "== From outside, through the menu, accessibility on; window manager: ${manager:-none}"
    WINDOW_MANAGER=$manager bash tests/support/on-xvfb.sh /usr/bin/python3 \
        benchmarks/errorbox/from_outside.py "$runs" "$program" 2> >(grep -v dbus-daemon >&2)
done

# The page's box, where the web edition is built (bash tools/web.sh build).
if [ -f "$build/web/site/index.html" ]; then
    echo "== The page's box in Chromium, through the menu, without and with accessibility"
    bash tools/lib/npm-packages.sh >/dev/null
    node benchmarks/errorbox/page.js "$build/web/site" "$runs"
fi
