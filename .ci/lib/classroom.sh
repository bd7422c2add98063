# SPDX-FileCopyrightText: 2027 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# Sourced by the checks that run the administrator's guide in clean Debian roots
# (.ci/apt-repo-check.sh, .ci/arch32-repo-check.sh, .ci/admin-machine-check.sh), from the
# sources' top folder: roots ($VYCH_ROOTS), numbers (release -> Debian number), the classroom
# computers as copies of clean roots, the step table, the package as another version of itself,
# and the served repository's suites. The sourcing script sets work (its scratch folder) and,
# when it serves a repository, repo.
# shellcheck shell=bash

# shellcheck source=tools/lib/lib.sh
source tools/lib/lib.sh
# shellcheck source=tools/lib/root.sh
source tools/lib/root.sh
# shellcheck source=tools/lib/loopback.sh
source tools/lib/loopback.sh
# shellcheck source=tools/lib/guide.sh
source tools/lib/guide.sh

[ "$(id -u)" -eq 0 ] || fail "it makes and enters Debian roots: run it as root"
# shellcheck disable=SC2034 # the sourcing script's
roots=${VYCH_ROOTS:-/var/tmp/vychisleniya-roots}
declare -A numbers=([bookworm]=12 [trixie]=13)
export LC_ALL=C.UTF-8
server=""

# The step table: each step's name and time, printed at the end by steps_table.
steps=()
step_name=""
step_start=0
step() { # NAME: ends the step before, starts this one
    local now
    now=$(date +%s.%N)
    [ -z "$step_name" ] ||
        steps+=("$(awk -v n="$step_name" -v t="$now" -v s="$step_start" 'BEGIN { printf "| %s | %.1f s |", n, t - s }')")
    step_name=$1
    step_start=$now
    [ -z "$1" ] || echo "== $1"
}
steps_table() { # ends the last step and prints the table
    step ""
    echo "== Steps"
    echo "| step | time |"
    echo "| --- | --- |"
    printf '%s\n' "${steps[@]}"
}

# classroom_computer CLEAN COPY: a classroom computer, a fresh copy of that clean root. The
# administrator answers apt's question with Enter; the check cannot.
classroom_computer() {
    root_remove "$2"
    cp -a "$1" "$2"
    echo 'APT::Get::Assume-Yes "true";' >"$2/etc/apt/apt.conf.d/90yes"
}
# on_root ROOT COMMANDS: shell commands on that computer, as its root. No one at its keyboard
# answers debconf: apt's own default answers.
on_root() {
    in_root "$1" env DEBIAN_FRONTEND=noninteractive bash -euo pipefail -c "$2"
}

# need_debs FOLDER VERSION RELEASE ARCH: fails, saying how to build it, unless that package is there
need_debs() {
    [ -e "$1/$3/vychisleniya_$2+deb${numbers[$3]}_$4.deb" ] ||
        fail "no $1/$3/vychisleniya_$2+deb${numbers[$3]}_$4.deb: build it (tools/package.sh --release $3 --arch $4)"
}

# repack IN OUT VERSION: a package as another version of itself, standing for a new build: the
# repository and apt see only the version.
repack() {
    # shellcheck disable=SC2154 # the sourcing script's
    local tree=$work/repack
    rm -rf "$tree"
    dpkg-deb --raw-extract "$1" "$tree"
    sed -i "s/^Version: .*/Version: $3/" "$tree/DEBIAN/control"
    mkdir -p "$(dirname "$2")"
    dpkg-deb --root-owner-group --build "$tree" "$2" >/dev/null
}

# served RELEASE ARCH VERSION: the served repository's suite has that package
served() {
    # shellcheck disable=SC2154 # the sourcing script's
    grep -qx "Version: $3+deb${numbers[$1]}" "$repo/dists/$1/main/binary-$2/Packages" ||
        fail "the repository's $1 suite has no $3+deb${numbers[$1]} for $2"
}
