#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# The school's repository's rules, quickly, without Debian roots: tools/apt-repo.sh on small
# stand-in packages (only their names, versions, processors and a file matter to it), served to it
# on 127.0.0.1 as the school's server. Each mistake must be refused with its own exit status and
# leave the repository as it was; what is right must pass, run twice.
#   bash check.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
# shellcheck source=tools/lib/loopback.sh
source "$source_dir/tools/lib/loopback.sh"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
for tool in reprepro gpg wget python3; do
    command -v "$tool" >/dev/null || { echo "no $tool here: skipped" >&2; exit 77; }
done
# Outside the sources, where apt-repo.sh refuses to keep a key.
work=$(mktemp -d "${TMPDIR:-/tmp}/apt-repo-policy.XXXXXX")
server=""
trap '[ -z "$server" ] || kill "$server" 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/www"
export HOME=$work/home LC_ALL=C.UTF-8
unset VYCHISLENIYA_APT_KEY
apt_repo() { bash "$source_dir/tools/apt-repo.sh" "$@"; }
repo=$HOME/vychisleniya-repo
publish() { # the school's server gets a copy of the repository
    rm -rf "$work/www/vychisleniya" && cp -a "$repo" "$work/www/vychisleniya"
}
declare -A numbers=([bookworm]=12 [trixie]=13)

# stand_ins FOLDER VERSION [RELEASE ARCH]... [-- TEXT]: a stand-in package of each release and
# processor (all four by default) as tools/package.sh leaves them, FOLDER/RELEASE/…; TEXT is the
# file it installs, standing for the build's code.
stand_ins() {
    local folder=$1 version=$2 text="code of $2" release arch tree deb
    shift 2
    local targets=()
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        targets+=("$1 $2")
        shift 2
    done
    [ "${1:-}" != -- ] || text=$2
    [ ${#targets[@]} -gt 0 ] || targets=("bookworm amd64" "bookworm arm64" "trixie amd64" "trixie arm64")
    for target in "${targets[@]}"; do
        release=${target% *} arch=${target#* }
        tree=$work/tree
        rm -rf "$tree" && mkdir -p "$tree/DEBIAN" "$tree/usr/share/vychisleniya"
        cat >"$tree/DEBIAN/control" <<EOF
Package: vychisleniya
Version: $version+deb${numbers[$release]}
Architecture: $arch
Section: education
Priority: optional
Maintainer: Test <test@localhost>
Description: stand-in
EOF
        echo "$text" >"$tree/usr/share/vychisleniya/code"
        mkdir -p "$folder/$release"
        deb=$folder/$release/vychisleniya_$version+deb${numbers[$release]}_$arch.deb
        dpkg-deb --root-owner-group -Zgzip --build "$tree" "$deb" >/dev/null
    done
}

# The school's web server on 127.0.0.1, on a port the system picks.
serve_loopback "$work/www" "$work/server.log"
url=http://127.0.0.1:$port/vychisleniya

# expect STATUS NAME ARGUMENT...: apt-repo.sh ends with STATUS; a refusal leaves the repository
# and the key folder as they were.
expect() {
    local want=$1 name=$2 got=0
    shift 2
    rm -rf "$work/before" && mkdir -p "$work/before"
    [ ! -d "$repo" ] || cp -a "$repo" "$work/before/repo"
    [ ! -d "$HOME/.vychisleniya-apt-key" ] || cp -a "$HOME/.vychisleniya-apt-key" "$work/before/key"
    apt_repo "$@" >"$work/out.log" 2>&1 || got=$?
    [ "$got" = "$want" ] || fail "$name: exit status $got, not $want: $(cat "$work/out.log")"
    if [ "$want" != 0 ]; then
        if [ -d "$work/before/repo" ]; then
            diff -r "$work/before/repo" "$repo" >/dev/null || fail "$name: refused, yet the repository changed"
        else
            [ ! -e "$repo/dists" ] || fail "$name: refused, yet a repository was made"
        fi
        if [ -d "$work/before/key" ]; then
            diff -r "$work/before/key" "$HOME/.vychisleniya-apt-key" >/dev/null 2>&1 ||
                fail "$name: refused, yet the key folder changed"
        else
            [ ! -e "$HOME/.vychisleniya-apt-key" ] || fail "$name: refused, yet a key folder was made"
        fi
    fi
    echo "$name: exit status $got"
}
served() { # RELEASE ARCH: the version the repository serves there
    awk '/^Version: / { print $2 }' "$repo/dists/$1/main/binary-$2/Packages"
}

stand_ins "$work/v1" 1.0.1
stand_ins "$work/v2" 1.0.2
stand_ins "$work/v3" 1.0.3

echo "== The first repository: a key made only when nothing says the school has one"
expect 13 "no key, no repository, no server to ask" "$repo" "$work/v1"
expect 0 "the first time, the server publishing no key yet" --server "$url" "$repo" "$work/v1"
publish
[ "$(served trixie arm64)" = 1.0.1+deb13 ] || fail "the first repository serves $(served trixie arm64)"
expect 0 "the same again" --server "$url" "$repo" "$work/v1"
expect 0 "the next version" --server "$url" "$repo" "$work/v2"
[ "$(served bookworm amd64)" = 1.0.2+deb12 ] || fail "the next version was not served"

echo "== Mistakes, each refused with its own exit status"
mkdir -p "$work/mixed" && cp -r "$work/v3/." "$work/mixed/"
rm "$work/mixed/trixie/"*_arm64.deb && cp "$work/v2/trixie/"*_arm64.deb "$work/mixed/trixie/"
expect 10 "mixed versions (trixie arm64 left at 1.0.2)" "$repo" "$work/mixed"
expect 11 "a downgrade (1.0.1 below the 1.0.2 served)" "$repo" "$work/v1"
mkdir -p "$work/no-arm" && cp -r "$work/v3/." "$work/no-arm/" && rm "$work/no-arm/"*/*_arm64.deb
expect 12 "a processor dropped (arm64)" "$repo" "$work/no-arm"
mkdir -p "$work/no-trixie" && cp -r "$work/v3/bookworm" "$work/no-trixie/"
expect 12 "a release dropped (trixie)" "$repo" "$work/no-trixie"
mkdir -p "$work/other-home"
HOME=$work/other-home expect 13 "another key (another user's home)" "$repo" "$work/v3"
school_repo=$repo
repo=$work/other-home/vychisleniya-repo
HOME=$work/other-home expect 13 "no key, no repository folder, the server publishing the key" \
    --server "$url" "$repo" "$work/v3"
repo=$school_repo
# Another school's repository, on the same server.
apt_repo --key "$work/other-key" --new-key "$work/www/other" "$work/v3" >/dev/null
expect 13 "the school's key, and a server publishing another one" \
    --server "http://127.0.0.1:$port/other" "$repo" "$work/v3"
stand_ins "$work/v2-other" 1.0.2 -- "other code, the same number"
expect 14 "the version served, with other contents" "$repo" "$work/v2-other"
stand_ins "$work/v40" 1.0.40
expect 15 "an odd jump (1.0.40 after 1.0.2)" "$repo" "$work/v40"
stand_ins "$work/v04" 1.04
expect 15 "an odd jump (1.04 after 1.0.2)" "$repo" "$work/v04"

echo "== What is meant passes"
sleep 1.1 # another second in the stand-ins' dates: other bytes, the same contents
stand_ins "$work/v2-again" 1.0.2
cmp -s "$work/v2/bookworm/vychisleniya_1.0.2+deb12_amd64.deb" \
    "$work/v2-again/bookworm/vychisleniya_1.0.2+deb12_amd64.deb" &&
    fail "the rebuilt stand-in has the same bytes: the check below would prove nothing"
expect 0 "the version served, rebuilt with the same contents" "$repo" "$work/v2-again"
expect 0 "mixed versions, when meant (--allow-mixed)" --allow-mixed "$repo" "$work/mixed"
expect 14 "other contents, even with --allow-mixed" --allow-mixed "$repo" "$work/v2-other"
expect 0 "the next version for all" --server "$url" "$repo" "$work/v3"
expect 0 "a far jump, when meant (--allow-jump)" --allow-jump "$repo" "$work/v40"
[ "$(served trixie amd64)" = 1.0.40+deb13 ] || fail "--allow-jump did not serve 1.0.40"
expect 0 "a new key, when the old one is truly lost (--new-key)" --key "$work/new-key" --new-key \
    "$repo" "$work/v40"
echo "apt-repo policy: all checks passed"
