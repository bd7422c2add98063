# SPDX-FileCopyrightText: 2027 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# Sourced by the checks that play the school's web server: written once, here.
# shellcheck shell=bash

# serve_loopback DIR LOG: serves DIR over HTTP on 127.0.0.1, on a port the system picks (port 0;
# the server says which), logging to LOG. Sets server (its PID, for the caller's trap to end) and
# port; stops the caller, with the server's log, if it ends or names no port within seconds.
serve_loopback() {
    local dir=$1 log=$2
    (cd "$dir" && exec /usr/bin/python3 -u -m http.server --bind 127.0.0.1 0) >"$log" 2>&1 &
    server=$!
    port=""
    for _ in $(seq 200); do
        port=$(sed -n 's/^Serving HTTP on 127\.0\.0\.1 port \([0-9]*\).*/\1/p' "$log")
        [ -n "$port" ] && return 0
        kill -0 "$server" 2>/dev/null || break
        sleep 0.05
    done
    echo "$(basename "$0"): the web server did not start: $(cat "$log")" >&2
    exit 1
}
