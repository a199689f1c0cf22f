// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The watering figures as people read them: rounded only when shown, with the decimal
// separator the caller passes, and run times in hours and minutes ("3 h 43 min"). A
// figure with a fixed number of places is written by flow::fixed_text.

#include "watering/run_time.h"

#include <string>
#include <string_view>
#include <vector>

namespace watering {

// As flow::fixed_text, with trailing zeros dropped: an emitter count that may be a
// fraction (dripline) "2", "0.75"; a DU "100", "85.5".
[[nodiscard]] std::string trimmed(double value, int places, std::string_view separator);

// A time in minutes for a controller: whole minutes from 10 minutes on ("47 min",
// "3 h 43 min", "2 h"), a tenth of a minute below ("4.5 min").
[[nodiscard]] std::string duration_text(double minutes, std::string_view separator);

// Beyond this many hours a day, the time a run that does not fit would take is no
// figure worth reading: "more than 1000 h".
inline constexpr double most_hours_shown_a_day = 1000;

// The units a grower reads volumes, flows, areas and the application rate in: litres,
// L/hr, m² and mm/hr, or gallons, gal/hr, ft² and in/hr.
enum class Units { metric, us };

// The units the grower gave: US when any quantity of the inputs is in US units (a
// spacing in ft, the ET in in, a need in gal, a flow in gal/hr), metric otherwise. The
// companion and the window answer alike in them.
[[nodiscard]] Units units_of(const Inputs& inputs) noexcept;

// A result's figures as shown, each rounded once, here, with its unit where it has one:
// volumes "12.5 L" or "3.30 gal", flows "2.00 L/hr" or "0.53 gal/hr", the application
// rate "2.00 mm/hr" then "0.079 in/hr" the other way round in US units. A figure the
// result does not define is "". Both the companion and the window build their sentences
// from these, so a figure reads the same in either.
// A run that does not fit in the time between irrigations is never written as one: its
// run, cycle and hours a week are "", and run_a_day says how long the emitters would
// have to run each day instead.
struct FigureTexts {
    std::string run;       // "47 min", "3 h 43 min"
    std::string run_a_day; // a run that does not fit: "26 h 40 min", "more than 1000 h"
    std::string cycle;     // one cycle of a run split into cycles
    std::string max_cycle; // the longest cycle allowed
    std::string days;      // between irrigations: "1", "3"
    std::string emitters;  // per plant: "2", "0.75"
    std::string emitter_flow;
    std::string plant_flow;
    std::string net_per_day; // a plant's need a day
    std::string gross_per_day;
    std::string gross_per_irrigation;
    std::string du;       // "85.5", a percent
    std::string leaching; // "10", a percent; "" without leaching
    std::string rate;     // in the grower's units
    std::string rate_other;
    std::string area;           // a plant's: "0.50 m²", "5.4 ft²"
    std::string hours_per_week; // "5.5"
};

[[nodiscard]] FigureTexts figure_texts(const Outputs& out, Units units, std::string_view separator);

// A note of a result in the reader's language (Note::text stays English for files).
[[nodiscard]] std::string note_words(const Note& note);

// The companion's lines, in the reader's language, without the notes: "Run 47 min each day: 2
// emitters × 2.00 L/hr give each plant 4.00 L/hr; it needs ...", the volume each irrigation, the
// cycles, the application rate, the hours a week and the need in both units. A run that does not
// fit says so first, "These emitters cannot give 8.0 L a day: they would have to run
// 200 h a day.", and gives no run, cycles or hours a week.
[[nodiscard]] std::vector<std::string> run_time_lines(const Outputs& out, Units units,
                                                      std::string_view separator);

} // namespace watering
