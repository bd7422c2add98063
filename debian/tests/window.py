#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
"""The installed program as a pupil meets it, on a virtual screen (tests/support/on-xvfb.sh):
its window shows the pictures, calculates a cylinder chosen from the menu by keyboard, shows the
error box for a dimension that is no whole number, and ends with status 0 on WM_DELETE_WINDOW,
as a window manager's close button sends it. Fields are read and typed over AT-SPI.
   python3 debian/tests/window.py /usr/bin/vychisleniya"""

import os
import subprocess
import sys
import time

import pyatspi
from Xlib import X, Xatom, display
from Xlib.protocol import event

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests",
                                "support"))
from atspi_tree import descendants  # noqa: E402
from waiting import wait_for as waited  # noqa: E402

TITLE = "Вычисления"
SOLID = "Введите название фигуры"
HEIGHT = 'Введите высоту "h"'
RADIUS = 'Введите апофему "l" (радиус "r")'
RESULTS = ("Площадь боковой поверхности", "Объём", "Площадь полной поверхности")


class Failure(Exception):
    pass


def wait_for(what, probe, seconds=15):
    found = waited(probe, seconds)
    if not found:
        raise Failure(f"no {what} after {seconds} s")
    return found


def program_windows(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return [window for window in app if window is not None]
    return []


def x_window(screen, pid):
    """The program's mapped top-level X window titled TITLE."""
    wm_pid = screen.intern_atom("_NET_WM_PID")
    for window in screen.screen().root.query_tree().children:
        owner = window.get_full_property(wm_pid, Xatom.CARDINAL)
        if owner is None or owner.value[0] != pid:
            continue
        name = window.get_full_property(screen.intern_atom("_NET_WM_NAME"), 0)
        if name is not None and name.value.decode() == TITLE and \
                window.get_attributes().map_state == X.IsViewable:
            return window
    return None


def pixel(window, x, y):
    blue, green, red = window.get_image(x, y, 1, 1, X.ZPixmap, 0xFFFFFFFF).data[:3]
    return red, green, blue


def pictures_shown(window):
    """Image1 stands at (472, 56) below the menu bar on #208711: its top edge in its column
    gives the menu bar's height; a point near each opposite corner, and one above, then tell."""
    picture, above = (32, 135, 17), (0, 128, 0)
    for top in range(1, 81):
        if pixel(window, 482, 56 + top) == picture:
            return (pixel(window, 482, 66 + top) == picture and
                    pixel(window, 567, 150 + top) == picture and
                    pixel(window, 482, 55 + top) == above)
    return False


def keys(window_id, *names):
    subprocess.run(["xdotool", "windowfocus", "--sync", str(window_id)], check=True)
    for name in names:
        subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True)
        time.sleep(0.1)


def calculate(window_id):
    # Alt gives the menu bar the focus, Down opens «Выполнить», Return chooses «Расчёты».
    keys(window_id, "alt", "Down", "Return")


def run(path):
    program = subprocess.Popen([path], stderr=subprocess.PIPE, text=True)
    screen = display.Display()
    try:
        main = wait_for("window titled Вычисления on the accessibility bus",
                        lambda: next((w for w in program_windows(program.pid) if w.name == TITLE),
                                     None), 30)
        window = wait_for("X window titled Вычисления", lambda: x_window(screen, program.pid))
        wait_for("picture Image1 in its place", lambda: pictures_shown(window))
        print("the window shows its pictures")

        fields = {n.name: n for n in descendants(main) if n.getRole() == pyatspi.ROLE_TEXT}
        missing = {SOLID, HEIGHT, RADIUS, *RESULTS} - set(fields)
        if missing:
            raise Failure(f"no fields named {sorted(missing)}")

        def type_into(name, text):
            fields[name].queryEditableText().setTextContents(text)

        def results():
            return tuple(fields[name].queryText().getText(0, -1) for name in RESULTS)

        type_into(SOLID, "Цилиндр")
        type_into(HEIGHT, "4")
        type_into(RADIUS, "5")
        calculate(window.id)
        expected = ("125.6", "314", "282.6")
        wait_for(f"results {expected} (read {results()})", lambda: results() == expected)
        print(f"cylinder h 4, r 5: {' / '.join(expected)}")

        type_into(HEIGHT, "x")
        calculate(window.id)
        message = "'x' is not a valid integer value."

        def error_box():
            for box in program_windows(program.pid):
                if box.name != TITLE and any(n.name == message for n in descendants(box)):
                    return box
            return None

        box = wait_for(f"error box saying {message}", error_box)
        print(f"error box «{box.name}»: {message}")
        # OK is the box's default button.
        subprocess.run(["xdotool", "key", "Return"], check=True)
        wait_for("error box closing", lambda: error_box() is None)
        if results() != expected:
            raise Failure(f"the error changed the results: {results()}")

        protocols = screen.intern_atom("WM_PROTOCOLS")
        delete = screen.intern_atom("WM_DELETE_WINDOW")
        if delete not in (window.get_wm_protocols() or []):
            raise Failure("the window does not take WM_DELETE_WINDOW")
        window.send_event(event.ClientMessage(window=window, client_type=protocols,
                                              data=(32, [delete, X.CurrentTime, 0, 0, 0])),
                          event_mask=X.NoEventMask)
        screen.sync()
        try:
            status = program.wait(timeout=10)
        except subprocess.TimeoutExpired:
            raise Failure("the program is still running 10 s after WM_DELETE_WINDOW") from None
        if status != 0:
            raise Failure(f"the program ended with status {status}")
        print("closed on WM_DELETE_WINDOW, exit status 0")
    finally:
        if program.poll() is None:
            program.kill()
        errors = program.communicate()[1]
        if errors.strip():
            print(f"the program's messages:\n{errors}")


def main():
    try:
        run(sys.argv[1])
    except Failure as failure:
        print(f"FAIL: {failure}")
        return 1
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
