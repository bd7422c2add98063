#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# The program's repository as a small git repository of the files a version is written in, and a
# school's clone of it: new versions made by tools/new-version.sh in both, the next release
# pulled into the school's branch, and the order apt gives the packages' versions.
#   bash check.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source_dir=$1
work=$2
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
rm -rf "$work"
mkdir -p "$work/upstream"
cd "$source_dir"
cp --parents tools/new-version.sh tools/lib/lib.sh tools/lib/install-packages.sh debian/changelog \
    packaging/ru.shkola.vychisleniya.metainfo.xml packaging/check-version.cmake .gitattributes \
    "$work/upstream/"
export GIT_AUTHOR_NAME=test GIT_AUTHOR_EMAIL=test@localhost GIT_COMMITTER_NAME=test \
    GIT_COMMITTER_EMAIL=test@localhost DEBFULLNAME="School admin" DEBEMAIL=admin@school.invalid
cd "$work/upstream"
git init -q -b main . && git add -A && git commit -q -m start

top() { dpkg-parsechangelog -l "$1/debian/changelog" -S Version; }
newest_release() {
    sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$1/packaging/ru.shkola.vychisleniya.metainfo.xml" |
        head -n1
}
release=$(top .)
[[ $release != *+* ]] || fail "the sources' version $release is a school's own build"
next=${release%.*}.$((${release##*.} + 1))

echo "== Versions that do not rise, or would sort below the release's build, are refused"
git clone -q "$work/upstream" "$work/school"
cd "$work/school"
git switch -q -c school
for version in "$release" "${release%%.*}.0" 0.1 "$release+abc1" "$release+deb12" "1.x"; do
    if out=$(bash tools/new-version.sh "$version" "text" 2>&1); then
        fail "new-version.sh took $version after $release: $out"
    fi
    echo "refused $version: $out"
    [ "$(top .)" = "$release" ] || fail "a refused $version still changed the changelog"
done
git diff --quiet || fail "a refused version left changes"

echo "== A school's own builds: $release+school1, then +school2; the metainfo keeps the release"
bash tools/new-version.sh --school "Своя правка школы"
[ "$(top .)" = "$release+school1" ] || fail "the school's build is $(top .), not $release+school1"
[ "$(newest_release .)" = "$release" ] || fail "the metainfo names $(newest_release .)"
grep -q "Своя правка школы" debian/changelog || fail "the changelog lacks the text"
git commit -q -a -m "Своя правка"
bash tools/new-version.sh --school "Вторая правка"
[ "$(top .)" = "$release+school2" ] || fail "the second school build is $(top .)"
git commit -q -a -m "Вторая правка"

echo "== The next release upstream, $next, with its metainfo release"
cd "$work/upstream"
bash tools/new-version.sh "$next" "Next release"
[ "$(top .)" = "$next" ] || fail "the release is $(top .), not $next"
[ "$(newest_release .)" = "$next" ] || fail "the metainfo's newest release is $(newest_release .)"
git commit -q -a -m "Version $next"

echo "== git pull into the school's branch merges the changelog by version"
cd "$work/school"
git pull -q --no-rebase --no-edit origin main || fail "git pull stopped: $(git status --short)"
[ "$(top .)" = "$next" ] || fail "after the pull the changelog's top is $(top .)"
dpkg-parsechangelog -S Changes --all | grep -q "Своя правка школы" ||
    fail "the school's entry was lost in the merge"
bash tools/new-version.sh --school "Правка на новой версии"
[ "$(top .)" = "$next+school1" ] || fail "the school's build of $next is $(top .)"

echo "== apt's order of the packages built from them (+deb12 on Debian 12, +deb13 on 13)"
# older newer: each pair must sort in that order.
pairs=("$release+deb12 $release+deb13" "$release+deb13 $release+school1+deb12"
    "$release+school1+deb12 $release+school1+deb13" "$release+school2+deb13 $next+deb12"
    "$next+deb13 $next+school1+deb12")
for pair in "${pairs[@]}"; do
    dpkg --compare-versions "${pair% *}" lt "${pair#* }" ||
        fail "apt does not take ${pair#* } over ${pair% *}"
done
echo "new-version: all checks passed"
