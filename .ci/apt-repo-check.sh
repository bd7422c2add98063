#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# Proves that tools/apt-repo.sh makes a repository a classroom computer can use: makes one with
# a throwaway key from the packages given, serves it on 127.0.0.1 (a free port, loopback only),
# points a private apt configuration at it (the machine's own sources, lists and cache stay
# untouched), checks that apt refuses it under another key, then installs the program from it,
# runs the package's own window test (debian/tests/window) on it and removes it again.
#   bash .ci/apt-repo-check.sh [PACKAGE.deb | FOLDER]...   (default: build-deb/)
# Runs as root (it installs and removes the package); needs no display and no input.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/lib/lib.sh
source tools/lib/lib.sh
# shellcheck source=tools/lib/packages.sh
source tools/lib/packages.sh

[ "$(id -u)" -eq 0 ] || fail "it installs and removes a package: run it as root"
[ $# -ge 1 ] || set -- build-deb
export LC_ALL=C.UTF-8

work=$(mktemp -d)
server=""
installed=no
cleanup() {
    [ -z "$server" ] || kill "$server" 2>/dev/null || true
    if [ "$installed" = yes ]; then
        echo "== Removing the package left by the failed check"
        dpkg --purge vychisleniya >/dev/null 2>&1 || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

bash tools/lib/install-packages.sh reprepro gnupg dpkg-dev python3 python3-pyatspi python3-xlib \
    xvfb xdotool dbus at-spi2-core "${run_packages[@]}"

echo "== Making the repository with a throwaway key"
bash tools/apt-repo.sh --key "$work/key" "$work/repo" "$@"
bash tools/apt-repo.sh --key "$work/other-key" "$work/other-repo" "$@" >/dev/null

echo "== Serving it on 127.0.0.1"
# Port 0: the system picks a free one, and the server says which.
(cd "$work" && exec /usr/bin/python3 -u -m http.server --bind 127.0.0.1 0) \
    >"$work/server.log" 2>&1 &
server=$!
port=""
for _ in $(seq 100); do
    port=$(sed -n 's/^Serving HTTP on 127\.0\.0\.1 port \([0-9]*\).*/\1/p' "$work/server.log")
    [ -n "$port" ] && break
    kill -0 "$server" 2>/dev/null || fail "the web server ended: $(cat "$work/server.log")"
    sleep 0.05
done
[ -n "$port" ] || fail "the web server did not start: $(cat "$work/server.log")"
echo "serving $work on 127.0.0.1:$port"

# The classroom computer's three steps, in a private apt configuration: the key, the source
# line, the installation.
apt_dir=$work/apt
mkdir -p "$apt_dir/keyrings" "$apt_dir/sources.list.d" "$apt_dir/lists/partial" \
    "$apt_dir/cache/archives/partial"
apt_options=(-o "Dir::Etc::sourcelist=$apt_dir/sources.list"
    -o "Dir::Etc::sourceparts=$apt_dir/sources.list.d"
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
    -o "Dir::Cache::archives=$apt_dir/cache/archives" -o "DPkg::Lock::Timeout=600")
# apt downloads as its own user, _apt, as it does on the machine.
chmod 755 "$work"
chown _apt "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" 2>/dev/null || true
keyring=$apt_dir/keyrings/vychisleniya-archive-keyring.asc
source_line() { # REPOSITORY-FOLDER
    echo "deb [signed-by=$keyring] http://127.0.0.1:$port/$1 bookworm main"
}

echo "== A repository signed by another key is refused"
cp "$work/repo/vychisleniya-archive-keyring.asc" "$keyring"
source_line other-repo >"$apt_dir/sources.list"
if apt-get "${apt_options[@]}" update --error-on=any >"$work/refused.log" 2>&1; then
    cat "$work/refused.log"
    fail "apt took a repository signed by a key it was not given"
fi
grep -q "NO_PUBKEY\|not signed\|signature" "$work/refused.log" ||
    fail "apt refused the repository, but not for its signature: $(cat "$work/refused.log")"
echo "refused: $(grep -m1 -o 'NO_PUBKEY [0-9A-F]*\|is not signed' "$work/refused.log")"
rm -f "$apt_dir"/lists/*_dists_* # only the refused repository's files

echo "== The school's repository is taken"
source_line repo >"$apt_dir/sources.list"
apt-get "${apt_options[@]}" update --error-on=any
policy=$(apt-cache "${apt_options[@]}" policy vychisleniya)
echo "$policy"
grep -q "http://127.0.0.1:$port/repo bookworm/main" <<<"$policy" ||
    fail "apt does not offer vychisleniya from the repository"

echo "== Installing from it"
dpkg-query -W -f='${Status}' vychisleniya 2>/dev/null | grep -q 'install ok installed' &&
    fail "vychisleniya is installed already: remove it first"
installed=yes
DEBIAN_FRONTEND=noninteractive apt-get "${apt_options[@]}" install -y -q vychisleniya
[ -x /usr/bin/vychisleniya ] || fail "/usr/bin/vychisleniya was not installed"
fetched=("$apt_dir"/cache/archives/vychisleniya_*_"$(dpkg --print-architecture)".deb)
[ -e "${fetched[0]}" ] || fail "the package did not come through the repository"
cmp "${fetched[0]}" "$work"/repo/pool/main/v/vychisleniya/"$(basename "${fetched[0]}")" ||
    fail "the package fetched is not the repository's"

echo "== The package's window test on what was installed"
debian/tests/window

echo "== Removing it"
DEBIAN_FRONTEND=noninteractive apt-get "${apt_options[@]}" purge -y -q vychisleniya
installed=no
[ ! -e /usr/bin/vychisleniya ] || fail "/usr/bin/vychisleniya is still there"
echo "== Repository check passed"
