// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/survey_command.h"

#include "flow/flow_computation.h"

// The command itself: its options, the choice between streaming a CSV file and holding the
// survey whole, saving with --output, and the exit status. Reading the file and the
// settings is in survey_input, the report's formats in survey_output.

#include "cli/options.h"
#include "cli/survey_input.h"
#include "cli/survey_output.h"
#include "files/atomic_file.h"
#include "files/escape.h"
#include "survey/analysis.h"
#include "survey/csv_columns.h"
#include "survey/csv_reader.h"
#include "survey/csv_writer.h"
#include "survey/diagnosis.h"
#include "survey/document.h"
#include "survey/to_look_at.h"
#include "text/translate.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

int finish(const SurveyReport& report, const SurveyOptions& options, const std::string& separator) {
    print_report(report, options.format, separator);
    std::cout.flush();
    for (const survey::CsvProblem& problem : report.skipped) {
        std::cerr << "rivulox-calc: " << problem_line(problem) << '\n';
    }
    if (!std::cout) {
        std::cerr << "rivulox-calc: " << text::tr("could not write the report") << '\n';
        return failed;
    }
    if (report.summary.count == 0) {
        std::cerr << "rivulox-calc: " << text::tr("no reading can be used, so there are no figures")
                  << '\n';
        return failed;
    }
    return report.skipped.empty() ? ok : some_unusable;
}

// Saving over the CSV file that was read keeps every reading, the unusable ones with what
// was typed, but would drop the rows that the reader left out (a row too long to be a
// reading, the rest of a file after a quote never closed); refuses before anything is
// written. The same file may go by another name: a link, or a second name of the same
// file.
void refuse_to_drop_rows(const SurveyOptions& options,
                         const std::vector<survey::CsvProblem>& problems) {
    std::vector<survey::CsvProblem> skipped;
    std::copy_if(problems.begin(), problems.end(), std::back_inserter(skipped),
                 [](const survey::CsvProblem& problem) { return problem.left_out; });
    std::error_code error;
    if (skipped.empty() || options.file == "-" ||
        !std::filesystem::equivalent(options.file, options.output, error) || error) {
        return;
    }
    const std::size_t n = skipped.size();
    // TRANSLATORS: %1 is the file, %2 how many of its rows are no readings, %3 why the
    // first of them is not ("line 7: a quote is never closed"), with ", ..." after it
    // when there are more.
    const char* pattern =
        text::trn("--output \"%1\" is the file being read, and %2 row of it cannot be read as "
                  "readings (%3); saving over it would lose that row, so nothing was saved. "
                  "Save to another file, or correct the file first.",
                  "--output \"%1\" is the file being read, and %2 rows of it cannot be read as "
                  "readings (%3); saving over it would lose those rows, so nothing was saved. "
                  "Save to another file, or correct the file first.",
                  n);
    throw std::runtime_error(
        text::fill(pattern, {options.output, std::to_string(n),
                             skipped.front().text() + (n > 1 ? ", ..." : "")}));
}

// "\"valve\", \"notes\" and 2 unnamed columns", for the note on what a document
// leaves out.
std::string other_columns_text(const survey::OtherColumns& other) {
    std::vector<std::string> parts;
    std::size_t unnamed = 0;
    for (const std::string& name : other.names) {
        if (name.empty()) {
            ++unnamed;
        } else if (parts.size() < 5) {
            parts.push_back("\"" + files::excerpt(name, 40) + "\"");
        } else if (parts.size() == 5) {
            // TRANSLATORS: the last of a list of columns, for those after the fifth.
            parts.emplace_back(text::tr("others"));
        }
    }
    if (unnamed > 0) {
        parts.push_back(text::fill(text::trn("%1 unnamed column", "%1 unnamed columns", unnamed),
                                   {std::to_string(unnamed)}));
    }
    if (parts.size() < 2) {
        return parts.empty() ? std::string() : parts.front();
    }
    std::string head;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        head += (i == 0 ? "" : ", ") + parts[i];
    }
    // TRANSLATORS: the end of a list: %1 is its first items, joined by ", ", %2 its last.
    return text::fill(text::tr("%1 and %2"), {head, parts.back()});
}

} // namespace

std::string problem_line(const survey::CsvProblem& problem) {
    if (problem.left_out) {
        // TRANSLATORS: %1 is where and why: "line 9: the row is longer than 1 MB".
        return text::fill(text::tr("left out %1"), {problem.text()});
    }
    // TRANSLATORS: %1 is where and why: "line 5, seconds: \"1m20\" is not a number of
    // seconds, for example 80".
    return text::fill(text::tr("not usable, %1"), {problem.text()});
}

void say_unknown_columns(const std::vector<std::string>& names, const std::string& file) {
    if (names.empty()) {
        return;
    }
    std::string listed;
    for (std::size_t i = 0; i < names.size() && i < 5; ++i) {
        listed += (i == 0 ? "" : ", ") + files::excerpt(names[i], 40, files::Quotes::added);
    }
    if (names.size() > 5) {
        listed += ", ...";
    }
    std::string names_text;
    if (file.empty()) {
        // TRANSLATORS: %1 is the names on the first line that are no columns of readings,
        // in quotes, ", ..." after the fifth.
        const char* pattern = text::trn("note: the first line names %1, which is no column of "
                                        "readings; its cells are not read.",
                                        "note: the first line names %1, which are no columns of "
                                        "readings; their cells are not read.",
                                        names.size());
        names_text = text::fill(pattern, {listed});
    } else {
        // TRANSLATORS: %1 is the file in quotes; %2 the names on its first line that are
        // no columns of readings, in quotes, ", ..." after the fifth.
        const char* pattern = text::trn("note: the first line of %1 names %2, which is no column "
                                        "of readings; its cells are not read.",
                                        "note: the first line of %1 names %2, which are no "
                                        "columns of readings; their cells are not read.",
                                        names.size());
        names_text = text::fill(pattern, {files::excerpt(file, 80, files::Quotes::added), listed});
    }
    // TRANSLATORS: %1 is the names of the columns, as they are written in the file.
    const char* columns = text::tr("The columns of readings are: %1.");
    std::cerr << "rivulox-calc: " << names_text << ' '
              << text::fill(columns, {survey::csv_read_columns_text()}) << '\n';
}

namespace {

bool document_output(const SurveyOptions& options) {
    return !options.output.empty() && std::filesystem::path(options.output).extension() != ".csv";
}

void say_columns_left_out(const SurveyOptions& options, const survey::OtherColumns& other) {
    if (!other.empty()) {
        // TRANSLATORS: %1 is the columns ("\"valve\", \"notes\" and 2 unnamed columns"),
        // %2 the file read, %3 the survey document saved.
        const char* pattern = text::tr("a survey document keeps only the survey's own columns: "
                                       "%1 of \"%2\" are not in \"%3\". Save to a .csv file to "
                                       "keep them.");
        std::cerr << "rivulox-calc: "
                  << text::fill(pattern,
                                {other_columns_text(other), files::excerpt(options.file, 80),
                                 files::excerpt(options.output, 80)})
                  << '\n';
    }
}

void write_output(const SurveyOptions& options, const LoadedSurvey& loaded) {
    const std::filesystem::path path(options.output);
    if (!document_output(options)) {
        files::write_file_atomically(path,
                                     survey::write_csv(loaded.data, loaded.analysis,
                                                       loaded.other_columns, loaded.other_cells));
        return;
    }
    survey::save_document(path, loaded.data);
    say_columns_left_out(options, loaded.other_columns);
}

// A CSV file saved as a document as its rows are read again, never held whole: the
// readings of a million rows took 600 MB. data: the survey without its readings.
void write_document_from_csv(const SurveyOptions& options, SurveyInput& input,
                             const survey::Survey& data, const SurveySettings& settings) {
    survey::OtherColumns other;
    survey::save_document(options.output, data, [&](const survey::ReadingVisitor& visit) {
        survey::Reading placed;
        survey::CsvReader again(
            data.method,
            [&visit, &settings, &placed](std::size_t, const survey::Reading& r,
                                         const survey::ReadingFlow&) {
                if (!settings.label_pattern) {
                    visit(r);
                    return;
                }
                placed = r;
                survey::place_from_label(*settings.label_pattern, placed);
                visit(placed);
            },
            survey::longest_csv_row, survey::CsvTexts::with_other_columns);
        stream_csv(input, again);
        other = again.other_columns();
    });
    say_columns_left_out(options, other);
}

// The rows of a survey held whole: a document, or a CSV file to be saved with --output.
void rows_of(const survey::Survey& data, const survey::Analysis& analysis,
             const std::vector<std::size_t>& lines, SurveyReport& report) {
    report.rows = [&data, &analysis, &lines](const SurveyRowVisitor& visit) {
        for (std::size_t i = 0; i < data.readings.size(); ++i) {
            visit(SurveyRow{lines[i], data.readings[i], analysis.readings[i]});
        }
    };
}

void say_label_fill(const std::string& text) {
    if (!text.empty()) {
        std::cerr << "rivulox-calc: " << text << '\n';
    }
}

} // namespace

LoadedSurvey load_survey(const SurveyOptions& options) {
    const SurveySettings settings = settings_from(options);
    SurveyInput input(options.file);
    const bool from_document = input.is_document();
    return load_whole(input, from_document, settings);
}

void add_reading_options(CLI::App& command, SurveyOptions& options) {
    // TRANSLATORS: %1 is the container sizes as they are typed, in quotes.
    const char* container = text::tr("The container of readings that name none: %1");
    command.add_option("--container", options.container,
                       text::fill(container, {flow::container_choices_text(true)}));
    command.add_option("--volume-ml", options.volume_ml,
                       text::tr("The container's volume in mL, for readings that name none"));
    command.add_option(
        "--seconds", options.seconds,
        text::tr("A catch time: each reading gives the mL caught in this many seconds"));
    command.add_option("--rated", options.rated, text::tr("The emitters' rated flow"));
    command.add_option("--rated-unit", options.rated_unit, text::tr("gal/hr or L/hr"))
        ->check(CLI::IsMember({"gal/hr", "L/hr"}))
        ->capture_default_str();
    command.add_option("--low", options.low,
                       text::tr("Flag a reading low below this percent of the mean (default 85)"));
    command.add_option(
        "--high", options.high,
        text::tr("Flag a reading high above this percent of the mean (default 115)"));
}

CLI::App* add_survey_command(CLI::App& app, SurveyOptions& options) {
    CLI::App* command = app.add_subcommand(
        "survey", text::tr("The figures of a field survey: each emitter's flow, the zone's mean, "
                           "spread and distribution uniformity, from a survey document or a CSV "
                           "file"));
    // TRANSLATORS: %1 is the names of the columns, as they are written in the file.
    const char* file = text::tr("A survey document (.rivulox-survey), a CSV file with a header "
                                "line (%1), or - for CSV on standard input");
    command->add_option("FILE", options.file, text::fill(file, {survey::csv_read_columns_text()}))
        ->required();
    add_reading_options(*command, options);
    command->add_option("--label-pattern", options.label_pattern,
                        // TRANSLATORS: {lateral}, {position} and * are typed as they are.
                        text::tr("Fill each reading's lateral and position from its label, for "
                                 "example R{lateral}-T{position}-* for \"R3-T07-N\" ({lateral}: "
                                 "the text there; {position}: a number; *: anything)"));
    command
        ->add_option("--emitter-type", options.emitter_type,
                     // TRANSLATORS: compensating and non-compensating are typed as they are.
                     text::tr("The emitters' type, for the pressure part and the emitter part: "
                              "compensating (pressure-compensating, exponent 0) or "
                              "non-compensating (exponent 0.5)"))
        ->check(CLI::IsMember({"compensating", "non-compensating"}));
    command->add_option("--exponent", options.exponent,
                        text::tr("The emitters' exponent x (flow = k x pressure^x), 0 to 1.2; "
                                 "over the type's"));
    command->add_flag("--summary", options.summary_only,
                      text::tr("The figures without the readings"));
    command->add_option("--format", options.format, text::tr("text, csv or json"))
        ->check(CLI::IsMember({"text", "csv", "json"}))
        ->capture_default_str();
    command
        ->add_option("--output", options.output,
                     text::tr("Also save the survey to this file: CSV (.csv) or a survey "
                              "document (.rivulox-survey)"))
        ->check([](const std::string& path) -> std::string {
            const auto extension = std::filesystem::path(path).extension();
            return extension == ".csv" || extension == survey::document_extension
                       ? std::string()
                       : text::tr("the file must end in .csv or .rivulox-survey");
        });
    command->footer(
        text::tr("Exit status: 0 every row used, 4 some readings not usable (they are listed on "
                 "standard error, kept in --output and left out of the figures, which are "
                 "provisional), 1 nothing usable or the file unreadable, 2 usage error."));
    return command;
}

int run_survey(const SurveyOptions& options, const std::string& separator) {
    // Ctrl+C, or the session ending, in the middle of --output leaves no half-written copy.
    files::remove_unfinished_copies_on_signals();
    try {
        const SurveySettings settings = settings_from(options);
        SurveyInput input(options.file);
        const bool from_document = input.is_document();
        SurveyReport report;

        // A CSV file streams through, saved as a document too; only a CSV file saved as
        // CSV again is held whole, for its other columns.
        if (!from_document && (options.output.empty() || document_output(options))) {
            survey::Survey data;
            data.method = settings.defaults;
            apply_settings(settings, data);
            report.survey = &data;
            report.thresholds = data.thresholds;
            // A million rows stream through: only their flows are kept, and the rows are
            // read again for the report once the zone's figures are known.
            survey::Values values;
            // Room for a reading every 8 bytes ("E1,22.3" and its line break), up to 16
            // million: the flows are then not copied each time their vector doubles, and
            // room never written to takes no memory.
            values.flows_L_hr.reserve(std::min(input.regular_size() / 8, std::size_t{1} << 24));
            std::size_t excluded = 0;
            bool any_rated = false;
            survey::LookAlikeLabels labels;
            LabelTally label_fill(settings);
            survey::Reading placed;
            survey::PlacedValues laterals; // where each used reading was taken
            survey::ReadingsToLookAt to_look_at;
            std::size_t number = 0; // of the reading, every one counted
            const auto keep_flow = [&](std::size_t, const survey::Reading& read,
                                       const survey::ReadingFlow& flow) {
                ++number;
                labels.add(read.emitter);
                const survey::Reading* reading = &read;
                if (settings.label_pattern) {
                    placed = read;
                    label_fill.place(placed);
                    reading = &placed;
                }
                const survey::Reading& r = *reading;
                laterals.add_pressure_at(r);
                if (!r.excluded.empty()) {
                    ++excluded;
                    return;
                }
                if (flow.problem_field) {
                    return; // counted among the reader's problems
                }
                values.used_default_container =
                    values.used_default_container || flow.used_default_container;
                const std::optional<double> rated = survey::rated_L_hr(r, data.details);
                if (rated && !any_rated) {
                    // The readings before the first rated one have none.
                    values.rated_L_hr.assign(values.flows_L_hr.size(), 0);
                    any_rated = true;
                }
                values.flows_L_hr.push_back(*flow.L_hr);
                laterals.add(r, *flow.L_hr, rated);
                to_look_at.add(r.emitter, number, *flow.L_hr, rated);
                if (any_rated) {
                    values.rated_L_hr.push_back(rated.value_or(0));
                }
            };
            survey::CsvReader reader(data.method, keep_flow, survey::longest_csv_row,
                                     survey::CsvTexts::figures_and_labels);
            // A pipe's rows are kept aside to be read again: a label that looks like one
            // further on is only known at the end.
            stream_csv(input, reader, true);
            data.pressures = reader.pressures();
            say_unknown_columns(reader.unknown_columns());
            say_label_fill(label_fill.text());
            if (labels.wants_second_look()) {
                survey::CsvReader again(
                    data.method,
                    [&labels](std::size_t, const survey::Reading& r, const survey::ReadingFlow&) {
                        labels.look_again(r.emitter);
                    },
                    survey::longest_csv_row, survey::CsvTexts::figures_and_labels);
                stream_csv(input, again);
            }
            if (document_output(options)) {
                refuse_to_drop_rows(options, reader.problems());
                write_document_from_csv(options, input, data, settings);
            }
            const survey::ZoneFigures zone =
                survey::zone_figures(std::move(values), data.thresholds);
            report.basis = zone.basis;
            report.summary = zone.summary;
            report.summary.excluded_count = excluded;
            report.summary.unusable_count = reader.problems().size();
            report.notes = zone.notes;
            report.to_look_at = to_look_at.result(zone, data.thresholds);
            if (std::optional<survey::Note> note = labels.note()) {
                report.notes.push_back(std::move(*note));
            }
            report.skipped = reader.problems();
            for (const survey::PressureReading& pressure : data.pressures) {
                laterals.add_pressure(pressure);
            }
            if (!laterals.values().empty()) {
                report.diagnosis = survey::diagnose(laterals, zone, data.thresholds,
                                                    data.layout.emitter_exponent());
            }
            if (!options.summary_only) {
                report.rows = [&input, &data, &zone, &settings](const SurveyRowVisitor& visit) {
                    survey::Reading labelled;
                    survey::CsvReader again(data.method, [&](std::size_t line,
                                                             const survey::Reading& read,
                                                             const survey::ReadingFlow& flow) {
                        const survey::Reading* r = &read;
                        if (settings.label_pattern) {
                            labelled = read;
                            survey::place_from_label(*settings.label_pattern, labelled);
                            r = &labelled;
                        }
                        const survey::ReadingFigures figures =
                            survey::reading_figures(*r, flow, data.details, zone, data.thresholds);
                        visit(SurveyRow{line, *r, figures});
                    });
                    stream_csv(input, again);
                };
            }
            return finish(report, options, separator);
        }

        const LoadedSurvey loaded =
            load_whole(input, from_document, settings, !options.output.empty());
        say_unknown_columns(loaded.unknown_columns);
        say_label_fill(loaded.label_fill);
        const survey::Survey& data = loaded.data;
        const survey::Analysis& analysis = loaded.analysis;
        report.survey = &data;
        report.thresholds = data.thresholds;
        report.skipped = loaded.skipped;
        if (!options.output.empty()) {
            if (!from_document) {
                refuse_to_drop_rows(options, report.skipped);
            }
            write_output(options, loaded);
        }
        report.basis = analysis.basis;
        report.summary = analysis.summary;
        if (!from_document) {
            // The unusable readings, and the rest of a file after a quote never closed.
            report.summary.unusable_count = report.skipped.size();
        }
        report.notes = analysis.notes;
        report.to_look_at = survey::to_look_at(data, analysis);
        report.diagnosis = survey::diagnose(data, analysis);
        if (!options.summary_only) {
            rows_of(data, analysis, loaded.lines, report);
        }
        return finish(report, options, separator);
    } catch (const UsageError& error) {
        std::cerr << "rivulox-calc survey: " << error.what() << '\n';
        return usage;
    } catch (const std::runtime_error& error) {
        // DocumentError, CsvError, FileError: the file cannot be read (or saved) at all.
        std::cerr << "rivulox-calc: " << error.what() << '\n';
        return failed;
    }
}
