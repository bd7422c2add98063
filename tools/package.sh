#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# Makes the Debian package with Debian's own tools: installs the build dependencies that
# debian/control lists (apt-get build-dep) and nothing else, builds with dpkg-buildpackage, and
# moves what it made into build-deb/. Works in a root shell and, for another user, through sudo.
#   bash tools/package.sh                for this computer's processor
#   bash tools/package.sh --arch arm64   for 64-bit ARM, cross-built here
# The build's log is kept in build-deb/build-ARCH.log.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/lib/lib.sh
source tools/lib/lib.sh

arch=$(dpkg --print-architecture)
if [ "${1:-}" = --arch ] && [ -n "${2:-}" ]; then
    arch=$2
elif [ $# -gt 0 ]; then
    echo "usage: bash tools/package.sh [--arch ARCH]" >&2
    exit 2
fi
cross=()
if [ "$arch" != "$(dpkg --print-architecture)" ]; then
    cross=(-a "$arch")
    need_architecture "$arch"
fi

echo "== Installing the build dependencies (debian/control)"
apt_get() {
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -y -q \
        --no-install-recommends "$@"
}
as_root apt-get -o DPkg::Lock::Timeout=600 update -qq
# apt-get build-dep brings the native compilers (build-essential), not the cross ones.
[ ${#cross[@]} -eq 0 ] || apt_get install "crossbuild-essential-$arch"
apt_get build-dep "${cross[@]}" ./

version=$(dpkg-parsechangelog -S Version)
out=build-deb
mkdir -p "$out"
echo "== Building vychisleniya $version for $arch"
# dpkg-buildpackage puts what it makes beside the source folder; only this build's files move.
made=(../vychisleniya_"${version}_$arch".{deb,buildinfo,changes}
    ../vychisleniya-dbgsym_"${version}_$arch".deb)
rm -f "${made[@]}"
dpkg-buildpackage -b -us -uc -j"$(nproc)" "${cross[@]}" 2>&1 | tee "$out/build-$arch.log"
mv "${made[@]}" "$out/"
echo "== Made $out/vychisleniya_${version}_$arch.deb"
