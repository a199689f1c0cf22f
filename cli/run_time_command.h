// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// rivulox-calc run-time: how long a zone runs, from the emitters' flow (typed, or a
// survey's mean flow and DU_lq), the planting and the plant's water need, in words or
// as JSON for scripts.

#include "cli/survey_command.h"

#include <CLI/CLI.hpp>
#include <string>

struct RunTimeOptions {
    std::string flow;
    std::string flow_unit;
    SurveyOptions survey; // file empty: no survey; and the defaults for its CSV readings
    std::string emitters_per_plant;
    std::string emitter_spacing;
    std::string plant_spacing;
    std::string row_spacing;
    std::string canopy_diameter;
    std::string area;
    std::string et;
    std::string kc;
    std::string cover;
    std::string need;
    std::string du;
    std::string leaching;
    std::string days;
    std::string max_cycle;
    std::string format = "text";
};

// Adds the subcommand and its options to app; the options land in options.
CLI::App* add_run_time_command(CLI::App& app, RunTimeOptions& options);

// Exit status: 0 done, 1 the survey could not be used or the run does not fit in the time
// between irrigations, 2 usage (a bad value). separator: the decimal separator of the text.
int run_run_time(const RunTimeOptions& options, const std::string& separator);
