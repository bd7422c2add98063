#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# clang-tidy (Debian's) with the checks .clang-tidy chooses, over the program's sources and the
# picture generator, reading a configured build's compile_commands.json; fails on any finding.
# It needs the code generators' output (uic, moc), so it runs once the build has made them.
#   bash .ci/clang-tidy.sh [BUILD_DIR]      (default build/)
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/lib/lib.sh
source tools/lib/lib.sh

build=${1:-build}
[ -f "$build/compile_commands.json" ] ||
    fail "no $build/compile_commands.json: configure with cmake --preset default first"
bash tools/lib/build-deps.sh --indep-only nocheck,pkg.vychisleniya.lint >/dev/null
# run-clang-tidy names every file it runs on and counts the warnings it hid (those outside
# .clang-tidy's headers): only findings are worth the log.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
run-clang-tidy -p "$build" -j "$(nproc)" -quiet "^$PWD/(src|tools/picturegen)/" >"$log" 2>&1 ||
    status=$?
grep -vE '^(clang-tidy(-[0-9]+)? |[0-9]+ warnings? (and [0-9]+ errors? )?generated\.|Suppressed [0-9]+ warnings|Use -header-filter=|Running clang-tidy)' \
    "$log" || true
[ "$status" -eq 0 ] || fail "clang-tidy found faults (above)"
echo "clang-tidy: $(grep -cE "\"file\": \"$PWD/(src|tools/picturegen)/" "$build/compile_commands.json") files clean"
