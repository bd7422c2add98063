#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# Installs what is missing, builds into build/ and runs every test; fails if any test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/lib/packages.sh
# shellcheck source=tools/lib/lib.sh
source tools/lib/lib.sh

bash tools/lib/install-packages.sh "${build_packages[@]}" "${run_packages[@]}" "${test_packages[@]}" \
    "${web_packages[@]}"
bash tools/lib/npm-packages.sh
need_test_locales
echo "== Configuring and building into build/"
cmake --preset default -DBUILD_TESTING=ON >/dev/null
cmake --build --preset default --parallel "$(nproc)"
echo "== Running the tests"
ctest --preset default --parallel "$(nproc)"
