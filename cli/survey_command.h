// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// rivulox-calc survey FILE: the figures of a field survey from a survey document or a
// CSV file of readings, as a table and a summary in words, as CSV, or as JSON for
// scripts.

#include "survey/analysis.h"
#include "survey/csv_reader.h"
#include "survey/survey.h"

#include <CLI/CLI.hpp>
#include <cstddef>
#include <string>
#include <vector>

struct SurveyOptions {
    std::string file;
    std::string container;
    std::string volume_ml;
    std::string seconds;
    std::string rated;
    std::string rated_unit = "gal/hr";
    std::string low;
    std::string high;
    bool summary_only = false;
    std::string format = "text";
    std::string output;
    std::string label_pattern; // "R{lateral}-T{position}-*"
    std::string exponent;      // x of flow = k x pressure^x
    std::string emitter_type;  // "compensating" or "non-compensating"
};

// Adds the subcommand and its options to app; the options land in options.
CLI::App* add_survey_command(CLI::App& app, SurveyOptions& options);

// Adds the options of how a survey's readings are read and judged, those that fill in
// what a file leaves out (--container, --volume-ml, --seconds, --rated, --rated-unit,
// --low, --high), to command: `survey`'s, and every command that reads surveys as it does.
void add_reading_options(CLI::App& command, SurveyOptions& options);

// Exit status: 0 every row used, 4 some readings not usable, 1 nothing usable or the file
// unreadable, 2 usage. separator: the decimal separator of the text report.
int run_survey(const SurveyOptions& options, const std::string& separator);

// A survey as `survey` reads it, with its figures.
struct LoadedSurvey {
    survey::Survey data;
    survey::Analysis analysis;
    std::vector<survey::CsvProblem> skipped;
    std::vector<std::size_t> lines; // the line (CSV) or number (document) of each reading
    bool from_document = false;
    // From a CSV file read with its other columns: those that are not the survey's own,
    // and each reading's cells in them.
    survey::OtherColumns other_columns;
    std::vector<survey::OtherCells> other_cells;
    std::vector<std::string> unknown_columns; // a CSV file's names of no column of readings
    std::string label_fill; // with a label pattern: what it matched, for standard error
};

// A CSV file's first line may name a column the program does not know, misspelt or
// with a hidden character ("emit\0ter"): said on standard error, since its cells are not
// read. file: named in the note when more than one file is read.
void say_unknown_columns(const std::vector<std::string>& names, const std::string& file = {});

// A row that cannot be used, for standard error: "not usable, line 5, seconds: ..." or
// "left out line 9: ...".
[[nodiscard]] std::string problem_line(const survey::CsvProblem& problem);

// Reads options.file (a survey document, a CSV file, or "-" for CSV on standard input)
// with the settings of options, exactly as `survey` does. Throws UsageError (cli/options.h)
// for a bad setting; survey::DocumentError, survey::CsvError or files::FileError when the file
// cannot be read.
[[nodiscard]] LoadedSurvey load_survey(const SurveyOptions& options);
