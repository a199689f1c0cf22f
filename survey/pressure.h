// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Pressure readings and how much of a zone's unevenness they explain: the pressure part
// (how uneven the flows would be from the pressures alone, emitters following
// flow = k x pressure^x) and the emitter part (how uneven the flows are once each is
// corrected to the zone's mean pressure). Computes in full precision; words elsewhere.

#include <cstddef>
#include <optional>
#include <vector>

namespace survey {

// The distribution uniformity of a set of values: 100 x the mean of its ceil(n / 4)
// lowest / the mean of all; nullopt for no value or a mean of 0 or less, or beyond a
// double (a value 1e308 times too large). values is reordered.
[[nodiscard]] std::optional<double> low_quarter_du(std::vector<double>& values);

// A pressure where it was read on a lateral, in one unit for the whole set. One without
// a lateral or a position counts in the pressure part and the mean pressure, but gives
// no emitter its pressure.
struct PlacedPressure {
    std::optional<std::size_t> lateral;
    std::optional<double> position;
    double pressure = 0; // above 0
};

// A used reading on a lateral for the emitter part: its flow, its position when known,
// and the pressure measured at it when one was.
struct PlacedFlow {
    std::size_t lateral = 0;
    std::optional<double> position;
    double flow_L_hr = 0;
    std::optional<double> pressure; // measured at the emitter, in the same unit
};

// The pressure at a position of a lateral from the lateral's pressure readings (each
// with its position, sorted by position, at 2 distinct positions or more): the straight line
// between the two nearest readings that bracket it, and beyond the outermost ones the nearest (no
// extrapolation). Readings at the same position are taken at their mean.
[[nodiscard]] double pressure_at(const std::vector<PlacedPressure>& lateral, double position);

struct PressureSplit {
    std::size_t pressure_count = 0; // usable pressure readings
    std::optional<double> du_pressure;
    std::optional<double> du_emitters;
    std::optional<double> du_estimated;
    std::optional<double> pressure_share_percent;
    std::size_t left_out = 0; // used readings on laterals without 2 pressure positions
};

// pressures: every usable pressure reading (those read alone and those at an emitter);
// flows: every used reading with a lateral; lateral_count: more than any lateral index
// either gives; exponent: x of flow = k x pressure^x.
[[nodiscard]] PressureSplit pressure_split(const std::vector<PlacedPressure>& pressures,
                                           const std::vector<PlacedFlow>& flows,
                                           std::size_t lateral_count, double exponent);

} // namespace survey
