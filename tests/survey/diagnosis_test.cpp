// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Why a zone is uneven: the figures of each lateral, the split by pressure, and the cause.

#include "survey/analysis.h"
#include "survey/diagnosis.h"
#include "survey/pressure.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Placed {
    const char* lateral;
    std::optional<double> position;
    double L_hr;
};

survey::Survey zone_of(const std::vector<Placed>& readings) {
    survey::Survey data;
    for (const Placed& placed : readings) {
        survey::Reading reading;
        reading.lateral = placed.lateral;
        reading.position = placed.position;
        reading.flow = survey::Flow{placed.L_hr, survey::FlowUnit::L_hr};
        data.readings.push_back(reading);
    }
    return data;
}

survey::Diagnosis diagnosis_of(const survey::Survey& data) {
    const std::optional<survey::Diagnosis> diagnosis =
        survey::diagnose(data, survey::analyse(data));
    EXPECT_TRUE(diagnosis);
    return diagnosis.value_or(survey::Diagnosis{});
}

// Worked by hand: positions 2, 6, 10, 14 with flows 4.0, 3.9, 3.6, 3.3 L/hr. Mean
// position 8, mean flow 3.7; Sxx = 36 + 4 + 4 + 36 = 80; Sxy = -6(0.3) - 2(0.2) +
// 2(-0.1) + 6(-0.4) = -1.8 - 0.4 - 0.2 - 2.4 = -4.8; slope -0.06 L/hr a metre; from 2 to
// 14 the line falls 0.72 L/hr, -0.72 / 3.7 = -19.459... %.
TEST(LateralFigures, HeadToTailChangeIsTheLeastSquaresLineAcrossTheLateral) {
    const survey::Survey data = zone_of({{"R1", 2, 4.0},
                                         {"R1", 6, 3.9},
                                         {"R1", 10, 3.6},
                                         {"R1", 14, 3.3},
                                         {"R2", 2, 4.0},
                                         {"R2", 2, 4.2},
                                         {"R2", std::nullopt, 4.1},
                                         {"R3", 5, 4.0},
                                         {"R3", 9, 4.0}});
    const survey::Diagnosis diagnosis = diagnosis_of(data);
    ASSERT_EQ(diagnosis.laterals.size(), 3U);
    const survey::LateralFigures& r1 = diagnosis.laterals[0];
    EXPECT_EQ(r1.lateral, "R1");
    EXPECT_EQ(r1.count, 4U);
    EXPECT_DOUBLE_EQ(r1.mean_L_hr, 3.7);
    ASSERT_TRUE(r1.head_to_tail_percent);
    EXPECT_NEAR(*r1.head_to_tail_percent, -0.72 / 3.7 * 100, 1e-9);
    // One position only, and only two readings: no trend.
    EXPECT_FALSE(diagnosis.laterals[1].head_to_tail_percent);
    EXPECT_FALSE(diagnosis.laterals[2].head_to_tail_percent);
    EXPECT_EQ(diagnosis.trend_count, 1U);
}

// Zone mean: (14.8 + 12.3 + 8) / 9 = 3.9; R1 3.7, R2 4.1, R3 4.0.
TEST(LateralFigures, MeansPercentsSpreadAndLowQuarterOfEachLateral) {
    const survey::Survey data = zone_of({{"R1", 2, 4.0},
                                         {"R1", 6, 3.9},
                                         {"R1", 10, 3.6},
                                         {"R1", 14, 3.3},
                                         {"R2", 2, 4.0},
                                         {"R2", 2, 4.2},
                                         {"R2", std::nullopt, 4.1},
                                         {"R3", 5, 4.0},
                                         {"R3", 9, 4.0},
                                         {"", 1, 3.0}});
    const survey::Analysis analysis = survey::analyse(data);
    const survey::Diagnosis diagnosis = diagnosis_of(data);
    const double zone_mean = *analysis.summary.mean_L_hr;
    EXPECT_NEAR(zone_mean, 38.1 / 10, 1e-12);
    EXPECT_NEAR(*diagnosis.laterals[0].percent_of_mean, 100 * 3.7 / zone_mean, 1e-9);
    EXPECT_NEAR(diagnosis.laterals[1].mean_gal_hr, 4.1 / survey::litres_per_gallon, 1e-12);
    // (4.1 - 3.7) / zone mean.
    EXPECT_NEAR(*diagnosis.lateral_spread_percent, 100 * 0.4 / zone_mean, 1e-9);
    // R1's lowest quarter (ceil(4 / 4) = 1): 3.3 / 3.7.
    EXPECT_NEAR(*diagnosis.laterals[0].du_lq, 100 * 3.3 / 3.7, 1e-9);
    EXPECT_FALSE(diagnosis.laterals[1].du_lq); // 3 readings
    // 3.3 is 86.6 % of the mean: not low; the unplaced 3.0 (78.7 %) is low but on no lateral.
    EXPECT_EQ(diagnosis.laterals[0].low_count, 0U);
    EXPECT_EQ(analysis.summary.low_count, 1U);
    EXPECT_EQ(diagnosis.unplaced, 1U);
    EXPECT_EQ(survey::diagnosis_notes(diagnosis).front(),
              "1 reading has no lateral and is left out of the figures by lateral.");
}

TEST(LateralFigures, NoneWithoutALateral) {
    survey::Survey data = zone_of({{"", 1, 3.0}, {"", 2, 3.5}});
    EXPECT_FALSE(survey::diagnose(data, survey::analyse(data)));
}

struct CauseCase {
    const char* name;
    std::vector<Placed> readings;
    std::optional<survey::Cause> cause;
    const char* says;
};

class Causes : public ::testing::TestWithParam<CauseCase> {};

TEST_P(Causes, FromTheFlowsAlone) {
    const CauseCase& c = GetParam();
    const survey::Diagnosis diagnosis = diagnosis_of(zone_of(c.readings));
    EXPECT_EQ(diagnosis.cause, c.cause);
    const std::string text = survey::cause_text(diagnosis, ".");
    EXPECT_NE(text.find(c.says), std::string::npos) << text;
}

// Four laterals of four emitters at 2, 6, 10, 14.
std::vector<Placed> block(const std::vector<std::vector<double>>& flows) {
    std::vector<Placed> readings;
    static const char* const names[] = {"R1", "R2", "R3", "R4", "R5"};
    for (std::size_t l = 0; l < flows.size(); ++l) {
        for (std::size_t i = 0; i < flows[l].size(); ++i) {
            readings.push_back({names[l], 2.0 + 4.0 * static_cast<double>(i), flows[l][i]});
        }
    }
    return readings;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Causes,
    ::testing::Values(
        // Ends falling 20 % on two of four laterals: half of those with a trend.
        CauseCase{"tails",
                  block({{4, 3.8, 3.2, 2.8},
                         {4, 3.8, 3.2, 2.8},
                         {3.6, 3.6, 3.6, 3.6},
                         {3.6, 3.6, 3.6, 3.6}}),
                  survey::Cause::pressure,
                  "Looks like pressure or flushing (the end gets more than 10 % less than the "
                  "head on 2 of 4 laterals with a trend): measure the pressure at the inlet and "
                  "the end of laterals R1 and R2."},
        // One of four: not enough, and the means close; a low emitter: the emitters.
        CauseCase{"one tail",
                  block({{4, 3.9, 3.5, 3.2},
                         {3.6, 3.6, 3.6, 3.6},
                         {3.6, 2.2, 3.6, 3.6},
                         {3.6, 3.6, 3.6, 3.6}}),
                  survey::Cause::emitters,
                  "Scattered low emitters: clogging or wear (1 low emitter,"},
        // Level laterals whose means spread 20 % of the zone's.
        CauseCase{"spread",
                  block({{4, 4, 4, 4}, {4, 4, 4, 4}, {3.9, 3.9, 3.9, 3.9}, {3.1, 3.1, 3.1, 3.1}}),
                  survey::Cause::pressure,
                  "the lateral means spread 24.0 % of the zone's mean): measure the pressure at "
                  "the inlet and the end of lateral R4."},
        // Even: DU_lq 90 % or more, whatever else.
        CauseCase{"even",
                  block({{4, 4, 4, 4}, {4, 4, 4, 4}, {3.8, 3.8, 3.8, 3.8}, {3.8, 3.8, 3.8, 3.8}}),
                  survey::Cause::even, "Even enough; nothing to chase (DU_lq 97.4 %)."},
        // Below 90 % but no emitter low and no pressure pattern: nothing to say.
        CauseCase{"none", block({{4, 4, 4, 3.3}, {4, 4, 3.3, 4}, {4, 3.3, 4, 4}, {3.3, 4, 4, 4}}),
                  std::nullopt, ""}),
    [](const ::testing::TestParamInfo<CauseCase>& param) {
        std::string name = param.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// One lateral R1 sampled at 0, 1, ... 7, with inlet and end pressures at 0 and 7 (given
// in psi and in kPa, which must be converted to compare): the emitter at i runs at
// 20 - 2i psi and gives sqrt(20 - 2i) x its factor.
survey::Survey falling_lateral(const std::vector<double>& factors) {
    survey::Survey data;
    data.layout.emitter_type = survey::EmitterType::non_compensating;
    for (std::size_t i = 0; i < factors.size(); ++i) {
        const double at = static_cast<double>(i);
        data.readings.push_back(
            zone_of({{"R1", at, std::sqrt(20 - 2 * at) * factors[i]}}).readings[0]);
    }
    survey::PressureReading inlet;
    inlet.lateral = "R1";
    inlet.position = 0;
    inlet.value = 20;
    survey::PressureReading end = inlet;
    end.position = 7;
    end.value = 6 * survey::kPa_per_psi;
    end.unit = survey::PressureUnit::kPa;
    data.pressures = {inlet, end};
    return data;
}

struct SplitCase {
    const char* name;
    std::vector<double> factors;
    survey::Cause cause;
    const char* says;
};

class SplitCauses : public ::testing::TestWithParam<SplitCase> {};

// The pressure part over the two readings: sqrt(6) / mean(sqrt(20), sqrt(6)) = 70.78 %.
// The emitter part: the flows corrected to the mean pressure 13 psi are sqrt(13) x their
// factors, so it is the DU of the factors.
TEST_P(SplitCauses, FromThePressureShare) {
    const SplitCase& c = GetParam();
    const survey::Diagnosis diagnosis = diagnosis_of(falling_lateral(c.factors));
    EXPECT_EQ(diagnosis.pressure_count, 2U);
    EXPECT_EQ(diagnosis.exponent, 0.5);
    const double du_pressure = 100 * std::sqrt(6.0) / ((std::sqrt(20.0) + std::sqrt(6.0)) / 2);
    ASSERT_TRUE(diagnosis.du_pressure);
    EXPECT_NEAR(*diagnosis.du_pressure, du_pressure, 1e-9);
    std::vector<double> factors = c.factors;
    const double du_emitters = *survey::low_quarter_du(factors);
    ASSERT_TRUE(diagnosis.du_emitters);
    EXPECT_NEAR(*diagnosis.du_emitters, du_emitters, 1e-9);
    EXPECT_NEAR(*diagnosis.du_estimated, du_pressure + du_emitters - 100, 1e-9);
    const double pressure_loss = 100 - du_pressure;
    EXPECT_NEAR(*diagnosis.pressure_share_percent,
                100 * pressure_loss / (pressure_loss + 100 - du_emitters), 1e-9);
    EXPECT_EQ(diagnosis.cause, c.cause);
    EXPECT_EQ(survey::cause_text(diagnosis, "."), c.says);
    EXPECT_EQ(diagnosis.emitter_part_left_out, 0U);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SplitCauses,
    ::testing::Values(
        // Flows that follow the pressure exactly: the emitters are perfectly even.
        SplitCase{"pressure",
                  {1, 1, 1, 1, 1, 1, 1, 1},
                  survey::Cause::pressure,
                  "Mostly pressure (pressure part DU 70.8 %, emitter part DU 100.0 %; pressure's "
                  "share of the unevenness 100.0 %)."},
        // Two emitters at 70 %: the emitters' DU 0.7 / 0.925 = 75.7 %, a pressure share of
        // 29.2 / (29.2 + 24.3) = 54.6 %.
        SplitCase{"both",
                  {1, 1, 1, 1, 1, 1, 0.7, 0.7},
                  survey::Cause::both,
                  "Both pressure and the emitters (pressure part DU 70.8 %, emitter part DU "
                  "75.7 %; pressure's share of the unevenness 54.6 %)."},
        // Two emitters at 40 % at the head: the emitters' DU 0.4 / 0.85 = 47.1 %, a pressure
        // share of 35.6 %.
        SplitCase{"emitters",
                  {0.4, 0.4, 1, 1, 1, 1, 1, 1},
                  survey::Cause::emitters,
                  "Mostly the emitters (pressure part DU 70.8 %, emitter part DU 47.1 %; "
                  "pressure's share of the unevenness 35.6 %)."}),
    [](const ::testing::TestParamInfo<SplitCase>& param) { return param.param.name; });

// A pressure read at an emitter counts, an excluded one's too; one that cannot be used
// is counted apart; without an exponent nothing is split; a lateral without pressures
// is left out of the emitter part, and a wide gap between the estimate and DU_lq said.
TEST(PressureSplit, WhatItCountsLeavesOutAndSays) {
    survey::Survey data = falling_lateral({1, 1, 1, 1, 1, 1, 1, 1});
    data.readings[3].pressure = survey::Pressure{17, survey::PressureUnit::psi};
    data.readings[4].pressure = survey::Pressure{0, survey::PressureUnit::psi};
    data.readings[5].entered_text[survey::EnteredField::pressure] = "15 psi";
    survey::Reading excluded = data.readings[0];
    excluded.excluded = "cup knocked over";
    excluded.pressure = survey::Pressure{1.4, survey::PressureUnit::bar};
    data.readings.push_back(excluded);
    survey::PressureReading typo;
    typo.lateral = "R2";
    typo.value = -3;
    data.pressures.push_back(typo);
    for (const double flow : {4.0, 2.0, 4.0, 4.0}) {
        data.readings.push_back(zone_of({{"R2", 1, flow}}).readings[0]);
    }

    survey::Diagnosis diagnosis = diagnosis_of(data);
    EXPECT_EQ(diagnosis.pressure_count, 4U);
    EXPECT_EQ(diagnosis.unusable_pressure_count, 3U);
    EXPECT_EQ(diagnosis.emitter_part_left_out, 4U);
    const std::vector<std::string> notes = survey::diagnosis_notes(diagnosis, ",");
    const auto said = [&notes](const std::string& part) {
        return std::any_of(notes.begin(), notes.end(), [&part](const std::string& note) {
            return note.find(part) != std::string::npos;
        });
    };
    EXPECT_TRUE(said("3 pressure readings cannot be used and are left out: a pressure must be "
                     "a number above 0 and at most 10000 kPa"));
    EXPECT_TRUE(said("4 readings are on laterals without pressure readings at 2 positions or "
                     "more, and are left out of the emitter part."));
    // Worked apart: the pressures 20, 6 and 17 psi and 140 kPa give a DU from the
    // pressures of 63.01 %; the flows corrected (the one at 3 with its own 17 psi, those
    // at 0 with the mean of 20 psi and 140 kPa) give the emitters' DU, 95.78 %; DU_lq over
    // both laterals is 68.72 %.
    ASSERT_TRUE(diagnosis.du_estimated);
    EXPECT_NEAR(*diagnosis.du_pressure, 63.00585848, 1e-7);
    EXPECT_NEAR(*diagnosis.du_emitters, 95.77997877, 1e-7);
    EXPECT_TRUE(said("The two parts estimate a DU of 58,8 %, 9,9 points below the DU_lq "
                     "measured, 68,7 %: "));

    data.layout = {};
    diagnosis = diagnosis_of(data);
    EXPECT_FALSE(diagnosis.du_pressure);
    EXPECT_FALSE(diagnosis.exponent);
    EXPECT_EQ(diagnosis.pressure_count, 4U);
    EXPECT_NE(survey::diagnosis_notes(diagnosis)[2].find("Give the emitters' type"),
              std::string::npos);
}

TEST(LateralFigures, WhatIsUsuallyDoneForEachCause) {
    EXPECT_EQ(survey::usually_done_text(survey::Cause::pressure),
              "Usually done: check the inlet pressure and the regulator, the filter's pressure "
              "loss, and the laterals' length and elevation.");
    EXPECT_NE(
        survey::usually_done_text(survey::Cause::emitters).find("white crust: acid treatment"),
        std::string::npos);
    EXPECT_EQ(survey::usually_done_text(survey::Cause::even), "");
    EXPECT_EQ(survey::usually_done_text(std::nullopt), "");
}

} // namespace
