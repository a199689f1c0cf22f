// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// rivulox-calc compare FILE FILE [FILE...]: surveys of one zone compared emitter by
// emitter, the first the earliest, each file read exactly as `survey` reads it.

#include "cli/survey_command.h"

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

struct CompareOptions {
    std::vector<std::string> files;
    SurveyOptions reading; // the reading options, shared with `survey`; its file unused
    std::string format = "text";
};

// Adds the subcommand and its options to app; the options land in options.
CLI::App* add_compare_command(CLI::App& app, CompareOptions& options);

// Exit status as `survey`'s: 0 every row of every file used, 4 some readings not usable,
// 1 a survey with nothing usable or a file unreadable, 2 usage. separator: the decimal
// separator of the text.
int run_compare(const CompareOptions& options, const std::string& separator);
