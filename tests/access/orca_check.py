#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
"""Does a lesson with the real screen reader, as a blind pupil would: Orca runs on the private
screen and session that on-xvfb.sh gives, the keys come from xdotool, and what Orca says is read
from its debug log. Usage: orca_check.py PROGRAM."""

import contextlib
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

for tool in ("orca", "xdotool", "setxkbmap", "gsettings"):
    if shutil.which(tool) is None:
        print(f"SKIP: {tool} is not installed (Debian packages orca, xdotool, x11-xkb-utils, "
              "libglib2.0-bin)")
        sys.exit(77)

# What a step waits for at most: Orca answers a key within a fraction of a second, but a loaded
# machine runs this beside every other test.
PATIENCE = 15
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'\s*\{")
# What Qt's bridge logs when the screen reader has not answered a key within Qt's 100 ms: the key
# then goes on to the program, and what Orca says of it comes late or not at all.
LATE_ANSWER = "keyEventError"
# How long after Orca runs again its late answers still belong to the hold: on two busy cores
# they were seen coming in for several seconds.
HELD_BACK_GRACE = 5.0

CAPTIONS = {
    "Edit1": "Введите фамилию ученика", "Edit2": "Введите название фигуры",
    "Edit3": 'Введите сторону "a"', "Edit4": 'Введите сторону "b"', "Edit5": 'Введите высоту "h"',
    "Edit6": "Площадь боковой поверхности", "Edit7": "Объём",
    "Edit8": "Площадь полной поверхности", "Edit9": 'Введите апофему "l" (радиус "r")',
}
QUESTION = "Учитель, Вы бы поставили этому ученику 12 балов?"


def end(process):
    process.terminate()
    try:
        process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


# Orca refuses to start while any process of the same user is named "orca", anywhere on the
# machine, and names itself so: this session's screen reader would fail beside another session's
# (or a stray one's) and make it fail. It is started as Orca itself starts, without those two.
ORCA_IN_THIS_SESSION = """
import runpy, sys
launcher = runpy.run_path(sys.argv.pop(1), run_name="orca_in_this_session")
launcher["main"].__globals__.update(otherOrcas=lambda: [], setProcessName=lambda name: None)
sys.exit(launcher["main"]())
"""


class ScreenReader:
    """Orca with preferences, speech settings and a home of its own, for one run; orca_env,
    variables for Orca alone."""

    def __init__(self, folder, orca_env=None):
        self.folder = folder
        home = os.path.join(folder, "home")
        prefs = os.path.join(folder, "orca")
        os.makedirs(os.path.join(home, ".config", "speech-dispatcher"))
        os.makedirs(prefs)
        self.env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                        XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                        XDG_CACHE_HOME=os.path.join(home, ".cache"),
                        LANG="ru_RU.UTF-8", LANGUAGE="ru", LC_ALL="ru_RU.UTF-8")
        # Speech-dispatcher hangs at start without a sound card: ALSA to a null device is silent.
        with open(os.path.join(home, ".asoundrc"), "w", encoding="utf-8") as out:
            out.write("pcm.!default { type null }\nctl.!default { type hw card 0 }\n")
        with open(os.path.join(home, ".config", "speech-dispatcher", "speechd.conf"), "w",
                  encoding="utf-8") as out:
            out.write('AudioOutputMethod "alsa"\n')
        # Orca does not flush its debug log; line buffering makes each utterance appear at once.
        with open(os.path.join(prefs, "orca-customizations.py"), "w", encoding="utf-8") as out:
            out.write("import orca.debug\norca.debug.debugFile.reconfigure(line_buffering=True)\n"
                      # A pupil's setting, off by default: an item's place in its menu.
                      "import orca.settings\norca.settings.enablePositionSpeaking = True\n")
        self.log = os.path.join(folder, "orca.log")
        open(self.log, "w", encoding="utf-8").close()
        self.read = 0
        self.heard = []
        # When Orca was stopped on purpose (held_back), to its last second of grace.
        self.held = []
        # A desktop with its screen reader turned on, as the accessibility settings leave it.
        subprocess.run(["gsettings", "set", "org.gnome.desktop.a11y.applications",
                        "screen-reader-enabled", "true"], env=self.env, check=True)
        for switch in ("IsEnabled", "ScreenReaderEnabled"):
            subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                            "/org/a11y/bus", "org.freedesktop.DBus.Properties.Set",
                            "string:org.a11y.Status", f"string:{switch}",
                            "variant:boolean:true"],
                           env=self.env, check=True, stdout=subprocess.DEVNULL)
        self.process = subprocess.Popen(
            ["/usr/bin/python3", "-c", ORCA_IN_THIS_SESSION, shutil.which("orca"), "-u", prefs,
             "--debug-file", self.log], env=dict(self.env, **(orca_env or {})),
            stdout=open(os.path.join(folder, "orca.out"), "w", encoding="utf-8"),
            stderr=subprocess.STDOUT)

    def utterances(self):
        """What Orca said since the last call."""
        with open(self.log, encoding="utf-8", errors="replace") as log:
            log.seek(self.read)
            text = log.read()
        # A line still being written is read next time.
        end = text.rfind("\n") + 1
        self.read += len(text[:end].encode("utf-8"))
        new = [m.group(1) for m in map(SPOKEN.search, text[:end].splitlines()) if m]
        self.heard += new
        return new

    def listen(self, until, patience=PATIENCE, settle=0.25):
        """Everything said until until(all said so far) holds and Orca has then been quiet for
        settle seconds, or until patience runs out."""
        said = []
        deadline = time.monotonic() + patience
        quiet_since = None
        while time.monotonic() < deadline:
            new = self.utterances()
            said += new
            now = time.monotonic()
            if new or quiet_since is None:
                quiet_since = now
            if until(said) and now - quiet_since > settle:
                break
            time.sleep(0.05)
        return said

    @contextlib.contextmanager
    def held_back(self, seconds=1.0):
        """Orca stopped while the block runs and for seconds after it: the program's questions
        about keys go unanswered past Qt's 100 ms wait, as with a busy screen reader."""
        started = time.monotonic()
        os.kill(self.process.pid, signal.SIGSTOP)
        try:
            yield
            time.sleep(seconds)
        finally:
            os.kill(self.process.pid, signal.SIGCONT)
            # Qt's late answers to the keys of the hold come in after Orca runs again, seconds
            # later on a busy machine: those are the hold's too, not a step's of its own.
            self.held.append((started, time.monotonic() + HELD_BACK_GRACE))

    def stop(self):
        end(self.process)
        # Orca's speech server was started for it and lives on after it; it is ours to end.
        pidfile = os.path.join(os.environ["XDG_RUNTIME_DIR"], "speech-dispatcher", "pid",
                               "speech-dispatcher.pid")
        try:
            with open(pidfile, encoding="ascii") as pid:
                os.kill(int(pid.read().strip()), signal.SIGTERM)
        except (OSError, ValueError):
            pass


class Abandoned(Exception):
    """The rest of the lesson cannot be done: the program no longer answers."""


class ProgramLog:
    """The program's standard error, read as it comes: passed on, except Qt's notes that Orca
    answered a key too late, which are counted with their time instead."""

    def __init__(self, program, reader):
        self.reader = reader
        self.late = []
        self.counted = 0
        self.thread = threading.Thread(target=self.read, args=(program.stderr,), daemon=True)
        self.thread.start()

    def read(self, stream):
        for line in stream:
            if LATE_ANSWER in line:
                self.late.append(time.monotonic())
            else:
                sys.stderr.write(line)

    def late_in_step(self):
        """How many keys Orca answered late since the last call, when it was not held back."""
        new = self.late[self.counted:]
        self.counted += len(new)
        return sum(not any(start <= at <= end for start, end in self.reader.held) for at in new)


def key(*names):
    subprocess.run(["xdotool", "key", "--delay", "100", *names], check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "40", text], check=True)


def spoken(said, text):
    return any(text in s for s in said)


def read_whole(said, caption, value):
    """Whether the field's value was said whole, as a word of its own, once its caption had been
    said (a value said before it, as the selection that Tab makes, is not the field's line)."""
    after = [i for i, s in enumerate(said) if caption in s]
    if not after:
        return False
    line = " ".join(said[after[0]:]).replace(caption, "")
    return re.search(rf"(^|\s){re.escape(value)}(\s|\.|$)", line) is not None


def orca_version():
    """Orca's major version: 43 on Debian 12, 48 on Debian 13."""
    shown = subprocess.run(["orca", "--version"], capture_output=True, text=True, check=True)
    return int(re.search(r"(\d+)\.\d+", shown.stdout).group(1))


def menu_then_item(said):
    """Whether the menu was named as a menu, and its first item said after it."""
    return re.search(r"Выполнить[^.]*меню.*Расчёты", " ".join(said)) is not None


def lesson():
    """The lesson once, with a screen reader and a program of its own: its failures, and how
    many of them came in a step where Orca answered a key late."""
    folder = tempfile.mkdtemp(prefix="orca-check-")
    failures = []
    late_steps = 0
    # The pupil's keyboard has the Russian layout, so that Cyrillic is typed as a pupil types it.
    subprocess.run(["setxkbmap", "ru"], check=True)
    reader = ScreenReader(folder)
    program = None
    try:
        started = reader.listen(lambda said: bool(said), patience=30)
        if not started:
            with open(os.path.join(folder, "orca.out"), encoding="utf-8", errors="replace") as out:
                return [f"Orca said nothing within 30 s of its start: {out.read()}"], 0, []
        env = dict(reader.env)
        # Turned on by the accessibility bus, as on a desktop, not by Qt's override.
        env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
        program = subprocess.Popen([sys.argv[1]], env=env, stderr=subprocess.PIPE, text=True,
                                   errors="replace")
        log = ProgramLog(program, reader)

        def check(name, ok, said):
            nonlocal late_steps
            late = log.late_in_step()
            if not ok:
                if late:
                    late_steps += 1
                    name += (f" (Orca answered {late} keys after Qt's 100 ms in this step: "
                             "keyEventError NoReply in the program's log)")
                failures.append(f"{name}; Orca said {said}")

        said = reader.listen(lambda s: spoken(s, "Да"), patience=30)
        check("the question with «Да» at start", spoken(said, "Да") and spoken(said, QUESTION),
              said)

        # Every field's caption on the way to it, along the tab order.
        typed = {"Edit1": "Иванов", "Edit2": "Цилиндр", "Edit5": "4", "Edit9": "5"}
        key("Tab")
        said = reader.listen(lambda s: spoken(s, "Нет"))
        check("the question with «Нет»", spoken(said, "Нет") and spoken(said, QUESTION), said)
        for field in ("Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8",
                      "Edit9"):
            key("Tab")
            said = reader.listen(lambda s, c=CAPTIONS[field]: spoken(s, c))
            check(f"{field}'s caption", spoken(said, CAPTIONS[field]), said)
            if field in typed:
                type_text(typed[field])
                reader.listen(lambda s: len(s) >= len(typed[field]))

        # Back to filled fields: a one-character value, then a word, each read whole.
        for field, value, presses in (("Edit5", "4", 4), ("Edit2", "Цилиндр", 3)):
            key(*["shift+Tab"] * presses)
            said = reader.listen(lambda s, c=CAPTIONS[field]: spoken(s, c))
            check(f"{field}'s value «{value}» read whole", read_whole(said, CAPTIONS[field], value),
                  said)

        # Word navigation in the filled field, with Orca asking for the word at each end of the
        # text: the word is read each time, and the program still answers the next key. From the
        # text's end, unselected: with the text selected, Orca reads the unselecting move as a
        # character's. It may also take the key for a character move when the caret's news
        # reaches it first (its answer to Qt's key event came late: Qt logs keyEventError), so
        # each move is tried again from where it started.
        key("End")
        reader.listen(lambda s: bool(s), patience=5)
        for press, back in (("ctrl+Left", "End"), ("ctrl+Right", "Home")):
            said = []
            for attempt in range(3):
                if attempt:
                    key(back)
                    reader.listen(lambda s: bool(s), patience=5)
                key(press)
                said += reader.listen(lambda s: spoken(s, "Цилиндр"), patience=8)
                if spoken(said, "Цилиндр"):
                    break
            if not spoken(said, "Цилиндр"):
                # A program that hangs on the question answers nothing more: stop here.
                check(f"{press} reads the word «Цилиндр», and the program goes on", False, said)
                raise Abandoned

        # The verdict, from «Да», with the focus staying there.
        key("shift+Tab", "shift+Tab", "shift+Tab")
        reader.listen(lambda s: spoken(s, "Да"))
        key("space")
        verdict = "Отлично! Иванов очень обрадуется! =)"
        said = reader.listen(lambda s: spoken(s, verdict), settle=1)
        check("the verdict spoken once after «Да»",
              sum(verdict in s for s in said) == 1, said)

        # The calculation, from the menu opened with a lone Alt and Down: the menu's name, the
        # item and its place; then the results with their captions, the focus staying on «Да».
        key("alt")
        said = reader.listen(lambda s: spoken(s, "Выполнить"))
        key("Down")
        said += reader.listen(lambda s: spoken(s, "Расчёты"))
        check("the menu named as a menu, then its item and place",
              menu_then_item(said) and spoken(said, "1 в 2"), said)
        key("Return")
        results = (("Площадь боковой поверхности", "125,6"), ("Объём", "314"),
                   ("Площадь полной поверхности", "282,6"))
        said = reader.listen(lambda s: all(spoken(s, v) for _, v in results), settle=1)
        check("the three results spoken once with their captions",
              all(sum(bool(re.search(rf"{c}\W+{re.escape(v)}\b", s)) for s in said) == 1
                  for c, v in results), said)

        # A result read whole where the focus reaches it.
        key(*["Tab"] * 9)
        said = reader.listen(lambda s: spoken(s, CAPTIONS["Edit8"]))
        check("Edit8's value «282,6» read whole", read_whole(said, CAPTIONS["Edit8"], "282,6"),
              said)
        # And once, as a GTK field's: not also as a selection before the field.
        check("Edit8's value said once", sum("282,6" in s for s in said) == 1, said)

        # A rejected dimension: the English message in its box, and Escape back to the window.
        key("Tab")
        reader.listen(lambda s: spoken(s, CAPTIONS["Edit9"]))
        type_text("0,5")
        reader.listen(lambda s: len(s) >= 3)
        # F10 opens the same menu in one go, and is heard as the two keys are.
        key("F10")
        said = reader.listen(lambda s: spoken(s, "Расчёты"))
        check("F10 names the menu as a menu, then its first item", menu_then_item(said), said)
        key("Return")
        message = "'0,5' is not a valid integer value."
        said = reader.listen(lambda s: spoken(s, message))
        check("the error box's message", spoken(said, message), said)
        key("Escape")
        said = reader.listen(lambda s: spoken(s, CAPTIONS["Edit9"]))
        check("Escape back in the window at the field", spoken(said, CAPTIONS["Edit9"]), said)

        # Clearing: told that the fields are empty.
        key("F10")
        reader.listen(lambda s: spoken(s, "Расчёты"))
        key("Down", "Return")
        said = reader.listen(lambda s: spoken(s, "Все поля очищены"))
        check("the fields told empty after «Очистку»", spoken(said, "Все поля очищены"), said)

        # Keys at machine speed while Orca is slow to answer them (held back; Qt asks it about
        # each key and waits): none is lost or goes elsewhere. «h» typed as «12», the «2» just
        # before F10 and Enter, computes with 12.
        key(*["shift+Tab"] * 7)
        reader.listen(lambda s: spoken(s, CAPTIONS["Edit2"]))
        for field, value in (("Edit2", "Параллелепипед"), ("Edit3", "2"), ("Edit4", "3"),
                             ("Edit5", "1")):
            if field != "Edit2":
                key("Tab")
                reader.listen(lambda s, c=CAPTIONS[field]: spoken(s, c))
            type_text(value)
            reader.listen(lambda s, v=value: len(s) >= min(len(v), 3))
        volume = re.compile(r"Объём\W+72\b")
        for keys, name in ((("2", "F10", "Return"), "a digit, F10 and Enter"),
                           (("Tab", "F10", "Return"), "Tab, F10 and Enter")):
            with reader.held_back():
                subprocess.run(["xdotool", "key", "--delay", "0", *keys], check=True)
            said = reader.listen(lambda s: any(volume.search(u) for u in s), settle=1)
            check(f"{name} at once with Orca held back: the volume with h = 12",
                  any(volume.search(u) for u in said) and not spoken(said, "Все поля очищены"),
                  said)
        # Orca 43 names the menu when it catches up with F10, as when it keeps pace. Orca 48
        # presents only the last of the focus changes that reach it together, so the window
        # leaves it the bar item alone for a moment first: held back longer than that, it
        # hears the item alone, and the item it must hear.
        with reader.held_back():
            key("F10")
        said = reader.listen(lambda s: spoken(s, "Расчёты"))
        if orca_version() < 48:
            check("F10 with Orca held back names the menu, then its first item",
                  menu_then_item(said), said)
        else:
            check("F10 with Orca held back names the first item", spoken(said, "Расчёты"), said)
        key("Escape", "Escape")
    except Abandoned:
        pass
    finally:
        if program is not None:
            end(program)
        reader.stop()
        shutil.rmtree(folder, ignore_errors=True)
    return failures, late_steps, reader.heard


def main():
    failures, late_steps, heard = lesson()
    if failures and late_steps:
        # The screen reader was too slow for Qt's wait, not the program at fault: once more,
        # with a new Orca and a new program, before any of it counts.
        print(f"RETRY: {len(failures)} checks failed, {late_steps} of them where Orca answered "
              "keys too late for Qt (the machine too busy for the screen reader); the lesson "
              "once more:")
        for failure in failures:
            print("  first try:", failure)
        failures, late_steps, heard = lesson()
    for failure in failures:
        print("FAIL:", failure)
    if failures:
        if late_steps:
            print(f"NOTE: in {late_steps} of the failing steps Orca answered keys after Qt's "
                  "100 ms: a loaded machine may be the cause")
        print("Everything Orca said:", heard)
        return 1
    print("PASS: Orca read the captions, the question, whole values, words, the menu, the "
          "verdict, the results, the error box and the clearing")
    # What a pupil hears of the menu and of word navigation, for the record.
    for start, utterance in enumerate(heard):
        if utterance.startswith(("ctrl", "левый control", "левый alt")):
            print("Orca said:", heard[start:start + 5])
    return 0


if __name__ == "__main__":
    sys.exit(main())
