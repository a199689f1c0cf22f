// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every colour the survey window shows, each the colour of one meaning.
// The marks of the survey (a reading, low, high, no flow, the means, the rated flow): the
// same in the chart, its legend and the readings table. Their colours are those of the
// Okabe-Ito palette, which readers with the common kinds of colour blindness tell apart;
// the marks differ in shape as well (bars, a marker at 0, solid, dashed and dotted lines).
// The map of the block colours each reading by its percent of the mean on a scale of its
// own, orange below the mean, white at it, blue above: ends a reader with any common
// kind of colour blindness tells apart, and lightness that falls away from the middle,
// so that a grey print still orders them.
// Beside them: the verdict's rating, an entry that cannot be used, and the lasting
// warning; each is said in words too, never by its colour alone.

#include "survey/analysis.h"

#include <QColor>
#include <QString>
#include <array>
#include <optional>

enum class Meaning { Reading, Low, High, NoFlow, Mean, LowQuarterMean, Rated };

inline constexpr std::array<Meaning, 7> allMeanings{
    Meaning::Reading,        Meaning::Low,  Meaning::High, Meaning::NoFlow, Meaning::Mean,
    Meaning::LowQuarterMean, Meaning::Rated};

[[nodiscard]] QColor meaningColour(Meaning meaning);
// The legend's words: "Reading", "Low", "No flow", "Low-quarter mean".
[[nodiscard]] QString meaningName(Meaning meaning);
// The colour faded towards white, behind a table cell's text.
[[nodiscard]] QColor meaningTint(Meaning meaning);

// A used reading's mark: NoFlow for a zero flow, Low or High for a flag, else Reading;
// none for a reading left out (excluded or not usable), which leaves a gap.
[[nodiscard]] std::optional<Meaning> readingMeaning(const survey::ReadingFigures& figures);
// The mark of a reading that stands out (NoFlow, Low or High), for the table's Flag cell.
[[nodiscard]] std::optional<Meaning> flagMeaning(const survey::ReadingFigures& figures);

// The map's scale: 100 % of the mean in its middle, its ends as far beyond the low and
// the high flags as those are from the middle (85 % and 115 %: 70 % to 130 %), so that a
// flagged reading shows a deeper colour than one just inside; a value beyond an end takes
// the end's colour. The low end is never below 0.
struct MapScale {
    double low = 70;
    double high = 130;
};
[[nodiscard]] MapScale mapScale(const survey::Thresholds& thresholds);
// A percent of the mean on the scale: its colour, linear in each half.
[[nodiscard]] QColor mapColour(double percent, const MapScale& scale);
// Text drawn over a colour of the map: black, or white on the deep ends.
[[nodiscard]] QColor mapTextColour(const QColor& behind);
// What the map shows for a reading that gives no figure: an excluded or an unusable one.
[[nodiscard]] QColor mapLeftOutColour();

// The verdict's text in its rating's colour: green for excellent down to red for poor,
// each dark enough to read on the window's background.
[[nodiscard]] QColor ratingColour(survey::Rating rating);
// Behind a cell whose entry cannot be used: a pale red.
[[nodiscard]] QColor problemTint();
// A sentence that says why a value cannot be used: a dark red.
[[nodiscard]] QColor problemTextColour();
// The lasting warning at the top of the window: dark text on a pale yellow.
[[nodiscard]] QColor warningBackground();
[[nodiscard]] QColor warningTextColour();
