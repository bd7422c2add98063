#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# Start-up of the lesson window against a bare window with the same controls (startup_baseline),
# and against the same bare window drawn in the window's two faces (startup_baseline
# --designed-faces), all started in turn on a private virtual screen with a private D-Bus session.
# Prints figures and their ratios to the baselines measured in this same run; it fails only when a
# measurement cannot be taken, never on a figure.
#
# Usage: bash benchmarks/startup/run.sh [RUNS] [BUILD_DIR]
#   RUNS       counted starts of each program (15); one round before them warms the caches
#   BUILD_DIR  the build tree (build/, the default preset's); configured if new, and the three
#              programs are built in it before measuring
# Environment: STARTUP_LANG, the users' locale to start them under (ru_RU.UTF-8);
#   STARTUP_CALLGRIND_RUNS, starts of each under callgrind for the instruction counts to the first
#   paint (3; 0 leaves them out). Instructions do not depend on the machine's load, milliseconds do.
set -euo pipefail
# The figures are parsed and printed with "." whatever the caller's locale.
export LC_ALL=C
cd "$(dirname "$0")/../.."
# shellcheck source=tools/lib/lib.sh
source tools/lib/lib.sh
measured_heading benchmarks/startup/run.sh "$@"
runs=${1:-15}
build=${2:-build}
lang=${STARTUP_LANG:-ru_RU.UTF-8}
callgrind_runs=${STARTUP_CALLGRIND_RUNS:-3}
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || { echo "RUNS must be a positive number" >&2; exit 2; }
[[ "$callgrind_runs" =~ ^[0-9]+$ ]] || { echo "STARTUP_CALLGRIND_RUNS must be a number" >&2; exit 2; }

# The tests' set (a virtual screen, a session bus, the window's faces), the probe's X headers
# and valgrind.
bash tools/lib/build-deps.sh pkg.vychisleniya.bench
echo "== Building the program, the baseline and the probe in $build/"
if [ "$build" = build ]; then
    cmake --preset default >/dev/null
else
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVYCH_BUILD_BENCHMARKS=ON >/dev/null
fi
cmake --build "$build" --parallel "$(nproc)" \
    --target vychisleniya startup_baseline startup_probe >/dev/null
program=$(realpath "$build/src/app/vychisleniya")
baseline=$(realpath "$build/benchmarks/startup/startup_baseline")
probe=$(realpath "$build/benchmarks/startup/startup_probe")

work=$(mktemp -d)
xvfb=""
dbus=""
cleanup() {
    [ -n "$dbus" ] && kill "$dbus" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source=tools/lib/xvfb.sh
source tools/lib/xvfb.sh
start_virtual_screen "$work"
xvfb=$XVFB_PID

# A home of its own, so that no setting or cache of the caller's changes either program; the
# warm-up pair fills its caches.
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
environment=(PATH="$PATH" HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime"
    LANG="$lang" DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb)
bus=$(env -i "${environment[@]}" dbus-daemon --session --fork --print-address=1 --print-pid=1)
dbus=$(sed -n 2p <<<"$bus")
environment+=(DBUS_SESSION_BUS_ADDRESS="$(sed -n 1p <<<"$bus")")

probe_options=()
measure() { # OUTPUT TITLE COMMAND...
    local output=$1 title=$2 line
    shift 2
    if ! line=$(env -i "${environment[@]}" "$probe" "${probe_options[@]}" --title "$title" -- "$@" 2>>"$work/programs.log"); then
        echo "a start of $* could not be measured: $line" >&2
        tail -n 20 "$work/programs.log" >&2
        exit 1
    fi
    echo "$line" >>"$output"
}

echo "== $runs starts each, in turn, after one warm-up round; nproc $(nproc); LANG=$lang"
echo "   Xvfb 1600x1000x24, no window manager, QT_QPA_PLATFORM=xcb"
measure /dev/null "Вычисления" "$program"
measure /dev/null Baseline "$baseline"
measure /dev/null Baseline "$baseline" --designed-faces
for _ in $(seq "$runs"); do
    measure "$work/program.txt" "Вычисления" "$program"
    measure "$work/baseline.txt" Baseline "$baseline"
    measure "$work/faces.txt" Baseline "$baseline" --designed-faces
done

# One figure per line, in run order: FILE KEY [DIVISOR]
column() { sed -E "s/.*\\b$2=([-0-9.]+).*/\\1/" "$1" | awk -v d="${3:-1}" '{ print $1 / d }'; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
summary() { sort -g | awk '{ v[NR] = $1 } END {
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "median %8.2f  min %8.2f  max %8.2f", m, v[1], v[NR] }'; }

# The median of the ratios of starts made one after the other: FILE FILE KEY [DIVISOR]
paired() {
    paste <(column "$1" "$3" "${4:-1}") <(column "$2" "$3" "${4:-1}") \
        | awk '{ print ($2 > 0) ? $1 / $2 : 0 }' | median
}

compare() { # NAME FILE KEY DIVISOR
    local a b
    a=$(column "$work/program.txt" "$3" "$4" | median)
    b=$(column "$2" "$3" "$4" | median)
    awk -v n="$1" -v a="$a" -v b="$b" -v r="$(paired "$work/program.txt" "$2" "$3" "$4")" 'BEGIN {
        printf "  program/%s: median of pair ratios %.3f, ratio of medians %.3f, difference of medians %+.2f\n",
            n, r, (b > 0) ? a / b : 0, a - b }'
}

report() { # TITLE KEY DIVISOR UNIT
    printf '%s (%s)\n' "$1" "$4"
    printf '  program         %s\n' "$(column "$work/program.txt" "$2" "$3" | summary)"
    printf '  baseline        %s\n' "$(column "$work/baseline.txt" "$2" "$3" | summary)"
    printf '  baseline, faces %s\n' "$(column "$work/faces.txt" "$2" "$3" | summary)"
    compare baseline "$work/baseline.txt" "$2" "$3"
    compare "baseline in the designed faces" "$work/faces.txt" "$2" "$3"
}

# Instructions to the first paint: callgrind writes its counts out just before the first frame
# is handed to the window system (QBackingStore::flush), the frame whose damage the probe waits for.
instructions() { # OUTPUT TITLE COMMAND...
    local output=$1 title=$2 file
    shift 2
    rm -f "$work"/callgrind.out.*
    measure /dev/null "$title" valgrind --tool=callgrind --dump-before='QBackingStore::flush*' \
        --callgrind-out-file="$work/callgrind.out.%p" "$@"
    file=$(find "$work" -maxdepth 1 -name 'callgrind.out.*.1' | head -n1)
    [ -n "$file" ] || { echo "callgrind wrote no count to the first paint for $*" >&2; exit 1; }
    sed -n 's/^summary: \([0-9]*\).*/\1/p' "$file" >>"$output"
}

if [ "$callgrind_runs" -gt 0 ]; then
    # The probe finds the window by its title and waits longer for a program under a tool.
    probe_options=(--wrapped)
    echo "== $callgrind_runs starts each under callgrind, instructions to the first paint"
    for _ in $(seq "$callgrind_runs"); do
        instructions "$work/program.ir" "Вычисления" "$program"
        instructions "$work/baseline.ir" Baseline "$baseline"
        instructions "$work/faces.ir" Baseline "$baseline" --designed-faces
    done
    probe_options=()
fi

echo
report "First paint after fork" paint_ms 1 ms
report "Window mapped after fork" map_ms 1 ms
report "Processor time, all threads, until 0.5 s after first paint" cpu_ms 1 ms
report "Resident memory (Rss) 0.5 s after first paint" rss_kb 1024 MB
report "Anonymous memory 0.5 s after first paint" anon_kb 1024 MB
report "Exit after WM_DELETE_WINDOW" exit_ms 1 ms
if [ "$callgrind_runs" -gt 0 ]; then
    ir() { median <"$work/$1.ir" | awk '{ printf "%.0f", $1 }'; }
    ir_a=$(ir program)
    ir_b=$(ir baseline)
    ir_f=$(ir faces)
    echo "Instructions to the first paint (millions, median of $callgrind_runs under callgrind)"
    awk -v a="$ir_a" -v b="$ir_b" -v f="$ir_f" 'BEGIN {
        printf "  program %.2f, baseline %.2f, baseline in the designed faces %.2f\n", a / 1e6, b / 1e6, f / 1e6
        printf "  program/baseline %.3f, program/baseline in the designed faces %.3f\n", a / b, a / f }'
fi

echo
paint_b=$(paired "$work/program.txt" "$work/baseline.txt" paint_ms)
paint_f=$(paired "$work/program.txt" "$work/faces.txt" paint_ms)
rss_a=$(column "$work/program.txt" rss_kb | median)
rss_b=$(column "$work/baseline.txt" rss_kb | median)
awk -v pb="$paint_b" -v pf="$paint_f" -v ra="$rss_a" -v rb="$rss_b" \
    -v ia="${ir_a:-0}" -v ib="${ir_b:-0}" -v ifaces="${ir_f:-0}" '
    function verdict(ok) { return ok ? "within" : "OVER" }
    BEGIN {
        print "Targets, on this run (first paint: median of pair ratios; Rss: ratio of medians):"
        printf "  first paint   %.3f x baseline                   (target <= 1.05 x)  %s\n", pb, verdict(pb <= 1.05)
        printf "  first paint   %.3f x baseline in the same faces (target <= 1.02 x)  %s\n", pf, verdict(pf <= 1.02)
        if (ib > 0) {
            printf "  instructions  %.3f x baseline                   (target <= 1.10 x)  %s\n", ia / ib, verdict(ia <= 1.10 * ib)
            printf "  instructions  %.3f x baseline in the same faces (target <= 1.04 x)  %s\n", ia / ifaces, verdict(ia <= 1.04 * ifaces)
        }
        printf "  Rss           %.3f x baseline                   (target <= 1.10 x)  %s\n", ra / rb, verdict(ra <= 1.10 * rb)
    }'
