// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Reads and writes number texts: "5.63", "-0.094", "56250.00". Every figure of the
// calculation is kept as such a text and read back before it is computed with, so
// that each figure carries the rounding that was shown. Does not know about
// containers or units. The decimal separator is always passed in, never taken from
// a global, so the same code serves "." and "," locales.

#include "flow/failure.h"

#include <cfloat>
#include <cmath>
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

// A finite value with places decimals, as printf's "%.*f" rounds it, and separator for
// the point: 11.245 -> "11.25" with "," -> "11,25". Never "-0.00": -0.001 -> "0.00".
[[nodiscard]] std::string fixed_text(double value, int places, std::string_view separator);

// What read_double made of a text.
enum class NumberRead {
    number,       // the value is set
    not_a_number, // text_to_double's conversion failure
    too_large,    // text_to_double's overflow
};

// text_to_double without exceptions, for readers that take many numbers and report
// each bad one themselves (the survey's files and tables). Sets value only for
// NumberRead::number.
[[nodiscard]] NumberRead read_double(std::string_view text, std::string_view separator,
                                     double& value);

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

// Number texts written one after another, each followed by a tab, and appended to a
// string at once: for writers of many lines, a string and an append for each text
// cost more than the number itself. The texts are those of pattern_format.
class NumberTextLine {
public:
    explicit NumberTextLine(std::string& out) : out_(out) {}
    NumberTextLine(const NumberTextLine&) = delete;
    NumberTextLine& operator=(const NumberTextLine&) = delete;
    ~NumberTextLine() = default;

    // Throw FlowError as pattern_format; what was added before stays to be flushed.
    void add(double value, Pattern pattern, std::string_view separator);
    void add(float value, Pattern pattern, std::string_view separator);

    // Appends what was added to out and starts again.
    void flush();

private:
    template <typename T> void add_number(T value, Pattern pattern, std::string_view separator);

    std::string& out_;
    std::size_t size_ = 0;
    char buffer_[128]; // written up to size_; not cleared, for speed
};

// Whether a number text written with this separator reads back as the number it shows:
// true for every locale's, false for one that the digits swallow ("" or "5": "2.81"
// written with "" reads back as 281).
[[nodiscard]] inline bool number_texts_read_back(std::string_view separator) {
    return !separator.empty() && (separator.front() < '0' || separator.front() > '9');
}

// write_number_text(value, pattern, separator).value, mostly without writing the text.
// Throws FlowError as write_number_text.
[[nodiscard]] double number_text_value(double value, Pattern pattern, std::string_view separator);

// value_to_single(write_number_text(value, pattern, separator).text, separator), mostly
// without writing the text: the single that the number text reads back as. Throws
// FlowError as those two.
[[nodiscard]] float number_text_single(double value, Pattern pattern, std::string_view separator);

// Throws FlowError of the kind; out of line, so that the checks below stay short.
[[noreturn]] void throw_flow_error(Failure kind);

// A quotient or product that is no finite double: beyond the range is an overflow, an
// invalid operation (NaN) a floating_point failure.
[[noreturn]] void throw_out_of_range(double result);

// Quotient and product of two numbers as a double.
// Throws FlowError: overflow when the result is beyond the double range,
// floating_point when the divisor is zero or the operation is invalid.
// Inline: the calculation makes a handful of them for each line of a batch.
[[nodiscard]] inline double divide_or_fail_overflow(double dividend, double divisor) {
    if (divisor == 0.0) [[unlikely]] {
        throw_flow_error(Failure::floating_point);
    }
    const double quotient = dividend / divisor;
    if (!std::isfinite(quotient)) [[unlikely]] {
        throw_out_of_range(quotient);
    }
    return quotient;
}

[[nodiscard]] inline double multiply_or_fail_overflow(double left, double right) {
    const double product = left * right;
    if (!std::isfinite(product)) [[unlikely]] {
        throw_out_of_range(product);
    }
    return product;
}

// The calculation's own floating-point arithmetic, checked at once. Throw FlowError:
// floating_point for a division by zero, an invalid operation or an overflow; an
// underflow or an inexact result is no failure.
[[nodiscard]] inline double divide_or_fail_floating_point(double dividend, double divisor) {
    if (divisor == 0.0) [[unlikely]] {
        throw_flow_error(Failure::floating_point);
    }
    const double quotient = dividend / divisor;
    if (!std::isfinite(quotient)) [[unlikely]] {
        throw_flow_error(Failure::floating_point);
    }
    return quotient;
}

// Rounds a double to the nearest single; a value that rounds beyond the single range
// is a floating_point failure.
[[nodiscard]] inline float checked_single(double value) {
    // Halfway between FLT_MAX and the next power of two: from here on a value rounds
    // to infinity.
    constexpr double rounds_to_infinity = 0x1.ffffffp127;
    if (!(std::abs(value) < rounds_to_infinity)) [[unlikely]] { // NaN too
        throw_flow_error(Failure::floating_point);
    }
    if (std::abs(value) > FLT_MAX) {
        return value > 0 ? FLT_MAX : -FLT_MAX; // just below halfway: rounds to the largest single
    }
    return static_cast<float>(value);
}

} // namespace flow
