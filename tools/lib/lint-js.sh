#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# The JavaScript linter over every script of the repository (biome.jsonc): installs the npm
# packages as locked where they are missing, then fails on any warning.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash tools/lib/npm-packages.sh >&2
exec npm run --silent lint
