// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The three ways a calculation can fail, and the words a person reads for each.
// A failure ends the calculation where it arises: it is thrown as FlowError and
// whatever the caller already received stays valid.

#include <stdexcept>
#include <string>
#include <string_view>

namespace flow {

enum class Failure {
    conversion,     // a text that spells no number ("", "abc", "1,5" where "." is the separator)
    overflow,       // a result, or a conversion to single, beyond the range of its type
    floating_point, // a division by zero or an overflow caught by a floating-point check
};

// "conversion", "overflow", "floating-point": stable names for scripts.
[[nodiscard]] std::string_view failure_name(Failure kind) noexcept;

// What went wrong with the fill time and what to do about it, in plain words in the
// reader's language. The example time is written with the given decimal separator
// ("12.5" or "12,5").
[[nodiscard]] std::string failure_message(Failure kind, std::string_view separator);

// The same words in English whatever the language: for the companion's batch lines,
// which a program reads.
[[nodiscard]] std::string failure_message_english(Failure kind, std::string_view separator);

// Carries only the kind: the words depend on the caller's separator, so the caller
// asks failure_message() for them.
class FlowError : public std::runtime_error {
public:
    explicit FlowError(Failure kind)
        : std::runtime_error(std::string(failure_name(kind)) + " failure"), kind_(kind) {}

    [[nodiscard]] Failure kind() const noexcept { return kind_; }

private:
    Failure kind_;
};

// Throws FlowError of the kind; out of line, so that the checks that call it in the
// calculation's inner loops stay short.
[[noreturn]] void throw_flow_error(Failure kind);

} // namespace flow
