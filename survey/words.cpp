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

constexpr std::string_view not_defined = "not defined";

// A figure the analysis could not give, or gave as no finite number, is not defined.
bool defined(const std::optional<double>& value) {
    return value && std::isfinite(*value);
}

std::string or_not_defined(const std::optional<double>& value, int places,
                           std::string_view separator, std::string_view suffix = {}) {
    if (!defined(value)) {
        return std::string(not_defined);
    }
    return flow::fixed_text(*value, places, separator) + std::string(suffix);
}

std::string flow_pair(const std::optional<double>& L_hr, std::string_view separator) {
    if (!defined(L_hr)) {
        return std::string(not_defined);
    }
    return flow::fixed_text(gal_hr_from_L_hr(*L_hr), flow_places, separator) + " gal/hr (" +
           flow::fixed_text(*L_hr, flow_places, separator) + " L/hr)";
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
        return "excellent";
    case Rating::good:
        return "good";
    case Rating::fair:
        return "fair";
    case Rating::poor:
        return "poor";
    }
    return "poor";
}

std::string_view flag_text(Flag flag) noexcept {
    switch (flag) {
    case Flag::none:
        return "";
    case Flag::low:
        return "low";
    case Flag::high:
        return "high";
    }
    return "";
}

std::string_view basis_text(Basis basis) noexcept {
    return basis == Basis::percent_of_rated ? "percent_of_rated" : "flow";
}

std::string low_quarter_text(std::size_t k, std::size_t n) {
    return "the " + std::to_string(k) + " lowest of " + std::to_string(n);
}

std::string left_out_text(const Summary& summary) {
    std::string text;
    if (summary.excluded_count > 0) {
        text += std::to_string(summary.excluded_count) + " excluded";
    }
    if (summary.unusable_count > 0) {
        text += text.empty() ? "" : ", ";
        text += std::to_string(summary.unusable_count) + " not usable";
    }
    return text;
}

std::string no_flow_text(std::size_t count) {
    return text::fill(text::trn("%1 emitter gave no water", "%1 emitters gave no water", count),
                      {std::to_string(count)});
}

std::string provisional_text(std::size_t unusable_count) {
    return "provisional: " + std::to_string(unusable_count) +
           (unusable_count == 1 ? " reading" : " readings") + " not usable";
}

std::string verdict_text(const Summary& summary, std::string_view separator) {
    if (!defined(summary.du_lq)) {
        return {};
    }
    std::string text =
        "DU_lq " + flow::fixed_text(*summary.du_lq, percent_places, separator) + " %";
    if (summary.rating) {
        text += " \u2014 " + std::string(rating_text(*summary.rating));
    }
    if (summary.provisional()) {
        text += " (" + provisional_text(summary.unusable_count) + ")";
    }
    return text;
}

std::string did_not_fill_text(double volume_ml, double seconds, std::string_view separator) {
    return "did not fill \u2014 " + threshold_text(volume_ml, separator) + " mL in " +
           threshold_text(seconds, separator) + " s";
}

std::vector<std::string> summary_lines(const Summary& summary, Basis basis,
                                       const Thresholds& thresholds, std::string_view separator) {
    std::vector<std::string> lines;
    std::string count = "Readings used: " + std::to_string(summary.count);
    if (const std::string left_out = left_out_text(summary); !left_out.empty()) {
        count += " (" + left_out + ")";
    }
    lines.push_back(std::move(count));
    if (summary.no_flow_count > 0) {
        lines.push_back(no_flow_text(summary.no_flow_count));
    }
    lines.push_back("Mean flow: " + flow_pair(summary.mean_L_hr, separator));
    lines.push_back("Median flow: " + flow_pair(summary.median_L_hr, separator));
    lines.push_back("Lowest flow: " + flow_pair(summary.min_L_hr, separator));
    lines.push_back("Highest flow: " + flow_pair(summary.max_L_hr, separator));
    lines.push_back("Standard deviation: " + flow_pair(summary.sd_L_hr, separator));

    std::string du = "Distribution uniformity (low quarter";
    if (summary.low_quarter_count) {
        du += ", " + low_quarter_text(*summary.low_quarter_count, summary.count);
    }
    du += "): " + or_not_defined(summary.du_lq, percent_places, separator, " %");
    if (summary.rating && defined(summary.du_lq)) { // never a rating without its figure
        du += " \u2014 " + std::string(rating_text(*summary.rating));
    }
    if (summary.du_lq && summary.provisional()) {
        du += " (" + provisional_text(summary.unusable_count) + ")";
    }
    lines.push_back(std::move(du));
    lines.push_back("Coefficient of variation (CV): " +
                    or_not_defined(summary.cv, cv_places, separator));
    lines.push_back("Statistical uniformity (Us): " +
                    or_not_defined(summary.us, percent_places, separator, " %"));
    lines.push_back("Christiansen uniformity (CU): " +
                    or_not_defined(summary.cu, percent_places, separator, " %"));
    const std::string of_what =
        basis == Basis::percent_of_rated ? " of the mean % of rated" : " of the mean";
    lines.push_back("Low emitters (below " + threshold_text(thresholds.low_percent, separator) +
                    " %" + of_what + "): " + std::to_string(summary.low_count));
    lines.push_back("High emitters (above " + threshold_text(thresholds.high_percent, separator) +
                    " %" + of_what + "): " + std::to_string(summary.high_count));
    lines.push_back("Mean % of rated: " +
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
            text += entry.dry
                        ? std::string("no water")
                        : percent_beside(entry.percent, rated ? -1 : threshold, separator) + " %";
        }
        if (count > entries.size()) {
            text += std::string(dot) + "and " + std::to_string(count - entries.size()) + " more";
        }
        return text;
    };
    std::string text = list(readings.low, readings.low_count, thresholds.low_percent);
    if (readings.high_count > 0) {
        text += text.empty() ? "high: " : "; high: ";
        text += list(readings.high, readings.high_count, thresholds.high_percent);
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
    return basis == Basis::percent_of_rated ? "Emitters to look at (% of rated)"
                                            : "Emitters to look at (% of the mean)";
}

std::string flag_reason(const ReadingFigures& figures, Basis basis, const Thresholds& thresholds,
                        std::string_view separator) {
    if (!figures.used() || figures.flag == Flag::none || !figures.percent_of_mean) {
        return {};
    }
    const bool low = figures.flag == Flag::low;
    const double threshold = low ? thresholds.low_percent : thresholds.high_percent;
    const std::string of_what =
        basis == Basis::percent_of_rated ? " % of the mean % of rated, " : " % of the mean, ";
    return percent_beside(*figures.percent_of_mean, threshold, separator) + of_what +
           (low ? "below " : "above ") + threshold_text(threshold, separator) + " %";
}

std::string rating_bands_text() {
    return "Ratings: DU_lq \u2265 90 % excellent, \u2265 80 % good, \u2265 70 % fair, below 70 % "
           "poor.";
}

std::string rating_advice(Rating rating) {
    switch (rating) {
    case Rating::excellent:
        return "Usually the zone is kept so by flushing the laterals and cleaning the filter "
               "as the season goes.";
    case Rating::good:
        return "Usually done: flush the laterals, clean the filter and replace the emitters "
               "flagged low.";
    case Rating::fair:
        return "Usually done: flush the laterals and clean the filter, replace clogged "
               "emitters, and check the pressure at the far ends of the laterals.";
    case Rating::poor:
        return "Usually done: flush the laterals and clean the filter, replace clogged "
               "emitters, check the pressure at the far ends of the laterals, then survey "
               "the zone again.";
    }
    return {};
}

} // namespace survey
