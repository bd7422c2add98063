# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# Sourced by the project's scripts: what several of them need, written once.
# shellcheck shell=bash

# fail MESSAGE: says what went wrong, in the name of the script that sourced this, and stops.
fail() {
    echo "$(basename "$0"): $*" >&2
    exit 1
}

# as_root COMMAND...: runs a command as root, directly in a root shell, else through sudo.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null; then
        sudo "$@"
    else
        fail "this step needs root: run it in a root shell (su -), or install sudo"
    fi
}

# need_test_locales: the glibc locales the tests run under, generated if missing: ru_RU.UTF-8
# (without it setlocale fails silently and hides a locale fault) and en_GB.UTF-8 (English help
# under a locale other than C; Qt 6.8 warns on standard error under one that is not generated).
need_test_locales() {
    local locale
    for locale in ru_RU en_GB; do
        if ! locale -a 2>/dev/null | grep -qix "$locale.utf8"; then
            echo "== Generating the $locale.UTF-8 locale"
            as_root localedef -i "$locale" -f UTF-8 "$locale.UTF-8"
        fi
    done
}

# need_architecture ARCH: Debian's packages for another processor (multiarch), once.
need_architecture() {
    if [ "$1" != "$(dpkg --print-architecture)" ] &&
        ! dpkg --print-foreign-architectures | grep -qx "$1"; then
        echo "== Enabling Debian's $1 packages (multiarch)"
        as_root dpkg --add-architecture "$1"
        as_root apt-get -o DPkg::Lock::Timeout=600 update -qq
    fi
}

# lintian_clean FILE...: lintian on packages or .changes files; fails on any error or warning,
# and prints what it says (the informational tags included).
lintian_clean() {
    local log status=0
    log=$(lintian --info --display-info --tag-display-limit 0 --fail-on error,warning "$@" 2>&1) ||
        status=$?
    log=$(grep -v '^running with root privileges is not recommended!$' <<<"$log" || true)
    [ -z "$log" ] || echo "$log"
    if [ "$status" -ne 0 ] || grep -q '^[EW]: ' <<<"$log"; then
        fail "lintian reports errors or warnings (exit status $status)"
    fi
    echo "lintian: no error, no warning ($(grep -c '^I: ' <<<"$log" || true) informational tags)"
}

