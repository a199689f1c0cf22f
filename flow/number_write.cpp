// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writing a number text takes one of two ways. The quick way scales the value by
// 10^places in double and rounds it at once, which is right unless the product lies
// near a halfway point; the exact way writes the value with its significant digits
// first and rounds those decimal digits. Both then lay out the digits with the
// separator, and the quick way also knows the double the text reads back as.

#include "flow/number_write.h"

#include "flow/failure.h"
#include "flow/number_read.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>
#include <type_traits>

namespace flow {
namespace {

// Writes the value times 10^places, already rounded, as the number text: 563 with two
// places -> "5.63", 94 with three -> "0.094". scaled holds no leading zeros; empty is zero.
std::string layout(bool negative, std::string_view scaled, int places, std::string_view separator) {
    const auto fraction = static_cast<std::size_t>(places);
    const std::size_t zeros = scaled.size() > fraction ? 0 : fraction + 1 - scaled.size();
    const std::size_t integer_digits = zeros + scaled.size() - fraction;
    const bool sign = negative && !scaled.empty(); // -0.001 -> "0.00", never "-0.00"
    std::string text(std::size_t{sign} + zeros + scaled.size() + separator.size(), '0');
    // "94" with three places: "0" "." "0" "94"; "563" with two: "5" "." "63".
    char* out = text.data() + (sign ? 1 : 0);
    if (sign) {
        text.front() = '-';
    }
    if (zeros == 0) {
        out = std::copy_n(scaled.data(), integer_digits, out);
        out = std::copy(separator.begin(), separator.end(), out);
        std::copy(scaled.begin() + static_cast<std::ptrdiff_t>(integer_digits), scaled.end(), out);
    } else {
        out = std::copy(separator.begin(), separator.end(), out + 1);
        std::copy(scaled.begin(), scaled.end(), out + zeros - 1);
    }
    return text;
}

// y = magnitude * 10^places lies within a hair of whole + 0.5 (5.625 * 100 -> 562.5,
// 1.005 * 100 -> 100.49999999999999). The exact way rounds the value written with
// `significant` digits; the halfway point H = whole + 0.5 is itself such a number when
// whole has fewer digits. So the written value is H, which rounds up, when the value
// lies within half a step of that many digits of H; otherwise it lies on the value's
// side of H. d = magnitude * 10^places - H by one fused multiply-add has the sign and,
// but for one rounding, the size of the exact difference. Returns false when too close
// to call, or when H has too many digits.
[[gnu::noinline]] bool round_near_half(double magnitude, double power, double whole,
                                       int significant, std::uint64_t& scaled) {
    int exponent = -1; // of y: 562.5 -> 2
    for (double ten = 1; ten <= whole; ten *= 10) {
        ++exponent;
    }
    const int step_exponent = exponent + 1 - significant; // the last written digit's
    if (exponent + 2 > significant || step_exponent < -16) {
        return false;
    }
    static constexpr std::array<double, 17> tenths = {1e0,   1e-1,  1e-2,  1e-3,  1e-4,  1e-5,
                                                      1e-6,  1e-7,  1e-8,  1e-9,  1e-10, 1e-11,
                                                      1e-12, 1e-13, 1e-14, 1e-15, 1e-16};
    const double half_step = 0.5 * tenths[static_cast<std::size_t>(-step_exponent)];
    const double d = std::fma(magnitude, power, -(whole + 0.5));
    const auto up = static_cast<std::uint64_t>(whole) + 1;
    if (std::abs(d) < half_step * (1 - 1e-9)) {
        scaled = up; // written as H: 5.625 -> "5.62500000000000" -> 563
        return true;
    }
    if (std::abs(d) > half_step * (1 + 1e-9)) {
        scaled = d > 0 ? up : up - 1;
        return true;
    }
    return false;
}

// The quick way: the value times 10^places in double, rounded at once. Correct whenever
// that product is far enough from a halfway point that writing the value with its
// significant digits first could not move it across: 5.6251 * 100 -> 563. Near a
// halfway point round_near_half decides; returns false for what it leaves, which
// round_exactly decides. Inlined, as quick_scaled: taken for every number written.
[[gnu::always_inline]] inline bool round_quickly(double magnitude, int places, int significant,
                                                 std::uint64_t& scaled) {
    const double power = places == 2 ? 1e2 : 1e3;
    const double y = magnitude * power;
    if (!(y < 1e12)) {
        return false;
    }
    const double whole = std::floor(y);
    const double fraction = y - whole;
    // Bounds the distance between y and the value written with `significant` digits,
    // times 10^places.
    const double slack = y * (significant >= 15 ? 1e-14 : 1e-6);
    if (std::abs(fraction - 0.5) <= slack) {
        return round_near_half(magnitude, power, whole, significant, scaled);
    }
    scaled = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
    return true;
}

// Separators longer than this take the exact way; locales use one or two bytes.
constexpr std::size_t max_quick_separator = 8;

// Room for write_scaled: a sign, twelve integer digits, three places and a separator.
constexpr std::size_t scaled_room = 16 + max_quick_separator;

// "00" to "99", two digits at a time.
constexpr std::array<char, 200> digit_pairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// Writes n (below 100) as its last two digits just before p: 7 -> "07".
char* write_pair(char* p, std::uint64_t n) {
    p -= 2;
    std::memcpy(p, &digit_pairs[2 * n], 2);
    return p;
}

// As layout, for a scaled value below 10^12, written from the last digit backwards so
// that it ends at end: 563 -> "5.63". Returns where the text starts. Inlined: the
// call costs a fair part of writing a short number.
[[gnu::always_inline]] inline char* write_scaled(char* end, bool negative, std::uint64_t scaled,
                                                 int places, std::string_view separator) {
    char* p = end;
    const bool sign = negative && scaled != 0; // -0.001 -> "0.00", never "-0.00"
    // The places: 563 -> "63"; 94 with three -> "094".
    if (places == 3) {
        *--p = static_cast<char>('0' + scaled % 10);
        scaled /= 10;
    }
    p = write_pair(p, scaled % 100);
    scaled /= 100;
    if (separator.size() == 1) {
        *--p = separator.front(); // the common case, without a call to copy
    } else {
        p -= separator.size();
        std::copy(separator.begin(), separator.end(), p);
    }
    // The integer digits, at least one: 5 -> "5", 225000 -> "225000".
    while (scaled >= 100) {
        p = write_pair(p, scaled % 100);
        scaled /= 100;
    }
    if (scaled >= 10) {
        p = write_pair(p, scaled);
    } else {
        *--p = static_cast<char>('0' + scaled);
    }
    if (sign) {
        *--p = '-';
    }
    return p;
}

// Adds one to a string of decimal digits: "129" -> "130", "99" -> "100".
void increment(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

// The exact way: writes the value with `significant` digits, then rounds those decimal
// digits half away from zero. Gives the value times 10^places as digits without
// leading zeros, empty for zero.
template <typename T> std::string round_exactly(T magnitude, int places, int significant) {
    // 5.625 -> "5.62500000000000e+00": the significant digits and the exponent.
    std::array<char, 40> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                       std::chars_format::scientific, significant - 1);
    const std::string_view scientific(buffer.data(),
                                      static_cast<std::size_t>(written.ptr - buffer.data()));
    const std::size_t e_at = scientific.find('e');
    std::array<char, 20> mantissa{};
    std::size_t count = 0;
    for (const char c : scientific.substr(0, e_at)) {
        if (c != '.') {
            mantissa[count++] = c;
        }
    }
    int exponent = 0;
    const std::string_view exponent_text = scientific.substr(e_at + 1);
    std::from_chars(exponent_text.data() + (exponent_text.front() == '+' ? 1 : 0),
                    exponent_text.data() + exponent_text.size(), exponent);

    // kept is how many of the significant digits lie before the rounding point.
    const long kept = static_cast<long>(exponent) + 1 + places;
    const auto n = static_cast<long>(count);
    std::string scaled;
    if (kept < 0) {
        // 0.0004 under "0.00": nothing reaches the last place; stays empty, that is zero.
    } else if (kept == 0) {
        if (mantissa[0] >= '5') {
            scaled.push_back('1'); // 0.005 -> "0.01"; 0.004 stays zero
        }
    } else if (kept >= n) {
        scaled.assign(mantissa.data(), count);
        scaled.append(static_cast<std::size_t>(kept - n), '0'); // 56250 -> "5625000"
    } else {
        scaled.assign(mantissa.data(), static_cast<std::size_t>(kept));
        if (mantissa[static_cast<std::size_t>(kept)] >= '5') {
            increment(scaled); // 5.625 -> 563, 1.005 -> 101
        }
    }
    scaled.erase(0, scaled.find_first_not_of('0')); // "000" -> "" (zero), "0012" -> "12"
    return scaled;
}

// The value times 10^places, rounded the quick way, or false when the exact way must
// decide (or the separator is too long for write_scaled).
template <typename T>
[[gnu::always_inline]] inline bool quick_scaled(T value, int places, std::string_view separator,
                                                int significant, std::uint64_t& scaled) {
    if (!std::isfinite(value)) [[unlikely]] {
        throw_flow_error(Failure::floating_point);
    }
    return separator.size() <= max_quick_separator &&
           round_quickly(static_cast<double>(std::abs(value)), places, significant, scaled);
}

// 563 with two places -> 5.63, 563 / 100 correctly rounded, so the double nearest
// "5.63" (Clinger).
double scaled_value(bool negative, std::uint64_t scaled, int places) {
    const double magnitude = static_cast<double>(scaled) / (places == 2 ? 1e2 : 1e3);
    return negative && scaled != 0 ? -magnitude : magnitude;
}

template <typename T>
std::string format_exactly(T value, int places, std::string_view separator, int significant) {
    return layout(std::signbit(value), round_exactly(std::abs(value), places, significant), places,
                  separator);
}

// format_exactly's text and a tab appended to out. Kept out of line, so that the quick
// way does not set up what this needs.
template <typename T>
[[gnu::noinline]] void append_exactly(std::string& out, T value, int places,
                                      std::string_view separator, int significant) {
    out.append(format_exactly(value, places, separator, significant));
    out.push_back('\t');
}

template <typename T>
NumberText format_number(T value, Pattern pattern, std::string_view separator, int significant) {
    const int places = static_cast<int>(pattern);
    std::uint64_t quick = 0;
    if (quick_scaled(value, places, separator, significant, quick)) {
        std::array<char, scaled_room> buffer{};
        char* const end = buffer.data() + buffer.size();
        const bool negative = std::signbit(value);
        return {std::string(write_scaled(end, negative, quick, places, separator), end),
                scaled_value(negative, quick, places)};
    }
    // The read-back value is left for the caller that wants it: reading back may fail
    // ("1797693134862320...0.00" is beyond the double range).
    return {format_exactly(value, places, separator, significant),
            std::numeric_limits<double>::quiet_NaN()};
}

} // namespace
std::string pattern_format(double value, Pattern pattern, std::string_view separator) {
    return format_number(value, pattern, separator, 15).text;
}

NumberText write_number_text(double value, Pattern pattern, std::string_view separator) {
    NumberText written = format_number(value, pattern, separator, 15);
    if (std::isnan(written.value)) {
        written.value = text_to_double(written.text, separator);
    }
    return written;
}

std::string pattern_format(float value, Pattern pattern, std::string_view separator) {
    return format_number(value, pattern, separator, 7).text;
}

template <typename T>
void NumberTextLine::add_number(T value, Pattern pattern, std::string_view separator) {
    constexpr int significant = std::is_same_v<T, float> ? 7 : 15;
    const int places = static_cast<int>(pattern);
    std::uint64_t quick = 0;
    if (!quick_scaled(value, places, separator, significant, quick)) {
        flush();
        append_exactly(out_, value, places, separator, significant);
        return;
    }
    if (size_ + scaled_room + 1 > sizeof buffer_) {
        flush();
    }
    // Written backwards into the second half of scratch, then copied whole: a copy of
    // a fixed size is a few moves, and scratch reaches scaled_room past any start.
    std::array<char, 2 * scaled_room> scratch; // not cleared: only what is written is kept
    char* const end = scratch.data() + scaled_room;
    char* const start = write_scaled(end, std::signbit(value), quick, places, separator);
    std::memcpy(buffer_ + size_, start, scaled_room);
    size_ += static_cast<std::size_t>(end - start);
    buffer_[size_++] = '\t';
}

void NumberTextLine::add(double value, Pattern pattern, std::string_view separator) {
    add_number(value, pattern, separator);
}

void NumberTextLine::add(float value, Pattern pattern, std::string_view separator) {
    add_number(value, pattern, separator);
}

void NumberTextLine::flush() {
    out_.append(buffer_, size_);
    size_ = 0;
}

namespace {

// The slow ways of number_text_value and number_text_single, out of line so that their
// quick ways do not set up what these need.
[[gnu::noinline]] double read_back_exactly(double value, int places, std::string_view separator) {
    return text_to_double(format_exactly(value, places, separator, 15), separator);
}

[[gnu::noinline]] float single_read_back(double value, Pattern pattern,
                                         std::string_view separator) {
    return value_to_single(write_number_text(value, pattern, separator).text, separator);
}

// Digits up to 2^24 and the powers of ten up to 10^3 are exact in a single, so one
// division in single gives the single nearest the text, as value_to_single reads it.
constexpr std::uint64_t single_exact_digits = std::uint64_t{1} << 24;
constexpr std::array<float, 4> single_powers = {1e0f, 1e1f, 1e2f, 1e3f};

} // namespace

double number_text_value(double value, Pattern pattern, std::string_view separator) {
    const int places = static_cast<int>(pattern);
    std::uint64_t quick = 0;
    if (quick_scaled(value, places, separator, 15, quick)) {
        return scaled_value(std::signbit(value), quick, places);
    }
    return read_back_exactly(value, places, separator);
}

float number_text_single(double value, Pattern pattern, std::string_view separator) {
    const int places = static_cast<int>(pattern);
    std::uint64_t quick = 0;
    if (quick_scaled(value, places, separator, 15, quick) && number_texts_read_back(separator) &&
        quick <= single_exact_digits) {
        // Read back as value_to_single reads "5.63": 563 / 100 in single, correctly rounded.
        const float magnitude =
            static_cast<float>(quick) / single_powers[static_cast<std::size_t>(places)];
        return std::signbit(value) && quick != 0 ? -magnitude : magnitude;
    }
    return single_read_back(value, pattern, separator);
}

std::string fixed_text(double value, int places, std::string_view separator) {
    if (!std::isfinite(value)) {
        return {};
    }
    // to_chars rounds the stored value exactly, a tie to even, as printf does, but never
    // with the C locale's separator, which a window sets from the environment: 85.55 ->
    // "85.5" (85.5499...), 0.125 -> "0.12".
    std::array<char, 352> buffer{}; // the largest double with 17 decimals fits
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::fixed, places);
    if (written.ec != std::errc{}) {
        return {};
    }
    std::string text(buffer.data(), written.ptr);
    // -0.001 shown with two places is "0.00", not "-0.00".
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) {
        text.erase(0, 1);
    }
    if (const auto point = text.find('.'); point != std::string::npos) {
        text.replace(point, 1, separator);
    }
    return text;
}

std::string scientific_text(double value, int places, std::string_view separator) {
    if (!std::isfinite(value)) {
        return {};
    }
    std::array<char, 48> buffer{}; // "-1.", 17 decimals and "e+308"
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::scientific, places);
    if (written.ec != std::errc{}) {
        return {};
    }
    std::string text(buffer.data(), written.ptr);
    if (const auto point = text.find('.'); point != std::string::npos) {
        text.replace(point, 1, separator);
    }
    return text;
}

} // namespace flow
