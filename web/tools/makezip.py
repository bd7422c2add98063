#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
"""Packs the built site into one zip for a school's web server or a USB stick.

Usage: makezip.py SITE_FOLDER TOP_FOLDER_NAME OUTPUT.zip. The entries are sorted and dated
alike, so the same site gives the same bytes.
"""

import os
import sys
import zipfile

EPOCH = (2026, 1, 1, 0, 0, 0)


def main():
    site, top, out = sys.argv[1:4]
    files = []
    for folder, _, names in os.walk(site):
        for name in names:
            path = os.path.join(folder, name)
            files.append(os.path.relpath(path, site))
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    with zipfile.ZipFile(out, "w", compression=zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        for relative in sorted(files):
            info = zipfile.ZipInfo(top + "/" + relative.replace(os.sep, "/"), EPOCH)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            with open(os.path.join(site, relative), "rb") as f:
                archive.writestr(info, f.read())


if __name__ == "__main__":
    main()
