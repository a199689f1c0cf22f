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

// 8 L a day from 4 emitters of 0.01 L/hr: 200 h a day, more than a day holds.
Outputs too_long() {
    Outputs out;
    out.flow_L_hr = 0.01;
    out.emitters_per_plant = 4;
    out.plant_flow_L_hr = 0.04;
    out.net_L_per_plant_day = 8;
    out.gross_L_per_plant_day = 8;
    out.gross_L_per_plant_irrigation = 8;
    out.run_minutes = 12000;
    out.fits = false;
    out.cycles = 1;
    out.cycle_minutes = 12000;
    out.hours_per_week = 1400;
    return out;
}

// Every input at its limit: 9e12 h every 90 days.
Outputs far_too_long() {
    Outputs out = too_long();
    out.emitters_per_plant = 0.01;
    out.plant_flow_L_hr = 1e-4;
    out.du_percent = 1;
    out.leaching_percent = 90;
    out.days = 90;
    out.net_L_per_plant_day = 10000;
    out.gross_L_per_plant_day = 1e7;
    out.gross_L_per_plant_irrigation = 9e8;
    out.run_minutes = 5.4e14;
    out.max_cycle_minutes = 60;
    out.cycles = 9000000000000;
    out.cycle_minutes = 60;
    out.hours_per_week = 7e11;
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
        // Once "Run 200 h each day", and "Run 9000000000000 h every 90 days": a run that
        // does not fit in the days between irrigations is never an instruction.
        {"a run longer than a day",
         too_long(),
         Units::metric,
         ".",
         {"These emitters cannot give 8.0 L a day: they would have to run 200 h a day.",
          "4 emitters × 0.01 L/hr give each plant 0.04 L/hr; it needs 8.0 L a day (8.0 L "
          "gross at DU 100 %).",
          "Need per plant a day: 8.0 L (2.11 gal) net, 8.0 L (2.11 gal) gross."}},
        {"every input at its limit",
         far_too_long(),
         Units::metric,
         ".",
         {"These emitters cannot give 10000000.0 L a day: they would have to run more than "
          "1000 h a day.",
          "0.01 emitters × 0.01 L/hr give each plant 0.00 L/hr; it needs 10000.0 L a day "
          "(10000000.0 L gross at DU 1 % with 90 % for leaching).",
          "Need per plant a day: 10000.0 L (2641.72 gal) net, 10000000.0 L (2641720.52 gal) "
          "gross."}},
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

    // A run that does not fit gives no run, cycle or hours a week to place in a sentence.
    const watering::FigureTexts cannot = watering::figure_texts(too_long(), Units::us, ".");
    EXPECT_EQ(cannot.run, "");
    EXPECT_EQ(cannot.cycle, "");
    EXPECT_EQ(cannot.hours_per_week, "");
    EXPECT_EQ(cannot.run_a_day, "200 h");
    EXPECT_EQ(cannot.gross_per_day, "2.11 gal");
    EXPECT_EQ(watering::figure_texts(daily(), Units::metric, ".").run_a_day, "");

    const watering::FigureTexts metric = watering::figure_texts(without_need(), Units::metric, ",");
    EXPECT_EQ(metric.emitters, "0,75");
    EXPECT_EQ(metric.emitter_flow, "2,00 L/hr");
    EXPECT_EQ(metric.run, "");
    EXPECT_EQ(metric.net_per_day, "");
    EXPECT_EQ(metric.leaching, "");
    EXPECT_EQ(metric.rate, "");
    EXPECT_EQ(metric.area, "");
}

// The companion and the window speak the units the grower gave, whichever value had them.
TEST(UnitsOf, UsWhenAnyQuantityIsInUsUnits) {
    using watering::Inputs;
    using watering::Length;
    using watering::LengthUnit;
    struct Case {
        const char* name;
        Inputs inputs;
        Units units;
    };
    Inputs metric;
    metric.flow = watering::Flow{2, watering::FlowUnit::L_hr};
    metric.plan.plant_spacing = Length{0.5, LengthUnit::m};
    metric.plan.et_per_day = Length{5, LengthUnit::mm};
    Inputs feet = metric;
    feet.plan.row_spacing = Length{4, LengthUnit::ft};
    Inputs inches = metric;
    inches.plan.et_per_day = Length{0.2, LengthUnit::in};
    Inputs gallons = metric;
    gallons.plan.need_per_day = watering::Volume{1, watering::VolumeUnit::gal};
    Inputs area = metric;
    area.plan.area = watering::Area{10, watering::AreaUnit::ft2};
    Inputs gal_hr = metric;
    gal_hr.flow = watering::Flow{0.5, watering::FlowUnit::gal_hr};
    const Case cases[] = {
        {"nothing given", Inputs{}, Units::metric},
        {"metres, millimetres and L/hr", metric, Units::metric},
        {"a row spacing in feet", feet, Units::us},
        {"the ET in inches", inches, Units::us},
        {"a need in gallons", gallons, Units::us},
        {"an area in square feet", area, Units::us},
        {"a flow in gal/hr", gal_hr, Units::us},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(watering::units_of(c.inputs), c.units);
    }
}

} // namespace
