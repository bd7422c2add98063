#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# Installs what is missing, builds into build/ and starts the program. On a machine without a
# desktop (neither DISPLAY nor WAYLAND_DISPLAY set) it starts a virtual screen of its own (Xvfb,
# installed if missing) and the program on it, until Ctrl+C or the program's end.
set -euo pipefail
cd "$(dirname "$0")/.."

# debian/control's build dependencies, with the faces and Qt's translations the window shows.
bash tools/lib/build-deps.sh nocheck,pkg.vychisleniya.run
echo "== Configuring and building into build/"
cmake --preset default -DBUILD_TESTING=OFF >/dev/null
cmake --build --preset default --parallel "$(nproc)"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    echo "== Starting build/src/app/vychisleniya"
    exec build/src/app/vychisleniya "$@"
fi

bash tools/lib/install-packages.sh xvfb
work=$(mktemp -d)
# shellcheck source=tools/lib/xvfb.sh
source tools/lib/xvfb.sh
trap 'kill "${XVFB_PID:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
start_virtual_screen "$work"
# No session either: Qt warns without a runtime folder of the user's.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    mkdir -m 700 "$work/runtime"
    export XDG_RUNTIME_DIR=$work/runtime
fi
echo "== No desktop here: starting build/src/app/vychisleniya on a virtual screen, DISPLAY=$DISPLAY"
echo "   (Ctrl+C ends it)"
# Its exit status is the script's (set -e); the trap ends the virtual screen either way.
build/src/app/vychisleniya "$@"
