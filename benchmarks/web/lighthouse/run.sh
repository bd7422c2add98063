#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# Lighthouse's mobile scores for the web edition: bash benchmarks/web/lighthouse/run.sh [runs].
# Lighthouse is pinned in this folder's package-lock.json (12.2.3, the last to run on Debian 12's
# Node.js 18) and installed here, apart from the tests' packages; it drives Debian's Chromium.
set -euo pipefail
cd "$(dirname "$0")/../../.."
# shellcheck source=tools/lib/lib.sh
source tools/lib/lib.sh
measured_heading benchmarks/web/lighthouse/run.sh "$@"
# The web edition's tools and Chromium.
bash tools/lib/build-deps.sh pkg.vychisleniya.web >&2
bash tools/lib/npm-packages.sh >&2
bash tools/web.sh build >/dev/null
here=benchmarks/web/lighthouse
stamp=$here/node_modules/.installed-from-lock
if ! { [ -f "$stamp" ] && cmp -s "$here/package-lock.json" "$stamp"; }; then
    echo "== Installing Lighthouse from $here/package-lock.json" >&2
    (cd "$here" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
    cp "$here/package-lock.json" "$stamp"
fi
node "$here/lighthouse.js" "$PWD/build/web/site" "${1:-3}"
