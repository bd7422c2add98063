#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# Runs Debian's hardening-check on the program inside a built package and fails unless every line
# says "yes", or says what it says for a reason that is checked here and printed:
#   bash tools/hardening-check.sh [BUILD_FOLDER, default build/]
# The build folder is the one the package was made in (cpack): its compile flags are read too.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
bash tools/install-packages.sh devscripts binutils dpkg-dev

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

packages=("$build"/vychisleniya_*.deb)
[ -e "${packages[0]}" ] || fail "no package in $build: run cpack -G DEB there first"
[ ${#packages[@]} -eq 1 ] || fail "several packages in $build: ${packages[*]}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb --extract "${packages[0]}" "$work"
program=$work/usr/bin/vychisleniya
[ -x "$program" ] || fail "the package has no /usr/bin/vychisleniya"

echo "== hardening-check on /usr/bin/vychisleniya from $(basename "${packages[0]}")"
# Its own exit status counts the lines explained below as failures: each line is judged here.
report=$(hardening-check --verbose "$program" | tail -n +2 || true)
echo "$report"
line() { sed -n "s/^ *$1: //p" <<<"$report"; }
# The compile flags of the program's own code, as the build folder recorded them.
flags=$(cat "$build"/src/*/CMakeFiles/*/flags.make)

for name in "Position Independent Executable" "Stack protected" "Read-only relocations" \
    "Immediate binding"; do
    [ "$(line "$name")" = yes ] || fail "$name: $(line "$name")"
done

fortify=$(line "Fortify Source functions")
if [ "$fortify" != yes ]; then
    [ "$fortify" = "no, only unprotected functions found!" ] || fail "Fortify Source: $fortify"
    grep -q -- "-D_FORTIFY_SOURCE=2" <<<"$flags" || fail "the code was not built with _FORTIFY_SOURCE=2"
    unprotected=$(sed -n 's/^\tunprotected: //p' <<<"$report" | sort -u | tr '\n' ' ')
    unprotected=${unprotected% }
    for function in $unprotected; do
        case "$function" in
        memcpy | memset | memmove) ;;
        *) fail "Fortify Source: $function is called unprotected" ;;
        esac
    done
    echo "-- Fortify Source: built with _FORTIFY_SOURCE=2, but the only libc calls it could check"
    echo "   ($unprotected) come from the C++ library's algorithms and strings, through the"
    echo "   compiler's built-ins, never through glibc's checking wrappers: nothing to replace."
fi

clash=$(line "Stack clash protection")
if [ "$clash" != yes ]; then
    [ "$clash" = "unknown, no -fstack-clash-protection instructions found" ] ||
        fail "Stack clash protection: $clash"
    grep -q -- "-fstack-clash-protection" <<<"$flags" || fail "the code was not built with -fstack-clash-protection"
    echo "-- Stack clash protection: built with it; no function has a stack frame large enough to"
    echo "   need probing, so there is no probe to find."
fi

control_flow=$(line "Control flow integrity")
if [ "$control_flow" != yes ]; then
    [ "$control_flow" = "no, not found!" ] || fail "Control flow integrity: $control_flow"
    machine=$(readelf --file-header "$program" | sed -n 's/^ *Machine: *//p')
    case "$machine" in
    *X86-64* | *80386*)
        grep -q -- "-fcf-protection" <<<"$flags" || fail "the code was not built with -fcf-protection"
        start_files=$(realpath "$(gcc -print-file-name=Scrt1.o)")
        if readelf --notes "$start_files" | grep -q "x86 feature: IBT, SHSTK"; then
            fail "the C library's start files are marked for IBT and SHSTK, but the program is not"
        fi
        branches=$(objdump --disassemble "$program" | grep -c endbr64 || true)
        [ "$branches" -gt 0 ] || fail "no endbr64 in the program: it was not built for IBT"
        echo "-- Control flow integrity: built with -fcf-protection ($branches endbr64 landing pads),"
        echo "   but the C library's start files ($start_files) carry no IBT/SHSTK marking,"
        echo "   and the linker marks a program only when all its parts are: no program linked on"
        echo "   this system can be marked."
        ;;
    *)
        echo "-- Control flow integrity: hardening-check looks for x86's marking only; this is $machine."
        ;;
    esac
fi
echo "== Hardening check passed"
