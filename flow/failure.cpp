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
    // Reached only for a value outside the three enumerators.
    return "unknown";
}

std::string failure_message(Failure kind, std::string_view separator) {
    // With the separator "," the example reads "12,5"; only the conversion message uses it.
    const std::string example = "12" + std::string(separator) + "5";
    switch (kind) {
    case Failure::conversion:
        // TRANSLATORS: %1 is a fill time with the reader's decimal separator, "12.5" or "12,5".
        return text::fill(
            text::tr("The fill time must be a number of seconds, for example 20 or %1."),
            {example});
    case Failure::overflow:
        return text::tr("The fill time is too far out of range to give figures that can be shown. "
                        "Type the number of seconds the container took to fill, for example 20.");
    case Failure::floating_point:
        return text::tr("The fill time is zero or too close to zero to work out a flow. "
                        "Type the number of seconds the container took to fill, for example 20.");
    }
    // Like the fallback name, this is reached only for a value outside the enumerators.
    return text::tr("The calculation failed.");
}

std::string failure_message_english(Failure kind, std::string_view separator) {
    // The object lives until failure_message returns, so every tr() call made inside it runs while
    // the object exists.
    const text::InEnglish english;
    return failure_message(kind, separator);
}

void throw_flow_error(Failure kind) {
    throw FlowError(kind);
}

} // namespace flow
