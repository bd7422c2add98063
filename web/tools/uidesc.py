# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
"""Reads the window's description (a Qt Designer .ui file) into plain data for the page.

The desktop's build reads the window's designed place on the screen here too, which uic leaves
out: python3 uidesc.py position FILE prints "left;top", a CMake list.

Geometry, captions, buddies, accessible names, pictures, the menu and the tab order come from the
widgets' properties; fonts and colours from their font and palette properties, and the sizes of
fonts in pixels from their "pixelSize" properties (a .ui font holds points only), as the program
reads them, so a change in the description shows in the page.
"""

import sys
import xml.etree.ElementTree as ET
from dataclasses import dataclass, field


@dataclass
class Widget:
    name: str
    kind: str  # "label", "edit", "button" or "picture"
    cls: str  # the Qt class written in the description
    x: int
    y: int
    width: int
    height: int
    text: str = ""
    buddy: str = ""
    accessible_name: str = ""
    picture: str = ""
    described_by: str = ""  # the label whose text describes the control (the question)
    dynamic: dict = field(default_factory=dict)  # true-or-false properties outside Qt's own
    style: dict = field(default_factory=dict)  # CSS declarations from font/palette properties


@dataclass
class MenuItem:
    name: str
    text: str
    items: list = field(default_factory=list)  # a submenu's items; empty for a command


@dataclass
class Window:
    name: str
    title: str
    width: int
    height: int
    client: str  # the central widget's name
    client_style: dict
    widgets: list
    menu: list
    tab_order: list
    menu_bar_height: int = 0  # as designed, above the client area
    left: int = 0  # the window's designed place on the screen
    top: int = 0


def _text(prop):
    if prop is None:
        return ""
    node = prop.find("string")
    if node is None:
        node = prop.find("cstring")
    return (node.text or "") if node is not None else ""


def _props(element):
    return {p.get("name"): p for p in element.findall("property")}


def _rect(prop):
    rect = prop.find("rect")
    return tuple(int(rect.find(k).text) for k in ("x", "y", "width", "height"))


def _kind(cls, props):
    if cls == "QLineEdit":
        return "edit"
    if cls == "QPushButton":
        return "button"
    if "picture" in props or "pixmap" in props:
        return "picture"
    return "label"


def _colour(color):
    rgb = [int(color.find(k).text) for k in ("red", "green", "blue")]
    alpha = int(color.get("alpha", "255"))
    if alpha != 255:
        return "rgba({}, {}, {}, {:.3f})".format(*rgb, alpha / 255)
    return "rgb({}, {}, {})".format(*rgb)


def _property_style(props):
    """CSS declarations for a widget's own font, pixel size and palette properties."""
    style = {}
    font = props.get("font")
    if font is not None and font.find("font") is not None:
        f = font.find("font")
        family = f.findtext("family")
        if family:
            style["font-family"] = '"{}"'.format(family)
        size = f.findtext("pointsize")
        if size:
            style["font-size"] = "{:g}px".format(float(size) * 96 / 72)
        size = f.findtext("pixelsize")
        if size:
            style["font-size"] = "{}px".format(size)
        if f.findtext("underline") == "true":
            style["text-decoration"] = "underline"
        if f.findtext("bold") == "true":
            style["font-weight"] = "bold"
        if f.findtext("italic") == "true":
            style["font-style"] = "italic"
    pixels = props.get("pixelSize")
    if pixels is not None and pixels.findtext("number"):
        style["font-size"] = "{}px".format(int(pixels.findtext("number")))
    palette = props.get("palette")
    if palette is not None:
        active = palette.find("palette/active")
        roles = {}
        if active is not None:
            for role in active.findall("colorrole"):
                color = role.find("brush/color")
                if color is not None:
                    roles[role.get("role")] = _colour(color)
        if "WindowText" in roles:
            style["color"] = roles["WindowText"]
        if "Text" in roles and "color" not in style:
            style["color"] = roles["Text"]
        autofill = props.get("autoFillBackground")
        if "Window" in roles and autofill is not None and autofill.findtext("bool") == "true":
            style["background-color"] = roles["Window"]
    return style


def read(path):
    root = ET.parse(path).getroot()
    form = root.find("widget")
    props = _props(form)
    left, top, width, height = _rect(props["geometry"])
    client = form.find("widget[@class='QWidget']")
    client_props = _props(client)

    widgets = []
    for element in client.iter("widget"):
        if element is client:
            continue
        cls = element.get("class")
        p = _props(element)
        if "geometry" not in p:
            continue
        x, y, w, h = _rect(p["geometry"])
        dynamic = {}
        for prop in element.findall("property"):
            if prop.get("stdset") == "0" and prop.find("bool") is not None:
                dynamic[prop.get("name")] = prop.findtext("bool")
        widgets.append(Widget(
            name=element.get("name"), kind=_kind(cls, p), cls=cls, x=x, y=y, width=w, height=h,
            text=_text(p.get("text")), buddy=_text(p.get("buddy")),
            accessible_name=_text(p.get("accessibleName")),
            picture=_text(p.get("picture")), described_by=_text(p.get("describedBy")),
            dynamic=dynamic, style=_property_style(p)))

    actions = {a.get("name"): _text(_props(a).get("text")) for a in form.findall("action")}
    menu = []
    menu_bar_height = 0
    menubar = form.find("widget[@class='QMenuBar']")
    if menubar is not None:
        menubar_props = _props(menubar)
        if "geometry" in menubar_props:
            menu_bar_height = _rect(menubar_props["geometry"])[3]
        submenus = {m.get("name"): m for m in menubar.findall("widget[@class='QMenu']")}
        for entry in menubar.findall("addaction"):
            name = entry.get("name")
            if name in submenus:
                sub = submenus[name]
                items = [MenuItem(a.get("name"), actions[a.get("name")])
                         for a in sub.findall("addaction") if a.get("name") in actions]
                menu.append(MenuItem(name, _text(_props(sub).get("title")), items))
            elif name in actions:
                menu.append(MenuItem(name, actions[name]))

    tab_order = [t.text for t in root.findall("tabstops/tabstop")]
    return Window(name=form.get("name"), title=_text(props.get("windowTitle")), width=width,
                  height=height, client=client.get("name"),
                  client_style=_property_style(client_props), widgets=widgets,
                  menu=menu, tab_order=tab_order, menu_bar_height=menu_bar_height,
                  left=left, top=top)


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] != "position":
        sys.exit("usage: uidesc.py position FILE")
    window = read(sys.argv[2])
    print("{};{}".format(window.left, window.top), end="")
