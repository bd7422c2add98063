#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# CI on Debian 13 (trixie), from a Debian 12 machine: a clean minimal Debian 13 root made with
# debootstrap, the committed sources copied in, and inside it, as on a fresh Debian 13 computer,
# the README's test command, the Firefox preset, the packages made by the administrator's command
# (dpkg-buildpackage, amd64, arm64 and armhf), Debian 13's lintian on them, the amd64 package's
# autopkgtest (null runner: the root is the testbed) and piuparts in a clean Debian 13 chroot of
# its own. The packages are left in build-deb/trixie/, for the school's repository. The root is
# removed at the end, however the run ends.
#   bash .ci/trixie.sh [ROOT_DIR]     (default: a new folder under /var/tmp)
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/lib/lib.sh
source tools/lib/lib.sh
# shellcheck source=tools/lib/root.sh
source tools/lib/root.sh

started=$SECONDS
root=${1:-$(mktemp -d /var/tmp/vychisleniya-trixie.XXXXXX)}
out=build-deb/trixie
# A root of an earlier run is never reused: every run starts from debootstrap.
root_remove "$root"
trap 'root_remove "$root"' EXIT
debian_root trixie "$root"
echo "== Debian 13 root ready in $root ($((SECONDS - started)) s)"

# The committed files only, as a clean clone has them: the build folders of this machine's
# release stay out, and the build inside writes its own (build/, node_modules/, build-deb/) into
# the copy, which a read-only view of this tree would refuse. A second copy stays untouched for
# the source package and autopkgtest, which take the sources without build folders.
as_root mkdir "$root/src" "$root/srv/vychisleniya"
git archive HEAD | as_root tar -x -C "$root/src"
git archive HEAD | as_root tar -x -C "$root/srv/vychisleniya"

inside() {
    in_root "$root" bash -euo pipefail -c "cd /src && $1"
}

echo "== Debian 13: the README's test command"
inside 'bash tools/test.sh'
echo "== Debian 13: the browser tests in Firefox ESR"
# shellcheck disable=SC2016 # nproc inside the root
inside 'ctest --preset firefox --parallel "$(nproc)"'

echo "== Debian 13: the packages, by the administrator's command, for amd64, arm64 and armhf"
# shellcheck disable=SC2016 # $arch inside the root
inside 'for arch in amd64 arm64 armhf; do bash tools/package.sh --arch "$arch" >/dev/null; done'
# What tools/package.sh made, wherever in build-deb/ it puts a release's packages.
made() { # ARCH
    (cd "$root/src" && find build-deb -maxdepth 2 -name "vychisleniya_*_$1.changes" | grep .) ||
        fail "tools/package.sh made no .changes for $1"
}
changes=$(made amd64)
arm64_changes=$(made arm64)
armhf_changes=$(made armhf)
deb=$(cd "$root/src" && find "$(dirname "$changes")" -maxdepth 1 -name 'vychisleniya_*_amd64.deb')
# Only this run's packages: an earlier run's, of another version, would mix into the repository.
mkdir -p "$out"
rm -f "$out"/vychisleniya{,-dbgsym}_*_{amd64,arm64,armhf}.{deb,buildinfo,changes}
for folder in $(dirname "$changes" "$arm64_changes" "$armhf_changes" | sort -u); do
    find "$root/src/$folder" -maxdepth 1 -type f -exec cp -t "$out" {} +
done
echo "== Made $(find "$out" -maxdepth 1 -name 'vychisleniya*.deb' | sort | xargs)"

# Debian 13's own checking tools (of debian/control's CI profile, only those used here).
inside "bash tools/lib/install-packages.sh lintian autopkgtest piuparts debootstrap >/dev/null"

echo "== Debian 13: lintian on the source package and the binary ones"
inside "cd /srv/vychisleniya && dpkg-source --build . >/dev/null"
version=$(dpkg-parsechangelog -S Version)
inside "source tools/lib/lib.sh &&
    lintian_clean /srv/vychisleniya_$version.dsc $changes $arm64_changes $armhf_changes"

echo "== Debian 13: autopkgtest, the root itself the testbed (null runner)"
inside "autopkgtest $deb /srv/vychisleniya/ -- null"

echo "== Debian 13: piuparts, install, remove and purge in a clean Debian 13 chroot"
inside "piuparts --distribution trixie --mirror $(debian_archive) --scriptsdir .ci/piuparts $deb"

echo "== Debian 13 CI passed in $((SECONDS - started)) s"
