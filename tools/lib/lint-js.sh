#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# The JavaScript linter over every script of the repository (biome.jsonc), and over the page's
# script as its parts are joined for the page: installs the npm packages as locked where they are
# missing, then fails on any warning.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash tools/lib/npm-packages.sh >&2
npm run --silent lint
# The joined script, outside the repository (Biome lints it as a file of its own; its line
# numbers are those of python3 web/tools/joinscript.py web/page/app).
repo=$PWD
joined=$(mktemp -d)
trap 'rm -rf "$joined"' EXIT
python3 web/tools/joinscript.py web/page/app >"$joined/app.js"
(cd "$joined" && "$repo/node_modules/.bin/biome" lint --config-path="$repo/biome.jsonc" \
    --vcs-enabled=false --error-on-warnings app.js)
