// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "survey/words.h"

#include "flow/number_read.h"
#include "flow/number_write.h"
#include "text/translate.h"

#include <algorithm>
#include <cmath>

namespace survey {

namespace {

// A figure the analysis could not give, or gave as no finite number, is not defined.
bool defined(const std::optional<double>& value) {
    return value && std::isfinite(*value);
}

// A figure that is missing, as it reads in place of the number.
std::string not_defined() {
    return text::tr("not defined");
}

std::string or_not_defined(const std::optional<double>& value, int places,
                           std::string_view separator, std::string_view suffix = {}) {
    if (!defined(value)) {
        return not_defined();
    }
    return flow::fixed_text(*value, places, separator) + std::string(suffix);
}

std::string flow_pair(const std::optional<double>& L_hr, std::string_view separator) {
    if (!defined(L_hr)) {
        return not_defined();
    }
    return text::fill(text::tr("%1 gal/hr (%2 L/hr)"),
                      {flow::fixed_text(gal_hr_from_L_hr(*L_hr), flow_places, separator),
                       flow::fixed_text(*L_hr, flow_places, separator)});
}

// A number as the person set it: "85", or "87.5" with the places it needs.
std::string threshold_text(double percent, std::string_view separator) {
    for (int places = 0; places < 6; ++places) {
        const double scale = std::pow(10.0, places);
        if (std::nearbyint(percent * scale) == percent * scale) {
            return flow::fixed_text(percent, places, separator);
        }
    }
    return flow::fixed_text(percent, 6, separator);
}

// A percent in whole numbers, with the places it needs not to read as the threshold it
// was compared with: 84.7 against 85 is "84.7", not "85".
std::string percent_beside(double percent, double threshold, std::string_view separator) {
    for (int places = 0; places < 4; ++places) {
        double shown = 0;
        if (flow::read_double(flow::fixed_text(percent, places, "."), ".", shown) !=
                flow::NumberRead::number ||
            shown != threshold) {
            return flow::fixed_text(percent, places, separator);
        }
    }
    return flow::fixed_text(percent, 4, separator);
}

constexpr std::string_view dot = " \u00b7 ";

} // namespace

std::string_view rating_text(Rating rating) noexcept {
    switch (rating) {
    case Rating::excellent:
        return RIVULOX_TRC_NOOP("rating", "excellent");
    case Rating::good:
        return RIVULOX_TRC_NOOP("rating", "good");
    case Rating::fair:
        return RIVULOX_TRC_NOOP("rating", "fair");
    case Rating::poor:
        return RIVULOX_TRC_NOOP("rating", "poor");
    }
    return "poor";
}

std::string rating_word(Rating rating) {
    // rating_text's names are literals, each ending in a null.
    return text::trc("rating", rating_text(rating).data());
}

std::string_view flag_text(Flag flag) noexcept {
    switch (flag) {
    case Flag::none:
        return "";
    case Flag::low:
        // TRANSLATORS: an emitter flagged below the threshold of the mean.
        return RIVULOX_TRC_NOOP("flag", "low");
    case Flag::high:
        // TRANSLATORS: an emitter flagged above the threshold of the mean.
        return RIVULOX_TRC_NOOP("flag", "high");
    }
    return "";
}

std::string flag_word(Flag flag) {
    return flag == Flag::none ? std::string() : text::trc("flag", flag_text(flag).data());
}

std::string_view basis_text(Basis basis) noexcept {
    return basis == Basis::percent_of_rated ? "percent_of_rated" : "flow";
}

std::string low_quarter_text(std::size_t k, std::size_t n) {
    // TRANSLATORS: the readings the low quarter takes: "the 5 lowest of 18".
    return text::fill(text::trn("the %1 lowest of %2", "the %1 lowest of %2", k),
                      {std::to_string(k), std::to_string(n)});
}

std::string left_out_text(const Summary& summary) {
    std::string text;
    if (const std::size_t n = summary.excluded_count; n > 0) {
        // TRANSLATORS: readings left out of the figures by the user.
        text += text::fill(text::trn("%1 excluded", "%1 excluded", n), {std::to_string(n)});
    }
    if (const std::size_t n = summary.unusable_count; n > 0) {
        text += text.empty() ? "" : ", ";
        // TRANSLATORS: readings left out of the figures because they cannot be used.
        text += text::fill(text::trn("%1 not usable", "%1 not usable", n), {std::to_string(n)});
    }
    return text;
}

std::string no_flow_text(std::size_t count) {
    return text::fill(text::trn("%1 emitter gave no water", "%1 emitters gave no water", count),
                      {std::to_string(count)});
}

std::string provisional_text(std::size_t unusable_count) {
    return text::fill(text::trn("provisional: %1 reading not usable",
                                "provisional: %1 readings not usable", unusable_count),
                      {std::to_string(unusable_count)});
}

std::string verdict_text(const Summary& summary, std::string_view separator) {
    if (!defined(summary.du_lq)) {
        return {};
    }
    const std::string du_lq = flow::fixed_text(*summary.du_lq, percent_places, separator);
    // TRANSLATORS: %1 is the DU_lq in percent, %2 its rating ("good").
    std::string text = summary.rating ? text::fill(text::tr("DU_lq %1 % \u2014 %2"),
                                                   {du_lq, rating_word(*summary.rating)})
                                      : text::fill(text::tr("DU_lq %1 %"), {du_lq});
    if (summary.provisional()) {
        text += " (" + provisional_text(summary.unusable_count) + ")";
    }
    return text;
}

std::string did_not_fill_text(double volume_ml, double seconds, std::string_view separator) {
    // TRANSLATORS: a container that did not fill: %1 mL caught in %2 seconds waited.
    return text::fill(text::tr("did not fill \u2014 %1 mL in %2 s"),
                      {threshold_text(volume_ml, separator), threshold_text(seconds, separator)});
}

std::vector<std::string> summary_lines(const Summary& summary, Basis basis,
                                       const Thresholds& thresholds, std::string_view separator) {
    std::vector<std::string> lines;
    const std::string count = std::to_string(summary.count);
    if (const std::string left_out = left_out_text(summary); !left_out.empty()) {
        // TRANSLATORS: %1 is the count of readings used, %2 those left out ("1 excluded").
        lines.push_back(text::fill(text::tr("Readings used: %1 (%2)"), {count, left_out}));
    } else {
        lines.push_back(text::fill(text::tr("Readings used: %1"), {count}));
    }
    if (summary.no_flow_count > 0) {
        lines.push_back(no_flow_text(summary.no_flow_count));
    }
    const auto line = [&lines](const char* pattern, const std::string& value) {
        lines.push_back(text::fill(pattern, {value}));
    };
    line(text::tr("Mean flow: %1"), flow_pair(summary.mean_L_hr, separator));
    line(text::tr("Median flow: %1"), flow_pair(summary.median_L_hr, separator));
    line(text::tr("Lowest flow: %1"), flow_pair(summary.min_L_hr, separator));
    line(text::tr("Highest flow: %1"), flow_pair(summary.max_L_hr, separator));
    line(text::tr("Standard deviation: %1"), flow_pair(summary.sd_L_hr, separator));

    std::string du = or_not_defined(summary.du_lq, percent_places, separator, " %");
    if (summary.rating && defined(summary.du_lq)) { // never a rating without its figure
        du += " \u2014 " + rating_word(*summary.rating);
    }
    if (summary.du_lq && summary.provisional()) {
        du += " (" + provisional_text(summary.unusable_count) + ")";
    }
    if (summary.low_quarter_count) {
        // TRANSLATORS: %1 is "the 5 lowest of 18", %2 the figure with its rating.
        lines.push_back(
            text::fill(text::tr("Distribution uniformity (low quarter, %1): %2"),
                       {low_quarter_text(*summary.low_quarter_count, summary.count), du}));
    } else {
        line(text::tr("Distribution uniformity (low quarter): %1"), du);
    }
    line(text::tr("Coefficient of variation (CV): %1"),
         or_not_defined(summary.cv, cv_places, separator));
    line(text::tr("Statistical uniformity (Us): %1"),
         or_not_defined(summary.us, percent_places, separator, " %"));
    line(text::tr("Christiansen uniformity (CU): %1"),
         or_not_defined(summary.cu, percent_places, separator, " %"));
    const bool rated = basis == Basis::percent_of_rated;
    const std::string low = threshold_text(thresholds.low_percent, separator);
    const std::string high = threshold_text(thresholds.high_percent, separator);
    // TRANSLATORS: %1 is the threshold in percent, %2 the count of emitters below it.
    lines.push_back(text::fill(rated ? text::tr("Low emitters (below %1 % of the mean % of "
                                                "rated): %2")
                                     : text::tr("Low emitters (below %1 % of the mean): %2"),
                               {low, std::to_string(summary.low_count)}));
    // TRANSLATORS: %1 is the threshold in percent, %2 the count of emitters above it.
    lines.push_back(text::fill(rated ? text::tr("High emitters (above %1 % of the mean % of "
                                                "rated): %2")
                                     : text::tr("High emitters (above %1 % of the mean): %2"),
                               {high, std::to_string(summary.high_count)}));
    line(text::tr("Mean % of rated: %1"),
         or_not_defined(summary.mean_percent_of_rated, percent_places, separator, " %"));
    return lines;
}

std::string reading_label(const Survey& survey, std::size_t index) {
    return label_or_number(survey.readings[index].emitter, index + 1);
}

std::string to_look_at_text(const ToLookAt& readings, Basis basis, const Thresholds& thresholds,
                            std::string_view separator,
                            const std::function<std::string(const std::string&)>& shown) {
    const bool rated = basis == Basis::percent_of_rated;
    auto list = [&](const std::vector<LookAtReading>& entries, std::size_t count,
                    double threshold) {
        std::string text;
        for (std::size_t k = 0; k < entries.size(); ++k) {
            const LookAtReading& entry = entries[k];
            text += k > 0 ? std::string(dot) : std::string();
            text += (shown ? shown(entry.label) : entry.label) + " ";
            // TRANSLATORS: an emitter to look at that gave no water, after its label.
            text += entry.dry
                        ? std::string(text::tr("no water"))
                        : percent_beside(entry.percent, rated ? -1 : threshold, separator) + " %";
        }
        if (count > entries.size()) {
            // TRANSLATORS: after a list of emitters, how many more there are.
            text += std::string(dot) +
                    text::fill(text::tr("and %1 more"), {std::to_string(count - entries.size())});
        }
        return text;
    };
    std::string text = list(readings.low, readings.low_count, thresholds.low_percent);
    if (readings.high_count > 0) {
        text += text.empty() ? "" : "; ";
        // TRANSLATORS: %1 is the list of emitters flagged high, after the low ones.
        text += text::fill(text::tr("high: %1"),
                           {list(readings.high, readings.high_count, thresholds.high_percent)});
    }
    return text;
}

std::string to_look_at_text(const Survey& survey, const Analysis& analysis,
                            std::string_view separator, std::size_t most,
                            const std::function<std::string(const std::string&)>& shown) {
    return to_look_at_text(to_look_at(survey, analysis, most), analysis.basis, survey.thresholds,
                           separator, shown);
}

std::string to_look_at_caption(Basis basis) {
    return basis == Basis::percent_of_rated ? text::tr("Emitters to look at (% of rated)")
                                            : text::tr("Emitters to look at (% of the mean)");
}

std::string flag_reason(const ReadingFigures& figures, Basis basis, const Thresholds& thresholds,
                        std::string_view separator) {
    if (!figures.used() || figures.flag == Flag::none || !figures.percent_of_mean) {
        return {};
    }
    const bool low = figures.flag == Flag::low;
    const double threshold = low ? thresholds.low_percent : thresholds.high_percent;
    const bool rated = basis == Basis::percent_of_rated;
    // TRANSLATORS: %1 is the emitter's percent, %2 the threshold it is below or above.
    const char* const pattern = rated ? (low ? text::tr("%1 % of the mean % of rated, below %2 %")
                                             : text::tr("%1 % of the mean % of rated, above %2 %"))
                                      : (low ? text::tr("%1 % of the mean, below %2 %")
                                             : text::tr("%1 % of the mean, above %2 %"));
    return text::fill(pattern, {percent_beside(*figures.percent_of_mean, threshold, separator),
                                threshold_text(threshold, separator)});
}

std::string rating_bands_text() {
    return text::tr("Ratings: DU_lq \u2265 90 % excellent, \u2265 80 % good, \u2265 70 % fair, "
                    "below 70 % poor.");
}

std::string rating_advice(Rating rating) {
    switch (rating) {
    case Rating::excellent:
        return text::tr(
            "Usually the zone is kept so by flushing the laterals and cleaning the filter "
            "as the season goes.");
    case Rating::good:
        return text::tr(
            "Usually done: flush the laterals, clean the filter and replace the emitters "
            "flagged low.");
    case Rating::fair:
        return text::tr("Usually done: flush the laterals and clean the filter, replace clogged "
                        "emitters, and check the pressure at the far ends of the laterals.");
    case Rating::poor:
        return text::tr("Usually done: flush the laterals and clean the filter, replace clogged "
                        "emitters, check the pressure at the far ends of the laterals, then survey "
                        "the zone again.");
    }
    return {};
}

} // namespace survey
