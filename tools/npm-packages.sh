#!/usr/bin/env bash
# Installs the browser tests' npm packages (puppeteer-core, axe-core) exactly as locked, when
# node_modules does not already hold that lock. They drive Debian's Chromium: nothing else is
# downloaded.
set -euo pipefail
cd "$(dirname "$0")/.."

stamp=node_modules/.installed-from-lock
if [ -f "$stamp" ] && cmp -s package-lock.json "$stamp"; then
    echo "== npm packages are installed as locked."
    exit 0
fi
echo "== Installing npm packages from package-lock.json"
PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
cp package-lock.json "$stamp"
