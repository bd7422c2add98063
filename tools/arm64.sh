#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# The program for 64-bit ARM, made on an x86-64 Debian 12 machine: installs what is missing
# (Debian's cross compiler, qemu, and Qt for arm64 through multiarch), cross-builds into
# build-arm64/ (preset arm64), runs the tests there under qemu, and makes and checks
# build-arm64/vychisleniya_<version>_arm64.deb.
#   bash tools/arm64.sh
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/packages.sh
source tools/packages.sh

as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    echo "== Enabling Debian's arm64 packages (multiarch)"
    "${as_root[@]}" dpkg --add-architecture arm64
fi
bash tools/install-packages.sh "${build_packages[@]}" "${test_packages[@]}" lintian dpkg-dev \
    "${arm64_host_packages[@]}" "${arm64_target_packages[@]}"
if ! locale -a 2>/dev/null | grep -qix 'ru_RU.utf8'; then
    echo "== Generating the ru_RU.UTF-8 locale"
    "${as_root[@]}" localedef -i ru_RU -f UTF-8 ru_RU.UTF-8
fi

start=$SECONDS
echo "== Cross-building for arm64 into build-arm64/"
cmake --preset arm64 >/dev/null
cmake --build --preset arm64 --parallel "$(nproc)"
echo "== Built in $((SECONDS - start)) s"

start=$SECONDS
echo "== Running the tests under qemu-aarch64-static"
# The keyboard and screen-reader tests need a real X screen and the accessibility bus, which the
# arm64 programs would reach only through a second, emulated set of those services; the hostile
# input test takes minutes under emulation; the start states need a window manager too. They stay
# with the x86-64 run (preset arm64).
ctest --preset arm64 --parallel "$(nproc)"
echo "== Tests ran in $((SECONDS - start)) s"

start=$SECONDS
echo "== Making the arm64 Debian package"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd build-arm64 && cpack -G DEB) | tee "$work/cpack.log"
deb=$(sed -n 's/^CPack: - package: \(.*\.deb\) generated\.$/\1/p' "$work/cpack.log")
case "$(basename "${deb:-none}")" in
vychisleniya_*_arm64.deb) ;;
*)
    echo "FAILED: cpack made no vychisleniya_<version>_arm64.deb" >&2
    exit 1
    ;;
esac
architecture=$(dpkg-deb --field "$deb" Architecture)
dpkg-deb --extract "$deb" "$work/tree"
program=$(od -A n -t x1 -j 18 -N 2 "$work/tree/usr/bin/vychisleniya" | tr -d ' ')
# e_machine 0xb7 (little-endian b7 00) is AArch64.
if [ "$architecture" != arm64 ] || [ "$program" != b700 ]; then
    echo "FAILED: the package says $architecture, its program's machine is $program" >&2
    exit 1
fi
dpkg-deb --field "$deb" Package Version Architecture Depends Recommends
status=0
lintian --tag-display-limit 0 --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || status=$?
cat "$work/lintian.log"
if [ "$status" -ne 0 ] || grep -q '^[EW]: ' "$work/lintian.log"; then
    echo "FAILED: lintian reports errors or warnings (exit status $status)" >&2
    exit 1
fi
echo "lintian: no error, no warning"
echo "== Packaged in $((SECONDS - start)) s: $deb"
