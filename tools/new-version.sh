#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# Makes a new version everywhere it is written: the top entry of debian/changelog (with Debian's
# dch), which the build reads for --version, the manual pages and the web page, and for a release
# the AppStream metainfo's newest release too. Refuses a version that does not rise, since the
# classroom computers would not take it.
#   bash tools/new-version.sh ВЕРСИЯ "что изменилось"   a release: 1.0.1
#   bash tools/new-version.sh --school "что изменилось"  a school's own build of the current
#       release: 1.0.1 becomes 1.0.1+school1, then 1.0.1+school2; it sorts above the release it
#       came from and below the next one (1.0.2)
# Messages in Russian under a Russian locale, in English otherwise. Commit the result with git.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/lib/lib.sh
source tools/lib/lib.sh

usage() {
    say 'Запуск: bash tools/new-version.sh ВЕРСИЯ "что изменилось"' \
        'usage: bash tools/new-version.sh VERSION "what changed"' >&2
    say '        bash tools/new-version.sh --school "что изменилось"' \
        '       bash tools/new-version.sh --school "what changed"' >&2
    exit 2
}
if [ $# -ne 2 ] || [ -z "$2" ]; then usage; fi
# dch, and the release names it checks a changelog's against.
need_packages devscripts libdistro-info-perl

current=$(dpkg-parsechangelog -S Version)
numbers=${current%%+*}
if [ "$1" = --school ]; then
    count=0
    [[ $current =~ \+school([0-9]+)$ ]] && count=${BASH_REMATCH[1]}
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

# The entry is the machine's user's unless DEBFULLNAME and DEBEMAIL say otherwise (dch's own
# variables); the date in UTC, as the metainfo's release date is compared in UTC.
export TZ=UTC
maintainer=$(dpkg-parsechangelog -S Maintainer)
export DEBFULLNAME=${DEBFULLNAME:-${maintainer% <*}}
email=${maintainer##*<}
export DEBEMAIL=${DEBEMAIL:-${email%>}}
dch --newversion "$version" --distribution unstable --force-distribution --no-auto-nmu \
    --check-dirname-level 0 "$text"
date=$(date -u -d "$(dpkg-parsechangelog -S Date)" +%F)

# A release is the program's own and is listed in the metainfo; a school's build is not a
# release (the metainfo keeps the one it came from, and a later git pull merges cleanly).
metainfo=packaging/ru.shkola.vychisleniya.metainfo.xml
if [ "$version" = "$version_numbers" ]; then
    VERSION=$version DATE=$date TEXT=$text python3 - "$metainfo" <<'EOF'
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

# A later git pull merges the program's new entries with the school's by version (.gitattributes).
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git config merge.dpkg-mergechangelogs.name "debian/changelog by version"
    git config merge.dpkg-mergechangelogs.driver "dpkg-mergechangelogs -m %O %A %B %A"
fi

cmake -DVERSION="$version" -DSOURCE_DIR="$PWD" -P packaging/check-version.cmake >/dev/null
say "== Версия $version записана (debian/changelog$([ "$version" = "$version_numbers" ] && echo ", $metainfo")); сохраните её: git commit -a -m \"Версия $version\"" \
    "== Version $version written (debian/changelog$([ "$version" = "$version_numbers" ] && echo ", $metainfo")); commit it: git commit -a -m \"Version $version\""
