// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "survey/pressure.h"

#include <algorithm>
#include <cmath>

namespace survey {

// The first k values after nth_element are the k smallest, in no set order, and their mean is
// compared with the mean of all. For example, {4, 1, 3, 2, 5} has a mean of 3 and k = 2; the two
// lowest, 1 and 2, average 1.5, which gives 50.
std::optional<double> low_quarter_du(std::vector<double>& values) {
    const std::size_t n = values.size();
    if (n == 0) {
        return std::nullopt;
    }
    double sum = 0;
    for (const double value : values) {
        sum += value;
    }
    const double mean = sum / static_cast<double>(n);
    // Written as !(mean > 0) so that a NaN mean is refused along with 0 and negatives; isfinite
    // refuses a sum that overflowed to infinity.
    if (!(mean > 0) || !std::isfinite(mean)) {
        return std::nullopt;
    }
    // k is ceil(n / 4) in integers: n = 1 to 4 give 1, and n = 5 gives 2, so k is at least 1 here.
    const std::size_t k = (n + 3) / 4;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k - 1),
                     values.end());
    double low = 0;
    for (std::size_t i = 0; i < k; ++i) {
        low += values[i];
    }
    return 100 * (low / static_cast<double>(k)) / mean;
}

// Relies on lateral being non-empty and sorted by position, because front() and back() are read
// and upper_bound needs order.
double pressure_at(const std::vector<PlacedPressure>& lateral, double position) {
    // The mean pressure at each distinct position, in order.
    std::vector<std::pair<double, double>> points;
    // same counts the readings merged into the last point, so that its pressure can be kept as a
    // running mean.
    std::size_t same = 0;
    for (const PlacedPressure& reading : lateral) {
        // A reading without a position would count as 0, but pressure_split passes only readings
        // with one.
        const double at = reading.position.value_or(0);
        if (!points.empty() && points.back().first == at) {
            ++same;
            // Running mean: at one position, readings of 10 and then 14 give 10 + (14 - 10) / 2 =
            // 12.
            points.back().second +=
                (reading.pressure - points.back().second) / static_cast<double>(same);
        } else {
            points.emplace_back(at, reading.pressure);
            same = 1;
        }
    }
    // Outside the outermost positions the nearest point's pressure is returned unchanged.
    if (position <= points.front().first) {
        return points.front().second;
    }
    if (position >= points.back().first) {
        return points.back().second;
    }
    // position lies strictly between the end points here, so after is neither begin nor end. A
    // position equal to an inner point gives t = 0 and exactly that point's pressure.
    const auto after = std::upper_bound(
        points.begin(), points.end(), position,
        [](double p, const std::pair<double, double>& point) { return p < point.first; });
    const auto before = after - 1;
    // Points (0, 20) and (10, 16) at position 5 give t = 0.5 and a pressure of 18.
    const double t = (position - before->first) / (after->first - before->first);
    return before->second + t * (after->second - before->second);
}

PressureSplit pressure_split(const std::vector<PlacedPressure>& pressures,
                             const std::vector<PlacedFlow>& flows, std::size_t lateral_count,
                             double exponent) {
    PressureSplit split;
    split.pressure_count = pressures.size();
    // With fewer than 2 readings, only pressure_count is set.
    if (pressures.size() < 2) {
        return split;
    }
    std::vector<double> powered;
    double sum = 0;
    for (const PlacedPressure& reading : pressures) {
        // pressure^exponent follows flow = k x pressure^x, so its DU is the flows' DU from the
        // pressures alone. The mean uses the raw pressures, including readings with no lateral or
        // position.
        powered.push_back(std::pow(reading.pressure, exponent));
        sum += reading.pressure;
    }
    split.du_pressure = low_quarter_du(powered);
    const double mean_pressure = sum / static_cast<double>(pressures.size());

    // Indexed by lateral, so every lateral index must be below lateral_count.
    std::vector<std::vector<PlacedPressure>> by_lateral(lateral_count);
    for (const PlacedPressure& reading : pressures) {
        if (reading.lateral && reading.position) {
            by_lateral[*reading.lateral].push_back(reading);
        }
    }
    for (std::vector<PlacedPressure>& lateral : by_lateral) {
        // stable_sort keeps equal positions in the order given.
        std::stable_sort(lateral.begin(), lateral.end(),
                         [](const PlacedPressure& a, const PlacedPressure& b) {
                             return *a.position < *b.position;
                         });
    }
    // Because the lateral is sorted, a front position below the back one means at least two
    // distinct positions.
    const auto two_positions = [](const std::vector<PlacedPressure>& lateral) {
        return lateral.size() >= 2 && *lateral.front().position < *lateral.back().position;
    };
    std::vector<double> corrected;
    for (const PlacedFlow& flow : flows) {
        const std::vector<PlacedPressure>& lateral = by_lateral[flow.lateral];
        std::optional<double> pressure = flow.pressure;
        if (!pressure && flow.position && two_positions(lateral)) {
            pressure = pressure_at(lateral, *flow.position);
        }
        // A pressure measured at the emitter is still left out when its lateral lacks two
        // positions.
        if (!pressure || !two_positions(lateral)) {
            ++split.left_out;
            continue;
        }
        // Each flow is scaled to the mean pressure: with x = 0.5, a mean of 16 and 25 at the
        // emitter, 5 L/hr becomes 5 x 0.8 = 4.
        corrected.push_back(flow.flow_L_hr * std::pow(mean_pressure / *pressure, exponent));
    }
    // With fewer than 4 corrected flows, du_emitters stays empty.
    if (corrected.size() >= 4) {
        split.du_emitters = low_quarter_du(corrected);
    }
    if (split.du_pressure && split.du_emitters) {
        // A pressure DU of 90 and an emitter DU of 95 give an estimate of 85, and losses of 10 and
        // 5, so pressure's share is 66.7%.
        split.du_estimated = *split.du_pressure + *split.du_emitters - 100;
        const double pressure_loss = 100 - *split.du_pressure;
        const double emitter_loss = 100 - *split.du_emitters;
        // When both DUs are 100, the share stays unset instead of dividing by zero.
        if (pressure_loss + emitter_loss > 0) {
            split.pressure_share_percent = 100 * pressure_loss / (pressure_loss + emitter_loss);
        }
    }
    return split;
}

} // namespace survey
