#!/usr/bin/python3
# SPDX-FileCopyrightText: 2027 Vychisleniya developers
# SPDX-License-Identifier: MIT
"""The screen reader's faults that the window works around, shown with the real Orca on a window
of Qt's own widgets (stockwindow): a label whose text changes away from the focus is not
said (Orca 43 and 48), so the window tells its verdict and results with its announcer; and
Qt's announcement event (Qt 6.8 on) is said by Orca 48, which the announcer uses where it can.
With --menu-at-once, on the window itself: F10 with the menu opened at once, which Orca 48
presents without naming the menu, so that the window waits a moment for it.
Passes while the fault is there and the event is said; fails, naming the code concerned, once
either changes. Usage: orca_faults.py STOCKWINDOW | --menu-at-once PROGRAM."""

import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orca_check import (ScreenReader, end, key, menu_then_item,  # noqa: E402  (skips without Orca)
                        spoken)


def orca_release():
    """Orca's major version: 43 on Debian 12, 48 on Debian 13."""
    said = subprocess.run(["orca", "--version"], capture_output=True, text=True, check=True)
    found = re.search(r"(\d+)\.", said.stdout)
    return int(found.group(1)) if found else 0


def programs_env(reader):
    """The environment for a window once Orca has spoken, its accessibility turned on by the
    bus as on a desktop, not by Qt's override; None, said why, if Orca said nothing."""
    if not reader.listen(lambda said: bool(said), patience=30):
        print("FAIL: Orca said nothing at start")
        return None
    env = dict(reader.env)
    env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
    return env


def stock_window(stockwindow):
    folder = tempfile.mkdtemp(prefix="orca-faults-")
    reader = ScreenReader(folder)
    program = None
    failures = []
    try:
        env = programs_env(reader)
        if env is None:
            return 1
        program = subprocess.Popen([stockwindow], env=env, stdout=subprocess.PIPE, text=True)
        said = reader.listen(lambda s: spoken(s, "Да"), patience=30)
        if not spoken(said, "Да"):
            print(f"FAIL: Orca did not present the window's button; it said {said}")
            return 1
        key("space")
        # Orca speaks what it speaks at once: a few seconds of silence are its answer.
        said = reader.listen(lambda s: False, patience=4)
        # Two focus changes at once: Tab to «Дальше», Space on it.
        key("Tab")
        reader.listen(lambda s: spoken(s, "Дальше"))
        key("space")
        moved = reader.listen(lambda s: spoken(s, "Вторая"))
        # Tab into a filled field, whose text Qt selects as the field takes the focus.
        key("Tab")
        tabbed = reader.listen(lambda s: spoken(s, "Объём"), settle=1)
        end(program)
        done = program.stdout.read().split()
        program = None
        if "changed" not in done:
            failures.append(f"the button did not change the label ({done})")
        if spoken(said, "Метка изменилась"):
            failures.append("Orca says a label's changed text away from the focus: the "
                            "announcer (src/ui/access/announcer.*) may give way to the label")
        # Qt 6.8 brought the announcement event, and Orca 48 says it: the window announces
        # with it where it is built with Qt 6.8 or later. Qt before 6.8 has no such event.
        if "announced" in done and not spoken(said, "Объявление Qt"):
            failures.append("Orca does not say Qt's announcement event: a build with Qt 6.8 "
                            "or later needs the announcer's notification again "
                            "(src/ui/access/announcer.*)")
        release = orca_release()
        if not spoken(moved, "Вторая"):
            failures.append(f"Orca did not present the focus's last place; it said {moved}")
        elif release < 48 and spoken(moved, "Первая"):
            failures.append(f"Orca {release} presents both of two focus changes in one instant: "
                            "tellFocusPassedOn (src/ui/access/menuaccessible.cpp), called on "
                            "F10 (src/form/tform1.cpp), can go")
        elif release >= 48 and not spoken(moved, "Первая"):
            failures.append(f"Orca {release} presents only the last of two focus changes in one "
                            "instant, as Orca 43 did: tellFocusPassedOn "
                            "(src/ui/access/menuaccessible.cpp) is needed for it too")
        # Orca 43 reads a selection made away from its focus, before the field and its caption.
        caption_at = next((i for i, s in enumerate(tabbed) if "Объём" in s), None)
        value_first = caption_at is not None and spoken(tabbed[:caption_at], "314")
        if caption_at is None:
            failures.append(f"Orca did not present the filled field; it said {tabbed}")
        elif release < 48 and not value_first:
            failures.append(f"Orca {release} no longer reads a field's value before the field "
                            "when Tab selects it: TabSelection (src/ui/access/tabselection.*) "
                            "can go")
        elif release >= 48 and value_first:
            failures.append(f"Orca {release} reads a field's value before the field when Tab "
                            "selects it: TabSelection (src/ui/access/tabselection.*) is needed "
                            "for it too")
        print(f"Orca said after Space: {said}; the window did: {' '.join(done)}; "
              f"after two focus changes: {moved}; after Tab into a filled field: {tabbed}")
    finally:
        if program is not None:
            end(program)
        reader.stop()
        shutil.rmtree(folder, ignore_errors=True)
    for failure in failures:
        print("FAIL:", failure)
    if failures:
        return 1
    print("PASS: Orca did not say the label's new text; Qt's announcement, where Qt has it, "
          "it said; of two focus changes at once, and of a value Tab selects, it said what its release "
          "says")
    return 0


def screen_reader_switch(env):
    """The accessibility bus's ScreenReaderEnabled, which the window reads."""
    said = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                           "/org/a11y/bus", "org.freedesktop.DBus.Properties.Get",
                           "string:org.a11y.Status", "string:ScreenReaderEnabled"],
                          env=env, capture_output=True, text=True, check=True)
    return "boolean true" in said.stdout


def menu_at_once(program):
    """F10 in the window where the accessibility bus says no screen reader runs, though Orca
    does: the window then opens the menu at once, as it does before Qt 6.8 always. Orca quits
    when its desktop setting turns the screen reader off, which the bus writes with its switch:
    here Orca keeps its settings in memory, apart."""
    folder = tempfile.mkdtemp(prefix="orca-faults-")
    reader = ScreenReader(folder, orca_env={"GSETTINGS_BACKEND": "memory"})
    window = None
    try:
        env = programs_env(reader)
        if env is None:
            return 1
        subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                        "/org/a11y/bus", "org.freedesktop.DBus.Properties.Set",
                        "string:org.a11y.Status", "string:ScreenReaderEnabled",
                        "variant:boolean:false"], env=env, check=True, stdout=subprocess.DEVNULL)
        if screen_reader_switch(env):
            print("FAIL: the accessibility bus still says a screen reader runs")
            return 1
        window = subprocess.Popen([program], env=env)
        said = reader.listen(lambda s: spoken(s, "Да"), patience=30)
        if not spoken(said, "Да"):
            print(f"FAIL: Orca did not present the window's button; it said {said}")
            return 1
        key("F10")
        said = reader.listen(lambda s: spoken(s, "Расчёты"), settle=1)
        still_off = not screen_reader_switch(env)
    finally:
        if window is not None:
            end(window)
        reader.stop()
        shutil.rmtree(folder, ignore_errors=True)
    release = orca_release()
    print(f"Orca {release} said after F10, the menu opened at once: {said}")
    if not still_off:
        print("FAIL: the accessibility bus said a screen reader runs again before F10 was done")
        return 1
    if not spoken(said, "Расчёты"):
        print(f"FAIL: Orca {release} did not present the menu's first item")
        return 1
    named = menu_then_item(said)
    if release < 48 and not named:
        print(f"FAIL: Orca {release} presents the menu's item without naming the menu when it "
              "opens at once: the bar item's loss of focus told again (tellFocusPassedOn, "
              "src/ui/access/menuaccessible.cpp) no longer serves it, and F10's wait for a "
              "screen reader (screenReaderPause in src/form/tform1.cpp) may be needed before "
              "Qt 6.8 too")
        return 1
    if release >= 48 and named:
        print(f"FAIL: Orca {release} names the menu, then its item, when it opens at once: "
              "F10's wait for a screen reader (screenReaderPause, m_menuOpening in "
              "src/form/tform1.cpp) can go")
        return 1
    if release >= 48:
        if spoken(said, "Выполнить"):
            print(f"FAIL: Orca {release} said the bar item, but not as a menu: {said}")
            return 1
        print(f"PASS: Orca {release} said the menu's item alone, the bar item's focus dropped: "
              "F10 waits for it where a screen reader runs")
    else:
        print(f"PASS: Orca {release} named the menu, then its item: it needs no wait, only the "
              "bar item's loss of focus told after the item's (tellFocusPassedOn)")
    return 0


if __name__ == "__main__":
    if sys.argv[1:2] == ["--menu-at-once"]:
        sys.exit(menu_at_once(sys.argv[2]))
    sys.exit(stock_window(sys.argv[1]))
