// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "survey/compare.h"

#include "survey/diagnosis.h"
#include "text/translate.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace survey {

namespace {

// Turns one survey's figures for a reading into its comparison reading. excluded is checked before
// problem_field, so a reading that is both shows as excluded; either way its flows and percent
// stay absent. A flow of exactly 0 is tested before the analysis flag, so a dry emitter that the
// analysis flags low becomes no_water.
EmitterReading reading_in(const ReadingFigures& figures) {
    EmitterReading reading;
    if (figures.excluded) {
        reading.flag = EmitterFlag::excluded;
        return reading;
    }
    if (figures.problem_field) {
        reading.flag = EmitterFlag::not_usable;
        return reading;
    }
    reading.flow_L_hr = figures.flow_L_hr;
    reading.flow_gal_hr = figures.flow_gal_hr;
    reading.percent_of_mean = figures.percent_of_mean;
    if (figures.flow_L_hr == 0.0) {
        reading.flag = EmitterFlag::no_water;
    } else if (figures.flag == Flag::low) {
        reading.flag = EmitterFlag::low;
    } else if (figures.flag == Flag::high) {
        reading.flag = EmitterFlag::high;
    }
    return reading;
}

// A dry emitter counts as low, so still_low and newly_low cover both flags.
bool lowish(EmitterFlag flag) {
    return flag == EmitterFlag::low || flag == EmitterFlag::no_water;
}

// Only these two flags carry no judgement of the flow, so a reading with either cannot be
// compared.
bool judged(EmitterFlag flag) {
    return flag != EmitterFlag::excluded && flag != EmitterFlag::not_usable;
}

// Checks run in a fixed order, and the first match decides. A label given twice in any survey is
// duplicate, even when the first and last surveys would compare. Next, presence in the first and
// last surveys is checked, then whether both are judged; after that, the last survey's flag
// decides. For example, first high and last low gives newly_low, and first no_water and last none
// gives fixed. readings always has one slot per survey and at least two, so front and back are
// different surveys.
Status status_of(const EmitterComparison& emitter) {
    for (const std::size_t count : emitter.occurrences) {
        if (count > 1) {
            return Status::duplicate;
        }
    }
    const std::optional<EmitterReading>& first = emitter.readings.front();
    const std::optional<EmitterReading>& last = emitter.readings.back();
    if (!first && !last) {
        return Status::only_in_between;
    }
    if (!last) {
        return Status::only_in_first;
    }
    if (!first) {
        return Status::only_in_last;
    }
    if (!judged(first->flag) || !judged(last->flag)) {
        return Status::not_comparable;
    }
    // judged() has passed for both, so was_flagged means the first survey said low, high or no
    // water.
    const bool was_flagged = first->flag != EmitterFlag::none;
    if (lowish(last->flag)) {
        return lowish(first->flag) ? Status::still_low : Status::newly_low;
    }
    if (last->flag == EmitterFlag::high) {
        return first->flag == EmitterFlag::high ? Status::still_high : Status::newly_high;
    }
    return was_flagged ? Status::fixed : Status::steady;
}

// Last minus first, for example a DU of 78 then 85 gives 7; absent when either figure is missing.
std::optional<double> difference(const std::optional<double>& first,
                                 const std::optional<double>& last) {
    if (!first || !last) {
        return std::nullopt;
    }
    return *last - *first;
}

ZoneChange change_of(const Summary& first, const Summary& last) {
    ZoneChange change;
    change.du_lq = difference(first.du_lq, last.du_lq);
    change.cv = difference(first.cv, last.cv);
    change.us = difference(first.us, last.us);
    change.cu = difference(first.cu, last.cu);
    // The percent is taken only over a positive first mean, so a first mean of 0 gives no
    // division. For example, 2.0 then 2.5 L/hr gives 25.
    if (first.mean_L_hr && last.mean_L_hr && *first.mean_L_hr > 0) {
        change.mean_L_hr_percent = 100 * (*last.mean_L_hr - *first.mean_L_hr) / *first.mean_L_hr;
    }
    // The counts are cast before subtracting so that a drop goes negative instead of wrapping: 5
    // low then 2 gives -3.
    if (first.count > 0 && last.count > 0) {
        change.low_count =
            static_cast<long long>(last.low_count) - static_cast<long long>(first.low_count);
        change.high_count =
            static_cast<long long>(last.high_count) - static_cast<long long>(first.high_count);
    }
    return change;
}

// Each survey is diagnosed again here; one with no diagnosis leaves its slots absent. Laterals are
// found by a linear search on their exact name and kept in order of first appearance.
std::vector<LateralComparison> laterals_of(std::span<const SurveyWithFigures> surveys) {
    const std::size_t n = surveys.size();
    std::vector<LateralComparison> laterals;
    for (std::size_t s = 0; s < n; ++s) {
        const std::optional<Diagnosis> diagnosis =
            diagnose(*surveys[s].survey, *surveys[s].analysis);
        if (!diagnosis) {
            continue;
        }
        for (const LateralFigures& figures : diagnosis->laterals) {
            auto found = std::find_if(
                laterals.begin(), laterals.end(),
                [&figures](const LateralComparison& l) { return l.lateral == figures.lateral; });
            if (found == laterals.end()) {
                // A new lateral gets one absent slot per survey, so slot s always belongs to
                // survey s even when earlier surveys lacked it.
                found = laterals.insert(laterals.end(), {figures.lateral, {}, {}});
                found->means_L_hr.resize(n);
                found->means_gal_hr.resize(n);
            }
            found->means_L_hr[s] = figures.mean_L_hr;
            found->means_gal_hr[s] = figures.mean_gal_hr;
        }
    }
    return laterals;
}

} // namespace

// Each case returns a literal; the return after the switch is reached only for a value outside the
// enumerators.
std::string_view status_text(Status status) noexcept {
    switch (status) {
    case Status::fixed:
        return RIVULOX_TRC_NOOP("status", "fixed");
    case Status::still_low:
        return RIVULOX_TRC_NOOP("status", "still low");
    case Status::still_high:
        return RIVULOX_TRC_NOOP("status", "still high");
    case Status::newly_low:
        return RIVULOX_TRC_NOOP("status", "newly low");
    case Status::newly_high:
        return RIVULOX_TRC_NOOP("status", "newly high");
    case Status::steady:
        return RIVULOX_TRC_NOOP("status", "steady");
    case Status::not_comparable:
        return RIVULOX_TRC_NOOP("status", "not comparable");
    case Status::only_in_first:
        return RIVULOX_TRC_NOOP("status", "only in first");
    case Status::only_in_last:
        return RIVULOX_TRC_NOOP("status", "only in last");
    case Status::only_in_between:
        return RIVULOX_TRC_NOOP("status", "only in between");
    case Status::duplicate:
        return RIVULOX_TRC_NOOP("status", "duplicate");
    }
    return "steady";
}

std::string_view emitter_flag_text(EmitterFlag flag) noexcept {
    switch (flag) {
    case EmitterFlag::none:
        return RIVULOX_TRC_NOOP("flag", "none");
    case EmitterFlag::low:
        return RIVULOX_TRC_NOOP("flag", "low");
    case EmitterFlag::high:
        return RIVULOX_TRC_NOOP("flag", "high");
    case EmitterFlag::no_water:
        return RIVULOX_TRC_NOOP("flag", "no water");
    case EmitterFlag::excluded:
        return RIVULOX_TRC_NOOP("flag", "excluded");
    case EmitterFlag::not_usable:
        return RIVULOX_TRC_NOOP("flag", "not usable");
    }
    return "none";
}

std::string status_word(Status status) {
    // status_text's names are literals, each ending in a null.
    return text::trc("status", status_text(status).data());
}

std::string emitter_flag_word(EmitterFlag flag) {
    return text::trc("flag", emitter_flag_text(flag).data());
}

// For example, "  A12\t" gives "A12", and an empty or all-blank emitter gives "". The result
// points into the argument and lives only as long as that text.
std::string_view matched_label(std::string_view emitter) noexcept {
    constexpr std::string_view blanks = " \t\r\n\f\v";
    const std::size_t start = emitter.find_first_not_of(blanks);
    if (start == std::string_view::npos) {
        return {};
    }
    return emitter.substr(start, emitter.find_last_not_of(blanks) - start + 1);
}

// Readings are indexed by r in both the survey and its analysis, which is why their sizes must
// match. The map's std::less<> lets a string_view label be looked up without building a string.
Comparison compare(std::span<const SurveyWithFigures> surveys) {
    if (surveys.size() < 2) {
        throw std::invalid_argument(text::tr("a comparison needs two surveys or more"));
    }
    const std::size_t n = surveys.size();
    Comparison comparison;
    comparison.unlabelled.assign(n, 0);
    std::map<std::string, std::size_t, std::less<>> index; // label -> emitters
    for (std::size_t s = 0; s < n; ++s) {
        const SurveyWithFigures& given = surveys[s];
        if (given.survey == nullptr || given.analysis == nullptr ||
            given.analysis->readings.size() != given.survey->readings.size()) {
            throw std::invalid_argument(text::tr("a survey to compare has no figures"));
        }
        comparison.summaries.push_back(given.analysis->summary);
        for (std::size_t r = 0; r < given.survey->readings.size(); ++r) {
            const std::string_view label = matched_label(given.survey->readings[r].emitter);
            if (label.empty()) {
                ++comparison.unlabelled[s];
                continue;
            }
            auto found = index.find(label);
            if (found == index.end()) {
                // emitters.size() is taken before emplace_back, so it is the index the new entry
                // will have.
                found = index.emplace(std::string(label), comparison.emitters.size()).first;
                EmitterComparison& added = comparison.emitters.emplace_back();
                added.label = label;
                added.readings.resize(n);
                added.occurrences.assign(n, 0);
            }
            EmitterComparison& emitter = comparison.emitters[found->second];
            // Only a label's first reading in a survey is kept; a later one only raises the count,
            // which status_of then reports as duplicate.
            if (++emitter.occurrences[s] == 1) {
                emitter.readings[s] = reading_in(given.analysis->readings[r]);
            }
        }
    }
    // Statuses wait until every survey is read, because a duplicate may appear in any survey.
    for (EmitterComparison& emitter : comparison.emitters) {
        emitter.status = status_of(emitter);
        if (emitter.status == Status::duplicate) {
            // Not matched: which of its readings is which emitter cannot be told.
            std::fill(emitter.readings.begin(), emitter.readings.end(), std::nullopt);
        }
    }
    comparison.change = change_of(comparison.summaries.front(), comparison.summaries.back());
    comparison.laterals = laterals_of(surveys);
    return comparison;
}

Comparison compare(std::span<const Survey> surveys) {
    // analyses is reserved up front so push_back never reallocates, which keeps the pointers to
    // analyses.back() valid until compare returns.
    std::vector<Analysis> analyses;
    analyses.reserve(surveys.size());
    std::vector<SurveyWithFigures> given;
    given.reserve(surveys.size());
    for (const Survey& survey : surveys) {
        analyses.push_back(analyse(survey));
        given.push_back({&survey, &analyses.back()});
    }
    return compare(std::span<const SurveyWithFigures>(given));
}

} // namespace survey
