// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "watering/quantity.h"

#include "files/escape.h"
#include "text/translate.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace watering {

// The switch covers every LengthUnit, so the last return is reached only for a value outside the
// enumerators, which is passed through unchanged. For example, 18 in gives 18 × 25.4 / 1000 =
// 0.4572 m.
double metres(const Length& length) noexcept {
    switch (length.unit) {
    case LengthUnit::m:
        return length.value;
    case LengthUnit::cm:
        return length.value / 100;
    case LengthUnit::mm:
        return length.value / 1000;
    case LengthUnit::in:
        return length.value * mm_per_inch / 1000;
    case LengthUnit::ft:
        return length.value * m_per_foot;
    }
    return length.value;
}

// For example, 2 ft gives 2 × 304.8 = 609.6 mm.
double millimetres(const Length& length) noexcept {
    switch (length.unit) {
    case LengthUnit::m:
        return length.value * 1000;
    case LengthUnit::cm:
        return length.value * 10;
    case LengthUnit::mm:
        return length.value;
    case LengthUnit::in:
        return length.value * mm_per_inch;
    case LengthUnit::ft:
        return length.value * (m_per_foot * 1000);
    }
    return length.value;
}

// For example, 36 ft2 gives 36 × 0.09290304 = 3.34450944 m2; m2 is returned as given.
double square_metres(const Area& area) noexcept {
    return area.unit == AreaUnit::ft2 ? area.value * m2_per_ft2 : area.value;
}

double litres(const Volume& volume) noexcept {
    return volume.unit == VolumeUnit::gal ? volume.value * litres_per_gallon : volume.value;
}

// gal/hr uses the gallon factor alone, because both units are per hour.
double L_hr(const Flow& flow) noexcept {
    return flow.unit == FlowUnit::gal_hr ? flow.value * litres_per_gallon : flow.value;
}

double gallons_from_litres(double litres) noexcept {
    return litres / litres_per_gallon;
}

double inches_from_mm(double mm) noexcept {
    return mm / mm_per_inch;
}

bool is_us(LengthUnit unit) noexcept {
    return unit == LengthUnit::in || unit == LengthUnit::ft;
}
bool is_us(AreaUnit unit) noexcept {
    return unit == AreaUnit::ft2;
}
bool is_us(VolumeUnit unit) noexcept {
    return unit == VolumeUnit::gal;
}
bool is_us(FlowUnit unit) noexcept {
    return unit == FlowUnit::gal_hr;
}

namespace {

// Every name a unit is read by, the one unit_text writes first.
template <typename Unit> struct UnitName {
    std::string_view name;
    Unit unit;
};

// name_of returns the first entry for a unit, so the order of each table fixes the name that is
// written: "m2" comes before "m²" and "L" before "l".
constexpr std::array<UnitName<LengthUnit>, 5> length_names = {{{"m", LengthUnit::m},
                                                               {"cm", LengthUnit::cm},
                                                               {"mm", LengthUnit::mm},
                                                               {"in", LengthUnit::in},
                                                               {"ft", LengthUnit::ft}}};
// Used only by parse_depth, so a depth written in m, cm or ft is reported as not a depth.
constexpr std::array<UnitName<LengthUnit>, 2> depth_names = {
    {{"mm", LengthUnit::mm}, {"in", LengthUnit::in}}};
constexpr std::array<UnitName<AreaUnit>, 4> area_names = {{{"m2", AreaUnit::m2},
                                                           {"ft2", AreaUnit::ft2},
                                                           {"m\u00b2", AreaUnit::m2},
                                                           {"ft\u00b2", AreaUnit::ft2}}};
constexpr std::array<UnitName<VolumeUnit>, 3> volume_names = {
    {{"L", VolumeUnit::L}, {"gal", VolumeUnit::gal}, {"l", VolumeUnit::L}}};
constexpr std::array<UnitName<FlowUnit>, 2> flow_names = {
    {{"L/hr", FlowUnit::L_hr}, {"gal/hr", FlowUnit::gal_hr}}};

// Gives an empty view only for a unit found in no entry, which cannot happen for an enumerator of
// the tables above.
template <typename Unit, std::size_t N>
std::string_view name_of(const std::array<UnitName<Unit>, N>& names, Unit unit) noexcept {
    for (const auto& entry : names) {
        if (entry.unit == unit) {
            return entry.name;
        }
    }
    return {};
}

// Exact, case-sensitive match, unlike the case-blind search in parse: length_unit("M") is nullopt,
// but parse_length reads "0.45M".
template <typename Unit, std::size_t N>
std::optional<Unit> unit_named(const std::array<UnitName<Unit>, N>& names,
                               std::string_view text) noexcept {
    for (const auto& entry : names) {
        if (entry.name == text) {
            return entry.unit;
        }
    }
    return std::nullopt;
}

// What was typed, for a message: "45 furlongs".
std::string quoted(std::string_view text) {
    return files::excerpt(text, 40, files::Quotes::added);
}

// Lowers ASCII letters only; the UTF-8 bytes of "²" are left as they are and compared exactly.
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The size check comes first so that text.end() - end.size() never points before the start. For
// example, "45CM" ends with "cm".
bool ends_with_ignoring_case(std::string_view text, std::string_view end) {
    return text.size() >= end.size() &&
           std::equal(end.begin(), end.end(), text.end() - static_cast<long>(end.size()),
                      [](char a, char b) { return lower(a) == lower(b); });
}

// Trims only spaces and tabs, so "45 cm" and " 0.45m\t" are read.
std::string_view trim(std::string_view text) {
    const auto blank = [](char c) {
        return c == ' ' || c == '\t';
    };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The problems of a kind of quantity, each a whole sentence (%1 the text as typed,
// quoted), for the reader's language.
struct Kind {
    // Has no %1, because there is nothing typed to quote.
    const char* empty;      // "is empty: give a length, for example 0.45m or 18in"
    const char* no_unit;    // "%1 has no unit: write one after the number, ..."
    const char* not_kind;   // "%1 is not a length: write it in m, cm, mm, in or ft, ..."
    const char* not_number; // "%1 is not a length: write a number and then its unit, ..."
};

template <typename Unit, std::size_t N>
Parsed<Quantity<Unit>> parse(std::string_view text, const NumberRule& number,
                             const std::array<UnitName<Unit>, N>& names, const Kind& kind) {
    const std::string_view trimmed = trim(text);
    if (trimmed.empty()) {
        return {std::nullopt, kind.empty};
    }
    // The longest name the text ends with: "mm" before "m".
    std::optional<UnitName<Unit>> found;
    // "45mm" ends with both "m" and "mm"; the longer one wins, and "12 gal" picks "gal" over "l".
    // The strict > keeps the earlier of two names of equal length.
    for (const auto& entry : names) {
        if (ends_with_ignoring_case(trimmed, entry.name) &&
            (!found || entry.name.size() > found->name.size())) {
            found = entry;
        }
    }
    if (!found) {
        // Tells a missing unit from an unknown one: "45" is a number, so it gets no_unit; "45
        // furlongs" is not, so it gets not_kind.
        const bool bare_number = number(trimmed).has_value();
        return {std::nullopt,
                text::fill(bare_number ? kind.no_unit : kind.not_kind, {quoted(trimmed)})};
    }
    // Removes the unit and the blanks before it: "45 cm" leaves "45", and "0.45m" leaves "0.45".
    const std::string_view digits = trim(trimmed.substr(0, trimmed.size() - found->name.size()));
    const std::optional<double> value = number(digits);
    // Refuses infinities and NaN even when the caller's rule accepts them.
    if (!value || !std::isfinite(*value)) {
        return {std::nullopt, text::fill(kind.not_number, {quoted(trimmed)})};
    }
    // An empty problem goes with a successful read.
    return {Quantity<Unit>{*value, found->unit}, {}};
}

} // namespace

std::string_view unit_text(LengthUnit unit) noexcept {
    return name_of(length_names, unit);
}
std::string_view unit_text(AreaUnit unit) noexcept {
    return name_of(area_names, unit);
}
std::string_view unit_text(VolumeUnit unit) noexcept {
    return name_of(volume_names, unit);
}
std::string_view unit_text(FlowUnit unit) noexcept {
    return name_of(flow_names, unit);
}

// Each of these takes the exact names only, with no trimming or case folding; parse is the one
// that is forgiving about case and blanks.
std::optional<LengthUnit> length_unit(std::string_view text) noexcept {
    return unit_named(length_names, text);
}
std::optional<AreaUnit> area_unit(std::string_view text) noexcept {
    return unit_named(area_names, text);
}
std::optional<VolumeUnit> volume_unit(std::string_view text) noexcept {
    return unit_named(volume_names, text);
}
std::optional<FlowUnit> flow_unit(std::string_view text) noexcept {
    return unit_named(flow_names, text);
}

// The problems follow the value's name ("--plant-spacing: is empty: ...") or stand as
// sentences that quote what was typed. The units and examples are written as the
// companion reads them.

Parsed<Length> parse_length(std::string_view text, const NumberRule& number) {
    return parse(
        text, number, length_names,
        {text::tr("is empty: give a length, for example 0.45m or 18in"),
         // TRANSLATORS: %1 is what was typed, quoted: "\"45\" has no unit: ...".
         text::tr("%1 has no unit: write one after the number, in m, cm, mm, in or ft, for "
                  "example 0.45m or 18in"),
         text::tr("%1 is not a length: write it in m, cm, mm, in or ft, for example 0.45m or 18in"),
         text::tr("%1 is not a length: write a number and then its unit, for example 0.45m or "
                  "18in")});
}

// Same steps as parse_length over depth_names, so "0.45m" ends in no depth name and gets the "is
// not a depth of water" sentence.
Parsed<Length> parse_depth(std::string_view text, const NumberRule& number) {
    return parse(
        text, number, depth_names,
        {text::tr("is empty: give a depth of water, for example 6.4mm or 0.25in"),
         text::tr("%1 has no unit: write one after the number, in mm or in, for example 6.4mm or "
                  "0.25in"),
         text::tr("%1 is not a depth of water: write it in mm or in, for example 6.4mm or 0.25in"),
         text::tr("%1 is not a depth of water: write a number and then its unit, for example "
                  "6.4mm or 0.25in")});
}

Parsed<Area> parse_area(std::string_view text, const NumberRule& number) {
    return parse(text, number, area_names,
                 {text::tr("is empty: give an area, for example 3.3m2 or 36ft2"),
                  text::tr("%1 has no unit: write one after the number, in m2 (m\u00b2) or ft2 "
                           "(ft\u00b2), for example 3.3m2 or 36ft2"),
                  text::tr("%1 is not an area: write it in m2 (m\u00b2) or ft2 (ft\u00b2), for "
                           "example 3.3m2 or 36ft2"),
                  text::tr("%1 is not an area: write a number and then its unit, for example "
                           "3.3m2 or 36ft2")});
}

Parsed<Volume> parse_volume(std::string_view text, const NumberRule& number) {
    return parse(
        text, number, volume_names,
        {text::tr("is empty: give a volume, for example 11.8L or 0.32gal"),
         text::tr("%1 has no unit: write one after the number, in L or gal, for example 11.8L or "
                  "0.32gal"),
         text::tr("%1 is not a volume: write it in L or gal, for example 11.8L or 0.32gal"),
         text::tr("%1 is not a volume: write a number and then its unit, for example 11.8L or "
                  "0.32gal")});
}

} // namespace watering
