#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# Installs what is missing, builds into build/ and runs every test; fails if any test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/lib/lib.sh
source tools/lib/lib.sh

# Everything debian/control lists for the tests, the web edition's included.
bash tools/lib/build-deps.sh pkg.vychisleniya.web
bash tools/lib/npm-packages.sh
need_test_locales
echo "== Configuring and building into build/"
cmake --preset default -DBUILD_TESTING=ON >/dev/null
cmake --build --preset default --parallel "$(nproc)"
echo "== Running the tests"
ctest --preset default --parallel "$(nproc)"
