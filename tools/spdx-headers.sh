#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# Gives every tracked file that lacks one its licence notice: an SPDX-FileCopyrightText line and an
# SPDX-License-Identifier line, in the comment syntax of the file's kind, at the top (after a
# "#!" line, an XML declaration or a DOCTYPE). Files that cannot carry a comment (pictures, JSON,
# fuzzing seeds, Debian's changelog) are described in .reuse/dep5 instead and left alone, and so
# is every file that has a notice already: running it twice changes nothing the second time.
#   bash tools/spdx-headers.sh [PATH...]           adds what is missing (in PATHs, or everywhere)
#   bash tools/spdx-headers.sh --check [PATH...]   only lists the files without a notice; fails if any
# A file of a kind it does not know is named, and the command exits non-zero.
set -euo pipefail
cd "$(dirname "$0")/.."

check_only=no
if [ "${1:-}" = --check ]; then
    check_only=yes
    shift
fi
case "${1:-}" in
-*)
    echo "usage: bash tools/spdx-headers.sh [--check] [PATH...]" >&2
    exit 2
    ;;
esac

holder="2026 Vychisleniya developers"
# The two tags, written in pieces so that licence tools reading this script take neither for its
# own notice.
copyright_tag="SPDX-FileCopyright""Text:"
licence_tag="SPDX-License""-Identifier:"

# The patterns .reuse/dep5 covers, as its "Files:" lines give them.
mapfile -t covered < <(sed -n 's/^Files: *//p' .reuse/dep5 | tr ' ' '\n' | sed '/^$/d')
is_covered() {
    local pattern
    for pattern in "${covered[@]}"; do
        # shellcheck disable=SC2053 # a glob, as in dep5, where * also matches "/"
        [[ $1 == $pattern ]] && return 0
    done
    return 1
}

# The comment syntax for FILE: slash, block, hash, xml, man, or nothing when unknown.
style_of() {
    local file=$1 name base first
    name=${file##*/}
    base=${name%.in}
    first=$(head -n1 -- "$file" 2>/dev/null || true)
    # An XML file is one whatever its name says (fontconfig's .conf files are).
    if [[ $first == "<?xml"* ]]; then
        echo xml
        return
    fi
    case "$base" in
    *.cpp | *.cc | *.c | *.h | *.hpp | *.js | *.mjs | *.cjs) echo slash ;;
    *.ts) if [[ $first == "<"* ]]; then echo xml; else echo slash; fi ;; # Qt's or TypeScript
    *.css) echo block ;;
    CMakeLists.txt | *.cmake | *.sh | *.bash | *.py | *.yml | *.yaml | *.toml | *.cfg | *.conf | \
        *.dict | *.desktop | *.service | Makefile | Dockerfile | .clang-format | .clang-tidy | \
        .gitignore | .gitattributes | .editorconfig | .dockerignore | .npmrc) echo hash ;;
    *.xml | *.ui | *.qrc | *.html | *.htm | *.md | *.svg) echo xml ;;
    *.[1-9]) echo man ;;
    *) if [[ $first == "#!"* ]]; then echo hash; fi ;;
    esac
}

# How many lines at the top must stay first.
lines_to_keep() {
    local file=$1 style=$2 first second
    first=$(sed -n 1p -- "$file")
    second=$(sed -n 2p -- "$file")
    case "$style" in
    hash) [[ $first == "#!"* ]] && echo 1 || echo 0 ;;
    man) [[ $first == "'\\\""* ]] && echo 1 || echo 0 ;; # a preprocessor line: '\" t
    xml)
        if [[ $first == "<?xml"* ]]; then
            [[ $second == "<!DOCTYPE"* ]] && echo 2 || echo 1
        elif [[ $first == "<!DOCTYPE"* || $first == "<!doctype"* ]]; then
            echo 1
        else
            echo 0
        fi
        ;;
    *) echo 0 ;;
    esac
}

notice() { # STYLE LICENCE
    local text=("$copyright_tag $holder" "$licence_tag $2") line
    for line in "${text[@]}"; do
        case "$1" in
        slash) echo "// $line" ;;
        block) echo "/* $line */" ;;
        hash) echo "# $line" ;;
        xml) echo "<!-- $line -->" ;;
        man) echo ".\\\" $line" ;;
        esac
    done
}

# A bare comment line between the notice and a comment that follows it, so the file's own first
# comment stays a paragraph of its own.
separator() { # STYLE NEXT-LINE
    case "$1" in
    slash) [[ $2 == "//"* ]] && echo "//" ;;
    hash) [[ $2 == "#"* && $2 != "#!"* ]] && echo "#" ;;
    man) [[ $2 == '.\"'* ]] && echo '.\"' ;;
    esac
    return 0
}

added=0
missing=()
unknown=()
while IFS= read -r -d '' file; do
    [ -f "$file" ] && [ ! -L "$file" ] || continue
    case "$file" in
    LICENSE | LICENSE.* | COPYING | LICENSES/* | .reuse/*) continue ;;
    esac
    is_covered "$file" && continue
    grep -q -- "$licence_tag" "$file" && continue
    style=$(style_of "$file")
    if [ -z "$style" ]; then
        unknown+=("$file")
        continue
    fi
    if [ "$check_only" = yes ]; then
        missing+=("$file")
        continue
    fi
    licence=MIT
    # AppStream metadata is under CC0-1.0, as the file itself says.
    [[ $file == *.metainfo.xml ]] && licence=CC0-1.0
    keep=$(lines_to_keep "$file" "$style")
    next=$(sed -n "$((keep + 1))p" -- "$file")
    new=$(mktemp)
    {
        head -n "$keep" -- "$file"
        notice "$style" "$licence"
        separator "$style" "$next"
        tail -n "+$((keep + 1))" -- "$file"
    } >"$new"
    cat "$new" >"$file" # keeps the file's mode
    rm -f "$new"
    echo "notice added: $file"
    added=$((added + 1))
done < <(git ls-files -z -- "$@")

status=0
if [ "$check_only" = yes ]; then
    if [ ${#missing[@]} -gt 0 ]; then
        printf 'no licence notice: %s\n' "${missing[@]}"
        status=1
    fi
else
    echo "== Notices added to $added files"
fi
if [ ${#unknown[@]} -gt 0 ]; then
    printf 'no comment syntax known for: %s (give it a notice by hand, or list it in .reuse/dep5)\n' \
        "${unknown[@]}" >&2
    status=1
fi
exit "$status"
