#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# Installs what is missing, builds into build/ and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/lib/packages.sh

bash tools/lib/install-packages.sh "${build_packages[@]}" "${run_packages[@]}"
echo "== Configuring and building into build/"
cmake --preset default -DBUILD_TESTING=OFF >/dev/null
cmake --build --preset default --parallel "$(nproc)"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "== No desktop here (neither DISPLAY nor WAYLAND_DISPLAY is set): start this under a"
    echo "   desktop session, or under a virtual one, e.g. xvfb-run bash tools/run.sh" >&2
    exit 1
fi
echo "== Starting build/src/app/vychisleniya"
exec build/src/app/vychisleniya "$@"
