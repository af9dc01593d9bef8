"""The real editor as a screen reader meets it through AT-SPI: every control of both views with its role, name,
value and label relations, the grids' headers, and the notification a refused character raises, compared with the
listing kept beside this file.

Run by run-listing under Xvfb and a private session bus: python3 screen_reader_listing.py EDITOR EXPECTED"""

import difflib
import os
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402
import pyatspi  # noqa: E402

TIMEOUT = 30


def wait_for(what, find):
    end = time.monotonic() + TIMEOUT
    while time.monotonic() < end:
        pump()
        found = find()
        if found:
            return found
        time.sleep(0.05)
    raise SystemExit(f"gave up waiting for {what}")


def pump():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def children(node):
    return [child for child in node if child is not None]


def read_text(text):
    """The text as Orca reads it: run by run of its attributes. A run that ends where it starts loses characters."""
    read, offset = "", 0
    while offset < text.characterCount:
        _, start, end = text.getAttributeRun(offset, False)
        if end <= offset:
            return read + f"<a run from {offset} ends at {end}>"
        read += text.getText(offset, end)
        offset = end
    return read


def value_of(node):
    """What a reader reads as the control's value: its text, its picture's description, its check."""
    interfaces = pyatspi.listInterfaces(node)
    if "Text" in interfaces:
        return read_text(node.queryText())
    if "Image" in interfaces:
        return node.queryImage().imageDescription
    if node.getRole() == pyatspi.ROLE_RADIO_BUTTON:
        return "checked" if node.getState().contains(pyatspi.STATE_CHECKED) else "not checked"
    return None


RELATIONS = {
    pyatspi.RELATION_LABELLED_BY: "labelled by",
    pyatspi.RELATION_LABEL_FOR: "label for",
}


def relations_of(node):
    said = []
    for relation in node.getRelationSet():
        kind = RELATIONS.get(relation.getRelationType())
        if kind:
            for i in range(relation.getNTargets()):
                target = relation.getTarget(i)
                said.append(f"{kind} {target.getRoleName()} {target.name!r}")
    return said


def table_lines(node, depth):
    table = node.queryTable()
    columns = [table.getColumnHeader(c).name for c in range(table.nColumns)]
    descriptions = [table.getColumnDescription(c) for c in range(table.nColumns)]
    rows = [table.getRowHeader(r).name for r in range(table.nRows)]
    pad = "  " * (depth + 1)
    lines = [f"{pad}column headers: {', '.join(columns)}"]
    if descriptions != columns:
        lines.append(f"{pad}column descriptions: {', '.join(descriptions)}")
    if rows:
        lines.append(f"{pad}row headers: {rows[0]} to {rows[-1]} ({len(rows)} rows)")
    else:
        lines.append(f"{pad}row headers: none (0 rows)")
    # What a reader says of the cells: the first two rows', and the rows a mark names.
    said = [[table.getAccessibleAt(r, c).name for c in range(table.nColumns)] for r in range(table.nRows)]
    for r in range(min(2, table.nRows)):
        lines.append(f"{pad}row {rows[r]}: " + " | ".join(repr(cell) for cell in said[r]))
    for c, header in enumerate(columns):
        if header == "Group Member":
            marked = [rows[r] for r in range(table.nRows) if said[r][c] == header]
            lines.append(f"{pad}{header}: rows {', '.join(marked) or 'none'}")
    return lines


# Roles whose parts a reader reaches through the control itself: the cells of a grid, a box's list, a text
# box's scroll bars.
WHOLE = {pyatspi.ROLE_TABLE, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_TEXT, pyatspi.ROLE_SPIN_BUTTON}


def listing(node, depth=0):
    lines = []
    for child in children(node):
        if not showing(child):
            continue
        line = "  " * depth + f"{child.getRoleName()} {child.name!r}"
        value = value_of(child)
        if value is not None:
            line += f" = {value!r}"
        for relation in relations_of(child):
            line += f"; {relation}"
        lines.append(line)
        if child.getRole() == pyatspi.ROLE_TABLE:
            lines += table_lines(child, depth)
        if child.getRole() not in WHOLE:
            lines += listing(child, depth + 1)
    return lines


def find(node, role, name):
    for child in children(node):
        if child.getRole() == role and child.name == name and showing(child):
            return child
        found = find(child, role, name)
        if found:
            return found
    return None


def find_focused(node, name):
    """The control named name that has the focus and can be changed."""
    for child in children(node):
        states = child.getState()
        if child.name == name and states.contains(pyatspi.STATE_FOCUSED) and not states.contains(pyatspi.STATE_READ_ONLY):
            return child
        found = find_focused(child, name)
        if found:
            return found
    return None


def find_frame(app):
    for child in children(app):
        if child.getRole() == pyatspi.ROLE_FRAME and child.name.startswith("ZK4 Tabulo") and showing(child):
            return child
    return None


def press(node, action_name="Press"):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if action_name not in names:
        raise SystemExit(f"{node.getRoleName()} {node.name!r} has no {action_name} action, only {names}")
    action.doAction(names.index(action_name))


def shown_view(frame):
    views = [child for child in children(frame) if child.getRole() == pyatspi.ROLE_FILLER and showing(child)]
    return views[0] if len(views) == 1 else None


def main():
    editor, expected_file = os.path.abspath(sys.argv[1]), sys.argv[2]
    # The editor's home, settings and output go with the run.
    with tempfile.TemporaryDirectory(prefix="zk4-atspi-", ignore_cleanup_errors=True) as home:
        return run(editor, expected_file, home)


def run(editor, expected_file, home):
    runtime = os.path.join(home, "runtime")
    os.mkdir(runtime, 0o700)
    environment = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
                       XDG_DATA_HOME=os.path.join(home, "data"), XDG_RUNTIME_DIR=runtime,
                       QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    environment.pop("QT_SCALE_FACTOR", None)
    output_file = os.path.join(home, "editor-output")
    with open(output_file, "wb") as output:
        process = subprocess.Popen([editor], env=environment, cwd=home, stdout=output, stderr=subprocess.STDOUT)
    try:
        return check(process, expected_file)
    except EditorEnded as ended:
        print(f"the editor ended with status {ended.status} before it reached the accessibility bus")
        return 1
    finally:
        process.kill()
        process.wait()
        with open(output_file, encoding="utf-8", errors="replace") as output:
            sys.stdout.write(output.read())


class EditorEnded(Exception):
    def __init__(self, status):
        super().__init__(status)
        self.status = status


def check(process, expected_file):
    def application():
        if process.poll() is not None:
            raise EditorEnded(process.returncode)
        desktop = pyatspi.Registry.getDesktop(0)
        for app in children(desktop):
            if app.get_process_id() == process.pid:
                return app
        return None

    app = wait_for("the editor on the accessibility bus", application)
    frame = wait_for("the main window", lambda: find_frame(app))
    failures = []

    products = wait_for("the products view", lambda: shown_view(frame))
    said = ["[products view]"] + listing(products)

    # Switched as a reader switches it: the link's own action.
    press(find(products, pyatspi.ROLE_LINK, "Menu Groups"))
    groups = wait_for("the groups view", lambda: (lambda view: view if view is not products else None)(shown_view(frame)))
    said += ["[groups view]"] + listing(groups)
    press(find(groups, pyatspi.ROLE_LINK, "Menu Products"))
    wait_for("the products view again", lambda: shown_view(frame) == products)

    with open(expected_file, encoding="utf-8") as expected:
        wanted = expected.read().splitlines()
    if said != wanted:
        failures.append("the listing differs from " + expected_file + ":\n" +
                        "\n".join(difflib.unified_diff(wanted, said, "expected", "as AT-SPI reports it", lineterm="")))

    for failure in failures:
        print(failure)
    give_keyboard(process.pid, frame)
    failures += check_editor(products) + check_refusal(products)
    return 1 if failures else 0


RETURN, ESCAPE, E_ACUTE = 0xFF0D, 0xFF1B, 0x00E9


def key(keysym):
    pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)


def give_keyboard(pid, frame):
    """No window manager gives the window the keyboard; X is asked to, as a window manager would."""
    subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(pid), "--name", "^ZK4 Tabulo",
                    "windowfocus", "--sync"], check=True, stdout=subprocess.DEVNULL)
    wait_for("the window to be active", lambda: frame.getState().contains(pyatspi.STATE_ACTIVE))


def open_editor(products, caption):
    """The editor of the value display named caption, opened as a reader's user does: focus, then Return."""
    display = find(products, pyatspi.ROLE_TEXT, caption)
    display.queryComponent().grabFocus()
    wait_for(f"the {caption} display to take the focus", lambda: display.getState().contains(pyatspi.STATE_FOCUSED))
    key(RETURN)
    return wait_for(f"the {caption} editor", lambda: find_focused(products, caption))


def check_editor(products):
    """An open editor is named by the caption of the value it edits, and gives the value."""
    editor = open_editor(products, "Cook Temp")
    failures = []
    if (editor.getRoleName(), editor.name) != ("spin button", "Cook Temp"):
        failures.append(f"the Cook Temp editor is {editor.getRoleName()} {editor.name!r}")
    elif editor.queryValue().currentValue != 335:
        failures.append(f"the Cook Temp editor holds {editor.queryValue().currentValue}, not 335")
    key(ESCAPE)
    return failures


def check_refusal(products):
    """A character the controller cannot show, typed into the name box, is refused with a note said aloud: a
    notification that appears, which a reader speaks (Orca speaks no alert that is not an activated window)."""
    notes = []

    def heard(event):
        source = event.source
        if source is not None and source.getRole() == pyatspi.ROLE_NOTIFICATION and event.detail1 == 1:
            notes.append(source.name)

    pyatspi.Registry.registerEventListener(heard, "object:state-changed:showing")
    open_editor(products, "Product Name")
    # Typed twice: the second time the note is showing already, and a reader hears it again.
    try:
        for times in (1, 2):
            key(E_ACUTE)
            wait_for(f"notification {times} of the refused character", lambda: len(notes) >= times)
    finally:
        pyatspi.Registry.deregisterEventListener(heard, "object:state-changed:showing")
    # Escape puts the name back and closes the box.
    key(ESCAPE)
    said = "é cannot be shown by the controller"
    return [f"the notification says {note!r}, not {said!r}" for note in notes if note != said]


if __name__ == "__main__":
    sys.exit(main())
