# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
"""The page generator reads fonts and colours where the window's description holds them: in the
widgets' font, palette and pixelSize properties."""

import json
import os
import re
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "web", "tools"))

import makesite  # noqa: E402
import makeworker  # noqa: E402
import uidesc  # noqa: E402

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

    def test_worker_lists_every_file_and_changes_with_any(self):
        template = "const x = 1;\nconst site = {}; // site\nconst y = 2;\n"
        with tempfile.TemporaryDirectory() as site:
            os.makedirs(os.path.join(site, "fonts"))
            for name, text in (("index.html", "a"), ("fonts/f.woff2", "b"), ("sw.js", "old")):
                with open(os.path.join(site, name), "w") as f:
                    f.write(text)
            files = makeworker.site_files(site)
            self.assertEqual(sorted(files), ["fonts/f.woff2", "index.html"], "all but the worker")
            worker = makeworker.make_worker(template, "1.2.3", files)
            table = json.loads(re.search(r"const site = (\{.*?\n\});", worker, re.S).group(1))
            self.assertEqual(table["version"], "1.2.3")
            self.assertEqual(table["files"], files)
            self.assertTrue(worker.startswith("const x = 1;\n") and worker.endswith("const y = 2;\n"))
            with open(os.path.join(site, "index.html"), "w") as f:
                f.write("changed")
            changed = makeworker.make_worker(template, "1.2.3", makeworker.site_files(site))
            self.assertNotEqual(changed, worker)
        with self.assertRaises(ValueError):
            makeworker.make_worker("no marker\n", "1", {})


if __name__ == "__main__":
    unittest.main()
