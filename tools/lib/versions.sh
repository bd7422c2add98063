# SPDX-FileCopyrightText: 2027 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# Sourced by the scripts that write or serve versions (tools/new-version.sh, tools/apt-repo.sh).
# Needs tools/lib/lib.sh (say) sourced first.
# shellcheck shell=bash

# odd_jump OLD NEW: succeeds, printing why in the user's language, when NEW's numbers (before any
# +) look mistyped after OLD's: a number written with a leading zero (1.04), or the first number
# that rises rising by more than 5, or a number after it above 5 (1.0.40 after 1.0.3, 1.1.7 after
# 1.0.3). apt sorts such a version above every real one to come, so it would stay for ever.
odd_jump() {
    local old=${1%%+*} new=${2%%+*} part i rise
    local -a a b
    IFS=. read -ra a <<<"$old"
    IFS=. read -ra b <<<"$new"
    for part in "${b[@]}"; do
        if [[ $part == 0?* ]]; then
            say "число $part с нулём впереди" "the number $part has a leading zero"
            return 0
        fi
    done
    for ((i = 0; i < ${#b[@]} || i < ${#a[@]}; i++)); do
        rise=$((10#${b[i]:-0} - 10#${a[i]:-0}))
        [ "$rise" -eq 0 ] || break
    done
    [ "$rise" -gt 0 ] || return 1
    if [ "$rise" -gt 5 ]; then
        say "${b[i]} после ${a[i]:-0}: скачок на $rise" "${b[i]} after ${a[i]:-0}: a jump of $rise"
        return 0
    fi
    for ((i++; i < ${#b[@]}; i++)); do
        if [ "$((10#${b[i]}))" -gt 5 ]; then
            say "${b[i]} после повышения предыдущего числа (ждём 0)" "${b[i]} after the number before it rose (0 expected)"
            return 0
        fi
    done
    return 1
}
