// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading a number text takes one of two ways. The common case, a short "5.63", is read
// by read_plain in one pass without a check of the whole grammar; everything else is
// scanned against the grammar, read exactly when its digits and power of ten allow it,
// and otherwise handed to from_chars with the separator rewritten to '.'.

#include "flow/number_read.h"

#include "flow/failure.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>

namespace flow {
namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// A number checked against the accepted grammar. Short numbers ("20", "5.63") are
// read here exactly; longer ones go to from_chars.
struct Scanned {
    std::string_view number;                           // without blanks and without a '+'
    std::size_t separator_at = std::string_view::npos; // within number
    bool negative = false;
    // The first 19 significant digits as an integer, and how many digits there were.
    std::uint64_t mantissa = 0;
    std::int64_t significant_digits = 0;
    // The power of ten that mantissa is scaled by: "5.63" -> 563 and -2.
    std::int64_t scale = 0;
    // Position of the first significant digit as a power of ten (1.5 -> 0, 0.02 -> -2,
    // 1e400 -> 400); tells overflow from underflow when from_chars is out of range.
    std::int64_t order = 0;
};

// Reads a run of digits into out, counting the significant ones. Returns where the run ends.
const char* take_digits(const char* p, const char* end, Scanned& out, std::int64_t& dropped) {
    if (out.significant_digits == 0) {
        while (p != end && *p == '0') {
            ++p; // leading zeros
        }
    }
    for (; p != end && is_digit(*p); ++p) {
        if (++out.significant_digits <= 19) {
            out.mantissa = out.mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
        } else {
            ++dropped;
        }
    }
    return p;
}

// Returns false when the text is not a number in the accepted grammar.
bool scan(std::string_view text, std::string_view separator, Scanned& out) {
    const char* p = text.data();
    const char* end = p + text.size();
    while (p != end && is_blank(*p)) {
        ++p;
    }
    while (p != end && is_blank(end[-1])) {
        --end;
    }
    if (p == end) {
        return false;
    }
    if (*p == '+') {
        ++p;
    } else if (*p == '-') {
        out.negative = true;
    }
    const char* number = p;
    p += out.negative ? 1 : 0;

    std::int64_t dropped = 0; // significant digits beyond the 19 kept
    const char* integer_start = p;
    p = take_digits(p, end, out, dropped);
    const std::int64_t integer_digits = out.significant_digits;
    const auto all_integer_digits = p - integer_start;

    std::int64_t after_separator = 0;  // every digit after the separator
    std::int64_t leading_fraction = 0; // zeros after the separator before the first significant
    if (!separator.empty() && end - p >= static_cast<std::ptrdiff_t>(separator.size()) &&
        *p == separator.front() && std::equal(separator.begin() + 1, separator.end(), p + 1)) {
        out.separator_at = static_cast<std::size_t>(p - number);
        p += separator.size();
        const char* fraction_start = p;
        p = take_digits(p, end, out, dropped);
        after_separator = p - fraction_start;
        leading_fraction = integer_digits == 0 ? after_separator - out.significant_digits : 0;
    }
    if (all_integer_digits == 0 && after_separator == 0) {
        return false;
    }

    std::int64_t exponent = 0;
    if (p != end && (*p == 'e' || *p == 'E')) {
        ++p;
        bool exponent_negative = false;
        if (p != end && (*p == '+' || *p == '-')) {
            exponent_negative = *p == '-';
            ++p;
        }
        const char* exponent_start = p;
        constexpr std::int64_t saturated = 1'000'000'000'000;
        for (; p != end && is_digit(*p); ++p) {
            exponent = std::min(exponent * 10 + (*p - '0'), saturated);
        }
        if (p == exponent_start) {
            return false;
        }
        exponent = exponent_negative ? -exponent : exponent;
    }
    if (p != end) {
        return false;
    }

    out.number = std::string_view(number, static_cast<std::size_t>(end - number));
    out.order = (integer_digits > 0 ? integer_digits - 1 : -leading_fraction - 1) + exponent;
    out.scale = exponent - after_separator + dropped;
    return true;
}

template <typename T> struct Exact;
template <> struct Exact<double> {
    static constexpr std::uint64_t max_mantissa = std::uint64_t{1} << 53;
    static constexpr std::array<double, 23> powers = {
        1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
};
template <> struct Exact<float> {
    static constexpr std::uint64_t max_mantissa = std::uint64_t{1} << 24;
    static constexpr std::array<float, 11> powers = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                                     1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
};

// When both the digits and the power of ten are exact in T, one correctly rounded
// multiplication or division gives the nearest T: "5.63" -> 563 / 100.
template <typename T> bool read_exactly(const Scanned& scanned, T& value) {
    using Table = Exact<T>;
    const auto reach = static_cast<std::int64_t>(Table::powers.size()) - 1;
    if (scanned.significant_digits > 19 || scanned.mantissa > Table::max_mantissa ||
        scanned.scale < -reach || scanned.scale > reach) {
        return false;
    }
    const auto digits = static_cast<T>(scanned.mantissa);
    const auto power = Table::powers[static_cast<std::size_t>(std::abs(scanned.scale))];
    value = scanned.scale < 0 ? digits / power : digits * power;
    if (scanned.negative) {
        value = -value;
    }
    return std::isfinite(value);
}

// The common case, "5.63", "-0.094", "20": digits with at most one separator and at
// most 15 digits in all, nothing else. Exact for double by the same argument as
// read_exactly.
[[gnu::always_inline]] inline bool read_plain(std::string_view text, std::string_view separator,
                                              double& value) {
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = p != end && *p == '-';
    p += negative ? 1 : 0;
    std::uint64_t digits = 0; // wraps on long texts, which are refused below
    const auto take_digits = [&] {
        const char* const start = p;
        for (unsigned digit = 0; p != end && (digit = static_cast<unsigned>(*p - '0')) < 10; ++p) {
            digits = digits * 10 + digit;
        }
        return p - start;
    };
    auto count = take_digits();
    std::ptrdiff_t fraction = 0; // digits after the separator
    if (p != end) {
        if (separator.size() != 1 || *p != separator.front()) {
            return false;
        }
        ++p;
        fraction = take_digits();
        count += fraction;
        if (p != end) {
            return false;
        }
    }
    if (count == 0 || count > 15) {
        return false;
    }
    const auto magnitude = static_cast<double>(digits);
    value = fraction > 0 ? magnitude / Exact<double>::powers[static_cast<std::size_t>(fraction)]
                         : magnitude;
    value = negative ? -value : value;
    return true;
}

// Every number read_plain leaves. Not inlined, so that the common case does not set up
// what this needs. Sets value only for NumberRead::number.
template <typename T>
[[gnu::noinline]] NumberRead read_number(std::string_view text, std::string_view separator,
                                         T& value) {
    Scanned scanned;
    if (!scan(text, separator, scanned)) {
        return NumberRead::not_a_number;
    }
    T read{};
    if (read_exactly(scanned, read)) {
        value = read;
        return NumberRead::number;
    }
    // from_chars reads only '.': "12,5" -> "12.5".
    std::string rewritten;
    std::string_view digits = scanned.number;
    if (scanned.separator_at != std::string_view::npos && separator != ".") {
        rewritten.reserve(digits.size());
        rewritten.append(digits.substr(0, scanned.separator_at));
        rewritten.push_back('.');
        rewritten.append(digits.substr(scanned.separator_at + separator.size()));
        digits = rewritten;
    }
    const char* first = digits.data();
    const char* last = first + digits.size();
    const auto [end, error] = std::from_chars(first, last, read);
    if (error == std::errc::result_out_of_range) {
        if (scanned.order > 0) {
            return NumberRead::too_large;
        }
        // Below the smallest subnormal: "1e-400" reads as 0.
        value = scanned.negative ? -T{0} : T{0};
        return NumberRead::number;
    }
    if (error != std::errc{} || end != last) {
        return NumberRead::not_a_number;
    }
    value = read;
    return NumberRead::number;
}

template <typename T> T read_or_throw(std::string_view text, std::string_view separator) {
    T value{};
    switch (read_number(text, separator, value)) {
    case NumberRead::number:
        break;
    case NumberRead::not_a_number:
        throw FlowError(Failure::conversion);
    case NumberRead::too_large:
        throw FlowError(Failure::overflow);
    }
    return value;
}

} // namespace

NumberRead read_double(std::string_view text, std::string_view separator, double& value) {
    if (read_plain(text, separator, value)) {
        return NumberRead::number;
    }
    return read_number(text, separator, value);
}

double text_to_double(std::string_view text, std::string_view separator) {
    double value = 0;
    if (read_plain(text, separator, value)) {
        return value;
    }
    return read_or_throw<double>(text, separator);
}

float value_to_single(std::string_view text, std::string_view separator) {
    return read_or_throw<float>(text, separator);
}

} // namespace flow
