#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# Builds the libFuzzer targets into build-fuzz/ with clang and runs each one for a while over a
# copy of its seed corpus, so that nothing new is written into the repository.
#   bash tools/fuzz.sh [seconds per target, default 20]
# Exits non-zero when any target finds something; the inputs found are kept and shown.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-20}"
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: bash tools/fuzz.sh [seconds per target]" >&2
    exit 2
fi
targets=(fuzz_strtoint fuzz_formatresult fuzz_calculate fuzz_wide)

bash tools/lib/build-deps.sh nocheck,pkg.vychisleniya.fuzz
echo "== Configuring and building into build-fuzz/"
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVYCH_BUILD_FUZZERS=ON -DBUILD_TESTING=OFF -DVYCH_BUILD_BENCHMARKS=OFF \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
    "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=all -fno-omit-frame-pointer" \
    "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" >/dev/null
cmake --build build-fuzz --target fuzzers --parallel "$(nproc)"

work="$(mktemp -d)"
findings=0
for target in "${targets[@]}"; do
    echo "== Fuzzing $target for ${seconds} s"
    mkdir -p "$work/$target/found"
    cp -r "fuzz/corpus/$target" "$work/$target/corpus"
    max_len=4096
    [ "$target" = fuzz_formatresult ] && max_len=8 # the bytes of one double
    [ "$target" = fuzz_wide ] && max_len=41 # two wide numbers, a word and a shift
    dict=()
    [ -f "fuzz/$target.dict" ] && dict=("-dict=fuzz/$target.dict")
    status=0
    "build-fuzz/fuzz/$target" "$work/$target/corpus" "${dict[@]}" \
        -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$work/$target/found/" >"$work/$target/log" 2>&1 || status=$?
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$target/log")"
    found=("$work/$target/found/"*)
    if [ "$status" -eq 0 ] && [ ! -e "${found[0]}" ]; then
        echo "$target: ${runs:-?} runs, no finding"
        continue
    fi
    findings=1
    grep -m 5 -E '^FINDING|ERROR:|runtime error|terminate called|what\(\)' "$work/$target/log" || true
    tail -n 12 "$work/$target/log"
    echo "$target: ${runs:-?} runs, FINDING (exit status $status)"
    for file in "${found[@]}"; do
        [ -e "$file" ] || continue
        echo "-- $file:"
        od -A d -c "$file" | head -n 20
    done
done

if [ "$findings" -ne 0 ]; then
    echo "== Findings: inputs and logs are kept in $work"
    exit 1
fi
rm -rf "$work"
echo "== No finding"
