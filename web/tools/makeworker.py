#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
"""Writes the page's offline worker (sw.js) for a built site.

Usage: makeworker.py --template web/page/sw.js --site SITE --version VERSION. The worker gets
the version, every file of the site (but itself) with its SHA-256, and a digest of them all, so
that any change to the site makes another worker, and the browser fetches the new files.
"""

import argparse
import hashlib
import json
import os

WORKER = "sw.js"
MARKER = "// site\n"


def site_files(site):
    files = {}
    for folder, _, names in os.walk(site):
        for name in names:
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, site).replace(os.sep, "/")
            if relative != WORKER:
                with open(path, "rb") as f:
                    files[relative] = hashlib.sha256(f.read()).hexdigest()
    return dict(sorted(files.items()))


def make_worker(template, version, files):
    build = hashlib.sha256(json.dumps([version, files]).encode()).hexdigest()[:16]
    table = json.dumps({"version": version, "build": build, "files": files}, indent=4)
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
