#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# The administrator's guide (docs/administrator.md), step by step, as far as it runs on one
# machine, with the guide's own blocks where they are marked <!-- checked: … -->: the school's
# repository made by tools/apt-repo.sh from build-deb/ (both Debian releases), its key backed up,
# copied with rsync to a web folder served on 127.0.0.1 (a port the system picks), checked with
# the Release line, and used by two classroom computers, clean Debian 12 and 13 roots
# (tools/lib/root.sh), which run the classroom lines and the removal lines. Then: a new version taken as an upgrade, a Debian 12 computer upgraded to 13 moving to
# the 13 build, a mixed repository and a lost key refused, the key restored from its backup, a
# truly lost key replaced and the computers mended with the key line, going back by a higher
# version, and the repository removed. The machine's own apt is not touched. Ends with a table
# of the steps and their times.
#   bash .ci/apt-repo-check.sh [build-deb]   (the packages as tools/package.sh leaves them there)
# The roots are kept in $VYCH_ROOTS (default /var/tmp/vychisleniya-roots): a clean one of each
# release is made once and copied for each run. Runs as root; needs no display and no input.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=.ci/lib/classroom.sh
source .ci/lib/classroom.sh

packages=${1:-build-deb}
releases=(bookworm trixie)
guide=docs/administrator.md

work=$(mktemp -d)
extra_roots=()
cleanup() {
    [ -z "$server" ] || kill "$server" 2>/dev/null || true
    for release in "${releases[@]}"; do
        root_remove "$roots/classroom-$release-pc"
    done
    for root in "${extra_roots[@]}"; do
        root_remove "$root"
    done
    rm -rf "$work"
    rm -f "${new_zip:-}"
}
trap cleanup EXIT

# reprepro, gnupg, rsync, wget and debootstrap (debian/control's CI profile).
bash tools/lib/build-deps.sh pkg.vychisleniya.ci
# The refusals are checked in Russian, as the administrator reads them.
need_ru_locale

# guide_block NAME: the guide's shell block marked <!-- checked: NAME -->, with the server's name
# replaced by the loopback server's address, the web server's folder by the one served there,
# and the USB stick by a folder. With site=/NAME, another school's server: the same one's NAME/.
guide_block() {
    guide_lines "$1" "$guide" |
        sed "s|СЕРВЕР|127.0.0.1:$port${site:-}|g; s|/var/www/html/|$work/www${site:-}/|g; s|/media/ФЛЕШКА/|$work/stick/|g" |
        grep . || fail "$guide has no shell block marked <!-- checked: $1 -->"
}
# admin HOME NAME: runs the guide's block on the administrator's machine, with that folder as the
# administrator's home (~), where ~/vychisleniya is these sources.
admin() {
    mkdir -p "$1"
    [ -e "$1/vychisleniya" ] || ln -s "$PWD" "$1/vychisleniya"
    HOME=$1 bash -euo pipefail -c "$(guide_block "$2")"
}
# on RELEASE COMMANDS: runs shell commands on that release's classroom computer, as its root.
on() {
    on_root "$roots/classroom-$1-pc" "$2"
}
installed() { # RELEASE: the version of vychisleniya installed there
    on "$1" "dpkg-query -W -f '\${Version}' vychisleniya"
}
expect_installed() { # RELEASE VERSION
    local got
    got=$(installed "$1")
    [ "$got" = "$2" ] || fail "$1's computer has vychisleniya $got, not $2"
    echo "$1: vychisleniya $got"
}
downloads() { # LOG: apt's download size line
    grep -o 'Need to get [^ ]* [kMG]*B' "$1" | tail -n1 || echo "nothing to download"
}
# changed IN OUT: the same package and version with other contents, as a rebuild of other code
changed() {
    local tree=$work/repack
    rm -rf "$tree"
    dpkg-deb --raw-extract "$1" "$tree"
    echo "other code" >"$tree/usr/share/doc/vychisleniya/rebuilt"
    mkdir -p "$(dirname "$2")"
    dpkg-deb --root-owner-group --build "$tree" "$2" >/dev/null
}
# fresh_computer RELEASE NAME: another clean computer of that release, with wget
fresh_computer() {
    classroom_computer "$roots/classroom-$1" "$roots/classroom-$1-$2"
    extra_roots+=("$roots/classroom-$1-$2")
    in_root "$roots/classroom-$1-$2" env DEBIAN_FRONTEND=noninteractive \
        sh -c "apt-get update -qq && apt-get install -q -y wget >/dev/null"
}
# packages_as UPSTREAM FOLDER: every package given, as version UPSTREAM+debNN, in FOLDER/RELEASE/
packages_as() {
    local deb release arch
    for deb in "$packages"/*/vychisleniya_*.deb; do
        release=$(basename "$(dirname "$deb")")
        arch=$(dpkg-deb --field "$deb" Architecture)
        repack "$deb" "$2/$release/vychisleniya_$1+deb${numbers[$release]}_$arch.deb" \
            "$1+deb${numbers[$release]}"
    done
}
# The administrator's home on the machine the repository is made on, and on the other machine,
# which has lost the key folder.
home=$work/admin
other_home=$work/other-machine
repo=$home/vychisleniya-repo
publish() { # the guide's copy to a web server on the same machine
    admin "$home" copy
}
same_repo() { # the served repository has not changed since the copy in $work/served
    diff -r "$work/served" "$work/www/vychisleniya" >/dev/null
}
# refused STATUS LOG ARGUMENT...: tools/apt-repo.sh, in Russian as the administrator reads it, must
# refuse with that exit status (its list of refusals), and say something.
refused() {
    local want=$1 log=$2 got=0
    shift 2
    LC_ALL=ru_RU.UTF-8 bash tools/apt-repo.sh "$@" >"$log" 2>&1 || got=$?
    cat "$log"
    [ "$got" = "$want" ] || fail "apt-repo.sh $*: exit status $got, not the refusal's $want"
    [ -s "$log" ] || fail "apt-repo.sh $* refused without a word"
}

version=$(dpkg-parsechangelog -S Version)
# Every processor built for, on both releases (amd64 and arm64, and any other one given), but
# where Debian does not make the release for it: Debian 13 has no i386.
mapfile -t archs < <(for deb in "$packages"/*/vychisleniya_*.deb; do dpkg-deb --field "$deb" Architecture; done | sort -u)
[ ${#archs[@]} -gt 0 ] || fail "no packages in $packages: build them (tools/package.sh)"
declare -A not_made=([trixie]=i386)
for release in "${releases[@]}"; do
    for arch in "${archs[@]}"; do
        [ "$arch" != "${not_made[$release]:-}" ] || continue
        need_debs "$packages" "$version" "$release" "$arch"
    done
done

step "The classroom computers: clean Debian 12 and 13 roots"
for release in "${releases[@]}"; do
    debian_root "$release" "$roots/classroom-$release"
    classroom_computer "$roots/classroom-$release" "$roots/classroom-$release-pc"
done

step "The web server on 127.0.0.1"
mkdir -p "$work/www" "$home" "$other_home" "$work/stick"
serve_loopback "$work/www" "$work/server.log"

step "Repository made (tools/apt-repo.sh), key backed up"
[ "$packages" = build-deb ] || fail "the guide makes the repository from build-deb/"
admin "$home" repository | tee "$work/made.log"
grep -q "tar -czf" "$work/made.log" || fail "apt-repo.sh made a key and gave no backup command"
# Run twice, as an administrator may: the same key, the same packages.
admin "$home" repository >/dev/null
admin "$home" backup
[ -s "$work/stick/vychisleniya-apt-key.tar.gz" ] || fail "the guide's backup made no copy"
for release in "${releases[@]}"; do
    for arch in "${archs[@]}"; do
        [ "$arch" != "${not_made[$release]:-}" ] || continue
        served "$release" "$arch" "$version"
    done
done

step "Copied to the web server's folder (the guide's rsync line)"
publish
step "The guide's check line (wget -qO- …/Release)"
for release in "${releases[@]}"; do
    guide_block check | sed "s|/bookworm/|/$release/|" | bash -eu >"$work/check.log"
    cat "$work/check.log"
    if ! grep -qx "Origin: vychisleniya" "$work/check.log" ||
        ! grep -qx "Codename: $release" "$work/check.log"; then
        fail "the served repository has no $release suite"
    fi
done

for release in "${releases[@]}"; do
    step "Installed on Debian ${numbers[$release]} with the guide's classroom lines"
    # A minimal Debian has no wget; the guide says to install it first.
    on "$release" "apt-get install -q -y wget >/dev/null"
    on "$release" "$(guide_block classroom)" 2>&1 | tee "$work/install-$release.log"
    expect_installed "$release" "$version+deb${numbers[$release]}"
    on "$release" "$(guide_block classroom)" >/dev/null 2>&1 || fail "the classroom lines, run twice, failed"
    on "$release" "QT_QPA_PLATFORM=offscreen vychisleniya --version" |
        grep -x "vychisleniya $version+deb${numbers[$release]}" || fail "--version on $release"
    echo "download on Debian ${numbers[$release]}: $(downloads "$work/install-$release.log")" |
        tee -a "$work/sizes"
done

next=${version%%+*}
next=${next%.*}.$((${next##*.} + 1))
step "A new version ($next) for every release and processor, taken as an upgrade"
packages_as "$next" "$work/new"
bash tools/apt-repo.sh --key "$home/.vychisleniya-apt-key" "$repo" "$work/new" >/dev/null
publish
for release in "${releases[@]}"; do
    on "$release" "apt-get update -q && apt-get upgrade -q" >"$work/upgrade-$release.log" 2>&1 ||
        fail "the upgrade on $release: $(cat "$work/upgrade-$release.log")"
    expect_installed "$release" "$next+deb${numbers[$release]}"
    echo "upgrade download on Debian ${numbers[$release]}: $(downloads "$work/upgrade-$release.log")" |
        tee -a "$work/sizes"
done
cp -a "$work/www/vychisleniya" "$work/served"

step "A Debian 12 computer upgraded to 13 moves to the 13 build"
# The Debian 13 computer as one upgraded from 12: the 12 build from the bookworm suite, then its
# sources renamed to trixie, as the release upgrade does, and its next upgrade.
on trixie "apt-get purge -q vychisleniya >/dev/null
    sed -i s/trixie/bookworm/ /etc/apt/sources.list.d/vychisleniya.list
    apt-get update -q >/dev/null && apt-get install -q vychisleniya >/dev/null"
expect_installed trixie "$next+deb12"
on trixie "sed -i s/bookworm/trixie/g /etc/apt/sources.list.d/vychisleniya.list
    apt-get update -q >/dev/null && apt-get upgrade -q >/dev/null"
expect_installed trixie "$next+deb13"

step "A repository mixing versions, the arm64 ones older than served, is refused"
# The arm64 packages left at the old version: the ARM computers would stay behind.
mkdir -p "$work/mixed"
cp -r "$work/new/." "$work/mixed/"
rm "$work/mixed"/*/vychisleniya_*_arm64.deb
cp "$packages"/bookworm/vychisleniya_*_arm64.deb "$work/mixed/bookworm/"
refused 11 "$work/mixed.log" --key "$home/.vychisleniya-apt-key" "$repo" "$work/mixed"
publish
same_repo || fail "a refused repository still changed the served one"

step "Mistakes refused, each by its exit status, the served repository unchanged"
school_key=(--key "$home/.vychisleniya-apt-key")
mkdir -p "$work/no-trixie" && cp -r "$work/new/bookworm" "$work/no-trixie/"
refused 12 "$work/dropped.log" "${school_key[@]}" "$repo" "$work/no-trixie"
mkdir -p "$work/no-arch" && cp -r "$work/new/." "$work/no-arch/"
rm "$work/no-arch"/*/vychisleniya_*_"${archs[-1]}".deb
refused 12 "$work/dropped.log" "${school_key[@]}" "$repo" "$work/no-arch"
for deb in "$work/new"/*/vychisleniya_*.deb; do
    changed "$deb" "$work/other-contents/$(basename "$(dirname "$deb")")/$(basename "$deb")"
done
refused 14 "$work/contents.log" "${school_key[@]}" "$repo" "$work/other-contents"
jump=${next%.*}.$((${next##*.} + 37))
packages_as "$jump" "$work/jump"
refused 15 "$work/jump.log" "${school_key[@]}" "$repo" "$work/jump"
# A new admin machine, or another user: neither key nor repository folder. The school's server
# still publishes the key; without --server nothing says whether the school has one.
HOME=$other_home refused 13 "$work/newkey.log" --server "http://127.0.0.1:$port/vychisleniya" \
    "$other_home/vychisleniya-repo" "$work/new"
HOME=$other_home refused 13 "$work/newkey.log" "$other_home/vychisleniya-repo" "$work/new"
[ ! -e "$other_home/.vychisleniya-apt-key" ] || fail "a refused run made a key"
publish
same_repo || fail "a refused repository still changed the served one"

step "A lost key is refused; the key is restored from its backup"
HOME=$other_home refused 13 "$work/lost.log" "$repo" "$work/new"
[ ! -e "$other_home/.vychisleniya-apt-key" ] || fail "the refused run still made a key"
admin "$other_home" restore
[ -f "$other_home/vychisleniya-repo/dists/bookworm/Release" ] ||
    fail "the guide's restore brought no copy of the served repository"
HOME=$other_home bash tools/apt-repo.sh "$repo" "$work/new" >/dev/null
publish
cmp -s "$work/served/vychisleniya-archive-keyring.asc" \
    "$work/www/vychisleniya/vychisleniya-archive-keyring.asc" ||
    fail "the restored key is not the repository's"
for release in "${releases[@]}"; do
    on "$release" "apt-get update -q --error-on=any >/dev/null"
done

step "A truly lost key: a new one (--new-key) is refused by the computers until they fetch it"
bash tools/apt-repo.sh --key "$work/new-key" --new-key "$repo" "$work/new" >/dev/null
publish
for release in "${releases[@]}"; do
    if on "$release" "apt-get update -q --error-on=any" >"$work/refused-$release.log" 2>&1; then
        fail "$release's computer took a repository signed by another key"
    fi
    # Debian 12's apt (gpgv) and Debian 13's (sqv) say it differently; the guide quotes both.
    grep -Eo "NO_PUBKEY [0-9A-F]+|Missing key [0-9A-F]+, which is needed to verify signature" \
        "$work/refused-$release.log" | head -n1 | grep . ||
        fail "$release refused the repository, but not for its key: $(cat "$work/refused-$release.log")"
    # The guide's one line to run again: the key's.
    on "$release" "$(guide_block rekey)" >/dev/null
    on "$release" "apt-get update -q --error-on=any >/dev/null"
done

step "Going back: the older code as a higher version ($next+school1)"
refused 11 "$work/older.log" --key "$work/new-key" "$repo" "$packages"
packages_as "$next+school1" "$work/back"
bash tools/apt-repo.sh --key "$work/new-key" "$repo" "$work/back" >/dev/null
publish
for release in "${releases[@]}"; do
    on "$release" "apt-get update -q >/dev/null && apt-get upgrade -q >/dev/null"
    expect_installed "$release" "$next+school1+deb${numbers[$release]}"
done

step "A computer of a kind the repository lacks is told so; the guide's step for it"
# Another school, whose repository serves Debian 12 for one processor only (not this machine's):
# its Debian 12 computer of this machine's processor and its Debian 13 computer are stopped in
# words, with nothing added to apt, until the guide's step adds their kinds.
host_arch=$(dpkg --print-architecture)
other_arch=""
for arch in "${archs[@]}"; do
    [ "$arch" = "$host_arch" ] || [ "$arch" = "${not_made[trixie]}" ] || other_arch=$arch
done
[ -n "$other_arch" ] || fail "no packages for a processor other than $host_arch"
small=$work/small-school
mkdir -p "$small" "$work/www/small"
git ls-files -z --cached --others --exclude-standard | tar --null --no-recursion -T - -c |
    tar -x -C "$small" --one-top-level=vychisleniya
mkdir -p "$small/vychisleniya/build-deb/bookworm"
cp "$work/new/bookworm/"*_"$other_arch".deb "$small/vychisleniya/build-deb/bookworm/"
site=/small
(HOME=$small bash -euo pipefail -c "$(guide_block repository)") >/dev/null
(HOME=$small bash -euo pipefail -c "$(guide_block copy)")
for release in "${releases[@]}"; do
    fresh_computer "$release" new
    if in_root "$roots/classroom-$release-new" env DEBIAN_FRONTEND=noninteractive bash -euo pipefail \
        -c "$(guide_block classroom)" >"$work/stop-$release.log" 2>&1; then
        fail "the classroom lines installed on $release from a repository without it: $(cat "$work/stop-$release.log")"
    fi
    cat "$work/stop-$release.log"
    # What the administrator reads: the release, and the processor when the release is there.
    grep "СТОП" "$work/stop-$release.log" | grep -q "$release" ||
        fail "the classroom lines did not name $release"
    [ "$release" != bookworm ] || grep "СТОП" "$work/stop-$release.log" | grep -q "$host_arch" ||
        fail "the classroom lines did not name the processor $host_arch"
    [ ! -e "$roots/classroom-$release-new/etc/apt/sources.list.d/vychisleniya.list" ] ||
        fail "the classroom lines added the source on $release all the same"
done
cp "$work/new/bookworm/"*.deb "$small/vychisleniya/build-deb/bookworm/"
cp -r "$work/new/trixie" "$small/vychisleniya/build-deb/"
# The step's first line builds the package; the packages are built already, so it only goes into
# the sources.
new_kind=$(guide_block new-kind)
[[ $new_kind == "cd ~/vychisleniya && bash tools/package.sh "* ]] ||
    fail "the new kind's step does not begin by building the package: $new_kind"
(HOME=$small bash -euo pipefail -c "$(sed '1s/ && bash tools\/package.sh .*//' <<<"$new_kind")") >/dev/null
for release in "${releases[@]}"; do
    in_root "$roots/classroom-$release-new" env DEBIAN_FRONTEND=noninteractive bash -euo pipefail \
        -c "$(guide_block classroom)" >"$work/new-kind-$release.log" 2>&1 ||
        fail "the new kind on $release: $(cat "$work/new-kind-$release.log")"
    # shellcheck disable=SC2016
    got=$(in_root "$roots/classroom-$release-new" dpkg-query -W -f '${Version}' vychisleniya)
    [ "$got" = "$next+deb${numbers[$release]}" ] || fail "the new $release computer has $got"
    echo "$release, $host_arch: vychisleniya $got"
done
site=""

step "The web page on the school's site with the guide's line, twice, then a new zip"
# served_page ZIP: every file of the zip, fetched from the site, is the zip's own
served_page() {
    /usr/bin/python3 - "$1" "http://127.0.0.1:$port/vychisleniya-web/" <<'EOF'
import sys, urllib.request, zipfile
archive = zipfile.ZipFile(sys.argv[1])
for name in archive.namelist():
    if name.endswith("/"):
        continue
    path = name.split("/", 1)[1]
    with urllib.request.urlopen(sys.argv[2] + path) as answer:
        if answer.read() != archive.read(name):
            sys.exit(f"the site's {path} is not the one in {sys.argv[1]}: two versions mixed")
print(f"the site serves {len(archive.namelist())} files, each as in {sys.argv[1]}")
EOF
}
admin "$home" web >"$work/web-1.log" 2>&1 || fail "the guide's web line: $(tail "$work/web-1.log")"
page_zip=build/vychisleniya-web-$version.zip
served_page "$page_zip"
first_page=$(readlink -f "$work/www/vychisleniya-web")
admin "$home" web >"$work/web-2.log" 2>&1 || fail "the guide's web line, run again: $(tail "$work/web-2.log")"
[ "$(readlink -f "$work/www/vychisleniya-web")" = "$first_page" ] ||
    fail "the same page published again moved the site"
# A new version of the page: the same files, one of them changed, its size and date kept.
/usr/bin/python3 - "$page_zip" "$work/zips/vychisleniya-web-$next.zip" "$next" <<'EOF'
import os, sys, zipfile
old, new, version = sys.argv[1:4]
os.makedirs(os.path.dirname(new), exist_ok=True)
source = zipfile.ZipFile(old)
with zipfile.ZipFile(new, "w") as archive:
    for info in source.infolist():
        data = source.read(info)
        name = info.filename.split("/", 1)
        info.filename = f"vychisleniya-web-{version}/" + (name[1] if len(name) > 1 else "")
        if info.filename.endswith("/sw.js"):
            data = data.replace(b"e", b"E", 1)
        archive.writestr(info, data)
EOF
# The guide's line once more, both zips in build/ as after a new version's tools/web.sh zip.
new_zip=build/vychisleniya-web-$next.zip
cp "$work/zips/vychisleniya-web-$next.zip" "$new_zip"
status=0
admin "$home" web >"$work/web-3.log" 2>&1 || status=$?
rm -f "$new_zip"
[ "$status" -eq 0 ] || fail "the guide's web line with two zips: $(tail "$work/web-3.log")"
served_page "$work/zips/vychisleniya-web-$next.zip"
[ -d "$first_page" ] || fail "the version before was removed at once"

step "The repository removed from the computers with the guide's lines"
for release in "${releases[@]}"; do
    on "$release" "$(guide_block remove)" >"$work/remove-$release.log" 2>&1 ||
        fail "the removal on $release: $(cat "$work/remove-$release.log")"
    on "$release" "! dpkg-query -W -f '\${Status}' vychisleniya 2>/dev/null | grep -q 'ok installed'" ||
        fail "vychisleniya is still installed on $release"
    on "$release" "[ ! -e /etc/apt/sources.list.d/vychisleniya.list ] &&
        [ ! -e /etc/apt/keyrings/vychisleniya-archive-keyring.asc ] &&
        ! apt-cache policy | grep -q 127.0.0.1" || fail "the repository is still known on $release"
done
step ""
echo "== Download sizes"
cat "$work/sizes"
steps_table
echo "== The administrator's guide passed on Debian 12 and 13"
