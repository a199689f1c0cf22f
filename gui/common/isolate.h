// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// User text (a label, a survey's name, a place, a reason, a note, a file's name) set among
// other text in its own direction isolate, U+2068 FIRST STRONG ISOLATE ... U+2069 POP
// DIRECTIONAL ISOLATE: its own direction controls (a U+202E in a label) then reorder only
// itself, never the figures around it, and a right-to-left name reads as it should. Only
// for what a person reads on the screen or in the report; never in a file's data, nor in
// a cell that shows the text alone.

#include <QString>
#include <string>

// "L1-E07\u202E" -> "\u2068L1-E07\u202E\u2069". The text's own isolates are balanced
// inside, so that none of them can end this one early or leave it open.
[[nodiscard]] QString isolated(const QString& text);
[[nodiscard]] std::string isolated(const std::string& text);
