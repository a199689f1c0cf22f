# SPDX-FileCopyrightText: 2026 The Rivulox developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the running rivulox-survey through AT-SPI the way a screen reader does, and
enters readings the way a blind user does: finds the window by its role and title,
reads the name each input of the survey's details is spoken by, reads the readings
table's cells with their column headers through the Table interface, types fill times
into the table from the keyboard and reads the computed flow back, and reads the
summary's figures as text before and after, counting the events that announce them.

Started by run_with_atspi.sh: python3 survey_screen_reader.py PROGRAM_NAME PROGRAM_PID.
Prints what a screen reader reads for each control before and after the readings, then
every check that failed; exits 1 when any did.
"""

import os
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

# The helpers of the main window's client: the same waits, events and transcript.
import screen_reader as reader  # noqa: E402
from screen_reader import Announcements, check, children, descendants, spoken, text_of, wait_for  # noqa: E402

WINDOW_ROLES = {Atspi.Role.FRAME, Atspi.Role.WINDOW}
TITLE = "untitled.rivulox-survey - Rivulox Survey"

# Each input of the details: its role and what a screen reader speaks for it, its name,
# or for a combo box, whose name is its current entry, the caption it is labelled by.
INPUTS = [
    (Atspi.Role.TEXT, "Survey name"),
    (Atspi.Role.TEXT, "Place"),
    (Atspi.Role.SPIN_BUTTON, "Date of the survey"),
    (Atspi.Role.COMBO_BOX, "Method"),
    (Atspi.Role.COMBO_BOX, "Container"),
    (Atspi.Role.TEXT, "Default catch time in seconds"),
    (Atspi.Role.TEXT, "Rated flow"),
    (Atspi.Role.COMBO_BOX, "Unit of the rated flow"),
    (Atspi.Role.SPIN_BUTTON, "Flag low below percent of the mean"),
    (Atspi.Role.SPIN_BUTTON, "Flag high above percent of the mean"),
]
# The column headers as spoken: the units in words. The lateral and the position are
# there, hidden, while no reading is placed.
COLUMNS = ["Emitter", "Lateral", "Position along the lateral", "Container or mL", "Seconds",
           "gallons per hour", "litres per hour", "% of mean", "% of rated", "Flag", "Note"]
CONTAINER, SECONDS, GAL_HR = 3, 4, 5

# Fill times for the default 1/4 cup, typed with Enter after each; the last is slow.
TIMES = ["20", "21", "19", "20", "22", "20", "21", "19", "40"]
FIRST_GAL_HR = "2.81"


def label_of(node):
    """What a screen reader speaks as the input's label: its name, or for a combo box,
    whose name is its current entry, the caption it is labelled by, else its
    description."""
    if node.get_role() != Atspi.Role.COMBO_BOX:
        return node.get_name()
    # The group box around the details labels each of them too; it is not a caption.
    captions = [name.rstrip(":") for name in reader.relation_targets(node, Atspi.RelationType.LABELLED_BY)
                if name not in ("Survey", SPANISH["group"])]
    return ", ".join(captions) or node.get_description()


def key(keysym):
    reader.key(keysym)


def type_text(text):
    for character in text:
        key(ord(character))


RETURN = 0xFF0D


def main():
    program, pid = sys.argv[1], int(sys.argv[2])
    Atspi.init()

    def application():
        for app in children(Atspi.get_desktop(0)):
            if app is not None and app.get_process_id() == pid:
                return app
        return None

    app = wait_for(f"{program} (pid {pid}) on the accessibility bus", application)
    if app is None:
        return reader.report()
    window = wait_for("the survey window", lambda: next(
        (w for w in children(app) if w is not None and "Rivulox Survey" in w.get_name()), None))
    if window is None:
        print("windows:", [(w.get_role_name(), w.get_name()) for w in children(app) if w is not None])
        return reader.report()
    if os.environ.get("RIVULOX_EXPECTED_LANGUAGE") == "es":
        return read_in_spanish(window)
    heard = Announcements()

    transcript("read before any reading", window)
    check(window.get_role() in WINDOW_ROLES,
          f"the survey window is read as {window.get_role_name()!r}, not as a frame or window")
    check(window.get_name() == TITLE, f"the survey window is read as {window.get_name()!r}, not {TITLE!r}")

    nodes = list(descendants(window))
    for role, label in INPUTS:
        found = [n for n in nodes if n.get_role() == role and label_of(n) == label]
        check(len(found) == 1, f"no {role.value_nick} read as {label!r}")

    summary_before = read_summary(window)
    for caption, expected in SUMMARY_BEFORE.items():
        check(summary_before.get(caption) == expected,
              f"the summary's {caption!r} is read as {summary_before.get(caption)} before any reading, not {expected}")
    table = next((n for n in nodes if n.get_role() == Atspi.Role.TABLE and n.get_name() == "Readings"), None)
    if not check(table is not None and "Table" in table.get_interfaces(),
                 "no table read as 'Readings' with a Table interface"):
        return reader.report()

    # Every column header is read, and a cell is found with its header the way a screen
    # reader finds it: the entered container shows the survey's default.
    headers = [Atspi.Table.get_column_header(table, c) for c in range(Atspi.Table.get_n_columns(table))]
    check([h.get_name() if h else None for h in headers] == COLUMNS,
          f"the table's column headers read {[h.get_name() if h else None for h in headers]}, not {COLUMNS}")
    print("--- cells of the first row, each with its column header")
    for column in range(len(COLUMNS)):
        print(f"    {read_cell(table, 0, column)}")
    check(read_cell(table, 0, CONTAINER)[:3] == ("table cell", "1/4 cup", "Container or mL"),
          f"the first container cell is read as {read_cell(table, 0, CONTAINER)}")
    check(read_cell(table, 0, SECONDS) == ("table cell", "", "Seconds", "Type a reading here to add it"),
          f"the first time cell is read as {read_cell(table, 0, SECONDS)}")

    # Keys, the way a person enters fill times: a click puts the window in front and the
    # cursor in the first reading's time cell, where a new survey holds it anyway, then
    # a time and Enter for each reading, which moves the cursor down to the next one.
    first = Atspi.Table.get_accessible_at(table, 0, SECONDS)
    extents = Atspi.Component.get_extents(first, Atspi.CoordType.SCREEN)
    Atspi.generate_mouse_event(extents.x + extents.width // 2, extents.y + extents.height // 2, "b1c")
    wait_for("the first time cell to have the focus",
             lambda: focused(Atspi.Table.get_accessible_at(table, 0, SECONDS)))
    for row, seconds in enumerate(TIMES):
        type_text(seconds)
        key(RETURN)
        if row == 0:
            wait_for(f"the first reading's gal/hr cell to read {FIRST_GAL_HR!r}",
                     lambda: read_cell(table, 0, GAL_HR)[1:3] == (FIRST_GAL_HR, "gallons per hour"))
        if not wait_for(f"the cursor to go on to the time cell of row {row + 2}",
                        lambda row=row: focused(Atspi.Table.get_accessible_at(table, row + 1, SECONDS))):
            break
    print("--- cells of the first row after the readings")
    for column in range(len(COLUMNS)):
        print(f"    {read_cell(table, 0, column)}")
    check(read_cell(table, 0, CONTAINER)[1:] == ("1/4 cup", "Container or mL", "The survey's default"),
          f"the first reading's container cell is read as {read_cell(table, 0, CONTAINER)}")

    # The summary follows: each figure is read with its caption and its units in words,
    # its text is the figure as shown, and each that changed announced it.
    wait_for("the summary to count the readings",
             lambda: read_summary(window).get("Readings used") == (f"Readings used, {len(TIMES)}", str(len(TIMES))))
    summary_after = read_summary(window)
    transcript(f"read after {len(TIMES)} readings", window)
    for caption, expected in SUMMARY.items():
        before = summary_before.get(caption)
        after = summary_after.get(caption)
        if not check(after is not None, f"no summary figure read as {caption!r} after the readings"):
            continue
        check(after == expected, f"the summary's {caption!r} is read as {after}, not {expected}")
        figure = summary_nodes(window)[caption]
        if before is not None and before != after:
            check(heard.about(figure, "object:property-change:accessible-name"),
                  f"the summary's {caption!r} did not announce its new name")
            check(after[1] in heard.about(figure, "object:text-changed:insert"),
                  f"the summary's {caption!r} did not announce its new text {after[1]!r}")

    # A time that is no number: its cell says why it is not used, and the count says so.
    count = summary_nodes(window).get("Readings used")
    renamed = len(heard.about(count, "object:property-change:accessible-name"))
    type_text("1m")
    key(RETURN)
    bad = len(TIMES)
    if wait_for("the cell of a time that is no number to say why",
                lambda: read_cell(table, bad, SECONDS)[1] == "1m" and read_cell(table, bad, SECONDS)[3]):
        print(f"--- a time that is no number: {read_cell(table, bad, SECONDS)}")
    expected = (f"Readings used, {len(TIMES)}, 1 not usable", f"{len(TIMES)}, 1 not usable")
    wait_for(f"the summary to read {expected}", lambda: read_summary(window).get("Readings used") == expected)
    if count is not None:
        wait_for("the summary to announce the reading that is not usable",
                 lambda: len(heard.about(count, "object:property-change:accessible-name")) > renamed)
    return reader.report()


# What each of the summary's figures is read as once the readings are in: its name and
# its text. The readings are the 1/4 cup's 2.81 gal/hr at 20 s, and a slow one at 40 s.
SUMMARY = {
    "DU_lq": ("DU_lq 84.1 percent — good", "DU_lq 84.1 % — good"),
    "low quarter": ("Distribution uniformity of the low quarter: the 3 lowest of 9",
                    "Distribution uniformity of the low quarter: the 3 lowest of 9"),
    "Readings used": ("Readings used, 9", "9"),
    "Mean flow": ("Mean flow, 2.63 gallons per hour (9.96 litres per hour)", "2.63 gal/hr (9.96 L/hr)"),
    "Lowest": ("Lowest, 1.41 gallons per hour (5.32 litres per hour)", "1.41 gal/hr (5.32 L/hr)"),
    "Highest": ("Highest, 2.96 gallons per hour (11.21 litres per hour)", "2.96 gal/hr (11.21 L/hr)"),
    "CV": ("CV, 0.182", "0.182"),
    "Us": ("Us, 81.8 percent", "81.8 %"),
    "CU": ("CU, 89.0 percent", "89.0 %"),
    "Low emitters": ("Low emitters, 1", "1"),
    "High emitters": ("High emitters, 0", "0"),
    "Mean % of rated": ("Mean % of rated, not defined", "not defined"),
}
# Before any reading: nothing is defined and nothing is counted.
SUMMARY_BEFORE = {
    "DU_lq": ("DU_lq not defined", "DU_lq not defined"),
    "Readings used": ("Readings used, 0", "0"),
    "Mean flow": ("Mean flow, not defined", "not defined"),
    "CV": ("CV, not defined", "not defined"),
    "Low emitters": ("Low emitters, 0", "0"),
}


# The same window in Spanish: what a screen reader speaks for the title, the inputs of
# the details, the readings table and its headers, and the flow typed into it.
SPANISH = {
    "group": "Evaluación",
    "title": "sin-nombre.rivulox-survey - Rivulox Survey",
    "inputs": [
        (Atspi.Role.TEXT, "Nombre de la evaluación"),
        (Atspi.Role.TEXT, "Lugar"),
        (Atspi.Role.SPIN_BUTTON, "Fecha de la evaluación"),
        (Atspi.Role.COMBO_BOX, "Método"),
        (Atspi.Role.COMBO_BOX, "Recipiente"),
        (Atspi.Role.TEXT, "Tiempo de aforo por defecto en segundos"),
        (Atspi.Role.TEXT, "Caudal nominal"),
        (Atspi.Role.COMBO_BOX, "Unidad del caudal nominal"),
        (Atspi.Role.SPIN_BUTTON, "Marcar como bajo por debajo de este porcentaje de la media"),
        (Atspi.Role.SPIN_BUTTON, "Marcar como alto por encima de este porcentaje de la media"),
    ],
    "table": "Lecturas",
    "columns": ["Emisor", "Lateral", "Posición a lo largo del lateral", "Recipiente o mL", "Segundos",
                "galones por hora", "litros por hora", "% de la media", "% del nominal", "Marca", "Nota"],
    "first gal/hr": "2,81",
}


def read_in_spanish(window):
    """The window under a Spanish locale: every name read is the Spanish one, and a typed
    time gives its flow with a decimal comma."""
    transcript("read in Spanish", window)
    check(window.get_name() == SPANISH["title"],
          f"the survey window is read as {window.get_name()!r}, not {SPANISH['title']!r}")
    nodes = list(descendants(window))
    for role, label in SPANISH["inputs"]:
        found = [n for n in nodes if n.get_role() == role and label_of(n) == label]
        check(len(found) == 1, f"no {role.value_nick} read as {label!r}")
    table = next((n for n in nodes if n.get_role() == Atspi.Role.TABLE and n.get_name() == SPANISH["table"]), None)
    if not check(table is not None and "Table" in table.get_interfaces(),
                 f"no table read as {SPANISH['table']!r} with a Table interface"):
        return reader.report()
    headers = [Atspi.Table.get_column_header(table, c) for c in range(Atspi.Table.get_n_columns(table))]
    names = [h.get_name() if h else None for h in headers]
    check(names == SPANISH["columns"], f"the table's column headers read {names}, not {SPANISH['columns']}")
    first = Atspi.Table.get_accessible_at(table, 0, SECONDS)
    extents = Atspi.Component.get_extents(first, Atspi.CoordType.SCREEN)
    Atspi.generate_mouse_event(extents.x + extents.width // 2, extents.y + extents.height // 2, "b1c")
    wait_for("the first time cell to have the focus",
             lambda: focused(Atspi.Table.get_accessible_at(table, 0, SECONDS)))
    type_text(TIMES[0])
    key(RETURN)
    expected = (SPANISH["first gal/hr"], SPANISH["columns"][GAL_HR])
    wait_for(f"the first reading's gal/hr cell to read {expected}",
             lambda: read_cell(table, 0, GAL_HR)[1:3] == expected)
    check(read_cell(table, 0, GAL_HR)[1:3] == expected,
          f"the first reading's gal/hr cell is read as {read_cell(table, 0, GAL_HR)}")
    return reader.report()


def summary_nodes(window):
    """The summary's figures by caption: those read with a caption ("Mean flow, ...")
    by it, the verdict by "DU_lq" and the low quarter by its first words."""
    box = next((n for n in descendants(window) if n.get_role() == Atspi.Role.PANEL and n.get_name() == "Summary"),
               None)
    found = {}
    for node in descendants(box) if box is not None else []:
        if node.get_role() != Atspi.Role.LABEL:
            continue
        name = node.get_name()
        if name.startswith("DU_lq"):
            found["DU_lq"] = node
        elif name.startswith("Distribution uniformity of the low quarter"):
            found["low quarter"] = node
        elif ", " in name:
            found[name.split(", ")[0]] = node
    return found


def read_summary(window):
    return {caption: (node.get_name(), text_of(node)) for caption, node in summary_nodes(window).items()}


def read_cell(table, row, column):
    """A cell as a screen reader finds its header: from the table the cell is in, its
    index there, the column at that index, and that column's header."""
    cell = Atspi.Table.get_accessible_at(table, row, column)
    if cell is None:
        return None, None, None, None
    parent = cell.get_parent()
    at = Atspi.Table.get_column_at_index(parent, cell.get_index_in_parent())
    header = Atspi.Table.get_column_header(parent, at)
    return (cell.get_role_name(), cell.get_name(), header.get_name() if header is not None else None,
            cell.get_description())


def focused(node):
    return node is not None and node.get_state_set().contains(Atspi.StateType.FOCUSED)


def transcript(title, window):
    print(f"--- {title}")
    print(spoken(window))
    for node in descendants(window):
        role = node.get_role()
        if role in (Atspi.Role.LIST, Atspi.Role.LIST_ITEM, Atspi.Role.MENU_ITEM, Atspi.Role.MENU,
                    Atspi.Role.SEPARATOR):
            continue
        if role == Atspi.Role.TABLE_CELL and node.get_parent().get_role() == Atspi.Role.TABLE:
            continue
        print("    " + spoken(node))


if __name__ == "__main__":
    sys.exit(main())
