#!/usr/bin/python3
# Reads the window and its new dialogs through AT-SPI, as a screen reader does: starts the
# dialog tool for each, finds it on the accessibility bus, and checks that every control a
# user can reach has a name, that the controls of the round are there under their names, and
# that each group box is announced by its own title.
# Usage: read-names.py DIALOG_SCREEN HISTORY   (on an X screen, inside a session bus)
import os
import subprocess
import sys
import time

import pyatspi

tool, history = sys.argv[1], sys.argv[2]
# Controls a user reaches by the keyboard or the pointer: each must say what it is.
NAMED_ROLES = {"push button", "radio button", "check box", "combo box", "spin button", "table"}
failures = []


def find_app(process):
    for _ in range(200):
        if process.poll() is not None:
            sys.exit("the tool ended early")
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == process.pid:
                return app
        time.sleep(0.05)
    sys.exit("the tool did not appear on the accessibility bus")


def controls(node, path=()):
    """(role, name, path of ancestor names) of every showing node below node."""
    for child in node:
        if child is None:
            continue
        if not child.getState().contains(pyatspi.STATE_SHOWING):
            continue
        yield child.getRoleName(), child.name, path
        yield from controls(child, path + (child.name,))


def read(dialog, window_title, expected):
    """Opens the dialog with the tool, waits for its window, and checks what it reads."""
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    process = subprocess.Popen([tool, "show", dialog, history], env=env)
    try:
        app = find_app(process)
        window = None
        for _ in range(200):
            window = next((w for w in app if w is not None and w.name == window_title), None)
            if window is not None and any(True for _ in controls(window)):
                break
            time.sleep(0.05)
        if window is None:
            failures.append(f"{dialog}: no window named {window_title!r}")
            return
        time.sleep(0.3)
        found = list(controls(window))
        for role, name, path in found:
            if role in NAMED_ROLES and not name:
                failures.append(f"{dialog}: a {role} without a name "
                                f"under {' / '.join(path)}")
        for role, name, within in expected:
            if not any(r == role and n == name and (within is None or (path and path[-1] == within))
                       for r, n, path in found):
                failures.append(f"{dialog}: no {role} {name!r}"
                                + (f" within {within!r}" if within else ""))
    finally:
        process.terminate()
        process.wait()


read("window", "Ballwise 2", [
    ("push button", "Check lines...", None),
    ("push button", "Save lines...", None),
    ("push button", "Print lines...", None),
    ("panel", "Calculate", None),
    ("panel", "Random Combinations", "Calculate"),
    ("push button", "Start 2", "Random Combinations"),
])
read("past-draws", "Past draws", [
    ("push button", "File...", None),
    ("push button", "Paste", None),
    ("table", "Numbers drawn", None),
    ("push button", "OK", None),
])
read("check", "Check lines", [
    ("radio button", "The log's lines", None),
    ("radio button", "A file of lines", None),
    ("push button", "File of lines...", None),
    ("radio button", "Past draws: results.csv", None),
    ("radio button", "Another file", None),
    ("push button", "File of results...", None),
    ("table", "Checked lines", None),
    ("push button", "Close", None),
])

for failure in failures:
    print("FAIL:", failure, file=sys.stderr)
sys.exit(1 if failures else 0)
