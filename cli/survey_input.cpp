// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/survey_input.h"

#include "cli/options.h"
#include "files/atomic_file.h"
#include "files/escape.h"
#include "survey/analysis.h"
#include "survey/document.h"
#include "text/translate.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <utility>
#include <vector>

SurveySettings settings_from(const SurveyOptions& options) {
    SurveySettings settings;
    if (!options.container.empty() && !options.volume_ml.empty()) {
        throw UsageError(
            text::tr("give the container with --container or with --volume-ml, not both"));
    }
    if (!options.container.empty()) {
        if (!survey::container_volume_ml(options.container)) {
            // TRANSLATORS: %1 is the text given; %2 lists the containers: "\"1/4 cup\", ...".
            throw UsageError(
                text::fill(text::tr("--container: \"%1\" is not a container; use "
                                    "one of %2, or --volume-ml for another size"),
                           {files::excerpt(options.container), survey::container_names_text()}));
        }
        settings.defaults.container = options.container;
        settings.container_given = true;
    }
    settings.defaults.volume_ml = option_number(options.volume_ml, "--volume-ml", "250");
    if (settings.defaults.volume_ml) {
        if (!(*settings.defaults.volume_ml > 0)) {
            throw UsageError(text::tr("--volume-ml must be more than 0, for example 250"));
        }
        settings.container_given = true;
    }
    settings.defaults.seconds = option_number(options.seconds, "--seconds", "60");
    if (settings.defaults.seconds) {
        if (!(*settings.defaults.seconds > 0) ||
            *settings.defaults.seconds > survey::longest_seconds) {
            throw UsageError(text::tr("--seconds must be more than 0 and at most a day (86400), "
                                      "for example 60"));
        }
        // A catch time: each reading gives the mL caught in it.
        settings.defaults.kind = survey::MethodKind::catch_;
        settings.seconds_given = true;
    }
    const std::optional<survey::FlowUnit> unit = survey::unit_from_text(options.rated_unit);
    if (!unit) {
        throw UsageError(text::tr("--rated-unit must be gal/hr or L/hr"));
    }
    if (const auto rated = option_number(options.rated, "--rated", "1")) {
        if (!survey::rated_in_bounds(survey::Flow{*rated, *unit})) {
            // TRANSLATORS: %1 says the bounds: "must be from 0.003 to 264 gal/hr, for example 1".
            throw UsageError(
                text::fill(text::tr("--rated %1"), {survey::rated_bounds_text(*unit)}));
        }
        settings.rated = survey::Flow{*rated, *unit};
    }
    settings.low = option_number(options.low, "--low", "85");
    settings.high = option_number(options.high, "--high", "115");
    for (const auto& [value, name] :
         {std::pair{settings.low, "--low"}, {settings.high, "--high"}}) {
        if (value && (*value < 0 || *value > 1e6)) {
            // TRANSLATORS: %1 is the option, --low or --high.
            throw UsageError(
                text::fill(text::tr("%1 must be a percent of the mean, 0 or more"), {name}));
        }
    }
    if (!options.label_pattern.empty()) {
        survey::LabelPatternRead read = survey::read_label_pattern(options.label_pattern);
        if (!read.pattern) {
            // TRANSLATORS: %1 says why the pattern cannot be used.
            throw UsageError(text::fill(text::tr("--label-pattern: %1"), {read.error}));
        }
        settings.label_pattern = std::move(read.pattern);
    }
    if (!options.emitter_type.empty()) {
        settings.emitter_type = survey::emitter_type_from_text(options.emitter_type);
        if (!settings.emitter_type || settings.emitter_type == survey::EmitterType::unstated) {
            throw UsageError(text::tr("--emitter-type must be compensating or non-compensating"));
        }
    }
    settings.exponent = option_number(options.exponent, "--exponent", "0.5");
    if (settings.exponent && !survey::exponent_in_bounds(*settings.exponent)) {
        throw UsageError(text::tr("--exponent must be from 0 to 1.2 (x of flow = k x pressure^x: 0 "
                                  "for pressure-compensating emitters, about 0.5 for others), for "
                                  "example 0.5"));
    }
    if (options.summary_only && options.format == "csv") {
        throw UsageError(text::tr("--summary has no CSV form: CSV holds the readings; use --format "
                                  "text or json"));
    }
    return settings;
}

void apply_settings(const SurveySettings& settings, survey::Survey& survey) {
    survey::Method& method = survey.method;
    const bool has_container = method.volume_ml || !method.container.empty();
    // Seconds are filled in only when the method names none, and only if it is already a catch or
    // names no container. For example, a document with the container "1 cup", no seconds and a
    // kind other than catch keeps its kind under --seconds 60, while one with no container becomes
    // a catch of 60 s.
    if (settings.seconds_given && !method.seconds &&
        (method.kind == survey::MethodKind::catch_ || !has_container)) {
        method.kind = survey::MethodKind::catch_;
        method.seconds = settings.defaults.seconds;
    }
    // The container and volume given fill only a method that names neither, so a document's or CSV
    // default's own container wins.
    if (settings.container_given && !has_container) {
        method.container = settings.defaults.container;
        method.volume_ml = settings.defaults.volume_ml;
    }
    // Unlike the method's fields, the rated flow, thresholds and layout given replace whatever the
    // survey already holds.
    if (settings.rated) {
        survey.details.rated = settings.rated;
    }
    if (settings.low) {
        survey.thresholds.low_percent = *settings.low;
    }
    if (settings.high) {
        survey.thresholds.high_percent = *settings.high;
    }
    if (settings.label_pattern) {
        survey.layout.label_pattern = settings.label_pattern->text;
    }
    // The type given replaces the document's type and exponent; an exponent given wins.
    if (settings.emitter_type) {
        survey.layout.emitter_type = *settings.emitter_type;
        survey.layout.exponent.reset();
    }
    if (settings.exponent) {
        survey.layout.exponent = settings.exponent;
    }
    // This is checked after the survey's own thresholds are merged with those given, so a document
    // with a low of 90 and --high 80 is refused here, not in settings_from.
    if (survey.thresholds.low_percent > survey.thresholds.high_percent) {
        throw UsageError(text::tr("the low threshold must not be above the high one (for example "
                                  "--low 85 --high 115)"));
    }
}

// "-" reads standard input; any other name is opened as a path.
SurveyInput::SurveyInput(const std::string& file)
    : name_(file), source_(file == "-" ? survey::SourceFile(stdin, file)
                                       : survey::SourceFile(std::filesystem::path(file))) {}

SurveyInput::~SurveyInput() {
    if (copy_ != nullptr) {
        std::fclose(copy_);
    }
}

// This returns 0 for a pipe, standard input that is not a file, or a failed stat, so a caller that
// sizes memory from it reserves nothing then.
std::size_t SurveyInput::regular_size() const {
    struct stat status {};
    const int failed = name_ == "-" ? fstat(fileno(stdin), &status) : stat(name_.c_str(), &status);
    return failed == 0 && S_ISREG(status.st_mode) ? static_cast<std::size_t>(status.st_size) : 0;
}

void SurveyInput::read(const std::function<void(std::string_view)>& piece, bool keep_copy) {
    // The first call reads the source; every later call replays it through again(), so keep_copy
    // matters only on the first pass.
    if (passes_++ > 0) {
        again(piece);
        return;
    }
    // A regular file can be read from disk again, so only a pipe or other stream needs a copy.
    keep_copy = keep_copy && !source_.regular();
    if (keep_copy) {
        // If tmpfile returns null, keep() appends to in_memory_ instead.
        copy_ = std::tmpfile(); // without one, the copy is kept in memory
    }
    source_.read([&](std::string_view text) {
        if (keep_copy) {
            keep(text);
        }
        piece(text);
    });
}

void SurveyInput::keep(std::string_view text) {
    // On a short write, the copied_ bytes written by earlier calls are read back into memory. The
    // min cap drops any part of this piece that was partly written, and the whole piece is then
    // appended below because copy_ is null.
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
        // Fewer bytes read back than were counted means the copy is lost, so the rows cannot be
        // replayed and the read fails.
        if (copied.size() != copied_) {
            // TRANSLATORS: %1 is the file's name as given.
            throw files::FileError(text::fill(text::tr("Cannot keep a copy of \"%1\" to read its "
                                                       "rows again; give the file's name, not a "
                                                       "pipe."),
                                              {name_}));
        }
        in_memory_ = std::move(copied);
    }
    if (copy_ != nullptr) {
        // Only bytes fully written to the temporary file are counted; that count is what the
        // fallback above reads back.
        copied_ += text.size();
    } else {
        in_memory_.append(text);
    }
}

void SurveyInput::again(const std::function<void(std::string_view)>& piece) {
    // There are three ways to replay: the source itself when it is regular, the in-memory copy as
    // one piece, or the temporary file in 1 MiB chunks.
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
    // fread returning 0 means either end of file or an error; ferror tells them apart so a failed
    // read is not taken for a shorter input.
    if (std::ferror(copy_) != 0) {
        const std::string reason = std::strerror(errno);
        throw files::FileError(text::fill(text::tr("Cannot read %1 again: the read failed (%2)."),
                                          {"\"" + name_ + "\"", reason}));
    }
}

void stream_csv(SurveyInput& input, survey::CsvReader& reader, bool keep_copy) {
    input.read([&reader](std::string_view piece) { reader.feed(piece); }, keep_copy);
    // finish comes after the last piece so the reader can complete a final row that had no line
    // break.
    reader.finish();
}

void LabelTally::place(survey::Reading& reading) {
    // Without a pattern nothing is counted, so text() below stays empty.
    if (!settings_.label_pattern) {
        return;
    }
    ++total_;
    if (survey::place_from_label(*settings_.label_pattern, reading)) {
        ++matched_;
    } else if (unmatched_.size() < 5) {
        unmatched_.push_back(reading.emitter);
    }
}

std::string LabelTally::text() const {
    if (!settings_.label_pattern) {
        return {};
    }
    return survey::label_fill_text(*settings_.label_pattern, matched_, total_, unmatched_,
                                   total_ - matched_);
}

// The whole survey is held in memory. This is used for documents, and for CSV when its other
// columns must be kept for saving.
LoadedSurvey load_whole(SurveyInput& input, bool from_document, const SurveySettings& settings,
                        bool other_columns) {
    LoadedSurvey loaded;
    loaded.from_document = from_document;
    survey::Survey& data = loaded.data;
    if (from_document) {
        // Settings are applied before labels are placed and before analyse, so the figures reflect
        // the options given.
        data = survey::read_document(input.whole());
        apply_settings(settings, data);
        LabelTally labels(settings);
        for (survey::Reading& reading : data.readings) {
            labels.place(reading);
        }
        loaded.label_fill = labels.text();
        loaded.analysis = survey::analyse(data);
        // A document's readings are numbered from 1. Only readings that have a problem field and
        // are not excluded are reported as skipped, mirroring the CSV reader's problems.
        for (std::size_t i = 0; i < data.readings.size(); ++i) {
            loaded.lines.push_back(i + 1);
            const survey::ReadingFigures& figures = loaded.analysis.readings[i];
            if (figures.problem_field && !figures.excluded) {
                const survey::EnteredField field =
                    survey::entered_field(data.readings[i], *figures.problem_field);
                loaded.skipped.push_back({i + 1, std::string(survey::field_name(field)),
                                          figures.problem, figures.problem_in_english});
            }
        }
    } else {
        data.method = settings.defaults;
        apply_settings(settings, data);
        // The callback is built before the reader exists, so it reaches the reader through this
        // pointer. It is set just below, before stream_csv makes the first call.
        const survey::CsvReader* from = nullptr;
        LabelTally labels(settings);
        survey::CsvReader reader(
            data.method,
            [&](std::size_t line, const survey::Reading& r, const survey::ReadingFlow&) {
                data.readings.push_back(r);
                labels.place(data.readings.back());
                loaded.lines.push_back(line);
                // other_cells stays parallel to data.readings and lines, one entry per reading,
                // only when other columns are asked for.
                if (other_columns) {
                    loaded.other_cells.push_back(from->other_cells());
                }
            },
            survey::longest_csv_row,
            other_columns ? survey::CsvTexts::with_other_columns : survey::CsvTexts::all);
        from = &reader;
        stream_csv(input, reader);
        // Pressures, problems and columns are taken only after stream_csv, because finish may
        // still add the last row.
        data.pressures = reader.pressures();
        loaded.skipped = reader.problems();
        loaded.other_columns = reader.other_columns();
        loaded.unknown_columns = reader.unknown_columns();
        loaded.label_fill = labels.text();
        loaded.analysis = survey::analyse(data);
    }
    return loaded;
}
