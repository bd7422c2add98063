#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# Starts the built program on a private virtual screen and saves a picture of its window.
# Usage: tools/screenshot.sh OUTPUT.png [program arguments]   (QT_SCALE_FACTOR etc. pass through)
set -euo pipefail
cd "$(dirname "$0")/.."
output=$(realpath -m "$1")
shift
bash tools/lib/install-packages.sh xvfb xdotool imagemagick

work=$(mktemp -d)
# shellcheck source=tools/lib/xvfb.sh
source tools/lib/xvfb.sh
start_virtual_screen "$work" 2560x1440
trap 'kill "$XVFB_PID" 2>/dev/null; rm -rf "$work"' EXIT
export DBUS_SESSION_BUS_ADDRESS=disabled:

build/src/app/vychisleniya "$@" &
program=$!
window=""
for _ in $(seq 100); do
    window=$(xdotool search --sync --onlyvisible --name '^Вычисления$' 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "the window did not appear" >&2; kill "$program"; exit 1; }
sleep 1
import -window "$window" "$output"
kill "$program"
wait "$program" 2>/dev/null || true
echo "== Saved $output"
