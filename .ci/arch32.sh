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

# Work that mostly waits (on the archive, or on emulated roots) runs alongside the rest, its log
# kept apart; joined before its results are used, and however this part ends, so that no root is
# left half made.
declare -A alongside_pid alongside_log alongside_joined
alongside() { # NAME COMMAND...: started in the background
    local name=$1
    shift
    alongside_log[$name]=$(mktemp)
    "$@" >"${alongside_log[$name]}" 2>&1 &
    alongside_pid[$name]=$!
}
alongside_join() { # NAME: waits for it, shows the end of its log; false if it failed
    local name=$1 status=0
    [ -z "${alongside_joined[$name]:-}" ] || return 0
    alongside_joined[$name]=yes
    wait "${alongside_pid[$name]}" || status=$?
    echo "== $name: its log"
    tail -n 20 "${alongside_log[$name]}"
    rm -f "${alongside_log[$name]}"
    [ "$status" -eq 0 ] || { echo "$(basename "$0"): $name failed (exit status $status)" >&2; return 1; }
}
trixie="Debian 13 armhf package (tools/package.sh --release trixie --arch armhf)"
roots="The classroom computers, clean roots (.ci/arch32-repo-check.sh --roots)"
alongside "$trixie" bash tools/package.sh --release trixie --arch armhf
# Two of the classroom computers are emulated, and their roots need no package.
alongside "$roots" bash .ci/arch32-repo-check.sh --roots
# On an early end, both are waited for, whatever the first gave.
trap 'alongside_join "$trixie" || true; alongside_join "$roots" || true' EXIT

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

alongside_join "$trixie"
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

alongside_join "$roots"
took "the classroom computers' roots (alongside)"
bash .ci/arch32-repo-check.sh build-deb
took "the school's repository, three clean computers"

echo "== The 32-bit computers' part: its times"
echo "| part | time |"
echo "| --- | --- |"
printf '%s\n' "${times[@]}"
echo "== The 32-bit computers passed in $((SECONDS - started)) s"
