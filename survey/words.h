// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The survey's figures in the words a grower reads: rounded for showing, with the
// decimal separator the caller passes ("83.1 %" or "83,1 %"), and the summary as lines
// of text. Formats only; analysis.h computes, and flow::fixed_text writes each figure.
// The sentences are in the reader's language (text/translate.h), in English under the C
// locale and while a text::InEnglish lives.

#include "survey/analysis.h"
#include "survey/to_look_at.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace survey {

// "excellent", "good", "fair", "poor": the names JSON and CSV files hold, in English
// whatever the language.
[[nodiscard]] std::string_view rating_text(Rating rating) noexcept;
// The rating as a person reads it, in the reader's language ("good", "buena").
[[nodiscard]] std::string rating_word(Rating rating);
// "low", "high" or "": the names files hold, in English whatever the language.
[[nodiscard]] std::string_view flag_text(Flag flag) noexcept;
// The flag as a person reads it, in the reader's language ("low", "bajo"); "" for none.
[[nodiscard]] std::string flag_word(Flag flag);
// "flow" or "percent_of_rated", the names scripts read.
[[nodiscard]] std::string_view basis_text(Basis basis) noexcept;
// "the 5 lowest of 18".
[[nodiscard]] std::string low_quarter_text(std::size_t k, std::size_t n);

// The readings left out of the figures: "1 excluded, 2 not usable"; "" when none is.
[[nodiscard]] std::string left_out_text(const Summary& summary);
// "1 emitter gave no water", "2 emitters gave no water".
[[nodiscard]] std::string no_flow_text(std::size_t count);
// "provisional: 1 reading not usable", "provisional: 2 readings not usable".
[[nodiscard]] std::string provisional_text(std::size_t unusable_count);
// The verdict in a few words: "DU_lq 88.0 % — good", with " (provisional: 1 reading
// not usable)" while any reading is unusable; "" when the DU_lq is not defined.
[[nodiscard]] std::string verdict_text(const Summary& summary, std::string_view separator);
// A reading whose container did not fill: "did not fill — 0 mL in 300 s", the numbers
// with the places they need ("12.5 mL").
[[nodiscard]] std::string did_not_fill_text(double volume_ml, double seconds,
                                            std::string_view separator);

// Places shown: flows 2 (gal/hr and L/hr), percents 1, CV 3.
inline constexpr int flow_places = 2;
inline constexpr int percent_places = 1;
inline constexpr int cv_places = 3;

// The summary, a line a figure: "Distribution uniformity (low quarter, the 5 lowest of
// 18): 83.1 % - good", then " (provisional: 1 reading not usable)" while any reading is
// unusable, and "1 emitter gave no water" after the count when one did. An undefined
// figure reads "not defined" (the notes say why).
[[nodiscard]] std::vector<std::string> summary_lines(const Summary& summary, Basis basis,
                                                     const Thresholds& thresholds,
                                                     std::string_view separator);

// A reading by its emitter's label, or by its number when it has none: "#7".
[[nodiscard]] std::string reading_label(const Survey& survey, std::size_t index);

// The emitters to look at, for the summary and the report: the used readings flagged low
// or that gave no water, lowest first, then those flagged high, highest first, each by
// its label (or "#7", its number, when it has none) with its percent of the mean, or of
// its rated flow on that basis: "L4-E04 no water \u00b7 L3-E06 48 % \u00b7 L2-E05 66 %".
// At most `most` of each kind, then "and 3 more"; the high ones follow after "; high: ".
// "" when no reading is to be looked at.
// shown: how each label is written into the list, as it is when none is given (the
// window sets each in its own direction isolate).
[[nodiscard]] std::string
to_look_at_text(const Survey& survey, const Analysis& analysis, std::string_view separator,
                std::size_t most = most_to_look_at,
                const std::function<std::string(const std::string&)>& shown = {});
// The same from the emitters chosen (to_look_at.h), as the companion has them from a
// file that streams through.
[[nodiscard]] std::string
to_look_at_text(const ToLookAt& readings, Basis basis, const Thresholds& thresholds,
                std::string_view separator,
                const std::function<std::string(const std::string&)>& shown = {});
// The caption before that list: "Emitters to look at (% of the mean)".
[[nodiscard]] std::string to_look_at_caption(Basis basis);

// Why a reading carries its flag: "68 % of the mean, below 85 %"; "" for no flag.
[[nodiscard]] std::string flag_reason(const ReadingFigures& figures, Basis basis,
                                      const Thresholds& thresholds, std::string_view separator);

// What the ratings mean: "Ratings: DU_lq \u2265 90 % excellent, \u2265 80 % good, ...".
[[nodiscard]] std::string rating_bands_text();
// What is usually done about a zone of that rating, in a sentence; promises nothing.
[[nodiscard]] std::string rating_advice(Rating rating);

} // namespace survey
