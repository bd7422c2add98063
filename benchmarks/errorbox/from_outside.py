#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
"""The error box's time to appear, measured from outside the running program, as a user meets
it with a screen reader's accessibility bus on: the dimension is typed in over AT-SPI, then the
menu is opened and its command clicked through the X server (XTEST), and the time runs from the
click's release to the box's first frame (its first XDamage report after it is mapped).

    from_outside.py RUNS PROGRAM

Prints one line per case (everyday 'x', 10^6 digits), their medians, and the long case's
difference and ratio to the everyday box measured in the same run, the two cases taking turns.
Figures only: it fails when a measurement cannot be taken, never on a time."""

import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests",
                                "support"))
try:
    import pyatspi
    from atspi_tree import descendants, find_window
    from Xlib import X, display as xdisplay
    from Xlib.ext import damage, xtest
except ImportError as missing:
    print(f"SKIP: {missing} (Debian packages python3-pyatspi, python3-xlib)")
    sys.exit(77)

RADIUS = 'Введите апофему "l" (радиус "r")'
SOLID = "Введите название фигуры"


def centre(node):
    extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return extents.x + extents.width // 2, extents.y + extents.height // 2


class Screen:
    """The X server as another client sees it: clicks and keys through XTEST, new top-level
    windows and their first frame through SubstructureNotify and DAMAGE."""

    def __init__(self):
        self.display = xdisplay.Display()
        # Windows come and go under us (Qt's helper windows): errors about them say nothing.
        self.display.set_error_handler(lambda *_: None)
        if not self.display.has_extension("DAMAGE") or not self.display.has_extension("XTEST"):
            raise SystemExit("the X server lacks DAMAGE or XTEST")
        self.display.damage_query_version()
        self.root = self.display.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.display.sync()
        self.damage_notify = self.display.extension_event.DamageNotify
        self.damages = {}

    def drain(self):
        while self.display.pending_events():
            self.handle(self.display.next_event())

    def handle(self, event):
        if event.type == X.CreateNotify and event.window.id not in self.damages:
            # Watched from its creation, so that no frame slips in before it is mapped.
            self.damages[event.window.id] = event.window.damage_create(
                damage.DamageReportRawRectangles)
        elif event.type == X.ReparentNotify and event.parent != self.root:
            # A window manager framed it: its own mapping is now reported to it alone.
            event.window.change_attributes(event_mask=X.StructureNotifyMask)
        return event

    def click(self, x, y):
        xtest.fake_input(self.display, X.MotionNotify, x=x, y=y)
        xtest.fake_input(self.display, X.ButtonPress, 1)
        xtest.fake_input(self.display, X.ButtonRelease, 1)
        self.display.sync()
        return time.monotonic()

    def key(self, keysym):
        code = self.display.keysym_to_keycode(keysym)
        xtest.fake_input(self.display, X.KeyPress, code)
        xtest.fake_input(self.display, X.KeyRelease, code)
        self.display.sync()

    def next_event(self, deadline):
        while time.monotonic() < deadline:
            if self.display.pending_events():
                return self.handle(self.display.next_event())
            time.sleep(0.0005)
        return None

    def wait_first_frame(self, wanted, deadline):
        """The time of the first frame of the next window mapped that wanted(window) accepts."""
        mapped = None
        while True:
            event = self.next_event(deadline)
            if event is None:
                return None
            if event.type == X.MapNotify and mapped is None:
                try:
                    accepted = wanted(event.window)
                except Exception:  # the window may be gone already
                    accepted = False
                if accepted:
                    mapped = event.window.id
            elif event.type == self.damage_notify and mapped is not None \
                    and event.drawable.id == mapped:
                return time.monotonic()

    def titled(self, title):
        atom = self.display.intern_atom("_NET_WM_NAME")
        return lambda window: window.get_full_text_property(atom) == title

    @staticmethod
    def popup(window):
        return bool(window.get_attributes().override_redirect)

    def wait_unmapped(self, deadline):
        while True:
            event = self.next_event(deadline)
            if event is None or event.type == X.UnmapNotify:
                return event is not None


def main():
    runs = int(sys.argv[1])
    program = subprocess.Popen([sys.argv[2]])
    try:
        window = find_window(time.monotonic() + 30)
        if window is None:
            raise SystemExit("no window named Вычисления on the accessibility bus")
        nodes = list(descendants(window))
        fields = {n.name: n for n in nodes if n.getRole() == pyatspi.ROLE_TEXT}
        # The menu bar's item that opens the menu, the first object of that name.
        menu = next(n for n in nodes
                    if n.getRole() == pyatspi.ROLE_POPUP_MENU and n.name == "Выполнить")
        fields[SOLID].queryEditableText().setTextContents("Шар")
        screen = Screen()
        # Where the menu opens and where its command lies: found once, by opening it.
        menu_at = centre(menu)
        screen.click(*menu_at)
        command = None
        deadline = time.monotonic() + 10
        while command is None and time.monotonic() < deadline:
            time.sleep(0.1)
            command = next((n for n in descendants(window) if n.getRole() == pyatspi.ROLE_MENU_ITEM
                            and n.name == "Расчёты" and n.queryComponent().getExtents(
                                pyatspi.DESKTOP_COORDS).width > 0), None)
        if command is None:
            raise SystemExit("the menu's command Расчёты was not found")
        command_at = centre(command)
        screen.key(0xff1b)  # Escape: the menu closes again
        time.sleep(0.5)
        # The box's caption: the program file's name, as the program makes it.
        caption = os.path.basename(sys.argv[2]).split(".")[0]
        caption = caption[:1] + caption[1:].lower()
        cases = [("everyday 'x'", "x"), ("10^6 digits", "9" * 1_000_000)]
        times = {name: [] for name, _ in cases}
        for run in range(runs + 1):  # the first round warms up
            for name, typed in cases:
                fields[RADIUS].queryEditableText().setTextContents(typed)
                # The field keeps the keyboard, as after typing or pasting into it.
                fields[RADIUS].queryComponent().grabFocus()
                time.sleep(0.5)
                screen.drain()
                screen.click(*menu_at)
                if screen.wait_first_frame(screen.popup, time.monotonic() + 30) is None:
                    raise SystemExit(f"{name}: the menu did not open")
                time.sleep(0.3)
                screen.drain()
                clicked = screen.click(*command_at)
                drawn = screen.wait_first_frame(screen.titled(caption), time.monotonic() + 30)
                if drawn is None:
                    raise SystemExit(f"{name}: no error box drawn within 30 s")
                if run > 0:
                    times[name].append((drawn - clicked) * 1000)
                time.sleep(0.5)
                screen.drain()
                screen.key(0xff0d)  # Return: OK
                if not screen.wait_unmapped(time.monotonic() + 30):
                    raise SystemExit(f"{name}: the box did not close")
                time.sleep(0.3)
        for name, values in times.items():
            print(f"{name:14} box drawn after the click: median {statistics.median(values):7.1f} ms,"
                  f" min {min(values):7.1f}, max {max(values):7.1f}"
                  f" ({', '.join(f'{v:.0f}' for v in values)})")
        short, long = (statistics.median(times[name]) for name, _ in cases)
        print(f"10^6 digits against everyday: {long - short:+.1f} ms, {long / short:.2f}x")
    finally:
        program.terminate()
        program.wait(timeout=10)
    return 0


if __name__ == "__main__":
    sys.exit(main())
