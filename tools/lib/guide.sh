# SPDX-FileCopyrightText: 2027 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# Sourced by the checks that follow the administrator's guide (docs/administrator.md): its
# blocks marked <!-- checked: NAME --> are what they run, so the way to find one is written once.
# shellcheck shell=bash

# guide_lines NAME [GUIDE]: the shell block that follows the line <!-- checked: NAME --> in the
# guide (docs/administrator.md unless given), as it stands; nothing if there is none.
guide_lines() {
    awk -v mark="<!-- checked: $1 -->" '
        $0 ~ "^ *" mark "$" { found = 1; next }
        found && /^ *```/ { if (inside) exit; inside = 1; next }
        inside { print }' "${2:-docs/administrator.md}"
}
