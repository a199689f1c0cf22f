# SPDX-FileCopyrightText: 2026 The Rivulox developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the running rivulox through AT-SPI the way a screen reader does, and uses it
the way a blind user does: finds each control by its role and the name it is read by,
types the time through the time box's EditableText interface, moves with Tab and the
arrow keys, picks the container through the container box's editable text, presses
"Calculate Flow", "Clear" and "Help" through their Action interface, reads the four
figures back and counts the events that announce them.

Started by run_with_atspi.sh: python3 screen_reader.py PROGRAM_NAME PROGRAM_PID.
Prints what a screen reader reads for each control before and after a calculation,
then every check that failed; exits 1 when any did.
"""

import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# The action's name ("Press"), not its translation; libatspi 2.46 marks the call as
# deprecated without a replacement that Python sees.
warnings.filterwarnings("ignore", message=".*get_action_name is deprecated", category=DeprecationWarning)

# Generous: CI machines are slow and shared. Every wait polls and ends as soon as the
# awaited state is there. Once one wait has given up, the program has shown that it
# does not do what was awaited, and the later waits are short.
TIMEOUT = 60.0
TIMEOUT_AFTER_FAILURE = 5.0

CAPTIONS = [
    ("gal/hr", "Flow in gallons per hour"),
    ("gal/min", "Flow in gallons per minute"),
    ("L/hr", "Flow in litres per hour"),
    ("cm3/s", "Flow in cubic centimetres per second"),
]
TIME_BOX = "Enter time that it took to fill container (in seconds)"
CONTAINER_CAPTION = "Select container size"
# 20 seconds for a cup, the worked example.
FIGURES = ["11.24", "0.188", "42.56", "11.84"]
WINDOW_ROLES = {Atspi.Role.FRAME, Atspi.Role.WINDOW}

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


def pump():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(what, predicate):
    """Polls predicate, handling AT-SPI events meanwhile, until it gives something."""
    timeout = TIMEOUT_AFTER_FAILURE if failures else TIMEOUT
    end = time.monotonic() + timeout
    while True:
        pump()
        try:
            found = predicate()
        except GLib.Error:
            found = None
        if found:
            return found
        if time.monotonic() > end:
            failures.append(f"gave up after {timeout:.0f} s waiting for {what}")
            return None
        time.sleep(0.05)


def children(node):
    return [node.get_child_at_index(i) for i in range(node.get_child_count())]


def descendants(node):
    for child in children(node):
        if child is not None:
            yield child
            yield from descendants(child)


def text_of(node):
    if "Text" not in node.get_interfaces():
        return None
    return Atspi.Text.get_text(node, 0, -1)


def relation_targets(node, kind):
    names = []
    for relation in node.get_relation_set():
        if relation.get_relation_type() == kind:
            names += [relation.get_target(i).get_name() for i in range(relation.get_n_targets())]
    return names


def spoken(node):
    """One line as a screen reader reads a control: role, name, description, text."""
    parts = [node.get_role_name(), repr(node.get_name())]
    if node.get_description():
        parts.append(f"description {node.get_description()!r}")
    labels = relation_targets(node, Atspi.RelationType.LABELLED_BY)
    if labels:
        parts.append(f"labelled by {', '.join(map(repr, labels))}")
    text = text_of(node)
    if text is not None:
        parts.append(f"text {text!r}")
    return " | ".join(parts)


def transcript(title, window):
    print(f"--- {title}")
    print(spoken(window))
    for node in descendants(window):
        if node.get_role() not in (Atspi.Role.LIST, Atspi.Role.LIST_ITEM):
            print("    " + spoken(node))


def find(window, role, name):
    for node in descendants(window):
        if node.get_role() == role and node.get_name() == name:
            return node
    return None


TAB = 0xFF09
DOWN = 0xFF54


def key(keysym):
    Atspi.generate_keyboard_event(keysym, None, Atspi.KeySynthType.PRESSRELEASE | Atspi.KeySynthType.SYM)


def focused(node):
    return node.get_state_set().contains(Atspi.StateType.FOCUSED)


def press(node):
    for index in range(Atspi.Action.get_n_actions(node)):
        if Atspi.Action.get_action_name(node, index).lower() == "press":
            return Atspi.Action.do_action(node, index)
    failures.append(f"{node.get_name()!r} has no Press action")
    return False


class Announcements:
    """The events a screen reader listens to for changes it reads out."""

    # Qt sends a combo box's new name only to a client that also listens to value
    # changes, as screen readers do.
    KINDS = ("object:property-change:accessible-name", "object:value-changed",
             "object:text-changed", "focus:")

    def __init__(self):
        self.events = []
        self.listener = Atspi.EventListener.new(self.heard)
        for kind in self.KINDS:
            self.listener.register(kind)

    def heard(self, event):
        data = event.any_data if isinstance(event.any_data, str) else None
        self.events.append((event.type, event.source, data))

    def about(self, node, kind):
        return [data for type_, source, data in self.events if source == node and type_.startswith(kind)]


def field_reads(node, caption, figure):
    return node.get_name() == f"{caption}, {figure or 'empty'}" and text_of(node) == figure


def main():
    program, pid = sys.argv[1], int(sys.argv[2])
    Atspi.init()

    def application():
        desktop = Atspi.get_desktop(0)
        for app in children(desktop):
            if app is not None and app.get_process_id() == pid:
                return app
        return None

    app = wait_for(f"{program} (pid {pid}) on the accessibility bus", application)
    if app is None:
        desktop = Atspi.get_desktop(0)
        print("programs on the accessibility bus:",
              [(a.get_name(), a.get_process_id()) for a in children(desktop) if a is not None])
        return report()
    window = wait_for("the main window", lambda: next(
        (w for w in children(app) if w is not None and w.get_name() == "Rivulox"), None))
    if window is None:
        return report()
    # Listening first: Qt hears of the listeners through the registry, and the typed
    # time below is the sign that it sends what they listen to.
    heard = Announcements()

    transcript("read before a calculation", window)
    check(window.get_role() in WINDOW_ROLES,
          f"main window 'Rivulox' is read as {window.get_role_name()!r}, not as a frame or window")

    time_box = find(window, Atspi.Role.TEXT, TIME_BOX)
    combo = next((n for n in descendants(window) if n.get_role() == Atspi.Role.COMBO_BOX), None)
    buttons = {name: find(window, Atspi.Role.PUSH_BUTTON, name)
               for name in ("Calculate Flow", "Clear", "Help", "Quit")}
    captions = [find(window, Atspi.Role.LABEL, caption) for _, caption in CAPTIONS]
    fields = [find(window, Atspi.Role.LABEL, f"{caption}, empty") for _, caption in CAPTIONS]

    check(time_box is not None and "EditableText" in time_box.get_interfaces(),
          f"no editable text read as {TIME_BOX!r}")
    for name, button in buttons.items():
        check(button is not None, f"no push button read as {name!r}")
    for (unit, caption), node in zip(CAPTIONS, captions):
        check(node is not None, f"the {unit} caption is not read as {caption!r}")
    for (unit, caption), node in zip(CAPTIONS, fields):
        if check(node is not None, f"the empty {unit} field is not read as '{caption}, empty'"):
            check(text_of(node) == "", f"the empty {unit} field has no Text interface reading ''")
    if check(combo is not None, "no combo box"):
        check(combo.get_name() == "1/4 cup", f"combo box read as {combo.get_name()!r}, not '1/4 cup'")
        check(relation_targets(combo, Atspi.RelationType.LABELLED_BY) == [CONTAINER_CAPTION],
              f"combo box not labelled by {CONTAINER_CAPTION!r}")
    if time_box is None or combo is None or None in buttons.values():
        return report()

    # Type the time; its text-changed event shows that Qt sends what we listen to.
    Atspi.EditableText.set_text_contents(time_box, "20")
    wait_for("the time box to announce '20'", lambda: "20" in heard.about(time_box, "object:text-changed:insert"))

    # The keyboard, as a blind user moves about: a click puts the window in front (there
    # is no window manager to do it), Tab goes from the time box to the container box,
    # read by its caption and its text, and the down arrow picks the next entry, which
    # is announced.
    extents = Atspi.Component.get_extents(time_box, Atspi.CoordType.SCREEN)
    Atspi.generate_mouse_event(extents.x + extents.width // 2, extents.y + extents.height // 2, "b1c")
    if wait_for("the time box to take the focus from a click", lambda: focused(time_box)):
        key(TAB)
        if wait_for("Tab to move the focus to the container box", lambda: focused(combo)):
            check(combo.get_name() == "1/4 cup" and
                  relation_targets(combo, Atspi.RelationType.LABELLED_BY) == [CONTAINER_CAPTION],
                  f"the focused container box is read as {spoken(combo)!r}")
            key(DOWN)
            wait_for("the down arrow to announce '1/3 cup' in the container box",
                     lambda: combo.get_name() == "1/3 cup"
                     and heard.about(combo, "object:property-change:accessible-name"))

    entry = next((n for n in children(combo) if n is not None and "EditableText" in n.get_interfaces()), None)
    if check(entry is not None, "the combo box has no editable text to type the container into"):
        Atspi.EditableText.set_text_contents(entry, "1 cup")
        wait_for("the combo box to read '1 cup'", lambda: combo.get_name() == "1 cup")

    # A calculation that changes every figure: each field is read with its figure and
    # announces it once.
    fields = [find(window, Atspi.Role.LABEL, f"{caption}, empty") for _, caption in CAPTIONS]
    if None in fields:
        fields = captions_neighbours(window)
    press(buttons["Calculate Flow"])
    for (unit, caption), node, figure in zip(CAPTIONS, fields, FIGURES):
        if node is None:
            continue
        wait_for(f"the {unit} field to read '{caption}, {figure}'",
                 lambda node=node, caption=caption, figure=figure: field_reads(node, caption, figure))
        wait_for(f"the {unit} field to announce {figure!r}",
                 lambda node=node, figure=figure: heard.about(node, "object:property-change:accessible-name")
                 or heard.about(node, "object:text-changed:insert"))
    transcript("read after 20 s for '1 cup' and Calculate Flow", window)

    # The same calculation again changes nothing and announces nothing; Clear then
    # empties every field and announces each once. Its events come after any of the
    # repeated calculation, so counting them at the end counts both.
    press(buttons["Calculate Flow"])
    press(buttons["Clear"])
    for (unit, caption), node in zip(CAPTIONS, fields):
        if node is None:
            continue
        wait_for(f"the {unit} field to read '{caption}, empty' after Clear",
                 lambda node=node, caption=caption: field_reads(node, caption, ""))
        wait_for(f"the {unit} field to announce that it was emptied",
                 lambda node=node: len(heard.about(node, "object:text-changed:delete")) >= 1)
    pump()
    for (unit, caption), node, figure in zip(CAPTIONS, fields, FIGURES):
        if node is None:
            continue
        names = heard.about(node, "object:property-change:accessible-name")
        inserted = heard.about(node, "object:text-changed:insert")
        deleted = heard.about(node, "object:text-changed:delete")
        check(len(names) == 2, f"the {unit} field announced {len(names)} name changes, "
              "not one for the calculation and one for Clear")
        check(inserted == [figure], f"the {unit} field announced insertions {inserted}, not [{figure!r}]")
        check(deleted == [figure], f"the {unit} field announced deletions {deleted}, not [{figure!r}]")

    # Help: a window of its own, read as one, by its title.
    press(buttons["Help"])
    help_window = wait_for("the help window", lambda: next(
        (w for w in children(app) if w is not None and w.get_name() == "Form1"), None))
    if help_window is not None:
        transcript("the help window", help_window)
        check(help_window.get_role() in WINDOW_ROLES,
              f"help window 'Form1' is read as {help_window.get_role_name()!r}, not as a frame or window")
    return report()


def captions_neighbours(window):
    """The result fields of a program that does not name them as expected: the four
    labels after the four captions, in reading order, so that their changes can still
    be counted and reported."""
    labels = [n for n in descendants(window) if n.get_role() == Atspi.Role.LABEL]
    names = [n.get_name() for n in labels]
    for index in range(len(labels) - 7):
        if all(names[index + i].startswith("Flow in") for i in range(8)):
            return labels[index + 4:index + 8]
    return [None] * 4


def report():
    if failures:
        print(f"--- {len(failures)} check(s) failed:")
        for failure in failures:
            print("FAIL: " + failure)
        return 1
    print("--- all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
