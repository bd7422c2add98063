#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
"""Starts the program on an X screen with a window manager, as a desktop would, and checks the
state its window comes up in, as the window manager sees it, and where the keyboard is.

   start_state.py PROGRAM STATE [ARGUMENT...]
   start_state.py PROGRAM STATE --desktop-action FILE ACTION
STATE: normal, maximized, minimized, or minimized-maximized (iconified, maximised once restored).

Another program's window holds the keyboard first. A normal or maximised start takes it; a
minimised one is iconified and leaves it there. Restored and no longer maximised, the window has
its designed size (WIDTH x at least HEIGHT below the menu bar)."""

import configparser
import os
import select
import shlex
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from waiting import wait_for as waited  # noqa: E402

try:
    from Xlib import X, display
    from Xlib.protocol import event
except ImportError:
    print("SKIP: python3-xlib is not installed")
    sys.exit(77)

DESIGNED_WIDTH, DESIGNED_HEIGHT = 992, 543
NORMAL_STATE, ICONIC_STATE = 1, 3
# How long the checks wait for the window manager to do what it was asked.
PATIENCE = 20


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def wait_for(what, condition):
    value = waited(condition, PATIENCE, 0.05)
    if not value:
        fail(f"waited {PATIENCE} s for {what}")
    return value


def desktop_action_command(path, action):
    entry = configparser.RawConfigParser(interpolation=None, strict=True)
    entry.optionxform = str
    entry.read(path, encoding="utf-8")
    if action not in entry["Desktop Entry"].get("Actions", "").split(";"):
        fail(f"{path} lists no action {action}")
    words = shlex.split(entry[f"Desktop Action {action}"]["Exec"])
    if words[0] != entry["Desktop Entry"]["Exec"].split()[0]:
        fail(f"the action {action} starts {words[0]}, not the entry's program")
    return words[1:]


class Screen:
    def __init__(self):
        self.display = display.Display()
        self.root = self.display.screen().root
        self.atom = self.display.intern_atom

    def property(self, window, name, kind=X.AnyPropertyType):
        try:
            reply = window.get_full_property(self.atom(name), kind)
        except Exception:  # the window went away
            return None
        return reply.value if reply else None

    def focus(self):
        return self.display.get_input_focus().focus

    def clients(self):
        return self.property(self.root, "_NET_CLIENT_LIST") or []

    def client(self, title):
        for wid in self.clients():
            window = self.display.create_resource_object("window", wid)
            name = self.property(window, "_NET_WM_NAME")
            if name is not None and name.decode("utf-8", "replace") == title:
                return window
        return None

    def wm_state(self, window):
        value = self.property(window, "WM_STATE")
        return value[0] if value else None

    def net_state(self, window):
        return {self.display.get_atom_name(a) for a in self.property(window, "_NET_WM_STATE") or []}

    def settled(self, window):
        """Returns once the program and the window manager have done all that the program's
        start asked of them: the program answers a ping only after the requests it made before,
        and the window manager takes a request of ours only after the program's, made earlier."""
        # Qt answers on the root window with StructureNotify (qxcbwindow.cpp).
        self.root.change_attributes(event_mask=X.StructureNotifyMask)
        ping = self.atom("_NET_WM_PING")
        window.send_event(event.ClientMessage(window=window, client_type=self.atom("WM_PROTOCOLS"),
                                              data=(32, [ping, X.CurrentTime, window.id, 0, 0])))
        self.display.flush()
        deadline = time.monotonic() + PATIENCE
        answered = False
        while not answered:
            left = deadline - time.monotonic()
            if left <= 0:
                fail(f"waited {PATIENCE} s for the program to answer a ping")
            select.select([self.display], [], [], left)
            while self.display.pending_events():
                answer = self.display.next_event()
                answered = answered or (answer.type == X.ClientMessage
                                        and list(answer.data[1][:3:2]) == [ping, window.id])
        probe = self.root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        self.send(probe, "_NET_REQUEST_FRAME_EXTENTS", [])
        wait_for("the window manager to take a request",
                 lambda: self.property(probe, "_NET_FRAME_EXTENTS") is not None)
        probe.destroy()
        self.display.flush()

    def send(self, window, message, data):
        self.root.send_event(
            event.ClientMessage(window=window, client_type=self.atom(message),
                                data=(32, (data + [0] * 5)[:5])),
            event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.display.flush()


def holder_window(screen):
    """Another program's window, which has the keyboard before the program starts."""
    window = screen.root.create_window(10, 10, 200, 100, 0, X.CopyFromParent,
                                       event_mask=X.FocusChangeMask)
    window.set_wm_name("holder")
    window.change_property(screen.atom("_NET_WM_NAME"), screen.atom("UTF8_STRING"), 8, b"holder")
    window.map()
    screen.display.flush()
    wait_for("the other window to be managed", lambda: screen.wm_state(window) == NORMAL_STATE)
    screen.send(window, "_NET_ACTIVE_WINDOW", [2, X.CurrentTime])
    wait_for("the other window to have the keyboard", lambda: screen.focus() == window)
    return window


def client_size(screen, window):
    geometry = window.get_geometry()
    return geometry.width, geometry.height


def main():
    program, expected, arguments = sys.argv[1], sys.argv[2], sys.argv[3:]
    if arguments[:1] == ["--desktop-action"]:
        arguments = desktop_action_command(arguments[1], arguments[2])
    minimized, maximized = expected.startswith("minimized"), expected.endswith("maximized")
    screen = Screen()
    holder = holder_window(screen)
    started = subprocess.Popen([program, *arguments])
    try:
        window = wait_for("the window Вычисления", lambda: screen.client("Вычисления"))
        wanted = ICONIC_STATE if minimized else NORMAL_STATE
        wait_for(f"WM_STATE {wanted}", lambda: screen.wm_state(window) == wanted)
        maximized_state = {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"}
        if minimized:
            # A wrong start has taken the keyboard by the time both have settled.
            screen.settled(window)
            if screen.focus() != holder:
                fail(f"the keyboard went from the other window to {screen.focus()}")
            if (maximized_state <= screen.net_state(window)) != maximized:
                fail(f"minimised, the window's state is {screen.net_state(window)}")
            # Restored as a task bar does it.
            screen.send(window, "_NET_ACTIVE_WINDOW", [2, X.CurrentTime])
            wait_for("the window restored", lambda: screen.wm_state(window) == NORMAL_STATE)
        else:
            wait_for("the window to have the keyboard", lambda: screen.focus() == window)
        if maximized:
            wait_for("the maximised state",
                     lambda: maximized_state <= screen.net_state(window)
                     and client_size(screen, window)[0] > DESIGNED_WIDTH)
            # Back to its normal size, as the title bar's button does it.
            screen.send(window, "_NET_WM_STATE", [0, screen.atom("_NET_WM_STATE_MAXIMIZED_VERT"),
                                                  screen.atom("_NET_WM_STATE_MAXIMIZED_HORZ"), 1])
            wait_for("the maximised state to end",
                     lambda: not maximized_state & screen.net_state(window))
        elif screen.net_state(window) & maximized_state:
            fail(f"the window came up {screen.net_state(window)}")
        width, height = wait_for(
            "the designed size",
            lambda: (size := client_size(screen, window))[0] == DESIGNED_WIDTH
            and size[1] > DESIGNED_HEIGHT and size)
        print(f"PASS: {expected} start with {arguments}, restored to {width} x {height}")
        return 0
    finally:
        started.terminate()
        started.wait(timeout=10)


if __name__ == "__main__":
    sys.exit(main())
