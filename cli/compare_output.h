// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How `compare` shows a comparison: the headlines side by side and the emitters that
// changed as text, everything as JSON for scripts, or a CSV row per label.

#include "survey/compare.h"
#include "survey/survey.h"

#include <string>
#include <vector>

// A survey compared: the file it was read from, its data and figures.
struct ComparedFile {
    std::string file;
    const survey::Survey* survey = nullptr;
};

// Writes the comparison to standard output in format: "text", "csv" or "json".
// separator: the decimal separator of the text.
void print_comparison(const std::vector<ComparedFile>& files, const survey::Comparison& comparison,
                      const std::string& format, const std::string& separator);
