// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How long a zone runs: the water a plant needs (reference ET x crop coefficient x
// canopy cover x the plant's area, or a need given directly), made up for uneven
// emitters (÷ DU) and for leaching (÷ (1 - LF)), over the water its emitters give it.
// Full double precision from exact unit constants; nothing is rounded here, and no
// figure is ever NaN or infinite: a bad input is a Problem, a figure that cannot be
// given is absent and a Note says why. Reads no files and formats nothing.

#include "watering/quantity.h"

#include <optional>
#include <string>
#include <vector>

namespace watering {

// What a grower sets for a zone, as entered, units and all; saved with a survey
// (plan_json.h). Set one way of each: emitters per plant, or an emitter spacing with
// the plant spacing; the area as plant x row spacing, a canopy diameter or an area;
// the need as ET per day (with Kc and cover) or a volume per plant per day.
struct Plan {
    std::optional<double> emitters_per_plant;
    std::optional<Length> emitter_spacing; // emitters = plant spacing / emitter spacing
    std::optional<Length> plant_spacing;
    std::optional<Length> row_spacing;
    std::optional<Length> canopy_diameter; // area pi D^2 / 4
    std::optional<Area> area;
    std::optional<Length> et_per_day;       // reference evapotranspiration, a depth
    std::optional<double> kc;               // crop coefficient or plant factor; 1 when unset
    std::optional<double> cover_percent;    // canopy cover; 100 when unset
    std::optional<Volume> need_per_day;     // per plant
    std::optional<double> leaching_percent; // 0 when unset
    std::optional<double> days;             // between irrigations; 1 when unset
    std::optional<double> max_cycle_minutes;
    std::string unknown_json; // members of a saved plan this version does not know

    friend bool operator==(const Plan&, const Plan&) = default;
};

// Everything the calculation takes: the emitters' flow and uniformity, measured by a
// survey or typed, and the plan.
struct Inputs {
    std::optional<Flow> flow; // per emitter
    std::optional<double> du_percent;
    Plan plan;
};

// The input a problem is about.
enum class Field {
    flow,
    du,
    emitters_per_plant,
    emitter_spacing,
    plant_spacing,
    row_spacing,
    canopy_diameter,
    area,
    et,
    kc,
    cover,
    need,
    leaching,
    days,
    max_cycle,
};

// A bad input and what to do about it, without naming the field ("must be from 1 to
// 100 %"), so that each front end can put it where the input is; in the reader's
// language.
struct Problem {
    Field field;
    std::string message;
    // Whether the message goes on from the value's name ("must be from 1 to 100 %", after
    // "Kc") or stands as a sentence of its own ("give the reference ET or a need per
    // plant, not both"), in whatever language it is written.
    bool after_name = true;
};

// The limits of sane inputs. Beyond them an input is a typing slip (or a unit mixed
// up), and the figures would be meaningless.
inline constexpr double largest_flow_L_hr = 1000;  // a large bubbler
inline constexpr double smallest_flow_L_hr = 0.01; // below, "no water"
inline constexpr double largest_emitters_per_plant = 1000;
inline constexpr double smallest_emitters_per_plant = 0.01;
inline constexpr double smallest_length_m = 0.001; // 1 mm
inline constexpr double largest_length_m = 100;
inline constexpr double smallest_area_m2 = 0.0001; // 1 cm²
inline constexpr double largest_area_m2 = 10000;   // a hectare
inline constexpr double largest_et_mm_day = 30;
inline constexpr double largest_kc = 2;
inline constexpr double largest_need_L_day = 10000;
inline constexpr double smallest_du_percent = 1;
inline constexpr double largest_leaching_percent = 90;
inline constexpr double largest_days = 90;
inline constexpr double smallest_cycle_minutes = 1;
inline constexpr double largest_cycle_minutes = 1440;

enum class NoteKind {
    even_emitters_assumed, // no DU: 100 % used
    no_flow,               // no run time or rates
    no_emitters,
    no_area,              // no application rate (and no need from ET)
    no_need,              // a design question: flows and rates only
    no_water_needed,      // the need is zero
    longer_than_interval, // the emitters cannot keep up
};

// text: the note in English, as the files and the companion's JSON carry it; a whole
// sentence without figures. People read it in their language: note_words() in
// watering/words.h.
struct Note {
    NoteKind kind;
    std::string text;
};

// The figures, in SI; absent when they cannot be given (the notes say why).
struct Outputs {
    // The inputs as used.
    std::optional<double> flow_L_hr;
    std::optional<double> emitters_per_plant;
    std::optional<double> area_m2;
    std::optional<double> et_mm_day;
    std::optional<double> kc;            // with ET only
    std::optional<double> cover_percent; // with ET only
    double du_percent = 100;
    double leaching_percent = 0;
    double days = 1;
    std::optional<double> max_cycle_minutes;

    std::optional<double> net_L_per_plant_day;
    std::optional<double> gross_L_per_plant_day;
    std::optional<double> net_L_per_plant_irrigation;
    std::optional<double> gross_L_per_plant_irrigation;

    std::optional<double> plant_flow_L_hr;        // emitters x flow
    std::optional<double> application_rate_mm_hr; // plant flow over the plant's area

    std::optional<double> run_minutes; // per irrigation
    // Whether the run fits in the time between irrigations; absent without a run time.
    // A run that does not fit is no instruction: the emitters cannot give the water.
    std::optional<bool> fits;
    std::optional<long long> cycles; // ceil(run / longest cycle); 1 without a longest
    std::optional<double> cycle_minutes;
    std::optional<double> hours_per_week;

    std::vector<Note> notes;
};

// Either problems (every bad input, in the order of Field) or the figures.
struct Result {
    std::vector<Problem> problems;
    Outputs outputs;

    [[nodiscard]] bool ok() const noexcept { return problems.empty(); }
};

[[nodiscard]] Result compute(const Inputs& inputs);

} // namespace watering
