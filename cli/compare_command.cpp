// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/compare_command.h"

// The command itself: its options, reading each file as `survey` does, and the exit
// status. The comparison is the survey library's, its formats in compare_output.

#include "cli/compare_output.h"
#include "cli/options.h"
#include "cli/survey_input.h"
#include "files/atomic_file.h"
#include "files/escape.h"
#include "survey/compare.h"
#include "text/translate.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>

namespace {

// "\"before.csv\"", for the messages about one of the files.
std::string quoted_file(const std::string& file) {
    // Every message about one file shows the name through files::excerpt with the same limit of 80
    // and added quotes, so all of them look alike.
    return files::excerpt(file, 80, files::Quotes::added);
}

} // namespace

// Binds the command's arguments into options, which CLI11 fills during parsing; run_compare reads
// only that struct afterwards, so both must use the same CompareOptions object.
CLI::App* add_compare_command(CLI::App& app, CompareOptions& options) {
    CLI::App* command = app.add_subcommand(
        "compare",
        text::tr("Surveys of one zone compared emitter by emitter, matched by label: the change of "
                 "DU_lq, CV, mean flow, Us, CU and the low and high counts from the first survey "
                 "to the last, and which emitters were fixed, are still low or high, or are newly "
                 "so"));
    // FILE is required and takes at least two values with no practical upper limit, so a single
    // survey is a usage error before run_compare runs.
    command
        ->add_option("FILE", options.files,
                     text::tr("Two survey documents or CSV files or more, mixed as they come, the "
                              "earliest first; - for CSV on standard input, once"))
        ->required()
        ->expected(2, CLI::detail::expected_max_vector_size);
    add_reading_options(*command, options.reading);
    // Only the three listed names pass the check; capture_default_str makes the help show whatever
    // options.format held before parsing.
    command->add_option("--format", options.format, text::tr("text, csv or json"))
        ->check(CLI::IsMember({"text", "csv", "json"}))
        ->capture_default_str();
    command->footer(text::tr(
        "Each file is read as `rivulox-calc survey` reads it, with the same options. Exit status: "
        "0 every row of every file used, 4 some readings not usable (they are listed on standard "
        "error and left out of their survey's figures), 1 a survey with no usable reading or a "
        "file unreadable, 2 usage error."));
    return command;
}

int run_compare(const CompareOptions& options, const std::string& separator) {
    std::string reading_file; // the file being read, for a message that names none
    try {
        (void)settings_from(options.reading); // a bad setting is told before any file is read
        // Standard input can be consumed only once, so a second "-" would read an empty stream; it
        // is refused as a usage error before any file is opened.
        if (std::count(options.files.begin(), options.files.end(), "-") > 1) {
            throw UsageError(
                text::tr("standard input (-) can be read once: give it as one FILE at most"));
        }
        std::vector<LoadedSurvey> loaded;
        loaded.reserve(options.files.size());
        for (const std::string& file : options.files) {
            // Each file gets its own copy of the shared reading options with only the file
            // changed, so every survey is read with identical settings.
            SurveyOptions reading = options.reading;
            reading.file = file;
            // Set before loading so that a reader error caught below can name the file that
            // failed.
            reading_file = file;
            loaded.push_back(load_survey(reading));
            say_unknown_columns(loaded.back().unknown_columns, file);
            if (!loaded.back().from_document) {
                // The rows the reader could not read count as not usable, as in `survey`.
                loaded.back().analysis.summary.unusable_count = loaded.back().skipped.size();
            }
        }
        // Cleared so that an error thrown later, by the comparison or the output, is not blamed on
        // the last file read.
        reading_file.clear();

        std::vector<survey::SurveyWithFigures> given;
        std::vector<ComparedFile> files;
        // given and files keep pointers into loaded, which is not resized after this point; adding
        // to loaded here would leave them dangling.
        for (std::size_t s = 0; s < loaded.size(); ++s) {
            given.push_back({&loaded[s].data, &loaded[s].analysis});
            files.push_back({options.files[s], &loaded[s].data});
        }
        const survey::Comparison comparison = survey::compare(given);
        print_comparison(files, comparison, options.format, separator);
        // Flushed before anything goes to standard error, so the problems follow the comparison
        // and a failed write shows in std::cout's state checked below.
        std::cout.flush();

        bool any_skipped = false;
        bool any_empty = false;
        for (std::size_t s = 0; s < loaded.size(); ++s) {
            for (const survey::CsvProblem& problem : loaded[s].skipped) {
                std::cerr << "rivulox-calc: " << quoted_file(options.files[s]) << ": "
                          << problem_line(problem) << '\n';
                any_skipped = true;
            }
        }
        // summaries is indexed like the files: a count of 0 means the survey had no usable
        // reading.
        for (std::size_t s = 0; s < loaded.size(); ++s) {
            if (comparison.summaries[s].count == 0) {
                // TRANSLATORS: %1 is the file, in quotes.
                const char* pattern =
                    text::tr("%1: no reading can be used, so the survey has no figures to compare");
                std::cerr << "rivulox-calc: "
                          << text::fill(pattern, {quoted_file(options.files[s])}) << '\n';
                any_empty = true;
            }
        }
        // Status precedence: a failed write or an empty survey gives 1, which outranks 4 for
        // skipped readings; 0 only when neither applies.
        if (!std::cout) {
            std::cerr << "rivulox-calc: " << text::tr("could not write the comparison") << '\n';
            return failed;
        }
        if (any_empty) {
            return failed;
        }
        return any_skipped ? some_unusable : ok;
    } catch (const UsageError& error) {
        std::cerr << "rivulox-calc compare: " << error.what() << '\n';
        return usage;
    } catch (const files::FileError& error) {
        std::cerr << "rivulox-calc: " << error.what() << '\n'; // names the file
        return failed;
    } catch (const std::runtime_error& error) {
        // DocumentError, CsvError: the file cannot be read at all.
        std::cerr << "rivulox-calc: "
                  << (reading_file.empty() ? "" : quoted_file(reading_file) + ": ") << error.what()
                  << '\n';
        return failed;
    }
}
