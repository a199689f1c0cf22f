// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The columns of a readings file (CSV), which csv_reader.h reads and csv_writer.h
// writes: the entered fields (EnteredField, named by field_name), which the reader
// reads, then the figures and the survey the readings belong to, which it ignores.

#include "survey/survey.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace survey {

// What a readings file gives after the entered fields, in their order: each reading's
// figures, then the survey's name, place and date on every row, so that a row copied
// into another sheet still says where it was measured.
enum class CsvFigure {
    flow_gal_hr,
    flow_L_hr,
    percent_of_mean,
    percent_of_rated,
    flag,
    problem,
    survey_name,
    survey_place,
    survey_date
};
inline constexpr std::array<std::string_view, 9> csv_figure_names = {
    "flow_gal_hr", "flow_L_hr",   "percent_of_mean", "percent_of_rated", "flag",
    "problem",     "survey_name", "survey_place",    "survey_date"};

[[nodiscard]] constexpr std::string_view figure_name(CsvFigure figure) noexcept {
    return csv_figure_names[static_cast<std::size_t>(figure)];
}

using CsvColumn = std::variant<EnteredField, CsvFigure>;

// The number of the survey's own columns, in the order the writer writes them: the
// entered fields, then the figures.
inline constexpr std::size_t own_column_count =
    entered_field_names.size() + csv_figure_names.size();
[[nodiscard]] constexpr std::size_t own_column_number(CsvColumn column) noexcept {
    if (const auto* field = std::get_if<EnteredField>(&column)) {
        return static_cast<std::size_t>(*field);
    }
    return entered_field_names.size() + static_cast<std::size_t>(std::get<CsvFigure>(column));
}

// The columns of a readings file that are not the survey's own ("valve", a notes
// column), so that readings saved as CSV again keep them in their place: each one's name
// (empty for the fields a row has past the header's) and the own column it came after
// (its own_column_number; none when it came before all of them), in the file's order.
// A survey document does not keep them.
struct OtherColumns {
    std::vector<std::string> names;
    std::vector<std::optional<std::size_t>> after;

    [[nodiscard]] bool empty() const noexcept { return names.empty(); }
};
// Each row's cells in those columns, in the same order; a row may have fewer.
using OtherCells = std::vector<std::string>;

// The column a header cell names, in any case, blanks around; nullopt for none.
[[nodiscard]] std::optional<CsvColumn> csv_column(std::string_view name) noexcept;
// A pressure column that names its unit, in any case, blanks around: "pressure_psi",
// "pressure_kpa", "pressure_bar" or "pressure_m" give their unit; nullopt for any other
// name. Its cells are pressures with no pressure_unit column.
[[nodiscard]] std::optional<PressureUnit> pressure_column_unit(std::string_view name) noexcept;
// "emitter, container, volume_ml, ...": the columns the reader reads, for a message.
[[nodiscard]] std::string csv_read_columns_text();

// A text cell that a spreadsheet would run as a formula starts with =, +, -, @, a tab
// or a carriage return. The writer puts such a cell behind an apostrophe ("'=SUM(A1)"),
// and one that already starts with apostrophes before such a character behind one more,
// so that the reader taking one apostrophe off gives back any text.
[[nodiscard]] bool needs_formula_mark(std::string_view text) noexcept;
[[nodiscard]] std::string_view without_formula_mark(std::string_view text) noexcept;

} // namespace survey
