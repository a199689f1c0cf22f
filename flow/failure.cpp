// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "flow/failure.h"

#include "text/translate.h"

namespace flow {

std::string_view failure_name(Failure kind) noexcept {
    switch (kind) {
    case Failure::conversion:
        return "conversion";
    case Failure::overflow:
        return "overflow";
    case Failure::floating_point:
        return "floating-point";
    }
    return "unknown";
}

namespace {

const char* as_written(const char* text) noexcept {
    return text;
}

// The message through say: text::tr for the reader's language, as_written for English.
std::string failure_words(Failure kind, std::string_view separator,
                          const char* (*say)(const char*) noexcept) {
    const std::string example = "12" + std::string(separator) + "5";
    switch (kind) {
    case Failure::conversion:
        // TRANSLATORS: %1 is a fill time with the reader's decimal separator, "12.5" or "12,5".
        return text::fill(say(RIVULOX_TR_NOOP(
                              "The fill time must be a number of seconds, for example 20 or %1.")),
                          {example});
    case Failure::overflow:
        return say(RIVULOX_TR_NOOP(
            "The fill time is too far out of range to give figures that can be shown. "
            "Type the number of seconds the container took to fill, for example 20."));
    case Failure::floating_point:
        return say(RIVULOX_TR_NOOP(
            "The fill time is zero or too close to zero to work out a flow. "
            "Type the number of seconds the container took to fill, for example 20."));
    }
    return say(RIVULOX_TR_NOOP("The calculation failed."));
}

} // namespace

std::string failure_message(Failure kind, std::string_view separator) {
    return failure_words(kind, separator, text::tr);
}

std::string failure_message_english(Failure kind, std::string_view separator) {
    return failure_words(kind, separator, as_written);
}

void throw_flow_error(Failure kind) {
    throw FlowError(kind);
}

} // namespace flow
