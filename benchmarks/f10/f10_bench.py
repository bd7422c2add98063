#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
"""F10's time to the menu shown, from outside the running program: F10 is pressed through the
X server (XTEST) and the time runs to the menu's first frame (its first XDamage report after it
is mapped); Escape twice gives the keyboard back to the field. Three ways the program meets a
desktop: accessibility off, on with no screen reader (an on-screen keyboard, a magnifier), and
with Orca running.

    f10_bench.py RUNS PROGRAM

Prints each way's median, minimum and maximum over RUNS presses after one that warms up, and
its ratio to accessibility off measured in the same run. Figures only: it fails when a
measurement cannot be taken, never on a time."""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "errorbox"))
sys.path.insert(0, os.path.join(here, "..", "..", "tests", "access"))
try:
    from from_outside import Screen
    from Xlib import XK
except ImportError as missing:
    print(f"SKIP: {missing} (Debian packages python3-pyatspi, python3-xlib)")
    sys.exit(77)

F10 = XK.string_to_keysym("F10")
ESCAPE = XK.string_to_keysym("Escape")


def presses(runs, program, env):
    """F10 to the menu's first frame, in milliseconds, RUNS times after a warm-up."""
    screen = Screen()
    started = subprocess.Popen([program], env=env)
    try:
        if screen.wait_first_frame(screen.titled("Вычисления"), time.monotonic() + 30) is None:
            raise SystemExit("the window was not drawn within 30 s")
        # The window manager gives it the keyboard; a screen reader reads it out meanwhile.
        time.sleep(2)
        times = []
        for run in range(runs + 1):
            screen.drain()
            pressed = time.monotonic()
            screen.key(F10)
            shown = screen.wait_first_frame(screen.popup, time.monotonic() + 10)
            if shown is None:
                raise SystemExit(f"press {run}: the menu did not open within 10 s")
            if run > 0:
                times.append((shown - pressed) * 1000)
            time.sleep(0.3)
            screen.key(ESCAPE)
            if not screen.wait_unmapped(time.monotonic() + 10):
                raise SystemExit(f"press {run}: Escape did not close the menu")
            screen.key(ESCAPE)
            time.sleep(0.5)
        return times
    finally:
        started.terminate()
        started.wait(timeout=10)


def accessibility(enabled, screen_reader):
    """Switches the session's accessibility as a desktop's settings do (run.sh gives the session
    settings of its own, so that nothing of the machine's changes)."""
    for name, value in (("IsEnabled", enabled), ("ScreenReaderEnabled", screen_reader)):
        subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                        "/org/a11y/bus", "org.freedesktop.DBus.Properties.Set",
                        "string:org.a11y.Status", f"string:{name}",
                        f"variant:boolean:{'true' if value else 'false'}"],
                       check=True, stdout=subprocess.DEVNULL)


def main():
    runs, program = int(sys.argv[1]), sys.argv[2]
    if not os.environ.get("F10_BENCH_OWN_SETTINGS"):
        raise SystemExit("run it through benchmarks/f10/run.sh, which gives it settings of its own")
    # Turned on and off by the accessibility bus, as on a desktop, not by Qt's override.
    env = dict(os.environ)
    env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
    accessibility(False, False)
    results = [("accessibility off", presses(runs, program, env))]
    # An on-screen keyboard or a magnifier turns it on; nobody reads the bar item.
    accessibility(True, False)
    results.append(("on, no screen reader", presses(runs, program, env)))
    import orca_check  # pylint: disable=import-outside-toplevel
    folder = tempfile.mkdtemp(prefix="f10-bench-")
    reader = orca_check.ScreenReader(folder)
    try:
        if not reader.listen(bool, patience=30):
            raise SystemExit("Orca said nothing at start")
        env = dict(reader.env)
        env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
        results.append(("with Orca", presses(runs, program, env)))
    finally:
        reader.stop()
        shutil.rmtree(folder, ignore_errors=True)
    baseline = statistics.median(results[0][1])
    for name, values in results:
        median = statistics.median(values)
        print(f"{name:21} F10 to the menu shown: median {median:6.1f} ms, min {min(values):6.1f},"
              f" max {max(values):6.1f}, {median / baseline:5.2f}x accessibility off"
              f" ({', '.join(f'{v:.0f}' for v in values)})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
