// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "survey/csv_columns.h"

#include "survey/entry.h"

namespace survey {

// Names are trimmed and compared ignoring case, so " Emitter " matches. Entered fields are tried
// before figures, and each array index is cast to its enum, which relies on each name array
// following its enum's order.
std::optional<CsvColumn> csv_column(std::string_view name) noexcept {
    name = without_blanks(name);
    for (std::size_t c = 0; c < entered_field_names.size(); ++c) {
        if (same_ignoring_case(name, entered_field_names[c])) {
            return static_cast<EnteredField>(c);
        }
    }
    for (std::size_t c = 0; c < csv_figure_names.size(); ++c) {
        if (same_ignoring_case(name, csv_figure_names[c])) {
            return static_cast<CsvFigure>(c);
        }
    }
    return std::nullopt;
}

std::optional<PressureUnit> pressure_column_unit(std::string_view name) noexcept {
    name = without_blanks(name);
    constexpr std::string_view prefix = "pressure_";
    // The name must be longer than the prefix, so "pressure_" alone names no unit; blanks around
    // the whole name were trimmed already.
    if (name.size() <= prefix.size() ||
        !same_ignoring_case(name.substr(0, prefix.size()), prefix)) {
        return std::nullopt;
    }
    const std::string_view unit = name.substr(prefix.size());
    const std::optional<PressureUnit> named = pressure_unit_from_text(unit);
    // "pressure_ psi" is no name of a unit's column.
    return named && unit == without_blanks(unit) ? named : std::nullopt;
}

// The entered field names joined by ", ", for example "emitter, container".
std::string csv_read_columns_text() {
    std::string text;
    for (const std::string_view name : entered_field_names) {
        text += (text.empty() ? "" : ", ") + std::string(name);
    }
    return text;
}

// Leading apostrophes are skipped, so "''=A1" needs the mark too; empty text or text of
// apostrophes alone does not.
bool needs_formula_mark(std::string_view text) noexcept {
    const auto first = text.find_first_not_of('\'');
    if (first == std::string_view::npos) {
        return false;
    }
    const char c = text[first];
    return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r';
}

// Only one apostrophe is taken off, and only before formula text: "'=A1" gives "=A1", "''=A1"
// gives "'=A1", and "'abc" stays as it is.
std::string_view without_formula_mark(std::string_view text) noexcept {
    if (!text.empty() && text.front() == '\'' && needs_formula_mark(text)) {
        text.remove_prefix(1);
    }
    return text;
}

} // namespace survey
