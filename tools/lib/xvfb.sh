# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash
#
# Sourced: start_virtual_screen FOLDER [WIDTHxHEIGHT] starts a private Xvfb, which picks a free
# display itself (fixed numbers collide with other programs on a shared machine), waits for it,
# and exports DISPLAY; XVFB_PID is the server's process, for the caller to end.
start_virtual_screen() {
    local folder=$1 size=${2:-1600x1000} display="" _
    exec {XVFB_FD}<>"$folder/xvfb-display"
    Xvfb -displayfd "$XVFB_FD" -noreset -nolisten tcp -screen 0 "${size}x24" \
        >"$folder/xvfb.log" 2>&1 &
    # shellcheck disable=SC2034 # for the caller to end
    XVFB_PID=$!
    # Up to 30 s, for a busy machine.
    for _ in $(seq 600); do
        display=$(head -n1 "$folder/xvfb-display" 2>/dev/null || true)
        [ -n "$display" ] && break
        kill -0 "$XVFB_PID" 2>/dev/null || break
        sleep 0.05
    done
    if [ -z "$display" ]; then
        echo "Xvfb did not start within 30 s: $(cat "$folder/xvfb.log")" >&2
        return 1
    fi
    export DISPLAY=":$display"
}
