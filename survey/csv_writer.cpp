// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "survey/csv_writer.h"

#include "survey/csv_columns.h"
#include "survey/words.h"

#include <array>
#include <charconv>
#include <csv.h>

namespace survey {

namespace {

std::string shortest(double value) {
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return error == std::errc() ? std::string(buffer.data(), end) : std::string();
}

// Quotes a field only where it needs them: a separator, a quote, a line break, or blanks
// at either end that a reader would trim.
void put(std::string& out, std::string_view field, bool last = false) {
    const bool needs_quotes = field.find_first_of(",\"\r\n") != std::string_view::npos ||
                              (!field.empty() && (field.front() == ' ' || field.front() == '\t' ||
                                                  field.back() == ' ' || field.back() == '\t'));
    if (needs_quotes) {
        std::string quoted(field.size() * 2 + 2, '\0');
        quoted.resize(csv_write(quoted.data(), quoted.size(), field.data(), field.size()));
        out += quoted;
    } else {
        out += field;
    }
    out += last ? "\r\n" : ",";
}

// Text a person typed: never run as a formula by the spreadsheet that opens the file.
void put_text(std::string& out, std::string_view text, bool last = false) {
    put(out, needs_formula_mark(text) ? "'" + std::string(text) : std::string(text), last);
}

void put_number(std::string& out, const std::optional<double>& value) {
    put(out, value ? shortest(*value) : std::string());
}

// A number, or what was typed in its column that is no number, so that it reads back.
void put_entered(std::string& out, const Reading& reading, EnteredField column,
                 const std::optional<double>& value) {
    const auto typed = reading.entered_text.find(column);
    if (typed != reading.entered_text.end()) {
        put_text(out, typed->second);
    } else {
        put_number(out, value);
    }
}

} // namespace

std::string csv_header() {
    std::string out;
    for (const std::string_view name : entered_field_names) {
        put(out, name);
    }
    for (std::size_t c = 0; c < csv_figure_names.size(); ++c) {
        put(out, csv_figure_names[c], c + 1 == csv_figure_names.size());
    }
    return out;
}

void append_csv_row(std::string& out, const Survey& survey, const Reading& reading,
                    const ReadingFigures& figures) {
    const bool catching = survey.method.kind == MethodKind::catch_;
    put_text(out, reading.emitter);
    // The container and times as used, so that the file stands on its own.
    const bool unfilled = !catching && !reading.filled && !reading.flow;
    std::string container = reading.container;
    std::optional<double> volume = reading.volume_ml;
    if (!catching && !unfilled && container.empty() && !volume && !reading.flow) {
        container = container_in_use(survey.method);
        volume = survey.method.volume_ml;
    }
    std::optional<double> seconds = reading.seconds;
    if (catching && !seconds && !reading.flow) {
        seconds = survey.method.seconds;
    }
    if (unfilled && !seconds) {
        seconds = survey.method.give_up_seconds;
    }
    put_text(out, volume ? std::string() : container);
    put_entered(out, reading, EnteredField::volume_ml, volume);
    put_entered(out, reading, EnteredField::seconds, seconds);
    const auto flow_in = [](const std::optional<Flow>& flow, FlowUnit unit) {
        return flow && flow->unit == unit ? std::optional<double>(flow->value) : std::nullopt;
    };
    put_entered(out, reading, EnteredField::gal_hr, flow_in(reading.flow, FlowUnit::gal_hr));
    put_entered(out, reading, EnteredField::L_hr, flow_in(reading.flow, FlowUnit::L_hr));
    const std::optional<Flow> rated = reading.rated ? reading.rated : survey.details.rated;
    put_entered(out, reading, EnteredField::rated_gal_hr, flow_in(rated, FlowUnit::gal_hr));
    put_entered(out, reading, EnteredField::rated_L_hr, flow_in(rated, FlowUnit::L_hr));
    put_text(out, reading.note);
    put_text(out, reading.excluded);
    const auto typed_filled = reading.entered_text.find(EnteredField::filled);
    put_text(out, typed_filled != reading.entered_text.end() ? typed_filled->second
                  : reading.filled                           ? std::string()
                                                             : std::string("no"));
    put_number(out, figures.flow_gal_hr);
    put_number(out, figures.flow_L_hr);
    put_number(out, figures.percent_of_mean);
    put_number(out, figures.percent_of_rated);
    put(out, flag_text(figures.flag));
    put_text(out, figures.problem, true);
}

std::string write_csv(const Survey& survey, const Analysis& analysis) {
    std::string out = csv_header();
    for (std::size_t i = 0; i < survey.readings.size(); ++i) {
        append_csv_row(out, survey, survey.readings[i], analysis.readings[i]);
    }
    return out;
}

} // namespace survey
