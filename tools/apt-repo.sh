#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# Makes a school's own signed apt repository from the built packages with reprepro: one suite per
# Debian release (bookworm, trixie), each with the packages built on that release, for every
# processor among them. Speaks Russian under a Russian locale, English otherwise.
#   bash tools/apt-repo.sh [OPTION]... OUT_DIR [PACKAGE.deb | FOLDER]...
# OUT_DIR       the repository to put on the school's web server (made anew each time: it then
#               holds exactly the packages given, the newest version for each release and
#               processor)
# PACKAGE.deb   a package, in a folder named after its release (build-deb/bookworm/…);
#               FOLDER stands for the packages in it and in its release folders; with none,
#               build-deb/ is taken (tools/package.sh puts them there)
# --key KEY_DIR the school's signing key, a GnuPG folder (default ~/.vychisleniya-apt-key, or
#               $VYCHISLENIYA_APT_KEY). Keep a copy of that folder safe and out of any
#               repository; it is what the classroom trusts.
# --server URL  the repository's address on the school's web server
#               (http://SERVER/vychisleniya): the key it publishes must be this one; when it
#               publishes none (the first time), the key is made
# It refuses, each with its own exit status, unless told otherwise:
#   10  a repository whose releases and processors would hold different versions (--allow-mixed)
#   11  a version below the one OUT_DIR serves (--allow-mixed)
#   12  a release or processor OUT_DIR serves left without its package (--allow-mixed)
#   13  another key than the one OUT_DIR or the server is signed with (a lost key folder: the
#       classroom computers would refuse every update), or a first key with neither a repository
#       nor --server to check that the school has none (--new-key when the key is truly lost)
#   14  a version OUT_DIR serves already, with other contents: the computers would keep the old
#       build (a new version: tools/new-version.sh); never taken
#   15  a version that jumps oddly far above the one served (1.0.40 after 1.0.3, 1.04): it
#       would stay above every real version to come (--allow-jump)
# Any other failure exits with 1, a wrong command line with 2.
# OUT_DIR also receives the key's public half, vychisleniya-archive-keyring.asc.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/lib/lib.sh
source tools/lib/lib.sh

# shellcheck source=tools/lib/versions.sh
source tools/lib/versions.sh

usage() {
    say "Запуск: bash tools/apt-repo.sh [--key ПАПКА_КЛЮЧА] [--server АДРЕС] [--new-key] [--allow-mixed] [--allow-jump] ПАПКА_РЕПОЗИТОРИЯ [ПАКЕТ.deb | ПАПКА]..." \
        "usage: bash tools/apt-repo.sh [--key KEY_DIR] [--server URL] [--new-key] [--allow-mixed] [--allow-jump] OUT_DIR [PACKAGE.deb | FOLDER]..." >&2
    exit 2
}
# The refusals' exit statuses (above).
readonly refuse_mixed=10 refuse_lower=11 refuse_dropped=12 refuse_key=13 refuse_contents=14 \
    refuse_jump=15
key_dir=${VYCHISLENIYA_APT_KEY:-$HOME/.vychisleniya-apt-key}
server_url=""
new_key=no
allow_mixed=no
allow_jump=no
while [[ ${1:-} == -* ]]; do
    case $1 in
    --key | --server)
        if [ $# -lt 2 ] || [ -z "$2" ]; then usage; fi
        if [ "$1" = --key ]; then key_dir=$2; else server_url=${2%/}; fi
        shift
        ;;
    --new-key) new_key=yes ;;
    --allow-mixed) allow_mixed=yes ;;
    --allow-jump) allow_jump=yes ;;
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

need_packages reprepro gnupg dpkg-dev wget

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

# The same version everywhere, and nothing that OUT_DIR serves dropped, lowered, replaced under
# its own version or jumped far above: else some computers stay behind, and nothing says so.
work=$(mktemp -d)
# gpg starts an agent for the key folder; it is not left running (nor any other one stopped).
trap '[ "${GNUPGHOME:-}" != "$key_dir" ] || gpgconf --kill gpg-agent 2>/dev/null || true; rm -rf "$work"' EXIT
declare -A published=() published_file=()
for packages_file in "$out"/dists/*/main/binary-*/Packages; do
    [ -e "$packages_file" ] || continue
    release=$(basename "$(dirname "$(dirname "$(dirname "$packages_file")")")")
    arch=${packages_file%/Packages}
    arch=${arch##*/binary-}
    published["$release $arch"]=$(awk '/^Package: vychisleniya$/ { p = 1 } p && /^Version: / { print $2; exit }' "$packages_file")
    published_file["$release $arch"]=$(awk '/^Package: vychisleniya$/ { p = 1 } p && /^Filename: / { print $2; exit }' "$packages_file")
done
# same_contents A.deb B.deb: the two packages install the same files with the same control data
# (their bytes may differ, as the archive members' dates do).
same_contents() {
    cmp -s "$1" "$2" && return 0
    rm -rf "$work/compare" && mkdir -p "$work/compare/a" "$work/compare/b"
    dpkg-deb --raw-extract "$1" "$work/compare/a" && dpkg-deb --raw-extract "$2" "$work/compare/b" &&
        diff -r --no-dereference "$work/compare/a" "$work/compare/b" >/dev/null
}
problems=()
statuses=()
problem() { # STATUS TEXT
    statuses+=("$1")
    problems+=("$2")
}
upstream() { echo "${1%+deb*}"; }
first=$(upstream "${chosen_version[${keys[0]}]}")
for key in "${keys[@]}"; do
    if [ "$(upstream "${chosen_version[$key]}")" != "$first" ]; then
        problem $refuse_mixed "$(say "разные версии: ${keys[0]} — ${chosen_version[${keys[0]}]}, $key — ${chosen_version[$key]}" \
            "different versions: ${keys[0]} ${chosen_version[${keys[0]}]}, $key ${chosen_version[$key]}")"
    fi
done
for key in "${!published[@]}"; do
    served=${published[$key]}
    if [ -z "${chosen[$key]:-}" ]; then
        problem $refuse_dropped "$(say "$out раздаёт $key ($served), а нового пакета для него нет: bash tools/package.sh --repo $out соберёт все" \
            "$out serves $key ($served), and no new package is given for it: bash tools/package.sh --repo $out builds every one")"
        continue
    fi
    [ -n "$served" ] || continue
    new=${chosen_version[$key]}
    if dpkg --compare-versions "$new" lt "$served"; then
        problem $refuse_lower "$(say "$key: версия $new ниже раздаваемой $served, компьютеры её не возьмут: возврат к старой версии — это новая, более высокая версия (bash tools/new-version.sh)" \
            "$key: version $new is below the $served served, computers would not take it: going back is a new, higher version (bash tools/new-version.sh)")"
    elif [ "$new" = "$served" ]; then
        file=${published_file[$key]}
        if [ -z "$file" ] || [ ! -f "$out/$file" ] || ! same_contents "$out/$file" "${chosen[$key]}"; then
            problem $refuse_contents "$(say "$key: $out уже раздаёт версию $new, и в ней другое: компьютеры, где она стоит, нового не возьмут. Дайте сборке новую версию (bash tools/new-version.sh --school \"что изменено\") и соберите пакеты снова" \
                "$key: $out already serves version $new, with other contents: computers that have it would not take the new one. Give the build a new version (bash tools/new-version.sh --school \"what changed\") and build the packages again")"
        fi
    elif [ "$allow_jump" = no ] && jump=$(odd_jump "$(upstream "$served")" "$(upstream "$new")"); then
        problem $refuse_jump "$(say "$key: $new после раздаваемой $served — $jump. Не опечатка ли? Её не исправить: каждая следующая версия должна быть выше. Если так и задумано, добавьте --allow-jump" \
            "$key: $new after the $served served ($jump). A typing slip? It cannot be undone, every later version must sort above it. If it is meant, add --allow-jump")"
    fi
done
# The first refusal that is not allowed gives the exit status, in this order: the ones no option
# allows first.
refusal=""
for status in $refuse_contents $refuse_jump $refuse_lower $refuse_dropped $refuse_mixed; do
    for i in "${!statuses[@]}"; do
        [ "${statuses[i]}" = "$status" ] || continue
        if [ "$status" = $refuse_contents ] || [ "$status" = $refuse_jump ] || [ "$allow_mixed" = no ]; then
            refusal=${refusal:-$status}
        fi
    done
done
if [ ${#problems[@]} -gt 0 ]; then
    printf '  %s\n' "${problems[@]}" >&2
    case $refusal in
    "") say "== --allow-mixed: делаю репозиторий как есть" "== --allow-mixed: making the repository as it is" ;;
    "$refuse_contents" | "$refuse_jump")
        say "$(basename "$0"): репозиторий не изменён" "$(basename "$0"): the repository is left as it was" >&2
        exit "$refusal"
        ;;
    *)
        say "$(basename "$0"): часть компьютеров класса осталась бы без новой версии; соберите пакеты для всех (bash tools/package.sh --repo $out) или, если так и задумано, добавьте --allow-mixed" \
            "$(basename "$0"): some classroom computers would be left without the new version; build the packages for all (bash tools/package.sh --repo $out), or add --allow-mixed if that is meant" >&2
        exit "$refusal"
        ;;
    esac
fi

# The school's key: made once, kept in its folder, used for every later repository; never
# replaced silently, since the classroom computers trust only the one they were given. What they
# were given is read from OUT_DIR and, with --server, from the school's server, so that a new
# admin machine (or another user, with another home) without OUT_DIR cannot make a second key.
export GNUPGHOME=$key_dir
fingerprint_of() { # KEYRING.asc: its key's fingerprint
    [ -d "$work/show" ] || mkdir -m 700 "$work/show"
    gpg --homedir "$work/show" --batch --quiet --with-colons --show-keys "$1" 2>/dev/null |
        awk -F: '$1 == "fpr" { print $10; exit }'
}
published_key=""
published_where=""
if [ -f "$out/vychisleniya-archive-keyring.asc" ]; then
    published_key=$(fingerprint_of "$out/vychisleniya-archive-keyring.asc")
    published_where=$(say "репозиторий $out подписан" "the repository $out is signed by")
fi
server_answered=no
if [ -n "$server_url" ]; then
    status=0
    wget -q -S -O "$work/server-key.asc" "$server_url/vychisleniya-archive-keyring.asc" \
        2>"$work/server.log" || status=$?
    if [ "$status" -eq 0 ]; then
        server_key=$(fingerprint_of "$work/server-key.asc")
        [ -n "$server_key" ] ||
            fail_say "$server_url/vychisleniya-archive-keyring.asc — не ключ: проверьте адрес --server" \
                "$server_url/vychisleniya-archive-keyring.asc is no key: check the --server address"
        if [ -n "$published_key" ] && [ "$server_key" != "$published_key" ] && [ "$new_key" = no ]; then
            say "репозиторий $out подписан ключом $published_key, а сервер $server_url раздаёт ключ $server_key" \
                "the repository $out is signed by the key $published_key, and the server $server_url publishes the key $server_key" >&2
            say "$(basename "$0"): какой ключ у компьютеров класса? Проверьте адрес --server; если ключ сервера потерян навсегда, добавьте --new-key" \
                "$(basename "$0"): which key do the classroom computers have? Check the --server address; if the server's key is lost for good, add --new-key" >&2
            exit $refuse_key
        fi
        published_key=$server_key
        published_where=$(say "сервер $server_url раздаёт ключ" "the server $server_url publishes the key")
    elif [ "$status" -eq 8 ] && grep -q '^ *HTTP/[0-9.]* 404' "$work/server.log"; then
        server_answered=yes
    else
        sed -n 's/^ *\(HTTP\/[0-9.]* .*\)/\1/p' "$work/server.log" | tail -n1 >&2
        fail_say "не удалось прочесть $server_url/vychisleniya-archive-keyring.asc (wget: код $status): проверьте адрес и что сервер работает" \
            "could not read $server_url/vychisleniya-archive-keyring.asc (wget: status $status): check the address and that the server runs"
    fi
fi
fingerprint=""
if [ -d "$key_dir" ]; then
    fingerprint=$(gpg --batch --quiet --with-colons --list-secret-keys 2>/dev/null |
        awk -F: '$1 == "fpr" { print $10; exit }')
fi
backup=$(say /media/ФЛЕШКА /media/USB-STICK)/vychisleniya-apt-key.tar.gz
key_parent=$(dirname "$key_dir")
key_name=$(basename "$key_dir")
refuse_key() { # TEXT ABOUT THE KEY, in both languages as say takes them [first]
    say "$1" "$2" >&2
    say "Восстановите папку ключа из резервной копии, например: tar -xzf $backup -C $key_parent" \
        "Restore the key folder from its backup, for example: tar -xzf $backup -C $key_parent" >&2
    say "или укажите, где она лежит: bash tools/apt-repo.sh --key ПАПКА …" \
        "or say where it is: bash tools/apt-repo.sh --key FOLDER …" >&2
    [ -n "${3:-}" ] ||
        say "$(basename "$0"): если ключ потерян навсегда: добавьте --new-key и на каждом компьютере класса снова скачайте ключ (docs/administrator.md, «Ключ потерян»)" \
            "$(basename "$0"): if the key is lost for good: add --new-key, and fetch the key again on every classroom computer (docs/administrator.md)" >&2
    exit $refuse_key
}
if [ -z "$fingerprint" ]; then
    held=$(say "в папке $key_dir ключа нет" "$key_dir holds no key")
else
    held=$(say "в папке $key_dir другой ключ, $fingerprint" "$key_dir holds another key, $fingerprint")
fi
if [ -n "$published_key" ] && [ "$fingerprint" != "$published_key" ] && [ "$new_key" = no ]; then
    refuse_key "$held, а $published_where $published_key. Компьютеры класса доверяют только ему: с другим ключом они не примут ни одного обновления." \
        "$held, and $published_where $published_key. The classroom computers trust only that one: under another key they take no update at all."
fi
if [ -z "$fingerprint" ] && [ -z "$published_key" ] && [ "$server_answered" = no ] && [ "$new_key" = no ]; then
    refuse_key "$held, а в $out нет репозитория: если у школы уже есть репозиторий, новый ключ отрезал бы от него компьютеры класса. Первый раз добавьте --server http://$(say СЕРВЕР SERVER)/vychisleniya (проверит, что сервер школы ключа ещё не раздаёт) или --new-key." \
        "$held, and $out holds no repository: if the school has one already, a new key would cut the classroom computers off it. The first time, add --server http://SERVER/vychisleniya (checks that the school's server publishes no key yet) or --new-key." first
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
