// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/survey_command.h"

#include "cli/json_output.h"
#include "cli/options.h"
#include "files/atomic_file.h"
#include "files/escape.h"
#include "flow/number_write.h"
#include "survey/analysis.h"
#include "survey/document.h"
#include "survey/source.h"
#include "survey/survey_csv.h"
#include "survey/words.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

// What the command line asks of the survey beside the file.
struct Settings {
    survey::Method defaults; // where the file gives none
    bool container_given = false;
    bool seconds_given = false;
    std::optional<survey::Flow> rated;
    std::optional<double> low;
    std::optional<double> high;
};

Settings settings_from(const SurveyOptions& options) {
    Settings settings;
    if (!options.container.empty() && !options.volume_ml.empty()) {
        throw UsageError("give the container with --container or with --volume-ml, not both");
    }
    if (!options.container.empty()) {
        if (!survey::container_volume_ml(options.container)) {
            throw UsageError("--container: \"" + files::excerpt(options.container) +
                             "\" is not a container; use one of " + survey::container_names_text() +
                             ", or --volume-ml for another size");
        }
        settings.defaults.container = options.container;
        settings.container_given = true;
    }
    settings.defaults.volume_ml = option_number(options.volume_ml, "--volume-ml", "250");
    if (settings.defaults.volume_ml) {
        if (!(*settings.defaults.volume_ml > 0)) {
            throw UsageError("--volume-ml must be more than 0, for example 250");
        }
        settings.container_given = true;
    }
    settings.defaults.seconds = option_number(options.seconds, "--seconds", "60");
    if (settings.defaults.seconds) {
        if (!(*settings.defaults.seconds > 0) ||
            *settings.defaults.seconds > survey::longest_seconds) {
            throw UsageError("--seconds must be more than 0 and at most a day (86400), for "
                             "example 60");
        }
        // A catch time: each reading gives the mL caught in it.
        settings.defaults.kind = survey::MethodKind::catch_;
        settings.seconds_given = true;
    }
    const std::optional<survey::FlowUnit> unit = survey::unit_from_text(options.rated_unit);
    if (!unit) {
        throw UsageError("--rated-unit must be gal/hr or L/hr");
    }
    if (const auto rated = option_number(options.rated, "--rated", "1")) {
        if (!(*rated > 0) || survey::Flow{*rated, *unit}.L_hr() > survey::largest_flow_L_hr) {
            throw UsageError("--rated must be more than 0, for example 1");
        }
        settings.rated = survey::Flow{*rated, *unit};
    }
    settings.low = option_number(options.low, "--low", "85");
    settings.high = option_number(options.high, "--high", "115");
    for (const auto& [value, name] :
         {std::pair{settings.low, "--low"}, {settings.high, "--high"}}) {
        if (value && (*value < 0 || *value > 1e6)) {
            throw UsageError(std::string(name) + " must be a percent of the mean, 0 or more");
        }
    }
    if (options.summary_only && options.format == "csv") {
        throw UsageError("--summary has no CSV form: CSV holds the readings; use --format text "
                         "or json");
    }
    return settings;
}

void apply(const Settings& settings, survey::Survey& survey) {
    survey::Method& method = survey.method;
    const bool has_container = method.volume_ml || !method.container.empty();
    if (settings.seconds_given && !method.seconds &&
        (method.kind == survey::MethodKind::catch_ || !has_container)) {
        method.kind = survey::MethodKind::catch_;
        method.seconds = settings.defaults.seconds;
    }
    if (settings.container_given && !has_container) {
        method.container = settings.defaults.container;
        method.volume_ml = settings.defaults.volume_ml;
    }
    if (settings.rated) {
        survey.details.rated = settings.rated;
    }
    if (settings.low) {
        survey.thresholds.low_percent = *settings.low;
    }
    if (settings.high) {
        survey.thresholds.high_percent = *settings.high;
    }
    if (survey.thresholds.low_percent > survey.thresholds.high_percent) {
        throw UsageError("the low threshold must not be above the high one (for example "
                         "--low 85 --high 115)");
    }
}

// The file, or standard input for "-", opened once: a pipe, a FIFO or a process
// substitution can be read only once, so a second reading of the rows comes from a copy
// kept aside as they were read (a regular file is simply read again).
class Input {
public:
    explicit Input(const std::string& file)
        : name_(file), source_(file == "-" ? survey::SourceFile(stdin, file)
                                           : survey::SourceFile(std::filesystem::path(file))) {}
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;
    ~Input() {
        if (copy_ != nullptr) {
            std::fclose(copy_);
        }
    }

    [[nodiscard]] bool is_document() const {
        return source_.kind() == survey::SourceKind::document;
    }

    [[nodiscard]] std::string whole() { return source_.whole(); }

    // The bytes of a regular file, standard input too when it is one; 0 for a pipe.
    [[nodiscard]] std::size_t regular_size() const {
        struct stat status {};
        const int failed =
            name_ == "-" ? fstat(fileno(stdin), &status) : stat(name_.c_str(), &status);
        return failed == 0 && S_ISREG(status.st_mode) ? static_cast<std::size_t>(status.st_size)
                                                      : 0;
    }

    // Gives everything in pieces, from the start each time it is called; keep_copy on
    // the first call when the rows will be read again.
    void read(const std::function<void(std::string_view)>& piece, bool keep_copy = false) {
        if (passes_++ > 0) {
            again(piece);
            return;
        }
        keep_copy = keep_copy && !source_.regular();
        if (keep_copy) {
            copy_ = std::tmpfile(); // without one, the copy is kept in memory
        }
        source_.read([&](std::string_view text) {
            if (keep_copy) {
                keep(text);
            }
            piece(text);
        });
    }

private:
    void keep(std::string_view text) {
        if (copy_ != nullptr && std::fwrite(text.data(), 1, text.size(), copy_) != text.size()) {
            // The disk is full: what was copied moves to memory, and the rest follows.
            std::fflush(copy_);
            std::rewind(copy_);
            std::vector<char> buffer(1 << 16);
            std::size_t read = 0;
            std::string copied;
            while (copied.size() < copied_ &&
                   (read = std::fread(buffer.data(), 1, buffer.size(), copy_)) > 0) {
                copied.append(buffer.data(), std::min(read, copied_ - copied.size()));
            }
            std::fclose(copy_);
            copy_ = nullptr;
            if (copied.size() != copied_) {
                throw files::FileError("Cannot keep a copy of \"" + name_ +
                                       "\" to read its rows again; give the file's name, not "
                                       "a pipe.");
            }
            in_memory_ = std::move(copied);
        }
        if (copy_ != nullptr) {
            copied_ += text.size();
        } else {
            in_memory_.append(text);
        }
    }

    void again(const std::function<void(std::string_view)>& piece) {
        if (source_.regular()) {
            source_.read_again(piece);
            return;
        }
        if (copy_ == nullptr) {
            piece(in_memory_);
            return;
        }
        std::rewind(copy_);
        std::vector<char> buffer(1 << 20);
        std::size_t read = 0;
        while ((read = std::fread(buffer.data(), 1, buffer.size(), copy_)) > 0) {
            piece(std::string_view(buffer.data(), read));
        }
        if (std::ferror(copy_) != 0) {
            throw files::FileError("Cannot read \"" + name_ + "\" again: the read failed (" +
                                   std::strerror(errno) + ").");
        }
    }

    std::string name_;
    survey::SourceFile source_;
    int passes_ = 0;
    std::FILE* copy_ = nullptr; // of a pipe's bytes, for a second pass
    std::size_t copied_ = 0;
    std::string in_memory_; // the copy when no file can hold it
};

// The readings of a CSV file or of standard input, in pieces.
void stream_csv(Input& input, survey::CsvReader& reader, bool keep_copy = false) {
    input.read([&reader](std::string_view piece) { reader.feed(piece); }, keep_copy);
    reader.finish();
}

std::string field_name(survey::Field field) {
    switch (field) {
    case survey::Field::emitter:
        return "emitter";
    case survey::Field::container:
        return "container";
    case survey::Field::volume_ml:
        return "volume_ml";
    case survey::Field::seconds:
        return "seconds";
    case survey::Field::flow:
        return "flow";
    case survey::Field::rated:
        return "rated_flow";
    case survey::Field::excluded:
        return "excluded";
    case survey::Field::filled:
        return "filled";
    }
    return "";
}

Json summary_json(const survey::Summary& summary) {
    const auto gal = [](const std::optional<double>& L_hr) {
        return L_hr ? Json(survey::gal_hr_from_L_hr(*L_hr)) : Json(nullptr);
    };
    Json json = Json::object();
    json["count"] = summary.count;
    json["excluded_count"] = summary.excluded_count;
    json["unusable_count"] = summary.unusable_count;
    json["provisional"] = summary.provisional();
    json["no_flow_count"] = summary.no_flow_count;
    json["mean_L_hr"] = number_or_null(summary.mean_L_hr);
    json["mean_gal_hr"] = gal(summary.mean_L_hr);
    json["median_L_hr"] = number_or_null(summary.median_L_hr);
    json["min_L_hr"] = number_or_null(summary.min_L_hr);
    json["max_L_hr"] = number_or_null(summary.max_L_hr);
    json["sd_L_hr"] = number_or_null(summary.sd_L_hr);
    json["cv"] = number_or_null(summary.cv);
    json["us"] = number_or_null(summary.us);
    json["cu"] = number_or_null(summary.cu);
    json["low_quarter_count"] =
        summary.low_quarter_count ? Json(*summary.low_quarter_count) : Json(nullptr);
    json["low_quarter_mean_L_hr"] = number_or_null(summary.low_quarter_mean_L_hr);
    json["du_lq"] = number_or_null(summary.du_lq);
    json["rating"] = summary.rating ? Json(survey::rating_text(*summary.rating)) : Json(nullptr);
    json["low_count"] = summary.low_count;
    json["high_count"] = summary.high_count;
    json["mean_percent_of_rated"] = number_or_null(summary.mean_percent_of_rated);
    return json;
}

// One reading as the reports show it.
struct Row {
    std::size_t line; // in the CSV file, or the reading's number in a document
    const survey::Reading& reading;
    const survey::ReadingFigures& figures;
};
using RowVisitor = std::function<void(const Row&)>;

// Everything a report shows, whichever way the readings arrived.
struct Report {
    survey::Basis basis = survey::Basis::flow;
    survey::Summary summary;
    std::vector<survey::Note> notes;
    std::vector<survey::CsvProblem> skipped; // the readings not usable, left out of the figures
    survey::Thresholds thresholds;
    // The survey without its readings, which rows gives instead: from the start each
    // time it is called, so that a report can look at them twice (the table, for its
    // widths) without holding them. Empty when only the summary was asked for.
    const survey::Survey* survey = nullptr;
    std::function<void(const RowVisitor&)> rows;
};

// A JSON value dumped at the depth it is written at.
std::string indented(const Json& value, std::size_t depth) {
    std::string text = value.dump(2, ' ', false, Json::error_handler_t::replace);
    const std::string indent(depth * 2, ' ');
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at)) {
        text.insert(at + 1, indent);
        at += 1 + indent.size();
    }
    return text;
}

// Written as the rows come, so that the memory follows the readings, not the output.
void print_json(const Report& report) {
    std::cout << "{\n  \"basis\": " << Json(survey::basis_text(report.basis)).dump();
    if (report.rows) {
        std::cout << ",\n  \"readings\": [";
        bool first = true;
        report.rows([&first](const Row& row) {
            const survey::ReadingFigures& figures = row.figures;
            Json entry = Json::object();
            entry["line"] = row.line;
            entry["emitter"] = row.reading.emitter;
            entry["filled"] = row.reading.filled;
            entry["seconds"] = number_or_null(figures.seconds);
            entry["volume_ml"] = number_or_null(figures.volume_ml);
            entry["flow_L_hr"] = number_or_null(figures.flow_L_hr);
            entry["flow_gal_hr"] = number_or_null(figures.flow_gal_hr);
            entry["percent_of_mean"] = number_or_null(figures.percent_of_mean);
            entry["percent_of_rated"] = number_or_null(figures.percent_of_rated);
            entry["flag"] = survey::flag_text(figures.flag);
            entry["excluded"] = row.reading.excluded;
            // An unusable reading: why, and what was typed that is no number.
            entry["problem"] = figures.problem_field ? Json(figures.problem) : Json(nullptr);
            entry["entered_text"] = row.reading.entered_text;
            std::cout << (first ? "\n    " : ",\n    ") << indented(entry, 2);
            first = false;
        });
        std::cout << (first ? "]" : "\n  ]");
    }
    Json skipped = Json::array();
    for (const survey::CsvProblem& problem : report.skipped) {
        skipped.push_back(
            {{"line", problem.line}, {"column", problem.column}, {"message", problem.message}});
    }
    Json notes = Json::array();
    for (const survey::Note& note : report.notes) {
        notes.push_back(note.text);
    }
    std::cout << ",\n  \"skipped\": " << indented(skipped, 1)
              << ",\n  \"summary\": " << indented(summary_json(report.summary), 1)
              << ",\n  \"notes\": " << indented(notes, 1) << "\n}\n";
}

// Characters, not bytes, so that "Süd 3" lines up.
std::size_t display_width(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Text from the file for a terminal: on one line, and with no control character that
// the terminal would obey instead of showing.
std::string shown_text(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; }, ' ');
    return files::visible(text);
}

using TableRow = std::array<std::string, 9>;

TableRow table_row(const Row& row, const survey::Method& method, const std::string& separator) {
    const survey::Reading& reading = row.reading;
    const survey::ReadingFigures& figures = row.figures;
    const auto shown = [&separator](const std::optional<double>& value, int places) {
        return value ? flow::fixed_text(*value, places, separator) : std::string("-");
    };
    // What was typed that is no number, as typed, in place of the figure it should be.
    const auto typed_or = [&reading](const char* field, std::string text) {
        const auto typed = reading.entered_text.find(field);
        return typed == reading.entered_text.end() ? text : "\"" + shown_text(typed->second) + "\"";
    };
    const bool fill_time = method.kind == survey::MethodKind::fill_time;
    std::string container;
    if (reading.flow) {
        container = "meter";
    } else if (fill_time && !reading.filled) {
        container =
            typed_or("volume_ml", reading.volume_ml ? shown(reading.volume_ml, 1) + " mL" : "");
        container = "did not fill" + (container.empty() ? "" : ": " + container);
    } else if (!reading.container.empty() && !reading.volume_ml) {
        container = shown_text(reading.container);
    } else if (!reading.volume_ml && fill_time && !method.volume_ml) {
        container = shown_text(std::string(survey::container_in_use(method)));
    } else {
        container = typed_or("volume_ml", shown(figures.volume_ml, 1) + " mL");
    }
    std::string flag;
    if (figures.problem_field && !figures.excluded) {
        flag = "NOT USABLE";
    } else if (figures.excluded) {
        flag = "excluded: " + shown_text(reading.excluded);
    } else if (figures.flag == survey::Flag::low) {
        flag = "LOW";
    } else if (figures.flag == survey::Flag::high) {
        flag = "HIGH";
    }
    return {std::to_string(row.line),
            shown_text(reading.emitter),
            container,
            typed_or("seconds", shown(figures.seconds ? figures.seconds : reading.seconds, 2)),
            shown(figures.flow_gal_hr, survey::flow_places),
            shown(figures.flow_L_hr, survey::flow_places),
            shown(figures.percent_of_mean, survey::percent_places),
            shown(figures.percent_of_rated, survey::percent_places),
            flag};
}

// The rows are gone through twice, for the widths of the columns and to print them,
// rather than held.
void print_table(const Report& report, const std::string& separator) {
    const survey::Method& method = report.survey->method;
    const TableRow heading = {"Line", "Emitter",   "Container",  "Seconds", "gal/hr",
                              "L/hr", "% of mean", "% of rated", "Flag"};
    std::array<std::size_t, 9> widths{};
    const auto widen = [&widths](const TableRow& cells) {
        for (std::size_t c = 0; c < cells.size(); ++c) {
            widths[c] = std::max(widths[c], display_width(cells[c]));
        }
    };
    widen(heading);
    report.rows([&](const Row& row) { widen(table_row(row, method, separator)); });
    // Text columns to the left, figures to the right.
    constexpr std::array<bool, 9> left = {false, true,  true,  false, false,
                                          false, false, false, true};
    const auto print = [&widths, &left](const TableRow& cells) {
        std::string line;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const std::string pad(widths[c] - display_width(cells[c]), ' ');
            line += c == 0 ? "" : "  ";
            line += left[c] ? cells[c] + (c + 1 == cells.size() ? "" : pad) : pad + cells[c];
        }
        line.erase(line.find_last_not_of(' ') + 1); // an empty flag leaves no blanks
        std::cout << line << '\n';
    };
    print(heading);
    report.rows([&](const Row& row) { print(table_row(row, method, separator)); });
    std::cout << '\n';
}

void print_text(const Report& report, const std::string& separator) {
    if (report.survey != nullptr) {
        const survey::Details& details = report.survey->details;
        std::string title = details.name;
        for (const std::string* part : {&details.place, &details.date}) {
            if (!part->empty()) {
                title += (title.empty() ? "" : ", ") + *part;
            }
        }
        if (!title.empty()) {
            std::cout << "Survey: " << shown_text(title) << "\n\n";
        }
        if (report.rows) {
            print_table(report, separator);
        }
    }
    for (const std::string& line :
         survey::summary_lines(report.summary, report.basis, report.thresholds, separator)) {
        std::cout << line << '\n';
    }
    if (!report.notes.empty()) {
        std::cout << "\nNotes:\n";
        for (const survey::Note& note : report.notes) {
            std::cout << "- " << note.text << '\n';
        }
    }
}

void print_csv(const Report& report) {
    std::string out = survey::csv_header();
    report.rows([&](const Row& row) {
        survey::append_csv_row(out, *report.survey, row.reading, row.figures);
        if (out.size() >= 1 << 16) {
            std::cout << out;
            out.clear();
        }
    });
    std::cout << out;
}

int finish(const Report& report, const SurveyOptions& options, const std::string& separator) {
    if (options.format == "json") {
        print_json(report);
    } else if (options.format == "csv") {
        print_csv(report);
    } else {
        print_text(report, separator);
    }
    std::cout.flush();
    for (const survey::CsvProblem& problem : report.skipped) {
        std::cerr << "rivulox-calc: " << (problem.left_out ? "left out " : "not usable, ")
                  << problem.text() << '\n';
    }
    if (!std::cout) {
        std::cerr << "rivulox-calc: could not write the report\n";
        return failed;
    }
    if (report.summary.count == 0) {
        std::cerr << "rivulox-calc: no reading can be used, so there are no figures\n";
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
    throw std::runtime_error("--output \"" + options.output + "\" is the file being read, and " +
                             std::to_string(n) + (n == 1 ? " row" : " rows") +
                             " of it cannot be read as readings (" + skipped.front().text() +
                             (n > 1 ? ", ..." : "") + "); saving over it would lose " +
                             (n == 1 ? "that row" : "those rows") +
                             ", so nothing was saved. Save to another file, or correct the file "
                             "first.");
}

void write_output(const SurveyOptions& options, const survey::Survey& data,
                  const survey::Analysis& analysis) {
    const std::filesystem::path path(options.output);
    if (path.extension() == ".csv") {
        files::write_file_atomically(path, survey::write_csv(data, analysis));
    } else {
        survey::save_document(path, data);
    }
}

LoadedSurvey load(Input& input, bool from_document, const Settings& settings) {
    LoadedSurvey loaded;
    loaded.from_document = from_document;
    survey::Survey& data = loaded.data;
    if (from_document) {
        data = survey::read_document(input.whole());
        apply(settings, data);
        loaded.analysis = survey::analyse(data);
        for (std::size_t i = 0; i < data.readings.size(); ++i) {
            loaded.lines.push_back(i + 1);
            const survey::ReadingFigures& figures = loaded.analysis.readings[i];
            if (figures.problem_field && !figures.excluded) {
                loaded.skipped.push_back(
                    {i + 1, field_name(*figures.problem_field), figures.problem});
            }
        }
    } else {
        data.method = settings.defaults;
        apply(settings, data);
        survey::CsvReader reader(data.method, [&](std::size_t line, const survey::Reading& r,
                                                  const survey::ReadingFlow&) {
            data.readings.push_back(r);
            loaded.lines.push_back(line);
        });
        stream_csv(input, reader);
        loaded.skipped = reader.problems();
        loaded.analysis = survey::analyse(data);
    }
    return loaded;
}

} // namespace

LoadedSurvey load_survey(const SurveyOptions& options) {
    const Settings settings = settings_from(options);
    Input input(options.file);
    const bool from_document = input.is_document();
    return load(input, from_document, settings);
}

CLI::App* add_survey_command(CLI::App& app, SurveyOptions& options) {
    CLI::App* command = app.add_subcommand(
        "survey", "The figures of a field survey: each emitter's flow, the zone's mean, spread "
                  "and distribution uniformity, from a survey document or a CSV file");
    command
        ->add_option("FILE", options.file,
                     "A survey document (.rivulox-survey), a CSV file with a header line (" +
                         survey::csv_read_columns_text() + "), or - for CSV on standard input")
        ->required();
    command->add_option("--container", options.container,
                        "The container of readings that name none: \"1/4 cup\" (the default), "
                        "\"1/3 cup\", \"1/2 cup\", \"3/4 cup\" or \"1 cup\"");
    command->add_option("--volume-ml", options.volume_ml,
                        "The container's volume in mL, for readings that name none");
    command->add_option("--seconds", options.seconds,
                        "A catch time: each reading gives the mL caught in this many seconds");
    command->add_option("--rated", options.rated, "The emitters' rated flow");
    command->add_option("--rated-unit", options.rated_unit, "gal/hr or L/hr")
        ->check(CLI::IsMember({"gal/hr", "L/hr"}))
        ->capture_default_str();
    command->add_option("--low", options.low,
                        "Flag a reading low below this percent of the mean (default 85)");
    command->add_option("--high", options.high,
                        "Flag a reading high above this percent of the mean (default 115)");
    command->add_flag("--summary", options.summary_only, "The figures without the readings");
    command->add_option("--format", options.format, "text, csv or json")
        ->check(CLI::IsMember({"text", "csv", "json"}))
        ->capture_default_str();
    command
        ->add_option("--output", options.output,
                     "Also save the survey to this file: CSV (.csv) or a survey document "
                     "(.rivulox-survey)")
        ->check([](const std::string& path) -> std::string {
            const auto extension = std::filesystem::path(path).extension();
            return extension == ".csv" || extension == survey::document_extension
                       ? std::string()
                       : "the file must end in .csv or .rivulox-survey";
        });
    command->footer(
        "Exit status: 0 every row used, 4 some readings not usable (they are listed on standard "
        "error, kept in --output and left out of the figures, which are provisional), 1 "
        "nothing usable or the file unreadable, 2 usage error.");
    return command;
}

// The rows of a survey held whole: a document, or a CSV file to be saved with --output.
void rows_of(const survey::Survey& data, const survey::Analysis& analysis,
             const std::vector<std::size_t>& lines, Report& report) {
    report.rows = [&data, &analysis, &lines](const RowVisitor& visit) {
        for (std::size_t i = 0; i < data.readings.size(); ++i) {
            visit(Row{lines[i], data.readings[i], analysis.readings[i]});
        }
    };
}

int run_survey(const SurveyOptions& options, const std::string& separator) {
    try {
        const Settings settings = settings_from(options);
        Input input(options.file);
        const bool from_document = input.is_document();
        Report report;

        if (!from_document && options.output.empty()) {
            survey::Survey data;
            data.method = settings.defaults;
            apply(settings, data);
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
            const auto keep_flow = [&](std::size_t, const survey::Reading& r,
                                       const survey::ReadingFlow& flow) {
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
                if (any_rated) {
                    values.rated_L_hr.push_back(rated.value_or(0));
                }
            };
            survey::CsvReader reader(data.method, keep_flow, survey::longest_csv_row,
                                     survey::CsvTexts::figures_only);
            stream_csv(input, reader, !options.summary_only);
            const survey::ZoneFigures zone =
                survey::zone_figures(std::move(values), data.thresholds);
            report.basis = zone.basis;
            report.summary = zone.summary;
            report.summary.excluded_count = excluded;
            report.summary.unusable_count = reader.problems().size();
            report.notes = zone.notes;
            report.skipped = reader.problems();
            if (!options.summary_only) {
                report.rows = [&input, &data, &zone](const RowVisitor& visit) {
                    survey::CsvReader again(data.method, [&](std::size_t line,
                                                             const survey::Reading& r,
                                                             const survey::ReadingFlow& flow) {
                        const survey::ReadingFigures figures =
                            survey::reading_figures(r, flow, data.details, zone, data.thresholds);
                        visit(Row{line, r, figures});
                    });
                    stream_csv(input, again);
                };
            }
            return finish(report, options, separator);
        }

        const LoadedSurvey loaded = load(input, from_document, settings);
        const survey::Survey& data = loaded.data;
        const survey::Analysis& analysis = loaded.analysis;
        report.survey = &data;
        report.thresholds = data.thresholds;
        report.skipped = loaded.skipped;
        if (!options.output.empty()) {
            if (!from_document) {
                refuse_to_drop_rows(options, report.skipped);
            }
            write_output(options, data, analysis);
        }
        report.basis = analysis.basis;
        report.summary = analysis.summary;
        if (!from_document) {
            // The unusable readings, and the rest of a file after a quote never closed.
            report.summary.unusable_count = report.skipped.size();
        }
        report.notes = analysis.notes;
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
