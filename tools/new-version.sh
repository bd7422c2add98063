#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# Makes a new version everywhere it is written: the top entry of debian/changelog (with Debian's
# dch), which the build reads for --version, the manual pages and the web page, and for a release
# the AppStream metainfo's newest release too. Refuses a version that does not rise, since the
# classroom computers would not take it, and one that jumps oddly far (1.0.40 after 1.0.3, or
# 1.04), since no later version could then be served below it. Writes every file or none.
#   bash tools/new-version.sh [OPTION]... ВЕРСИЯ "что изменилось"   a release: 1.0.1
#   bash tools/new-version.sh [OPTION]... --school "что изменилось"  a school's own build of the
#       current version: 1.0.1 becomes 1.0.1+school1, then 1.0.1+school2; it sorts above the
#       release it came from and below the next one (1.0.2)
# --author "ИМЯ <ПОЧТА>"  who signs the entry; by default DEBFULLNAME and DEBEMAIL (dch's own),
#                         else git's user.name and user.email, else (for a release only) the
#                         package's maintainer
# --allow-jump            take a version far above the current one
# Messages in Russian under a Russian locale, in English otherwise. Commit the result with git.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/lib/lib.sh
source tools/lib/lib.sh
# shellcheck source=tools/lib/versions.sh
source tools/lib/versions.sh

usage() {
    say 'Запуск: bash tools/new-version.sh [--author "ИМЯ <ПОЧТА>"] [--allow-jump] ВЕРСИЯ "что изменилось"' \
        'usage: bash tools/new-version.sh [--author "NAME <EMAIL>"] [--allow-jump] VERSION "what changed"' >&2
    say '        bash tools/new-version.sh [--author "ИМЯ <ПОЧТА>"] --school "что изменилось"' \
        '       bash tools/new-version.sh [--author "NAME <EMAIL>"] --school "what changed"' >&2
    exit 2
}
author=""
allow_jump=no
while [ $# -gt 2 ]; do
    case $1 in
    --author)
        author=$2
        shift 2
        ;;
    --allow-jump)
        allow_jump=yes
        shift
        ;;
    *) usage ;;
    esac
done
if [ $# -ne 2 ] || [ -z "$2" ]; then usage; fi
# dch, the release names it checks a changelog's against, the changelog's reader, and what checks
# the result (CMake) and writes the metainfo (Python): a fresh machine may have none of them.
need_packages devscripts libdistro-info-perl dpkg-dev cmake python3

current=$(dpkg-parsechangelog -S Version)
numbers=${current%%+*}
if [ "$1" = --school ]; then
    count=0
    [[ $current =~ \+school([0-9]+)$ ]] && count=$((10#${BASH_REMATCH[1]}))
    version=$numbers+school$((count + 1))
else
    version=$1
fi
text=$2

[[ $version =~ ^[0-9]+(\.[0-9]+)*(\+[a-z][a-z0-9.]*)?$ ]] ||
    fail_say "$version — не номер версии: цифры через точку (1.0.1), для своей сборки школы с +school1" \
        "$version is no version: numbers with dots (1.0.1), a school's own build with +school1"
dpkg --compare-versions "$version" gt "$current" ||
    fail_say "версия $version не выше нынешней $current: компьютеры класса её не возьмут" \
        "version $version is not above the current $current: classroom computers would not take it"
# Every package adds its release (+deb12, +deb13). A school's build must still sort above its
# release's build on any release, or a computer would move back to the release: +deb itself,
# or a word sorting before "deb", would not.
version_numbers=${version%%+*}
if [ "$version" != "$version_numbers" ] &&
    ! dpkg --compare-versions "$version+deb1" gt "$version_numbers+deb99"; then
    fail_say "$version: после + нужно слово, которое в apt идёт после «deb», например +school1" \
        "$version: after + comes a word that apt sorts after \"deb\", such as +school1"
fi
if [ "$allow_jump" = no ] && jump=$(odd_jump "$current" "$version"); then
    fail_say "$version после $current — $jump: не опечатка ли? Её не исправить: каждая следующая версия должна быть выше. Если так и задумано, добавьте --allow-jump" \
        "$version after $current ($jump): a typing slip? It cannot be undone, every later version must sort above it. If it is meant, add --allow-jump"
fi

# Who signs: the school's entries carry the school's name, never the program's developers'.
if [ -n "$author" ]; then
    [[ $author =~ ^(.*[^ ])\ *\<([^<>]+@[^<>]+)\>$ ]] ||
        fail_say "--author: ждём «Имя <почта>», а не «$author»" \
            "--author: expected \"Name <email>\", not \"$author\""
    DEBFULLNAME=${BASH_REMATCH[1]}
    DEBEMAIL=${BASH_REMATCH[2]}
elif [ -z "${DEBFULLNAME:-}" ] || [ -z "${DEBEMAIL:-}" ]; then
    DEBFULLNAME=${DEBFULLNAME:-$(git config user.name 2>/dev/null || true)}
    DEBEMAIL=${DEBEMAIL:-$(git config user.email 2>/dev/null || true)}
fi
if [ -z "$DEBFULLNAME" ] || [ -z "$DEBEMAIL" ]; then
    [ "$version" = "$version_numbers" ] ||
        fail_say "кто подписывает запись $version? Один раз: git config --global user.name \"Школа\"; git config --global user.email admin@школа (или --author \"Школа <admin@школа>\")" \
            "who signs the entry of $version? Once: git config --global user.name \"School\"; git config --global user.email admin@school (or --author \"School <admin@school>\")"
    maintainer=$(dpkg-parsechangelog -S Maintainer)
    email=${maintainer##*<}
    DEBFULLNAME=${maintainer% <*}
    DEBEMAIL=${email%>}
fi
export DEBFULLNAME DEBEMAIL

# Everything is written into a copy first and checked there; only then does it replace the
# files, so a refusal or a failure leaves the sources as they were (and git commit -a commits no
# half-made version). The copy is in the sources' folder, so the final move is a rename.
metainfo=packaging/ru.shkola.vychisleniya.metainfo.xml
stage=$(mktemp -d "$PWD/.new-version.XXXXXX")
trap 'rm -rf "$stage"' EXIT
mkdir -p "$stage/debian" "$stage/packaging"
cp -p debian/changelog "$stage/debian/changelog"
cp -p "$metainfo" "$stage/$metainfo"
[ ! -e README.md ] || ln -s "$PWD/README.md" "$stage/README.md"
[ ! -d docs ] || ln -s "$PWD/docs" "$stage/docs"

# The date in UTC, as the metainfo's release date is compared in UTC.
export TZ=UTC
dch --changelog "$stage/debian/changelog" --newversion "$version" --distribution unstable \
    --force-distribution --no-auto-nmu --check-dirname-level 0 "$text"
date=$(date -u -d "$(dpkg-parsechangelog -l "$stage/debian/changelog" -S Date)" +%F)

# A release is the program's own and is listed in the metainfo; a school's build is not a
# release (the metainfo keeps the one it came from, and a later git pull merges cleanly).
if [ "$version" = "$version_numbers" ]; then
    VERSION=$version DATE=$date TEXT=$text python3 - "$stage/$metainfo" <<'EOF'
import os, sys
from xml.sax.saxutils import escape, quoteattr
path = sys.argv[1]
text = open(path, encoding="utf-8").read()
entry = (f'    <release version={quoteattr(os.environ["VERSION"])} date="{os.environ["DATE"]}">\n'
         f'      <description>\n        <p>{escape(os.environ["TEXT"])}</p>\n'
         f'      </description>\n    </release>\n')
marker = "  <releases>\n"
if marker not in text:
    sys.exit(f"{path}: no <releases>")
open(path, "w", encoding="utf-8").write(text.replace(marker, marker + entry, 1))
EOF
fi

if ! check=$(cmake -DVERSION="$version" -DSOURCE_DIR="$stage" -P packaging/check-version.cmake 2>&1); then
    printf '%s\n' "$check" | sed "s|$stage/||g" >&2
    fail_say "версия $version не записана: ничего не изменено" \
        "version $version not written: nothing changed"
fi
mv "$stage/$metainfo" "$metainfo"
mv "$stage/debian/changelog" debian/changelog

# A later git pull merges the program's new entries with the school's by version (.gitattributes).
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git config merge.dpkg-mergechangelogs.name "debian/changelog by version"
    git config merge.dpkg-mergechangelogs.driver "dpkg-mergechangelogs -m %O %A %B %A"
fi

written=debian/changelog
[ "$version" != "$version_numbers" ] || written="$written, $metainfo"
say "== Версия $version записана ($written, подпись: $DEBFULLNAME <$DEBEMAIL>); сохраните её: git commit -a -m \"Версия $version\"" \
    "== Version $version written ($written, signed: $DEBFULLNAME <$DEBEMAIL>); commit it: git commit -a -m \"Version $version\""
