// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "flow/failure.h"
#include "flow/flow_computation.h"
#include "flow/number_write.h"
#include "test_support.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using flow::Failure;
using flow::FlowError;
using flow::FlowField;
using flow::FlowTexts;

// One row: a time in seconds as text, a container name, and the four texts expected, in the order
// gal_hr, gal_min, L_hr, cm3_s.
struct FlowCase {
    const char* name;
    const char* time;
    const char* container;
    FlowTexts expected;
};

class FlowForContainer : public testing::TestWithParam<FlowCase> {};

TEST_P(FlowForContainer, ScalesTheRoundedQuarterCupFigures) {
    const FlowCase& c = GetParam();
    // The quarter-cup gal/hr is 56.25 divided by the time, so 20 s gives 2.8125, shown as 2.81.
    // The container is applied to these rounded figures. For 1/3 cup at 20 s, L_hr is 10.64 * 4 /
    // 3 = 14.186…, shown as 14.19, and gal_min is 0.047 * 4 / 3 = 0.0626…, shown as 0.063.
    const auto figures = flow::compute_quarter_cup(c.time, ".");
    const auto texts = flow::flow_for_container(figures, c.container, ".");
    ASSERT_TRUE(texts.has_value()) << c.time << " s, " << c.container;
    EXPECT_EQ(*texts, c.expected) << c.time << " s, " << c.container << ": got " << texts->gal_hr
                                  << ' ' << texts->gal_min << ' ' << texts->L_hr << ' '
                                  << texts->cm3_s;
}

// At 10 s the quarter-cup gal/hr is exactly 5.625 and shows as 5.63; at -10 s it shows as -5.63,
// so halfway rounds away from zero. At -1e9 s the flow is -5.625e-8, which rounds to zero and is
// written without a minus sign. Blanks around the time and an exponent are accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, FlowForContainer,
    testing::Values(
        // Straight from the time a cup in 20 s would be 11.25 gal/hr; the scaled quarter
        // cup figure 2.81 * 4 is what is shown.
        FlowCase{
            "one_cup_shows_scaled_rounding", "20", "1 cup", {"11.24", "0.188", "42.56", "11.84"}},
        FlowCase{"third_multiplies_before_dividing",
                 "20",
                 "1/3 cup",
                 {"3.75", "0.063", "14.19", "3.95"}},
        FlowCase{"half", "20", "1/2 cup", {"5.62", "0.094", "21.28", "5.92"}},
        FlowCase{"third_of_decimal_time", "12.5", "1/3 cup", {"6.00", "0.100", "22.71", "6.31"}},
        FlowCase{"three_quarters", "60", "3/4 cup", {"2.82", "0.048", "10.68", "2.97"}},
        FlowCase{"quarter", "45", "1/4 cup", {"1.25", "0.021", "4.73", "1.31"}},
        FlowCase{"halfway_flow_rounds_up", "10", "1/4 cup", {"5.63", "0.094", "21.31", "5.92"}},
        FlowCase{"halfway_flow_scaled", "10", "1 cup", {"22.52", "0.376", "85.24", "23.68"}},
        FlowCase{"negative_time", "-10", "1/4 cup", {"-5.63", "-0.094", "-21.31", "-5.92"}},
        FlowCase{"no_digit_grouping",
                 "0.001",
                 "1/4 cup",
                 {"56250.00", "937.500", "212906.25", "59140.63"}},
        FlowCase{"huge_negative_rounds_to_unsigned_zero",
                 "-1e9",
                 "1/4 cup",
                 {"0.00", "0.000", "0.00", "0.00"}},
        FlowCase{
            "blanks_and_exponent_in_time", " 2e1 ", "1 cup", {"11.24", "0.188", "42.56", "11.84"}}),
    RowName{});

TEST(FlowForContainer, CommaLocaleReadsAndWritesComma) {
    const auto figures = flow::compute_quarter_cup("12,5", ",");
    EXPECT_EQ(figures.gal_hr, "4,50");
    const auto texts = flow::flow_for_container(figures, "1/3 cup", ",");
    ASSERT_TRUE(texts.has_value());
    EXPECT_EQ(*texts, (FlowTexts{"6,00", "0,100", "22,71", "6,31"}));
}

// gal_hr, gal_min and L_hr are kept as the texts shown, while cm3_s is kept as a float.
TEST(ComputeQuarterCup, KeepsEachFigureAsShown) {
    const auto figures = flow::compute_quarter_cup("20", ".");
    EXPECT_EQ(figures.gal_hr, "2.81");
    EXPECT_EQ(figures.gal_min, "0.047");
    EXPECT_EQ(figures.L_hr, "10.64");
    EXPECT_EQ(figures.cm3_s, 2.96f);
}

TEST(FlowForContainer, UnknownContainerProducesNothing) {
    const auto figures = flow::compute_quarter_cup("20", ".");
    // Container names must match exactly, so a different case, surrounding blanks, a plural or a
    // trailing carriage return each match nothing.
    for (const char* container : {"1/4 Cup", " 1 cup", "1 cup ", "2 cups", "", "1/4 cup\r"}) {
        int calls = 0;
        // The callback is never called for an unknown container, so nothing is produced before the
        // mismatch is known. The overload without a callback returns an empty optional instead.
        EXPECT_FALSE(flow::flow_for_container(figures, container, ".",
                                              [&calls](FlowField, std::string) { ++calls; }))
            << '"' << container << '"';
        EXPECT_EQ(calls, 0) << '"' << container << '"';
        EXPECT_FALSE(flow::flow_for_container(figures, container, ".").has_value());
    }
}

struct FailureCase {
    const char* name;
    const char* time;
    Failure expected;
};

class ComputeQuarterCupFails : public testing::TestWithParam<FailureCase> {};

// failure_of runs the lambda and gives the kind of the FlowError it throws. The result of
// compute_quarter_cup is discarded on purpose because only the failure is checked.
TEST_P(ComputeQuarterCupFails, WithTheKindOfItsStep) {
    const FailureCase& c = GetParam();
    EXPECT_EQ(failure_of([&] { (void)flow::compute_quarter_cup(c.time, "."); }), c.expected)
        << '"' << c.time << '"';
}

// Text that cannot be read fails as conversion. A time that reads as zero ("0", "-0.0", "1e-400")
// fails as floating_point, and so does a quotient that overflows. A time, or a figure or its
// written text, that leaves the double or single range fails as overflow.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComputeQuarterCupFails,
    testing::Values(
        FailureCase{"empty", "", Failure::conversion},
        FailureCase{"letters", "abc", Failure::conversion},
        FailureCase{"comma_in_dot_locale", "12,5", Failure::conversion},
        FailureCase{"zero_divides_by_zero", "0", Failure::floating_point},
        FailureCase{"negative_zero", "-0.0", Failure::floating_point},
        FailureCase{"below_double_range_reads_as_zero", "1e-400", Failure::floating_point},
        FailureCase{"quotient_overflows", "1e-310", Failure::floating_point},
        FailureCase{"time_beyond_double_range", "1e400", Failure::overflow},
        // The flow is just below the largest double; written with 15 digits
        // ("179769313486232" and zeros) it reads back beyond it.
        FailureCase{"gal_hr_reads_back_beyond_double", "3.129010113525753e-307", Failure::overflow},
        // The flow fits a double but L/hr (gal/hr * 3.785) does not.
        FailureCase{"litres_overflow", "1e-306", Failure::overflow},
        // Every double figure fits; cm3/s does not fit a single.
        FailureCase{"cm3_s_beyond_single", "1e-300", Failure::overflow},
        FailureCase{"cm3_s_just_beyond_single", "1.6e-37", Failure::overflow}),
    RowName{});

// compute_quarter_cup at 2e-37 s succeeds; 56.25 / 2e-37 is 2.8125e38, and 1 cup shows four times
// it as the first text. The fourth scaling then throws floating_point, even though a cm3/s beyond
// a single reported overflow when computing the quarter cup.
TEST(FlowForContainer, Cm3sOverflowComesAfterThreeTexts) {
    // At 2e-37 s the quarter-cup cm3/s fits a single, four times it does not.
    const auto figures = flow::compute_quarter_cup("2e-37", ".");
    std::vector<std::pair<FlowField, std::string>> produced;
    try {
        (void)flow::flow_for_container(figures, "1 cup", ".",
                                       [&produced](FlowField field, std::string text) {
                                           produced.emplace_back(field, std::move(text));
                                       });
        ADD_FAILURE() << "scaling cm3/s by 4 should overflow a single";
    } catch (const FlowError& error) {
        EXPECT_EQ(error.kind(), Failure::floating_point);
    }
    // The three texts before cm3_s reach the callback in field order before the throw. Callers can
    // therefore receive partial output.
    ASSERT_EQ(produced.size(), 3u);
    EXPECT_EQ(produced[0].first, FlowField::gal_hr);
    EXPECT_EQ(produced[0].second, "1125000000000000000000000000000000000000.00");
    EXPECT_EQ(produced[1].first, FlowField::gal_min);
    EXPECT_EQ(produced[2].first, FlowField::L_hr);
    // The same figures still serve another container after the failed call.
    EXPECT_TRUE(flow::flow_for_container(figures, "1/4 cup", ".").has_value());
}

// What one of the two ways gives for a time and a container: the texts, each followed
// by a tab, and how it ended ("ok", "none" or the failure's name).
std::string by_texts(const std::string& time, const std::string& container,
                     const std::string& separator) {
    // Texts are added as the callback gets them, so a failure after some texts keeps them in front
    // of the failure's name. This lets partial output be compared too.
    std::string out;
    try {
        const auto figures = flow::compute_quarter_cup(time, separator);
        const bool matched = flow::flow_for_container(figures, container, separator,
                                                      [&out](FlowField, const std::string& text) {
                                                          out += text;
                                                          out += '\t';
                                                      });
        return out + (matched ? "ok" : "none");
    } catch (const FlowError& error) {
        return out + std::string(flow::failure_name(error.kind()));
    }
}

std::string by_values(const std::string& time, const std::string& container,
                      const std::string& separator) {
    std::string out;
    EXPECT_TRUE(flow::number_texts_read_back(separator));
    try {
        const auto values = flow::compute_quarter_cup_values(time, separator);
        // This path appends the texts straight to out; its result tells whether the container
        // matched.
        const bool matched = flow::append_flow_for_container(values, container, separator, out);
        return out + (matched ? "ok" : "none");
    } catch (const FlowError& error) {
        return out + std::string(flow::failure_name(error.kind()));
    }
}

// The batch mode's way (values, texts appended) gives what the window's way (texts read
// back) gives, byte for byte: near every rounding boundary, at the failures' edges, and
// with a separator that takes the slow way (longer than a locale's).
TEST(QuarterCupValues, GiveTheSameTextsAsTheQuarterCupTexts) {
    // The fixed times reach every failure edge of the suites above, together with the halfway and
    // huge-negative cases.
    std::vector<std::string> times = {"20",
                                      "10",
                                      "12.5",
                                      "0.001",
                                      "-10",
                                      "0",
                                      "1e-400",
                                      "1e400",
                                      "1e-310",
                                      "1e-306",
                                      "1e-300",
                                      "2e-37",
                                      "1.6e-37",
                                      "-1e9",
                                      "abc",
                                      "",
                                      "3.129010113525753e-307"};
    // A fixed seed makes every run test the same times.
    std::mt19937_64 random(2010);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    char buffer[40];
    // Each k adds three times. The first puts gal/hr on a halfway point; for k = 1 it is 56.25 /
    // 0.015 = 3750 s, giving 0.015. The second has 1 to 4 decimal places below 100. The third is
    // spread evenly in exponent between 1e-40 and 1e40.
    for (int k = 1; k < 3000; ++k) {
        // Times whose gal/hr lies on a halfway point of two places, and random ones.
        const double halfway = 56.25 / ((k + 0.5) / 100.0);
        // %.17g writes enough digits for the text to read back as the same double.
        std::snprintf(buffer, sizeof buffer, "%.17g", halfway);
        times.emplace_back(buffer);
        std::snprintf(buffer, sizeof buffer, "%.*f", k % 4 + 1, unit(random) * 100);
        times.emplace_back(buffer);
        std::snprintf(buffer, sizeof buffer, "%.6g", std::pow(10.0, unit(random) * 80 - 40));
        times.emplace_back(buffer);
    }
    // "1 Cup" matches no container, so the "none" ending is compared as well.
    const std::vector<std::string> containers = {"1/4 cup", "1/3 cup", "1/2 cup",
                                                 "3/4 cup", "1 cup",   "1 Cup"};
    // "<decimal>" is longer than any locale's separator and takes the slow path.
    for (const std::string separator : {".", ",", "<decimal>"}) {
        for (std::string time : times) {
            // Only the first dot is replaced; times written with an exponent and no dot stay as
            // they are.
            if (separator != ".") {
                const std::size_t dot = time.find('.');
                if (dot != std::string::npos) {
                    time.replace(dot, 1, separator);
                }
            }
            for (const std::string& container : containers) {
                // ASSERT stops at the first difference, so one mismatch does not flood the output
                // across thousands of times.
                ASSERT_EQ(by_values(time, container, separator),
                          by_texts(time, container, separator))
                    << '"' << time << "\", " << container << ", separator \"" << separator << '"';
            }
        }
    }
}

} // namespace
