# SPDX-FileCopyrightText: 2027 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# Sourced by CI's scripts: work that runs alongside the rest (a clean root of another release, the
# emulated classroom computers' roots), its log kept apart and shown when it is joined. Joined
# before its results are used, and however the script ends (alongside_join_all in its EXIT trap),
# so that no root is left half made. Needs tools/lib/lib.sh sourced first.
# shellcheck shell=bash

declare -A alongside_pid alongside_log alongside_status

# alongside NAME COMMAND...: starts the command in the background.
alongside() {
    local name=$1
    shift
    alongside_log[$name]=$(mktemp)
    "$@" >"${alongside_log[$name]}" 2>&1 &
    alongside_pid[$name]=$!
}

# alongside_join NAME: waits for it once and shows its log; false if it failed.
alongside_join() {
    local name=$1 status=0
    if [ -z "${alongside_status[$name]:-}" ]; then
        wait "${alongside_pid[$name]}" || status=$?
        alongside_status[$name]=$status
        echo "== $name: its log"
        cat "${alongside_log[$name]}"
        rm -f "${alongside_log[$name]}"
    fi
    [ "${alongside_status[$name]}" -eq 0 ] ||
        { echo "$(basename "$0"): $name failed (exit status ${alongside_status[$name]})" >&2; return 1; }
}

# alongside_join_all: every one started and not yet joined, whatever each gives.
alongside_join_all() {
    local name
    for name in "${!alongside_pid[@]}"; do
        alongside_join "$name" || true
    done
}
