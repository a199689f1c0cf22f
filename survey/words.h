// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The survey's figures in the words a grower reads: rounded for showing, with the
// decimal separator the caller passes ("83.1 %" or "83,1 %"), and the summary as lines
// of text. Formats only; analysis.h computes.

#include "survey/analysis.h"

#include <string>
#include <string_view>
#include <vector>

namespace survey {

// value with places decimals, rounded from its exact binary value; never "-0.00".
[[nodiscard]] std::string fixed(double value, int places, std::string_view separator);

// "excellent", "good", "fair", "poor".
[[nodiscard]] std::string_view rating_text(Rating rating) noexcept;
// "low", "high" or "".
[[nodiscard]] std::string_view flag_text(Flag flag) noexcept;
// "flow" or "percent_of_rated", the names scripts read.
[[nodiscard]] std::string_view basis_text(Basis basis) noexcept;
// "the 5 lowest of 18".
[[nodiscard]] std::string low_quarter_text(std::size_t k, std::size_t n);

// The readings left out of the figures: "1 excluded, 2 not usable"; "" when none is.
[[nodiscard]] std::string left_out_text(const Summary& summary);

// Places shown: flows 2 (gal/hr and L/hr), percents 1, CV 3.
inline constexpr int flow_places = 2;
inline constexpr int percent_places = 1;
inline constexpr int cv_places = 3;

// The summary, a line a figure: "Distribution uniformity (low quarter, the 5 lowest of
// 18): 83.1 % - good". An undefined figure reads "not defined" (the notes say why).
[[nodiscard]] std::vector<std::string> summary_lines(const Summary& summary, Basis basis,
                                                     const Thresholds& thresholds,
                                                     std::string_view separator);

} // namespace survey
