// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "survey/diagnosis.h"

#include "flow/number_write.h"
#include "survey/pressure.h"
#include "text/translate.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace survey {

namespace {

// Callers pass one lateral's flows, which always hold at least one value, because
// PlacedValues::add records a lateral only together with a value on it.
double mean_of(const std::vector<double>& values) {
    double sum = 0;
    for (const double value : values) {
        sum += value;
    }
    return sum / static_cast<double>(values.size());
}

// The least-squares line of flow on position through the points, its rise from the
// first position to the last; nullopt below 3 points or 2 distinct positions.
std::optional<double> head_to_tail_change(const std::vector<std::pair<double, double>>& points) {
    // Fewer than 3 points give no trend, even if their positions differ.
    if (points.size() < 3) {
        return std::nullopt;
    }
    // first is the point with the smallest position and last the one with the largest. The line's
    // rise is measured between these two positions, whatever order the points came in.
    const auto [first, last] =
        std::minmax_element(points.begin(), points.end(),
                            [](const auto& a, const auto& b) { return a.first < b.first; });
    // When every position is the same, there is no span to measure and sxx below would be 0, so no
    // trend is given.
    if (!(first->first < last->first)) {
        return std::nullopt;
    }
    // The means of position and flow, which the sums of squares below are centred on.
    double x_mean = 0;
    double y_mean = 0;
    for (const auto& [x, y] : points) {
        x_mean += x;
        y_mean += y;
    }
    x_mean /= static_cast<double>(points.size());
    y_mean /= static_cast<double>(points.size());
    // sxx is the spread of the positions and sxy their co-variation with the flows. Their ratio is
    // the least-squares slope in flow per unit of position.
    double sxx = 0;
    double sxy = 0;
    for (const auto& [x, y] : points) {
        sxx += (x - x_mean) * (x - x_mean);
        sxy += (x - x_mean) * (y - y_mean);
    }
    // The slope times the span from the first position to the last gives the rise. Example: the
    // points (0, 2.0), (10, 1.8) and (20, 1.6) give means of 10 and 1.8, sxx 200 and sxy -4. That
    // is a slope of -0.02 over a span of 20, so -0.4 L/hr.
    return sxy / sxx * (last->first - first->first);
}

// "R1", "R1 and R2", "R1, R2 and R3".
std::string names_text(const std::vector<std::string>& names) {
    // Every name but the last is joined with ", ". For {R1, R2, R3} this gives "R1, R2", and the
    // translated "%1 and %2" then adds " and R3".
    std::string text;
    for (std::size_t i = 0; i + 1 < names.size(); ++i) {
        text += (i == 0 ? "" : ", ") + names[i];
    }
    // With no name the result is "", and with one it is that name alone, with no "and".
    if (names.size() < 2) {
        return names.empty() ? text : names.front();
    }
    // TRANSLATORS: the last two of a list: "R1, R2" and "R3".
    return text::fill(text::tr("%1 and %2"), {text, names.back()});
}

} // namespace

// The names are fixed strings for scripts, so they are not translated. A value outside the four
// cases gives "".
std::string_view cause_name(Cause cause) noexcept {
    switch (cause) {
    case Cause::pressure:
        return "pressure";
    case Cause::emitters:
        return "emitters";
    case Cause::both:
        return "both";
    case Cause::even:
        return "even";
    }
    return "";
}

// Only used readings come here. One with no lateral adds to the unplaced count and never reaches
// values_ or laterals_.
void PlacedValues::add(const Reading& reading, double flow_L_hr, std::optional<double> rated_L_hr) {
    if (reading.lateral.empty()) {
        ++unplaced_;
        return;
    }
    // Most readings follow one of their own lateral: looked at from the last first.
    std::size_t index = laterals_.size();
    // The search runs backwards with i-- > 0 so that it stops after index 0 without the unsigned
    // counter wrapping. index stays at size() when the lateral is new.
    for (std::size_t i = laterals_.size(); i-- > 0;) {
        if (laterals_[i] == reading.lateral) {
            index = i;
            break;
        }
    }
    // A new lateral is appended. Its index, the old size, is then the position it was pushed at.
    if (index == laterals_.size()) {
        laterals_.push_back(reading.lateral);
    }
    // An unknown rated flow is stored as 0, which diagnose reads as no rated flow. The reading's
    // own pressure is kept only when usable_pressure accepts it.
    values_.push_back(
        {index, reading.position, flow_L_hr, rated_L_hr.value_or(0),
         usable_pressure(reading) ? std::optional<double>(reading.pressure->kPa()) : std::nullopt});
}

// A stand-alone pressure reading is either kept with its lateral and position or counted as
// unusable. It is never dropped silently.
void PlacedValues::add_pressure(const PressureReading& reading) {
    if (usable_pressure(reading)) {
        pressures_.push_back({reading.lateral, reading.position, reading.kPa()});
    } else {
        ++unusable_pressures_;
    }
}

// The reading's pressure is taken whether or not the reading itself is used. An unusable one is
// counted only when something was entered for it: a value, or typed text in the pressure or unit
// field. A reading with no pressure at all counts nothing.
void PlacedValues::add_pressure_at(const Reading& reading) {
    if (usable_pressure(reading)) {
        pressures_.push_back({reading.lateral, reading.position, reading.pressure->kPa()});
    } else if (reading.pressure || reading.entered_text.contains(EnteredField::pressure) ||
               reading.entered_text.contains(EnteredField::pressure_unit)) {
        ++unusable_pressures_;
    }
}

namespace {

// The pressure part and the emitter part, with the laterals indexed as the values have
// them and the pressures' other laterals after them.
void split_by_pressure(const PlacedValues& placed, double exponent, Diagnosis& diagnosis) {
    // laterals starts as a copy of the values' laterals, so the indexes in PlacedValue::lateral
    // still hold. Laterals seen only in pressures are appended after them.
    std::vector<std::string> laterals = placed.laterals();
    std::vector<PlacedPressure> pressures;
    for (const ReadPressure& read : placed.pressures()) {
        PlacedPressure pressure{std::nullopt, read.position, read.kPa};
        // A pressure with no lateral keeps lateral as nullopt. Otherwise its index is taken before
        // any push_back, so a new lateral gets the index it is about to occupy.
        if (!read.lateral.empty()) {
            const auto found = std::find(laterals.begin(), laterals.end(), read.lateral);
            pressure.lateral = static_cast<std::size_t>(found - laterals.begin());
            if (found == laterals.end()) {
                laterals.push_back(read.lateral);
            }
        }
        pressures.push_back(pressure);
    }
    // Each used value becomes a PlacedFlow with its lateral index, position, flow and its own
    // pressure, if any.
    std::vector<PlacedFlow> flows;
    flows.reserve(placed.values().size());
    for (const PlacedValue& value : placed.values()) {
        flows.push_back({value.lateral, value.position, value.flow_L_hr, value.pressure_kPa});
    }
    // The lateral count passed includes the laterals that have only pressures. Every field
    // pressure_split leaves absent stays absent in the diagnosis.
    const PressureSplit split = pressure_split(pressures, flows, laterals.size(), exponent);
    diagnosis.du_pressure = split.du_pressure;
    diagnosis.du_emitters = split.du_emitters;
    diagnosis.du_estimated = split.du_estimated;
    diagnosis.pressure_share_percent = split.pressure_share_percent;
    diagnosis.emitter_part_left_out = split.left_out;
}

} // namespace

// The per-lateral figures and the cause are computed after the optional split, because the cause
// prefers the split's pressure share when it is defined.
Diagnosis diagnose(const PlacedValues& placed, const ZoneFigures& zone,
                   const Thresholds& thresholds, std::optional<double> exponent) {
    Diagnosis diagnosis;
    diagnosis.unplaced = placed.unplaced();
    diagnosis.exponent = exponent;
    diagnosis.pressure_count = placed.pressures().size();
    diagnosis.unusable_pressure_count = placed.unusable_pressures();
    // Without an exponent the split is skipped, and du_pressure, du_emitters, du_estimated and the
    // share stay nullopt.
    if (exponent) {
        split_by_pressure(placed, *exponent, diagnosis);
    }
    diagnosis.du_lq = zone.summary.du_lq;
    diagnosis.zone_low_count = zone.summary.low_count;
    const bool on_rated = zone.basis == Basis::percent_of_rated;
    const std::optional<double> zone_mean = zone.summary.mean_L_hr;

    // The per-lateral accumulators are indexed by PlacedValue::lateral, so they follow
    // placed.laterals() exactly. The extra laterals of the split are not among them.
    const std::size_t count = placed.laterals().size();
    std::vector<std::vector<double>> flows(count);
    std::vector<std::vector<double>> basis(count);
    std::vector<std::vector<std::pair<double, double>>> points(count);
    std::vector<std::size_t> lows(count, 0);
    for (const PlacedValue& value : placed.values()) {
        // On the rated basis a reading is taken as a fraction of its rated flow. When no rated
        // flow is known (stored as 0), the flow itself is used.
        const double basis_value =
            on_rated && value.rated_L_hr > 0 ? value.flow_L_hr / value.rated_L_hr : value.flow_L_hr;
        flows[value.lateral].push_back(value.flow_L_hr);
        basis[value.lateral].push_back(basis_value);
        if (value.position) {
            points[value.lateral].emplace_back(*value.position, value.flow_L_hr);
        }
        // A reading is low when its basis value, in percent of the zone's mean basis, gets
        // Flag::low. Example: 0.8 against a mean basis of 1.0 is 80 %, checked by flag_for.
        if (zone.mean_basis &&
            flag_for(100 * basis_value / *zone.mean_basis, thresholds) == Flag::low) {
            ++lows[value.lateral];
        }
    }

    for (std::size_t l = 0; l < count; ++l) {
        LateralFigures figures;
        figures.lateral = placed.laterals()[l];
        figures.count = flows[l].size();
        figures.mean_L_hr = mean_of(flows[l]);
        figures.mean_gal_hr = gal_hr_from_L_hr(figures.mean_L_hr);
        // percent_of_mean needs a positive zone mean. Otherwise it stays absent.
        if (zone_mean && *zone_mean > 0) {
            figures.percent_of_mean = 100 * figures.mean_L_hr / *zone_mean;
        }
        // DU_lq is computed only from 4 values or more, on the same basis as the zone's.
        if (basis[l].size() >= 4) {
            figures.du_lq = low_quarter_du(basis[l]);
        }
        figures.low_count = lows[l];
        // The trend is expressed in percent of the lateral's mean flow. Example: a change of -0.4
        // L/hr on a mean of 1.8 is -22.2 %. That is below tail_drop_percent, so the lateral counts
        // as one whose end gets less.
        const std::optional<double> change = head_to_tail_change(points[l]);
        if (change && figures.mean_L_hr > 0) {
            figures.head_to_tail_percent = 100 * *change / figures.mean_L_hr;
            ++diagnosis.trend_count;
            if (*figures.head_to_tail_percent < tail_drop_percent) {
                diagnosis.tail_drop_laterals.push_back(figures.lateral);
            }
        }
        diagnosis.laterals.push_back(std::move(figures));
    }

    // With no laterals, both iterators are end(). They are dereferenced only under the count >= 2
    // check below, and in the loop over laterals, which is then empty.
    const auto [lowest, highest] = std::minmax_element(
        diagnosis.laterals.begin(), diagnosis.laterals.end(),
        [](const LateralFigures& a, const LateralFigures& b) { return a.mean_L_hr < b.mean_L_hr; });
    // Example: lateral means of 1.5 and 2.0 against a zone mean of 1.8 give a spread of 27.8 %.
    if (count >= 2 && zone_mean && *zone_mean > 0) {
        diagnosis.lateral_spread_percent =
            100 * (highest->mean_L_hr - lowest->mean_L_hr) / *zone_mean;
    }

    // The tails count as evidence when at least half of the laterals with a trend drop at the end.
    // Example: 2 of 4 qualifies, since 2 × 2 >= 4.
    const bool tails = diagnosis.trend_count > 0 &&
                       2 * diagnosis.tail_drop_laterals.size() >= diagnosis.trend_count;
    const bool spread = diagnosis.lateral_spread_percent &&
                        *diagnosis.lateral_spread_percent > lateral_spread_limit_percent;
    // The causes are tried in order: even enough; then the split's share; then tails or spread
    // from the flows alone; then any low reading. If none applies, cause stays nullopt.
    if (diagnosis.du_lq && *diagnosis.du_lq >= even_enough_du) {
        diagnosis.cause = Cause::even;
    } else if (const std::optional<double> share = diagnosis.pressure_share_percent) {
        // A share of 60 or more means pressure, 40 or less means the emitters, and anything
        // between means both.
        diagnosis.cause = *share >= mostly_pressure_share   ? Cause::pressure
                          : *share <= mostly_emitters_share ? Cause::emitters
                                                            : Cause::both;
    } else if (tails || spread) {
        diagnosis.cause = Cause::pressure;
        // A lateral is listed for measuring when its end drops (and the tails count as evidence),
        // or when it is the lowest mean (and the spread counts). The list keeps the laterals'
        // order.
        for (const LateralFigures& figures : diagnosis.laterals) {
            const bool drops =
                tails &&
                std::find(diagnosis.tail_drop_laterals.begin(), diagnosis.tail_drop_laterals.end(),
                          figures.lateral) != diagnosis.tail_drop_laterals.end();
            if (drops || (spread && &figures == &*lowest)) {
                diagnosis.laterals_to_measure.push_back(figures.lateral);
            }
        }
    } else if (diagnosis.zone_low_count > 0) {
        diagnosis.cause = Cause::emitters;
    }
    return diagnosis;
}

// analysis.readings must line up by index with survey.readings. Stand-alone pressures are added
// first, then each reading's own pressure, used or not.
std::optional<Diagnosis> diagnose(const Survey& survey, const Analysis& analysis) {
    PlacedValues placed;
    double basis_sum = 0; // for the mean the percents of the mean are taken against
    for (const PressureReading& pressure : survey.pressures) {
        placed.add_pressure(pressure);
    }
    for (std::size_t i = 0; i < survey.readings.size(); ++i) {
        placed.add_pressure_at(survey.readings[i]);
        const ReadingFigures& figures = analysis.readings[i];
        // used() is taken to mean flow_L_hr is set, since it is dereferenced without a check.
        if (figures.used()) {
            const std::optional<double> rated = rated_L_hr(survey.readings[i], survey.details);
            placed.add(survey.readings[i], *figures.flow_L_hr, rated);
            // basis_sum follows the same rule as the per-reading basis. It becomes the zone's mean
            // basis when the basis is not flow.
            basis_sum += analysis.basis == Basis::percent_of_rated && rated
                             ? *figures.flow_L_hr / *rated
                             : *figures.flow_L_hr;
        }
    }
    // When no used reading has a lateral, there is no diagnosis, even when pressures or unplaced
    // readings exist.
    if (placed.values().empty()) {
        return std::nullopt;
    }
    ZoneFigures zone;
    zone.basis = analysis.basis;
    zone.summary = analysis.summary;
    // The flow basis takes the summary's mean. Other bases divide basis_sum by the summary's
    // count. When that count is 0, the check below leaves mean_basis unset, so the quotient is
    // never used.
    const double mean_basis = analysis.basis == Basis::flow && analysis.summary.mean_L_hr
                                  ? *analysis.summary.mean_L_hr
                                  : basis_sum / static_cast<double>(analysis.summary.count);
    if (analysis.summary.count > 0 && mean_basis > 0) {
        zone.mean_basis = mean_basis;
    }
    return diagnose(placed, zone, survey.thresholds, survey.layout.emitter_exponent());
}

// The result is empty when there is no cause. Otherwise one translated sentence is built, with the
// numbers in the caller's separator.
std::string cause_text(const Diagnosis& diagnosis, std::string_view separator) {
    if (!diagnosis.cause) {
        return {};
    }
    // Example: 74.94 with separator "," gives "74,9 %".
    const auto percent = [separator](double value) {
        return flow::fixed_text(value, 1, separator) + " %";
    };
    // With the split, every cause but even is worded from the two parts and the share. This relies
    // on the split setting du_pressure and du_emitters whenever it sets the share.
    if (diagnosis.pressure_share_percent && *diagnosis.cause != Cause::even) {
        const std::string pressure = percent(*diagnosis.du_pressure);
        const std::string emitters = percent(*diagnosis.du_emitters);
        const std::string share = percent(*diagnosis.pressure_share_percent);
        switch (*diagnosis.cause) {
        case Cause::pressure:
            return text::fill(text::tr("Mostly pressure (pressure part DU %1, emitter part DU %2; "
                                       "pressure's share of the unevenness %3)."),
                              {pressure, emitters, share});
        case Cause::emitters:
            return text::fill(text::tr("Mostly the emitters (pressure part DU %1, emitter part DU "
                                       "%2; pressure's share of the unevenness %3)."),
                              {pressure, emitters, share});
        case Cause::both:
            return text::fill(text::tr("Both pressure and the emitters (pressure part DU %1, "
                                       "emitter part DU %2; pressure's share of the unevenness "
                                       "%3)."),
                              {pressure, emitters, share});
        case Cause::even:
            break;
        }
    }
    // Here the cause comes from the flows alone, or is even. Both is set only from the share,
    // whose branch returned above, so both gives "" here.
    switch (*diagnosis.cause) {
    case Cause::even:
        return text::fill(text::tr("Even enough; nothing to chase (DU_lq %1)."),
                          {percent(*diagnosis.du_lq)});
    case Cause::pressure: {
        std::vector<std::string> evidence;
        const std::size_t drops = diagnosis.tail_drop_laterals.size();
        // This is the same tails test as in diagnose, so the evidence shown matches the evidence
        // that chose the cause.
        if (diagnosis.trend_count > 0 && 2 * drops >= diagnosis.trend_count) {
            // TRANSLATORS: %1 laterals of the %2 with a trend have an end that gets less.
            evidence.push_back(text::fill(
                text::trn("the end gets more than 10 % less than the head on %1 of %2 lateral "
                          "with a trend",
                          "the end gets more than 10 % less than the head on %1 of %2 laterals "
                          "with a trend",
                          diagnosis.trend_count),
                {std::to_string(drops), std::to_string(diagnosis.trend_count)}));
        }
        if (diagnosis.lateral_spread_percent &&
            *diagnosis.lateral_spread_percent > lateral_spread_limit_percent) {
            // TRANSLATORS: %1 is the gap between the highest and lowest lateral mean, in
            // percent of the zone's mean.
            evidence.push_back(
                text::fill(text::tr("the lateral means spread %1 of the zone's mean"),
                           {percent(*diagnosis.lateral_spread_percent)}));
        }
        // The plural form follows the number of laterals to measure. The pieces of evidence are
        // joined like names, with "and" before the last.
        const std::size_t n = diagnosis.laterals_to_measure.size();
        // TRANSLATORS: %1 is what points to pressure, %2 the laterals to measure.
        return text::fill(text::trn("Looks like pressure or flushing (%1): measure the pressure "
                                    "at the inlet and the end of lateral %2.",
                                    "Looks like pressure or flushing (%1): measure the pressure "
                                    "at the inlet and the end of laterals %2.",
                                    n),
                          {names_text(evidence), names_text(diagnosis.laterals_to_measure)});
    }
    case Cause::emitters:
        return text::fill(
            text::trn("Scattered low emitters: clogging or wear (%1 low emitter, while neither "
                      "the laterals' ends nor their means point to pressure).",
                      "Scattered low emitters: clogging or wear (%1 low emitters, while neither "
                      "the laterals' ends nor their means point to pressure).",
                      diagnosis.zone_low_count),
            {std::to_string(diagnosis.zone_low_count)});
    case Cause::both:
        break;
    }
    return {};
}

// Even has nothing to be done, so it gives "" like a missing cause.
std::string usually_done_text(const std::optional<Cause>& cause) {
    if (!cause) {
        return {};
    }
    switch (*cause) {
    case Cause::pressure:
        return text::tr("Usually done: check the inlet pressure and the regulator, the filter's "
                        "pressure loss, and the laterals' length and elevation.");
    case Cause::emitters:
        return text::tr("Usually done: flush the laterals and look at what comes out (grit: "
                        "filtration and flushing; slime: chlorination; white crust: acid "
                        "treatment, with care), and replace clogged emitters.");
    case Cause::both:
        return text::tr("Usually done: check the inlet pressure and the regulator, the filter's "
                        "pressure loss, and the laterals' length and elevation; then flush the "
                        "laterals and look at what comes out (grit: filtration and flushing; "
                        "slime: chlorination; white crust: acid treatment, with care), and "
                        "replace clogged emitters.");
    case Cause::even:
        break;
    }
    return {};
}

std::vector<std::string> diagnosis_notes(const Diagnosis& diagnosis, std::string_view separator) {
    std::vector<std::string> notes;
    if (const std::size_t n = diagnosis.unplaced; n > 0) {
        notes.push_back(text::fill(
            text::trn("%1 reading has no lateral and is left out of the figures by lateral.",
                      "%1 readings have no lateral and are left out of the figures by lateral.", n),
            {std::to_string(n)}));
    }
    // This note appears when some lateral got no head-to-tail change.
    if (diagnosis.trend_count < diagnosis.laterals.size()) {
        notes.emplace_back(text::tr("The change from head to tail needs 3 readings or more at 2 "
                                    "positions or more on a lateral."));
    }
    if (const std::size_t n = diagnosis.unusable_pressure_count; n > 0) {
        notes.push_back(
            text::fill(text::trn("%1 pressure reading cannot be used and is left out: %2.",
                                 "%1 pressure readings cannot be used and are left out: %2.", n),
                       {std::to_string(n), unusable_pressure_text()}));
    }
    // A missing exponent outweighs a single pressure reading, so only one of these two notes is
    // given.
    if (diagnosis.pressure_count > 0 && !diagnosis.exponent) {
        notes.emplace_back(text::tr("The pressures are not split from the emitters: the survey "
                                    "does not say whether the emitters are pressure-compensating. "
                                    "Give the emitters' type or their exponent."));
    } else if (diagnosis.pressure_count == 1) {
        notes.emplace_back(
            text::tr("The pressure part needs 2 pressure readings or more; the survey has 1."));
    }
    // Readings left out of the emitter part are mentioned only when the pressure part exists.
    if (const std::size_t n = diagnosis.emitter_part_left_out; n > 0 && diagnosis.du_pressure) {
        notes.push_back(text::fill(
            text::trn("%1 reading is on a lateral without pressure readings at 2 positions or "
                      "more, and is left out of the emitter part.",
                      "%1 readings are on laterals without pressure readings at 2 positions or "
                      "more, and are left out of the emitter part.",
                      n),
            {std::to_string(n)}));
    }
    if (diagnosis.du_pressure && !diagnosis.du_emitters) {
        notes.emplace_back(text::tr("The emitter part needs 4 readings or more on laterals with "
                                    "pressure readings at 2 positions or more."));
    }
    // Example: an estimate of 82.0 against a DU_lq of 88.5 is a gap of -6.5, which is wider than
    // estimate_gap_points. The "below" wording is chosen, with %2 given as 6.5.
    if (diagnosis.du_estimated && diagnosis.du_lq &&
        std::abs(*diagnosis.du_estimated - *diagnosis.du_lq) > estimate_gap_points) {
        const double gap = *diagnosis.du_estimated - *diagnosis.du_lq;
        const char* const pattern =
            gap < 0 ? text::tr("The two parts estimate a DU of %1 %, %2 points below the DU_lq "
                               "measured, %3 %: so wide a gap means the pressures and the flows "
                               "do not tell the same story. Check that the pressures were read "
                               "while these emitters ran, with one gauge throughout.")
                    : text::tr("The two parts estimate a DU of %1 %, %2 points above the DU_lq "
                               "measured, %3 %: so wide a gap means the pressures and the flows "
                               "do not tell the same story. Check that the pressures were read "
                               "while these emitters ran, with one gauge throughout.");
        notes.push_back(
            text::fill(pattern, {flow::fixed_text(*diagnosis.du_estimated, 1, separator),
                                 flow::fixed_text(std::abs(gap), 1, separator),
                                 flow::fixed_text(*diagnosis.du_lq, 1, separator)}));
    }
    return notes;
}

} // namespace survey
