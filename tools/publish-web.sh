#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# Puts the web edition on the school's web server: the newest zip that tools/web.sh zip made
# (build/vychisleniya-web-VERSION.zip, the highest version), unpacked into a folder of its own
# named after its version and contents, and the site switched to it at once by renaming a link.
# The server thus never serves a mix of two versions (a copy over the old files would, and rsync
# skips files whose size and date are unchanged, as every file in the zip is dated alike); the
# same contents published again change nothing.
#   bash tools/publish-web.sh [--from FOLDER | --zip FILE.zip] SITE
# SITE     the page's folder on the web server, /var/www/html/vychisleniya-web, or on another
#          machine through ssh, USER@SERVER:/var/www/html/vychisleniya-web. It becomes a link to
#          SITE.versions/current, which names the version served; SITE.versions keeps that one
#          and the one before.
# --from   where the zips are (default build/); --zip: this zip, whatever its version
# Speaks Russian under a Russian locale, English otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/lib/lib.sh
source tools/lib/lib.sh

usage() {
    say "Запуск: bash tools/publish-web.sh [--from ПАПКА | --zip АРХИВ.zip] ПАПКА_САЙТА" \
        "usage: bash tools/publish-web.sh [--from FOLDER | --zip FILE.zip] SITE" >&2
    exit 2
}
from=build
zip=""
while [ $# -gt 1 ]; do
    case $1 in
    --from) from=$2 ;;
    --zip) zip=$2 ;;
    *) usage ;;
    esac
    shift 2
done
if [ $# -ne 1 ] || [ -z "$1" ]; then usage; fi
site=${1%/}
need_packages python3 rsync

if [ -z "$zip" ]; then
    for candidate in "$from"/vychisleniya-web-*.zip; do
        [ -e "$candidate" ] || continue
        version=${candidate##*/vychisleniya-web-}
        version=${version%.zip}
        if [ -z "$zip" ] || dpkg --compare-versions "$version" gt "$newest"; then
            zip=$candidate
            newest=$version
        fi
    done
    [ -n "$zip" ] ||
        fail_say "в $from нет архива vychisleniya-web-*.zip: сначала bash tools/web.sh zip" \
            "$from holds no vychisleniya-web-*.zip: first bash tools/web.sh zip"
fi
[ -f "$zip" ] || fail_say "нет архива $zip" "no zip $zip"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' \
    "$zip" "$work/unpacked" ||
    fail_say "$zip не распаковывается" "$zip cannot be unpacked"
tops=("$work/unpacked"/*)
if [ ${#tops[@]} -ne 1 ] || [ ! -f "${tops[0]}/index.html" ]; then
    fail_say "в $zip не одна папка со страницей (index.html)" "$zip does not hold one folder with the page (index.html)"
fi
page=${tops[0]}
# The folder's name: the version, and the contents' digest, so that the same contents are
# recognised and other contents under the same version are not taken for them.
digest=$(cd "$page" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum | sha256sum)
name=$(basename "$page")-${digest:0:12}
chmod -R u=rwX,go=rX "$page"

# The switch, the same here and on the server (through ssh): the new version's folder, uploaded
# as .incoming, is renamed to its name, then a new link renamed over SITE.versions/current. A
# SITE that is still a plain folder (copied there by hand) is moved aside, once.
# shellcheck disable=SC2016
switch='set -eu
site=$1 versions=$1.versions name=$2
if [ -L "$versions/current" ] && [ "$(readlink "$versions/current")" = "$name" ]; then
    rm -rf "$versions/.incoming"
    echo same
    exit 0
fi
previous=$(readlink "$versions/current" || true)
if [ -e "$versions/$name" ]; then rm -rf "$versions/.incoming"; else mv "$versions/.incoming" "$versions/$name"; fi
ln -sfn "$name" "$versions/.current.new"
mv -T "$versions/.current.new" "$versions/current"
if [ -d "$site" ] && [ ! -L "$site" ]; then
    previous=copied-by-hand
    rm -rf "$versions/$previous"
    mv "$site" "$versions/$previous"
fi
[ -L "$site" ] || ln -s "$(basename "$versions")/current" "$site"
# The one before stays, for the pages loading it at this moment; older ones go.
for old in "$versions"/*; do
    case ${old##*/} in current | "$name" | "$previous") ;; *) rm -rf "$old" ;; esac
done
echo switched'

case $site in
*:*)
    host=${site%%:*}
    path=${site#*:}
    rsync -a --delete --mkpath "$page/" "$host:$path.versions/.incoming/"
    # shellcheck disable=SC2029
    result=$(ssh "$host" sh -s -- "$(printf %q "$path")" "$name" <<<"$switch")
    ;;
*)
    mkdir -p "$site.versions"
    rm -rf "$site.versions/.incoming"
    cp -a "$page" "$site.versions/.incoming"
    result=$(sh -s -- "$site" "$name" <<<"$switch")
    ;;
esac
if [ "$result" = same ]; then
    say "== $site уже раздаёт $(basename "$zip") (то же содержимое): ничего не изменено" \
        "== $site already serves $(basename "$zip") (the same contents): nothing changed"
else
    say "== $site раздаёт $(basename "$zip"): папка $site.versions/$name" \
        "== $site serves $(basename "$zip"): folder $site.versions/$name"
fi
