#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
"""Joins the page's script from its parts (web/page/app/), as the page loads it.

One classic script with the parts, in their order, inside one function: a page opened from a
folder runs it (a module would not load from file://), and nothing of it is global. With a folder
as its argument it prints the joined script (the linter reads it so, to see names used across
the parts).
"""

import os
import sys
import textwrap

# In the order they run: each part uses only what those before it set up, or what runs later
# through events.
PARTS = ("load-core.js", "calculation.js", "announce.js", "text.js", "verdict.js", "commands.js",
         "errorbox.js", "menubar.js", "focus.js", "viewport.js", "touch.js")
HEADER = """// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// The lesson window's behaviour in the page: reads the fields, hands them to the calculation
// core (the same C++ compiled to WebAssembly), and writes back the texts it returns. No rule of
// the calculation lives here. Texts typed by the user are only ever set as text, never markup.
// Joined from web/page/app/ (read the parts there, with their comments) by
// web/tools/joinscript.py, in this order:
{parts}
"use strict";

(() => {{
"""


def join(folder, parts=PARTS):
    """The parts, without their comment lines, one after the other inside one function."""
    bodies = []
    for name in parts:
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            lines = f.read().splitlines()
        # The parts' comments are for their readers here, not for each pupil's download (a
        # quarter of the script's bytes): lines that are only a comment stay out.
        lines = [line for line in lines if not line.lstrip().startswith("//")]
        while lines and not lines[0]:
            lines.pop(0)
        bodies.append("\n".join(lines).rstrip() + "\n")
    order = textwrap.fill(", ".join(parts) + ".", width=100, initial_indent="// ",
                          subsequent_indent="// ")
    return HEADER.format(parts=order) + "\n".join(bodies) + "})();\n"


if __name__ == "__main__":
    sys.stdout.write(join(sys.argv[1]))
