#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# The commits since BASE follow docs/developing.md's "Commits": a subject of at most 72
# characters, "part: what now holds", and no merge (a topic branch is rebased onto main, never
# main merged into it). Older commits are as they are: history is not rewritten for this.
#   bash .ci/commit-subjects.sh [REVISION]     (default HEAD)
set -euo pipefail
cd "$(dirname "$0")/.."
export LC_ALL=C.UTF-8

# The commit this check landed on; everything after it is checked.
base=0b5de590340592d239646463bf00d93932115d65
# Landed while the check was being introduced; main's history is never rewritten.
landed_before_the_check=(
    848405039324bb9d87e4623ea8aa8d2928ec1aeb
    8cece668b39f9bfc67c1e02d76e05de6c20dbec0
)
head=${1:-HEAD}
if ! git merge-base --is-ancestor "$base" "$head" 2>/dev/null; then
    echo "commit subjects: $base is not in this clone's history of $head (a shallow clone?)" >&2
    exit 1
fi

faults=0
while IFS=$'\t' read -r commit parents subject; do
    why=
    if [[ " ${landed_before_the_check[*]} " == *" $commit "* ]]; then
        continue
    elif [[ $parents == *" "* ]]; then
        why="a merge: rebase the topic branch onto main instead"
    elif [ "${#subject}" -gt 72 ]; then
        why="${#subject} characters, more than 72"
    elif ! [[ $subject =~ ^[[:alnum:]][[:alnum:]\ ./_+-]{0,30}:\ [^\ ] ]]; then
        why="not \"part: what now holds\""
    fi
    if [ -n "$why" ]; then
        echo "commit ${commit:0:12} «$subject»: $why" >&2
        faults=$((faults + 1))
    fi
done < <(git log --format='%H%x09%P%x09%s' "$base..$head")
count=$(git rev-list --count "$base..$head")
if [ "$faults" -gt 0 ]; then
    echo "commit subjects: $faults of the $count commits since ${base:0:12} need another subject" >&2
    exit 1
fi
echo "commit subjects: the $count commits since ${base:0:12} are well named"
