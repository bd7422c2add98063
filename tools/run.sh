#!/usr/bin/env bash
# Installs what is missing, builds into build/ and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh

bash tools/install-packages.sh "${build_packages[@]}" "${run_packages[@]}"
echo "== Configuring and building into build/"
cmake --preset default -DVYCH_BUILD_TESTS=OFF >/dev/null
cmake --build --preset default --parallel "$(nproc)"
echo "== The calculation core is built; the window comes with the next step."
