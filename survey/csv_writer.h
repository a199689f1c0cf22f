// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Readings written as a readings file (CSV, RFC 4180), with their figures: what
// csv_reader.h reads back.

#include "survey/analysis.h"
#include "survey/csv_columns.h"
#include "survey/survey.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace survey {

// The readings with their figures, one row each, then nothing else: the entered columns
// (container, volume and seconds as used, defaults filled in; the rated flow that
// applies; filled "no" or empty; what was typed that is no number, as typed), then
// flow_gal_hr, flow_L_hr, percent_of_mean, percent_of_rated, flag and problem (why the
// reading cannot be used), and the survey's name, place and date. The entered numbers
// in full precision, so that they read back as they were; the figures rounded as the
// window shows them (3.96, not 3.9600000000000004); all with ".". Lines end in CRLF. A text
// cell that a spreadsheet would run as a formula is written behind an apostrophe (see
// needs_formula_mark), which the reader takes off again. It reads back as the same
// readings.
// The pressure readings follow the readings, a row each with its label, note, lateral,
// position, pressure and unit, its problem when it cannot be used, and the survey's name,
// place and date; nothing measured, which makes them read back as pressure readings.
// The columns that are not the survey's own, from the file the readings came from, are
// written in their place with each reading's cells (cells, a row each; missing ones
// empty), behind the same apostrophe.
[[nodiscard]] std::string write_csv(const Survey& survey, const Analysis& analysis,
                                    const OtherColumns& other = {},
                                    const std::vector<OtherCells>& cells = {});

// The same in pieces, for callers that stream their readings: the header line, then a
// line for each reading (survey: its method and details, for the defaults written out).
[[nodiscard]] std::string csv_header(const OtherColumns& other = {});
void append_csv_row(std::string& out, const Survey& survey, const Reading& reading,
                    const ReadingFigures& figures, const OtherColumns& other = {},
                    const OtherCells& cells = {});
// A pressure reading's line, after the readings' (its cells of other columns are empty).
void append_csv_pressure_row(std::string& out, const Survey& survey,
                             const PressureReading& pressure, const OtherColumns& other = {});

// One cell as the rows above write it, for callers that write rows of their own: a text
// behind the formula mark where a spreadsheet would run it and quoted where it needs it;
// a number in full precision with ".", "" when absent.
[[nodiscard]] std::string csv_text_cell(std::string_view text);
[[nodiscard]] std::string csv_number_cell(const std::optional<double>& value);

} // namespace survey
