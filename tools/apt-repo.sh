#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# Makes a school's own signed apt repository from the built packages, for every architecture
# among them, with reprepro. Its messages are in Russian, as the administrator's section of the
# README is.
#   bash tools/apt-repo.sh [--key KEY_DIR] OUT_DIR [PACKAGE.deb | FOLDER]...
# OUT_DIR      the repository to put on the school's web server (made anew each time: it then
#              holds exactly the packages given, the newest version for the classroom)
# PACKAGE.deb  a package; FOLDER stands for the vychisleniya_*.deb in it (tools/package.sh puts
#              them in build-deb/, one per architecture); with none, build-deb/ is taken
# KEY_DIR      the school's signing key, a GnuPG folder (default ~/.vychisleniya-apt-key, or
#              $VYCHISLENIYA_APT_KEY). If it holds no key, one is made there, once: keep that
#              folder safe and out of any repository; it is what the classroom computers trust.
# OUT_DIR also receives the key's public half, vychisleniya-archive-keyring.asc, for the
# classroom computers.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/lib/lib.sh
source tools/lib/lib.sh

usage() {
    echo "Запуск: bash tools/apt-repo.sh [--key ПАПКА_КЛЮЧА] ПАПКА_РЕПОЗИТОРИЯ" \
        "[ПАКЕТ.deb | ПАПКА]..." >&2
    exit 2
}
key_dir=${VYCHISLENIYA_APT_KEY:-$HOME/.vychisleniya-apt-key}
if [ "${1:-}" = --key ]; then
    [ $# -ge 2 ] || usage
    key_dir=$2
    shift 2
fi
[ $# -ge 1 ] || usage
[[ $1 != -* ]] || usage
out=$(realpath -m "$1")
shift
[ $# -ge 1 ] || set -- build-deb
key_dir=$(realpath -m "$key_dir")
codename=bookworm # Debian 12, which the packages are built for and need

# A private key inside a source tree is one `git add` away from being published.
source_tree=$(realpath .)
case "$key_dir/" in
"$source_tree"/*) fail "папка ключа $key_dir лежит внутри исходников: держите её в другом месте" ;;
esac
case "$out/" in
"$key_dir"/* | "$source_tree"/)
    fail "папка репозитория не может быть папкой ключа или папкой исходников"
    ;;
esac

bash tools/lib/install-packages.sh reprepro gnupg dpkg-dev

packages=()
for item in "$@"; do
    if [ -d "$item" ]; then
        found=("$item"/vychisleniya_*.deb)
        [ -e "${found[0]}" ] ||
            fail "в папке $item нет vychisleniya_*.deb: сначала соберите пакет (bash tools/package.sh)"
        packages+=("${found[@]}")
    elif [ -f "$item" ] && [[ $item == *.deb ]]; then
        packages+=("$item")
    else
        fail "$item — не пакет .deb и не папка с пакетами"
    fi
done
architectures=()
for package in "${packages[@]}"; do
    [ "$(dpkg-deb --field "$package" Package)" = vychisleniya ] ||
        fail "$package — не пакет vychisleniya"
    architectures+=("$(dpkg-deb --field "$package" Architecture)")
done
mapfile -t architectures < <(printf '%s\n' "${architectures[@]}" | sort -u)

# The school's key: made once, kept in its folder, used for every later repository.
export GNUPGHOME=$key_dir
work=$(mktemp -d)
# gpg starts an agent for the key folder; it is not left running.
trap 'gpgconf --kill gpg-agent 2>/dev/null || true; rm -rf "$work"' EXIT
if [ ! -d "$key_dir" ] || ! gpg --batch --list-secret-keys 2>/dev/null | grep -q '^sec'; then
    echo "== Создаю ключ подписи школы в $key_dir (один раз; храните эту папку надёжно)"
    mkdir -p "$key_dir"
    chmod 700 "$key_dir"
    gpg --batch --quiet --passphrase '' --quick-generate-key \
        "Vychisleniya school repository <vychisleniya-apt@localhost>" ed25519 sign never
fi
fingerprint=$(gpg --batch --quiet --with-colons --list-secret-keys | awk -F: '$1 == "fpr" { print $10; exit }')
[ -n "$fingerprint" ] || fail "в $key_dir нет ключа подписи"

mkdir -p "$work/conf" "$work/out"
cat >"$work/conf/distributions" <<EOF
Origin: vychisleniya
Label: vychisleniya
Codename: $codename
Architectures: ${architectures[*]}
Components: main
Description: «Вычисления» для компьютеров школы
SignWith: $fingerprint
EOF
echo "== Добавляю пакеты (${#packages[@]}) для архитектур: ${architectures[*]}"
for package in "${packages[@]}"; do
    reprepro --silent --basedir "$work" --outdir "$work/out" includedeb "$codename" "$package"
done
gpg --batch --armor --export "$fingerprint" >"$work/out/vychisleniya-archive-keyring.asc"
reprepro --basedir "$work" --outdir "$work/out" list "$codename"

# Replaced whole, so no package of an older build lingers in it.
mkdir -p "$out"
rm -rf "$out/dists" "$out/pool" "$out/vychisleniya-archive-keyring.asc"
mv "$work/out/dists" "$work/out/pool" "$work/out/vychisleniya-archive-keyring.asc" "$out/"
echo "== Репозиторий готов: $out, подписан ключом $fingerprint"
echo "   Скопируйте его на школьный веб-сервер. Каждому компьютеру класса нужны"
echo "   файл vychisleniya-archive-keyring.asc в /etc/apt/keyrings/ и строка источника"
echo "   deb [signed-by=/etc/apt/keyrings/vychisleniya-archive-keyring.asc]" \
    "http://СЕРВЕР/ПУТЬ $codename main"
