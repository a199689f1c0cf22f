// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The run time in words: the companion's lines from a result, in either units, and the
// figures the window places into its own sentences.

#include "watering/run_time.h"
#include "watering/words.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using watering::Outputs;
using watering::Units;

// Two emitters of 2 L/hr on half a square metre, watered each day for an hour.
Outputs daily() {
    Outputs out;
    out.flow_L_hr = 2;
    out.emitters_per_plant = 2;
    out.plant_flow_L_hr = 4;
    out.area_m2 = 0.5;
    out.application_rate_mm_hr = 8;
    out.du_percent = 80;
    out.net_L_per_plant_day = 3.2;
    out.gross_L_per_plant_day = 4;
    out.gross_L_per_plant_irrigation = 4;
    out.run_minutes = 60;
    out.max_cycle_minutes = 90;
    out.cycles = 1;
    out.cycle_minutes = 60;
    out.hours_per_week = 7;
    return out;
}

// One emitter of a gallon an hour every third day, with leaching, split into cycles.
Outputs every_third_day() {
    Outputs out;
    out.flow_L_hr = 3.785411784;
    out.emitters_per_plant = 1;
    out.plant_flow_L_hr = 3.785411784;
    out.area_m2 = 0.9290304;
    out.application_rate_mm_hr = 25.4;
    out.du_percent = 85.5;
    out.leaching_percent = 10;
    out.days = 3;
    out.net_L_per_plant_day = 1;
    out.gross_L_per_plant_day = 2.5;
    out.gross_L_per_plant_irrigation = 7.5;
    out.run_minutes = 75;
    out.max_cycle_minutes = 30;
    out.cycles = 3;
    out.cycle_minutes = 25;
    return out;
}

// A dripline's share of emitters, but no need given yet.
Outputs without_need() {
    Outputs out;
    out.flow_L_hr = 2;
    out.emitters_per_plant = 0.75;
    out.plant_flow_L_hr = 1.5;
    return out;
}

struct LinesCase {
    const char* name;
    Outputs out;
    Units units;
    const char* separator;
    std::vector<std::string> lines;
};

TEST(RunTimeLines, SayTheRunTheCyclesAndTheRateInTheGrowersUnits) {
    const LinesCase cases[] = {
        {"metric, each day, one cycle",
         daily(),
         Units::metric,
         ".",
         {"Run 1 h each day: 2 emitters × 2.00 L/hr give each plant 4.00 L/hr; it needs "
          "3.2 L a day (4.0 L gross at DU 80 %).",
          "In one cycle (at most 1 h 30 min).",
          "Application rate: 8.00 mm/hr (0.315 in/hr) over 0.50 m\u00b2 a plant.",
          "Hours a week: 7.0.",
          "Need per plant a day: 3.2 L (0.85 gal) net, 4.0 L (1.06 gal) gross."}},
        {"US units, every third day, cycles, a comma",
         every_third_day(),
         Units::us,
         ",",
         {"Run 1 h 15 min every 3 days: 1 emitter × 1,00 gal/hr gives each plant 1,00 gal/hr; "
          "it needs 0,26 gal a day (0,66 gal gross at DU 85,5 % with 10 % for leaching).",
          "Each irrigation gives each plant 1,98 gal.",
          "In 3 cycles of 25 min (at most 30 min each).",
          "Application rate: 1,000 in/hr (25,40 mm/hr) over 10,0 ft\u00b2 a plant.",
          "Need per plant a day: 1,0 L (0,26 gal) net, 2,5 L (0,66 gal) gross."}},
        {"no need yet",
         without_need(),
         Units::metric,
         ".",
         {"No run time: 0.75 emitters × 2.00 L/hr give each plant 1.50 L/hr."}},
    };
    for (const LinesCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(watering::run_time_lines(c.out, c.units, c.separator), c.lines);
    }
}

TEST(FigureTexts, RoundOnceInTheGrowersUnitsAndLeaveUndefinedFiguresEmpty) {
    const watering::FigureTexts us = watering::figure_texts(every_third_day(), Units::us, ".");
    EXPECT_EQ(us.run, "1 h 15 min");
    EXPECT_EQ(us.cycle, "25 min");
    EXPECT_EQ(us.days, "3");
    EXPECT_EQ(us.plant_flow, "1.00 gal/hr");
    EXPECT_EQ(us.gross_per_irrigation, "1.98 gal");
    EXPECT_EQ(us.rate, "1.000 in/hr");
    EXPECT_EQ(us.rate_other, "25.40 mm/hr");
    EXPECT_EQ(us.leaching, "10");
    EXPECT_EQ(us.hours_per_week, "");

    const watering::FigureTexts metric = watering::figure_texts(without_need(), Units::metric, ",");
    EXPECT_EQ(metric.emitters, "0,75");
    EXPECT_EQ(metric.emitter_flow, "2,00 L/hr");
    EXPECT_EQ(metric.run, "");
    EXPECT_EQ(metric.net_per_day, "");
    EXPECT_EQ(metric.leaching, "");
    EXPECT_EQ(metric.rate, "");
    EXPECT_EQ(metric.area, "");
}

} // namespace
