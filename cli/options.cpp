// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/options.h"

#include "survey/entry.h"
#include "text/translate.h"

std::optional<double> read_number(std::string_view text) {
    double value = 0;
    if (survey::parse_number(text, true, value) != survey::Parsed::number) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> option_number(const std::string& text, const std::string& option,
                                    const std::string& example, Quoting quoting) {
    if (text.empty()) {
        return std::nullopt;
    }
    if (const std::string said = survey::thousands_or_decimal_text(text); !said.empty()) {
        // TRANSLATORS: %1 is an option, "--kc"; %2 what to write instead of its number.
        throw UsageError(text::fill(text::tr("%1: %2."), {option, said}));
    }
    const std::optional<double> value = read_number(text);
    if (!value) {
        const std::string shown = files::excerpt(text, quoting.max_characters, quoting.quotes);
        const std::string quoted =
            quoting.quotes == files::Quotes::added ? shown : "\"" + shown + "\"";
        // TRANSLATORS: %1 is an option, "--kc"; %2 the text given, in quotes; %3 a number.
        throw UsageError(text::fill(text::tr("%1: %2 is not a number, for example %3"),
                                    {option, quoted, example}));
    }
    return value;
}
