// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A field survey: one irrigation zone measured once, emitter by emitter. These are the
// survey's data as entered, nothing computed; analysis.h works out the figures and
// document.h and the csv_ files read and write them. Links no Qt.

#include "flow/flow_computation.h"

#include <array>
#include <cstddef>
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

// The named containers a reading may give: the calculator's (flow::containers).
inline constexpr const auto& container_names = flow::container_texts;

// The names for a message: "\"1/4 cup\", \"1/3 cup\", \"1/2 cup\", \"3/4 cup\", \"1 cup\"".
[[nodiscard]] std::string container_names_text();

// The volume of a named container in mL ("1/3 cup" -> 78.86...); nullopt for a text that
// names none (matched exactly, like the calculator).
[[nodiscard]] std::optional<double> container_volume_ml(std::string_view name) noexcept;

// The container a fill-time survey uses when none is given anywhere, neither by a
// reading nor by the survey: the calculator's own default, its first.
inline constexpr std::string_view default_container = flow::container_texts.front();

// The seconds waited before calling an emitter dry, unless the survey says otherwise.
inline constexpr double default_give_up_seconds = 300;

enum class MethodKind {
    fill_time, // each reading gives the seconds a container took to fill
    catch_,    // each reading gives the mL caught in a fixed time
};

// "fill_time" or "catch", the names in files.
[[nodiscard]] std::string_view method_text(MethodKind kind) noexcept;
// The method a name gives, exactly as method_text writes it; nullopt for any other.
[[nodiscard]] std::optional<MethodKind> method_from_text(std::string_view text) noexcept;

struct Method {
    MethodKind kind = MethodKind::fill_time;
    // Fill time: the container a reading without its own uses, a name or a volume. The
    // volume wins when both are set; with neither, default_container.
    std::string container;
    std::optional<double> volume_ml;
    // Catch: the seconds of a reading that gives none of its own.
    std::optional<double> seconds;
    // Fill time: the seconds to wait before recording that a container did not fill, and
    // the seconds waited of a did-not-fill reading that gives none of its own.
    double give_up_seconds = default_give_up_seconds;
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

// The fields of a reading that a person enters, in the order of a readings file's
// columns. Their names are those columns' and the document's names in entered_text.
enum class EnteredField {
    emitter,
    container,
    volume_ml,
    seconds,
    gal_hr, // a flow read from a meter
    L_hr,
    rated_gal_hr,
    rated_L_hr,
    note,
    excluded,
    filled,
    lateral,       // the lateral's name
    position,      // along the lateral, from its inlet
    pressure,      // a pressure read at the emitter, or alone (PressureReading)
    pressure_unit, // its unit: psi, kPa, bar or m
};
inline constexpr std::array<std::string_view, 15> entered_field_names = {
    "emitter", "container",    "volume_ml",  "seconds",  "gal_hr",
    "L_hr",    "rated_gal_hr", "rated_L_hr", "note",     "excluded",
    "filled",  "lateral",      "position",   "pressure", "pressure_unit"};

// "rated_gal_hr".
[[nodiscard]] constexpr std::string_view field_name(EnteredField field) noexcept {
    return entered_field_names[static_cast<std::size_t>(field)];
}
// The field a name gives, exactly as field_name writes it; nullopt for any other.
[[nodiscard]] std::optional<EnteredField> field_from_name(std::string_view name) noexcept;

// The units a pressure gauge reads in: m is metres of water head.
enum class PressureUnit { psi, kPa, bar, m };

// Exact definitions: the pound-force per square inch, and standard gravity on water
// (1 m of head = 9.80665 kPa).
inline constexpr double kPa_per_psi = 6.894757293168361;
inline constexpr double kPa_per_bar = 100;
inline constexpr double kPa_per_m_head = 9.80665;
// Far above any drip zone's pressure (100 bar); a larger one is no pressure read.
inline constexpr double largest_pressure_kPa = 10000;

// "psi", "kPa", "bar" or "m".
[[nodiscard]] std::string_view pressure_unit_text(PressureUnit unit) noexcept;
// The unit a text names, in any case and with blanks around ("PSI", " kpa"); nullopt for
// any other.
[[nodiscard]] std::optional<PressureUnit> pressure_unit_from_text(std::string_view text) noexcept;
// "psi, kPa, bar or m (metres of water head)", for messages in the reader's language.
[[nodiscard]] std::string pressure_units_text();
// A value in unit as kPa: 20 psi -> 137.895...
[[nodiscard]] double kPa_from(double value, PressureUnit unit) noexcept;

// A pressure with its unit, as a gauge reads it.
struct Pressure {
    double value = 0;
    PressureUnit unit = PressureUnit::psi;

    [[nodiscard]] double kPa() const noexcept { return kPa_from(value, unit); }
    friend bool operator==(const Pressure&, const Pressure&) = default;
};

// One emitter measured. Only what was entered is set; the rest comes from the method.
//
// A fill-time reading whose container did not fill (filled false) is recorded as what
// was caught in the time waited: volume_ml holds the mL caught (0 for a dry cup) and
// seconds the seconds waited (the method's give_up_seconds when unset). Its flow is
// caught / waited, and 0 mL is a zero flow that counts in every figure. A catch reading
// that did not fill is figured as every catch reading (its seconds, or the catch time),
// filled false only marking it; a meter reading ignores filled.
struct Reading {
    std::string emitter;             // free text, may be empty
    std::string container;           // a container name, "" for the method's
    std::optional<double> volume_ml; // fill: the container's volume, or mL caught if not
                                     // filled; catch: mL caught
    std::optional<double> seconds;   // fill: time to fill, or waited; catch: "" for the
                                     // method's
    std::optional<Flow> flow;        // read from a meter instead of timed
    std::optional<Flow> rated;       // this emitter's own rating
    bool filled = true;              // false when the container did not fill
    std::string note;
    std::string excluded; // why it is left out; empty for a used reading
    // Where it was taken: the lateral's name ("R3"; empty when not known) and the place
    // along it, counted from the lateral's inlet in the survey's Layout::position_unit.
    std::string lateral;
    std::optional<double> position;
    // The pressure read at this emitter while it was measured, when one was.
    std::optional<Pressure> pressure;
    // What was typed into a field that is no value for it, so that nothing typed is
    // lost; the field itself stays unset and the reading is unusable until it is
    // corrected: volume_ml, seconds, the flows and filled ({seconds: "1:20"}, {filled:
    // "maybe"}). A flow typed in both units keeps the gal/hr one in flow (or rated) and
    // the other here. A position typed that is no number is kept here too, but leaves
    // the reading usable, only not placed along its lateral; so is a pressure or its unit,
    // which leaves the reading usable and its pressure unusable.
    std::map<EnteredField, std::string> entered_text;
    // The same under names this version does not know, from a document: kept, not
    // looked at.
    std::map<std::string, std::string> other_entered_text;
    std::string unknown_json; // members this version does not know, kept as JSON

    friend bool operator==(const Reading&, const Reading&) = default;
};

// entered_text and other_entered_text together, by name, as a document holds them.
[[nodiscard]] std::map<std::string, std::string> entered_text_by_name(const Reading& reading);

// The container name a fill-time reading without its own container or volume uses: ""
// when the method gives a volume in mL, else the method's container, else
// default_container.
[[nodiscard]] std::string_view container_in_use(const Method& method) noexcept;

// What a position along a lateral counts: one kind for the whole survey, so that the
// positions of two laterals compare. unstated: numbers whose unit nobody gave.
enum class PositionUnit { unstated, m, ft, number };

// "" (unstated), "m", "ft" or "number" (the emitter's or tree's number along the lateral).
[[nodiscard]] std::string_view position_unit_text(PositionUnit unit) noexcept;
// The unit a text names, exactly as position_unit_text writes it; nullopt for any other.
[[nodiscard]] std::optional<PositionUnit> position_unit_from_text(std::string_view text) noexcept;

// A pressure read on its own on a lateral, at its inlet, its end or between, with no flow
// measured there. Usable when its pressure is above 0 and nothing typed is kept in
// entered_text (a pressure or unit that is no value for them).
struct PressureReading {
    std::string label; // "R3 inlet"; may be empty
    std::string lateral;
    std::optional<double> position; // in the survey's Layout::position_unit
    double value = 0;
    PressureUnit unit = PressureUnit::psi;
    std::string note;
    // Typed into pressure, pressure_unit or position that is no value for it.
    std::map<EnteredField, std::string> entered_text;
    std::string unknown_json;

    [[nodiscard]] double kPa() const noexcept { return kPa_from(value, unit); }
    friend bool operator==(const PressureReading&, const PressureReading&) = default;
};

// Whether a pressure can be used: above 0 and at most largest_pressure_kPa, and nothing
// typed for it that is no value (the reading's or the pressure reading's entered_text).
[[nodiscard]] bool usable_pressure(const PressureReading& reading) noexcept;
[[nodiscard]] bool usable_pressure(const Reading& reading) noexcept;
// Why a pressure cannot be used, what a person is to do, in the reader's language: "a
// pressure must be a number above 0 and at most 10000 kPa (100 bar), with its unit: psi,
// kPa, bar or m (metres of water head)".
[[nodiscard]] std::string unusable_pressure_text();
// The same in English whatever the language, for a file's problem column.
[[nodiscard]] std::string unusable_pressure_text_english();

// How an emitter's flow follows its pressure, flow = k x pressure^x: pressure-compensating
// emitters hold their flow (x = 0 unless given), others do not (x = 0.5 unless given).
enum class EmitterType { unstated, compensating, non_compensating };
inline constexpr double compensating_exponent = 0;
inline constexpr double non_compensating_exponent = 0.5;
inline constexpr double largest_exponent = 1.2;

// "" (unstated), "compensating" or "non-compensating".
[[nodiscard]] std::string_view emitter_type_text(EmitterType type) noexcept;
// The type a text names, exactly as emitter_type_text writes it; nullopt for any other.
[[nodiscard]] std::optional<EmitterType> emitter_type_from_text(std::string_view text) noexcept;
// Whether x is an exponent an emitter can have: 0 to largest_exponent.
[[nodiscard]] bool exponent_in_bounds(double exponent) noexcept;

// How the readings are placed in the block.
struct Layout {
    PositionUnit position_unit = PositionUnit::unstated;
    // The label pattern the laterals and positions were last filled from
    // (label_pattern.h), so that it is offered again; empty when none.
    std::string label_pattern;
    // The emitters' type, and their exponent when it was given (it wins over the type's).
    EmitterType emitter_type = EmitterType::unstated;
    std::optional<double> exponent;
    std::string unknown_json;

    // x of flow = k x pressure^x: the one given, else the type's; nullopt when neither is
    // stated.
    [[nodiscard]] std::optional<double> emitter_exponent() const noexcept;
    friend bool operator==(const Layout&, const Layout&) = default;
};

struct Survey {
    Details details;
    Method method;
    Thresholds thresholds;
    Layout layout;
    std::vector<Reading> readings;          // in the order measured
    std::vector<PressureReading> pressures; // read alone, in the order read
    std::string unknown_json;               // top-level members this version does not know

    friend bool operator==(const Survey&, const Survey&) = default;
};

} // namespace survey
