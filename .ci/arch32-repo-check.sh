#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# The school's repository with the 32-bit computers' packages of build-deb/ (Debian 12 i386 and
# armhf, Debian 13 armhf): tools/apt-repo.sh makes it with a throwaway key and it is served on
# 127.0.0.1 (a port the system picks); a clean root of each computer (tools/lib/root.sh; armhf
# under qemu's user-mode emulation) installs the program with the administrator's guide's classroom
# lines, and the window starts there on a virtual screen of this machine, read and used over
# AT-SPI as the package's own test does it (debian/tests/window.py). Then a new version that
# leaves the i386 computers out and one whose armhf packages stay behind are refused, and a
# whole one is taken as an upgrade. The repository serves the ARM boards first and the i386 PCs
# join it later, as the administrator's guide adds computers of another processor. Ends with a table of the steps and their times.
#   bash .ci/arch32-repo-check.sh [build-deb]
#   bash .ci/arch32-repo-check.sh --roots     only the clean roots, ahead (they need no package)
# The clean roots are kept in $VYCH_ROOTS (default /var/tmp/vychisleniya-roots), made once and
# copied for each run. Runs as root; needs no display and no input.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=.ci/lib/classroom.sh
source .ci/lib/classroom.sh

packages=${1:-build-deb}
computers=("bookworm i386" "bookworm armhf" "trixie armhf")
# prefetched ROOT: the program's libraries and fonts already in that clean root's apt cache, as
# a school's caching proxy would have them: made ahead with the roots (--roots), the download
# leaves the install's time; apt still installs everything, and fetches what is not there.
prefetched() {
    compgen -G "$1/var/cache/apt/archives/libqt6widgets6_*.deb" >/dev/null && return 0
    in_root "$1" env DEBIAN_FRONTEND=noninteractive sh -c "apt-get update -qq &&
        apt-get install -q -y --download-only libqt6widgets6 libqt6dbus6 qt6-translations-l10n \
            fonts-crosextra-carlito fonts-liberation >/dev/null"
}
# quick_dpkg ROOT: that throwaway computer's dpkg writes without syncing each file and leaves
# out manual pages and documentation but the licences, as minimal images do: work that each
# file costs twice under qemu's emulation, and that no one reads there.
quick_dpkg() {
    printf '%s\n' force-unsafe-io >"$1/etc/dpkg/dpkg.cfg.d/90unsafe-io"
    printf '%s\n' 'path-exclude /usr/share/man/*' 'path-exclude /usr/share/info/*' \
        'path-exclude /usr/share/doc/*' 'path-include /usr/share/doc/*/copyright' \
        >"$1/etc/dpkg/dpkg.cfg.d/90no-docs"
}

clean_roots() { # one at a time: made at once, one of two emulated roots failed
    local computer release arch
    for computer in "${computers[@]}"; do
        read -r release arch <<<"$computer"
        debian_root "$release" "$roots/classroom-$release-$arch" "$arch"
        prefetched "$roots/classroom-$release-$arch"
        root_umount "$roots/classroom-$release-$arch"
    done
}
if [ "$packages" = --roots ]; then
    clean_roots
    exit 0
fi
work=$(mktemp -d)
unbind() { # the buses' sockets bound into a root, unbound
    local point
    [ -e "$work/bound" ] || return 0
    while read -r point; do
        umount "$point" 2>/dev/null || umount -l "$point"
    done <"$work/bound"
    rm "$work/bound"
}
cleanup() {
    [ -z "$server" ] || kill "$server" 2>/dev/null || true
    unbind
    local computer
    for computer in "${computers[@]}"; do
        root_remove "$roots/classroom-${computer/ /-}-pc"
    done
    rm -rf "$work"
}
trap cleanup EXIT

# reprepro, gnupg and debootstrap (the CI profile); the virtual screen, the buses, AT-SPI and
# python3-xlib for the window (the tests' packages).
bash tools/lib/build-deps.sh pkg.vychisleniya.ci
bash tools/lib/build-deps.sh --indep-only

pc() { # RELEASE ARCH: that computer's root
    echo "$roots/classroom-$1-$2-pc"
}
on() { # RELEASE ARCH COMMANDS: shell commands on that computer, as its root
    on_root "$(pc "$1" "$2")" "$3"
}
expect_installed() { # RELEASE ARCH VERSION
    local got
    got=$(on "$1" "$2" "dpkg-query -W -f '\${Version}' vychisleniya")
    [ "$got" = "$3" ] || fail "the $1 $2 computer has vychisleniya $got, not $3"
    echo "$1 $2: vychisleniya $got"
}
# The guide's classroom lines, with the server's name replaced by the loopback server's address.
classroom_lines() {
    guide_lines classroom | sed "s|СЕРВЕР|127.0.0.1:$port|g" | grep . ||
        fail "docs/administrator.md has no shell block marked <!-- checked: classroom -->"
}
# debs VERSION FOLDER [RELEASE ARCH]...: the package of each computer, or of those named, as
# version VERSION+debNN in FOLDER/RELEASE/, standing for a new build: apt sees only the version.
debs() {
    local version=$1 folder=$2 computer release arch deb
    shift 2
    [ $# -gt 0 ] || set -- "${computers[@]}"
    for computer in "$@"; do
        read -r release arch <<<"$computer"
        deb=$packages/$release/vychisleniya_${current}+deb${numbers[$release]}_$arch.deb
        mkdir -p "$folder/$release"
        if [ "$version" = "$current" ]; then
            cp "$deb" "$folder/$release/"
            continue
        fi
        repack "$deb" "$folder/$release/vychisleniya_$version+deb${numbers[$release]}_$arch.deb" \
            "$version+deb${numbers[$release]}"
    done
}
repo=$work/www/vychisleniya
key=$work/key
# refused STATUS FOLDER: tools/apt-repo.sh must refuse those packages with that exit status (its
# list of refusals), say why, and leave the served repository as it was.
refused() {
    local want=$1 got=0
    cp -a "$repo" "$work/before"
    bash tools/apt-repo.sh --key "$key" "$repo" "$2" >"$work/refused.log" 2>&1 || got=$?
    cat "$work/refused.log"
    [ "$got" = "$want" ] || fail "apt-repo.sh: exit status $got, not the refusal's $want"
    [ -s "$work/refused.log" ] || fail "apt-repo.sh refused without a word"
    diff -r "$work/before" "$repo" >/dev/null || fail "a refused repository still changed"
    rm -rf "$work/before"
}

current=$(dpkg-parsechangelog -S Version)
for computer in "${computers[@]}"; do
    read -r release arch <<<"$computer"
    need_debs "$packages" "$current" "$release" "$arch"
done

# each FUNCTION COMPUTER...: FUNCTION RELEASE ARCH for those computers at once, since the emulated
# ones take minutes, each on a core of its own; then fails, with its log, where one failed.
each() {
    local function=$1 computer release arch pids=() failed=() k=0
    shift
    for computer in "$@"; do
        read -r release arch <<<"$computer"
        "$function" "$release" "$arch" >"$work/each-$function-$release-$arch.log" 2>&1 &
        pids+=($!)
    done
    for computer in "$@"; do
        wait "${pids[k]}" || failed+=("$computer")
        k=$((k + 1))
    done
    for computer in "$@"; do
        cat "$work/each-$function-${computer/ /-}.log"
    done
    [ ${#failed[@]} -eq 0 ] || fail "$function failed on: ${failed[*]}"
}
make_computer() { # RELEASE ARCH: a copy of the clean root of that computer
    classroom_computer "$roots/classroom-$1-$2" "$(pc "$1" "$2")"
    quick_dpkg "$(pc "$1" "$2")"
}
install_program() { # RELEASE ARCH: the guide's classroom lines on that computer
    on "$1" "$2" "apt-get install -q -y wget >/dev/null"
    on "$1" "$2" "$(classroom_lines)" >"$work/install-$1-$2.log" 2>&1 ||
        fail "the install on $1 $2: $(tail -n 20 "$work/install-$1-$2.log")"
    expect_installed "$1" "$2" "$current+deb${numbers[$1]}"
    on "$1" "$2" "QT_QPA_PLATFORM=offscreen vychisleniya --version" |
        grep -x "vychisleniya $current+deb${numbers[$1]}" || fail "--version on $1 $2"
}
upgrade() { # RELEASE ARCH: that computer's usual upgrade takes the new version
    on "$1" "$2" "apt-get update -q && apt-get upgrade -q" >"$work/upgrade-$1-$2.log" 2>&1 ||
        fail "the upgrade on $1 $2: $(tail -n 20 "$work/upgrade-$1-$2.log")"
    expect_installed "$1" "$2" "$next+deb${numbers[$1]}"
}
# window RELEASE ARCH: the installed program inside that computer's root, on this machine's
# virtual screen and buses.
window() {
    local dir status=0
    step "Debian ${numbers[$1]} $2: the window starts and calculates"
    dir=$(realpath "$(pc "$1" "$2")")
    root_mount "$dir"
    printf '#!/bin/sh\nexec bash %q %q %q\n' "$PWD/.ci/classroom-program.sh" "$dir" \
        "$work/bound" >"$work/program"
    chmod +x "$work/program"
    tests/support/on-xvfb.sh /usr/bin/python3 debian/tests/window.py "$work/program" \
        >"$work/window.log" 2>&1 || status=$?
    unbind
    grep -v '^dbus-daemon' "$work/window.log"
    if [ "$status" -ne 0 ] || ! grep -qx PASS "$work/window.log"; then
        fail "the window on $1 $2"
    fi
}
boards=("bookworm armhf" "trixie armhf")

step "The classroom computers: clean roots of Debian 12 i386 and armhf and Debian 13 armhf"
clean_roots
each make_computer "${computers[@]}"

step "A repository for the ARM boards (tools/apt-repo.sh), served on 127.0.0.1"
debs "$current" "$work/boards" "${boards[@]}"
bash tools/apt-repo.sh --key "$key" --new-key "$repo" "$work/boards" >/dev/null
served bookworm armhf "$current"
served trixie armhf "$current"
serve_loopback "$work/www" "$work/server.log"

step "The ARM boards: installed with the guide's classroom lines"
each install_program "${boards[@]}"
window bookworm armhf
window trixie armhf

step "The i386 PCs join: their package added to the repository, installed with the same lines"
debs "$current" "$work/debs"
bash tools/apt-repo.sh --key "$key" "$repo" "$work/debs" >/dev/null
served bookworm i386 "$current"
install_program bookworm i386
window bookworm i386

next=${current%%+*}
next=${next%.*}.$((${next##*.} + 1))
step "A new version ($next) without the i386 computers' package is refused"
debs "$next" "$work/no-i386" "${boards[@]}"
refused 12 "$work/no-i386"

step "A new version whose armhf packages stay at $current is refused"
debs "$next" "$work/armhf-behind" "bookworm i386"
debs "$current" "$work/armhf-behind" "${boards[@]}"
refused 10 "$work/armhf-behind"

step "The whole new version ($next), taken by every computer as an upgrade"
debs "$next" "$work/new"
bash tools/apt-repo.sh --key "$key" "$repo" "$work/new" >/dev/null
each upgrade "${computers[@]}"
steps_table
echo "== The school's repository serves Debian 12 i386 and armhf and Debian 13 armhf"
