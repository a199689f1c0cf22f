// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "survey/survey.h"

#include "survey/entry.h"
#include "text/translate.h"

namespace survey {

std::string_view unit_text(FlowUnit unit) noexcept {
    switch (unit) {
    case FlowUnit::gal_hr:
        return "gal/hr";
    case FlowUnit::L_hr:
        return "L/hr";
    }
    // Reached only for a value outside the enum's members.
    return "gal/hr";
}

std::optional<FlowUnit> unit_from_text(std::string_view text) noexcept {
    if (text == "gal/hr") {
        return FlowUnit::gal_hr;
    }
    if (text == "L/hr") {
        return FlowUnit::L_hr;
    }
    return std::nullopt;
}

std::optional<double> container_volume_ml(std::string_view name) noexcept {
    const flow::Container* container = flow::find_container(name);
    if (container == nullptr) {
        return std::nullopt;
    }
    // Multiplied first, then divided once: "1/3 cup" is ml_per_cup * 4 / 12, the
    // double nearest a third of a cup.
    return ml_per_cup * container->times / (4.0 * container->per);
}

// Each name is quoted and joined with ", "; an empty name list gives "".
std::string container_names_text() {
    std::string list;
    for (const std::string_view name : container_names) {
        list += list.empty() ? "\"" : ", \"";
        list += name;
        list += '"';
    }
    return list;
}

// The view returned points into method.container when that is set, so it is valid only while
// method lives and is unchanged.
std::string_view container_in_use(const Method& method) noexcept {
    if (method.volume_ml) {
        return {}; // the volume wins
    }
    return method.container.empty() ? default_container : std::string_view(method.container);
}

// The index becomes the enum value, so entered_field_names must stay in EnteredField's order.
std::optional<EnteredField> field_from_name(std::string_view name) noexcept {
    for (std::size_t i = 0; i < entered_field_names.size(); ++i) {
        if (entered_field_names[i] == name) {
            return static_cast<EnteredField>(i);
        }
    }
    return std::nullopt;
}

// A known field's text replaces an unknown entry of the same name.
std::map<std::string, std::string> entered_text_by_name(const Reading& reading) {
    std::map<std::string, std::string> texts = reading.other_entered_text;
    for (const auto& [field, text] : reading.entered_text) {
        texts[std::string(field_name(field))] = text;
    }
    return texts;
}

// Every kind other than catch_ is written as "fill_time".
std::string_view method_text(MethodKind kind) noexcept {
    return kind == MethodKind::catch_ ? "catch" : "fill_time";
}

// Matched against method_text's own output, so names read and names written cannot differ.
std::optional<MethodKind> method_from_text(std::string_view text) noexcept {
    for (const MethodKind kind : {MethodKind::fill_time, MethodKind::catch_}) {
        if (text == method_text(kind)) {
            return kind;
        }
    }
    return std::nullopt;
}

std::string_view position_unit_text(PositionUnit unit) noexcept {
    switch (unit) {
    case PositionUnit::unstated:
        return "";
    case PositionUnit::m:
        return "m";
    case PositionUnit::ft:
        return "ft";
    case PositionUnit::number:
        return "number";
    }
    // Reached only for a value outside the enum's members.
    return "";
}

// The empty text maps to unstated.
std::optional<PositionUnit> position_unit_from_text(std::string_view text) noexcept {
    for (const PositionUnit unit :
         {PositionUnit::unstated, PositionUnit::m, PositionUnit::ft, PositionUnit::number}) {
        if (text == position_unit_text(unit)) {
            return unit;
        }
    }
    return std::nullopt;
}

std::string_view pressure_unit_text(PressureUnit unit) noexcept {
    switch (unit) {
    case PressureUnit::psi:
        return "psi";
    case PressureUnit::kPa:
        return "kPa";
    case PressureUnit::bar:
        return "bar";
    case PressureUnit::m:
        return "m";
    }
    return "";
}

namespace {
constexpr std::array<PressureUnit, 4> pressure_units = {PressureUnit::psi, PressureUnit::kPa,
                                                        PressureUnit::bar, PressureUnit::m};
} // namespace

// Blanks are trimmed and case is ignored, so " M " gives metres of head.
std::optional<PressureUnit> pressure_unit_from_text(std::string_view text) noexcept {
    text = without_blanks(text);
    for (const PressureUnit unit : pressure_units) {
        if (same_ignoring_case(text, pressure_unit_text(unit))) {
            return unit;
        }
    }
    return std::nullopt;
}

std::string pressure_units_text() {
    return text::tr("psi, kPa, bar or m (metres of water head)");
}

// 2 bar gives 200 kPa, and 10 m of head gives 98.0665 kPa.
double kPa_from(double value, PressureUnit unit) noexcept {
    switch (unit) {
    case PressureUnit::psi:
        return value * kPa_per_psi;
    case PressureUnit::kPa:
        return value;
    case PressureUnit::bar:
        return value * kPa_per_bar;
    case PressureUnit::m:
        return value * kPa_per_m_head;
    }
    return value;
}

namespace {
// value > 0 refuses 0, negatives and NaN, and the kPa limit refuses infinity. 150 psi, about 1034
// kPa, passes, while 101 bar, 10100 kPa, fails.
bool pressure_in_bounds(double value, PressureUnit unit) noexcept {
    return value > 0 && kPa_from(value, unit) <= largest_pressure_kPa;
}
} // namespace

// Text kept for pressure or pressure_unit makes the pressure unusable even when value holds a
// number in bounds.
bool usable_pressure(const PressureReading& reading) noexcept {
    return pressure_in_bounds(reading.value, reading.unit) &&
           !reading.entered_text.contains(EnteredField::pressure) &&
           !reading.entered_text.contains(EnteredField::pressure_unit);
}

// The same checks on a reading, which must also hold a pressure at all.
bool usable_pressure(const Reading& reading) noexcept {
    return reading.pressure &&
           pressure_in_bounds(reading.pressure->value, reading.pressure->unit) &&
           !reading.entered_text.contains(EnteredField::pressure) &&
           !reading.entered_text.contains(EnteredField::pressure_unit);
}

std::string unusable_pressure_text() {
    // TRANSLATORS: %1 lists the units: "psi, kPa, bar or m (metres of water head)".
    return text::fill(text::tr("a pressure must be a number above 0 and at most 10000 kPa (100 "
                               "bar), with its unit: %1"),
                      {pressure_units_text()});
}

// unusable_pressure_text is called while english is in scope.
std::string unusable_pressure_text_english() {
    const text::InEnglish english;
    return unusable_pressure_text();
}

std::string_view emitter_type_text(EmitterType type) noexcept {
    switch (type) {
    case EmitterType::unstated:
        return "";
    case EmitterType::compensating:
        return "compensating";
    case EmitterType::non_compensating:
        return "non-compensating";
    }
    return "";
}

std::optional<EmitterType> emitter_type_from_text(std::string_view text) noexcept {
    for (const EmitterType type :
         {EmitterType::unstated, EmitterType::compensating, EmitterType::non_compensating}) {
        if (text == emitter_type_text(type)) {
            return type;
        }
    }
    return std::nullopt;
}

// A NaN exponent fails both comparisons and is refused.
bool exponent_in_bounds(double exponent) noexcept {
    return exponent >= 0 && exponent <= largest_exponent;
}

// A given exponent wins over the type, and it is returned here without the exponent_in_bounds
// check. An unstated type with no exponent gives nullopt.
std::optional<double> Layout::emitter_exponent() const noexcept {
    if (exponent) {
        return exponent;
    }
    switch (emitter_type) {
    case EmitterType::unstated:
        break;
    case EmitterType::compensating:
        return compensating_exponent;
    case EmitterType::non_compensating:
        return non_compensating_exponent;
    }
    return std::nullopt;
}

} // namespace survey
