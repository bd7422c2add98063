#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
"""Reads the running program's window over AT-SPI, as a screen reader does, and uses it too:
types a surname into its field, presses "Да" and reads the verdict that comes back."""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
try:
    import pyatspi
    from atspi_tree import descendants, find_window
except ImportError:
    print("SKIP: python3-pyatspi is not installed")
    sys.exit(77)

EXPECTED_FIELDS = {
    "Введите фамилию ученика", "Введите название фигуры", 'Введите сторону "a"',
    'Введите сторону "b"', 'Введите высоту "h"', 'Введите апофему "l" (радиус "r")',
    "Площадь боковой поверхности", "Объём", "Площадь полной поверхности",
}
EXPECTED_PICTURES = {"Параллелепипед", "Пирамида", "Цилиндр", "Шар"}


def main():
    program = subprocess.Popen([sys.argv[1]])
    failures = []
    try:
        window = find_window(time.monotonic() + 30)
        if window is None:
            print("FAIL: no window named Вычисления on the accessibility bus")
            return 1
        nodes = list(descendants(window))
        fields = {n.name: n for n in nodes if n.getRole() == pyatspi.ROLE_TEXT}
        pictures = {n.name for n in nodes if n.getRole() in (pyatspi.ROLE_IMAGE, pyatspi.ROLE_ICON)}
        buttons = {n.name: n for n in nodes if n.getRole() == pyatspi.ROLE_PUSH_BUTTON}
        if not EXPECTED_FIELDS <= set(fields):
            failures.append(f"fields named {sorted(fields)}, missing {sorted(EXPECTED_FIELDS - set(fields))}")
        if not EXPECTED_PICTURES <= pictures:
            failures.append(f"pictures named {sorted(pictures)}")
        if {"Да", "Нет", "Выход"} - set(buttons):
            failures.append(f"buttons named {sorted(buttons)}")
        if not failures:
            # A stretch of a field's text runs from one offset to the other, and the word at the
            # text's end (Orca asks it on Ctrl+Right) comes back, whole.
            solid = fields["Введите название фигуры"]
            solid.queryEditableText().setTextContents("Цилиндр")
            text = solid.queryText()
            for start, end, expected in ((2, 4, "ли"), (0, -1, "Цилиндр"), (6, 7, "р")):
                got = text.getText(start, end)
                if got != expected:
                    failures.append(f"getText({start}, {end}) on «Цилиндр» gave «{got}», "
                                    f"not «{expected}»")
            for offset in (0, 7):
                got = tuple(text.getTextAtOffset(offset, pyatspi.TEXT_BOUNDARY_WORD_START))
                if got != ("Цилиндр", 0, 7):
                    failures.append(f"the word at {offset} in «Цилиндр» read as {got}")
            fields["Введите фамилию ученика"].queryEditableText().setTextContents("Иванов")
            action = buttons["Да"].queryAction()
            action.doAction(0)
            expected = "Отлично! Иванов очень обрадуется! =)"
            deadline = time.monotonic() + 10
            shown = set()
            while time.monotonic() < deadline:
                shown = {n.name for n in descendants(window) if n.getRole() == pyatspi.ROLE_LABEL}
                if expected in shown:
                    break
                time.sleep(0.2)
            else:
                failures.append(f"no verdict after pressing Да; labels read {sorted(shown)}")
    finally:
        program.terminate()
        program.wait(timeout=10)
    for failure in failures:
        print("FAIL:", failure)
    if not failures:
        print(f"PASS: {len(EXPECTED_FIELDS)} fields, {len(EXPECTED_PICTURES)} pictures, a field's "
              "stretches and words and the verdict read over AT-SPI")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
