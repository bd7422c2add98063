#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# Builds the Debian package twice, in two new build folders of different names, one after the
# other, without SOURCE_DATE_EPOCH set, and fails unless the two packages are the same bytes.
#   bash tools/reproducible-check.sh
# Uses build-repro-a/ and build-repro-b/ (made anew each time).
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/packages.sh
source tools/packages.sh
bash tools/install-packages.sh "${build_packages[@]}" git

unset SOURCE_DATE_EPOCH
packages=()
for folder in build-repro-a build-repro-b; do
    echo "== Building the package in $folder/"
    rm -rf "$folder"
    cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
        -DVYCH_BUILD_BENCHMARKS=OFF >/dev/null
    cmake --build "$folder" --parallel "$(nproc)" >/dev/null
    (cd "$folder" && cpack -G DEB >/dev/null)
    found=("$folder"/vychisleniya_*.deb)
    [ ${#found[@]} -eq 1 ] && [ -f "${found[0]}" ] || {
        echo "FAILED: cpack made no single package in $folder" >&2
        exit 1
    }
    packages+=("${found[0]}")
done

if ! cmp "${packages[@]}"; then
    echo "FAILED: the two packages differ" >&2
    if command -v diffoscope >/dev/null; then # shows where, when it is installed
        diffoscope "${packages[@]}" | head -n 60 >&2 || true
    fi
    exit 1
fi
echo "== The two packages are the same bytes: $(sha256sum "${packages[0]}" | cut -d' ' -f1)"
