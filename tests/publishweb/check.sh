#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# tools/publish-web.sh as the administrator uses it, on small stand-in zips shaped like
# tools/web.sh zip's (one folder, every file dated alike, the new version's files of the same
# sizes as the old's): published once, again unchanged, then a second and a third version with
# the older zips still beside them, into a folder and through ssh (a stand-in ssh that runs its
# command here); run as root, also through ssh as an unprivileged user (nobody) whose folders
# the guide's server lines made. The site must show exactly one zip's files each time, and a
# published version's folder is never written into.
#   bash check.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
command -v rsync >/dev/null || { echo "no rsync here: skipped" >&2; exit 77; }
work=$(mktemp -d "${TMPDIR:-/tmp}/publish-web.XXXXXX")
trap 'rm -rf "$work"' EXIT
# Another user, on the server's side, must reach its folders inside.
chmod 755 "$work"
ways=(folder ssh)
if [ "$(id -u)" -eq 0 ] && id nobody >/dev/null 2>&1 && command -v setpriv >/dev/null; then
    ways+=(ssh-user)
fi
guide=$source_dir/docs/administrator.md
# shellcheck source=tools/lib/guide.sh
source "$source_dir/tools/lib/guide.sh"
export LC_ALL=C.UTF-8
publish() { bash "$source_dir/tools/publish-web.sh" --from "$work/build" "$@"; }

# stand_in_zip VERSION WORD: a zip of a page whose every file says WORD (the same length for
# every version's word, as index.html and sw.js often keep their size).
stand_in_zip() {
    mkdir -p "$work/build"
    python3 - "$work/build/vychisleniya-web-$1.zip" "vychisleniya-web-$1" "$2" <<'EOF'
import sys, zipfile
out, top, word = sys.argv[1:4]
with zipfile.ZipFile(out, "w") as archive:
    for name in ("index.html", "sw.js", "app.js", "fonts/face.woff2"):
        info = zipfile.ZipInfo(f"{top}/{name}", (2026, 1, 1, 0, 0, 0))
        archive.writestr(info, f"{name}: {word}\n")
EOF
}
# shows SITE WORD: every file the site serves is that version's
shows() {
    local file
    [ -f "$1/index.html" ] || fail "$1 serves no index.html"
    for file in index.html sw.js app.js fonts/face.woff2; do
        [ "$(cat "$1/$file")" = "$file: $2" ] ||
            fail "$1/$file says \"$(cat "$1/$file")\", not that of version $2: two versions mixed"
    done
    [ "$(find -L "$1" -type f | wc -l)" = 4 ] || fail "$1 serves other files too: $(find -L "$1" -type f)"
}
# unchanged FOLDER STAMP: the files of a published version's folder are the ones stamped
stamp() { find "$1" -type f -printf '%i %s %p\n' | sort; }

for way in "${ways[@]}"; do
    if [ "$way" = folder ]; then
        site=$work/www/html/vychisleniya-web
        target=$site
        mkdir -p "$work/www/html"
        # A site copied there by hand once, the old way: a plain folder.
        mkdir -p "$site" && echo "old" >"$site/index.html"
    elif [ "$way" = ssh ]; then
        # ssh runs its command here, as the server would; rsync uses it too.
        mkdir -p "$work/bin"
        cat >"$work/bin/ssh" <<'EOF'
#!/bin/sh
while [ $# -gt 0 ]; do case $1 in -[lpoiFJ]) shift 2 ;; -*) shift ;; *) break ;; esac; done
shift
exec ${AS_USER:+setpriv --reuid=nobody --regid=nogroup --clear-groups} sh -c "$*"
EOF
        chmod +x "$work/bin/ssh"
        export PATH=$work/bin:$PATH
        site=$work/server/html/vychisleniya-web
        mkdir -p "$work/server/html"
        target=admin@server:$site
    else
        # The server's folders as the guide's lines make them for the copying user (run twice).
        server_lines=$(guide_lines server "$guide" |
            sed "s|ИМЯ|nobody|g; s|/var/www/html/|$work/user-server/html/|g")
        [ -n "$server_lines" ] || fail "$guide has no block marked <!-- checked: server -->"
        mkdir -p "$work/user-server/html"
        bash -e -c "$server_lines"
        bash -e -c "$server_lines"
        export AS_USER=nobody
        site=$work/user-server/html/vychisleniya-web
        target=nobody@server:$site
    fi
    rm -rf "$work/build"
    echo "== Through $way: the first version, published twice"
    stand_in_zip 1.0.0 AAAA
    publish "$target"
    shows "$site" AAAA
    [ -L "$site" ] || fail "$site is no link: the site cannot switch at once"
    if [ "$way" = folder ]; then
        [ "$(cat "$site.versions/copied-by-hand/index.html")" = old ] ||
            fail "the site copied by hand was not kept as the version before"
    elif [ "$way" = ssh-user ]; then
        [ "$(stat -c %U "$(readlink -f "$site")/index.html")" = nobody ] ||
            fail "the page was not written by the copying user"
    fi
    first=$(readlink -f "$site")
    stamp "$first" >"$work/first"
    publish "$target" | tee "$work/again.log"
    grep -q "1.0.0" "$work/again.log" || fail "the second publication does not name the zip"
    [ "$(readlink -f "$site")" = "$first" ] || fail "the same contents published again moved the site"

    echo "== Through $way: a second version, the first zip beside it"
    stand_in_zip 1.0.1 BBBB
    publish "$target"
    shows "$site" BBBB
    second=$(readlink -f "$site")
    [ "$second" != "$first" ] || fail "the second version went into the first one's folder"
    stamp "$first" | cmp -s - "$work/first" || fail "the first version's folder was written into"

    echo "== Through $way: a third version (1.0.10, above 1.0.9), older zips beside it"
    stand_in_zip 1.0.9 CCCC
    stand_in_zip 1.0.10 DDDD
    publish "$target"
    shows "$site" DDDD
    [ -d "$second" ] || fail "the version before the current one was removed"
    [ ! -e "$first" ] || fail "the versions before the one before are kept for ever"

    echo "== Through $way: other contents under the same version are published"
    stand_in_zip 1.0.10 EEEE
    publish "$target"
    shows "$site" EEEE
done

echo "== No zip: told what to do"
rm -rf "$work/build"
if out=$(publish "$work/www/html/vychisleniya-web" 2>&1); then fail "published with no zip: $out"; fi
grep -q "web.sh zip" <<<"$out" || fail "no zip, and not told to make one: $out"
echo "publish-web: all checks passed"
