#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# Installs what is missing, builds into build/ and runs every test; fails if any test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh

bash tools/install-packages.sh "${build_packages[@]}" "${run_packages[@]}" "${test_packages[@]}" \
    "${web_packages[@]}"
bash tools/npm-packages.sh
if ! locale -a 2>/dev/null | grep -qix 'ru_RU.utf8'; then
    echo "== Generating the ru_RU.UTF-8 locale"
    as_root=()
    [ "$(id -u)" -ne 0 ] && as_root=(sudo)
    "${as_root[@]}" localedef -i ru_RU -f UTF-8 ru_RU.UTF-8
fi
echo "== Configuring and building into build/"
cmake --preset default -DBUILD_TESTING=ON >/dev/null
cmake --build --preset default --parallel "$(nproc)"
echo "== Running the tests"
ctest --preset default --parallel "$(nproc)"
