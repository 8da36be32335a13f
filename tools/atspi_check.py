#!/usr/bin/python3
"""Walks through Varnel DIZ as a screen reader sees it, over AT-SPI.

Starts the program, opens every window by pressing its buttons through the
accessibility interface (as an assistive technology would), and lists the
role and name of each radio button, text field and push button.  Fails when a
radio button is not announced as one, or a text field has no name.

Needs a session bus and a display; on a machine without either:

    dbus-run-session -- xvfb-run -a /usr/bin/python3 tools/atspi_check.py ./build/varnel-diz
"""
import os
import subprocess
import sys
import time
from collections import Counter

import pyatspi

BUTTON = {pyatspi.ROLE_PUSH_BUTTON}
CHOICE = {pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_CHECK_BOX}   # found either way, reported below
CHECKED_ROLES = {pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_TEXT,
                 pyatspi.ROLE_ENTRY, pyatspi.ROLE_PUSH_BUTTON}

# Procedures chosen in the selection window, one per window kind, and the
# buttons that open the further windows.
PROCEDURES = [" Pressures", " Molar Volumes", " Temperatures", " Fugacities",
              " Homogenization (saturation)", " Liquid-Vapour Equilibrium",
              " Relative enthalpy (H)", " Heat Capacity (constant pressure)", " Viscosity"]
FURTHER = {"Pressure H2O": "Isochore calculation",
           "Molar Volume H2O": "Mathematical Analysis",
           "Temperature H2O": "Mathematical Analysis"}


def wait_for(find, what, timeout=20.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        found = find()
        if found is not None:
            return found
        time.sleep(0.2)
    sys.exit(f"timed out waiting for {what}")


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def frame(app, title):
    for child in app:
        if child is not None and child.getRoleName() == "frame" and child.name == title:
            return child
    return None


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find(node, roles, name):
    for d in descendants(node):
        if d.getRole() in roles and d.name == name:
            return d
    sys.exit(f"no control {name!r} in {node.name!r}")


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("Press", "press", "click", "Toggle", "toggle"):
            action.doAction(i)
            return
    action.doAction(0)


def frame_counts(app):
    return Counter(f.name for f in app if f is not None)


def new_frame(app, before):
    """The last frame of a title that has more frames than `before` counted."""
    counts = frame_counts(app)
    for title, n in counts.items():
        if n > before[title]:
            return [f for f in app if f is not None and f.name == title][-1]
    return None


def report(window, problems, seen):
    seen.append(window.name)
    print(f"\n== {window.name}")
    for d in descendants(window):
        role = d.getRole()
        if role not in CHECKED_ROLES:
            continue
        print(f"   {d.getRoleName():<14} {d.name!r}")
        if role == pyatspi.ROLE_CHECK_BOX:
            problems.append(f"{window.name}: {d.name!r} announced as a check box")
        if role in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY) and not d.name.strip():
            problems.append(f"{window.name}: a text field without a name")


def main():
    program = sys.argv[1] if len(sys.argv) > 1 else "./build/varnel-diz"
    launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
    time.sleep(1.0)
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    proc = subprocess.Popen([program], env=env)
    problems, seen = [], []
    try:
        app = wait_for(lambda: application(proc.pid), "the program on the accessibility bus")
        start = wait_for(lambda: frame(app, "Start"), "the start window")
        report(start, problems, seen)
        press(find(start, BUTTON, "next"))
        selection = wait_for(lambda: frame(app, "Procedures"), "the selection window")
        report(selection, problems, seen)
        for procedure in PROCEDURES:
            before = frame_counts(app)
            press(find(selection, CHOICE, procedure))
            press(find(selection, BUTTON, "next"))
            opened = wait_for(lambda: new_frame(app, before), f"the window of {procedure.strip()}")
            report(opened, problems, seen)
            if opened.name in FURTHER:
                before = frame_counts(app)
                press(find(opened, BUTTON, FURTHER[opened.name]))
                further = wait_for(lambda: new_frame(app, before), f"the window behind {FURTHER[opened.name]}")
                report(further, problems, seen)
    finally:
        proc.terminate()
        proc.wait(timeout=10)
        launcher.terminate()
    print()
    for p in problems:
        print("PROBLEM:", p)
    print(f"{len(seen)} windows, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
