#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# Installs what is missing, builds into build/ and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."

# debian/control's build dependencies, with the faces and Qt's translations the window shows.
bash tools/lib/build-deps.sh nocheck,pkg.vychisleniya.run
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
