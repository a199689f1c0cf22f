// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "survey/csv_writer.h"

#include "flow/number_write.h"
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
// at either end that a reader would trim. Each field ends in a comma, which Row::end
// turns into the line's end.
void put(std::string& out, std::string_view field) {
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
    out += ',';
}

// Text a person typed: never run as a formula by the spreadsheet that opens the file.
void put_text(std::string& out, std::string_view text) {
    put(out, needs_formula_mark(text) ? "'" + std::string(text) : std::string(text));
}

// A line of the file: the survey's own columns in their order, each followed by the
// columns that are not its own which came after it in the file read.
class Row {
public:
    Row(std::string& out, const OtherColumns& columns, const OtherCells& cells)
        : out_(out), columns_(columns), cells_(cells) {
        others(std::nullopt);
    }

    void field(std::string_view text) {
        put(out_, text);
        others(own_++);
    }
    void text(std::string_view text) {
        put_text(out_, text);
        others(own_++);
    }
    void number(const std::optional<double>& value) {
        field(value ? shortest(*value) : std::string());
    }
    // A figure worked out from the entered ones: 3.9600000000000004 -> "3.96".
    void figure(const std::optional<double>& value, int places) {
        field(value ? flow::fixed_text(*value, places, ".") : std::string());
    }
    // A number, or what was typed in its column that is no number, so that it reads back.
    void entered(const Reading& reading, EnteredField column, const std::optional<double>& value) {
        const auto typed = reading.entered_text.find(column);
        if (typed != reading.entered_text.end()) {
            text(typed->second);
        } else {
            number(value);
        }
    }
    void end() {
        out_.back() = '\r';
        out_ += '\n';
    }

private:
    void others(std::optional<std::size_t> after) {
        for (std::size_t c = 0; c < columns_.names.size(); ++c) {
            if (columns_.after[c] == after) {
                put_text(out_,
                         c < cells_.size() ? std::string_view(cells_[c]) : std::string_view());
            }
        }
    }

    std::string& out_;
    const OtherColumns& columns_;
    const OtherCells& cells_;
    std::size_t own_ = 0;
};

} // namespace

std::string csv_header(const OtherColumns& other) {
    std::string out;
    Row row(out, other, other.names);
    for (const std::string_view name : entered_field_names) {
        row.field(name);
    }
    for (const std::string_view name : csv_figure_names) {
        row.field(name);
    }
    row.end();
    return out;
}

void append_csv_row(std::string& out, const Survey& survey, const Reading& reading,
                    const ReadingFigures& figures, const OtherColumns& other,
                    const OtherCells& cells) {
    Row row(out, other, cells);
    const bool catching = survey.method.kind == MethodKind::catch_;
    row.text(reading.emitter);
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
    row.text(volume ? std::string() : container);
    row.entered(reading, EnteredField::volume_ml, volume);
    row.entered(reading, EnteredField::seconds, seconds);
    const auto flow_in = [](const std::optional<Flow>& flow, FlowUnit unit) {
        return flow && flow->unit == unit ? std::optional<double>(flow->value) : std::nullopt;
    };
    row.entered(reading, EnteredField::gal_hr, flow_in(reading.flow, FlowUnit::gal_hr));
    row.entered(reading, EnteredField::L_hr, flow_in(reading.flow, FlowUnit::L_hr));
    const std::optional<Flow> rated = reading.rated ? reading.rated : survey.details.rated;
    row.entered(reading, EnteredField::rated_gal_hr, flow_in(rated, FlowUnit::gal_hr));
    row.entered(reading, EnteredField::rated_L_hr, flow_in(rated, FlowUnit::L_hr));
    row.text(reading.note);
    row.text(reading.excluded);
    const auto typed_filled = reading.entered_text.find(EnteredField::filled);
    row.text(typed_filled != reading.entered_text.end() ? typed_filled->second
             : reading.filled                           ? std::string()
                                                        : std::string("no"));
    row.text(reading.lateral);
    row.entered(reading, EnteredField::position, reading.position);
    row.entered(reading, EnteredField::pressure,
                reading.pressure ? std::optional<double>(reading.pressure->value) : std::nullopt);
    const auto typed_unit = reading.entered_text.find(EnteredField::pressure_unit);
    row.text(typed_unit != reading.entered_text.end() ? typed_unit->second
             : reading.pressure ? std::string(pressure_unit_text(reading.pressure->unit))
                                : std::string());
    row.figure(figures.flow_gal_hr, flow_places);
    row.figure(figures.flow_L_hr, flow_places);
    row.figure(figures.percent_of_mean, percent_places);
    row.figure(figures.percent_of_rated, percent_places);
    row.field(flag_text(figures.flag));
    row.text(figures.problem_in_english);
    row.text(survey.details.name);
    row.text(survey.details.place);
    row.text(survey.details.date);
    row.end();
}

void append_csv_pressure_row(std::string& out, const Survey& survey,
                             const PressureReading& pressure, const OtherColumns& other) {
    const OtherCells none;
    Row row(out, other, none);
    const auto typed = [&pressure](EnteredField field) {
        const auto found = pressure.entered_text.find(field);
        return found == pressure.entered_text.end() ? std::optional<std::string>()
                                                    : std::optional<std::string>(found->second);
    };
    row.text(pressure.label);
    for (int i = 0; i < 7; ++i) { // container to rated_L_hr: nothing measured
        row.field({});
    }
    row.text(pressure.note);
    row.field({}); // excluded
    row.field({}); // filled
    row.text(pressure.lateral);
    if (const auto position = typed(EnteredField::position)) {
        row.text(*position);
    } else {
        row.number(pressure.position);
    }
    // A pressure typed that is no number has no unit to write: "19" without one reads
    // back as it was read, unusable.
    const std::optional<std::string> value = typed(EnteredField::pressure);
    if (value) {
        row.text(*value);
    } else {
        row.number(pressure.value);
    }
    row.text(typed(EnteredField::pressure_unit)
                 .value_or(value ? std::string() : std::string(pressure_unit_text(pressure.unit))));
    for (int i = 0; i < 5; ++i) { // the flows, percents and flag
        row.field({});
    }
    // A file's content never changes with the language.
    row.text(usable_pressure(pressure) ? std::string() : unusable_pressure_text_english());
    row.text(survey.details.name);
    row.text(survey.details.place);
    row.text(survey.details.date);
    row.end();
}

std::string write_csv(const Survey& survey, const Analysis& analysis, const OtherColumns& other,
                      const std::vector<OtherCells>& cells) {
    std::string out = csv_header(other);
    const OtherCells none;
    for (std::size_t i = 0; i < survey.readings.size(); ++i) {
        append_csv_row(out, survey, survey.readings[i], analysis.readings[i], other,
                       i < cells.size() ? cells[i] : none);
    }
    for (const PressureReading& pressure : survey.pressures) {
        append_csv_pressure_row(out, survey, pressure, other);
    }
    return out;
}

std::string csv_text_cell(std::string_view text) {
    std::string out;
    put_text(out, text);
    out.pop_back(); // the comma after it
    return out;
}

std::string csv_number_cell(const std::optional<double>& value) {
    return value ? shortest(*value) : std::string();
}

} // namespace survey
