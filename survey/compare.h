// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Surveys of one zone compared emitter by emitter, to see whether flushing or new
// emitters worked: each survey's summary, the change of the zone's figures from the first
// survey to the last, and each label's flow, flag and status. Emitters are matched by
// their label, blanks around it trimmed and letter case kept. Each survey is judged by
// its own analysis (its mean and thresholds); nothing here flags a reading again. Does
// not read files and does not format figures for people.

#include "survey/analysis.h"
#include "survey/survey.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace survey {

// A survey with its figures: analyse() of it, or the figures a caller adjusted (the
// companion counts the CSV rows it could not read as not usable).
struct SurveyWithFigures {
    const Survey* survey = nullptr;
    const Analysis* analysis = nullptr;
};

// How one survey judged a label's reading.
enum class EmitterFlag {
    none,
    low,
    high,
    no_water,   // used, and its flow is exactly 0; the analysis flags it low too
    excluded,   // left out of the figures by the person
    not_usable, // its entries give no flow
};

// From the first survey to the last.
//
// A dry emitter counts as low. A label's flag in the first and the last survey decides;
// the surveys between only show their figures. Beyond the plain cases:
// - low (or dry) in one and high in the other is newly low or newly high: it is judged by
//   what it is now;
// - excluded or not usable in the first or the last survey has no flag to compare, so it
//   is not_comparable;
// - a label in neither the first nor the last survey is only_in_between;
// - a label given twice in any survey is not matched anywhere: duplicate.
enum class Status {
    fixed,      // low, high or no water in the first, none in the last
    still_low,  // low or no water in both
    still_high, // high in both
    newly_low,  // low or no water in the last, none or high in the first
    newly_high, // high in the last, none, low or no water in the first
    steady,     // flagged in neither
    not_comparable,
    only_in_first, // in the first survey and not in the last
    only_in_last,  // in the last survey and not in the first
    only_in_between,
    duplicate,
};

// The order of statuses a person reads them in: fixed first, then what still needs
// work, then what appeared or went, then steady.
inline constexpr std::array<Status, 11> statuses_in_order = {
    Status::fixed,           Status::still_low,      Status::still_high,    Status::newly_low,
    Status::newly_high,      Status::not_comparable, Status::only_in_first, Status::only_in_last,
    Status::only_in_between, Status::duplicate,      Status::steady};

// "fixed", "still low", ..., "only in first", "duplicate": the names JSON and CSV files
// hold, in English whatever the language.
[[nodiscard]] std::string_view status_text(Status status) noexcept;
// The status as a person reads it, in the reader's language.
[[nodiscard]] std::string status_word(Status status);
// "none", "low", "high", "no water", "excluded", "not usable": the names files hold.
[[nodiscard]] std::string_view emitter_flag_text(EmitterFlag flag) noexcept;
// The flag as a person reads it, in the reader's language.
[[nodiscard]] std::string emitter_flag_word(EmitterFlag flag);

// A label's reading in one survey.
struct EmitterReading {
    std::optional<double> flow_L_hr; // absent when excluded or not usable
    std::optional<double> flow_gal_hr;
    std::optional<double> percent_of_mean; // as the survey's analysis gives it
    EmitterFlag flag = EmitterFlag::none;

    friend bool operator==(const EmitterReading&, const EmitterReading&) = default;
};

struct EmitterComparison {
    std::string label; // trimmed
    // One per survey: absent where the label is not in the survey, or is not matched.
    std::vector<std::optional<EmitterReading>> readings;
    std::vector<std::size_t> occurrences; // the readings with this label in each survey
    Status status = Status::steady;
};

// Last minus first; absent when either survey lacks the figure.
struct ZoneChange {
    std::optional<double> du_lq;             // percent points
    std::optional<double> cv;                // a fraction, as the summary gives it
    std::optional<double> mean_L_hr_percent; // percent of the first survey's mean
    std::optional<double> us;
    std::optional<double> cu;
    // Absent when either survey has no usable reading.
    std::optional<long long> low_count;
    std::optional<long long> high_count;
};

// A lateral's mean flow in each survey, as that survey's own figures by lateral give it
// (diagnosis.h): over its used readings.
struct LateralComparison {
    std::string lateral; // as the surveys name it, matched exactly
    // One per survey: absent where the lateral has no used reading in the survey.
    std::vector<std::optional<double>> means_L_hr;
    std::vector<std::optional<double>> means_gal_hr;

    friend bool operator==(const LateralComparison&, const LateralComparison&) = default;
};

struct Comparison {
    std::vector<Summary> summaries;      // one per survey, in the order given
    std::vector<std::size_t> unlabelled; // readings without a label, per survey
    ZoneChange change;
    std::vector<EmitterComparison> emitters; // by first appearance, survey by survey
    // By first appearance, survey by survey; empty when no survey has a used reading on a
    // lateral.
    std::vector<LateralComparison> laterals;
};

// The label a reading is matched by: its emitter with the blanks around it (spaces, tabs,
// line breaks) taken off; "" for an unlabelled reading.
[[nodiscard]] std::string_view matched_label(std::string_view emitter) noexcept;

// Two surveys or more, the first the earliest. Throws std::invalid_argument for fewer
// than two, or a survey without its figures.
[[nodiscard]] Comparison compare(std::span<const SurveyWithFigures> surveys);
// The same, each survey analysed here.
[[nodiscard]] Comparison compare(std::span<const Survey> surveys);

} // namespace survey
