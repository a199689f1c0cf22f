// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The pressure part and the emitter part of a zone's unevenness.

#include "survey/pressure.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

namespace {

// Pressures 20, 19, ... 13 psi at the 8 positions 0..7 of one lateral.
std::vector<survey::PlacedPressure> falling_psi() {
    std::vector<survey::PlacedPressure> pressures;
    for (int i = 0; i < 8; ++i) {
        pressures.push_back({0, static_cast<double>(i), 20.0 - i});
    }
    return pressures;
}

struct WorkedCase {
    double exponent;
    double du_pressure;
};

class PressurePart : public ::testing::TestWithParam<WorkedCase> {};

// By hand, x = 0.5: the square roots of 20..13 sum to 32.4190, mean 4.05237; the lowest
// 2 (of 14 and 13) average 3.67364; 90.654 %. x = 1: mean 16.5, lowest 13.5: 81.818 %.
TEST_P(PressurePart, IsTheLowQuarterOfThePressuresToTheExponent) {
    const survey::PressureSplit split =
        survey::pressure_split(falling_psi(), {}, 1, GetParam().exponent);
    EXPECT_EQ(split.pressure_count, 8U);
    ASSERT_TRUE(split.du_pressure);
    EXPECT_NEAR(*split.du_pressure, GetParam().du_pressure, 0.005);
}

INSTANTIATE_TEST_SUITE_P(WorkedByHand, PressurePart,
                         ::testing::Values(WorkedCase{0.5, 90.66}, WorkedCase{1, 81.82},
                                           WorkedCase{0, 100}));

TEST(PressurePart, NeedsTwoPressures) {
    EXPECT_FALSE(survey::pressure_split({{0, 0, 20}}, {}, 1, 0.5).du_pressure);
}

// Values beyond a double (1e308 psi in kPa) once made "DU nan %".
TEST(PressurePart, AMeanBeyondADoubleIsNoFigure) {
    std::vector<double> values = {1e308, 1e308, 1};
    EXPECT_FALSE(survey::low_quarter_du(values));
    values = {std::numeric_limits<double>::infinity(), 1};
    EXPECT_FALSE(survey::low_quarter_du(values));
}

// Inlet 20 psi at position 2, end 12 psi at 18: the line between them inside, the
// nearest outside.
TEST(Interpolation, StraightBetweenTheBracketingReadingsAndFlatBeyond) {
    const std::vector<survey::PlacedPressure> lateral = {{0, 2, 20}, {0, 10, 15}, {0, 18, 12}};
    EXPECT_DOUBLE_EQ(survey::pressure_at(lateral, 6), 17.5);
    EXPECT_DOUBLE_EQ(survey::pressure_at(lateral, 14), 13.5);
    EXPECT_DOUBLE_EQ(survey::pressure_at(lateral, 10), 15);
    EXPECT_DOUBLE_EQ(survey::pressure_at(lateral, 0), 20);
    EXPECT_DOUBLE_EQ(survey::pressure_at(lateral, 30), 12);
    // Two readings at one place count as their mean.
    EXPECT_DOUBLE_EQ(survey::pressure_at({{0, 2, 20}, {0, 2, 18}, {0, 18, 11}}, 10), 15);
}

// A flow of 4 L/hr at position 6, between 20 psi at 2 and 12 at 18 (17 psi there), with
// the zone's mean pressure 16: corrected to 4 x (16 / 17)^0.5.
TEST(EmitterPart, CorrectsEachFlowToTheMeanPressure) {
    const std::vector<survey::PlacedPressure> pressures = {{0, 2, 20}, {0, 18, 12}};
    std::vector<survey::PlacedFlow> flows = {{0, 6, 4, std::nullopt},
                                             {0, 10, 4, std::nullopt},
                                             {0, 14, 4, std::nullopt},
                                             {0, 18, 4, std::nullopt},
                                             {1, 3, 9, std::nullopt}};
    const survey::PressureSplit split = survey::pressure_split(pressures, flows, 2, 0.5);
    EXPECT_EQ(split.left_out, 1U); // lateral 1 has no pressure readings
    // Corrected: 4 (16/18)^.5, 4 (16/16)^.5, 4 (16/14)^.5, 4 (16/12)^.5; the lowest / mean.
    std::vector<double> corrected = {4 * std::sqrt(16.0 / 18), 4.0, 4 * std::sqrt(16.0 / 14),
                                     4 * std::sqrt(16.0 / 12)};
    const double mean = (corrected[0] + corrected[1] + corrected[2] + corrected[3]) / 4;
    ASSERT_TRUE(split.du_emitters);
    EXPECT_NEAR(*split.du_emitters, 100 * corrected[0] / mean, 1e-9);
    // Pressure part: 12^.5 / mean(20^.5, 12^.5).
    const double du_pressure = 100 * std::sqrt(12.0) / ((std::sqrt(20.0) + std::sqrt(12.0)) / 2);
    EXPECT_NEAR(*split.du_pressure, du_pressure, 1e-9);
    EXPECT_NEAR(*split.du_estimated, du_pressure + *split.du_emitters - 100, 1e-9);
    EXPECT_NEAR(*split.pressure_share_percent,
                100 * (100 - du_pressure) / ((100 - du_pressure) + (100 - *split.du_emitters)),
                1e-9);

    // A pressure measured at the emitter is its own, not the line's.
    flows[0].pressure = 16;
    const survey::PressureSplit own = survey::pressure_split(pressures, flows, 2, 0.5);
    EXPECT_NEAR(*own.du_emitters,
                100 * 4.0 / ((4.0 + corrected[1] + corrected[2] + corrected[3]) / 4), 1e-9);
}

// Properties on random zones: with x = 0 the emitter part is the flows' own DU_lq; flows
// that follow the pressures exactly are perfectly even once corrected.
TEST(EmitterPart, PropertiesOnRandomZones) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> pressure(8, 30);
    std::uniform_real_distribution<double> flow(0, 8);
    for (int zone = 0; zone < 50; ++zone) {
        std::vector<survey::PlacedPressure> pressures;
        std::vector<survey::PlacedFlow> flows;
        std::vector<survey::PlacedFlow> following;
        for (std::size_t lateral = 0; lateral < 3; ++lateral) {
            const double inlet = pressure(random);
            const double end = pressure(random);
            pressures.push_back({lateral, 0, inlet});
            pressures.push_back({lateral, 20, end});
            for (int i = 0; i < 5; ++i) {
                const double at = 4.0 * i + 1;
                flows.push_back({lateral, at, flow(random), std::nullopt});
                const double p = inlet + (end - inlet) * at / 20;
                following.push_back({lateral, at, 2.5 * std::pow(p, 0.46), std::nullopt});
            }
        }
        std::vector<double> plain;
        for (const survey::PlacedFlow& f : flows) {
            plain.push_back(f.flow_L_hr);
        }
        const std::optional<double> du_lq = survey::low_quarter_du(plain);
        const survey::PressureSplit x0 = survey::pressure_split(pressures, flows, 3, 0);
        EXPECT_NEAR(*x0.du_emitters, *du_lq, 1e-9);
        EXPECT_DOUBLE_EQ(*x0.du_pressure, 100);
        const survey::PressureSplit exact = survey::pressure_split(pressures, following, 3, 0.46);
        EXPECT_NEAR(*exact.du_emitters, 100, 1e-9);
    }
}

} // namespace
