#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# The administrator's guide's first block (docs/administrator.md, <!-- checked: packages -->) on
# fresh Debian 12 and 13 machines, as written and run twice, in Russian: apt-get install git, the
# clone (from a copy of these sources' git history), and the package for the machine's own
# release. Each machine is a clean root (tools/lib/root.sh) with nothing but debootstrap's
# minbase; the package must come out in build-deb/RELEASE/ both times.
#   bash .ci/admin-machine-check.sh
# Runs as root; the roots are kept in $VYCH_ROOTS (default /var/tmp/vychisleniya-roots).
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=.ci/lib/classroom.sh
source .ci/lib/classroom.sh

guide=docs/administrator.md
version=$(dpkg-parsechangelog -S Version)
work=$(mktemp -d)
machines=()
cleanup() {
    for machine in "${machines[@]}"; do root_remove "$machine"; done
    rm -rf "$work"
}
trap cleanup EXIT

# The guide's block up to its first package line (the others build for other releases and
# processors, which CI builds on its own), the repository's address filled in.
block=$(guide_lines packages "$guide" | awk 'done { next } { print } /^bash tools\/package.sh/ { done = 1 }' |
    sed 's|АДРЕС-РЕПОЗИТОРИЯ|/srv/vychisleniya.git|g')
grep -q '^bash tools/package.sh' <<<"$block" || fail "$guide has no package block"
echo "$block"
git clone -q --bare . "$work/vychisleniya.git"

for release in bookworm trixie; do
    echo "== A fresh Debian ${numbers[$release]} admin machine: the guide's first block, twice"
    debian_root "$release" "$roots/classroom-$release"
    machine=$roots/admin-$release-machine
    root_remove "$machine"
    machines+=("$machine")
    cp -a "$roots/classroom-$release" "$machine"
    # The administrator answers apt's question with Enter; the check cannot.
    echo 'APT::Get::Assume-Yes "true";' >"$machine/etc/apt/apt.conf.d/90yes"
    cp -a "$work/vychisleniya.git" "$machine/srv/"
    for run in 1 2; do
        start=$(date +%s)
        in_root "$machine" env LANG=ru_RU.UTF-8 DEBIAN_FRONTEND=noninteractive \
            bash -euo pipefail -c "$block" >"$work/$release-$run.log" 2>&1 ||
            fail "the guide's first block, run $run on Debian ${numbers[$release]}: $(tail -n 30 "$work/$release-$run.log")"
        deb=$machine/root/vychisleniya/build-deb/$release/vychisleniya_$version+deb${numbers[$release]}_$(dpkg --print-architecture).deb
        [ -f "$deb" ] || fail "run $run on Debian ${numbers[$release]} made no $deb"
        # package.sh speaks the administrator's language.
        grep -q '^== Готово: ' "$work/$release-$run.log" ||
            fail "package.sh did not answer in Russian: $(grep '^== ' "$work/$release-$run.log")"
        echo "run $run: $(basename "$deb") in $(($(date +%s) - start)) s"
    done
    root_remove "$machine"
done
echo "== The guide's first block passed on fresh Debian 12 and 13 machines"
