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
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
            std::string known;
            for (const std::string_view name : flow::container_texts) {
                known += (known.empty() ? "\"" : " \"") + std::string(name) + '"';
            }
            // TRANSLATORS: %1 is what was typed; %2 the container sizes, each in quotes,
            // as they must be typed: "1/4 cup" "1/3 cup" ...
            const char* pattern = text::tr("\"%1\" is not a container size. Use one of: %2");
            std::cerr << "rivulox-calc: " << text::fill(pattern, {container, known}) << '\n';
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

// The values in `message` where the pattern has %1, %2 ...: "FILE is required" read
// with "%1 is required" gives {"FILE"}; nothing when the text between them differs.
std::optional<std::vector<std::string>> values_in(std::string_view message,
                                                  std::string_view pattern) {
    std::vector<std::string> values;
    std::size_t at = 0; // in message
    while (!pattern.empty()) {
        const std::size_t mark = pattern.find('%');
        const std::string_view literal = pattern.substr(0, mark);
        if (message.substr(at, literal.size()) != literal) {
            return std::nullopt;
        }
        at += literal.size();
        if (mark == std::string_view::npos) {
            return at == message.size() ? std::optional(values) : std::nullopt;
        }
        pattern.remove_prefix(mark + 2); // "%1"
        const std::string_view next = pattern.substr(0, pattern.find('%'));
        const std::size_t end = next.empty() ? message.size() : message.find(next, at);
        if (end == std::string_view::npos) {
            return std::nullopt;
        }
        values.emplace_back(message.substr(at, end - at));
        at = end;
    }
    return at == message.size() ? std::optional(values) : std::nullopt;
}

template <typename Kind> bool is(const CLI::Error& error) {
    return dynamic_cast<const Kind*>(&error) != nullptr;
}

// The pattern filled with up to three values.
std::string filled(const char* pattern, const std::vector<std::string>& values) {
    switch (values.size()) {
    case 1:
        return text::fill(pattern, {values[0]});
    case 2:
        return text::fill(pattern, {values[0], values[1]});
    default:
        return text::fill(pattern, {values.at(0), values.at(1), values.at(2)});
    }
}

// A message of the command-line parser, which it writes in English, in the reader's
// language: the same words in English, a whole sentence in Spanish. A message it does
// not know stays as the parser wrote it.
std::string parser_message(const CLI::Error& error) {
    const std::string english = error.what();
    // CLI11's messages, their values as %1, %2, %3.
    std::vector<const char*> patterns;
    if (is<CLI::RequiredError>(error)) {
        // TRANSLATORS: %1 is an option, or the name of a value: FILE, TIME.
        patterns.push_back(RIVULOX_TR_NOOP("%1 is required"));
    } else if (is<CLI::ExtrasError>(error)) {
        // TRANSLATORS: %1 is what was typed that the command does not take.
        patterns.push_back(RIVULOX_TR_NOOP("The following argument was not expected: %1"));
        // TRANSLATORS: %1 is what was typed that the command does not take.
        patterns.push_back(RIVULOX_TR_NOOP("The following arguments were not expected: %1"));
    } else if (is<CLI::ValidationError>(error)) {
        // TRANSLATORS: %1 is an option, %2 the value given, %3 the values it takes:
        // "--format: xml not in {text,csv,json}".
        patterns.push_back(RIVULOX_TR_NOOP("%1: %2 not in %3"));
    } else if (is<CLI::ArgumentMismatch>(error)) {
        // TRANSLATORS: %1 is an option given more often than it may be, %2 how often it
        // may be, %3 how often it was: "--low: At Most 1 required but received 2".
        patterns.push_back(RIVULOX_TR_NOOP("%1: At Most %2 required but received %3"));
        // TRANSLATORS: %1 is the name of the values, %2 how many are needed at least, %3
        // how many were given: "FILE: At least 2 required but received 1".
        patterns.push_back(RIVULOX_TR_NOOP("%1: At least %2 required but received %3"));
        if (const auto values = values_in(english, "%1: %2 required %3 missing")) {
            const std::size_t n = std::strtoull(values->at(1).c_str(), nullptr, 10);
            // TRANSLATORS: %1 is an option given with no value, %2 how many values it
            // takes, %3 their kind as the help names it (TEXT, VALUE, N): "--low: 1
            // required TEXT missing". English has one form for every number.
            const char* pattern =
                text::trn("%1: %2 required %3 missing", "%1: %2 required %3 missing", n);
            return filled(pattern, *values);
        }
    } else if (is<CLI::ConversionError>(error)) {
        // TRANSLATORS: %1 is an option that takes no value, %2 the value given to it.
        patterns.push_back(RIVULOX_TR_NOOP("Could not convert: %1 = %2"));
    }
    for (const char* pattern : patterns) {
        if (const auto values = values_in(english, pattern)) {
            return filled(text::tr(pattern), *values);
        }
    }
    return english;
}

// CLI11's own words in the help (the headings and marks it writes around ours) and our
// groups' names, in the reader's language. Called with every command added.
void translate_help(CLI::App& app) {
    const std::shared_ptr<CLI::FormatterBase> formatter = app.get_formatter();
    for (const char* label : {RIVULOX_TR_NOOP("Usage"), RIVULOX_TR_NOOP("OPTIONS"),
                              RIVULOX_TR_NOOP("SUBCOMMAND"), RIVULOX_TR_NOOP("SUBCOMMANDS"),
                              RIVULOX_TR_NOOP("REQUIRED"), RIVULOX_TR_NOOP("Positionals")}) {
        formatter->label(label, text::tr(label));
    }
    // A command's -h,--help is made before it takes the group of its options.
    for (CLI::App* command : app.get_subcommands({})) {
        command->get_help_ptr()->group(app.get_help_ptr()->get_group());
    }
}

int run(int argc, char** argv) {
    CLI::App app{text::tr("Works out an irrigation emitter's flow in gal/hr, gal/min, L/hr and "
                          "cm³/s from the seconds it took to fill a container."),
                 "rivulox-calc"};
    // Every command takes these, and its options' group, when it is added.
    app.option_defaults()->group(text::tr("Options"));
    app.set_help_flag("-h,--help", text::tr("Print this help message and exit"));
    app.group(text::tr("Subcommands"));
    app.set_version_flag("--version", "rivulox-calc " RIVULOX_VERSION_TEXT,
                         text::tr("Display program version information and exit"));
    app.footer(text::tr("Decimal numbers use the separator of your locale (LC_ALL, LC_NUMERIC, "
                        "LANG).\n"
                        "A negative time with no digit after its \"-\" needs \"--\" before it:\n"
                        "  rivulox-calc -- -.5\n"
                        "Exit status: 0 figures shown, 1 the time gave no figures, 2 usage "
                        "error,\n"
                        "3 unknown container."));

    // A message of the command-line parser names the program, and the command it is
    // about: "rivulox-calc run-time: --need: At Most 1 required but received 2".
    app.failure_message([](const CLI::App* parsed, const CLI::Error& error) {
        std::string name = parsed->get_name();
        for (const CLI::App* command : parsed->get_subcommands()) {
            name += " " + command->get_name();
        }
        // TRANSLATORS: %1 is the command: "rivulox-calc survey".
        const char* run_help = text::tr("Run %1 --help for more information.");
        return name + ": " + parser_message(error) + "\n" + text::fill(run_help, {name}) + "\n";
    });

    std::string time;
    std::string container{flow::container_texts[0]};
    bool batch_mode = false;
    // TRANSLATORS: %1 is a decimal number with the reader's separator, "12.5" or "12,5".
    const char* time_help = text::tr("Seconds the container took to fill, for example 20 or %1");
    app.add_option("TIME", time, text::fill(time_help, {"12" + locale_decimal_separator() + "5"}));
    app.add_option("CONTAINER", container, flow::container_choices_text())->capture_default_str();
    app.add_flag("--batch", batch_mode,
                 text::tr("Read lines TIME<TAB>CONTAINER from standard input and write one "
                          "line of tab-separated fields for each: status, gal/hr, gal/min, "
                          "L/hr, cm³/s, message"));

#ifdef RIVULOX_SURVEY
    SurveyOptions survey_options;
    CLI::App* survey_command = add_survey_command(app, survey_options);
    RunTimeOptions run_time_options;
    CLI::App* run_time_command = add_run_time_command(app, run_time_options);
    CompareOptions compare_options;
    CLI::App* compare_command = add_compare_command(app, compare_options);
#endif
    translate_help(app);

    try {
        app.parse(argc, argv);
#ifdef RIVULOX_SURVEY
        for (const CLI::App* command : {survey_command, run_time_command, compare_command}) {
            if (command->parsed() && (app.count("TIME") > 0 || batch_mode)) {
                // TRANSLATORS: %1 is the command: survey, run-time or compare.
                const char* pattern = text::tr("%1 takes no TIME, CONTAINER or --batch");
                throw CLI::ArgumentMismatch(text::fill(pattern, {command->get_name()}));
            }
        }
        if (survey_command->parsed()) {
            return run_survey(survey_options, locale_decimal_separator());
        }
        if (run_time_command->parsed()) {
            return run_run_time(run_time_options, locale_decimal_separator());
        }
        if (compare_command->parsed()) {
            return run_compare(compare_options, locale_decimal_separator());
        }
#endif
        if (batch_mode && app.count("TIME") > 0) {
            throw CLI::ArgumentMismatch(text::tr("--batch reads its measurements from standard "
                                                 "input; give no TIME or CONTAINER with it"));
        }
        if (!batch_mode && app.count("TIME") == 0) {
            throw CLI::RequiredError(text::tr("TIME (the seconds it took to fill the container)"));
        }
    } catch (const CLI::ParseError& error) {
        const int status = app.exit(error);
        return status == 0 ? ok : usage;
    }

    const std::string separator = locale_decimal_separator();
    if (batch_mode) {
        if (!batch::run(stdin, stdout, separator)) {
            const int error = errno;
            // TRANSLATORS: %1 is the system's reason: "No space left on device".
            const char* pattern =
                text::tr("--batch could not read its input or write its answers: %1");
            std::cerr << "rivulox-calc: " << text::fill(pattern, {std::strerror(error)}) << '\n';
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
        std::cerr << "rivulox-calc: "
                  << text::tr("there is not enough memory to finish; free some memory, or give "
                              "a smaller file")
                  << '\n';
    } catch (const std::exception& error) {
        // TRANSLATORS: %1 is the error's own words.
        const char* pattern = text::tr("stopped by an unexpected error: %1");
        std::cerr << "rivulox-calc: " << text::fill(pattern, {error.what()}) << '\n';
    } catch (...) {
        std::cerr << "rivulox-calc: " << text::tr("stopped by an unexpected error") << '\n';
    }
    return failed;
}
