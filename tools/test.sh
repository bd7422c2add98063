#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# Installs what is missing, builds into build/ and runs every test; fails if any test fails, and
# if any cannot run here: a test skipped, or a group of tests left out (VYCH_ALL_TESTS).
#   bash tools/test.sh [--build-only | CTEST_ARGUMENT...]    (e.g. -L unit, -R '^window')
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/lib/lib.sh
source tools/lib/lib.sh

# Everything debian/control lists for the tests, the web edition's included.
bash tools/lib/build-deps.sh pkg.vychisleniya.web
bash tools/lib/npm-packages.sh
need_test_locales
echo "== Configuring and building into build/"
cmake --preset default -DBUILD_TESTING=ON -DVYCH_ALL_TESTS=ON >/dev/null
cmake --build --preset default --parallel "$(nproc)"
[ "${1:-}" != --build-only ] || exit 0
echo "== Running the tests"
ctest --preset default --parallel "$(nproc)" "$@"
