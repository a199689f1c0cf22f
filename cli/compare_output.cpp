// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/compare_output.h"

#include "cli/json_output.h"
#include "cli/survey_output.h"
#include "flow/number_write.h"
#include "survey/csv_writer.h"
#include "survey/words.h"
#include "text/translate.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iostream>
#include <optional>
#include <string_view>

namespace {

constexpr std::string_view arrow = " \u2192 ";

Json optional_count(const std::optional<long long>& value) {
    return value ? Json(*value) : Json(nullptr);
}

// Builds one JSON object whose members come out in the order set here (surveys, change, emitters,
// unlabelled, then laterals). It pairs files[s] with comparison.summaries[s] by index, so
// summaries needs at least as many entries as files.
void print_json(const std::vector<ComparedFile>& files, const survey::Comparison& comparison) {
    Json json = Json::object();
    Json surveys = Json::array();
    for (std::size_t s = 0; s < files.size(); ++s) {
        const survey::Details& details = files[s].survey->details;
        surveys.push_back({{"file", files[s].file},
                           {"name", details.name},
                           {"date", details.date},
                           {"summary", summary_json(comparison.summaries[s])}});
    }
    json["surveys"] = surveys;
    const survey::ZoneChange& change = comparison.change;
    // Each figure of the change is null when absent, so a script sees every key whatever the
    // surveys held.
    json["change"] = {{"du_lq", number_or_null(change.du_lq)},
                      {"cv", number_or_null(change.cv)},
                      {"mean_L_hr_percent", number_or_null(change.mean_L_hr_percent)},
                      {"us", number_or_null(change.us)},
                      {"cu", number_or_null(change.cu)},
                      {"low_count", optional_count(change.low_count)},
                      {"high_count", optional_count(change.high_count)}};
    Json emitters = Json::array();
    for (const survey::EmitterComparison& emitter : comparison.emitters) {
        Json L_hr = Json::array();
        Json gal_hr = Json::array();
        Json percent = Json::array();
        Json flags = Json::array();
        // One entry per survey, so position s in each of the four arrays is survey s. A label
        // missing from a survey gives null in all four at that position, which keeps the arrays
        // aligned.
        for (const std::optional<survey::EmitterReading>& reading : emitter.readings) {
            L_hr.push_back(reading ? number_or_null(reading->flow_L_hr) : Json(nullptr));
            gal_hr.push_back(reading ? number_or_null(reading->flow_gal_hr) : Json(nullptr));
            percent.push_back(reading ? number_or_null(reading->percent_of_mean) : Json(nullptr));
            flags.push_back(reading ? Json(survey::emitter_flag_text(reading->flag))
                                    : Json(nullptr));
        }
        emitters.push_back({{"emitter", emitter.label},
                            {"flows_L_hr", L_hr},
                            {"flows_gal_hr", gal_hr},
                            {"percent_of_mean", percent},
                            {"flags", flags},
                            {"status", survey::status_text(emitter.status)}});
    }
    json["emitters"] = emitters;
    json["unlabelled"] = comparison.unlabelled;
    // The laterals key is left out entirely when there are none, unlike unlabelled, which is
    // always written.
    if (!comparison.laterals.empty()) {
        Json laterals = Json::array();
        for (const survey::LateralComparison& lateral : comparison.laterals) {
            Json L_hr = Json::array();
            Json gal_hr = Json::array();
            // The loop bound comes from means_L_hr while means_gal_hr is read at the same index,
            // so the two vectors must be the same length.
            for (std::size_t s = 0; s < lateral.means_L_hr.size(); ++s) {
                L_hr.push_back(number_or_null(lateral.means_L_hr[s]));
                gal_hr.push_back(number_or_null(lateral.means_gal_hr[s]));
            }
            laterals.push_back(
                {{"lateral", lateral.lateral}, {"means_L_hr", L_hr}, {"means_gal_hr", gal_hr}});
        }
        json["laterals"] = laterals;
    }
    // The replace handler writes invalid UTF-8 in a file name or label as a replacement character
    // instead of throwing. With ensure_ascii false, other non-ASCII text is written as is.
    std::cout << json.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
}

// A row per label: emitter, status, then for each survey n its flow_L_hr_n,
// flow_gal_hr_n, percent_of_mean_n and flag_n (empty where the label is not matched).
void print_csv(const survey::Comparison& comparison) {
    // The header has four columns per summary, and each row four cells per entry of
    // emitter.readings. The two counts must match for the columns to line up. With n = 2 the
    // header has 2 + 8 = 10 columns.
    const std::size_t n = comparison.summaries.size();
    std::string out = "emitter,status";
    for (std::size_t s = 1; s <= n; ++s) {
        const std::string number = std::to_string(s);
        out += ",flow_L_hr_" + number + ",flow_gal_hr_" + number + ",percent_of_mean_" + number +
               ",flag_" + number;
    }
    // Rows end in CRLF, as CSV files commonly do.
    out += "\r\n";
    for (const survey::EmitterComparison& emitter : comparison.emitters) {
        out += survey::csv_text_cell(emitter.label) + ',' +
               std::string(survey::status_text(emitter.status));
        for (const std::optional<survey::EmitterReading>& reading : emitter.readings) {
            out += ',' + survey::csv_number_cell(reading ? reading->flow_L_hr : std::nullopt);
            out += ',' + survey::csv_number_cell(reading ? reading->flow_gal_hr : std::nullopt);
            out += ',' + survey::csv_number_cell(reading ? reading->percent_of_mean : std::nullopt);
            // A label not matched in a survey leaves its flag cell empty, like its three number
            // cells.
            out += ',' + (reading ? std::string(survey::emitter_flag_text(reading->flag)) : "");
        }
        out += "\r\n";
        // The text is written out once it reaches 65536 bytes (1 << 16), so memory stays bounded
        // however many labels there are.
        if (out.size() >= 1 << 16) {
            std::cout << out;
            out.clear();
        }
    }
    // Writes the rest, which is the header alone when no emitter is compared.
    std::cout << out;
}

// The change with its sign in the pattern of its unit: "+22.5 points" from "%1 points",
// "-4" from "%1"; "no change" for none at all.
std::string signed_text(double value, int places, const std::string& separator,
                        const char* pattern) {
    // Negative zero also compares equal to 0 and so reads "no change".
    if (value == 0) {
        return text::tr("no change");
    }
    // The sign is added apart and fixed_text formats only the absolute value. For example, -3.2
    // with 1 place and "%1 %" gives "-" + "3.2" + " %" = "-3.2 %".
    return text::fill(
        pattern, {(value > 0 ? "+" : "-") + flow::fixed_text(std::abs(value), places, separator)});
}

// "DU_lq 65.3 % poor → 87.9 % good, +22.5 points": the figure of each survey in turn,
// then the change from the first to the last when both have it.
std::string headline(std::string_view name, const std::vector<std::string>& values,
                     const std::optional<std::string>& change) {
    std::string line(name);
    for (std::size_t s = 0; s < values.size(); ++s) {
        // The first value follows the name after one space and each later value follows an arrow.
        // For example, {"65.3 %", "87.9 %", "90.1 %"} gives "DU_lq 65.3 % → 87.9 % → 90.1 %".
        line += (s == 0 ? " " : std::string(arrow)) + values[s];
    }
    // The change is appended after a comma only when the caller has one. When a survey's figure
    // was missing, the change is nullopt and the line ends at the last value.
    return change ? line + ", " + *change : line;
}

// Seven lines in a fixed order: DU_lq, CV, Us, CU, mean flow, low emitters, high emitters. Each
// line takes its per-survey values from the summaries and its closing change from
// comparison.change.
std::vector<std::string> headlines(const survey::Comparison& comparison,
                                   const std::string& separator) {
    const std::vector<survey::Summary>& summaries = comparison.summaries;
    const survey::ZoneChange& change = comparison.change;
    // Applies one formatter to every summary in survey order, giving one text per survey for a
    // headline.
    const auto each = [&summaries](const auto& text_of) {
        std::vector<std::string> values;
        for (const survey::Summary& summary : summaries) {
            values.push_back(text_of(summary));
        }
        return values;
    };
    // An absent or non-finite value (NaN, infinity) reads "not defined" instead of a number.
    const auto figure = [&separator](const std::optional<double>& value, int places,
                                     std::string_view unit) {
        return value && std::isfinite(*value)
                   ? flow::fixed_text(*value, places, separator) + std::string(unit)
                   : std::string(text::tr("not defined"));
    };
    // TRANSLATORS: %1 is a change of a percent, with its sign: "+22.5".
    const char* points = text::tr("%1 points");
    const auto changed = [&separator](const std::optional<double>& value, int places,
                                      const char* pattern) -> std::optional<std::string> {
        // No change figure means headline ends the line without ", change".
        if (!value) {
            return std::nullopt;
        }
        return signed_text(*value, places, separator, pattern);
    };
    // Counts are shown with 0 places in the bare pattern "%1". A low_count change of -2 gives
    // "-2", and 0 gives "no change".
    const auto count_changed =
        [&separator](const std::optional<long long>& value) -> std::optional<std::string> {
        if (!value) {
            return std::nullopt;
        }
        return signed_text(static_cast<double>(*value), 0, separator, "%1");
    };
    const int percent = survey::percent_places;
    return {
        headline(text::trc("figure", "DU_lq"), each([&](const survey::Summary& summary) {
                     std::string text = figure(summary.du_lq, percent, " %");
                     // The rating word follows the DU_lq figure only when the summary has a
                     // rating.
                     if (summary.rating) {
                         text += " " + survey::rating_word(*summary.rating);
                     }
                     return text;
                 }),
                 changed(change.du_lq, percent, points)),
        headline(text::trc("figure", "CV"), each([&](const survey::Summary& summary) {
                     // CV has no unit, so its change uses the bare "%1" rather than points.
                     return figure(summary.cv, survey::cv_places, "");
                 }),
                 changed(change.cv, survey::cv_places, "%1")),
        headline(text::trc("figure", "Us"), each([&](const survey::Summary& summary) {
                     // Us and CU are percentages, so their changes read in points.
                     return figure(summary.us, percent, " %");
                 }),
                 changed(change.us, percent, points)),
        headline(text::trc("figure", "CU"), each([&](const survey::Summary& summary) {
                     return figure(summary.cu, percent, " %");
                 }),
                 changed(change.cu, percent, points)),
        headline(text::tr("Mean flow"), each([&](const survey::Summary& summary) {
                     // A missing mean shows one "not defined" rather than one for each unit.
                     if (!summary.mean_L_hr) {
                         return std::string(text::tr("not defined"));
                     }
                     // Gal/hr comes first, converted from the L/hr mean, with L/hr in parentheses.
                     // Both use flow_places.
                     return figure(survey::gal_hr_from_L_hr(*summary.mean_L_hr),
                                   survey::flow_places, " gal/hr") +
                            " (" + figure(summary.mean_L_hr, survey::flow_places, " L/hr") + ")";
                 }),
                 changed(change.mean_L_hr_percent, percent, "%1 %")),
        headline(text::tr("Low emitters"), each([](const survey::Summary& summary) {
                     // Counts are whole numbers taken directly from the summary and always shown,
                     // never "not defined".
                     return std::to_string(summary.low_count);
                 }),
                 count_changed(change.low_count)),
        headline(text::tr("High emitters"), each([](const survey::Summary& summary) {
                     return std::to_string(summary.high_count);
                 }),
                 count_changed(change.high_count)),
    };
}

// "Survey 1: before.csv — Zone 3, North block, 2026-05-02; 18 readings used (1 excluded)"
std::string survey_line(std::size_t number, const ComparedFile& file,
                        const survey::Summary& summary) {
    const survey::Details& details = file.survey->details;
    std::string title = details.name;
    // Name, place and date are joined with ", ", skipping any that are empty. An empty name with
    // place "A" and date "B" gives "A, B" with no leading comma.
    for (const std::string* part : {&details.place, &details.date}) {
        if (!part->empty()) {
            title += (title.empty() ? "" : ", ") + *part;
        }
    }
    std::string line;
    // When all three are empty, the shorter pattern without the dash is used.
    if (title.empty()) {
        // TRANSLATORS: %1 is the survey's number, %2 its file.
        line =
            text::fill(text::tr("Survey %1: %2"), {std::to_string(number), shown_text(file.file)});
    } else {
        // TRANSLATORS: %1 is the survey's number, %2 its file, %3 its name, place and date.
        const char* pattern = text::tr("Survey %1: %2 \u2014 %3");
        line =
            text::fill(pattern, {std::to_string(number), shown_text(file.file), shown_text(title)});
    }
    // trn picks the singular or plural pattern from summary.count.
    line += "; " + text::fill(text::trn("%1 reading used", "%1 readings used", summary.count),
                              {std::to_string(summary.count)});
    // The text of what was left out is appended in parentheses only when it is non-empty.
    if (const std::string left_out = survey::left_out_text(summary); !left_out.empty()) {
        line += " (" + left_out + ")";
    }
    return line;
}

// A label's reading in one survey, in a cell of the table: "7.21 gal/hr 67.4 % LOW".
std::string reading_cell(const survey::EmitterComparison& emitter, std::size_t s,
                         const std::string& separator) {
    // For a label whose status is duplicate, the cell shows how many readings in survey s carry it
    // (occurrences[s]) instead of a single reading, or "-" when none do.
    if (emitter.status == survey::Status::duplicate) {
        const std::size_t count = emitter.occurrences[s];
        return count == 0 ? std::string("-")
                          : text::fill(text::trn("%1 reading", "%1 readings", count),
                                       {std::to_string(count)});
    }
    const std::optional<survey::EmitterReading>& reading = emitter.readings[s];
    // "-" marks a label not matched in survey s.
    if (!reading) {
        return "-";
    }
    // Excluded and not usable show only their flag word, and no water shows a zero flow with its
    // note. The other three flags fall through to show the flow itself.
    switch (reading->flag) {
    case survey::EmitterFlag::excluded:
    case survey::EmitterFlag::not_usable:
        return survey::emitter_flag_word(reading->flag);
    case survey::EmitterFlag::no_water:
        // TRANSLATORS: %1 is a flow of 0 ("0.00"), for an emitter that gave no water.
        return text::fill(text::tr("%1 gal/hr no water"),
                          {flow::fixed_text(0, survey::flow_places, separator)});
    case survey::EmitterFlag::none:
    case survey::EmitterFlag::low:
    case survey::EmitterFlag::high:
        break;
    }
    // A missing flow gives "-", yet the percent and the flag may still follow it.
    std::string cell =
        reading->flow_gal_hr
            ? flow::fixed_text(*reading->flow_gal_hr, survey::flow_places, separator) + " gal/hr"
            : std::string("-");
    if (reading->percent_of_mean) {
        cell += " " +
                flow::fixed_text(*reading->percent_of_mean, survey::percent_places, separator) +
                " %";
    }
    // Only low and high add a marker; a reading flagged none adds nothing.
    if (reading->flag == survey::EmitterFlag::low) {
        cell += " " + std::string(text::trc("flag", "LOW"));
    } else if (reading->flag == survey::EmitterFlag::high) {
        cell += " " + std::string(text::trc("flag", "HIGH"));
    }
    return cell;
}

// The heading of a survey's column: "Survey 2".
std::string survey_heading(std::size_t number) {
    // TRANSLATORS: %1 is the survey's number, in the order the files are given.
    return text::fill(text::trc("column", "Survey %1"), {std::to_string(number)});
}

// Two passes: first the widest display_width per column, then each cell padded to that width with
// two spaces between columns. The column count comes from rows.front(), so the heading row must
// exist and later rows must be no longer than it.
void print_table(const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::size_t> widths(rows.front().size(), 0);
    for (const std::vector<std::string>& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            widths[c] = std::max(widths[c], display_width(row[c]));
        }
    }
    for (const std::vector<std::string>& row : rows) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            line += (c == 0 ? "" : "  ") + row[c];
            // This never underflows, since widths[c] is the maximum over all rows of the same
            // measure.
            line += std::string(widths[c] - display_width(row[c]), ' ');
        }
        // Drops the padding after the last cell. On a line of nothing but spaces, find_last_not_of
        // gives npos, +1 wraps to 0, and the whole line is erased.
        line.erase(line.find_last_not_of(' ') + 1);
        std::cout << line << '\n';
    }
}

// Each lateral's mean flow in each survey: "0.95 gal/hr (3.60 L/hr)", "-" where the
// lateral has no used reading.
void print_laterals(const survey::Comparison& comparison, const std::string& separator) {
    // With no laterals, nothing is printed, not even the section heading.
    if (comparison.laterals.empty()) {
        return;
    }
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> heading = {text::trc("column", "Lateral")};
    for (std::size_t s = 0; s < comparison.summaries.size(); ++s) {
        heading.push_back(survey_heading(s + 1));
    }
    rows.push_back(heading);
    for (const survey::LateralComparison& lateral : comparison.laterals) {
        std::vector<std::string> row = {label_cell(lateral.lateral)};
        for (std::size_t s = 0; s < lateral.means_L_hr.size(); ++s) {
            // means_gal_hr[s] is read whenever means_L_hr[s] is present, so the two must be
            // present together.
            row.push_back(
                lateral.means_L_hr[s]
                    ? flow::fixed_text(*lateral.means_gal_hr[s], survey::flow_places, separator) +
                          " gal/hr (" +
                          flow::fixed_text(*lateral.means_L_hr[s], survey::flow_places, separator) +
                          " L/hr)"
                    : std::string("-"));
        }
        rows.push_back(std::move(row));
    }
    std::cout << '\n' << text::tr("By lateral (mean flow):") << '\n';
    print_table(rows);
}

// Prints the survey lines, the headlines, any unlabelled note, the laterals, then the table of
// emitters that changed, each section after a blank line.
void print_text(const std::vector<ComparedFile>& files, const survey::Comparison& comparison,
                const std::string& separator) {
    const std::size_t n = files.size();
    for (std::size_t s = 0; s < n; ++s) {
        std::cout << survey_line(s + 1, files[s], comparison.summaries[s]) << '\n';
    }
    std::cout << '\n';
    for (const std::string& line : headlines(comparison, separator)) {
        std::cout << line << '\n';
    }

    std::string unlabelled;
    for (std::size_t s = 0; s < n; ++s) {
        // Only surveys with unlabelled readings enter the list, joined by ", ". When every count
        // is 0, no note is printed.
        if (comparison.unlabelled[s] > 0) {
            // TRANSLATORS: %1 is how many readings have no label, %2 the survey's number.
            const char* pattern = text::tr("%1 in survey %2");
            unlabelled += (unlabelled.empty() ? "" : ", ") +
                          text::fill(pattern, {std::to_string(comparison.unlabelled[s]),
                                               std::to_string(s + 1)});
        }
    }
    if (!unlabelled.empty()) {
        // TRANSLATORS: %1 is a list: "2 in survey 1, 1 in survey 3".
        const char* pattern = text::tr("Readings without a label, not compared: %1");
        std::cout << '\n' << text::fill(pattern, {unlabelled}) << '\n';
    }
    print_laterals(comparison, separator);

    // The emitters whose status is not steady, fixed first.
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> heading = {text::trc("column", "Emitter"),
                                        text::trc("column", "Status")};
    for (std::size_t s = 0; s < n; ++s) {
        heading.push_back(survey_heading(s + 1));
    }
    rows.push_back(heading);
    // Rows are grouped by status in the order of statuses_in_order, with steady skipped. Within a
    // group, emitters keep the comparison's order, since the emitters are scanned once per status.
    for (const survey::Status status : survey::statuses_in_order) {
        if (status == survey::Status::steady) {
            continue;
        }
        for (const survey::EmitterComparison& emitter : comparison.emitters) {
            if (emitter.status != status) {
                continue;
            }
            std::vector<std::string> row = {label_cell(emitter.label), survey::status_word(status)};
            for (std::size_t s = 0; s < n; ++s) {
                row.push_back(reading_cell(emitter, s, separator));
            }
            rows.push_back(row);
        }
    }
    // Checked after the rows are built: no emitters at all is told apart from emitters that are
    // all steady.
    if (comparison.emitters.empty()) {
        std::cout << '\n' << text::tr("No reading has a label, so no emitter is compared.") << '\n';
        return;
    }
    // Only the heading row means every compared label was steady.
    if (rows.size() == 1) {
        std::cout << '\n'
                  << text::tr("No emitter changed: every label is steady from the first survey "
                              "to the last.")
                  << '\n';
        return;
    }
    std::cout << '\n'
              << text::tr("Emitters that changed, from the first survey to the last:") << '\n';
    print_table(rows);
}

} // namespace

void print_comparison(const std::vector<ComparedFile>& files, const survey::Comparison& comparison,
                      const std::string& format, const std::string& separator) {
    // Only the exact strings "json" and "csv" choose those formats; any other value gives text.
    // separator reaches only the text output.
    if (format == "json") {
        print_json(files, comparison);
    } else if (format == "csv") {
        print_csv(comparison);
    } else {
        print_text(files, comparison, separator);
    }
}
