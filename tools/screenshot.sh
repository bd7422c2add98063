#!/usr/bin/env bash
# Starts the built program on a private virtual screen and saves a picture of its window.
# Usage: tools/screenshot.sh OUTPUT.png [program arguments]   (QT_SCALE_FACTOR etc. pass through)
set -euo pipefail
cd "$(dirname "$0")/.."
output=$(realpath -m "$1")
shift
bash tools/install-packages.sh xvfb xdotool imagemagick

work=$(mktemp -d)
exec 3<> "$work/display"
Xvfb -displayfd 3 -noreset -screen 0 2560x1440x24 >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do
    display=$(head -n1 "$work/display" 2>/dev/null || true)
    [ -n "$display" ] && break
    sleep 0.1
done
export DISPLAY=":$display" DBUS_SESSION_BUS_ADDRESS=disabled:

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
