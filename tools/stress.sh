#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# The README's tests on a small, busy machine: built once, then run N times on two cores
# (taskset -c 0,1, or VYCH_STRESS_CORES) with two busy loops beside them on the same cores; lists
# every test that failed at least once, how often, and its first message. Exits non-zero if any
# test failed.
#   bash tools/stress.sh [N] [CTEST_ARGUMENT...]     (N: 5 unless given; e.g. -L window)
#   VYCH_STRESS_CORES=2,3 bash tools/stress.sh      (two other cores, beside other work)
# Each run's full log stays in build/stress/run-K.log.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/lib/lib.sh
source tools/lib/lib.sh

runs=${1:-5}
[[ $runs =~ ^[1-9][0-9]*$ ]] || fail "N is a number of runs, not '$runs'"
shift $(($# > 0 ? 1 : 0))
bash tools/test.sh --build-only
out=build/stress
rm -rf "$out"
mkdir -p "$out"

cores=${VYCH_STRESS_CORES:-0,1}
[[ $cores =~ ^[0-9]+,[0-9]+$ ]] || fail "VYCH_STRESS_CORES is two cores, as 2,3; not '$cores'"
busy=()
stop_busy() {
    [ ${#busy[@]} -eq 0 ] || kill "${busy[@]}" 2>/dev/null || true
    busy=()
}
trap stop_busy EXIT
for run in $(seq "$runs"); do
    for _ in 1 2; do
        taskset -c "$cores" bash -c 'while :; do :; done' &
        busy+=($!)
    done
    started=$SECONDS
    status=0
    # --parallel 2: what the README's command, ctest --parallel "$(nproc)", takes on two cores.
    taskset -c "$cores" ctest --preset default --parallel 2 --output-junit "$PWD/$out/run-$run.xml" \
        "$@" >"$out/run-$run.log" 2>&1 || status=$?
    stop_busy
    echo "== Run $run of $runs: $(grep -E '^[0-9]+% tests passed' "$out/run-$run.log" ||
        echo "ctest ended with status $status") ($((SECONDS - started)) s)"
done
python3 tools/lib/stress_summary.py "$out"/run-*.xml
