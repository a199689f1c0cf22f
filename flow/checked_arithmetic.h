// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The calculation's floating-point arithmetic, each result checked at once: a quotient,
// product or single that is no finite number throws FlowError of the kind the
// calculation reports. Does not round for showing (number_write.h) nor read texts.

#include "flow/failure.h"

#include <cfloat>
#include <cmath>

namespace flow {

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

// A quotient checked as the calculation's own floating-point arithmetic. Throws
// FlowError: floating_point for a division by zero, an invalid operation or an
// overflow; an underflow or an inexact result is no failure.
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
