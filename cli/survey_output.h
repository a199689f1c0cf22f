// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How `survey` shows what it found: a table of the readings and the summary in words, the
// readings as CSV, or everything as JSON for scripts. Each is written as the rows come.

#include "cli/json_output.h"
#include "survey/analysis.h"
#include "survey/csv_reader.h"
#include "survey/diagnosis.h"
#include "survey/survey.h"
#include "survey/to_look_at.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One reading as the reports show it.
struct SurveyRow {
    std::size_t line; // in the CSV file, or the reading's number in a document
    const survey::Reading& reading;
    const survey::ReadingFigures& figures;
};
using SurveyRowVisitor = std::function<void(const SurveyRow&)>;

// Everything a report shows, whichever way the readings arrived.
struct SurveyReport {
    survey::Basis basis = survey::Basis::flow;
    survey::Summary summary;
    std::vector<survey::Note> notes;
    std::vector<survey::CsvProblem> skipped; // the readings not usable, left out of the figures
    survey::Thresholds thresholds;
    // The survey without its readings, which rows gives instead: from the start each
    // time it is called, so that a report can look at them twice (the table, for its
    // widths) without holding them. Empty when only the summary was asked for.
    const survey::Survey* survey = nullptr;
    std::function<void(const SurveyRowVisitor&)> rows;
    // Why the zone is uneven, when any used reading has a lateral.
    std::optional<survey::Diagnosis> diagnosis;
    // The emitters to look at, as the window names them.
    survey::ToLookAt to_look_at;
};

// Writes the report to standard output in format: "text", "csv" or "json". separator: the
// decimal separator of the text.
void print_report(const SurveyReport& report, const std::string& format,
                  const std::string& separator);

// The summary as --format json gives it.
[[nodiscard]] Json summary_json(const survey::Summary& summary);

// For the text on a terminal: the width of a text in characters, not bytes; text from a
// file on one line and with every control character escaped; a label escaped and cut at
// 40 characters, the last one "…", so that one long label does not widen every row.
[[nodiscard]] std::size_t display_width(std::string_view text);
[[nodiscard]] std::string shown_text(std::string text);
[[nodiscard]] std::string label_cell(const std::string& label);
