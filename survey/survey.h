// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A field survey: one irrigation zone measured once, emitter by emitter. These are the
// survey's data as entered, nothing computed; analysis.h works out the figures and
// document.h and survey_csv.h read and write them. Links no Qt.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace survey {

// Exact definitions: the US customary cup and gallon.
inline constexpr double ml_per_cup = 236.5882365;
inline constexpr double litres_per_gallon = 3.785411784;

enum class FlowUnit { gal_hr, L_hr };

// "gal/hr" or "L/hr".
[[nodiscard]] std::string_view unit_text(FlowUnit unit) noexcept;
// The unit a text names, exactly "gal/hr" or "L/hr"; nullopt for anything else.
[[nodiscard]] std::optional<FlowUnit> unit_from_text(std::string_view text) noexcept;

// A flow with its unit: a rated flow, or a reading taken from a meter.
struct Flow {
    double value = 0;
    FlowUnit unit = FlowUnit::gal_hr;

    [[nodiscard]] double L_hr() const noexcept {
        return unit == FlowUnit::L_hr ? value : value * litres_per_gallon;
    }
    friend bool operator==(const Flow&, const Flow&) = default;
};

// The named containers a reading may give, as the calculator names them.
inline constexpr std::array<std::string_view, 5> container_names = {"1/4 cup", "1/3 cup", "1/2 cup",
                                                                    "3/4 cup", "1 cup"};

// The names for a message: "\"1/4 cup\", \"1/3 cup\", \"1/2 cup\", \"3/4 cup\", \"1 cup\"".
[[nodiscard]] std::string container_names_text();

// The volume of a named container in mL ("1/3 cup" -> 78.86...); nullopt for a text that
// names none (matched exactly, like the calculator).
[[nodiscard]] std::optional<double> container_volume_ml(std::string_view name) noexcept;

enum class MethodKind {
    fill_time, // each reading gives the seconds a container took to fill
    catch_,    // each reading gives the mL caught in a fixed time
};

// "fill_time" or "catch", the names in files.
[[nodiscard]] std::string_view method_text(MethodKind kind) noexcept;

struct Method {
    MethodKind kind = MethodKind::fill_time;
    // Fill time: the container a reading without its own uses, a name or a volume. The
    // volume wins when both are set.
    std::string container;
    std::optional<double> volume_ml;
    // Catch: the seconds of a reading that gives none of its own.
    std::optional<double> seconds;
    std::string unknown_json; // members this version does not know, kept as JSON

    friend bool operator==(const Method&, const Method&) = default;
};

struct Details {
    std::string name;
    std::string place;
    std::string date; // ISO 8601, "2026-12-13"; may be empty
    std::string notes;
    std::optional<Flow> rated; // the emitters' rated flow, when known
    std::string unknown_json;

    friend bool operator==(const Details&, const Details&) = default;
};

// Percent of the mean below which a reading is flagged low, and above which high.
struct Thresholds {
    double low_percent = 85;
    double high_percent = 115;
    std::string unknown_json;

    friend bool operator==(const Thresholds&, const Thresholds&) = default;
};

// One emitter measured. Only what was entered is set; the rest comes from the method.
struct Reading {
    std::string emitter;             // free text, may be empty
    std::string container;           // a container name, "" for the method's
    std::optional<double> volume_ml; // fill: the container's volume; catch: mL caught
    std::optional<double> seconds;   // fill: time to fill; catch: "" for the method's
    std::optional<Flow> flow;        // read from a meter instead of timed
    std::optional<Flow> rated;       // this emitter's own rating
    std::string note;
    std::string excluded; // why it is left out; empty for a used reading
    // What was typed into a number field that is no number, by the field's name
    // ({"seconds": "1:20"}), so that nothing typed is lost; the field itself stays unset.
    std::map<std::string, std::string> entered_text;
    std::string unknown_json; // members this version does not know, kept as JSON

    friend bool operator==(const Reading&, const Reading&) = default;
};

struct Survey {
    Details details;
    Method method;
    Thresholds thresholds;
    std::vector<Reading> readings; // in the order measured
    std::string unknown_json;      // top-level members this version does not know

    friend bool operator==(const Survey&, const Survey&) = default;
};

} // namespace survey
