// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "flow/failure.h"
#include "flow/number_read.h"
#include "flow/number_write.h"
#include "test_support.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using flow::Failure;
using flow::Pattern;

// One table row: a value, the pattern that sets the number of places, and the exact text expected
// with "." as the separator.
struct FormatCase {
    const char* name;
    double value;
    Pattern pattern;
    const char* expected;
};

class PatternFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(PatternFormat, WritesDigitsRoundedAwayFromZero) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(flow::pattern_format(c.value, c.pattern, "."), c.expected)
        << "value " << c.value << " (" << c.name << ")";
}

// Short aliases that keep the table rows on one line each.
constexpr auto two = Pattern::two_places;
constexpr auto three = Pattern::three_places;

// Rounding is judged on 15 significant digits and not on the full stored value. For example,
// 1234567890123456 becomes 123456789012346 at 15 digits, so it is written "1234567890123460.00". A
// negative value that rounds to zero is written with no sign, and the smallest subnormal gives
// "0.00".
INSTANTIATE_TEST_SUITE_P(
    Cases, PatternFormat,
    testing::Values(
        FormatCase{"halfway_rounds_up", 3.125, two, "3.13"},
        FormatCase{"halfway_negative_rounds_away_from_zero", -3.125, two, "-3.13"},
        FormatCase{"just_below_halfway", 3.1249999, two, "3.12"},
        FormatCase{"flow_at_ten_seconds", 5.625, two, "5.63"},
        FormatCase{"below_half_a_hundredth_is_zero", 0.004, two, "0.00"},
        FormatCase{"half_a_hundredth_rounds_up", 0.005, two, "0.01"},
        FormatCase{"far_below_last_place", 0.0004, two, "0.00"},
        // 1.005 is stored just below the halfway point; judged on 15 digits it is halfway.
        FormatCase{"halfway_judged_on_15_digits", 1.005, two, "1.01"},
        FormatCase{"gal_hr_times_litres_per_gallon", 1.00 * 3.785, two, "3.79"},
        FormatCase{"three_places_rounds", 0.09383333, three, "0.094"},
        FormatCase{"three_places_pads", 1.0, three, "1.000"},
        FormatCase{"three_places_pads_tenth", 0.1, three, "0.100"},
        FormatCase{"two_places_pads", 4.5, two, "4.50"},
        FormatCase{"leading_zero_kept", 0.5, two, "0.50"},
        FormatCase{"carry_into_new_digit", 9.995, two, "10.00"},
        FormatCase{"carry_from_zero_integer", 0.9996, three, "1.000"},
        FormatCase{"zero", 0.0, two, "0.00"},
        FormatCase{"negative_zero_has_no_sign", -0.0, two, "0.00"},
        FormatCase{"negative_rounding_to_zero_has_no_sign", -0.004, two, "0.00"},
        FormatCase{"negative_rounding_to_zero_three_places", -0.0004, three, "0.000"},
        FormatCase{"no_digit_grouping", 56250.0, two, "56250.00"},
        FormatCase{"sixteen_integer_digits", 1234567890123456.0, two, "1234567890123460.00"},
        FormatCase{"smallest_subnormal", 4.9e-324, two, "0.00"}),
    RowName{});

// Large values are written in full, with no exponent: 1e300 gives 301 integer digits. DBL_MAX
// gives 309 integer digits plus the separator and three places, 313 in all. Its first 15 digits,
// 179769313486231 followed by a 5, round up to ...232.
TEST(PatternFormat, LargeFiguresKeepEveryIntegerDigit) {
    const std::string text = flow::pattern_format(1e300, Pattern::two_places, ".");
    EXPECT_EQ(text, "1" + std::string(300, '0') + ".00");
    const std::string largest =
        flow::pattern_format(std::numeric_limits<double>::max(), Pattern::three_places, ".");
    EXPECT_EQ(largest.substr(0, 15), "179769313486232");
    EXPECT_EQ(largest.size(), 309u + 4u);
}

// The float overload works at 7 significant digits. 1.005f rounds there to 1.005000, which is
// halfway, and so goes up to 1.01. 16777216.0f becomes 1677722 at 7 digits and is written
// "16777220.00".
TEST(PatternFormat, SingleIsJudgedOnSevenDigits) {
    // The single nearest 2.96 is 2.9600000381...; 1.005f is 1.00499999523...
    EXPECT_EQ(flow::pattern_format(2.96f, Pattern::two_places, "."), "2.96");
    EXPECT_EQ(flow::pattern_format(1.005f, Pattern::two_places, "."), "1.01");
    EXPECT_EQ(flow::pattern_format(-5.92f, Pattern::two_places, "."), "-5.92");
    EXPECT_EQ(flow::pattern_format(16777216.0f, Pattern::two_places, "."), "16777220.00");
}

// The separator is written as given, and a negative sign comes before the integer digits.
TEST(PatternFormat, WritesTheGivenSeparator) {
    EXPECT_EQ(flow::pattern_format(5.625, Pattern::two_places, ","), "5,63");
    EXPECT_EQ(flow::pattern_format(-0.09383333, Pattern::three_places, ","), "-0,094");
    EXPECT_EQ(flow::pattern_format(2.96f, Pattern::two_places, ","), "2,96");
}

// Infinities and NaN give no text; each is reported as Failure::floating_point.
TEST(PatternFormat, NonFiniteIsAFloatingPointFailure) {
    for (const double value :
         {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
          std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(failure_of([&] { (void)flow::pattern_format(value, Pattern::two_places, "."); }),
                  Failure::floating_point)
            << value;
    }
}

// A text with three digits after its '.' picks three_places. For "0.094", the '.' is at 1, and 1 +
// 4 equals the length 5. Reading a text and writing it back must give the same text.
TEST(PatternFormat, NumberTextReadsBackToItself) {
    for (const char* text : {"5.63", "0.094", "-21.31", "56250.00", "0.00", "937.500"}) {
        const Pattern pattern =
            std::string(text).find('.') + 4 == std::string(text).size() ? three : two;
        EXPECT_EQ(flow::pattern_format(flow::text_to_double(text, "."), pattern, "."), text);
    }
}

// An independent, slow rounding: printf writes the value with 15 (or 7) significant
// digits, and those decimal digits are rounded half away from zero by hand.
std::string reference_format(double value, int places, int significant) {
    // 64 bytes is ample for "%.*e" with at most 15 significant digits and a three-digit exponent.
    char buffer[64];
    // The absolute value is formatted, and the sign is added at the end. A precision of
    // significant - 1 gives exactly `significant` mantissa digits, rounded from the stored value
    // by printf.
    std::snprintf(buffer, sizeof buffer, "%.*e", significant - 1, std::abs(value));
    std::string digits;
    const char* p = buffer;
    // This collects the mantissa digits, skipping the decimal point, and stops at the 'e'.
    for (; *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') {
            digits.push_back(*p);
        }
    }
    // p points at the 'e', so p + 1 starts the signed exponent.
    const int exponent = std::atoi(p + 1);
    // digits * 10^(exponent + 1 - significant), shifted to units of 10^-places.
    const int shift = exponent + 1 - significant + places;
    std::string scaled;
    if (shift >= 0) {
        scaled = digits + std::string(static_cast<std::size_t>(shift), '0');
    } else if (-shift > significant) {
        scaled = "0";
    } else {
        const auto keep = static_cast<std::size_t>(significant + shift);
        scaled = keep == 0 ? "0" : digits.substr(0, keep);
        // The remaining digits carry no sign, so rounding up on the first dropped digit when it is
        // 5 or more is half away from zero.
        if (digits[keep] >= '5') {
            int i = static_cast<int>(scaled.size()) - 1;
            // This carries through trailing 9s, and a 1 is prepended when every digit was a 9. For
            // example, 9.995 keeps "999", the carry makes "1000", and the result is "10.00".
            while (i >= 0 && scaled[static_cast<std::size_t>(i)] == '9') {
                scaled[static_cast<std::size_t>(i--)] = '0';
            }
            if (i < 0) {
                scaled.insert(scaled.begin(), '1');
            } else {
                ++scaled[static_cast<std::size_t>(i)];
            }
        }
    }
    // This drops leading zeros, including the "0" put in when keep is 0. The min handles npos when
    // every digit is zero, so the whole string is erased.
    scaled.erase(0, std::min(scaled.find_first_not_of('0'), scaled.size()));
    // Whether the rounded result is zero decides whether a minus sign is written.
    const bool zero = scaled.empty();
    // This pads so that at least one integer digit stays: "1" at 2 places becomes "001", then
    // "0.01".
    while (scaled.size() < static_cast<std::size_t>(places) + 1) {
        scaled.insert(scaled.begin(), '0');
    }
    scaled.insert(scaled.size() - static_cast<std::size_t>(places), ".");
    // The sign is written only for a negative value that did not round to zero, as the
    // negative-zero table rows expect.
    return (std::signbit(value) && !zero ? "-" : "") + scaled;
}

TEST(PatternFormat, AgreesWithSlowRoundingNearEveryBoundary) {
    // A fixed seed makes the random values, and so any failure, the same on every run.
    std::mt19937_64 random(20101);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<double> values;
    for (int k = 0; k < 20000; ++k) {
        // Halfway points of both patterns, and their neighbours a few ulps away.
        const double halfway2 = (k + 0.5) / 100.0;
        const double halfway3 = (k + 0.5) / 1000.0;
        for (const double h : {halfway2, halfway3, halfway2 * 1000, halfway3 * 1e7}) {
            values.push_back(h);
            values.push_back(std::nextafter(h, 0.0));
            values.push_back(std::nextafter(h, 1e300));
            values.push_back(-h);
        }
        // These random values span 1e-20 to 1e20, plus ordinary flows and quotients of 56.25.
        values.push_back(std::pow(10.0, unit(random) * 40 - 20));
        values.push_back(unit(random) * 100);
        values.push_back(56.25 / (unit(random) * 120));
    }
    for (const double value : values) {
        // ASSERT stops at the first disagreement rather than reporting thousands. The hexfloat
        // output shows the exact bits of the value.
        ASSERT_EQ(flow::pattern_format(value, Pattern::two_places, "."),
                  reference_format(value, 2, 15))
            << std::hexfloat << value;
        ASSERT_EQ(flow::pattern_format(value, Pattern::three_places, "."),
                  reference_format(value, 3, 15))
            << std::hexfloat << value;
        // The value returned alongside the text must be exactly what that text reads back as, with
        // the same separator.
        const flow::NumberText written = flow::write_number_text(value, Pattern::two_places, ",");
        ASSERT_EQ(written.value, flow::text_to_double(written.text, ","))
            << std::hexfloat << value << " written " << written.text;
        // The float path is checked against a 7-digit reference. Values beyond float range turn
        // infinite and are skipped.
        const auto single = static_cast<float>(value);
        if (std::isfinite(single)) {
            ASSERT_EQ(flow::pattern_format(single, Pattern::two_places, "."),
                      reference_format(single, 2, 7))
                << std::hexfloat << single;
        }
    }
}

// One table row: a value, the number of places (0 means no separator is written), the separator
// and the expected text.
struct FixedCase {
    const char* name;
    double value;
    int places;
    const char* separator;
    const char* expected;
};

class FixedText : public testing::TestWithParam<FixedCase> {};

TEST_P(FixedText, RoundsTheStoredValueAsPrintfDoes) {
    const FixedCase& c = GetParam();
    EXPECT_EQ(flow::fixed_text(c.value, c.places, c.separator), c.expected)
        << "value " << c.value << " with " << c.places << " places (" << c.name << ")";
}

// Unlike pattern_format, halfway is judged on the stored value, and a value stored
// exactly halfway rounds to even: figures for people, not number texts.
INSTANTIATE_TEST_SUITE_P(
    Cases, FixedText,
    testing::Values(
        FixedCase{"stored_just_below_halfway", 85.55, 1, ".", "85.5"},
        FixedCase{"stored_just_above_halfway", 85.45, 1, ".", "85.5"},
        FixedCase{"exact_halfway_rounds_to_even_down", 0.125, 2, ".", "0.12"},
        FixedCase{"exact_halfway_rounds_to_even_up", 0.375, 2, ".", "0.38"},
        FixedCase{"no_places_no_separator", 222.9, 0, ".", "223"},
        FixedCase{"pads_places", 2.0, 3, ".", "2.000"},
        FixedCase{"comma_separator", 85.49064810021096, 1, ",", "85,5"},
        FixedCase{"multi_byte_separator", 0.5, 2, "\xd9\xab",
                  "0\xd9\xab"
                  "50"},
        FixedCase{"negative_keeps_its_sign", -0.01, 2, ".", "-0.01"},
        FixedCase{"negative_rounding_to_zero_has_no_sign", -0.001, 2, ".", "0.00"},
        FixedCase{"negative_rounding_to_zero_without_places", -0.4, 0, ".", "0"},
        FixedCase{"negative_zero_has_no_sign", -0.0, 1, ",", "0,0"},
        FixedCase{"no_digit_grouping", 1e20, 2, ".", "100000000000000000000.00"},
        FixedCase{"infinity_has_no_digits", std::numeric_limits<double>::infinity(), 2, ".", ""},
        FixedCase{"negative_infinity_has_no_digits", -std::numeric_limits<double>::infinity(), 2,
                  ".", ""},
        FixedCase{"nan_has_no_digits", std::numeric_limits<double>::quiet_NaN(), 2, ".", ""}),
    RowName{});

// Reuses FixedCase. Here `places` counts the mantissa digits after the separator, and the exponent
// is written with a sign and at least two digits, as in "e-05".
class ScientificText : public testing::TestWithParam<FixedCase> {};

TEST_P(ScientificText, WritesAFigureTooWideInFull) {
    const FixedCase& c = GetParam();
    EXPECT_EQ(flow::scientific_text(c.value, c.places, c.separator), c.expected)
        << "value " << c.value << " with " << c.places << " places (" << c.name << ")";
}

// 9.996e20 rounds to 10.00 at two places, so the exponent goes up: 1.00e+21. NaN gives an empty
// text.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScientificText,
    testing::Values(
        FixedCase{"largest_exponent", 1e308, 2, ".", "1.00e+308"},
        FixedCase{"largest_double", std::numeric_limits<double>::max(), 2, ".", "1.80e+308"},
        FixedCase{"rounds", 123456789012345.0, 2, ".", "1.23e+14"},
        FixedCase{"rounds_up_into_the_next_power", 9.996e20, 2, ".", "1.00e+21"},
        FixedCase{"comma_separator", -0.000012345, 2, ",", "-1,23e-05"},
        FixedCase{"no_places_no_separator", 5e12, 0, ",", "5e+12"},
        FixedCase{"nan_has_no_digits", std::numeric_limits<double>::quiet_NaN(), 2, ".", ""}),
    RowName{});

// The windows take the C locale from the environment, and printf its decimal point:
// with a German one, 85.55 with "." came out "85,5", and -0.001 as "-0,00".
TEST(FixedText, IgnoresTheCLocale) {
    // The name is copied into a std::string because the pointer setlocale returns may be
    // overwritten by the next setlocale call.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) {
        GTEST_SKIP() << "no de_DE.UTF-8 locale on this machine (locale-gen de_DE.UTF-8)";
    }
    // Both texts are made while the German locale is set. It is restored before the checks, so the
    // rest of the suite runs in the previous locale whatever the checks report.
    const std::string point = flow::fixed_text(85.55, 1, ".");
    const std::string comma_zero = flow::fixed_text(-0.001, 2, ",");
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(point, "85.5");
    EXPECT_EQ(comma_zero, "0,00");
}

// printf in the "C" locale, the rounding the figures have always had: stored value,
// a tie to even.
TEST(FixedText, AgreesWithPrintfNearEveryBoundary) {
    // A fixed seed makes the values the same on every run.
    std::mt19937_64 random(8555);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<double> values;
    for (int k = 0; k < 5000; ++k) {
        // For each halfway point at 1, 2 and 3 places, this tests the point itself, its neighbour
        // toward zero, and the negated neighbour above it.
        for (const double halfway : {(k + 0.5) / 10.0, (k + 0.5) / 100.0, (k + 0.5) / 1000.0}) {
            values.push_back(halfway);
            values.push_back(std::nextafter(halfway, 0.0));
            values.push_back(-std::nextafter(halfway, 1e300));
        }
        values.push_back(std::pow(10.0, unit(random) * 40 - 20));
        values.push_back(unit(random) * 200 - 100);
    }
    for (const double value : values) {
        for (int places = 0; places <= 6; ++places) {
            // 400 bytes holds "%f" of the largest values here, about 1e20, at 6 places.
            char expected[400];
            std::snprintf(expected, sizeof expected, "%.*f", places, value);
            std::string text = expected;
            // printf keeps a '-' on results that round to zero, but fixed_text does not. The
            // reference drops it when only '-', '0' and '.' remain.
            if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) {
                text.erase(0, 1); // -0.001 -> "0.00"
            }
            ASSERT_EQ(flow::fixed_text(value, places, "."), text)
                << std::hexfloat << value << " with " << places << " places";
        }
    }
}

} // namespace
