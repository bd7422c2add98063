#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
"""Builds the web edition's page from the window's description.

Writes index.html (the controls by their names, in the description's tab order, with their
captions and accessible names), style.css (geometry, fonts and colours from the description),
the faces, the pictures and the page's script into the output folder.
"""

import argparse
import html
import json
import os
import re
import shutil

import joinscript
import narrow
import pngpicture
import uidesc
import webfonts

# The page's own texts, which the desktop takes from its window system.
OK_TEXT = "OK"
DETAILS_TEXT = "Показать подробности..."
ENDED_TEXT = "Урок окончен. Эту страницу можно закрыть."
AGAIN_TEXT = "Начать снова"
MENU_NAME = "Главное меню"
# What a search engine shows of the page, and the file that lets it in.
DESCRIPTION = ("Вычисления: площадь поверхности и объём параллелепипеда, пирамиды, цилиндра и "
               "шара по их размерам, урок геометрии в браузере.")
ROBOTS = "robots.txt"
ROBOTS_TEXT = "User-agent: *\nAllow: /\n"
# The device's own width, zoom allowed: below the window's width the page reflows (narrow.css).
VIEWPORT = "width=device-width, initial-scale=1"
# The page's script, which loads the core itself once the window is drawn, and the one that keeps
# the page for offline use.
SCRIPTS = '<script src="app.js" defer></script>\n<script src="offline.js" defer></script>\n'
# The core, which the page's script loads once the window is drawn.
CORE = "core.js"
# The web app manifest and the icons it offers, as assets/icons holds them (vychisleniya-SIZE.png).
MANIFEST = "manifest.webmanifest"
ICON_NAME = re.compile(r"vychisleniya-(\d+)\.png$")
# Content security policy: the page's own files only. WebAssembly needs its compile permission;
# the offline worker and the manifest are the page's own files too. Reading its own files
# (connect-src) lets an audit read the site's robots.txt in the page's context, as Lighthouse does.
CSP = ("default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; "
       "img-src 'self'; font-src 'self'; connect-src 'self'; worker-src 'self'; "
       "manifest-src 'self'; base-uri 'none'; form-action 'none'")


def esc(text):
    return html.escape(text, quote=True)


def declarations(decls):
    return "".join("    {}: {};\n".format(k, v) for k, v in decls.items())


def families_in(window):
    names = []
    for style in [window.client_style] + [w.style for w in window.widgets]:
        if "font-family" in style:
            names.append(style["font-family"].strip("\"'"))
    seen = []
    for name in names:
        if name not in seen:
            seen.append(name)
    return seen


def classes(widget):
    # A custom widget counts as its base class (ui::VerdictLabel is a QLabel).
    base = {"label": "QLabel", "edit": "QLineEdit", "button": "QPushButton", "picture": "QLabel"}
    names = [base[widget.kind]]
    if widget.cls != names[0] and "::" not in widget.cls:
        names.append(widget.cls)
    return " ".join(names)


def data_attributes(widget):
    return "".join(' data-{}="{}"'.format(esc(k), esc(v)) for k, v in widget.dynamic.items())


def element(widget, window, live):
    attrs = 'id="{}" class="{}"{}'.format(esc(widget.name), classes(widget), data_attributes(widget))
    # As when the window opens: the keyboard on the first control of the tab order.
    if window.tab_order and widget.name == window.tab_order[0]:
        attrs += " autofocus"
    if widget.kind == "edit":
        return '<input {} type="text" autocomplete="off" spellcheck="false">'.format(attrs)
    if widget.described_by:
        attrs += ' aria-describedby="{}"'.format(esc(widget.described_by))
    if widget.kind == "button":
        return '<button {} type="button">{}</button>'.format(attrs, esc(widget.text))
    if widget.kind == "picture":
        name = widget.picture
        return ('<img {} src="assets/{n}.png" srcset="assets/{n}.png 1x, assets/{n}@2x.png 2x" '
                'width="{w}" height="{h}" alt="{alt}">'.format(
                    attrs, n=esc(name), w=widget.width, h=widget.height,
                    alt=esc(widget.accessible_name)))
    if widget.buddy:
        return '<label {} for="{}">{}</label>'.format(attrs, esc(widget.buddy), esc(widget.text))
    if widget.name in live:
        # The verdict: announced when it changes, and always plain text.
        return '<p {} role="status" aria-live="polite">{}</p>'.format(attrs, esc(widget.text))
    return '<p {}>{}</p>'.format(attrs, esc(widget.text))


def page_order(window):
    """The controls in the tab order; each label just before its field, others as described."""
    by_name = {w.name: w for w in window.widgets}
    buddies = {w.buddy: w for w in window.widgets if w.buddy}
    focusable = [n for n in window.tab_order if n in by_name]
    focusable += [w.name for w in window.widgets
                  if w.kind in ("edit", "button") and w.name not in focusable]
    described = [w.name for w in window.widgets]
    placed = []
    for name in focusable:
        position = described.index(name)
        for other in described[:position]:
            w = by_name[other]
            if other not in placed and w.kind not in ("edit", "button") and not w.buddy:
                placed.append(other)
        if name in buddies and buddies[name].name not in placed:
            placed.append(buddies[name].name)
        placed.append(name)
    placed += [n for n in described if n not in placed]
    return [by_name[n] for n in placed]


def menu_html(window):
    parts = ['<div id="MainMenu1" class="QMenuBar" role="menubar" aria-label="{}">'.format(
        esc(MENU_NAME))]
    first = True
    for item in window.menu:
        tabindex = "0" if first else "-1"
        first = False
        if item.items:
            parts.append('<div class="QMenuHolder">')
            parts.append('<button id="{n}" type="button" class="QMenuBarItem" role="menuitem" '
                         'aria-haspopup="menu" aria-expanded="false" aria-controls="{n}-menu" '
                         'tabindex="{t}">{text}</button>'.format(n=esc(item.name), t=tabindex,
                                                                 text=esc(item.text)))
            parts.append('<div id="{n}-menu" class="QMenu" role="menu" aria-labelledby="{n}" '
                         'hidden>'.format(n=esc(item.name)))
            for sub in item.items:
                parts.append('<button id="{}" type="button" class="QMenuItem" role="menuitem" '
                             'tabindex="-1">{}</button>'.format(esc(sub.name), esc(sub.text)))
            parts.append('</div></div>')
        else:
            parts.append('<button id="{}" type="button" class="QMenuBarItem" role="menuitem" '
                         'tabindex="{}">{}</button>'.format(esc(item.name), tabindex,
                                                             esc(item.text)))
    parts.append('</div>')
    return "\n".join(parts)


def app_head(window):
    """The window's green for the browser's title bar; offline.js links the manifest."""
    return '<meta name="theme-color" content="{}">\n'.format(esc(window_colour(window)))


def preload_links(core=CORE):
    """The core, asked for with the page itself: app.js compiles it once the window is drawn,
    and would only ask for it then, one round trip and its whole transfer later. (A face cannot
    be asked for so: Chromium refuses a font's preload to a page opened from a folder.)"""
    return '<link rel="preload" href="{}" as="script">\n'.format(esc(core))


def make_html(window, version, baseline=False, preloads=""):
    # A label empty in the description is one the program writes: the verdict.
    live = {w.name for w in window.widgets if w.kind == "label" and not w.text and not w.buddy}
    controls = "\n".join(element(w, window, live) for w in page_order(window))
    first_focus = window.tab_order[0] if window.tab_order else ""
    return """<!DOCTYPE html>
<html lang="ru">
<head>
<meta charset="utf-8">
<meta http-equiv="Content-Security-Policy" content="{csp}">
<meta name="viewport" content="{viewport}">
<meta name="description" content="{description}">
<meta name="generator" content="vychisleniya-web {version}">
<title>{title}</title>
<link rel="icon" href="assets/icon.ico">
{app}<link rel="stylesheet" href="style.css">
{preloads}{scripts}</head>
<body data-first-focus="{first}">
<div id="{form}" class="QMainWindow">
{menu}
<main id="{client}" class="QWidget">
{controls}
<p id="Announcement" class="announcement" aria-live="polite" aria-atomic="true"></p>
</main>
</div>
<section id="Ended" hidden>
<p id="EndedText">{ended}</p>
<button id="Again" type="button">{again}</button>
</section>
<dialog id="ErrorBox" role="alertdialog" aria-modal="true" aria-labelledby="ErrorTitle" aria-describedby="ErrorText">
<p id="ErrorTitle" class="title">{title}</p>
<div class="body"><span class="icon" aria-hidden="true"></span><p id="ErrorText"></p></div>
<details id="ErrorDetails" hidden><summary>{details}</summary><p id="ErrorWhole" tabindex="0"></p></details>
<div class="buttons"><button id="ErrorOk" type="button">{ok}</button></div>
</dialog>
</body>
</html>
""".format(csp=esc(CSP), scripts="" if baseline else SCRIPTS, viewport=esc(VIEWPORT),
           description=esc(DESCRIPTION),
           app="" if baseline else app_head(window), preloads=preloads,
           version=esc(version), title=esc(window.title), first=esc(first_focus), form=esc(window.name), menu=menu_html(window),
           client=esc(window.client), controls=controls, ended=esc(ENDED_TEXT),
           again=esc(AGAIN_TEXT), ok=esc(OK_TEXT), details=esc(DETAILS_TEXT))


def window_colour(window):
    """The client area's background (its palette's Window colour) as #rrggbb."""
    value = window.client_style.get("background-color", "").strip()
    rgb = re.fullmatch(r"rgba?\((\d+),\s*(\d+),\s*(\d+)(?:,[^)]*)?\)", value)
    if not rgb:
        raise ValueError("the description gives the window no background colour")
    return "#{:02x}{:02x}{:02x}".format(*(int(c) for c in rgb.groups()))


def icon_sizes(icons_folder):
    """The sizes of the program's square PNG icons, smallest first."""
    sizes = [int(m.group(1)) for m in map(ICON_NAME.match, os.listdir(icons_folder)) if m]
    return sorted(sizes)


def make_manifest(window, sizes):
    """The web app manifest: the window's name and green, installable as an app of its own."""
    return json.dumps({
        "id": "./",
        "name": window.title,
        "short_name": window.title,
        "lang": "ru",
        "dir": "ltr",
        "start_url": "./",
        "scope": "./",
        "display": "standalone",
        "theme_color": window_colour(window),
        "background_color": window_colour(window),
        "icons": [{"src": "icons/vychisleniya-{}.png".format(size), "sizes": "{0}x{0}".format(size),
                   "type": "image/png", "purpose": "any"} for size in sizes],
    }, ensure_ascii=False, indent=2) + "\n"


def make_css(window, base_css, fonts_css, narrow_css=""):
    out = [fonts_css, base_css]
    out.append("#{} {{\n    width: {}px;\n    height: {}px;\n}}\n".format(
        window.name, window.width, window.height + window.menu_bar_height))
    out.append("#MainMenu1 {{\n    height: {}px;\n}}\n".format(window.menu_bar_height))
    out.append("#{} {{\n    width: {}px;\n    height: {}px;\n{}}}\n".format(
        window.client, window.width, window.height, declarations(window.client_style)))
    for w in window.widgets:
        size = "    width: {}px;\n".format(w.width)
        height = "    height: {}px;\n".format(w.height)
        if w.kind == "label" and not w.text and not w.buddy:
            # Sizes itself to its text, from its designed place and at least its designed size,
            # and wraps within the room the window leaves it (the page's script sets that room).
            size = "    min-width: {}px;\n".format(w.width)
            height = ("    min-height: {}px;\n    white-space: pre-wrap;\n"
                      "    overflow-wrap: anywhere;\n    overflow: hidden;\n".format(w.height))
        out.append("#{} {{\n    left: {}px;\n    top: {}px;\n{}{}{}}}\n".format(
            w.name, w.x, w.y, size, height, declarations(w.style)))
    if narrow_css:
        out.append(narrow_layout(window, narrow_css))
    return "".join(out)


def narrow_layout(window, narrow_css):
    """Below the window's width, the flowing layout: narrow.css and each control's place in its
    grid, one column of blocks, or two where two pictures fit side by side."""
    order = page_order(window)
    two = narrow.two_column_width(window)
    return ("@media (width < {w}px) {{\n{css}\n{one}}}\n"
            "@media ({two}px <= width < {w}px) {{\n{two_rules}}}\n").format(
        w=window.width, css=narrow_css, one=narrow.placements(window, order, False), two=two,
        two_rules=narrow.placements(window, order, True))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--ui", required=True)
    parser.add_argument("--assets", required=True)
    parser.add_argument("--page", required=True, help="folder of the hand-written base.css, app/ (the script's parts)")
    parser.add_argument("--version", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--baseline", action="store_true",
                        help="the same controls and pictures only: no script, no web fonts")
    args = parser.parse_args()

    window = uidesc.read(args.ui)
    os.makedirs(args.out, exist_ok=True)
    fonts_css = "" if args.baseline else webfonts.build(families_in(window), args.out)
    with open(os.path.join(args.page, "base.css"), encoding="utf-8") as f:
        base_css = f.read()
    narrow_css = ""
    if not args.baseline:
        with open(os.path.join(args.page, "narrow.css"), encoding="utf-8") as f:
            narrow_css = f.read()
    with open(os.path.join(args.out, "style.css"), "w", encoding="utf-8") as f:
        f.write(make_css(window, base_css, fonts_css, narrow_css))
    with open(os.path.join(args.out, "index.html"), "w", encoding="utf-8") as f:
        f.write(make_html(window, args.version, args.baseline,
                          "" if args.baseline else preload_links()))
    if not args.baseline:
        with open(os.path.join(args.out, "app.js"), "w", encoding="utf-8") as f:
            f.write(joinscript.join(os.path.join(args.page, "app")))
        for name in ("offline.js", "README.txt"):
            shutil.copyfile(os.path.join(args.page, name), os.path.join(args.out, name))
        icons = os.path.join(args.assets, "icons")
        sizes = icon_sizes(icons)
        os.makedirs(os.path.join(args.out, "icons"), exist_ok=True)
        for size in sizes:
            name = "vychisleniya-{}.png".format(size)
            shutil.copyfile(os.path.join(icons, name), os.path.join(args.out, "icons", name))
        with open(os.path.join(args.out, MANIFEST), "w", encoding="utf-8") as f:
            f.write(make_manifest(window, sizes))
        with open(os.path.join(args.out, ROBOTS), "w", encoding="utf-8") as f:
            f.write(ROBOTS_TEXT)
    # Afresh: a picture an earlier build shipped (the BMPs) would go on into the worker and the zip.
    assets = os.path.join(args.out, "assets")
    shutil.rmtree(assets, ignore_errors=True)
    os.makedirs(assets)
    pictures = {w.picture for w in window.widgets if w.picture}
    for name in sorted(pictures):
        # The designed pixels, losslessly compressed: a quarter of the BMP's bytes.
        with open(os.path.join(args.assets, name + ".bmp"), "rb") as f:
            picture = pngpicture.bmp_to_png(f.read())
        with open(os.path.join(assets, name + ".png"), "wb") as f:
            f.write(picture)
        shutil.copyfile(os.path.join(args.assets, name + "@2x.png"),
                        os.path.join(assets, name + "@2x.png"))
    shutil.copyfile(os.path.join(args.assets, "icon.ico"), os.path.join(assets, "icon.ico"))


if __name__ == "__main__":
    main()
