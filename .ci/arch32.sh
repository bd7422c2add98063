#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# CI for the 32-bit school computers: the Debian 12 packages for i386 and armhf, cross-built by
# the administrator's command (tools/package.sh) and checked by lintian; the tests of the presets
# i386 (run natively) and armhf (under qemu); a million seeded commands that must give the very
# texts of the x86-64 build in build/ (tools/test.sh's); and, meanwhile, the clean roots of the
# classroom computers. Debian 13's armhf package is made with the rest of Debian 13
# (.ci/trixie.sh), and the school's repository serves them all later (.ci/arch32-repo-check.sh).
# Prints each part's time. As root, with no display and no input; after tools/test.sh (the x86-64
# build and the tests' packages). On its own: bash .ci/arch32.sh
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

# shellcheck source=.ci/lib/alongside.sh
source .ci/lib/alongside.sh
# The classroom computers' clean roots need no package: two are emulated, and are made meanwhile.
roots="The classroom computers, clean roots (.ci/arch32-repo-check.sh --roots)"
alongside "$roots" bash .ci/arch32-repo-check.sh --roots
trap alongside_join_all EXIT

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

alongside_join "$roots"
took "the classroom computers' roots (alongside)"

echo "== The 32-bit computers' part: its times"
echo "| part | time |"
echo "| --- | --- |"
printf '%s\n' "${times[@]}"
echo "== The 32-bit computers passed in $((SECONDS - started)) s"
