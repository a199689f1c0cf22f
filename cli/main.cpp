// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later

// rivulox-calc: the emitter's flow on the command line, for one measurement or, with
// --batch, for many at once.

#include "cli/batch.h"
#include "cli/locale_separator.h"
#include "cli/options.h"
#include "flow/failure.h"
#include "flow/flow_computation.h"
#include "rivulox_version.h"
#include "text/translate.h"
#ifdef RIVULOX_SURVEY
#include "cli/compare_command.h"
#include "cli/run_time_command.h"
#include "cli/survey_command.h"
#endif

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>
#include <iostream>
#include <new>
#include <optional>
#include <string>

namespace {

constexpr std::array<std::string_view, 4> units = {"gal/hr", "gal/min", "L/hr", "cm³/s"};

// Prints the texts produced so far, numbers right-aligned above each other.
void print_figures(const std::array<std::optional<std::string>, 4>& figures) {
    std::size_t width = 0;
    for (const auto& figure : figures) {
        width = std::max(width, figure ? figure->size() : 0);
    }
    for (std::size_t i = 0; i < figures.size(); ++i) {
        if (figures[i]) {
            std::cout << std::string(width - figures[i]->size(), ' ') << *figures[i] << ' '
                      << units[i] << '\n';
        }
    }
    std::cout.flush();
}

int calculate(const std::string& time, const std::string& container, const std::string& separator) {
    std::array<std::optional<std::string>, 4> figures;
    try {
        const flow::QuarterCupFigures quarter_cup = flow::compute_quarter_cup(time, separator);
        const bool matched = flow::flow_for_container(
            quarter_cup, container, separator, [&figures](flow::FlowField field, std::string text) {
                figures[static_cast<std::size_t>(field)] = std::move(text);
            });
        if (!matched) {
            std::cerr << "rivulox-calc: \"" << container
                      << "\" is not a container size. Use one of:";
            for (const std::string_view known : flow::container_texts) {
                std::cerr << " \"" << known << '"';
            }
            std::cerr << '\n';
            return no_container;
        }
    } catch (const flow::FlowError& error) {
        print_figures(figures); // what was worked out before the failure
        std::cerr << "rivulox-calc: " << flow::failure_message(error.kind(), separator) << '\n';
        return failed;
    }
    print_figures(figures);
    return std::cout ? ok : failed;
}

int run(int argc, char** argv) {
    CLI::App app{"Works out an irrigation emitter's flow in gal/hr, gal/min, L/hr and cm³/s "
                 "from the seconds it took to fill a container.",
                 "rivulox-calc"};
    app.set_version_flag("--version", "rivulox-calc " RIVULOX_VERSION_TEXT);
    app.footer("Decimal numbers use the separator of your locale (LC_ALL, LC_NUMERIC, LANG).\n"
               "A negative time with no digit after its \"-\" needs \"--\" before it:\n"
               "  rivulox-calc -- -.5\n"
               "Exit status: 0 figures shown, 1 the time gave no figures, 2 usage error,\n"
               "3 unknown container.");

    // A message of the command-line parser names the program, and the command it is
    // about: "rivulox-calc run-time: --need: At Most 1 required but received 2".
    app.failure_message([](const CLI::App* parsed, const CLI::Error& error) {
        std::string name = parsed->get_name();
        for (const CLI::App* command : parsed->get_subcommands()) {
            name += " " + command->get_name();
        }
        return name + ": " + error.what() + "\nRun " + name + " --help for more information.\n";
    });

    std::string time;
    std::string container{flow::container_texts[0]};
    bool batch_mode = false;
    app.add_option("TIME", time, "Seconds the container took to fill, for example 20 or 12.5");
    app.add_option("CONTAINER", container, flow::container_choices_text())->capture_default_str();
    app.add_flag("--batch", batch_mode,
                 "Read lines TIME<TAB>CONTAINER from standard input and write one line of "
                 "tab-separated fields for each: status, gal/hr, gal/min, L/hr, cm³/s, message");

#ifdef RIVULOX_SURVEY
    SurveyOptions survey_options;
    CLI::App* survey_command = add_survey_command(app, survey_options);
    RunTimeOptions run_time_options;
    CLI::App* run_time_command = add_run_time_command(app, run_time_options);
    CompareOptions compare_options;
    CLI::App* compare_command = add_compare_command(app, compare_options);
#endif

    try {
        app.parse(argc, argv);
#ifdef RIVULOX_SURVEY
        if (survey_command->parsed()) {
            if (app.count("TIME") > 0 || batch_mode) {
                throw CLI::ArgumentMismatch("survey takes no TIME, CONTAINER or --batch");
            }
            return run_survey(survey_options, locale_decimal_separator());
        }
        if (run_time_command->parsed()) {
            if (app.count("TIME") > 0 || batch_mode) {
                throw CLI::ArgumentMismatch("run-time takes no TIME, CONTAINER or --batch");
            }
            return run_run_time(run_time_options, locale_decimal_separator());
        }
        if (compare_command->parsed()) {
            if (app.count("TIME") > 0 || batch_mode) {
                throw CLI::ArgumentMismatch("compare takes no TIME, CONTAINER or --batch");
            }
            return run_compare(compare_options, locale_decimal_separator());
        }
#endif
        if (batch_mode && app.count("TIME") > 0) {
            throw CLI::ArgumentMismatch("--batch reads its measurements from standard input; "
                                        "give no TIME or CONTAINER with it");
        }
        if (!batch_mode && app.count("TIME") == 0) {
            throw CLI::RequiredError("TIME (the seconds it took to fill the container)");
        }
    } catch (const CLI::ParseError& error) {
        const int status = app.exit(error);
        return status == 0 ? ok : usage;
    }

    const std::string separator = locale_decimal_separator();
    if (batch_mode) {
        if (!batch::run(stdin, stdout, separator)) {
            std::perror("rivulox-calc: --batch could not read its input or write its answers");
            return failed;
        }
        return ok;
    }
    return calculate(time, container, separator);
}

} // namespace

int main(int argc, char** argv) {
    // Whatever goes wrong ends in words and a failure status, never in an abort.
    try {
        text::set_up_catalogue(text::catalogue_folder());
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::cerr << "rivulox-calc: there is not enough memory to finish; free some memory, or "
                     "give a smaller file\n";
    } catch (const std::exception& error) {
        std::cerr << "rivulox-calc: stopped by an unexpected error: " << error.what() << '\n';
    } catch (...) {
        std::cerr << "rivulox-calc: stopped by an unexpected error\n";
    }
    return failed;
}
