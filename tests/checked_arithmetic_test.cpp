// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "flow/checked_arithmetic.h"
#include "flow/failure.h"
#include "flow/number_read.h"
#include "test_support.h"

#include <cfloat>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using flow::Failure;

// text_to_double reads the text to the nearest double.
TEST(Arithmetic, NumberTextsGiveDoubles) {
    // "2.81" * 4 is the double nearest 11.24, not 2.8125 * 4.
    EXPECT_EQ(flow::multiply_or_fail_overflow(flow::text_to_double("2.81", "."), 4), 11.24);
    EXPECT_EQ(flow::divide_or_fail_overflow(flow::text_to_double("2.81", "."), 60), 2.81 / 60);
}

// Results beyond DBL_MAX fail as overflow. A divisor of zero, negative zero or a subnormal
// (1e-310) fails as floating_point, yet a subnormal result is returned as it is.
TEST(Arithmetic, FailuresByKind) {
    EXPECT_EQ(failure_of([] { (void)flow::multiply_or_fail_overflow(DBL_MAX, 2); }),
              Failure::overflow);
    EXPECT_EQ(failure_of([] { (void)flow::divide_or_fail_overflow(DBL_MAX, 0.5); }),
              Failure::overflow);
    EXPECT_EQ(failure_of([] { (void)flow::divide_or_fail_overflow(1, 0); }),
              Failure::floating_point);
    EXPECT_EQ(failure_of([] { (void)flow::divide_or_fail_floating_point(56.25, 0.0); }),
              Failure::floating_point);
    EXPECT_EQ(failure_of([] { (void)flow::divide_or_fail_floating_point(56.25, -0.0); }),
              Failure::floating_point);
    EXPECT_EQ(failure_of([] { (void)flow::divide_or_fail_floating_point(56.25, 1e-310); }),
              Failure::floating_point);
    EXPECT_EQ(flow::divide_or_fail_floating_point(1e-300, 1e10), 1e-310); // underflow is no failure
}

TEST(CheckedSingle, RoundsToNearestAndFailsBeyondTheRange) {
    EXPECT_EQ(flow::checked_single(2.96), 2.96f);
    EXPECT_EQ(flow::checked_single(-2.96), -2.96f);
    // Just below halfway between the largest single and 2^128: still the largest single.
    EXPECT_EQ(flow::checked_single(std::nextafter(0x1.ffffffp127, 0.0)), FLT_MAX);
    // Exactly halfway between FLT_MAX and 2^128, round-to-nearest-even goes to 2^128, which a
    // float cannot hold, so it fails. The same holds for negatives beyond the range.
    EXPECT_EQ(failure_of([] { (void)flow::checked_single(0x1.ffffffp127); }),
              Failure::floating_point);
    EXPECT_EQ(failure_of([] { (void)flow::checked_single(-1e39); }), Failure::floating_point);
}

} // namespace
