#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# Builds and runs the core benchmark in build/ (the default preset): the conversions against
# from_chars and to_chars, and whole commands, with the ratios measured in the same run.
# Usage: bash benchmarks/core/run.sh [Google Benchmark options, e.g. --benchmark_min_time=1]
# shellcheck source=benchmarks/preamble.sh
source "$(dirname "$0")/../preamble.sh"
bash tools/lib/build-deps.sh nocheck,pkg.vychisleniya.bench
cmake --preset default >/dev/null
cmake --build build --parallel "$(nproc)" --target bench_core >/dev/null

exec build/benchmarks/core/bench_core --benchmark_min_time=0.5 "$@"
