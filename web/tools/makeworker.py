#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
"""Writes the published site from the built page: its files under a folder named by their
digest, the page naming them there, and the offline worker (sw.js) that stores them.

Usage: makeworker.py --template web/page/sw.js --page PAGE --site SITE --version VERSION.
PAGE is the page as built (every file at its own name); SITE is made afresh. A file's path then
names its version, so whatever answers for it (the worker's cache, the browser's HTTP or memory
cache, the server) gives that version's bytes: a page never runs with another version's script,
style or face. The page, the worker, the manifest and the files a browser or a person looks for
by name keep their names. The worker gets the version, every file of the page (but itself)
with its SHA-256, which of them it stores only once the page first asks for them, and the
version's digest, so that any change to the page makes another worker, and the browser fetches
the new files.
"""

import argparse
import fnmatch
import hashlib
import json
import os
import re
import shutil

WORKER = "sw.js"
PAGE = "index.html"
MARKER = "// site\n"
# Kept at their names: the page and its worker; the manifest and its icons, which the browser
# remembers an installed app by; robots.txt, the teacher's note.
STABLE = (PAGE, WORKER, "manifest.webmanifest", "icons/*", "robots.txt", "README.txt")
# Read by people, never by the page: the teacher's note and the faces' licences (and the list of
# faces for the tools): in the zip, on the server, not stored for the page.
NOT_FETCHED = ("README.txt", "*/fonts/fonts.json", "*/fonts/*-copyright.txt")
# The faces' rarer characters, fetched only when typed text needs them: stored once first used.
LATER = ("*/fonts/*-more.woff2",)
# The attributes of the page that name its files.
REFERENCE = re.compile(r'\b(src|href|srcset)="([^"]*)"')


def _matches(name, patterns):
    return any(fnmatch.fnmatchcase(name, pattern) for pattern in patterns)


def _walk(folder):
    for parent, _, names in os.walk(folder):
        for name in names:
            yield os.path.relpath(os.path.join(parent, name), folder).replace(os.sep, "/")


def _digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def version_folder(version, page):
    """The folder of this version's files: a digest of the version and of every file of the
    page, so two builds that differ in any byte never share a folder, or a cache."""
    files = {name: _digest(os.path.join(page, name)) for name in sorted(_walk(page))
             if name != WORKER}
    return hashlib.sha256(json.dumps([version, files]).encode()).hexdigest()[:16]


def rewrite_page(text, folder, versioned):
    """The page with every reference to a versioned file pointing into folder; a reference to a
    file the page does not have is an error, not a page that breaks at run time."""
    def one(url):
        if url in versioned:
            return "{}/{}".format(folder, url)
        if re.match(r"[a-z]+:|#|/", url) or _matches(url, STABLE):
            return url
        raise ValueError("the page names {}, which it does not have".format(url))

    def attribute(match):
        name, value = match.groups()
        if name == "srcset":
            value = ", ".join(" ".join([one(part.split()[0])] + part.split()[1:])
                              for part in value.split(","))
        else:
            value = one(value)
        return '{}="{}"'.format(name, value)

    return REFERENCE.sub(attribute, text)


def publish(page, site, version):
    """Writes SITE from PAGE (but the worker); returns the version's folder name."""
    folder = version_folder(version, page)
    names = sorted(_walk(page))
    versioned = {name for name in names if not _matches(name, STABLE)}
    shutil.rmtree(site, ignore_errors=True)
    for name in names:
        target = os.path.join(site, folder, name) if name in versioned else os.path.join(site, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        if name == PAGE:
            with open(os.path.join(page, name), encoding="utf-8") as f:
                text = rewrite_page(f.read(), folder, versioned)
            with open(target, "w", encoding="utf-8") as f:
                f.write(text)
        elif name != WORKER:
            shutil.copyfile(os.path.join(page, name), target)
    return folder


def site_files(site):
    files = {name: _digest(os.path.join(site, name)) for name in _walk(site)
             if name != WORKER and not _matches(name, NOT_FETCHED)}
    return dict(sorted(files.items()))


def make_worker(template, version, files, build):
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
    parser.add_argument("--page", required=True)
    parser.add_argument("--site", required=True)
    parser.add_argument("--version", required=True)
    args = parser.parse_args()
    with open(args.template, encoding="utf-8") as f:
        template = f.read()
    build = publish(args.page, args.site, args.version)
    worker = make_worker(template, args.version, site_files(args.site), build)
    with open(os.path.join(args.site, WORKER), "w", encoding="utf-8") as f:
        f.write(worker)


if __name__ == "__main__":
    main()
