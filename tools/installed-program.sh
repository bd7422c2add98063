# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# Sourced by the checks that install the package (package-check.sh, apt-repo-check.sh), after
# tools/xvfb.sh: fail, a work folder that goes on exit (with every process named in
# end_on_exit ended, and the package removed if a failed check left it installed), and the
# installed program started on a private virtual screen and closed as a window manager would.

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

work=$(mktemp -d)
end_on_exit=()
program=""
installed=no
cleanup() {
    [ -n "$program" ] && kill "$program" 2>/dev/null
    local pid
    for pid in "${end_on_exit[@]}"; do
        kill "$pid" 2>/dev/null
    done
    if [ "$installed" = yes ]; then
        echo "== Removing the package left by the failed check"
        dpkg --remove vychisleniya >/dev/null 2>&1 || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# Starts /usr/bin/vychisleniya on a new virtual screen and waits for its window; sets window.
start_installed_program() {
    start_virtual_screen "$work" || fail "no virtual screen"
    end_on_exit+=("$XVFB_PID")
    # A runtime folder of its own, or Qt makes /tmp/runtime-root and leaves it there.
    mkdir -p -m 0700 "$work/runtime"
    DBUS_SESSION_BUS_ADDRESS=disabled: QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" \
        /usr/bin/vychisleniya >"$work/program.log" 2>&1 &
    program=$!
    window=""
    local _
    for _ in $(seq 150); do
        window=$(xdotool search --all --onlyvisible --pid "$program" --name '^Вычисления$' \
            2>/dev/null | head -n1 || true)
        [ -n "$window" ] && break
        kill -0 "$program" 2>/dev/null || fail "the program ended early: $(cat "$work/program.log")"
        sleep 0.1
    done
    [ -n "$window" ] || fail "no window titled «Вычисления» appeared"
    echo "window $window: $(xdotool getwindowgeometry "$window" | tr -s ' \n' ' ')"
}

# Closes the window with WM_DELETE_WINDOW, as a window manager's close button does, and checks
# that the program then ends, with status 0.
close_installed_program() {
    /usr/bin/python3 tools/close-window.py "$window" || fail "could not send WM_DELETE_WINDOW"
    local _ status=0
    for _ in $(seq 50); do
        kill -0 "$program" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$program" 2>/dev/null && fail "the program is still running 5 s after the close"
    wait "$program" || status=$?
    program=""
    [ "$status" -eq 0 ] || fail "the program exited with status $status: $(cat "$work/program.log")"
    echo "the program closed with exit status 0"
}
