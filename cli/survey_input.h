// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where `survey` reads from: the file, or standard input for "-", opened once, and the
// settings of the command line that fill in what the file leaves out.

#include "cli/survey_command.h"
#include "survey/csv_reader.h"
#include "survey/label_pattern.h"
#include "survey/source.h"
#include "survey/survey.h"

#include <cstddef>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the command line asks of the survey beside the file.
struct SurveySettings {
    survey::Method defaults; // where the file gives none
    bool container_given = false;
    bool seconds_given = false;
    std::optional<survey::Flow> rated;
    std::optional<double> low;
    std::optional<double> high;
    std::optional<survey::LabelPattern> label_pattern; // fills laterals and positions
    // The emitters' type and exponent, over the document's.
    std::optional<survey::EmitterType> emitter_type;
    std::optional<double> exponent;
};

// Counts what a label pattern matched as the readings come, and keeps the first labels
// that it did not, for the line on standard error.
class LabelTally {
public:
    explicit LabelTally(const SurveySettings& settings) : settings_(settings) {}
    // Places the reading from its label when a pattern is given.
    void place(survey::Reading& reading);
    // "" when no pattern is given.
    [[nodiscard]] std::string text() const;

private:
    const SurveySettings& settings_;
    std::size_t total_ = 0;
    std::size_t matched_ = 0;
    std::vector<std::string> unmatched_;
};

// The settings of options. Throws UsageError for one that cannot be used.
[[nodiscard]] SurveySettings settings_from(const SurveyOptions& options);

// Gives the survey what the settings say and the file does not. Throws UsageError when
// the thresholds cross.
void apply_settings(const SurveySettings& settings, survey::Survey& survey);

// The file, or standard input for "-", opened once: a pipe, a FIFO or a process
// substitution can be read only once, so a second reading of the rows comes from a copy
// kept aside as they were read (a regular file is simply read again).
class SurveyInput {
public:
    explicit SurveyInput(const std::string& file);
    SurveyInput(const SurveyInput&) = delete;
    SurveyInput& operator=(const SurveyInput&) = delete;
    ~SurveyInput();

    [[nodiscard]] bool is_document() const {
        return source_.kind() == survey::SourceKind::document;
    }

    [[nodiscard]] std::string whole() { return source_.whole(); }

    // The bytes of a regular file, standard input too when it is one; 0 for a pipe.
    [[nodiscard]] std::size_t regular_size() const;

    // Gives everything in pieces, from the start each time it is called; keep_copy on
    // the first call when the rows will be read again.
    void read(const std::function<void(std::string_view)>& piece, bool keep_copy = false);

private:
    void keep(std::string_view text);
    void again(const std::function<void(std::string_view)>& piece);

    std::string name_;
    survey::SourceFile source_;
    int passes_ = 0;
    std::FILE* copy_ = nullptr; // of a pipe's bytes, for a second pass
    std::size_t copied_ = 0;
    std::string in_memory_; // the copy when no file can hold it
};

// The readings of a CSV file or of standard input, in pieces.
void stream_csv(SurveyInput& input, survey::CsvReader& reader, bool keep_copy = false);

// The survey held whole, from a document or a CSV file, with the settings applied, and
// with other_columns, a CSV file's columns that are not the survey's own.
[[nodiscard]] LoadedSurvey load_whole(SurveyInput& input, bool from_document,
                                      const SurveySettings& settings, bool other_columns = false);
