// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A new survey laid out from its block before anything is measured: the laterals by name,
// the positions sampled along each, the emitters at each position, expanded into one
// reading a row, labelled ("R1-T02-N") so that the survey's label pattern gives back each
// reading's lateral and position. Reads the texts a person gives for them; does not
// measure, open or save anything. Links no Qt.

#include "survey/survey.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace survey {

// Names read from a text, or in error why the text gives none, in words a person can act
// on.
struct NamesRead {
    std::vector<std::string> names;
    std::string error;
};

// The laterals a text names, in its order: "R1-R5" is R1, R2, R3, R4, R5 ("R1-5" too),
// "R01-R12" keeps the zeros, "R1-R3, R7" a list of both, "North, South" names as they
// are. Refused: an empty text or name, a name twice, a range that counts down, more than
// most_laterals.
[[nodiscard]] NamesRead read_lateral_names(std::string_view text);
inline constexpr std::size_t most_laterals = 1000;

// The emitters measured at each position: "N, S". An empty text is one emitter, unnamed
// (no names). Refused: an empty name between commas, a name twice.
[[nodiscard]] NamesRead read_emitter_names(std::string_view text);

struct PositionsRead {
    std::vector<double> positions; // ascending
    std::string error;
};

// Positions listed: "2, 6, 10, 14, 18", separated by commas, semicolons or blanks. With
// comma_decimal a comma is the decimal separator ("2,5" is 2.5) unless a blank follows
// it ("2, 6"). Each is a number of 0 or more, from the lateral's inlet, once; they come
// back in ascending order.
[[nodiscard]] PositionsRead read_positions(std::string_view text, bool comma_decimal);

// count positions evenly spread from inlet to end, both included, each rounded to
// `places` decimals (0 for the emitters' or trees' numbers): 4 from 0 to 100 with 1 place
// are 0, 33.3, 66.7, 100. One position is the inlet's. Refused: no count, a position
// below 0, and positions so close that rounding makes two the same.
[[nodiscard]] PositionsRead spread_positions(std::size_t count, double inlet, double end,
                                             int places);

struct BlockLayout {
    std::vector<std::string> laterals;
    std::vector<double> positions;     // along each lateral, ascending
    std::vector<std::string> emitters; // at each position; empty: one, unnamed
    PositionUnit position_unit = PositionUnit::unstated;
};

// The most readings a layout makes: more is no survey walked in a day.
inline constexpr std::size_t most_laid_out_readings = 5000;

// How many readings the layout makes: laterals × positions × emitters (at least one).
[[nodiscard]] std::size_t laid_out_count(const BlockLayout& block) noexcept;

struct LaidOut {
    std::vector<Reading> readings;
    Layout layout; // the position unit, and the label pattern the labels follow
    std::string error;
};

// The readings in walking order: down the first lateral from its inlet, back up the
// second from its end, down the third, and so on; at each position the emitters in their
// order. Each is labelled lateral, "-T", the position with its whole part at least two
// digits wide (as wide as the largest), and "-" and the emitter when there are emitters:
// "R1-T02-N", "R1-T02", "North-T12.5-S"; the label pattern is "{lateral}-T{position}-*"
// (or "{lateral}-T{position}"). Nothing is measured. Refused (error): no lateral or
// position, more than most_laid_out_readings, and a lateral name whose labels would not
// give it back by the pattern ("A-T1").
[[nodiscard]] LaidOut lay_out_block(const BlockLayout& block);

} // namespace survey
