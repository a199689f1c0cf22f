// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "flow/failure.h"
#include "flow/number_read.h"
#include "test_support.h"

#include <cfloat>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace {

using flow::Failure;

// One table row: `name` becomes the test's name through RowName, `text` is the input, `separator`
// is the decimal separator passed as text, and `expected` is the exact double. Rejection rows
// leave `expected` at 0 and never read it.
struct ReadCase {
    const char* name;
    const char* text;
    const char* separator;
    double expected;
};

class TextToDouble : public testing::TestWithParam<ReadCase> {};

TEST_P(TextToDouble, ReadsTheNearestDouble) {
    const ReadCase& c = GetParam();
    // This is an exact comparison, not one within a tolerance, so each row pins the correctly
    // rounded double; "0.1" must give the very double the literal 0.1 gives.
    EXPECT_EQ(flow::text_to_double(c.text, c.separator), c.expected)
        << '"' << c.text << "\" with separator \"" << c.separator << "\" (" << c.name << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Accepted, TextToDouble,
    testing::Values(ReadCase{"integer", "20", ".", 20.0}, ReadCase{"decimal", "12.5", ".", 12.5},
                    ReadCase{"comma_separator", "12,5", ",", 12.5},
                    ReadCase{"negative", "-10", ".", -10.0},
                    ReadCase{"explicit_plus", "+7.25", ".", 7.25},
                    ReadCase{"negative_comma", "-0,5", ",", -0.5},
                    ReadCase{"no_integer_digits", ".5", ".", 0.5},
                    ReadCase{"no_fraction_digits", "5.", ".", 5.0},
                    ReadCase{"sign_then_separator", "-.5", ".", -0.5},
                    ReadCase{"blanks_around", " \t20 \t", ".", 20.0},
                    ReadCase{"exponent", "1.5e3", ".", 1500.0},
                    ReadCase{"exponent_upper_signed", "25E-1", ".", 2.5},
                    ReadCase{"exponent_with_comma", "2,5e+1", ",", 25.0},
                    ReadCase{"leading_zeros", "0020", ".", 20.0},
                    ReadCase{"nearest_double", "0.1", ".", 0.1},
                    ReadCase{"number_text", "5.63", ".", 5.63},
                    ReadCase{"largest_double", "1.7976931348623157e308", ".", DBL_MAX},
                    ReadCase{"subnormal", "5e-324", ".", 4.9406564584124654e-324},
                    ReadCase{"below_subnormal_is_zero", "1e-400", ".", 0.0},
                    ReadCase{"huge_negative_exponent", "1e-99999999999999999999", ".", 0.0},
                    ReadCase{"zero_with_huge_exponent", "0e99999999999999999999", ".", 0.0},
                    ReadCase{"multi_byte_separator",
                             "12\xd9\xab"
                             "5",
                             "\xd9\xab", 12.5}),
    RowName{});

// Reuses ReadCase; `expected` is ignored here.
class TextToDoubleRejects : public testing::TestWithParam<ReadCase> {};

TEST_P(TextToDoubleRejects, WithAConversionFailure) {
    const ReadCase& c = GetParam();
    // The call sits in a lambda so that failure_of can run it, and the result is cast to void
    // because only the failure matters.
    EXPECT_EQ(failure_of([&] { (void)flow::text_to_double(c.text, c.separator); }),
              Failure::conversion)
        << '"' << c.text << "\" with separator \"" << c.separator << "\" (" << c.name << ")";
}

// These rows show what the reader turns down: blanks with no digits, inf/nan words, hexadecimal
// forms, a separator other than the one given, digit grouping, a second separator, an inner blank,
// an exponent with no digits before or after it, and a newline. A newline is not one of the blanks
// the accepted rows allow.
INSTANTIATE_TEST_SUITE_P(
    Rejected, TextToDoubleRejects,
    testing::Values(
        ReadCase{"empty", "", ".", 0}, ReadCase{"blanks_only", "  \t ", ".", 0},
        ReadCase{"letters", "abc", ".", 0}, ReadCase{"trailing_letter", "20s", ".", 0},
        ReadCase{"infinity", "inf", ".", 0}, ReadCase{"infinity_word", "infinity", ".", 0},
        ReadCase{"not_a_number", "nan", ".", 0}, ReadCase{"hexadecimal", "0x1A", ".", 0},
        ReadCase{"hexadecimal_float", "0x1p3", ".", 0}, ReadCase{"digit_grouping", "1,000", ".", 0},
        ReadCase{"dot_in_comma_locale", "12.5", ",", 0},
        ReadCase{"second_separator", "1.2.3", ".", 0}, ReadCase{"separator_alone", ".", ".", 0},
        ReadCase{"sign_alone", "-", ".", 0}, ReadCase{"two_signs", "--5", ".", 0},
        ReadCase{"inner_blank", "1 0", ".", 0}, ReadCase{"exponent_without_digits", "1e", ".", 0},
        ReadCase{"exponent_sign_only", "1e+", ".", 0}, ReadCase{"exponent_alone", "e5", ".", 0},
        ReadCase{"decimal_exponent", "1e2.5", ".", 0}, ReadCase{"newline_around", "20\n", ".", 0},
        ReadCase{"full_width_digits", "\xef\xbc\x92\xef\xbc\x90", ".", 0},
        ReadCase{"unicode_minus",
                 "\xe2\x88\x92"
                 "10",
                 ".", 0}),
    RowName{});

// The view is 3 bytes long and includes the NUL, so the reader must judge every byte and treat the
// NUL as trailing text.
TEST(TextToDouble, EmbeddedNulIsNotTheEndOfTheText) {
    EXPECT_EQ(failure_of([] { (void)flow::text_to_double(std::string_view("20\0", 3), "."); }),
              Failure::conversion);
}

// Overflow is a failure kind of its own, apart from conversion. "1.7976931348623159e308" lies past
// the point that still rounds to DBL_MAX. "1000e306" is 1e309, so the range is judged on the value
// and not on the exponent's digits alone.
TEST(TextToDouble, BeyondTheDoubleRangeIsAnOverflow) {
    for (const char* text :
         {"1e400", "-1e400", "1.7976931348623159e308", "1e99999999999999999999", "1000e306"}) {
        EXPECT_EQ(failure_of([&] { (void)flow::text_to_double(text, "."); }), Failure::overflow)
            << text;
    }
}

// A million leading zeros before "20" must still give 20.0. The appended "x" checks that trailing
// text is still caught after such a long run of digits.
TEST(TextToDouble, ReadsAMillionDigitsInOnePass) {
    const std::string text = std::string(1'000'000, '0') + "20";
    EXPECT_EQ(flow::text_to_double(text, "."), 20.0);
    EXPECT_EQ(failure_of([&] { (void)flow::text_to_double(text + "x", "."); }),
              Failure::conversion);
}

// The range is judged against float, not double: "3.4028236e38" fits a double but overflows a
// single. "1e-50" reads as 0.0f rather than failing.
TEST(ValueToSingle, ReadsTheNearestSingle) {
    EXPECT_EQ(flow::value_to_single("2.96", "."), 2.96f);
    EXPECT_EQ(flow::value_to_single("-5,92", ","), -5.92f);
    EXPECT_EQ(flow::value_to_single("3.4028235e38", "."), FLT_MAX);
    EXPECT_EQ(failure_of([] { (void)flow::value_to_single("3.4028236e38", "."); }),
              Failure::overflow);
    EXPECT_EQ(failure_of([] { (void)flow::value_to_single("-1e39", "."); }), Failure::overflow);
    EXPECT_EQ(failure_of([] { (void)flow::value_to_single("x", "."); }), Failure::conversion);
    EXPECT_EQ(flow::value_to_single("1e-50", "."), 0.0f);
}

} // namespace
