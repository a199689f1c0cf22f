// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Quantities with their units, as a grower types them ("0.45m", "18 in", "3.3m²",
// "11.8L"), and their values in SI from exact definitions. Reads the unit; the number
// before it is read by a rule the caller passes, so that the companion and the window
// read numbers the way the rest of the program does. Knows nothing of watering.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace watering {

// Exact definitions: the international inch and foot, and the US gallon.
inline constexpr double mm_per_inch = 25.4;
inline constexpr double m_per_foot = 0.3048;
inline constexpr double litres_per_gallon = 3.785411784;
inline constexpr double m2_per_ft2 = m_per_foot * m_per_foot; // 0.09290304, exact in decimal

enum class LengthUnit { m, cm, mm, in, ft };
enum class AreaUnit { m2, ft2 };
enum class VolumeUnit { L, gal };
enum class FlowUnit { L_hr, gal_hr };

// A value as entered, with its unit.
template <typename Unit> struct Quantity {
    double value = 0;
    Unit unit{};

    friend bool operator==(const Quantity&, const Quantity&) = default;
};
using Length = Quantity<LengthUnit>; // also a depth of water: "6.4mm", "0.25in"
using Area = Quantity<AreaUnit>;
using Volume = Quantity<VolumeUnit>;
using Flow = Quantity<FlowUnit>;

[[nodiscard]] double metres(const Length& length) noexcept;
[[nodiscard]] double millimetres(const Length& length) noexcept;
[[nodiscard]] double square_metres(const Area& area) noexcept;
[[nodiscard]] double litres(const Volume& volume) noexcept;
[[nodiscard]] double L_hr(const Flow& flow) noexcept;
[[nodiscard]] double gallons_from_litres(double litres) noexcept;
[[nodiscard]] double inches_from_mm(double mm) noexcept;

// US customary (in, ft, ft², gal, gal/hr) or metric.
[[nodiscard]] bool is_us(LengthUnit unit) noexcept;
[[nodiscard]] bool is_us(AreaUnit unit) noexcept;
[[nodiscard]] bool is_us(VolumeUnit unit) noexcept;
[[nodiscard]] bool is_us(FlowUnit unit) noexcept;

// The names in texts and files: "m", "cm", "mm", "in", "ft"; "m2", "ft2"; "L", "gal";
// "L/hr", "gal/hr".
[[nodiscard]] std::string_view unit_text(LengthUnit unit) noexcept;
[[nodiscard]] std::string_view unit_text(AreaUnit unit) noexcept;
[[nodiscard]] std::string_view unit_text(VolumeUnit unit) noexcept;
[[nodiscard]] std::string_view unit_text(FlowUnit unit) noexcept;

// The unit a name stands for, exactly as unit_text writes it, plus "m²", "ft²" and "l";
// nullopt for any other text.
[[nodiscard]] std::optional<LengthUnit> length_unit(std::string_view text) noexcept;
[[nodiscard]] std::optional<AreaUnit> area_unit(std::string_view text) noexcept;
[[nodiscard]] std::optional<VolumeUnit> volume_unit(std::string_view text) noexcept;
[[nodiscard]] std::optional<FlowUnit> flow_unit(std::string_view text) noexcept;

// Reads a number, the whole text or nothing; nullopt when the text is not one.
using NumberRule = std::function<std::optional<double>(std::string_view)>;

// A quantity read from a text, or why it cannot be: the problem names the text and
// says what to write ("\"45\" has no unit: write one after the number, for example
// 0.45m or 18in").
template <typename Q> struct Parsed {
    std::optional<Q> quantity;
    std::string problem;
};

// The number, blanks allowed before the unit: "0.45m", "45 cm", "18in", "7ft".
[[nodiscard]] Parsed<Length> parse_length(std::string_view text, const NumberRule& number);
// A depth of water: mm or in only ("6.4mm", "0.25 in").
[[nodiscard]] Parsed<Length> parse_depth(std::string_view text, const NumberRule& number);
// "3.3m2", "3.3 m²", "36ft2", "36 ft²".
[[nodiscard]] Parsed<Area> parse_area(std::string_view text, const NumberRule& number);
// "11.8L", "11.8 l", "0.32gal".
[[nodiscard]] Parsed<Volume> parse_volume(std::string_view text, const NumberRule& number);

} // namespace watering
