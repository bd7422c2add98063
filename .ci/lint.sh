#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# CI's first stage, before anything is built: the commit subjects, the C++ formatting, the
# licence notices, the shell scripts and the JavaScript. A minute at most, so that a slip of
# form fails CI at its start, not after the long stages.
#   bash .ci/lint.sh
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/lib/lib.sh
source tools/lib/lib.sh

# The linters alone, without the test tools or Qt (nocheck, --indep-only).
bash tools/lib/build-deps.sh --indep-only nocheck,pkg.vychisleniya.lint

echo "== Commit subjects: at most 72 characters, \"part: what now holds\", no merges"
bash .ci/commit-subjects.sh

echo "== Formatting (clang-format against .clang-format)"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror

echo "== Licence notices (REUSE)"
reuse lint >/dev/null || reuse lint

echo "== Shell scripts (shellcheck)"
# Every committed script: *.sh, and the files that start as a shell script.
mapfile -t scripts < <({
    git ls-files '*.sh'
    git grep -lE '^#!(/usr/bin/env |/bin/)(ba)?sh' -- ':!*.sh'
} | sort -u)
shellcheck -x "${scripts[@]}"
echo "${#scripts[@]} scripts clean"

echo "== JavaScript (Biome)"
bash tools/lib/lint-js.sh
