#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
"""Writes the page's offline worker (sw.js) for a built site.

Usage: makeworker.py --template web/page/sw.js --site SITE --version VERSION. The worker gets
the version, every file of the page (but itself) with its SHA-256, which of them it stores only
once the page first asks for them, and a digest of all the files, so that any change to the site
makes another worker, and the browser fetches the new files.
"""

import argparse
import fnmatch
import hashlib
import json
import os

WORKER = "sw.js"
MARKER = "// site\n"
# Read by people, never by the page: the teacher's note and the faces' licences (and the list of
# faces for the tools): in the zip, on the server, not stored for the page.
NOT_FETCHED = ("README.txt", "fonts/fonts.json", "fonts/*-copyright.txt")
# The faces' rarer characters, fetched only when typed text needs them: stored once first used.
LATER = ("fonts/*-more.woff2",)


def _matches(name, patterns):
    return any(fnmatch.fnmatchcase(name, pattern) for pattern in patterns)


def site_files(site):
    files = {}
    for folder, _, names in os.walk(site):
        for name in names:
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, site).replace(os.sep, "/")
            if relative != WORKER and not _matches(relative, NOT_FETCHED):
                with open(path, "rb") as f:
                    files[relative] = hashlib.sha256(f.read()).hexdigest()
    return dict(sorted(files.items()))


def make_worker(template, version, files):
    build = hashlib.sha256(json.dumps([version, files]).encode()).hexdigest()[:16]
    later = [name for name in files if _matches(name, LATER)]
    table = json.dumps({"version": version, "build": build, "files": files, "later": later},
                       indent=4)
    lines = template.splitlines(keepends=True)
    marked = [n for n, line in enumerate(lines) if line.endswith(MARKER)]
    if len(marked) != 1:
        raise ValueError("the worker's template must hold one line ending in " + MARKER.strip())
    lines[marked[0]] = "const site = {};\n".format(table)
    return "".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--template", required=True)
    parser.add_argument("--site", required=True)
    parser.add_argument("--version", required=True)
    args = parser.parse_args()
    with open(args.template, encoding="utf-8") as f:
        template = f.read()
    worker = make_worker(template, args.version, site_files(args.site))
    with open(os.path.join(args.site, WORKER), "w", encoding="utf-8") as f:
        f.write(worker)


if __name__ == "__main__":
    main()
