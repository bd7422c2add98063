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

# in_russian: whether the user's language for messages is Russian (LC_ALL, else LC_MESSAGES,
# else LANG, as the C library decides). The administrator's scripts answer in it.
in_russian() { [[ ${LC_ALL:-${LC_MESSAGES:-${LANG:-}}} == ru* ]]; }

# say RUSSIAN ENGLISH: prints the line in the user's language.
say() {
    if in_russian; then printf '%s\n' "$1"; else printf '%s\n' "$2"; fi
}

# fail_say RUSSIAN ENGLISH: fail, in the user's language.
fail_say() {
    if in_russian; then fail "$1"; else fail "$2"; fi
}

# need_packages PACKAGE...: installs those that are missing (install-packages.sh beside it), saying so
# in the user's language, and says nothing when all are there.
need_packages() {
    local package missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    say "== Ставлю нужные пакеты Debian: ${missing[*]}" "== Installing Debian packages: ${missing[*]}"
    bash "$(dirname "${BASH_SOURCE[0]}")/install-packages.sh" "${missing[@]}" >/dev/null
}

# as_root COMMAND...: runs a command as root, directly in a root shell, else through sudo.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null; then
        sudo "$@"
    else
        fail_say "этот шаг нужно делать от имени root: в консоли root (su -) или поставьте sudo" \
            "this step needs root: run it in a root shell (su -), or install sudo"
    fi
}

# need_locale NAME: the glibc NAME.UTF-8 locale, generated if missing; a Russian that glibc does not
# define on its own (ru_KZ, ru_BY) takes ru_RU's rules.
need_locale() {
    local source=$1
    [ -e "/usr/share/i18n/locales/$1" ] || source=ru_RU
    if ! locale -a 2>/dev/null | grep -qix "$1.utf8"; then
        echo "== Generating the $1.UTF-8 locale"
        as_root localedef -i "$source" -f UTF-8 "$1.UTF-8"
    fi
}

# need_ru_locale: ru_RU.UTF-8: without it setlocale fails silently and hides a locale fault.
need_ru_locale() {
    need_locale ru_RU
}

# need_test_locales: the locales the tests run under: ru_RU.UTF-8; the Russian of Ukraine,
# Kazakhstan and Belarus, where the terminal's texts are tested too; and en_GB.UTF-8 for English
# help under a locale other than C (Qt 6.8 warns on standard error under one not generated).
need_test_locales() {
    local name
    for name in ru_RU ru_UA ru_KZ ru_BY en_GB; do
        need_locale "$name"
    done
}

# need_architecture ARCH: Debian's packages for another processor (multiarch), once.
need_architecture() {
    if [ "$1" != "$(dpkg --print-architecture)" ] &&
        ! dpkg --print-foreign-architectures | grep -qx "$1"; then
        say "== Включаю пакеты Debian для $1 (multiarch)" "== Enabling Debian's $1 packages (multiarch)"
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


# measured_heading SCRIPT [ARGUMENT...]: the line a benchmark's output starts with: the date, the
# command that measured and the machine's cores and load, to stand beside its figures in
# docs/benchmarks.md, so that a figure there always says when and how it was measured.
measured_heading() {
    echo "== Measured $(date -u +%F) by: bash $*; $(nproc) cores, load $(cut -d' ' -f1 /proc/loadavg)"
}
