// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "watering/words.h"

#include "flow/number_write.h"

#include <cmath>

namespace watering {

std::string trimmed(double value, int places, std::string_view separator) {
    std::string text = flow::fixed_text(value, places, separator);
    // 2.00 -> 2, 0.50 -> 0.5
    if (const auto point = text.find(separator); point != std::string::npos) {
        while (text.back() == '0') {
            text.pop_back();
        }
        if (text.size() == point + separator.size()) {
            text.erase(point);
        }
    }
    return text;
}

std::string duration_text(double minutes, std::string_view separator) {
    if (minutes < 9.95) {
        return flow::fixed_text(minutes, 1, separator) + " min"; // 4.46 -> "4.5 min"
    }
    const double whole = std::round(minutes); // 222.9 -> 223 -> "3 h 43 min"
    if (whole < 60) {
        return flow::fixed_text(whole, 0, separator) + " min";
    }
    const double hours = std::floor(whole / 60);
    const double rest = whole - 60 * hours;
    std::string text = flow::fixed_text(hours, 0, separator) + " h";
    if (rest > 0) {
        text += " " + flow::fixed_text(rest, 0, separator) + " min";
    }
    return text;
}

} // namespace watering
