// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Reads and writes number texts: "5.63", "-0.094", "56250.00". Every figure of the
// calculation is kept as such a text and read back before it is computed with, so
// that each figure carries the rounding that was shown. Does not know about
// containers or units. The decimal separator is always passed in, never taken from
// a global, so the same code serves "." and "," locales.

#include <string>
#include <string_view>

namespace flow {

// How many digits a number text has after its separator.
enum class Pattern {
    two_places = 2,   // "0.00"
    three_places = 3, // "0.000"
};

// The double nearest to the decimal number that text spells. Accepts blanks (spaces,
// tabs) around the number, an optional sign, digits with at most one separator and
// at least one digit, and an optional exponent ("1.5e3", "2E-1").
// Throws FlowError: conversion for anything else ("", " ", "abc", "inf", "0x1A",
// "1,000" where "." is the separator, "1.2.3"); overflow beyond the double range
// ("1e400"). A number too small for a double reads as zero of its sign.
[[nodiscard]] double text_to_double(std::string_view text, std::string_view separator);

// As text_to_double, but the single nearest to the number. Overflow beyond the
// single range ("3.5e38").
[[nodiscard]] float value_to_single(std::string_view text, std::string_view separator);

// Writes value with the pattern's number of fraction digits, no digit grouping and at
// least one integer digit. Halfway is judged on the value written with 15 significant
// digits and rounds away from zero: 5.625 -> "5.63", 1.005 -> "1.01", -3.125 ->
// "-3.13". A value that rounds to zero has no sign: -0.001 -> "0.00".
// Throws FlowError: floating_point for infinity or NaN.
[[nodiscard]] std::string pattern_format(double value, Pattern pattern, std::string_view separator);

// A number text with the double it reads back as, for computing further with it.
struct NumberText {
    std::string text; // "5.63"
    double value;     // text_to_double(text): the double nearest 5.63
};

// pattern_format, with the read-back value, mostly worked out without reading the text
// again. Throws FlowError as pattern_format, or as text_to_double when the text reads
// back beyond the double range.
[[nodiscard]] NumberText write_number_text(double value, Pattern pattern,
                                           std::string_view separator);

// As pattern_format(double) for a single, judged on its value written with 7 significant digits, so
// the single nearest 2.96 gives "2.96".
[[nodiscard]] std::string pattern_format(float value, Pattern pattern, std::string_view separator);

// Quotient and product of two numbers as a double.
// Throws FlowError: overflow when the result is beyond the double range,
// floating_point when the divisor is zero or the operation is invalid.
[[nodiscard]] double divide(double dividend, double divisor);
[[nodiscard]] double multiply(double left, double right);

// The calculation's own floating-point arithmetic, checked at once. Throw FlowError:
// floating_point for a division by zero, an invalid operation or an overflow; an
// underflow or an inexact result is no failure.
[[nodiscard]] double checked_divide(double dividend, double divisor);

// Rounds a double to the nearest single; a value that rounds beyond the single range
// is a floating_point failure.
[[nodiscard]] float checked_single(double value);

} // namespace flow
