// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Writes number texts: "5.63", "-0.094", "56250.00". Every figure of the calculation is
// kept as such a text and read back before it is computed with, so that each figure
// carries the rounding that was shown; the functions here give both the text and the
// number it reads back as. Does not read texts a person typed (number_read.h) and knows
// nothing of containers or units. The decimal separator is always passed in.

#include <cstddef>
#include <string>
#include <string_view>

namespace flow {

// How many digits a number text has after its separator.
enum class Pattern {
    two_places = 2,   // "0.00"
    three_places = 3, // "0.000"
};

// Writes value with the pattern's number of fraction digits, no digit grouping and at
// least one integer digit. Halfway is judged on the value written with 15 significant
// digits and rounds away from zero: 5.625 -> "5.63", 1.005 -> "1.01", -3.125 ->
// "-3.13". A value that rounds to zero has no sign: -0.001 -> "0.00".
// Throws FlowError: floating_point for infinity or NaN.
[[nodiscard]] std::string pattern_format(double value, Pattern pattern, std::string_view separator);

// As pattern_format(double) for a single, judged on its value written with 7 significant
// digits, so the single nearest 2.96 gives "2.96".
[[nodiscard]] std::string pattern_format(float value, Pattern pattern, std::string_view separator);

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

// write_number_text(value, pattern, separator).value, mostly without writing the text.
// Throws FlowError as write_number_text.
[[nodiscard]] double number_text_value(double value, Pattern pattern, std::string_view separator);

// value_to_single(write_number_text(value, pattern, separator).text, separator), mostly
// without writing the text: the single that the number text reads back as. Throws
// FlowError as those two.
[[nodiscard]] float number_text_single(double value, Pattern pattern, std::string_view separator);

// Whether a number text written with this separator reads back as the number it shows:
// true for every locale's, false for one that the digits swallow ("" or "5": "2.81"
// written with "" reads back as 281).
[[nodiscard]] inline bool number_texts_read_back(std::string_view separator) {
    return !separator.empty() && (separator.front() < '0' || separator.front() > '9');
}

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

// A figure for people (the survey's and the watering time's words), not a number text
// of the calculation: value with places (0 to 17) decimals, rounded from its stored
// binary value with a tie to even as printf's "%.*f" rounds it in the "C" locale, with
// separator for the point: 85.55 -> "85.5" with "." (85.55 is stored as 85.5499...),
// 0.5 -> "0,50" with ",". Never "-0.00": -0.001 -> "0.00". Infinity and NaN have no
// digits to write: "" (the figures passed are finite; one that is not is the caller's
// to word, "not defined").
[[nodiscard]] std::string fixed_text(double value, int places, std::string_view separator);

// A figure for people too wide to write in full, in scientific notation: value with places
// (0 to 17) decimals before the exponent, rounded as fixed_text rounds, with separator for
// the point: 1e308 -> "1.00e+308", -0.000012345 -> "-1,23e-05" with ",". Infinity and NaN:
// "", as fixed_text.
[[nodiscard]] std::string scientific_text(double value, int places, std::string_view separator);

} // namespace flow
