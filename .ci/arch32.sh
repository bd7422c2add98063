#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# CI for the 32-bit school computers: the packages for Debian 12 i386 and armhf and Debian 13
# armhf, cross-built by the administrator's command (tools/package.sh; Debian 13's in a clean root
# of it, alongside the rest) and checked by lintian (Debian 13's for its own); the tests of the
# presets i386 (run natively) and armhf (under qemu); a million seeded commands that must give
# the very texts of the x86-64 build in build/ (tools/test.sh's); then the school's repository
# serving them to clean roots of those computers (.ci/arch32-repo-check.sh). Prints each part's
# time. As root, with no display and no input; after tools/test.sh (the x86-64 build and the
# tests' packages). On its own: bash .ci/arch32.sh
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/lib/lib.sh
source tools/lib/lib.sh

started=$SECONDS
times=()
took() { # WHAT: the time since the last one
    times+=("$(printf '| %s | %d s |' "$1" $((SECONDS - last)))")
    last=$SECONDS
}
last=$SECONDS
version=$(dpkg-parsechangelog -S Version)
[ -x build/tests/calc/calc_cases ] || fail "no build/tests/calc/calc_cases: run tools/test.sh first"

# Debian 13's armhf package takes its own root and mostly waits on the archive: it is built
# alongside, and its log shown when it has ended (however this part ends, so that no root is
# left half made).
trixie_log=$(mktemp)
bash tools/package.sh --release trixie --arch armhf >"$trixie_log" 2>&1 &
trixie_pid=$!
trixie_joined=no
trixie_join() {
    [ "$trixie_joined" = no ] || return 0
    trixie_joined=yes
    local status=0
    wait "$trixie_pid" || status=$?
    echo "== Debian 13 armhf package (tools/package.sh --release trixie --arch armhf): its log"
    tail -n 5 "$trixie_log"
    rm -f "$trixie_log"
    [ "$status" -eq 0 ] || fail "the Debian 13 armhf package failed (exit status $status)"
}
# The classroom computers' clean roots for the repository's check, likewise: two of them are
# emulated, and they need no package.
roots_log=$(mktemp)
bash .ci/arch32-repo-check.sh --roots >"$roots_log" 2>&1 &
roots_pid=$!
roots_joined=no
roots_join() {
    [ "$roots_joined" = no ] || return 0
    roots_joined=yes
    local status=0
    wait "$roots_pid" || status=$?
    echo "== The classroom computers' clean roots (.ci/arch32-repo-check.sh --roots): their log"
    cat "$roots_log"
    rm -f "$roots_log"
    [ "$status" -eq 0 ] || fail "the classroom computers' roots failed (exit status $status)"
}
trap 'trixie_join; roots_join' EXIT

for arch in i386 armhf; do
    echo "== The Debian 12 $arch package, cross-built by dpkg-buildpackage"
    bash tools/package.sh --arch "$arch" >/dev/null
    lintian_clean "build-deb/bookworm/vychisleniya_${version}_$arch.changes"
    took "Debian 12 $arch package and lintian"
done

need_test_locales
for arch in i386 armhf; do
    echo "== The $arch tests (preset $arch)"
    cmake --preset "$arch" >/dev/null
    cmake --build --preset "$arch" --parallel "$(nproc)" >/dev/null
    ctest --preset "$arch" --parallel "$(nproc)"
    emulator=()
    [ "$arch" = i386 ] || emulator=(-DEMULATOR=qemu-arm-static)
    cmake -DEXPECTED=build/tests/calc/calc_cases -DFOUND="build-$arch/tests/calc/calc_cases" \
        "${emulator[@]}" -DCOUNT=1000000 -DSEED=39 -P tests/calc/sample.cmake
    took "$arch tests and the sample"
done

trixie_join
echo "== lintian of Debian 13 on its armhf package, in the root it was built in"
root=${VYCH_ROOTS:-/var/tmp/vychisleniya-roots}/trixie
# shellcheck source=tools/lib/root.sh
source tools/lib/root.sh
as_root mkdir -p "$root/tmp/lintian"
cp build-deb/trixie/vychisleniya{,-dbgsym}_"$version"*_armhf.* tools/lib/lib.sh "$root/tmp/lintian/"
# shellcheck disable=SC2016 # $1 inside the root
in_root "$root" sh -euc 'DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 \
    install -y -q --no-install-recommends lintian >/dev/null
    cd /tmp/lintian && bash -c "source ./lib.sh && lintian_clean vychisleniya_$1_armhf.changes"' \
    lintian "$version"
as_root rm -rf "$root/tmp/lintian"
root_umount "$root"
took "Debian 13 armhf package (alongside) and its lintian"

roots_join
took "the classroom computers' roots (alongside)"
bash .ci/arch32-repo-check.sh build-deb
took "the school's repository, three clean computers"

echo "== The 32-bit computers' part: its times"
echo "| part | time |"
echo "| --- | --- |"
printf '%s\n' "${times[@]}"
echo "== The 32-bit computers passed in $((SECONDS - started)) s"
