// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What each mark of the survey means, and its colour: one colour a meaning, the same in
// the chart, its legend and the readings table. The colours are those of the Okabe-Ito
// palette, which readers with the common kinds of colour blindness tell apart; the
// marks differ in shape as well (bars, a marker at 0, solid, dashed and dotted lines).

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
