// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The companion's batch mode: lines "TIME<TAB>CONTAINER" in, one line of six
// tab-separated fields out for each: status, gal/hr, gal/min, L/hr, cm3/s, message.
// Status is "ok", "none" (no container matched), "conversion", "overflow" or
// "floating-point"; a text field is empty where no text was produced.

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace batch {

// Lines longer than this are answered with a conversion failure without being kept.
inline constexpr std::size_t max_line_bytes = std::size_t{4} << 20;

// Appends the answer to one input line (without its newline; a trailing carriage
// return is dropped), ending in '\n'.
void append_answer(std::string_view line, std::string_view separator, std::string& out);

// Answers every line of in on out, in order, never stopping at a bad line.
// Memory stays bounded: lines are read in blocks, and a line longer than
// max_line_bytes is skipped as it streams by. Returns false when reading or writing
// failed.
// Input is read read_bytes at a time: a quarter megabyte, with its answers, stays in
// the processor's caches, where larger blocks run slower.
[[nodiscard]] bool run(std::FILE* in, std::FILE* out, std::string_view separator,
                       std::size_t read_bytes = std::size_t{1} << 18);

} // namespace batch
