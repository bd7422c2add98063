# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
"""The page generator reads fonts and colours where the window's description holds them: in the
widgets' font, palette and pixelSize properties."""

import json
import os
import re
import struct
import sys
import tempfile
import unittest
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "web", "tools"))

import makesite  # noqa: E402
import makeworker  # noqa: E402
import narrow  # noqa: E402
import pngpicture  # noqa: E402
import uidesc  # noqa: E402
import webfonts  # noqa: E402
from fontTools.ttLib import TTFont  # noqa: E402

REPO = os.path.join(os.path.dirname(__file__), "..", "..")

PROPERTIES_UI = """<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>TForm1</class>
 <widget class="QMainWindow" name="Form1">
  <property name="geometry"><rect><x>0</x><y>0</y><width>300</width><height>200</height></rect></property>
  <property name="windowTitle"><string>Вычисления</string></property>
  <widget class="QWidget" name="centralwidget">
   <property name="autoFillBackground"><bool>true</bool></property>
   <property name="palette"><palette><active>
    <colorrole role="Window"><brush brushstyle="SolidPattern"><color alpha="255"><red>0</red><green>128</green><blue>0</blue></color></brush></colorrole>
   </active></palette></property>
   <widget class="QLabel" name="Label1">
    <property name="geometry"><rect><x>40</x><y>16</y><width>195</width><height>18</height></rect></property>
    <property name="font"><font><family>Calibri</family><pointsize>12</pointsize><underline>true</underline></font></property>
    <property name="palette"><palette><active>
     <colorrole role="WindowText"><brush brushstyle="SolidPattern"><color alpha="255"><red>255</red><green>255</green><blue>255</blue></color></brush></colorrole>
    </active></palette></property>
    <property name="text"><string>Подпись &amp; &lt;b&gt;</string></property>
    <property name="buddy"><cstring>Edit1</cstring></property>
   </widget>
   <widget class="QLineEdit" name="Edit1">
    <property name="geometry"><rect><x>240</x><y>16</y><width>137</width><height>21</height></rect></property>
    <property name="font"><font><family>MS Sans Serif</family></font></property>
    <property name="pixelSize" stdset="0"><number>11</number></property>
   </widget>
  </widget>
 </widget>
 <tabstops><tabstop>Edit1</tabstop></tabstops>
</ui>
"""


def rule(css, selector):
    start = css.index(selector + " {")
    return css[start:css.index("}", start)]


class Generator(unittest.TestCase):
    def test_font_and_palette_properties(self):
        with tempfile.NamedTemporaryFile("w", suffix=".ui", delete=False, encoding="utf-8") as f:
            f.write(PROPERTIES_UI)
        try:
            window = uidesc.read(f.name)
        finally:
            os.unlink(f.name)
        css = makesite.make_css(window, "", "")
        label = rule(css, "#Label1")
        self.assertIn('font-family: "Calibri";', label)
        self.assertIn("font-size: 16px;", label)
        self.assertIn("text-decoration: underline;", label)
        self.assertIn("color: rgb(255, 255, 255);", label)
        self.assertIn("left: 40px;", label)
        self.assertIn("background-color: rgb(0, 128, 0);", rule(css, "#centralwidget"))
        self.assertIn("font-size: 11px;", rule(css, "#Edit1"))
        self.assertEqual(makesite.families_in(window), ["Calibri", "MS Sans Serif"])
        page = makesite.make_html(window, "test")
        self.assertIn('<label id="Label1" class="QLabel" for="Edit1">Подпись &amp; &lt;b&gt;</label>',
                      page)
        self.assertIn('id="Edit1" class="QLineEdit" autofocus', page)

    def test_faces_of_the_window(self):
        window = uidesc.read(os.path.join(REPO, "src", "form", "tform1.ui"))
        css = makesite.make_css(window, "", "")
        self.assertEqual(makesite.families_in(window), ["MS Sans Serif", "Calibri"])
        client = rule(css, "#centralwidget")
        self.assertIn('font-family: "MS Sans Serif";', client)
        self.assertIn("font-size: 11px;", client)
        self.assertIn("color: rgb(255, 255, 0);", client)
        self.assertIn("background-color: rgb(0, 128, 0);", client)
        label = rule(css, "#Label13")
        self.assertIn('font-family: "Calibri";', label)
        self.assertIn("font-size: 16px;", label)
        self.assertIn("text-decoration: underline;", label)
        self.assertIn("color: rgb(255, 255, 255);", label)
        self.assertEqual(window.title, "Вычисления")
        self.assertEqual([item.name for item in window.menu], ["N1", "N4"])
        self.assertEqual([item.name for item in window.menu[0].items], ["N2", "N3"])

    def test_menu_bar_height_from_the_description(self):
        menu_bar = ('  <widget class="QMenuBar" name="MainMenu1"><property name="geometry"><rect>'
                    '<x>0</x><y>0</y><width>300</width><height>24</height></rect></property>'
                    '</widget>\n </widget>\n <tabstops>')
        window = read_ui(PROPERTIES_UI.replace(" </widget>\n <tabstops>", menu_bar, 1))
        css = makesite.make_css(window, "", "")
        self.assertIn("height: 24px;", rule(css, "#MainMenu1"))
        self.assertIn("height: 224px;", rule(css, "#Form1"))
        self.assertIn("height: 200px;", rule(css, "#centralwidget"))


def read_ui(text):
    with tempfile.NamedTemporaryFile("w", suffix=".ui", delete=False, encoding="utf-8") as f:
        f.write(text)
    try:
        return uidesc.read(f.name)
    finally:
        os.unlink(f.name)


class App(unittest.TestCase):
    def test_theme_colour_is_the_client_areas_green(self):
        self.assertEqual(makesite.window_colour(read_ui(PROPERTIES_UI)), "#008000")
        window = uidesc.read(os.path.join(REPO, "src", "form", "tform1.ui"))
        self.assertEqual(makesite.window_colour(window), "#008000")
        without = PROPERTIES_UI.replace("<red>0</red><green>128</green>", "<red>0</red><green>64</green>")
        self.assertEqual(makesite.window_colour(read_ui(without)), "#004000")

    def test_manifest(self):
        window = uidesc.read(os.path.join(REPO, "src", "form", "tform1.ui"))
        sizes = makesite.icon_sizes(os.path.join(REPO, "assets", "icons"))
        self.assertTrue(any(size >= 144 for size in sizes), "an icon large enough to install")
        manifest = json.loads(makesite.make_manifest(window, sizes))
        self.assertEqual((manifest["name"], manifest["lang"], manifest["display"], manifest["theme_color"]),
                         ("Вычисления", "ru", "standalone", "#008000"))
        self.assertEqual([icon["sizes"] for icon in manifest["icons"]], ["{0}x{0}".format(n) for n in sizes])

    def test_site_keeps_each_version_in_a_folder_of_its_digest(self):
        template = "const x = 1;\nconst site = {}; // site\nconst y = 2;\n"
        page_html = ('<link href="style.css"><script src="app.js"></script><a href="#x"></a>'
                     '<img src="assets/p.png" srcset="assets/p.png 1x, assets/p@2x.png 2x">')
        with tempfile.TemporaryDirectory() as work:
            page, site = os.path.join(work, "page"), os.path.join(work, "site")
            for name, text in (("index.html", page_html), ("style.css", "s"), ("app.js", "a"),
                               ("assets/p.png", "p"), ("assets/p@2x.png", "q"), ("fonts/f-main.woff2", "b"),
                               ("fonts/f-more.woff2", "c"), ("fonts/f-copyright.txt", "d"),
                               ("README.txt", "e"), ("manifest.webmanifest", "m"), ("sw.js", "old")):
                os.makedirs(os.path.dirname(os.path.join(page, name)), exist_ok=True)
                with open(os.path.join(page, name), "w") as f:
                    f.write(text)
            os.makedirs(os.path.join(site, "stale"))
            folder = makeworker.publish(page, site, "1.2.3")
            self.assertRegex(folder, r"^[0-9a-f]{16}$")
            self.assertFalse(os.path.exists(os.path.join(site, "stale")), "the site is made afresh")
            with open(os.path.join(site, "index.html")) as f:
                self.assertEqual(f.read(), page_html.replace('"style.css"', '"{0}/style.css"')
                                 .replace('"app.js"', '"{0}/app.js"').replace("assets/", "{0}/assets/")
                                 .format(folder))
            files = makeworker.site_files(site)
            self.assertEqual(sorted(files), sorted(["index.html", "manifest.webmanifest"] + [
                folder + "/" + name for name in ("style.css", "app.js", "assets/p.png", "assets/p@2x.png",
                                                 "fonts/f-main.woff2", "fonts/f-more.woff2")]),
                             "what the page fetches, but the worker and what people read")
            worker = makeworker.make_worker(template, "1.2.3", files, folder)
            table = json.loads(re.search(r"const site = (\{.*?\n\});", worker, re.S).group(1))
            self.assertEqual((table["version"], table["build"], table["files"]), ("1.2.3", folder, files))
            self.assertEqual(table["later"], [folder + "/fonts/f-more.woff2"], "rare faces stored when first used")
            self.assertTrue(worker.startswith("const x = 1;\n") and worker.endswith("const y = 2;\n"))
            # Any byte changed, the kept names' files too, names another folder.
            for name in ("app.js", "manifest.webmanifest"):
                with open(os.path.join(page, name), "a") as f:
                    f.write("changed")
                changed = makeworker.publish(page, site, "1.2.3")
                self.assertNotEqual(changed, folder, name)
                folder = changed
            self.assertNotEqual(makeworker.publish(page, site, "1.2.4"), folder, "the version")
            with open(os.path.join(page, "index.html"), "w") as f:
                f.write('<script src="gone.js"></script>')
            with self.assertRaisesRegex(ValueError, "gone.js"):
                makeworker.publish(page, site, "1.2.3")
        with self.assertRaises(ValueError):
            makeworker.make_worker("no marker\n", "1", {}, "0")



def bmp(width, height, pixels):
    """A 24-bit BMP of rows of (r, g, b), top row first; bottom-up as BMPs are, unless height < 0."""
    stride = (width * 3 + 3) // 4 * 4
    rows = [b"".join(bytes((b, g, r)) for r, g, b in row).ljust(stride, b"\0") for row in pixels]
    data = b"".join(rows if height < 0 else reversed(rows))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    return header + info + data


def png_pixels(data):
    """The rows of an 8-bit RGB PNG, decoded here (filters undone) apart from the encoder."""
    assert data[:8] == pngpicture.SIGNATURE
    at, idat, chunks = 8, b"", []
    while at < len(data):
        length, kind = struct.unpack_from(">I4s", data, at)
        body = data[at + 8:at + 8 + length]
        chunks.append(kind)
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack_from(">IIBB", body)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    assert (depth, colour) == (8, 2) and chunks == [b"IHDR", b"IDAT", b"IEND"], chunks
    raw, stride, rows, previous = zlib.decompress(idat), width * 3, [], bytes(width * 3)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 3] if i >= 3 else 0
            b = previous[i]
            c = previous[i - 3] if i >= 3 else 0
            p = a + b - c
            paeth = a if abs(p - a) <= abs(p - b) and abs(p - a) <= abs(p - c) else (
                b if abs(p - b) <= abs(p - c) else c)
            line[i] = (line[i] + [0, a, b, (a + b) // 2, paeth][kind]) & 255
        rows.append([tuple(line[x * 3:x * 3 + 3]) for x in range(width)])
        previous = bytes(line)
    return width, height, rows


class Pictures(unittest.TestCase):
    def test_png_holds_the_bmps_pixels(self):
        # Three pixels a row leave a padded BMP row; varied pixels exercise every PNG filter.
        pixels = [[((x * 97 + y * 31) % 256, (x * 13) % 256, (y * 200 + x) % 256) for x in range(3)]
                  for y in range(5)]
        for height in (5, -5):
            width, rows_height, rows = png_pixels(pngpicture.bmp_to_png(bmp(3, height, pixels)))
            self.assertEqual((width, rows_height, rows), (3, 5, pixels), "height {}".format(height))

    def test_refuses_what_it_cannot_keep_exactly(self):
        data = bytearray(bmp(3, 2, [[(1, 2, 3)] * 3] * 2))
        for where, value in ((28, 32), (30, 1)):  # 32 bits a pixel; run-length compression
            changed = bytearray(data)
            struct.pack_into("<H" if where == 28 else "<I", changed, where, value)
            with self.assertRaises(ValueError):
                pngpicture.bmp_to_png(bytes(changed))
        with self.assertRaises(ValueError):
            pngpicture.bmp_to_png(bytes(data[:-4]))


class Faces(unittest.TestCase):
    def test_a_cut_takes_nothing_from_the_build_or_the_fonttools_release(self):
        source, _ = webfonts.face_file("Carlito")
        face = TTFont(source)
        with tempfile.TemporaryDirectory() as folder:
            out = os.path.join(folder, "cut.woff2")
            webfonts._cut(source, set(range(0x41, 0x5B)), "Vychisleniya Labels", out)
            cut = TTFont(out)
            self.assertEqual(cut["head"].modified, face["head"].modified)
            self.assertEqual((cut["OS/2"].ulCodePageRange1, cut["OS/2"].ulCodePageRange2),
                             (face["OS/2"].ulCodePageRange1, face["OS/2"].ulCodePageRange2))


class NarrowLayout(unittest.TestCase):
    def test_each_picture_keeps_its_name_and_formulas(self):
        window = uidesc.read(os.path.join(REPO, "src", "form", "tform1.ui"))
        groups = {g[0].name: sorted(w.name for w in g[1:]) for g in narrow.solid_groups(window)}
        self.assertEqual(groups, {
            "Image1": ["Label17", "Label21", "Label22", "Label6"],
            "Image2": ["Label19", "Label23", "Label24", "Label7"],
            "Image3": ["Label18", "Label25", "Label26", "Label8"],
            "Image4": ["Label20", "Label27", "Label9"],
        })
        self.assertEqual([w.name for w in narrow.headings(window, list(narrow.solid_groups(window)))],
                         ["Label5"])

    def test_blocks_follow_the_windows_reading_order(self):
        window = uidesc.read(os.path.join(REPO, "src", "form", "tform1.ui"))
        found = [(kind, members[0].name) for kind, members in
                 narrow.blocks(window, makesite.page_order(window))]
        self.assertEqual(found, [
            ("pair", "Label1"), ("choice", "Label2"), ("single", "Label3"), ("pair", "Label4"),
            ("solids", "Label5"), ("pair", "Label10"), ("pair", "Label11"), ("pair", "Label12"),
            ("pair", "Label16"), ("pair", "Label13"), ("pair", "Label15"), ("pair", "Label14"),
            ("single", "Button3")])
        self.assertLessEqual(narrow.two_column_width(window), 600)


if __name__ == "__main__":
    unittest.main()
