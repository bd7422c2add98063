# SPDX-FileCopyrightText: 2027 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# Sourced first by a benchmark's run.sh: strict mode, the sources' top folder, the project's
# shared functions, and the heading that says when, by what command and on what machine the
# figures were measured.
# shellcheck shell=bash
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
# shellcheck source=tools/lib/lib.sh
source tools/lib/lib.sh
measured_heading "benchmarks/$(basename "$(dirname "$0")")/run.sh" "$@"
