#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# Makes the Debian package from a build folder, checks it with lintian and AppStream, installs it,
# starts the installed program on a private virtual screen, checks that its window shows the
# pictures, closes it as a window manager would, and removes the package again.
#   bash tools/package-check.sh [build folder, default build/]
# Runs as root (it installs and removes the package); needs no display and no input.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/packages.sh
source tools/packages.sh
# shellcheck source=tools/xvfb.sh
source tools/xvfb.sh

build=$(realpath -m "${1:-build}")
if [ "$(id -u)" -ne 0 ]; then
    echo "tools/package-check.sh installs and removes a package: run it as root" >&2
    exit 2
fi
# xdotool and the window title speak UTF-8 whatever the caller's locale.
export LC_ALL=C.UTF-8

source tools/installed-program.sh

echo "== Installing what the check needs"
bash tools/install-packages.sh "${build_packages[@]}" "${run_packages[@]}" \
    xvfb xdotool imagemagick python3-xlib lintian dpkg-dev desktop-file-utils appstream

echo "== Building in $build"
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --parallel "$(nproc)"

echo "== Making the Debian package"
(cd "$build" && cpack -G DEB) | tee "$work/cpack.log"
deb=$(sed -n 's/^CPack: - package: \(.*\.deb\) generated\.$/\1/p' "$work/cpack.log")
[ -f "$deb" ] || fail "cpack made no .deb"
case "$(basename "$deb")" in
vychisleniya_*_*.deb) ;;
*) fail "unexpected package file name $(basename "$deb")" ;;
esac
dpkg-deb --info "$deb"
dpkg-deb --contents "$deb"
# The window's two faces are part of its look: the package must bring them, not only suggest them.
depends=$(dpkg-deb --field "$deb" Depends)
for font in fonts-crosextra-carlito fonts-liberation2; do
    grep -Eq "(^|, )$font(,| |$)" <<<"$depends" || fail "the package does not depend on $font: $depends"
done

echo "== Lintian"
status=0
lintian --tag-display-limit 0 --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || status=$?
cat "$work/lintian.log"
if [ "$status" -ne 0 ] || grep -q '^[EW]: ' "$work/lintian.log"; then
    fail "lintian reports errors or warnings (exit status $status)"
fi
echo "lintian: no error, no warning"

echo "== Validating the package's desktop entry and AppStream files"
mkdir "$work/tree"
dpkg-deb --extract "$deb" "$work/tree"
desktop_entry="$work/tree/usr/share/applications/ru.shkola.vychisleniya.desktop"
[ -f "$desktop_entry" ] || fail "the package has no desktop entry"
output=$(desktop-file-validate "$desktop_entry" 2>&1) || fail "desktop-file-validate: $output"
[ -z "$output" ] || fail "desktop-file-validate: $output"
appstreamcli validate-tree --no-net "$work/tree" | tee "$work/appstream.log" ||
    fail "appstreamcli validate-tree failed"
if grep -q '^ *[EW]: ' "$work/appstream.log"; then
    fail "appstreamcli reports errors or warnings"
fi

echo "== Installing the package"
(cd "$(dirname "$deb")" &&
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --reinstall "./$(basename "$deb")")
installed=yes
[ -x /usr/bin/vychisleniya ] || fail "/usr/bin/vychisleniya was not installed"
owner=$(dpkg-query -S /usr/bin/vychisleniya)
[ "$owner" = "vychisleniya: /usr/bin/vychisleniya" ] || fail "/usr/bin/vychisleniya belongs to: $owner"

echo "== Starting /usr/bin/vychisleniya on a virtual screen"
start_installed_program

echo "== Checking that the window shows the pictures"
# Image1 stands at (472, 56) below the menu bar; its background is RGB(32, 135, 17) = #208711.
# Find the picture's top edge in its column, which also gives the menu bar's height, then check
# a point near each of its opposite corners. Until the first paint the colour is missing: retry.
seen=""
for _ in $(seq 50); do
    import -window "$window" "$work/window.png"
    top=$(convert "$work/window.png" -crop 1x81+482+56 +repage txt:- |
        sed -n 's/^0,\([0-9]*\): .*#208711.*/\1/p' | head -n1)
    if [ -n "$top" ] && [ "$top" -gt 0 ]; then
        menu=$top
        seen=$(convert "$work/window.png" -format \
            "%[pixel:p{482,$((66 + menu))}] %[pixel:p{567,$((150 + menu))}] %[pixel:p{482,$((55 + menu))}]" info:)
        [ "$seen" = "srgb(32,135,17) srgb(32,135,17) srgb(0,128,0)" ] && break
    fi
    sleep 0.1
done
[ "$seen" = "srgb(32,135,17) srgb(32,135,17) srgb(0,128,0)" ] ||
    fail "Image1 is not shown where it stands (pixels inside, inside, above: ${seen:-none})"
echo "Image1 is shown, below a menu bar of $menu px"

echo "== Closing the window through the window system"
close_installed_program

echo "== Removing the package"
DEBIAN_FRONTEND=noninteractive apt-get remove -y -q vychisleniya
installed=no
[ ! -e /usr/bin/vychisleniya ] || fail "/usr/bin/vychisleniya is still there"
[ ! -e /usr/share/applications/ru.shkola.vychisleniya.desktop ] ||
    fail "the desktop entry is still there"
echo "== Package check passed: $(basename "$deb")"
