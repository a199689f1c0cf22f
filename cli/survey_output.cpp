// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/survey_output.h"

#include "cli/json_output.h"
#include "files/escape.h"
#include "flow/number_write.h"
#include "survey/csv_writer.h"
#include "survey/words.h"
#include "text/translate.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <optional>
#include <string_view>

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

namespace {

// Every figure null where it is not defined.
Json diagnosis_json(const survey::Diagnosis& diagnosis) {
    Json laterals = Json::array();
    for (const survey::LateralFigures& lateral : diagnosis.laterals) {
        Json entry = Json::object();
        entry["lateral"] = lateral.lateral;
        entry["count"] = lateral.count;
        entry["mean_L_hr"] = lateral.mean_L_hr;
        entry["percent_of_mean"] = number_or_null(lateral.percent_of_mean);
        entry["du_lq"] = number_or_null(lateral.du_lq);
        entry["low_count"] = lateral.low_count;
        entry["head_to_tail_percent"] = number_or_null(lateral.head_to_tail_percent);
        laterals.push_back(std::move(entry));
    }
    Json json = Json::object();
    json["laterals"] = std::move(laterals);
    json["lateral_spread_percent"] = number_or_null(diagnosis.lateral_spread_percent);
    json["exponent"] = number_or_null(diagnosis.exponent);
    json["pressure_count"] = diagnosis.pressure_count;
    json["du_pressure"] = number_or_null(diagnosis.du_pressure);
    json["du_emitters"] = number_or_null(diagnosis.du_emitters);
    json["du_estimated"] = number_or_null(diagnosis.du_estimated);
    json["pressure_share_percent"] = number_or_null(diagnosis.pressure_share_percent);
    const text::InEnglish english; // the sentences of a file are English in every language
    json["cause"] = diagnosis.cause ? Json(survey::cause_name(*diagnosis.cause)) : Json(nullptr);
    json["verdict"] = diagnosis.cause ? Json(survey::cause_text(diagnosis, ".")) : Json(nullptr);
    json["usually_done"] = diagnosis.cause && *diagnosis.cause != survey::Cause::even
                               ? Json(survey::usually_done_text(diagnosis.cause))
                               : Json(nullptr);
    Json notes = Json::array();
    for (const std::string& note : survey::diagnosis_notes(diagnosis, ".")) {
        notes.push_back(note);
    }
    json["notes"] = std::move(notes);
    return json;
}

// The emitters to look at as the text names them: "percent" is of the mean, or of each
// one's rated flow when the basis is percent_of_rated; the counts are of all of them.
Json to_look_at_json(const survey::ToLookAt& to_look_at) {
    const auto list = [](const std::vector<survey::LookAtReading>& readings) {
        Json entries = Json::array();
        for (const survey::LookAtReading& reading : readings) {
            entries.push_back({{"emitter", reading.label},
                               {"percent", reading.percent},
                               {"no_water", reading.dry}});
        }
        return entries;
    };
    Json json = Json::object();
    json["low"] = list(to_look_at.low);
    json["low_count"] = to_look_at.low_count;
    json["high"] = list(to_look_at.high);
    json["high_count"] = to_look_at.high_count;
    return json;
}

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
void print_json(const SurveyReport& report) {
    std::cout << "{\n  \"basis\": " << Json(survey::basis_text(report.basis)).dump();
    if (report.rows) {
        std::cout << ",\n  \"readings\": [";
        bool first = true;
        report.rows([&first](const SurveyRow& row) {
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
            entry["lateral"] =
                row.reading.lateral.empty() ? Json(nullptr) : Json(row.reading.lateral);
            entry["position"] = number_or_null(row.reading.position);
            // An unusable reading: why, and what was typed that is no number.
            entry["problem"] =
                figures.problem_field ? Json(figures.problem_in_english) : Json(nullptr);
            entry["entered_text"] = survey::entered_text_by_name(row.reading);
            std::cout << (first ? "\n    " : ",\n    ") << indented(entry, 2);
            first = false;
        });
        std::cout << (first ? "]" : "\n  ]");
    }
    Json skipped = Json::array();
    for (const survey::CsvProblem& problem : report.skipped) {
        skipped.push_back({{"line", problem.line},
                           {"column", problem.column},
                           {"message", problem.message_in_english}});
    }
    Json notes = Json::array();
    for (const survey::Note& note : report.notes) {
        notes.push_back(note.text_in_english);
    }
    std::cout << ",\n  \"skipped\": " << indented(skipped, 1)
              << ",\n  \"summary\": " << indented(summary_json(report.summary), 1)
              << ",\n  \"to_look_at\": " << indented(to_look_at_json(report.to_look_at), 1);
    if (report.diagnosis) {
        std::cout << ",\n  \"diagnosis\": " << indented(diagnosis_json(*report.diagnosis), 1);
    }
    std::cout << ",\n  \"notes\": " << indented(notes, 1) << "\n}\n";
}

} // namespace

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

// A label is cut to this many characters in the table, the last one "…", so that one
// long label does not pad every row to its width; JSON and CSV keep it whole.
constexpr std::size_t widest_label = 40;

// "L1-E07"; 500 000 characters -> their first 39 and "…".
std::string label_cell(const std::string& label) {
    std::string text = shown_text(label);
    if (display_width(text) <= widest_label) {
        return text;
    }
    std::size_t characters = 0;
    std::size_t end = 0;
    for (; end < text.size(); ++end) {
        const bool starts_character = (static_cast<unsigned char>(text[end]) & 0xC0) != 0x80;
        if (starts_character && characters++ == widest_label - 1) {
            break;
        }
    }
    text.erase(end);
    return text + "\u2026";
}

namespace {

using TableRow = std::array<std::string, 9>;

// A figure wider than this is written in scientific notation, so that one absurd value
// (1e308 s typed where a fill time belongs) does not widen its column to 309 digits.
constexpr std::size_t widest_figure = 12;

// 25.9 -> "25.90"; 1e308 -> "1.00e+308".
std::string figure_cell(double value, int places, const std::string& separator) {
    std::string text = flow::fixed_text(value, places, separator);
    return display_width(text) <= widest_figure ? text : flow::scientific_text(value, 2, separator);
}

TableRow table_row(const SurveyRow& row, const survey::Method& method,
                   const std::string& separator) {
    const survey::Reading& reading = row.reading;
    const survey::ReadingFigures& figures = row.figures;
    const auto shown = [&separator](const std::optional<double>& value, int places) {
        return value ? figure_cell(*value, places, separator) : std::string("-");
    };
    // What was typed that is no number, as typed, in place of the figure it should be.
    const auto typed_or = [&reading](survey::EnteredField field, std::string text) {
        const auto typed = reading.entered_text.find(field);
        return typed == reading.entered_text.end() ? text : "\"" + shown_text(typed->second) + "\"";
    };
    const bool fill_time = method.kind == survey::MethodKind::fill_time;
    std::string container;
    if (reading.flow) {
        // TRANSLATORS: in the Container column, for a flow read on a meter.
        container = text::trc("container", "meter");
    } else if (!reading.filled) { // timed or caught: the mark is kept in every method
        container = typed_or(survey::EnteredField::volume_ml,
                             reading.volume_ml ? shown(reading.volume_ml, 1) + " mL" : "");
        container = container.empty() ? text::tr("did not fill")
                                      // TRANSLATORS: %1 is the mL caught: "120.0 mL".
                                      : text::fill(text::tr("did not fill: %1"), {container});
    } else if (!reading.container.empty() && !reading.volume_ml) {
        container = shown_text(reading.container);
    } else if (!reading.volume_ml && fill_time && !method.volume_ml) {
        container = shown_text(std::string(survey::container_in_use(method)));
    } else {
        container = typed_or(survey::EnteredField::volume_ml, shown(figures.volume_ml, 1) + " mL");
    }
    std::string flag;
    if (figures.problem_field && !figures.excluded) {
        flag = text::trc("flag", "NOT USABLE");
    } else if (figures.excluded) {
        // TRANSLATORS: %1 is why the reading is left out of the figures, as the user wrote it.
        flag = text::fill(text::tr("excluded: %1"), {shown_text(reading.excluded)});
    } else if (figures.flag == survey::Flag::low) {
        flag = text::trc("flag", "LOW");
    } else if (figures.flag == survey::Flag::high) {
        flag = text::trc("flag", "HIGH");
    }
    return {std::to_string(row.line),
            label_cell(reading.emitter),
            container,
            typed_or(survey::EnteredField::seconds,
                     shown(figures.seconds ? figures.seconds : reading.seconds, 2)),
            shown(figures.flow_gal_hr, survey::flow_places),
            shown(figures.flow_L_hr, survey::flow_places),
            shown(figures.percent_of_mean, survey::percent_places),
            shown(figures.percent_of_rated, survey::percent_places),
            flag};
}

// The rows are gone through twice, for the widths of the columns and to print them,
// rather than held.
void print_table(const SurveyReport& report, const std::string& separator) {
    const survey::Method& method = report.survey->method;
    const TableRow heading = {text::trc("column", "Line"),
                              text::trc("column", "Emitter"),
                              text::trc("column", "Container"),
                              text::trc("column", "Seconds"),
                              "gal/hr",
                              "L/hr",
                              text::trc("column", "% of mean"),
                              text::trc("column", "% of rated"),
                              text::trc("column", "Flag")};
    std::array<std::size_t, 9> widths{};
    const auto widen = [&widths](const TableRow& cells) {
        for (std::size_t c = 0; c < cells.size(); ++c) {
            widths[c] = std::max(widths[c], display_width(cells[c]));
        }
    };
    widen(heading);
    report.rows([&](const SurveyRow& row) { widen(table_row(row, method, separator)); });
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
    report.rows([&](const SurveyRow& row) { print(table_row(row, method, separator)); });
    std::cout << '\n';
}

// The figures of each lateral as an aligned table, the spread between them, and the
// cause with what is usually done.
void print_diagnosis(const survey::Diagnosis& diagnosis, const std::string& separator) {
    using Row = std::array<std::string, 8>;
    const auto shown = [&separator](const std::optional<double>& value, int places) {
        return value ? figure_cell(*value, places, separator) : std::string("-");
    };
    std::vector<Row> rows = {{text::trc("column", "Lateral"), text::trc("column", "Readings"),
                              "L/hr", "gal/hr", text::trc("column", "% of mean"),
                              text::trc("column", "DU_lq"),
                              // TRANSLATORS: the column of how many emitters are low.
                              text::trc("column", "Low"),
                              // TRANSLATORS: the column of the change of flow from the
                              // lateral's inlet to its end.
                              text::trc("column", "Head to tail")}};
    for (const survey::LateralFigures& lateral : diagnosis.laterals) {
        rows.push_back({label_cell(lateral.lateral), std::to_string(lateral.count),
                        shown(lateral.mean_L_hr, survey::flow_places),
                        shown(lateral.mean_gal_hr, survey::flow_places),
                        shown(lateral.percent_of_mean, survey::percent_places),
                        shown(lateral.du_lq, survey::percent_places),
                        std::to_string(lateral.low_count),
                        lateral.head_to_tail_percent
                            ? shown(lateral.head_to_tail_percent, survey::percent_places) + " %"
                            : std::string("-")});
    }
    std::array<std::size_t, 8> widths{};
    for (const Row& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            widths[c] = std::max(widths[c], display_width(row[c]));
        }
    }
    std::cout << '\n' << text::tr("By lateral:") << '\n';
    for (const Row& row : rows) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            const std::string pad(widths[c] - display_width(row[c]), ' ');
            line += c == 0 ? row[c] + pad : "  " + pad + row[c];
        }
        std::cout << line << '\n';
    }
    const auto percent = [&separator](double value) {
        return flow::fixed_text(value, survey::percent_places, separator) + " %";
    };
    if (diagnosis.lateral_spread_percent) {
        // TRANSLATORS: %1 is a percent: "12.5 %".
        std::cout << text::fill(text::tr("Spread of the lateral means: %1 of the zone's mean"),
                                {percent(*diagnosis.lateral_spread_percent)})
                  << '\n';
    }
    if (diagnosis.du_pressure) {
        const std::size_t n = diagnosis.pressure_count;
        // TRANSLATORS: %1 is the DU of the pressures alone ("91.2 %"), %2 how many pressures
        // were read, %3 the emitters' exponent x ("0.50").
        std::cout << text::fill(text::trn("Pressure part: DU %1 from %2 pressure reading, "
                                          "exponent %3",
                                          "Pressure part: DU %1 from %2 pressure readings, "
                                          "exponent %3",
                                          n),
                                {percent(*diagnosis.du_pressure), std::to_string(n),
                                 flow::fixed_text(*diagnosis.exponent, 2, separator)})
                  << '\n';
    }
    if (diagnosis.du_emitters) {
        std::cout << text::fill(text::tr("Emitter part: DU %1, each flow corrected to the mean "
                                         "pressure"),
                                {percent(*diagnosis.du_emitters)})
                  << '\n';
    }
    if (diagnosis.du_estimated) {
        const std::string estimated = percent(*diagnosis.du_estimated);
        if (diagnosis.du_lq) {
            // TRANSLATORS: %1 is the DU the two parts give, %2 the DU_lq of the flows measured.
            const char* pattern = text::tr("Estimated DU: %1 (measured DU_lq %2)");
            std::cout << text::fill(pattern, {estimated, percent(*diagnosis.du_lq)}) << '\n';
        } else {
            std::cout << text::fill(text::tr("Estimated DU: %1"), {estimated}) << '\n';
        }
    }
    if (diagnosis.pressure_share_percent) {
        std::cout << text::fill(text::tr("Pressure's share of the unevenness: %1"),
                                {percent(*diagnosis.pressure_share_percent)})
                  << '\n';
    }
    if (const std::string cause = survey::cause_text(diagnosis, separator); !cause.empty()) {
        std::cout << '\n' << text::fill(text::tr("Cause: %1"), {cause}) << '\n';
        if (const std::string done = survey::usually_done_text(diagnosis.cause); !done.empty()) {
            std::cout << done << '\n';
        }
    }
}

void print_text(const SurveyReport& report, const std::string& separator) {
    if (report.survey != nullptr) {
        const survey::Details& details = report.survey->details;
        std::string title = details.name;
        for (const std::string* part : {&details.place, &details.date}) {
            if (!part->empty()) {
                title += (title.empty() ? "" : ", ") + *part;
            }
        }
        if (!title.empty()) {
            // TRANSLATORS: %1 is the survey's name, place and date, as the user wrote them.
            std::cout << text::fill(text::tr("Survey: %1"), {shown_text(title)}) << "\n\n";
        }
        // What the person wrote about the survey, as the report gives it under the title.
        if (!details.notes.empty()) {
            std::string_view notes = details.notes;
            while (!notes.empty()) {
                const std::size_t end = std::min(notes.find('\n'), notes.size());
                std::cout << shown_text(std::string(notes.substr(0, end))) << '\n';
                notes.remove_prefix(std::min(end + 1, notes.size()));
            }
            std::cout << '\n';
        }
        if (report.rows) {
            print_table(report, separator);
        }
    }
    for (const std::string& line :
         survey::summary_lines(report.summary, report.basis, report.thresholds, separator)) {
        std::cout << line << '\n';
    }
    // As the window's summary names them; labels escaped and cut as in the table.
    if (const std::string text = survey::to_look_at_text(report.to_look_at, report.basis,
                                                         report.thresholds, separator, label_cell);
        !text.empty()) {
        std::cout << survey::to_look_at_caption(report.basis) << ": " << text << '\n';
    }
    if (report.diagnosis) {
        print_diagnosis(*report.diagnosis, separator);
    }
    std::vector<std::string> notes;
    for (const survey::Note& note : report.notes) {
        notes.push_back(note.text);
    }
    if (report.diagnosis) {
        for (std::string& note : survey::diagnosis_notes(*report.diagnosis, separator)) {
            notes.push_back(std::move(note));
        }
    }
    if (!notes.empty()) {
        std::cout << '\n' << text::tr("Notes:") << '\n';
        for (const std::string& note : notes) {
            std::cout << "- " << note << '\n';
        }
    }
}

void print_csv(const SurveyReport& report) {
    std::string out = survey::csv_header();
    report.rows([&](const SurveyRow& row) {
        survey::append_csv_row(out, *report.survey, row.reading, row.figures);
        if (out.size() >= 1 << 16) {
            std::cout << out;
            out.clear();
        }
    });
    for (const survey::PressureReading& pressure : report.survey->pressures) {
        survey::append_csv_pressure_row(out, *report.survey, pressure);
    }
    std::cout << out;
}

} // namespace

void print_report(const SurveyReport& report, const std::string& format,
                  const std::string& separator) {
    if (format == "json") {
        print_json(report);
    } else if (format == "csv") {
        print_csv(report);
    } else {
        print_text(report, separator);
    }
}
