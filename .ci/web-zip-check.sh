#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# Checks that the web edition's zip holds a whole site under one folder: the page, the core,
# the pictures, the faces with their licences, and nothing from the build.
set -euo pipefail
zip_file=$1
listing=$(/usr/bin/python3 -c 'import sys, zipfile; print("\n".join(zipfile.ZipFile(sys.argv[1]).namelist()))' "$zip_file")
top=$(basename "$zip_file" .zip)
status=0
# The files the page loads are in the one folder its version's digest names.
version=$(grep -Eo "^$top/[0-9a-f]{16}/" <<<"$listing" | sort -u || true)
if [ "$(wc -l <<<"$version")" -ne 1 ] || [ -z "$version" ]; then
    echo "not one version folder in $zip_file: ${version:-none}" >&2
    exit 1
fi
for needed in index.html README.txt sw.js manifest.webmanifest icons/vychisleniya-256.png robots.txt; do
    if ! grep -qx "$top/$needed" <<<"$listing"; then
        echo "missing from $zip_file: $top/$needed" >&2
        status=1
    fi
done
for needed in style.css core.js app.js offline.js assets/icon.ico assets/image1.png \
    assets/image1@2x.png fonts/carlito-main.woff2 fonts/carlito-copyright.txt \
    fonts/liberation-sans-main.woff2 fonts/liberation-sans-copyright.txt; do
    if ! grep -qx "$version$needed" <<<"$listing"; then
        echo "missing from $zip_file: $version$needed" >&2
        status=1
    fi
done
if grep -v "^$top/" <<<"$listing" | grep -q .; then
    echo "entries outside $top/ in $zip_file" >&2
    status=1
fi
if grep -Eq '\.(wasm|map|o|txt\.in)$|CMake' <<<"$listing"; then
    echo "build leftovers in $zip_file" >&2
    status=1
fi
[ "$status" -eq 0 ] && echo "== $zip_file: $(wc -l <<<"$listing") files, $(stat -c %s "$zip_file") bytes"
exit "$status"
