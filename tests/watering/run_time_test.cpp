// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The watering calculation: published worked examples, the unit conversions, cycles and
// days, and every bad input.

#include "flow/number_write.h"
#include "watering/quantity.h"
#include "watering/run_time.h"
#include "watering/words.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace watering;

// Plain numbers with "."; the companion passes the survey's rule.
std::optional<double> plain_number(std::string_view text) {
    // std::from_chars ignores the C locale and takes no leading space or plus sign, and the end
    // check means the whole text must read as one number. It does accept exponents such as "1e3"
    // and the word "inf", so refusing infinite lengths is left to the parsers.
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// The parsers take the number rule as an argument, so these tests read only "." decimals;
// TheNumberRuleIsTheCallers passes a different rule.
const NumberRule number = plain_number;

// NaN and infinity feed the bad-input cases, where they must be refused like any other
// out-of-range value.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

Length len(double value, LengthUnit unit) {
    return {value, unit};
}

// A worked example from a publication: the inputs, one figure and how the source
// rounded it.
struct Example {
    const char* source;
    Inputs inputs;
    // Picks one output from a result; nullopt means compute left that output out, which the test
    // counts as a failure.
    std::function<std::optional<double>(const Outputs&)> figure;
    // The figure as the publication printed it, already rounded.
    double published;
    double rounding; // half a unit in the last place the source shows
};

// Run minutes as hours, the unit the publications give run times in.
std::optional<double> run_hours(const Outputs& out) {
    return out.run_minutes ? std::optional(*out.run_minutes / 60) : std::nullopt;
}
// The net need per plant in US gallons, for the examples worked in gallons.
std::optional<double> net_gallons(const Outputs& out) {
    return out.net_L_per_plant_day ? std::optional(gallons_from_litres(*out.net_L_per_plant_day))
                                   : std::nullopt;
}

// Each Inputs holds only what its example gave. With no DU, compute assumes 100 % (see
// MissingInputs), so the run is the need divided by the plant's flow.
std::vector<Example> worked_examples() {
    // OMAFRA's examples work the need and the run time in two steps, the second from the
    // need as rounded in the first; each step is checked on its own.
    Inputs hops; // Prince Edward County: 0.9 m x 3.7 m, shown as 3.3 m²
    hops.flow = Flow{1.6, FlowUnit::L_hr};
    // Emitters per plant come from plant spacing over emitter spacing: 0.9 / 0.45 = 2. At 1.6 L/hr
    // each, that gives 3.2 L/hr a plant.
    hops.plan.emitter_spacing = len(0.45, LengthUnit::m);
    hops.plan.plant_spacing = len(0.9, LengthUnit::m);
    // The need is 3.3 m² × 3.4 mm × 1.05 = 11.781 L, which rounds to 11.8, and the run is 11.781 /
    // 3.2 = 3.68 h, which rounds to 3.7.
    hops.plan.area = Area{3.3, AreaUnit::m2};
    hops.plan.et_per_day = len(3.4, LengthUnit::mm);
    hops.plan.kc = 1.05;
    // The area comes from 0.9 m × 3.7 m = 3.33 m² once the given area is removed, giving 11.888 L
    // and 11.888 / 3.2 = 3.715 h, still within 3.7 ± 0.05.
    Inputs hops_spacing = hops; // the same from the spacings: 3.33 m², 11.89 L, 3.72 h
    hops_spacing.plan.area.reset();
    hops_spacing.plan.row_spacing = len(3.7, LengthUnit::m);
    Inputs norfolk = hops;
    // 3.3 × 4.4 × 1.05 = 15.246 L, and 15.246 / 3.2 = 4.76 h, shown as 4.8.
    norfolk.plan.et_per_day = len(4.4, LengthUnit::mm);

    Inputs tomato_need; // Leamington: 3/4 ft x 5 ft
    // 3.75 ft² is 0.3484 m²; at 4.4 mm that is 1.533 L, or 0.405 gal, shown as 0.4.
    tomato_need.plan.area = Area{3.75, AreaUnit::ft2};
    tomato_need.plan.et_per_day = len(4.4, LengthUnit::mm);
    tomato_need.plan.kc = 1.0;
    // The run starts from the need as rounded, 0.4 gal. 0.75 ft / 1 ft gives 0.75 emitters, so
    // 0.13 × 0.75 = 0.0975 gal/hr, and 0.4 / 0.0975 = 4.10 h.
    Inputs tomato_run;
    tomato_run.flow = Flow{0.13, FlowUnit::gal_hr};
    tomato_run.plan.plant_spacing = len(0.75, LengthUnit::ft);
    tomato_run.plan.emitter_spacing = len(1, LengthUnit::ft);
    tomato_run.plan.need_per_day = Volume{0.4, VolumeUnit::gal};

    Inputs strawberry_need; // Woodstock: 1 ft x 4 ft
    // 4 ft² is 0.3716 m²; 0.3716 × 4.3 × 0.75 = 1.198 L = 0.317 gal, within 0.32 ± 0.005.
    strawberry_need.plan.area = Area{4, AreaUnit::ft2};
    strawberry_need.plan.et_per_day = len(4.3, LengthUnit::mm);
    strawberry_need.plan.kc = 0.75;
    Inputs strawberry_run;
    // One emitter a plant: 0.32 / 0.42 = 0.762 h.
    strawberry_run.flow = Flow{0.42, FlowUnit::gal_hr};
    strawberry_run.plan.plant_spacing = len(1, LengthUnit::ft);
    strawberry_run.plan.emitter_spacing = len(1, LengthUnit::ft);
    strawberry_run.plan.need_per_day = Volume{0.32, VolumeUnit::gal};

    Inputs sparse; // 1.4 gal a day, two 2.0 gal/hr emitters, 90 % application efficiency
    // Two emitters give 4 gal/hr and 90 % DU raises the need to 1.4 / 0.9 = 1.556 gal, so the run
    // is 0.389 h, or 23.3 min.
    sparse.flow = Flow{2.0, FlowUnit::gal_hr};
    sparse.plan.emitters_per_plant = 2;
    sparse.plan.need_per_day = Volume{1.4, VolumeUnit::gal};
    sparse.du_percent = 90;

    Inputs vineyard; // two emitters a vine measuring 0.48 gal/hr on average
    // With no need given, only the plant's flow is checked: 2 × 0.48 = 0.96 gal/hr. The spacings
    // give the area but feed no checked figure.
    vineyard.flow = Flow{0.48, FlowUnit::gal_hr};
    vineyard.plan.emitters_per_plant = 2;
    vineyard.plan.plant_spacing = len(7, LengthUnit::ft);
    vineyard.plan.row_spacing = len(11, LengthUnit::ft);

    // The source texts only label failure messages.
    const char* const omafra_hops =
        "R. Shortt, \"How Long Do I Run My Drip Lines?\", Ontario Ministry of Agriculture, "
        "Food and Rural Affairs (OMAFRA), ONspecialtycrops, 8 July 2016: hops";
    const char* const omafra_tomato =
        "R. Shortt, \"How long do I run my drip lines?\", OMAFRA, ONvegetables, 30 June 2016: "
        "tomato";
    const char* const omafra_strawberry =
        "R. Shortt, \"How long do I run my drip lines?\", OMAFRA, ONfruit, 30 June 2016: "
        "strawberry";
    const char* const rain_bird = "Rain Bird, landscape drip design manual, \"Calculate System "
                                  "Run Time\", sparse planting example";
    const char* const uc = "University of California Agriculture and Natural Resources, "
                           "Microirrigation maintenance, \"Calculation of drip application "
                           "rate (gph & in/hr)\": vineyard";
    const auto net_litres = [](const Outputs& out) {
        return out.net_L_per_plant_day;
    };
    const auto run_minutes = [](const Outputs& out) {
        return out.run_minutes;
    };
    const auto plant_gal_hr = [](const Outputs& out) {
        return out.plant_flow_L_hr ? std::optional(gallons_from_litres(*out.plant_flow_L_hr))
                                   : std::nullopt;
    };
    const auto emitters = [](const Outputs& out) {
        return out.emitters_per_plant;
    };
    // Each tolerance is half a unit in the last place shown. The emitter counts use 0, so they
    // must match to within 1e-12.
    return {
        {omafra_hops, hops, net_litres, 11.8, 0.05},
        {omafra_hops, hops, emitters, 2, 0},
        {omafra_hops, hops, run_hours, 3.7, 0.05},
        {omafra_hops, hops_spacing, run_hours, 3.7, 0.05},
        {"OMAFRA hops, Norfolk County at 4.4 mm a day", norfolk, run_hours, 4.8, 0.05},
        {omafra_tomato, tomato_need, net_gallons, 0.4, 0.05},
        {omafra_tomato, tomato_run, emitters, 0.75, 0},
        {omafra_tomato, tomato_run, run_hours, 4.1, 0.05},
        {omafra_strawberry, strawberry_need, net_gallons, 0.32, 0.005},
        {omafra_strawberry, strawberry_run, run_hours, 0.76, 0.005},
        {rain_bird, sparse, run_hours, 0.39, 0.005},
        {rain_bird, sparse, run_minutes, 23, 0.5},
        {uc, vineyard, plant_gal_hr, 0.96, 0.005},
    };
}

TEST(WorkedExamples, AgreeWithinTheSourcesRounding) {
    for (const Example& example : worked_examples()) {
        const Result result = compute(example.inputs);
        // gtest builds the text after << only when the assertion fails, so problems.front() is
        // read only for an example that compute refused.
        ASSERT_TRUE(result.ok()) << example.source << ": " << result.problems.front().message;
        const std::optional<double> figure = example.figure(result.outputs);
        ASSERT_TRUE(figure.has_value()) << example.source;
        // The 1e-12 keeps a figure that falls exactly on the half-unit edge from failing on
        // floating-point error.
        EXPECT_NEAR(*figure, example.published, example.rounding + 1e-12) << example.source;
    }
}

// Conversion factors the publications use, each rounded as the source shows it.
TEST(WorkedExamples, TheirConversionFactors) {
    // With no Kc, the need is depth times area, as the 1 mm over 1 m² = 1 L check shows. The need
    // is given even with no flow.
    const auto litres_over = [](const Length& depth, const Area& area) {
        Inputs inputs;
        inputs.plan.et_per_day = depth;
        inputs.plan.area = area;
        return *compute(inputs).outputs.net_L_per_plant_day;
    };
    // FAO Irrigation and Drainage Paper 56 (Allen et al., 1998), chapter 1: 1 mm of water
    // is 10 m³ a hectare, so 1 mm over 1 m² is 1 L.
    EXPECT_DOUBLE_EQ(litres_over(len(1, LengthUnit::mm), {1, AreaUnit::m2}), 1.0);
    // 1 mm over a hectare is 10 m³, that is 10000 L.
    EXPECT_DOUBLE_EQ(litres_over(len(1, LengthUnit::mm), {10000, AreaUnit::m2}), 10000.0);
    // UC ANR (above): gallons a day = crop spacing (ft²) x water use (in a day) x 0.623.
    EXPECT_NEAR(gallons_from_litres(litres_over(len(1, LengthUnit::in), {1, AreaUnit::ft2})), 0.623,
                0.0005);
    // OMAFRA (above): gallons = ET (mm) x Kc x area (ft²) x 0.0245.
    EXPECT_NEAR(gallons_from_litres(litres_over(len(1, LengthUnit::mm), {1, AreaUnit::ft2})),
                0.0245, 0.00005);
}

TEST(Quantities, ReadWithTheirUnitsIntoExactSI) {
    struct Case {
        const char* text;
        // Depths are compared in millimetres, not metres.
        double si; // m, mm (depths), m², L
        std::function<std::optional<double>(std::string_view)> read;
    };
    // Each reader gives nullopt when the parser found no quantity, so an unread text stops at the
    // ASSERT instead of being compared.
    const auto length = [](std::string_view t) {
        const auto p = parse_length(t, number);
        return p.quantity ? std::optional(metres(*p.quantity)) : std::nullopt;
    };
    const auto depth = [](std::string_view t) {
        const auto p = parse_depth(t, number);
        return p.quantity ? std::optional(millimetres(*p.quantity)) : std::nullopt;
    };
    const auto area = [](std::string_view t) {
        const auto p = parse_area(t, number);
        return p.quantity ? std::optional(square_metres(*p.quantity)) : std::nullopt;
    };
    const auto volume = [](std::string_view t) {
        const auto p = parse_volume(t, number);
        return p.quantity ? std::optional(litres(*p.quantity)) : std::nullopt;
    };
    // EXPECT_DOUBLE_EQ allows only a few units in the last place, so the conversions must use the
    // exact factors: 18 × 0.0254 = 0.4572 m, 36 × 0.09290304 = 3.34450944 m², and 0.32 ×
    // 3.785411784 = 1.21133177088 L. Spaces, capitals, "²" and "1e3" must also be accepted.
    const std::vector<Case> cases = {
        {"0.45m", 0.45, length},    {"45 cm", 0.45, length},     {"450mm", 0.45, length},
        {"18in", 0.4572, length},   {"7ft", 2.1336, length},     {" 7 FT ", 2.1336, length},
        {"6.4mm", 6.4, depth},      {"0.25in", 6.35, depth},     {"3.3m2", 3.3, area},
        {"3.3 m\u00b2", 3.3, area}, {"36ft2", 3.34450944, area}, {"36 ft\u00b2", 3.34450944, area},
        {"11.8L", 11.8, volume},    {"11.8 l", 11.8, volume},    {"0.32gal", 1.21133177088, volume},
        {"1e3 L", 1000, volume},
    };
    for (const Case& c : cases) {
        const std::optional<double> value = c.read(c.text);
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_DOUBLE_EQ(*value, c.si) << c.text;
    }
    // One US gallon an hour is exactly 3.785411784 L/hr.
    EXPECT_DOUBLE_EQ(L_hr({1, FlowUnit::gal_hr}), 3.785411784);
    EXPECT_DOUBLE_EQ(inches_from_mm(25.4), 1.0);
}

TEST(Quantities, TheNumberRuleIsTheCallers) {
    const NumberRule comma = [](std::string_view text) -> std::optional<double> {
        return text == "2,5" ? std::optional(2.5) : std::nullopt;
    };
    // The comma rule accepts only the bare "2,5", so the parser must split off the unit before
    // handing the number to the rule. The plain rule refuses the same text.
    EXPECT_EQ(parse_length("2,5m", comma).quantity, (Length{2.5, LengthUnit::m}));
    EXPECT_FALSE(parse_length("2,5m", number).quantity);
}

TEST(Quantities, SayWhyATextIsNone) {
    struct Case {
        const char* text;
        std::function<std::string(std::string_view)> problem;
        const char* says;
    };
    const auto length = [](std::string_view t) {
        return parse_length(t, number).problem;
    };
    const auto depth = [](std::string_view t) {
        return parse_depth(t, number).problem;
    };
    const auto area = [](std::string_view t) {
        return parse_area(t, number).problem;
    };
    const auto volume = [](std::string_view t) {
        return parse_volume(t, number).problem;
    };
    // Each problem is matched by a fragment. "inf m" is refused even though from_chars reads
    // "inf". In the last case the echoed input shows the quote escaped and the tab as \x09.
    const std::vector<Case> cases = {
        {"45", length, "\"45\" has no unit: write one after the number, in m, cm, mm, in or ft"},
        {"45 furlongs", length, "\"45 furlongs\" is not a length: write it in m, cm"},
        {"m", length, "\"m\" is not a length: write a number and then its unit"},
        {"", length, "is empty: give a length, for example 0.45m"},
        {"1.2.3m", length, "\"1.2.3m\" is not a length"},
        {"inf m", length, "is not a length"},
        {"0.5cm", depth, "\"0.5cm\" is not a depth of water: write it in mm or in"},
        {"3.3cm2", area, "\"3.3cm2\" is not an area"},
        {"3.3", area, "has no unit"},
        {"2 cups", volume, "\"2 cups\" is not a volume: write it in L or gal"},
        {"a\"b\tL", volume, "\"a\\\"b\\x09L\" is not a volume"},
    };
    for (const Case& c : cases) {
        EXPECT_NE(c.problem(c.text).find(c.says), std::string::npos)
            << c.text << " -> " << c.problem(c.text);
    }
}

TEST(Words, RunTimesAndFiguresForPeople) {
    // 222.9 min is 3 h and 42.9 min, which rounds to 43. 120.2 min drops the zero minutes to read
    // "2 h". 59.6 min rounds up to a whole hour.
    EXPECT_EQ(duration_text(222.9, "."), "3 h 43 min");
    EXPECT_EQ(duration_text(120.2, "."), "2 h");
    EXPECT_EQ(duration_text(59.6, "."), "1 h");
    EXPECT_EQ(duration_text(47.4, "."), "47 min");
    // Below 10 minutes one decimal is kept, with the caller's separator. 9.96 rounds to 10.0 and
    // so reads as whole minutes.
    EXPECT_EQ(duration_text(4.46, ","), "4,5 min");
    EXPECT_EQ(duration_text(9.96, "."), "10 min");
    // trimmed drops trailing zeros, so "2" rather than "2.00".
    EXPECT_EQ(trimmed(2, 2, "."), "2");
    EXPECT_EQ(trimmed(0.75, 2, ","), "0,75");
    EXPECT_EQ(trimmed(85.54, 1, "."), "85.5");
    // A value that rounds to zero reads "0.0", never "-0.0".
    EXPECT_EQ(flow::fixed_text(-0.01, 1, "."), "0.0");
}

// One emitter of 1 L/hr and a need that makes a run of the given minutes.
Inputs running(double minutes) {
    // With one emitter at 1 L/hr and 100 % DU, litres equal hours, so a need of minutes / 60 L
    // runs exactly that many minutes.
    Inputs inputs;
    inputs.flow = Flow{1, FlowUnit::L_hr};
    inputs.plan.emitters_per_plant = 1;
    inputs.plan.need_per_day = Volume{minutes / 60, VolumeUnit::L};
    inputs.du_percent = 100;
    return inputs;
}

TEST(CyclesAndDays, SplitTheRunAndCountTheWeek) {
    struct Case {
        const char* what;
        Inputs inputs;
        std::optional<double> max_cycle;
        double days;
        double run;
        long long cycles;
        double cycle;
        double hours_per_week;
    };
    // 0.8 / 0.3 × 60 gives 160.00000000000003 min. With an 80-minute cycle a plain ceiling would
    // give 3 cycles; the case expects 2, so the count allows for rounding.
    Inputs float_edge; // 0.8 L at 0.3 L/hr: 160.00000000000003 min
    float_edge.flow = Flow{0.3, FlowUnit::L_hr};
    float_edge.plan.emitters_per_plant = 1;
    float_edge.plan.need_per_day = Volume{0.8, VolumeUnit::L};
    float_edge.du_percent = 100;
    // Rounded up: 60 / 25 = 2.4, so 3 cycles of 20 min. Every 3 days: 180 min with a 100-minute
    // cycle gives 2 cycles of 90 min. Hours a week are run hours × 7 / days: 3 × 7 / 3 = 7, and 1
    // × 7 / 2 = 3.5.
    const std::vector<Case> cases = {
        {"no longest cycle: one", running(60), std::nullopt, 1, 60, 1, 60, 7},
        {"a whole multiple", running(60), 30, 1, 60, 2, 30, 7},
        {"rounded up", running(60), 25, 1, 60, 3, 20, 7},
        {"fits", running(60), 60, 1, 60, 1, 60, 7},
        {"a multiple within rounding", float_edge, 80, 1, 160, 2, 80, 160.0 * 7 / 60},
        {"every 3 days: three days' water", running(60), 100, 3, 180, 2, 90, 7},
        {"every 2 days", running(30), std::nullopt, 2, 60, 1, 60, 3.5},
        {"no water needed", running(0), 30, 1, 0, 0, 0, 0},
    };
    // Taken by value, so setting the cycle and days changes only this row's copy.
    for (Case c : cases) {
        c.inputs.plan.max_cycle_minutes = c.max_cycle;
        c.inputs.plan.days = c.days;
        const Result result = compute(c.inputs);
        ASSERT_TRUE(result.ok()) << c.what;
        const Outputs& out = result.outputs;
        EXPECT_NEAR(*out.run_minutes, c.run, 1e-9) << c.what;
        EXPECT_EQ(*out.cycles, c.cycles) << c.what;
        EXPECT_NEAR(*out.cycle_minutes, c.cycle, 1e-9) << c.what;
        EXPECT_NEAR(*out.hours_per_week, c.hours_per_week, 1e-9) << c.what;
        // The water a plant gets at each irrigation is run hours times plant flow: 3 h × 1 L/hr =
        // 3 L every three days.
        EXPECT_NEAR(*out.gross_L_per_plant_irrigation, c.run / 60 * *out.plant_flow_L_hr, 1e-12)
            << c.what;
    }
}

TEST(CyclesAndDays, ARunLongerThanTheIntervalSaysTheEmittersCannotKeepUp) {
    const auto cannot_keep_up = [](const Inputs& inputs) {
        const Outputs out = compute(inputs).outputs;
        const bool noted = std::any_of(out.notes.begin(), out.notes.end(), [](const Note& note) {
            return note.kind == NoteKind::longer_than_interval;
        });
        // A run that cannot fit still gives its figures; only fits turns false, in step with the
        // note.
        EXPECT_EQ(out.fits, !noted); // the figures still there, marked as not fitting
        return noted;
    };
    // A 25-hour run does not fit in 24 hours, while exactly 24 hours fits. Every 2 days, 47 h a
    // day becomes 94 h, more than 48.
    EXPECT_TRUE(cannot_keep_up(running(25 * 60)));
    EXPECT_FALSE(cannot_keep_up(running(24 * 60)));
    Inputs two_days = running(47 * 60); // 47 h a day: 94 h every 2 days
    two_days.plan.days = 2;
    EXPECT_TRUE(cannot_keep_up(two_days));
}

// DU 80 % and leaching 20 % each divide the need once: 1 / 0.8 / 0.8 = 1.5625 L, or 93.75 min.
// With 30-minute cycles that is ceil(3.125) = 4 cycles.
TEST(Uniformity, DUAndLeachingAreAppliedOnceToTheNeed) {
    Inputs inputs = running(60);
    inputs.du_percent = 80;
    inputs.plan.leaching_percent = 20;
    inputs.plan.max_cycle_minutes = 30;
    const Outputs out = compute(inputs).outputs;
    EXPECT_DOUBLE_EQ(*out.net_L_per_plant_day, 1);
    EXPECT_DOUBLE_EQ(*out.gross_L_per_plant_day, 1 / 0.8 / 0.8);
    EXPECT_DOUBLE_EQ(*out.run_minutes, 60 / 0.8 / 0.8);
    EXPECT_EQ(*out.cycles, 4);
    EXPECT_DOUBLE_EQ(*out.plant_flow_L_hr, 1); // the flow itself is not touched
}

TEST(MissingInputs, GiveWhatCanBeGivenAndSayWhy) {
    Inputs design; // no need: a design question
    design.flow = Flow{2, FlowUnit::L_hr};
    design.plan.emitters_per_plant = 2;
    // A 2 m canopy gives an area of π m², so 4 L/hr over it is 4 / π = 1.27 mm/hr. With no need
    // there is no run time, and only the no_need note.
    design.plan.canopy_diameter = len(2, LengthUnit::m);
    const Outputs out = compute(design).outputs;
    EXPECT_DOUBLE_EQ(*out.plant_flow_L_hr, 4);
    EXPECT_DOUBLE_EQ(*out.application_rate_mm_hr, 4 / std::numbers::pi);
    EXPECT_FALSE(out.net_L_per_plant_day || out.run_minutes || out.cycles || out.hours_per_week ||
                 out.fits);
    ASSERT_EQ(out.notes.size(), 1U);
    EXPECT_EQ(out.notes[0].kind, NoteKind::no_need);

    Inputs even = running(60); // no DU: 100 % with a note
    even.du_percent.reset();
    const Outputs assumed = compute(even).outputs;
    EXPECT_EQ(assumed.du_percent, 100);
    // The notes come in a fixed order: the assumed DU before the missing area.
    EXPECT_EQ(assumed.notes.at(0).kind, NoteKind::even_emitters_assumed);
    EXPECT_FALSE(assumed.application_rate_mm_hr); // and no area
    EXPECT_EQ(assumed.notes.at(1).kind, NoteKind::no_area);

    Inputs no_area; // ET without an area gives no need
    no_area.flow = Flow{2, FlowUnit::L_hr};
    no_area.plan.emitters_per_plant = 1;
    no_area.plan.et_per_day = len(5, LengthUnit::mm);
    const Outputs without = compute(no_area).outputs;
    EXPECT_FALSE(without.net_L_per_plant_day || without.run_minutes);
    EXPECT_EQ(without.notes.at(0).kind, NoteKind::no_area);

    // Empty inputs give no flow and no run, noted as no_flow then no_emitters, in that order.
    const Outputs nothing = compute(Inputs{}).outputs;
    EXPECT_FALSE(nothing.plant_flow_L_hr || nothing.run_minutes);
    EXPECT_EQ(nothing.notes.at(0).kind, NoteKind::no_flow);
    EXPECT_EQ(nothing.notes.at(1).kind, NoteKind::no_emitters);
}

// Every input at its largest and its smallest still gives finite figures.
TEST(BadInputs, TheLimitsKeepEveryFigureFinite) {
    // The smallest flow, DU, emitters and cycle go with the largest area, ET, Kc, leaching and
    // days. This makes the longest run and the most cycles, yet every figure must stay finite and
    // positive.
    Inputs most;
    most.flow = Flow{smallest_flow_L_hr, FlowUnit::L_hr};
    most.du_percent = smallest_du_percent;
    most.plan.emitters_per_plant = smallest_emitters_per_plant;
    most.plan.area = Area{largest_area_m2, AreaUnit::m2};
    most.plan.et_per_day = len(largest_et_mm_day, LengthUnit::mm);
    most.plan.kc = largest_kc;
    most.plan.leaching_percent = largest_leaching_percent;
    most.plan.days = largest_days;
    most.plan.max_cycle_minutes = smallest_cycle_minutes;
    const Result result = compute(most);
    ASSERT_TRUE(result.ok());
    const Outputs& out = result.outputs;
    for (const double figure :
         {*out.gross_L_per_plant_irrigation, *out.run_minutes, *out.cycle_minutes,
          *out.hours_per_week, *out.application_rate_mm_hr, static_cast<double>(*out.cycles)}) {
        EXPECT_TRUE(std::isfinite(figure) && figure > 0) << figure;
    }
}

// What an English message that goes on from its value's name starts with: "Kc must be".
constexpr std::string_view name_verbs[] = {"is ", "must ", "cannot ", "gives ", "goes "};

// Each change to a valid base must give exactly one problem, at its field, with a message
// containing the fragment.
TEST(BadInputs, EachGetsAReasonAtItsField) {
    struct Case {
        const char* what;
        std::function<void(Inputs&)> change;
        Field field;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"zero flow", [](Inputs& i) { i.flow->value = 0; }, Field::flow,
         "no water reaches the plant: check the emitters first"},
        {"negative flow", [](Inputs& i) { i.flow->value = -1; }, Field::flow, "more than 0"},
        {"NaN flow", [](Inputs& i) { i.flow->value = nan; }, Field::flow, "more than 0"},
        {"a trickle", [](Inputs& i) { i.flow->value = 0.001; }, Field::flow, "below 0.01 L/hr"},
        {"a hose",
         [](Inputs& i) {
             // 300 gal/hr is about 1135.6 L/hr, so the limit applies after conversion.
             i.flow = Flow{300, FlowUnit::gal_hr};
         },
         Field::flow, "above 1000 L/hr"},
        {"DU 0", [](Inputs& i) { i.du_percent = 0; }, Field::du, "must be more than 0 %"},
        {"DU -5", [](Inputs& i) { i.du_percent = -5; }, Field::du, "must be more than 0 %"},
        {"DU 0.5", [](Inputs& i) { i.du_percent = 0.5; }, Field::du, "below 1 %"},
        {"DU 120", [](Inputs& i) { i.du_percent = 120; }, Field::du, "cannot be above 100 %"},
        {"DU infinite", [](Inputs& i) { i.du_percent = inf; }, Field::du, "above 100 %"},
        {"leaching 100", [](Inputs& i) { i.plan.leaching_percent = 100; }, Field::leaching,
         "a leaching fraction of 100 % or more leaves no water"},
        {"leaching 150", [](Inputs& i) { i.plan.leaching_percent = 150; }, Field::leaching,
         "below 100 %"},
        {"leaching 95", [](Inputs& i) { i.plan.leaching_percent = 95; }, Field::leaching,
         "at most 90 %"},
        {"leaching -1", [](Inputs& i) { i.plan.leaching_percent = -1; }, Field::leaching,
         "0 % or more"},
        {"no emitters", [](Inputs& i) { i.plan.emitters_per_plant = 0; }, Field::emitters_per_plant,
         "from 0.01 to 1000"},
        {"emitters 5000", [](Inputs& i) { i.plan.emitters_per_plant = 5000; },
         Field::emitters_per_plant, "from 0.01 to 1000"},
        {"zero spacing", [](Inputs& i) { i.plan.plant_spacing = len(0, LengthUnit::m); },
         Field::plant_spacing, "from 1 mm to 100 m"},
        {"negative row", [](Inputs& i) { i.plan.row_spacing = len(-1, LengthUnit::ft); },
         Field::row_spacing, "from 1 mm to 100 m"},
        {"a field-wide row", [](Inputs& i) { i.plan.row_spacing = len(400, LengthUnit::ft); },
         Field::row_spacing, "from 1 mm to 100 m"},
        {"ET 40 mm", [](Inputs& i) { i.plan.et_per_day = len(40, LengthUnit::mm); }, Field::et,
         "from 0 to 30 mm"},
        {"ET -1 mm", [](Inputs& i) { i.plan.et_per_day = len(-1, LengthUnit::mm); }, Field::et,
         "from 0 to 30 mm"},
        {"Kc 0", [](Inputs& i) { i.plan.kc = 0; }, Field::kc, "more than 0 and at most 2"},
        {"Kc 3", [](Inputs& i) { i.plan.kc = 3; }, Field::kc, "more than 0 and at most 2"},
        {"cover 0", [](Inputs& i) { i.plan.cover_percent = 0; }, Field::cover, "at most 100 %"},
        {"cover 150", [](Inputs& i) { i.plan.cover_percent = 150; }, Field::cover, "at most 100 %"},
        {"days 0", [](Inputs& i) { i.plan.days = 0; }, Field::days, "whole number of days"},
        {"days 1.5", [](Inputs& i) { i.plan.days = 1.5; }, Field::days, "whole number of days"},
        {"days 100", [](Inputs& i) { i.plan.days = 100; }, Field::days, "from 1 to 90"},
        {"cycle 0", [](Inputs& i) { i.plan.max_cycle_minutes = 0; }, Field::max_cycle,
         "from 1 to 1440 minutes"},
        {"cycle 2 days", [](Inputs& i) { i.plan.max_cycle_minutes = 2880; }, Field::max_cycle,
         "from 1 to 1440 minutes"},
        {"emitters two ways", [](Inputs& i) { i.plan.emitter_spacing = len(30, LengthUnit::cm); },
         Field::emitter_spacing, "not both"},
        {"emitter spacing alone",
         [](Inputs& i) {
             i.plan.emitters_per_plant.reset();
             i.plan.emitter_spacing = len(30, LengthUnit::cm);
             i.plan.plant_spacing.reset();
             i.plan.row_spacing.reset();
             // An area is given directly, so the only problem is the emitter spacing's missing
             // plant spacing.
             i.plan.area = Area{1, AreaUnit::m2};
         },
         Field::plant_spacing, "needed with an emitter spacing"},
        {"ten thousand emitters a plant",
         [](Inputs& i) {
             i.plan.emitters_per_plant.reset();
             i.plan.emitter_spacing = len(1, LengthUnit::mm);
             i.plan.plant_spacing = len(100, LengthUnit::m);
             // 100 m / 1 mm gives 100000 emitters a plant, over the 1000 limit. The 1 m row keeps
             // the area at 100 m².
             i.plan.row_spacing = len(1, LengthUnit::m);
         },
         Field::emitter_spacing, "more than 1000 emitters"},
        {"area two ways", [](Inputs& i) { i.plan.canopy_diameter = len(2, LengthUnit::m); },
         Field::area, "one way"},
        {"row without plant spacing", [](Inputs& i) { i.plan.plant_spacing.reset(); },
         Field::plant_spacing, "needed with a row spacing"},
        {"a canopy of 1 mm",
         [](Inputs& i) {
             i.plan.row_spacing.reset();
             // With the row spacing gone, the canopy is the only source of area; a 1 mm canopy
             // gives π × 0.0005² ≈ 7.9e-7 m².
             i.plan.canopy_diameter = len(1, LengthUnit::mm);
         },
         Field::canopy_diameter, "gives an area outside"},
        {"area 0",
         [](Inputs& i) {
             i.plan.row_spacing.reset();
             // The row spacing is cleared so that the zero area is the only area given.
             i.plan.area = Area{0, AreaUnit::m2};
         },
         Field::area, "from 1 cm"},
        {"ET and a need",
         [](Inputs& i) {
             // The base already has ET and Kc, so adding a need gives the need two ways.
             i.plan.need_per_day = Volume{10, VolumeUnit::L};
         },
         Field::need, "not both"},
        {"need -1 L",
         [](Inputs& i) {
             i.plan.et_per_day.reset();
             i.plan.kc.reset();
             // ET and Kc are both cleared, so the need is the only source and its range is what
             // gets checked.
             i.plan.need_per_day = Volume{-1, VolumeUnit::L};
         },
         Field::need, "from 0 to 10000 L"},
        {"need 3000 gal",
         [](Inputs& i) {
             i.plan.et_per_day.reset();
             i.plan.kc.reset();
             // 3000 gal is about 11356 L, over the 10000 L limit.
             i.plan.need_per_day = Volume{3000, VolumeUnit::gal};
         },
         Field::need, "from 0 to 10000 L"},
        {"Kc without ET",
         [](Inputs& i) {
             i.plan.et_per_day.reset();
             // Kc is kept while a need replaces ET, leaving Kc with nothing to scale.
             i.plan.need_per_day = Volume{10, VolumeUnit::L};
         },
         Field::kc, "goes with the reference ET"},
    };
    for (const Case& c : cases) {
        Inputs inputs;
        inputs.flow = Flow{1.6, FlowUnit::L_hr};
        inputs.plan.emitters_per_plant = 2;
        inputs.plan.plant_spacing = len(0.9, LengthUnit::m);
        inputs.plan.row_spacing = len(3.7, LengthUnit::m);
        inputs.plan.et_per_day = len(3.4, LengthUnit::mm);
        inputs.plan.kc = 1.05;
        // The base must be valid, so any problem comes from the change alone.
        ASSERT_TRUE(compute(inputs).ok());
        c.change(inputs);
        const Result result = compute(inputs);
        ASSERT_EQ(result.problems.size(), 1U) << c.what;
        EXPECT_EQ(result.problems[0].field, c.field) << c.what;
        const std::string& message = result.problems[0].message;
        EXPECT_NE(message.find(c.says), std::string::npos) << c.what << ": " << message;
        // The window puts the value's name before a message that goes on from it, and
        // shows the rest as sentences: in any language, so the flag must say which.
        const bool goes_on =
            std::any_of(std::begin(name_verbs), std::end(name_verbs),
                        [&message](std::string_view verb) { return message.starts_with(verb); });
        // after_name must match whether the message goes on from the value's name, as judged by
        // the English verbs it starts with.
        EXPECT_EQ(result.problems[0].after_name, goes_on) << c.what << ": " << message;
        // Any problem withholds both the need and the run time.
        EXPECT_FALSE(result.outputs.run_minutes || result.outputs.net_L_per_plant_day) << c.what;
    }
}

} // namespace
