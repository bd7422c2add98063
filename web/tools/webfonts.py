# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
"""The window's faces as web fonts: Debian's Carlito and Liberation Sans converted to WOFF2.

Every glyph of each face is shipped. Each face is cut in two by Unicode range only so that a
browser fetches the part with Latin and Cyrillic for the window's own texts, and the rest only
when a typed text needs it. A cut face is a modified version under the SIL Open Font License, so
the files carry a name of their own (the licence reserves the originals' names); the page still
asks for the designed family first, so a computer that has it installed uses its own.
"""

import json
import os
import shutil
import subprocess

from fontTools import subset
from fontTools.ttLib import TTFont

# Which face stands in for which: the lesson's table, the one the desktop's build writes into
# its header.
FACES_JSON = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "lesson",
                          "faces.json")

# Stand-in -> name inside the cut files.
INNER_NAMES = {"Carlito": "Vychisleniya Labels", "Liberation Sans": "Vychisleniya Fields"}


def face_file(family):
    """The regular face of a family, as fontconfig finds it, and its package's copyright file.

    Asked of fontconfig, not read from a folder: Debian releases keep a face in different
    folders and packages (Liberation 2 moved from fonts-liberation2 to fonts-liberation).
    """
    found = subprocess.run(["fc-match", "-f", "%{file}\n%{family}",
                            family + ":style=Regular:fontformat=TrueType"],
                           capture_output=True, text=True, check=True).stdout.split("\n")
    if len(found) < 2 or family not in found[1].split(","):
        raise SystemExit("fontconfig has no {} face (its best match: {})".format(
            family, found[-1] or "none"))
    # The face's licence, from the package that installed it.
    owner = subprocess.run(["dpkg-query", "-S", found[0]], capture_output=True, text=True,
                           check=True).stdout.split(":")[0]
    return found[0], "/usr/share/doc/{}/copyright".format(owner)


def stand_ins(path=FACES_JSON):
    """Designed family -> stand-in, from the rows of faces.json."""
    with open(path, encoding="utf-8") as f:
        rows = json.load(f).get("standIns", [])
    if not rows:
        raise SystemExit("{}: no table of stand-in faces".format(path))
    return {row["designed"]: row["standIn"] for row in rows}

# What the window's own captions need, and what most typed Russian or English text needs.
MAIN_RANGES = [(0x20, 0x7E), (0xA0, 0xFF), (0x400, 0x45F), (0x490, 0x491), (0x2013, 0x2014),
               (0x2018, 0x201E), (0x2026, 0x2026), (0x2116, 0x2116), (0x20BD, 0x20BD)]


def _in_main(code):
    return any(low <= code <= high for low, high in MAIN_RANGES)


def _ranges(codes):
    ranges = []
    for code in sorted(codes):
        if ranges and code == ranges[-1][1] + 1:
            ranges[-1][1] = code
        else:
            ranges.append([code, code])
    return ranges


def _css_ranges(ranges):
    return ", ".join("U+{:X}".format(a) if a == b else "U+{:X}-{:X}".format(a, b)
                     for a, b in ranges)


def _rename(font, name):
    table = font["name"]
    ps = name.replace(" ", "")
    for record in table.names:
        if record.nameID in (1, 4, 16, 18, 21):
            table.setName(name, record.nameID, record.platformID, record.platEncID, record.langID)
        elif record.nameID == 3:
            table.setName(ps + "-Regular-Web", 3, record.platformID, record.platEncID,
                          record.langID)
        elif record.nameID == 6:
            table.setName(ps + "-Regular", 6, record.platformID, record.platEncID, record.langID)


def _cut(source, codes, name, out):
    font = TTFont(source)
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.glyph_names = False
    # No TrueType hints: browsers on Linux, Android and iOS draw without them (the page is the
    # same picture, pixel for pixel), and they were a third of each face's bytes.
    options.hinting = False
    options.flavor = "woff2"
    # Newer fontTools recomputes the code pages a cut covers, older ones keep the face's: kept,
    # so that every release writes the same bytes.
    options.prune_codepage_ranges = False
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=codes)
    subsetter.subset(font)
    _rename(font, name)
    font.flavor = "woff2"
    # The face's own date, not the build's, so that a build writes the same bytes every time.
    font.recalcTimestamp = False
    font.save(out)


def _slug(family):
    return family.lower().replace(" ", "-")


def build(families, out_dir):
    """Writes the faces for the designed families into out_dir/fonts; returns the CSS."""
    fonts_dir = os.path.join(out_dir, "fonts")
    os.makedirs(fonts_dir, exist_ok=True)
    css = []
    manifest = {}
    table = stand_ins()
    for family in families:
        if family not in table:
            continue
        stand_in = table[family]
        source, copyright_file = face_file(stand_in)
        inner = INNER_NAMES[stand_in]
        codes = set(TTFont(source).getBestCmap())
        main = {c for c in codes if _in_main(c)}
        more = codes - main
        slug = _slug(stand_in)
        parts = []
        for part, part_codes in (("main", main), ("more", more)):
            if not part_codes:
                continue
            file_name = "{}-{}.woff2".format(slug, part)
            _cut(source, part_codes, inner, os.path.join(fonts_dir, file_name))
            parts.append(file_name)
            css.append(
                "@font-face {{\n"
                "    font-family: \"{family}\";\n"
                "    src: local(\"{family}\"), url(\"fonts/{file}\") format(\"woff2\");\n"
                "    font-display: block;\n"
                "    unicode-range: {ranges};\n"
                "}}\n".format(family=family, file=file_name, ranges=_css_ranges(_ranges(part_codes))))
        licence = "{}-copyright.txt".format(slug)
        shutil.copyfile(copyright_file, os.path.join(fonts_dir, licence))
        manifest[family] = {"standIn": stand_in, "files": parts, "licence": licence}
    with open(os.path.join(fonts_dir, "fonts.json"), "w", encoding="utf-8") as f:
        json.dump(manifest, f, ensure_ascii=False, indent=1)
    return "".join(css)
