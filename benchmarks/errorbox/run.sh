#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# The error box's time to appear on a private virtual screen (real X, the xcb platform), for an
# everyday message and for pasted texts of a million digits and a quarter of a million words.
# Prints figures and their ratios to the everyday box measured in this same run.
#
# Usage: bash benchmarks/errorbox/run.sh [RUNS] [BUILD_DIR] [WIDTHxHEIGHT]
set -euo pipefail
export LC_ALL=C.UTF-8
cd "$(dirname "$0")/../.."
runs=${1:-5}
build=${2:-build}
size=${3:-1600x1000}

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --parallel 6 --target errorbox_bench >/dev/null

work=$(mktemp -d)
# shellcheck source=tools/xvfb.sh
source tools/xvfb.sh
trap 'kill "${XVFB_PID:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
start_virtual_screen "$work" "$size"
QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS=disabled: \
    "$build/benchmarks/errorbox/errorbox_bench" "$runs"
