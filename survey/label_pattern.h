// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Laterals and positions read from the readings' labels, as most growers write them
// ("R3-T07-N"), by a pattern such as "R{lateral}-T{position}-*": literal parts, matched
// in any case of ASCII letters; {lateral}, the text between the parts around it (not
// empty); {position}, a number there (digits, a decimal point allowed, leading zeros
// too: "07" is 7); and *, any text, none too. The pattern must match the whole label.

#include "survey/survey.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace survey {

struct LabelPart {
    enum class Kind { literal, lateral, position, anything };
    Kind kind = Kind::literal;
    std::string text; // a literal's
};

struct LabelPattern {
    std::string text; // as given
    std::vector<LabelPart> parts;
};

// The pattern a text gives, or in error why it is none, in words a person can act on:
// an unknown or unclosed {name}, a {name} twice, neither {lateral} nor {position}, or
// two of {lateral}, {position} and * side by side, where nothing says where one ends.
struct LabelPatternRead {
    std::optional<LabelPattern> pattern;
    std::string error;
};
[[nodiscard]] LabelPatternRead read_label_pattern(std::string_view text);

// A label longer than this is matched by no pattern: it is no lateral's and position's
// label, and the matching stays quick whatever a file holds.
inline constexpr std::size_t longest_patterned_label = 1000;

struct LabelMatch {
    std::string lateral;            // empty when the pattern has no {lateral}
    std::optional<double> position; // unset when it has no {position}
};
// The lateral and position a label gives, or nullopt when the pattern does not match it.
[[nodiscard]] std::optional<LabelMatch> match_label(const LabelPattern& pattern,
                                                    std::string_view label);

// Sets the lateral and position (those the pattern has) of a reading whose label matches;
// true when it did. A reading that does not match is left as it was.
bool place_from_label(const LabelPattern& pattern, Reading& reading);

// What filling a survey's readings from their labels did.
struct LabelFill {
    std::size_t matched = 0;
    std::vector<std::size_t> unmatched; // the readings whose labels did not match, in order
};
// Places every reading whose label matches and keeps the pattern in the survey's layout.
LabelFill place_from_labels(const LabelPattern& pattern, Survey& survey);

// "12 of 14 labels matched R{lateral}-T{position}-*; these did not: "R3-7-N", "" and 1
// more": at most `listed` labels, escaped and cut short. labels: of the unmatched.
[[nodiscard]] std::string label_fill_text(const LabelPattern& pattern, std::size_t matched,
                                          std::size_t total,
                                          const std::vector<std::string>& unmatched_labels,
                                          std::size_t unmatched_count, std::size_t listed = 5);

} // namespace survey
