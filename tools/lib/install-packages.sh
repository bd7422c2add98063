#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# Installs those of the named Debian packages that are missing, non-interactively.
# Works as root, or through sudo for another user.
set -euo pipefail

# shellcheck source=tools/lib/lib.sh
source "$(dirname "$0")/lib.sh"
missing=()
for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
if [ ${#missing[@]} -eq 0 ]; then
    say "== Все нужные пакеты Debian уже стоят." "== All needed Debian packages are installed."
    exit 0
fi

say "== Ставлю пакеты Debian: ${missing[*]}" "== Installing Debian packages: ${missing[*]}"
as_root apt-get -o DPkg::Lock::Timeout=600 update -qq
as_root env DEBIAN_FRONTEND=noninteractive \
    apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
