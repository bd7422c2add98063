#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# The program's repository as a small git repository of the files a version is written in, and a
# school's clone of it, driven by the administrator's guide's own blocks (the school's branch, its
# edits, the pull of the next release, going back): new versions made by tools/new-version.sh in
# both, the versions it refuses leaving every file as it was, and the order apt gives the
# packages' versions.
#   bash check.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source_dir=$1
work=$2
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
guide=$source_dir/docs/administrator.md
# shellcheck source=tools/lib/guide.sh
source "$source_dir/tools/lib/guide.sh"
# guide_block NAME: the guide's shell block marked <!-- checked: NAME -->, the school's mail
# domain filled in.
guide_block() {
    guide_lines "$1" "$guide" | sed 's/ШКОЛА/school.invalid/g' | grep . ||
        fail "$guide has no shell block marked <!-- checked: $1 -->"
}
run_block() { # NAME [TEXT]: the block (or TEXT, made from it) as the administrator runs it
    local text=${2:-$(guide_block "$1")}
    (cd "$HOME" && bash -e -c "$text")
}
must_run() { # NAME [TEXT]: run_block, which must succeed
    run_block "$@" || fail "the guide's block \"$1\" failed in $(git rev-parse --abbrev-ref HEAD) at $(top .)"
}

rm -rf "$work"
mkdir -p "$work/upstream" "$work/home"
# The administrator's own home and git settings, and no signer from outside.
export HOME=$work/home GIT_CONFIG_NOSYSTEM=1
unset DEBFULLNAME DEBEMAIL NAME EMAIL GIT_AUTHOR_NAME GIT_AUTHOR_EMAIL GIT_COMMITTER_NAME \
    GIT_COMMITTER_EMAIL
cd "$source_dir"
cp --parents tools/new-version.sh tools/lib/lib.sh tools/lib/versions.sh \
    tools/lib/install-packages.sh debian/changelog packaging/ru.shkola.vychisleniya.metainfo.xml \
    packaging/check-version.cmake .gitattributes "$work/upstream/"
cd "$work/upstream"
echo "The program's code" >code.txt
echo "The school's settings" >settings.txt
git init -q -b main .
git config user.name "Vychisleniya developers" && git config user.email dev@localhost
git add -A && git commit -q -m start

top() { dpkg-parsechangelog -l "$1/debian/changelog" -S Version; }
newest_release() {
    sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$1/packaging/ru.shkola.vychisleniya.metainfo.xml" |
        head -n1
}
release=$(top .)
[[ $release != *+* ]] || fail "the sources' version $release is a school's own build"
next=${release%.*}.$((${release##*.} + 1))
school=$HOME/vychisleniya
git clone -q "$work/upstream" "$school"
cd "$school"

echo "== Versions that do not rise, jump oddly, or sort below the release's build: nothing changes"
for version in "$release" "${release%%.*}.0" 0.1 "$release+abc1" "$release+deb12" "1.x" \
    "${release%.*}.$((${release##*.} + 37))" "${release%%.*}.0$(($(cut -d. -f2 <<<"$release") + 1))"; do
    if out=$(bash tools/new-version.sh "$version" "text" 2>&1); then
        fail "new-version.sh took $version after $release: $out"
    fi
    echo "refused $version: $out"
    git diff --quiet || fail "a refused $version still changed: $(git diff --stat)"
done
# A failure found only once the entry is written (a document naming another version): no file
# changed, so git commit -a cannot commit half a version.
mkdir -p docs && echo "vychisleniya_9.9.9_amd64.deb" >docs/other.md
if out=$(bash tools/new-version.sh "$next" "text" 2>&1); then
    fail "new-version.sh wrote $next with a document naming 9.9.9: $out"
fi
echo "refused with a stale document: $out"
git diff --quiet || fail "a failed $next still changed: $(git diff --stat)"
[ "$(git status --porcelain)" = "?? docs/" ] || fail "a failed run left files: $(git status --porcelain)"
rm -r docs
# A school's entry needs the school's name: none is set yet.
if out=$(bash tools/new-version.sh --school "text" 2>&1); then
    fail "a school's build was signed with no name given: $out"
fi
echo "refused unsigned: $out"
git diff --quiet || fail "the unsigned school build still changed files"
echo "== A far jump when asked to, signed by --author"
git clone -q "$work/upstream" "$work/jump"
(cd "$work/jump" && bash tools/new-version.sh --author "Школа № 5 <admin5@school.invalid>" \
    --allow-jump "${release%.*}.40" "Far") >/dev/null
[ "$(top "$work/jump")" = "${release%.*}.40" ] || fail "--allow-jump did not write ${release%.*}.40"
[ "$(dpkg-parsechangelog -l "$work/jump/debian/changelog" -S Maintainer)" = "Школа № 5 <admin5@school.invalid>" ] ||
    fail "--author did not sign: $(dpkg-parsechangelog -l "$work/jump/debian/changelog" -S Maintainer)"

echo "== The school's branch, set up twice with the guide's lines"
must_run school-branch
must_run school-branch
[ "$(git rev-parse --abbrev-ref HEAD)" = school ] || fail "not on the school's branch"
[ "$(git rev-parse --abbrev-ref 'school@{upstream}')" = origin/main ] ||
    fail "the school's branch does not follow origin/main"

echo "== Eleven school builds with the guide's edit line: $release+school1 … +school11"
for n in $(seq 11); do
    echo "Школьная правка $n" >>settings.txt
    must_run school-edit >/dev/null
    [ "$(top .)" = "$release+school$n" ] || fail "school build $n is $(top .), not $release+school$n"
done
[ "$(newest_release .)" = "$release" ] || fail "the metainfo names $(newest_release .)"
[ "$(dpkg-parsechangelog -S Maintainer)" = "Школа <admin@school.invalid>" ] ||
    fail "the school's entry is signed $(dpkg-parsechangelog -S Maintainer)"
git diff --quiet || fail "the edit line left changes uncommitted"

echo "== The next release upstream, $next, with its metainfo release"
cd "$work/upstream"
bash tools/new-version.sh "$next" "Next release"
[ "$(top .)" = "$next" ] || fail "the release is $(top .), not $next"
[ "$(newest_release .)" = "$next" ] || fail "the metainfo's newest release is $(newest_release .)"
[ "$(dpkg-parsechangelog -S Maintainer)" = "Vychisleniya developers <dev@localhost>" ] ||
    fail "the release is signed $(dpkg-parsechangelog -S Maintainer)"
echo "The program's next code" >>code.txt
git commit -q -a -m "Version $next"

echo "== The guide's pull, twice, merges the release into the school's branch"
cd "$school"
pull=$(guide_block new-version | head -n1)
[[ $pull == *"git pull"* ]] || fail "the new version's block does not begin with git pull: $pull"
run_block new-version "$pull" || fail "the guide's pull stopped: $(git status --short)"
must_run new-version "$pull" >/dev/null
[ "$(top .)" = "$next" ] || fail "after the pull the changelog's top is $(top .)"
dpkg-parsechangelog -S Changes --all | grep -q "Что изменено" ||
    fail "the school's entries were lost in the merge"
if ! grep -q "Школьная правка 11" settings.txt || ! grep -q "next code" code.txt; then
    fail "the merge lost the school's or the program's code"
fi
echo "Школьная правка на $next" >>settings.txt
must_run school-edit >/dev/null
[ "$(top .)" = "$next+school1" ] || fail "the school's build of $next is $(top .)"

echo "== Going back from $next+school1 to the school's last $release build, twice"
back=$(guide_block back)
# The guide's 1.0.1 (good) and 1.0.2+school1 (above the bad one) as this repository's versions.
back=${back//'1\.0\.1'/@good_pattern@}
back=${back//1.0.2+school1/@above@}
back=${back//1.0.1/@good@}
back=${back//@good_pattern@/${release//./\\.}}
back=${back//@above@/$next+school2}
back=${back//@good@/$release}
must_run back "$back" >/dev/null
[ "$(git rev-parse --abbrev-ref HEAD)" = "back-$release" ] || fail "not on back-$release"
[ "$(top .)" = "$next+school2" ] || fail "going back wrote $(top .), not $next+school2"
[ "$(newest_release .)" = "$release" ] || fail "going back names the release $(newest_release .)"
grep -q "Школьная правка 11" settings.txt || fail "going back dropped the school's edits"
if grep -q "на $next" settings.txt || grep -q "next code" code.txt; then
    fail "going back kept the code of $next"
fi
git diff --quiet || fail "going back left changes uncommitted"
if run_block back "$back" >/dev/null 2>&1; then fail "going back twice made another branch"; fi
[ "$(git rev-parse --abbrev-ref HEAD)" = school ] || fail "the second run left the school's branch"
[ "$(top .)" = "$next+school1" ] || fail "the second run changed the school's branch: $(top .)"
git diff --quiet || fail "the second run left changes"

echo "== apt's order of the packages built from them (+deb12 on Debian 12, +deb13 on 13)"
# older newer: each pair must sort in that order.
pairs=("$release+deb12 $release+deb13" "$release+deb13 $release+school1+deb12"
    "$release+school1+deb12 $release+school1+deb13" "$release+school9+deb13 $release+school10+deb12"
    "$release+school11+deb13 $next+deb12" "$next+deb13 $next+school1+deb12"
    "$next+school1+deb13 $next+school2+deb12")
for pair in "${pairs[@]}"; do
    dpkg --compare-versions "${pair% *}" lt "${pair#* }" ||
        fail "apt does not take ${pair#* } over ${pair% *}"
done
echo "new-version: all checks passed"
