#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Takes a whole test with the Orca screen reader listening, speech off, and
prints what Orca would have said at each step, from its debug output.

    scripts/orca_walk.py [PROGRAM] [BANK]

PROGRAM defaults to build-dev/ui/velk, BANK to the geometry bank it carries
(its keys let the walk answer the first position rightly). The script runs
itself on a virtual X server inside a session bus of its own, after
scripts/deps.sh has installed what it needs (orca, at-spi2-core,
python3-pyatspi, dbus-x11, xvfb, xdotool). Not part of the test suite: the window tests check the names and
descriptions; this shows what a screen reader makes of them.

The walk: every control on Tab; the right answer chosen with Space; Forward;
an answer at the second position; grading, where the focus goes to the review
box and its score; then Tab through the review to the answer strip.
"""
import os
import re
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)


PACKAGES = ["orca", "at-spi2-core", "python3-pyatspi", "dbus-x11", "xvfb", "xauth", "xdotool"]


def rerun_headless():
    """The walk needs its own X server and session bus."""
    if os.environ.get("VELK_ORCA_WALK_INNER"):
        return
    subprocess.run([os.path.join(HERE, "deps.sh")] + PACKAGES, check=True)
    env = dict(os.environ, VELK_ORCA_WALK_INNER="1")
    cmd = ["dbus-run-session", "--", "xvfb-run", "-a", "-s", "-screen 0 1280x1024x24 -noreset",
           sys.executable, os.path.abspath(__file__)] + sys.argv[1:]
    sys.exit(subprocess.call(cmd, env=env, stderr=subprocess.DEVNULL))


def bank_keys(path):
    """Stem -> text of the right option, from a bank file."""
    keys, stem, options = {}, None, []
    for line in open(path, encoding="utf-8"):
        line = line.rstrip("\n")
        keyword, _, value = line.partition(":")
        value = value[1:] if value.startswith(" ") else value
        if keyword == "stem":
            stem, options = value, []
        elif keyword in ("right", "key") and stem is not None:
            keys[stem] = value
    return keys


MARKS = []


def mark(what):
    """Starts a step of the record; Orca stamps its lines with the local
    time of day."""
    now = time.time()
    lt = time.localtime(now)
    MARKS.append((lt.tm_hour * 3600 + lt.tm_min * 60 + lt.tm_sec + now % 1, what))


def key(name, what=None):
    mark(what or name)
    subprocess.run(["xdotool", "key", name], check=True)
    time.sleep(0.8)


def find(app, name, role=None):
    import pyatspi
    found = pyatspi.findDescendant(
        app, lambda n: n is not None and n.name == name and (role is None or n.getRoleName() == role))
    return found


def text_of(node):
    t = node.queryText()
    return t.getText(0, t.characterCount)


def focused(app):
    import pyatspi
    return pyatspi.findDescendant(
        app, lambda n: n is not None and n.getState().contains(pyatspi.STATE_FOCUSED))


def said(debug_file, marks):
    """What Orca's speech generator produced, step by step: each result block
    goes to the last step begun before the time stamp above it."""
    stamp = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - ")
    item = re.compile(r"^\s+'(.*)' ?$")
    out = [[] for _ in marks]
    last = 0.0
    block = None
    for line in open(debug_file, encoding="utf-8", errors="replace"):
        m = stamp.match(line)
        if m:
            h, mi, s = m.groups()
            last = int(h) * 3600 + int(mi) * 60 + float(s)
        if "SPEECH GENERATOR: Results:" in line:
            block = []
            step = max([i for i, (t, _) in enumerate(marks) if t <= last] or [0])
            out[step].append(block)
            continue
        if block is not None:
            m = item.match(line)
            if not m:
                block = None
                continue
            word = m.group(1)
            if word and not word.startswith(("{", "<orca.")) and word != "PAUSE":
                block.append(word)
    return out


def main():
    rerun_headless()
    import pyatspi

    program = sys.argv[1] if len(sys.argv) > 1 else os.path.join(SOURCE, "build-dev/ui/velk")
    bank = sys.argv[2] if len(sys.argv) > 2 else os.path.join(SOURCE, "content/geometry/bank.txt")
    keys = bank_keys(bank)
    work = tempfile.mkdtemp(prefix="velk-orca-")
    debug_file = os.path.join(work, "orca-debug.out")
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", HOME=work)
    velk = subprocess.Popen([program], env=env)
    orca = None
    try:
        time.sleep(2)
        orca = subprocess.Popen(["orca", "--disable", "speech", "--debug-file", debug_file,
                                 "--user-prefs", os.path.join(work, "prefs")],
                                env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(6)
        window = subprocess.run(["xdotool", "search", "--name", "тест с избор"],
                                capture_output=True, text=True).stdout.split()
        desktop = pyatspi.Registry.getDesktop(0)
        app = next(a for a in desktop if a is not None and a.name == os.path.basename(program))

        mark("window opens")
        subprocess.run(["xdotool", "windowfocus", "--sync", window[0]], check=True)
        time.sleep(1.5)

        # Every control on Tab, once round.
        start = focused(app)
        stops = 0
        while True:
            key("Tab")
            stops += 1
            now = focused(app)
            if stops > 30 or (now is not None and start is not None and now.name == start.name
                              and now.getRoleName() == start.getRoleName()):
                break

        # The right answer at position 0: the option box that shows the key,
        # and the option button below it.
        stem = text_of(find(app, "Въпрос", "text")).strip()
        right = keys.get(stem)
        boxes = [find(app, f"Отговор {i}", "text") for i in range(1, 6)]
        shown = [text_of(b).strip() if b is not None and b.getState().contains(pyatspi.STATE_SHOWING)
                 else None for b in boxes]
        place = shown.index(right) if right in shown else 0
        button = "Отговор " + "ABCDE"[place]
        while focused(app) is None or focused(app).name != button:
            key("Tab")
        key("space", f"Space on {button}, the right answer")

        while focused(app).name != "Напред":
            key("Tab")
        key("space", "Space on Напред (Forward)")
        for _ in range(4):
            key("shift+Tab", "Shift+Tab")
        key("space", "Space: an answer at the second position")

        while focused(app).name != "Оценяване":
            key("Tab")
        key("space", "Space on Оценяване (grading)")
        time.sleep(1)

        # Review of position 1: on to the answer strip.
        for _ in range(stops):
            key("Tab", "Tab in review")
            if focused(app) is not None and focused(app).name == "Индикатор за отговор":
                break
        time.sleep(1)

        # What the locked option buttons carry (a screen reader's object
        # navigation reads it; they take no focus).
        group = find(app, "Избор на отговор")
        locked = []
        if group is not None:
            for i in range(group.childCount):
                b = group.getChildAtIndex(i)
                if b is not None and b.getState().contains(pyatspi.STATE_SHOWING):
                    locked.append(f"{b.name}: {b.description or '-'}")
    finally:
        if orca is not None:
            orca.terminate()
            orca.wait(10)
        velk.terminate()
        velk.wait(10)

    for (t, what), blocks in zip(MARKS, said(debug_file, MARKS)):
        print(f"[{what}]")
        for words in blocks:
            print("  said: " + " | ".join(words))
    print("[locked option buttons in review]")
    for line in locked:
        print("  " + line)
    print(f"(Orca's debug output: {debug_file})")


if __name__ == "__main__":
    main()
