#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
"""The README, docs/*.md, tools/README.md and CONTRIBUTING.md: every relative link leads to a
file, every #anchor to a heading (named as GitHub names it), and every document but the README is
linked from another one.

    python3 links.py SOURCE_DIR
"""
import pathlib
import re
import sys

LINK = re.compile(r"!?\[[^\]]*\]\(([^)\s]+)\)")


def prose(text):
    """The text without fenced blocks and code spans, where a bracket is not a link."""
    text = re.sub(r"^```.*?^```", "", text, flags=re.S | re.M)
    return re.sub(r"`[^`\n]*`", "", text)


def anchors(path):
    """GitHub's names for a document's headings: lower case, without punctuation, spaces as
    hyphens, and a repeated name numbered."""
    seen = {}
    names = set()
    text = re.sub(r"^```.*?^```", "", path.read_text(encoding="utf-8"), flags=re.S | re.M)
    for heading in re.findall(r"^#{1,6} +(.+?) *#* *$", text, flags=re.M):
        name = re.sub(r"[^\w\- ]", "", heading.replace("`", "").lower()).replace(" ", "-")
        count = seen.get(name, 0)
        seen[name] = count + 1
        names.add(name if count == 0 else f"{name}-{count}")
    return names


def main(source):
    documents = [source / "README.md", *sorted((source / "docs").glob("*.md")),
                 source / "tools" / "README.md", source / "CONTRIBUTING.md"]
    faults = []
    linked = set()
    for document in documents:
        for target in LINK.findall(prose(document.read_text(encoding="utf-8"))):
            if re.match(r"[a-z][a-z0-9+.-]*:", target):
                continue  # another site: not this check's business
            file, _, anchor = target.partition("#")
            path = (document.parent / file).resolve() if file else document
            where = f"{document.relative_to(source)}: {target}"
            if not path.exists():
                faults.append(f"{where}: no such file")
                continue
            if path != document:
                linked.add(path)
            if anchor and (path.suffix != ".md" or anchor not in anchors(path)):
                faults.append(f"{where}: no heading of that name")
    for document in documents[1:]:
        if document.resolve() not in linked:
            faults.append(f"{document.relative_to(source)}: no other document links to it")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(pathlib.Path(sys.argv[1]).resolve()))
