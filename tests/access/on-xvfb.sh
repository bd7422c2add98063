#!/usr/bin/env bash
# Runs a command on a private virtual X screen, inside a private D-Bus session, with Qt's
# accessibility bridge switched on, as a screen reader's desktop has it.
# Exits 77 (CTest: skipped) where the virtual screen or the session bus is not installed.
set -euo pipefail

for tool in Xvfb dbus-run-session; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (Debian packages xvfb, dbus)" >&2
        exit 77
    fi
done

work=$(mktemp -d)
exec 3<>"$work/display"
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1600x1000x24 >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
display=""
for _ in $(seq 200); do
    display=$(head -n1 "$work/display" 2>/dev/null || true)
    [ -n "$display" ] && break
    sleep 0.05
done
[ -n "$display" ] || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }

mkdir -m 700 "$work/runtime"
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    XDG_RUNTIME_DIR="$work/runtime"
# Start the accessibility bus first, as a desktop session does: Qt's bridge looks for it once,
# at start-up.
status=0
dbus-run-session -- bash -c '
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress >/dev/null 2>&1 || echo "no accessibility bus (at-spi2-core)" >&2
    exec "$@"' on-xvfb "$@" 2> >(grep -v "Failed to set fd limit" >&2) || status=$?
exit "$status"
