#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# F10's time to the menu shown, on a private virtual screen with a window manager and a session
# bus with the accessibility bus: accessibility off, on with no screen reader, and with Orca
# (f10_bench.py). Prints medians over RUNS presses and their ratios to accessibility off.
#
# Usage: bash benchmarks/f10/run.sh [RUNS] [BUILD_DIR]
# shellcheck source=benchmarks/preamble.sh
source "$(dirname "$0")/../preamble.sh"
export LC_ALL=C.UTF-8
runs=${1:-20}
build=${2:-build}

# The tests' set: a virtual screen, the accessibility bus, Orca and its speech server, X's
# Python bindings and a window manager.
bash tools/lib/build-deps.sh pkg.vychisleniya.bench

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --parallel 4 --target vychisleniya >/dev/null

program=$(realpath "$build/src/app/vychisleniya")
# A home of its own: the session's accessibility switches live in the user's settings (dconf),
# and the machine's must neither decide the figures nor be changed by them.
settings=$(mktemp -d)
trap 'rm -rf "$settings"' EXIT
HOME=$settings XDG_CONFIG_HOME=$settings/.config XDG_CACHE_HOME=$settings/.cache \
    F10_BENCH_OWN_SETTINGS=1 WINDOW_MANAGER=openbox bash tests/support/on-xvfb.sh /usr/bin/python3 \
    benchmarks/f10/f10_bench.py "$runs" "$program" 2> >(grep -v dbus-daemon >&2)
