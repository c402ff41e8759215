#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The langcompare developers
# SPDX-License-Identifier: MIT

"""What a screen reader gets of the running program through AT-SPI: the chooser's lists by
their labels, the comparison table with its headers, the focused cell as keys move it, and a
cell's new text after an edit. Runs inside with_atspi.sh (X server, accessibility bus).
Usage: screenreader.py LANGCOMPARE_EXECUTABLE"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def fail(message):
    print("screenreader: " + message)
    sys.exit(1)


def wait_for(what, find, seconds=20):
    deadline = time.time() + seconds
    while time.time() < deadline:
        found = find()
        if found is not None:
            return found
        time.sleep(0.1)
    fail(what + " did not appear")


def nodes(node, depth=0):
    yield node
    if depth > 12:
        return
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from nodes(child, depth + 1)


def application():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == "langcompare":
            return app
    return None


def first(app, role, name=None):
    for node in nodes(app):
        if node.get_role() == role and (name is None or node.get_name() == name):
            return node
    return None


def labels_of(node):
    names = []
    for relation in node.get_relation_set():
        if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY:
            for i in range(relation.get_n_targets()):
                names.append(relation.get_target(i).get_name())
    return names


def focused_cell(table):
    for i in range(table.get_child_count()):
        cell = table.get_child_at_index(i)
        if cell.get_state_set().contains(Atspi.StateType.FOCUSED):
            return cell
    return None


def focus_window(title):
    """Gives the X window of that title the keyboard (there is no window manager to)."""
    found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", title],
                           capture_output=True, text=True, timeout=20).stdout.split()
    if not found:
        fail("no window named " + title)
    subprocess.run(["xdotool", "windowfocus", "--sync", found[0]], check=False)
    time.sleep(0.3)


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "100", *keys], check=True)
    time.sleep(0.5)


def main():
    exe = sys.argv[1]
    folder = tempfile.mkdtemp(prefix="langcompare-screenreader.")
    with open(os.path.join(folder, "English.ini"), "wb") as f:
        f.write(b"[Main]\r\nTitle=Title\r\nOpen=Open\r\nSave=Save\r\n")
    with open(os.path.join(folder, "Deutsch.ini"), "wb") as f:
        f.write(b"[Main]\r\nTitle=Titel\r\nOpen=\r\nSave=Speichern\r\n")
    program = subprocess.Popen([exe], cwd=folder)
    try:
        app = wait_for("the program", application)
        chooser = wait_for("the chooser", lambda: first(app, Atspi.Role.DIALOG, "Choose language"))
        lists = [n for n in nodes(chooser) if n.get_role() == Atspi.Role.COMBO_BOX]
        found = [labels_of(n) or [n.get_name()] for n in lists]
        print("screenreader: the chooser's lists are labelled", found)
        if found != [["First language"], ["Second language"]]:
            fail("the chooser's lists are not labelled First language and Second language")

        focus_window("^Choose language$")
        key("Return")
        table = wait_for("the table", lambda: first(app, Atspi.Role.TABLE))
        if "Table" not in table.get_interfaces():
            fail("the table offers no Table interface")
        grid = table  # an Atspi.Accessible is an Atspi.Table when it offers one
        # Rows: the empty row 1, [Main], three entries; columns: the one language.
        rows, cols = grid.get_n_rows(), grid.get_n_columns()
        header = grid.get_column_header(0)
        print("screenreader: table of", rows, "rows and", cols, "columns, column header",
              header.get_name() if header else None)
        if (rows, cols) != (5, 1) or header is None or header.get_name() != "Deutsch.ini":
            fail("the table's size or column header is wrong")
        cell = grid.get_accessible_at(4, 0)
        if cell.get_name() != "Speichern" or cell.get_role() != Atspi.Role.TABLE_CELL:
            fail("cell (4, 0) reads %r" % cell.get_name())

        title = os.path.basename(exe).split(".")[0]
        focus_window("^" + title[:1] + title[1:].lower() + "$")
        key("ctrl+End")
        focus = wait_for("the focused cell", lambda: focused_cell(table))
        print("screenreader: focused cell after Ctrl+End:", repr(focus.get_name()))
        if focus.get_name() != "Speichern":
            fail("the focused cell is not the last one")
        key("Up")
        focus = focused_cell(table)
        print("screenreader: focused cell after Up:", repr(focus.get_name() if focus else None))
        if focus is None or focus.get_name() != "":
            fail("the focus did not follow Up to the empty cell")

        key("F2", "x", "Return")
        edited = grid.get_accessible_at(3, 0).get_name()
        print("screenreader: the edited cell reads", repr(edited))
        if edited != "x":
            fail("the edited cell does not read its new text")
        print("screenreader: ok")
    finally:
        program.kill()
        program.wait()
        shutil.rmtree(folder, ignore_errors=True)


main()
