#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# The web edition of the lesson window.
#   bash tools/web.sh            builds it into build/web/site and serves it on http://127.0.0.1:8080/
#   bash tools/web.sh serve PORT the same on another port
#   bash tools/web.sh build      builds only
#   bash tools/web.sh zip        builds it and makes build/vychisleniya-web-VERSION.zip
# WEB_BUILD_DIR names another build folder (default build/web).
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${WEB_BUILD_DIR:-build/web}
# Debian's emscripten needs Debian's node modules (acorn) next to the machine's Node.js.
export NODE_PATH=/usr/share/nodejs
# Debian's Python, which has fontTools and brotli.
python=/usr/bin/python3

build() {
    # emscripten, the font tools and the faces, and the npm packages as locked (Closure Compiler
    # makes the core smaller); not the desktop's Qt, nor the browsers, which only the tests need.
    if [ -z "${WEB_SKIP_INSTALL:-}" ]; then
        bash tools/lib/build-deps.sh --indep-only nocheck,pkg.vychisleniya.web >&2
        bash tools/lib/npm-packages.sh >&2
    fi
    if [ ! -f "$build_dir/CMakeCache.txt" ]; then
        echo "== Configuring the web edition into $build_dir/" >&2
        emcmake cmake -S web -B "$build_dir" -DCMAKE_BUILD_TYPE=Release \
            -DPython3_EXECUTABLE="$python" >/dev/null
    fi
    # Run from the desktop build (its web_site target), make's variables would reach the inner
    # make without make's job slots, and it would warn: it is a build of its own.
    env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL \
        cmake --build "$build_dir" --parallel "$(($(nproc) < 6 ? $(nproc) : 6))" >&2
}

case "${1:-serve}" in
build)
    build
    ;;
serve)
    build
    port=${2:-8080}
    echo "== Serving $build_dir/site on http://127.0.0.1:$port/ (Ctrl+C stops)"
    exec "$python" -m http.server --bind 127.0.0.1 --directory "$build_dir/site" "$port"
    ;;
zip)
    build
    version=$(sed -n 's/.*content="vychisleniya-web \([^"]*\)".*/\1/p' "$build_dir/site/index.html")
    out="build/vychisleniya-web-$version.zip"
    "$python" web/tools/makezip.py "$build_dir/site" "vychisleniya-web-$version" "$out"
    echo "== Made $out"
    ;;
*)
    echo "usage: bash tools/web.sh [serve [PORT] | build | zip]" >&2
    exit 2
    ;;
esac
