#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# Installs what debian/control's build dependencies ask for under the given build profiles (the
# list is kept there, once), with apt-get build-dep, when dpkg-checkbuilddeps finds some missing;
# says which. Works as root, or through sudo for another user.
#   bash tools/lib/build-deps.sh [-a ARCH] [--indep-only] [PROFILE,...]
# -a ARCH       for a cross build to ARCH (its libraries in ARCH, the tools native)
# --indep-only  without Build-Depends-Arch (the desktop program's libraries)
# PROFILE       nocheck, pkg.vychisleniya.web and the others debian/control describes
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=tools/lib/lib.sh
source tools/lib/lib.sh

check=()
install=()
if [ "${1:-}" = -a ]; then
    [ -n "${2:-}" ] || fail_say "после -a нужен процессор" "-a needs an architecture"
    need_architecture "$2"
    check+=(-a "$2")
    install+=(-a "$2")
    shift 2
fi
if [ "${1:-}" = --indep-only ]; then
    check+=(-A)
    install+=(--indep-only)
    shift
fi
if [ -n "${1:-}" ]; then
    check+=(-P "$1")
    install+=(-P "$1")
fi

# dpkg-checkbuilddeps names what is missing; a fresh machine gets it first (dpkg-dev, which
# apt-get build-dep would bring anyway, with build-essential).
command -v dpkg-checkbuilddeps >/dev/null || bash tools/lib/install-packages.sh dpkg-dev
if unmet=$(dpkg-checkbuilddeps "${check[@]}" 2>&1); then
    say "== Все нужные пакеты Debian уже стоят." "== All needed Debian packages are installed."
    exit 0
fi
# Only the list: dpkg-checkbuilddeps may warn first (no C compiler yet on a fresh machine), and
# Debian 12 writes "Unmet", Debian 13 "unmet".
unmet_list=$(sed -n 's/.*[Uu]nmet build dependencies: //p' <<<"$unmet")
say "== Ставлю пакеты Debian: $unmet_list" "== Installing Debian packages: $unmet_list"
as_root apt-get -o DPkg::Lock::Timeout=600 update -qq
as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 build-dep -y -qq \
    --no-install-recommends "${install[@]}" ./
