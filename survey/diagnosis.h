// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Why a zone is uneven, from where its readings were taken: the figures of each lateral,
// the spread between laterals, the pressure part and the emitter part when pressures were
// read (pressure.h), and the likely cause, from that split or else from the flows alone.
// Like
// analysis.h it computes in full precision, an undefined figure is absent, and the words
// for people are made by the *_text functions with the caller's decimal separator.

#include "survey/analysis.h"
#include "survey/survey.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace survey {

// One used reading on a lateral: what the figures of the laterals need of it.
struct PlacedValue {
    std::size_t lateral = 0;        // its lateral's index in PlacedValues::laterals
    std::optional<double> position; // along the lateral, when known
    double flow_L_hr = 0;
    double rated_L_hr = 0;              // its rated flow, 0 when none is known
    std::optional<double> pressure_kPa; // read at it, when usable
};

// A usable pressure with where it was read; lateral empty when not known.
struct ReadPressure {
    std::string lateral;
    std::optional<double> position;
    double kPa = 0;
};

// The used readings that have a lateral, gathered as they come (a CSV file streams
// through): the laterals in the order they first appear.
class PlacedValues {
public:
    // A used reading with its flow and rated flow; one without a lateral is only counted.
    void add(const Reading& reading, double flow_L_hr, std::optional<double> rated_L_hr);
    // A pressure read alone, and the pressure read at any reading (used, excluded or
    // not usable: the gauge read it all the same); an unusable one is only counted.
    void add_pressure(const PressureReading& reading);
    void add_pressure_at(const Reading& reading);

    [[nodiscard]] const std::vector<std::string>& laterals() const noexcept { return laterals_; }
    [[nodiscard]] const std::vector<PlacedValue>& values() const noexcept { return values_; }
    // Used readings without a lateral.
    [[nodiscard]] std::size_t unplaced() const noexcept { return unplaced_; }
    [[nodiscard]] const std::vector<ReadPressure>& pressures() const noexcept { return pressures_; }
    [[nodiscard]] std::size_t unusable_pressures() const noexcept { return unusable_pressures_; }

private:
    std::vector<std::string> laterals_;
    std::vector<PlacedValue> values_;
    std::size_t unplaced_ = 0;
    std::vector<ReadPressure> pressures_;
    std::size_t unusable_pressures_ = 0;
};

struct LateralFigures {
    std::string lateral;
    std::size_t count = 0; // used readings
    double mean_L_hr = 0;
    double mean_gal_hr = 0;
    std::optional<double> percent_of_mean; // of the zone's mean flow
    std::optional<double> du_lq;           // with 4 readings or more, on the zone's basis
    std::size_t low_count = 0;             // flagged low against the zone
    // With 3 readings or more at 2 positions or more: the least-squares line of flow on
    // position, its value at the last position sampled minus at the first, in percent of
    // the lateral's mean flow; negative when the end gets less.
    std::optional<double> head_to_tail_percent;
};

enum class Cause { pressure, emitters, both, even };

// "pressure", "emitters", "both", "even": the names scripts read.
[[nodiscard]] std::string_view cause_name(Cause cause) noexcept;

// A change from head to tail below this percent counts as the end getting less, and
// lateral means spread wider than this percent of the zone's mean point to pressure.
inline constexpr double tail_drop_percent = -10;
inline constexpr double lateral_spread_limit_percent = 15;
// A zone this even (DU_lq, percent) has nothing to chase.
inline constexpr double even_enough_du = 90;
// With the split: pressure's share of the unevenness from which pressure is the cause,
// and up to which the emitters are; between, both.
inline constexpr double mostly_pressure_share = 60;
inline constexpr double mostly_emitters_share = 40;
// DU_estimated this many points or more from DU_lq is a finding of its own.
inline constexpr double estimate_gap_points = 5;

struct Diagnosis {
    std::vector<LateralFigures> laterals; // in the order they first appear
    // (highest - lowest lateral mean) / zone mean x 100, with 2 laterals or more.
    std::optional<double> lateral_spread_percent;
    std::size_t unplaced = 0; // used readings on no lateral, left out of these figures

    // The evidence for the cause from the flows alone: the laterals with a head-to-tail
    // change, and those whose change is below tail_drop_percent.
    std::size_t trend_count = 0;
    std::vector<std::string> tail_drop_laterals;
    std::optional<double> du_lq; // the zone's
    std::size_t zone_low_count = 0;
    std::optional<Cause> cause; // nullopt: nothing to say
    // The laterals whose pressure to measure at the inlet and the end, for a pressure
    // cause: those whose end gets less, and the lowest lateral when the means spread.
    std::vector<std::string> laterals_to_measure;

    // The split (pressure.h): the emitters' exponent when the survey states it, the
    // usable pressure readings (alone and at emitters) and those that cannot be used,
    // the two parts, DU_estimated = DU_pressure + DU_emitters - 100, pressure's share of
    // the unevenness, and the used readings on laterals without pressures at 2
    // positions, left out of the emitter part. The cause comes from the share when it
    // is defined.
    std::optional<double> exponent;
    std::size_t pressure_count = 0;
    std::size_t unusable_pressure_count = 0;
    std::optional<double> du_pressure;
    std::optional<double> du_emitters;
    std::optional<double> du_estimated;
    std::optional<double> pressure_share_percent;
    std::size_t emitter_part_left_out = 0;
};

// The figures of the laterals, the split when the pressures and the exponent allow it,
// and the cause; zone: the zone's figures over every used reading (its mean_basis,
// summary and basis); exponent: the emitters' (Layout::emitter_exponent).
[[nodiscard]] Diagnosis diagnose(const PlacedValues& placed, const ZoneFigures& zone,
                                 const Thresholds& thresholds,
                                 std::optional<double> exponent = std::nullopt);
// The same for a survey held whole; nullopt when no used reading has a lateral.
[[nodiscard]] std::optional<Diagnosis> diagnose(const Survey& survey, const Analysis& analysis);

// The verdict in one sober line with its evidence: with the split, "Mostly pressure
// (pressure part DU 88.1 %, emitter part DU 96.0 %; pressure's share of the unevenness
// 74.9 %)."; from the flows alone, "Looks like pressure or flushing: the
// end gets less on 3 of 4 laterals ... measure the pressure at the inlet and the end of
// laterals R4 and R5."; "" without a cause.
[[nodiscard]] std::string cause_text(const Diagnosis& diagnosis, std::string_view separator);
// What is usually done for the cause, as what is usually done; "" for none or even.
[[nodiscard]] std::string usually_done_text(const std::optional<Cause>& cause);
// The notes on what the figures leave out (the readings on no lateral, the pressures that
// cannot be used, the readings the emitter part leaves out), on what the split lacks, and
// on an estimated DU far from the one measured.
[[nodiscard]] std::vector<std::string> diagnosis_notes(const Diagnosis& diagnosis,
                                                       std::string_view separator = ".");

} // namespace survey
