// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "survey/words.h"

#include <cmath>
#include <cstdio>

namespace survey {

namespace {

constexpr std::string_view not_defined = "not defined";

std::string or_not_defined(const std::optional<double>& value, int places,
                           std::string_view separator, std::string_view suffix = {}) {
    if (!value) {
        return std::string(not_defined);
    }
    return fixed(*value, places, separator) + std::string(suffix);
}

std::string flow_pair(const std::optional<double>& L_hr, std::string_view separator) {
    if (!L_hr) {
        return std::string(not_defined);
    }
    return fixed(gal_hr_from_L_hr(*L_hr), flow_places, separator) + " gal/hr (" +
           fixed(*L_hr, flow_places, separator) + " L/hr)";
}

// A threshold as the person set it: "85", or "87.5" with the places it needs.
std::string threshold_text(double percent, std::string_view separator) {
    for (int places = 0; places < 6; ++places) {
        const double scale = std::pow(10.0, places);
        if (std::nearbyint(percent * scale) == percent * scale) {
            return fixed(percent, places, separator);
        }
    }
    return fixed(percent, 6, separator);
}

} // namespace

std::string fixed(double value, int places, std::string_view separator) {
    if (!std::isfinite(value)) {
        return std::string(not_defined);
    }
    char buffer[352]; // the largest double with 17 decimals fits
    const int length = std::snprintf(buffer, sizeof buffer, "%.*f", places, value);
    std::string text(buffer, static_cast<std::size_t>(length > 0 ? length : 0));
    // -0.001 shown with two places is "0.00", not "-0.00".
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) {
        text.erase(0, 1);
    }
    if (const auto point = text.find('.'); point != std::string::npos) {
        text.replace(point, 1, separator);
    }
    return text;
}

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

std::vector<std::string> summary_lines(const Summary& summary, Basis basis,
                                       const Thresholds& thresholds, std::string_view separator) {
    std::vector<std::string> lines;
    std::string count = "Readings used: " + std::to_string(summary.count);
    if (const std::string left_out = left_out_text(summary); !left_out.empty()) {
        count += " (" + left_out + ")";
    }
    lines.push_back(std::move(count));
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
    if (summary.rating) {
        du += " \u2014 " + std::string(rating_text(*summary.rating));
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

} // namespace survey
