// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Reads number texts: "20", "5.63", "-0,094", "1.5e3". The decimal separator is always
// passed in, never taken from a global, so the same code serves "." and "," locales.
// Does not write numbers (number_write.h) and knows nothing of containers or units.

#include "flow/failure.h"

#include <string_view>

namespace flow {

// The double nearest to the decimal number that text spells. Accepts blanks (spaces,
// tabs) around the number, an optional sign, digits with at most one separator and
// at least one digit, and an optional exponent ("1.5e3", "2E-1").
// Throws FlowError: conversion for anything else ("", " ", "abc", "inf", "0x1A",
// "1,000" where "." is the separator, "1.2.3"); overflow beyond the double range
// ("1e400"). A number too small for a double reads as zero of its sign.
[[nodiscard]] double text_to_double(std::string_view text, std::string_view separator);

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

} // namespace flow
