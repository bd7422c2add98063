#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# Makes a school's own signed apt repository from the built packages with reprepro: one suite per
# Debian release (bookworm, trixie), each with the packages built on that release, for every
# processor among them. Speaks Russian under a Russian locale, English otherwise.
#   bash tools/apt-repo.sh [--key KEY_DIR] [--new-key] [--allow-mixed] OUT_DIR [PACKAGE.deb | FOLDER]...
# OUT_DIR       the repository to put on the school's web server (made anew each time: it then
#               holds exactly the packages given, the newest version for each release and
#               processor)
# PACKAGE.deb   a package, in a folder named after its release (build-deb/bookworm/…);
#               FOLDER stands for the packages in it and in its release folders; with none,
#               build-deb/ is taken (tools/package.sh puts them there)
# KEY_DIR       the school's signing key, a GnuPG folder (default ~/.vychisleniya-apt-key, or
#               $VYCHISLENIYA_APT_KEY). If it holds no key, one is made there, once: keep a copy
#               of that folder safe and out of any repository; it is what the classroom trusts.
# It refuses, unless told otherwise:
#   - to sign with another key than the one OUT_DIR was signed with (a lost key folder): the
#     classroom computers would refuse every update; --new-key when that key is truly lost;
#   - a repository whose releases and processors would hold different versions, or would drop
#     one that OUT_DIR serves, or go below what it serves: some computers would stay behind
#     silently; --allow-mixed when that is meant.
# OUT_DIR also receives the key's public half, vychisleniya-archive-keyring.asc.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/lib/lib.sh
source tools/lib/lib.sh

usage() {
    say "Запуск: bash tools/apt-repo.sh [--key ПАПКА_КЛЮЧА] [--new-key] [--allow-mixed] ПАПКА_РЕПОЗИТОРИЯ [ПАКЕТ.deb | ПАПКА]..." \
        "usage: bash tools/apt-repo.sh [--key KEY_DIR] [--new-key] [--allow-mixed] OUT_DIR [PACKAGE.deb | FOLDER]..." >&2
    exit 2
}
key_dir=${VYCHISLENIYA_APT_KEY:-$HOME/.vychisleniya-apt-key}
new_key=no
allow_mixed=no
while [[ ${1:-} == -* ]]; do
    case $1 in
    --key)
        [ $# -ge 2 ] || usage
        key_dir=$2
        shift
        ;;
    --new-key) new_key=yes ;;
    --allow-mixed) allow_mixed=yes ;;
    *) usage ;;
    esac
    shift
done
[ $# -ge 1 ] || usage
out=$(realpath -m "$1")
shift
[ $# -ge 1 ] || set -- build-deb
key_dir=$(realpath -m "$key_dir")

# Debian's releases by number, as a package's version names the one it was built on (+deb12).
declare -A release_numbers=([bookworm]=12 [trixie]=13 [forky]=14)

# A private key inside a source tree is one `git add` away from being published.
source_tree=$(realpath .)
case "$key_dir/" in
"$source_tree"/*)
    fail_say "папка ключа $key_dir лежит внутри исходников: держите её в другом месте" \
        "the key folder $key_dir is inside the sources: keep it elsewhere"
    ;;
esac
case "$out/" in
"$key_dir"/* | "$source_tree"/)
    fail_say "папка репозитория не может быть папкой ключа или папкой исходников" \
        "the repository folder cannot be the key folder or the sources' folder"
    ;;
esac

need_packages reprepro gnupg dpkg-dev

# Each package with its release, from the folder it lies in.
packages=()
for item in "$@"; do
    if [ -d "$item" ]; then
        mapfile -t found < <(find "$item" -maxdepth 2 -name 'vychisleniya_*.deb' | sort)
        [ ${#found[@]} -gt 0 ] ||
            fail_say "в папке $item нет пакетов vychisleniya_*.deb: сначала соберите пакет (bash tools/package.sh)" \
                "$item holds no vychisleniya_*.deb: build the package first (bash tools/package.sh)"
        packages+=("${found[@]}")
    elif [ -f "$item" ] && [[ $item == *.deb ]]; then
        packages+=("$item")
    else
        fail_say "$item — не пакет .deb и не папка с пакетами" "$item is neither a .deb nor a folder of them"
    fi
done
declare -A chosen=() chosen_version=()
for package in "${packages[@]}"; do
    [ "$(dpkg-deb --field "$package" Package)" = vychisleniya ] ||
        fail_say "$package — не пакет vychisleniya" "$package is not a vychisleniya package"
    release=$(basename "$(dirname "$(realpath "$package")")")
    version=$(dpkg-deb --field "$package" Version)
    number=${release_numbers[$release]:-}
    if [ -z "$number" ] || [[ $version != *+deb"$number" ]]; then
        fail_say "$package: не видно, для какого выпуска Debian он собран (ждём папку bookworm/ или trixie/ и версию с +deb12 или +deb13): соберите его командой bash tools/package.sh" \
            "$package: not clear which Debian release it is built for (expected in a folder bookworm/ or trixie/, its version ending in +deb12 or +deb13): build it with bash tools/package.sh"
    fi
    key="$release $(dpkg-deb --field "$package" Architecture)"
    # The newest version of each release and processor.
    if [ -z "${chosen[$key]:-}" ] || dpkg --compare-versions "$version" gt "${chosen_version[$key]}"; then
        chosen[$key]=$package
        chosen_version[$key]=$version
    fi
done
mapfile -t keys < <(printf '%s\n' "${!chosen[@]}" | sort)

# The same version everywhere, and nothing that OUT_DIR serves dropped or lowered: else some
# computers stay behind, and nothing says so.
declare -A published=()
for packages_file in "$out"/dists/*/main/binary-*/Packages; do
    [ -e "$packages_file" ] || continue
    release=$(basename "$(dirname "$(dirname "$(dirname "$packages_file")")")")
    arch=${packages_file%/Packages}
    arch=${arch##*/binary-}
    published["$release $arch"]=$(awk '/^Package: vychisleniya$/ { p = 1 } p && /^Version: / { print $2; exit }' "$packages_file")
done
problems=()
upstream() { echo "${1%+deb*}"; }
first=$(upstream "${chosen_version[${keys[0]}]}")
for key in "${keys[@]}"; do
    if [ "$(upstream "${chosen_version[$key]}")" != "$first" ]; then
        problems+=("$(say "разные версии: ${keys[0]} — ${chosen_version[${keys[0]}]}, $key — ${chosen_version[$key]}" \
            "different versions: ${keys[0]} ${chosen_version[${keys[0]}]}, $key ${chosen_version[$key]}")")
    fi
done
for key in "${!published[@]}"; do
    if [ -z "${chosen[$key]:-}" ]; then
        problems+=("$(say "$out раздаёт $key (${published[$key]}), а нового пакета для него нет: bash tools/package.sh --repo $out соберёт все" \
            "$out serves $key (${published[$key]}), and no new package is given for it: bash tools/package.sh --repo $out builds every one")")
    elif [ -n "${published[$key]}" ] &&
        dpkg --compare-versions "${chosen_version[$key]}" lt "${published[$key]}"; then
        problems+=("$(say "$key: версия ${chosen_version[$key]} ниже раздаваемой ${published[$key]}, компьютеры её не возьмут: возврат к старой версии — это новая, более высокая версия (bash tools/new-version.sh)" \
            "$key: version ${chosen_version[$key]} is below the ${published[$key]} served, computers would not take it: going back is a new, higher version (bash tools/new-version.sh)")")
    fi
done
if [ ${#problems[@]} -gt 0 ]; then
    printf '  %s\n' "${problems[@]}" >&2
    if [ "$allow_mixed" = no ]; then
        fail_say "часть компьютеров класса осталась бы без новой версии; соберите пакеты для всех (bash tools/package.sh --repo $out) или, если так и задумано, добавьте --allow-mixed" \
            "some classroom computers would be left without the new version; build the packages for all (bash tools/package.sh --repo $out), or add --allow-mixed if that is meant"
    fi
    say "== --allow-mixed: делаю репозиторий как есть" "== --allow-mixed: making the repository as it is"
fi

# The school's key: made once, kept in its folder, used for every later repository; never
# replaced silently, since the classroom computers trust only the one they were given.
export GNUPGHOME=$key_dir
work=$(mktemp -d)
# gpg starts an agent for the key folder; it is not left running.
trap 'gpgconf --kill gpg-agent 2>/dev/null || true; rm -rf "$work"' EXIT
published_key=""
if [ -f "$out/vychisleniya-archive-keyring.asc" ]; then
    mkdir -m 700 "$work/show"
    published_key=$(gpg --homedir "$work/show" --batch --quiet --with-colons --show-keys \
        "$out/vychisleniya-archive-keyring.asc" 2>/dev/null | awk -F: '$1 == "fpr" { print $10; exit }')
fi
fingerprint=""
if [ -d "$key_dir" ]; then
    fingerprint=$(gpg --batch --quiet --with-colons --list-secret-keys 2>/dev/null |
        awk -F: '$1 == "fpr" { print $10; exit }')
fi
backup=$(say /media/ФЛЕШКА /media/USB-STICK)/vychisleniya-apt-key.tar.gz
key_parent=$(dirname "$key_dir")
key_name=$(basename "$key_dir")
if [ -n "$published_key" ] && [ "$fingerprint" != "$published_key" ] && [ "$new_key" = no ]; then
    if [ -z "$fingerprint" ]; then
        held=$(say "в папке $key_dir ключа нет" "$key_dir holds no key")
    else
        held=$(say "в папке $key_dir другой ключ, $fingerprint" "$key_dir holds another key, $fingerprint")
    fi
    say "$held, а репозиторий $out подписан ключом $published_key. Компьютеры класса доверяют только ему: с другим ключом они не примут ни одного обновления." \
        "$held, and the repository $out is signed by the key $published_key. The classroom computers trust only that one: under another key they take no update at all." >&2
    say "Восстановите папку ключа из резервной копии, например: tar -xzf $backup -C $key_parent" \
        "Restore the key folder from its backup, for example: tar -xzf $backup -C $key_parent" >&2
    say "или укажите, где она лежит: bash tools/apt-repo.sh --key ПАПКА …" \
        "or say where it is: bash tools/apt-repo.sh --key FOLDER …" >&2
    fail_say "если ключ потерян навсегда: добавьте --new-key и на каждом компьютере класса снова скачайте ключ (строка wget из руководства, docs/administrator.md)" \
        "if the key is lost for good: add --new-key, and fetch the key again on every classroom computer (the wget line of docs/administrator.md)"
fi
if [ -z "$fingerprint" ]; then
    say "== Создаю ключ подписи школы в $key_dir (один раз)" "== Making the school's signing key in $key_dir (once)"
    mkdir -p "$key_dir"
    chmod 700 "$key_dir"
    gpg --batch --quiet --passphrase '' --quick-generate-key \
        "Vychisleniya school repository <vychisleniya-apt@localhost>" ed25519 sign never \
        2>"$work/gpg.log" || { cat "$work/gpg.log" >&2; exit 1; }
    fingerprint=$(gpg --batch --quiet --with-colons --list-secret-keys | awk -F: '$1 == "fpr" { print $10; exit }')
    say "   Сохраните копию ключа вне этой машины, например на флешке: tar -czf $backup -C $key_parent $key_name" \
        "   Keep a copy of the key off this machine, for example on a USB stick: tar -czf $backup -C $key_parent $key_name"
fi
[ -n "$fingerprint" ] || fail_say "в $key_dir нет ключа подписи" "$key_dir holds no signing key"
if [ -n "$published_key" ] && [ "$fingerprint" != "$published_key" ]; then
    say "== --new-key: подписываю новым ключом $fingerprint; на каждом компьютере класса снова скачайте ключ" \
        "== --new-key: signing with the new key $fingerprint; fetch the key again on every classroom computer"
fi

mkdir -p "$work/conf" "$work/out"
mapfile -t releases < <(printf '%s\n' "${keys[@]%% *}" | sort -u)
for release in "${releases[@]}"; do
    architectures=()
    for key in "${keys[@]}"; do
        [ "${key%% *}" != "$release" ] || architectures+=("${key#* }")
    done
    cat >>"$work/conf/distributions" <<EOF
Origin: vychisleniya
Label: vychisleniya
Codename: $release
Architectures: ${architectures[*]}
Components: main
Description: «Вычисления» для компьютеров школы, Debian ${release_numbers[$release]}
SignWith: $fingerprint

EOF
done
say "== Добавляю пакеты:" "== Adding the packages:"
for key in "${keys[@]}"; do
    echo "   $key ${chosen_version[$key]}"
    reprepro --silent --basedir "$work" --outdir "$work/out" includedeb "${key%% *}" "${chosen[$key]}"
done
gpg --batch --armor --export "$fingerprint" >"$work/out/vychisleniya-archive-keyring.asc"

# Replaced whole, so no package of an older build lingers in it.
mkdir -p "$out"
rm -rf "$out/dists" "$out/pool" "$out/vychisleniya-archive-keyring.asc"
mv "$work/out/dists" "$work/out/pool" "$work/out/vychisleniya-archive-keyring.asc" "$out/"
say "== Репозиторий готов: $out (${releases[*]}), подписан ключом $fingerprint" \
    "== The repository is ready: $out (${releases[*]}), signed by the key $fingerprint"
say "   Скопируйте его на школьный веб-сервер (docs/administrator.md). На каждом компьютере класса:" \
    "   Copy it to the school's web server (docs/administrator.md). On each classroom computer:"
server=$(say СЕРВЕР SERVER)
cat <<EOF
   wget -O /etc/apt/keyrings/vychisleniya-archive-keyring.asc http://$server/vychisleniya/vychisleniya-archive-keyring.asc
   . /etc/os-release && echo "deb [signed-by=/etc/apt/keyrings/vychisleniya-archive-keyring.asc] http://$server/vychisleniya \$VERSION_CODENAME main" > /etc/apt/sources.list.d/vychisleniya.list
   apt-get update && apt-get install vychisleniya
EOF
