#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# The web edition's load benchmark: bash benchmarks/web/run.sh [runs]. Builds the site and the
# baseline page, then prints medians (see bench.js); never fails on a time.
# shellcheck source=benchmarks/preamble.sh
source "$(dirname "$0")/../preamble.sh"
# The web edition's tools and Chromium.
bash tools/lib/build-deps.sh pkg.vychisleniya.web >&2
bash tools/lib/npm-packages.sh >&2
bash tools/web.sh build >/dev/null
site=build/web/site
baseline=build/web/baseline
/usr/bin/python3 web/tools/makesite.py --ui src/form/tform1.ui --assets assets --page web/page \
    --version bench --out "$baseline" --baseline
echo "== Bytes of the site's files, as stored and compressed (gzip -9; fonts and PNGs as they are)"
total=0
total_gz=0
while IFS= read -r file; do
    size=$(stat -c %s "$file")
    case "$file" in
    *.woff2 | *.png) gz=$size ;;
    *) gz=$(gzip -9c "$file" | wc -c) ;;
    esac
    printf '  %-40s %8d %8d\n' "${file#"$site"/}" "$size" "$gz"
    total=$((total + size))
    total_gz=$((total_gz + gz))
done < <(find "$site" -type f ! -name '*.txt' ! -name '*.json' | sort)
printf '  %-40s %8d %8d\n' "all (every face's both parts, both picture sets)" "$total" "$total_gz"
echo "== Loading, ${1:-15} runs each"
node benchmarks/web/bench.js "$PWD/$site" "$PWD/$baseline" "${1:-15}"
echo "== A first visit on a slow network (1.6 Mbit/s, 150 ms round trip), a large phone and a computer"
node benchmarks/web/slow-network.js "$PWD/$site" "$PWD/$baseline"
