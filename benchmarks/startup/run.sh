#!/usr/bin/env bash
# Start-up of the lesson window against a bare window with the same controls (startup_baseline),
# both started alternately on a private virtual screen with a private D-Bus session.
# Prints figures and their ratios to the baseline measured in this same run; it fails only when a
# measurement cannot be taken, never on a figure.
#
# Usage: bash benchmarks/startup/run.sh [RUNS] [BUILD_DIR]
#   RUNS       counted starts of each program (15); one pair before them warms the caches
#   BUILD_DIR  the build tree (build/, the default preset's); configured if new, and the three
#              programs are built in it before measuring
# Environment: STARTUP_LANG, the users' locale to start both under (ru_RU.UTF-8).
set -euo pipefail
# The figures are parsed and printed with "." whatever the caller's locale.
export LC_ALL=C
cd "$(dirname "$0")/../.."
runs=${1:-15}
build=${2:-build}
lang=${STARTUP_LANG:-ru_RU.UTF-8}
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || { echo "RUNS must be a positive number" >&2; exit 2; }

# shellcheck source=tools/packages.sh
source tools/packages.sh
bash tools/install-packages.sh "${build_packages[@]}" "${run_packages[@]}" \
    libx11-dev libxdamage-dev xvfb dbus-daemon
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

# shellcheck source=tools/xvfb.sh
source tools/xvfb.sh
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

measure() { # OUTPUT TITLE EXECUTABLE
    local line
    if ! line=$(env -i "${environment[@]}" "$probe" --title "$2" -- "$3" 2>>"$work/programs.log"); then
        echo "a start of $3 could not be measured: $line" >&2
        tail -n 20 "$work/programs.log" >&2
        exit 1
    fi
    echo "$line" >>"$1"
}

echo "== $runs starts each, alternately, after one warm-up pair; nproc $(nproc); LANG=$lang"
echo "   Xvfb 1600x1000x24, no window manager, QT_QPA_PLATFORM=xcb"
measure /dev/null "Вычисления" "$program"
measure /dev/null Baseline "$baseline"
for _ in $(seq "$runs"); do
    measure "$work/program.txt" "Вычисления" "$program"
    measure "$work/baseline.txt" Baseline "$baseline"
done

# One figure per line, in run order: FILE KEY [DIVISOR]
column() { sed -E "s/.*\\b$2=([-0-9.]+).*/\\1/" "$1" | awk -v d="${3:-1}" '{ print $1 / d }'; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
summary() { sort -g | awk '{ v[NR] = $1 } END {
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "median %8.2f  min %8.2f  max %8.2f", m, v[1], v[NR] }'; }

report() { # TITLE KEY DIVISOR UNIT
    local a b ratios
    a=$(column "$work/program.txt" "$2" "$3" | median)
    b=$(column "$work/baseline.txt" "$2" "$3" | median)
    ratios=$(paste <(column "$work/program.txt" "$2" "$3") <(column "$work/baseline.txt" "$2" "$3") \
        | awk '{ print ($2 > 0) ? $1 / $2 : 0 }' | median)
    printf '%s (%s)\n' "$1" "$4"
    printf '  program   %s\n' "$(column "$work/program.txt" "$2" "$3" | summary)"
    printf '  baseline  %s\n' "$(column "$work/baseline.txt" "$2" "$3" | summary)"
    awk -v a="$a" -v b="$b" -v r="$ratios" 'BEGIN {
        printf "  program/baseline: median of pair ratios %.3f, ratio of medians %.3f, difference of medians %+.2f\n",
            r, (b > 0) ? a / b : 0, a - b }'
}

echo
report "First paint after fork" paint_ms 1 ms
report "Window mapped after fork" map_ms 1 ms
report "Processor time, all threads, until 0.5 s after first paint" cpu_ms 1 ms
report "Resident memory (Rss) 0.5 s after first paint" rss_kb 1024 MB
report "Anonymous memory 0.5 s after first paint" anon_kb 1024 MB
report "Exit after WM_DELETE_WINDOW" exit_ms 1 ms

echo
paint_a=$(column "$work/program.txt" paint_ms | median)
paint_b=$(column "$work/baseline.txt" paint_ms | median)
rss_a=$(column "$work/program.txt" rss_kb | median)
rss_b=$(column "$work/baseline.txt" rss_kb | median)
anon_a=$(column "$work/program.txt" anon_kb | median)
anon_b=$(column "$work/baseline.txt" anon_kb | median)
awk -v pa="$paint_a" -v pb="$paint_b" -v ra="$rss_a" -v rb="$rss_b" -v aa="$anon_a" -v ab="$anon_b" '
    function verdict(ok) { return ok ? "within" : "OVER" }
    BEGIN {
        print "Targets, on the medians of this run:"
        printf "  first paint  %.3f x baseline  (target <= 1.10 x)   %s\n", pa / pb, verdict(pa <= 1.10 * pb)
        printf "  Rss          %.3f x baseline  (target <= 1.15 x)   %s\n", ra / rb, verdict(ra <= 1.15 * rb)
        printf "  Anonymous    %+.2f MB to baseline (target <= +2 MB) %s\n", (aa - ab) / 1024, verdict(aa - ab <= 2048)
    }'
