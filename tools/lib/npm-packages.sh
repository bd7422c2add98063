#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# Installs the npm packages (puppeteer-core and axe-core for the browser tests, Biome for the
# linter) exactly as locked, when node_modules does not already hold that lock. The tests drive
# Debian's Chromium: no browser is downloaded.
set -euo pipefail
cd "$(dirname "$0")/../.."

stamp=node_modules/.installed-from-lock
if [ -f "$stamp" ] && cmp -s package-lock.json "$stamp"; then
    echo "== npm packages are installed as locked."
    exit 0
fi
# Debian's Node.js and npm where the machine has none of its own (some images bring a newer
# Node.js with its npm, which Debian's npm package would conflict with).
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
    bash tools/lib/install-packages.sh nodejs npm
fi
echo "== Installing npm packages from package-lock.json"
PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
cp package-lock.json "$stamp"
