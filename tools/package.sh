#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# Makes the Debian package with Debian's own tools: installs the build dependencies that
# debian/control lists for the package build (apt-get build-dep -P nocheck) and nothing else,
# builds with dpkg-buildpackage, and moves what it made into build-deb/RELEASE/ (bookworm,
# trixie), where tools/apt-repo.sh finds each release's packages. Works in a root shell and, for
# another user, through sudo.
#   bash tools/package.sh                      for this computer's processor and Debian release
#   bash tools/package.sh --arch arm64         for 64-bit ARM, cross-built here
#   bash tools/package.sh --release trixie     for another Debian release, built in a clean root
#                                              of it (debootstrap) kept in --root DIR (default
#                                              $VYCH_ROOTS/RELEASE, VYCH_ROOTS by default
#                                              /var/tmp/vychisleniya-roots)
#   bash tools/package.sh --repo REPO_DIR      every release and processor the school's
#                                              repository REPO_DIR already holds
# The options go together (--release trixie --arch arm64). The build's log is kept in
# build-deb/RELEASE/build-ARCH.log. Speaks Russian under a Russian locale, English otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/lib/lib.sh
source tools/lib/lib.sh
# shellcheck source=tools/lib/root.sh
source tools/lib/root.sh

usage() {
    say "Запуск: bash tools/package.sh [--arch ПРОЦЕССОР] [--release ВЫПУСК [--root ПАПКА]]" \
        "usage: bash tools/package.sh [--arch ARCH] [--release CODENAME [--root DIR]]" >&2
    say "        bash tools/package.sh --repo ПАПКА_РЕПОЗИТОРИЯ" \
        "       bash tools/package.sh --repo REPO_DIR" >&2
    exit 2
}
host_release=$(. /etc/os-release && echo "$VERSION_CODENAME")
arch=$(dpkg --print-architecture)
release=$host_release
root=""
repo=""
while [ $# -gt 0 ]; do
    if [ $# -lt 2 ] || [ -z "$2" ]; then usage; fi
    case $1 in
    --arch) arch=$2 ;;
    --release) release=$2 ;;
    --root) root=$2 ;;
    --repo) repo=$2 ;;
    *) usage ;;
    esac
    shift 2
done
# What this script itself reads with (the changelog's version); a fresh machine with only git has
# none of it.
need_packages dpkg-dev

if [ -n "$repo" ]; then
    # What the repository serves now is what the new version must serve: no computer left behind.
    releases=("$repo"/dists/*/Release)
    [ -e "${releases[0]}" ] ||
        fail_say "в $repo нет репозитория (dists/*/Release): первый делает tools/apt-repo.sh" \
            "$repo holds no repository (dists/*/Release): make the first one with tools/apt-repo.sh"
    for file in "${releases[@]}"; do
        codename=$(sed -n 's/^Codename: //p' "$file")
        read -ra repo_archs < <(sed -n 's/^Architectures: //p' "$file")
        for repo_arch in "${repo_archs[@]}"; do
            say "== $repo раздаёт $codename для $repo_arch: собираю" \
                "== $repo serves $codename for $repo_arch: building it"
            bash tools/package.sh --release "$codename" --arch "$repo_arch"
        done
    done
    exit 0
fi

version=$(dpkg-parsechangelog -S Version)
out=build-deb/$release
mkdir -p "$out"
cross=()
[ "$arch" = "$(dpkg --print-architecture)" ] || cross=(-a "$arch")
# The files a build of this version for this processor leaves beside the source folder (the
# packages' own versions carry the release, +debNN: debian/rules).
made_names() { # FOLDER
    echo "$1"/vychisleniya_"$version"_"$arch".{buildinfo,changes} \
        "$1"/vychisleniya{,-dbgsym}_"$version"+deb*_"$arch".deb
}

if [ "$release" = "$host_release" ]; then
    [ -z "$root" ] || fail_say "--root — для другого выпуска, чем у этой машины ($host_release)" \
        "--root is for another release than this machine's ($host_release)"
    if [ ${#cross[@]} -gt 0 ]; then
        need_architecture "$arch"
        # apt-get build-dep brings the native compilers (build-essential), not the cross ones.
        bash tools/lib/install-packages.sh "crossbuild-essential-$arch"
    fi
    # The nocheck profile: the package build runs no tests, so what debian/control lists for
    # them is neither installed nor asked for.
    say "== Пакеты для сборки (debian/control)" "== The build dependencies (debian/control)"
    bash tools/lib/build-deps.sh "${cross[@]}" nocheck

    say "== Собираю vychisleniya $version для $release, $arch" \
        "== Building vychisleniya $version for $release, $arch"
    # dpkg-buildpackage puts what it makes beside the source folder; only this build's files move.
    # shellcheck disable=SC2046
    rm -f $(made_names ..)
    DEB_BUILD_OPTIONS="nocheck ${DEB_BUILD_OPTIONS:-}" dpkg-buildpackage -b -us -uc -j"$(nproc)" \
        -Pnocheck "${cross[@]}" 2>&1 | tee "$out/build-$arch.log"
    # shellcheck disable=SC2046
    mv $(made_names ..) "$out/"
else
    root=${root:-${VYCH_ROOTS:-/var/tmp/vychisleniya-roots}/$release}
    debian_root "$release" "$root"
    if [ ${#cross[@]} -gt 0 ] && ! in_root "$root" dpkg --print-foreign-architectures | grep -qx "$arch"; then
        in_root "$root" dpkg --add-architecture "$arch"
    fi
    # The sources as they stand (committed or not, without what git ignores, such as the build
    # folders), in a folder of the root's own.
    say "== Копирую исходники в $root/build/vychisleniya" \
        "== Copying the sources into $root/build/vychisleniya"
    [ ! -e "$root/build" ] || as_root rm -rf --one-file-system "$root/build"
    as_root mkdir -p "$root/build/vychisleniya"
    git ls-files -z --cached --others --exclude-standard |
        tar --null --no-recursion -T - -c | as_root tar -x -C "$root/build/vychisleniya"
    say "== Собираю vychisleniya $version для $release, $arch, в $root" \
        "== Building vychisleniya $version for $release, $arch, in $root"
    # shellcheck disable=SC2016
    in_root "$root" sh -euc '
        export DEBIAN_FRONTEND=noninteractive
        apt="apt-get -o DPkg::Lock::Timeout=600 -y -q --no-install-recommends"
        apt-get update -qq
        [ -z "$1" ] || $apt install "crossbuild-essential-$1"
        cd /build/vychisleniya
        $apt build-dep -P nocheck ${1:+-a "$1"} ./
        DEB_BUILD_OPTIONS=nocheck dpkg-buildpackage -b -us -uc -j"$(nproc)" -Pnocheck ${1:+-a "$1"}
    ' build "${cross[1]:-}" 2>&1 | tee "$out/build-$arch.log"
    # shellcheck disable=SC2046
    cp $(made_names "$root/build") "$out/"
    as_root rm -rf --one-file-system "$root/build"
    root_umount "$root"
fi
made=$(echo "$out"/vychisleniya_"$version"+deb*_"$arch".deb)
say "== Готово: $made" "== Made $made"
