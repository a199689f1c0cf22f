// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Why a zone is uneven: the figures of each lateral and the cause from the flows alone.

#include "survey/analysis.h"
#include "survey/diagnosis.h"

#include <algorithm>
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
