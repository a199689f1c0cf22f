// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a screen reader gets from the windows beyond Qt's own accessible interfaces:
// - a result field (a QLabel whose dynamic property readAsFigure is true, set in the
//   .ui) is read by its accessible name and its figure, "Flow in gallons per hour,
//   11.24" or "..., empty", with the figure's units in words ("Mean flow, 1.84 gallons
//   per hour (6.97 litres per hour)"), and offers the figure as shown as read-only text;
//   a field without an accessible name is read by its figure alone;
// - a window made of a plain QWidget (the main window, the help window) is read as a
//   window by its title, not as a nameless filler.
// Qt's AT-SPI bridge sends only a label's name and description, and a text interface's
// text, so the figure goes there rather than into the accessible value.

class QLabel;
class QString;

namespace accessibility {

// Installs the interfaces above for every widget made from now on. Calling it again
// does nothing.
void install();

// Shows figure in a result field and, when that changes what the field shows,
// announces it: the field's name changes and its old text is removed and the new one
// inserted, the events a screen reader listens to.
void showFigure(QLabel* field, const QString& figure);

} // namespace accessibility
