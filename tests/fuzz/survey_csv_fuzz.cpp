// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the survey's CSV reader, whole and in pieces, and checks that
// both give the same readings, that every reading kept has a usable flow, a problem or an
// exclusion, and that exporting the readings reads back as the same readings, their text
// exact. The same bytes, read as a pasted table, read back as the same rows once written
// as a table again. A small limit on the length of a row, chosen by the first byte, lets
// short inputs reach the rows that are too long.

#include "fuzz_require.h"
#include "survey/analysis.h"
#include "survey/clipboard_table.h"
#include "survey/csv_reader.h"
#include "survey/csv_writer.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Outcome {
    bool refused = false;
    survey::CsvImport result;
};

Outcome read(std::string_view text, const survey::Method& method, std::size_t piece,
             std::size_t longest_row) {
    Outcome outcome;
    try {
        survey::CsvReader reader(
            method,
            [&](std::size_t line, const survey::Reading& reading, const survey::ReadingFlow&) {
                outcome.result.readings.push_back(reading);
                outcome.result.lines.push_back(line);
            },
            longest_row);
        for (std::size_t at = 0; at < text.size(); at += piece) {
            reader.feed(text.substr(at, piece));
        }
        reader.finish();
        outcome.result.problems = reader.problems();
    } catch (const survey::CsvError&) {
        outcome.refused = true;
    }
    return outcome;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte chooses the method, the size of the pieces and the longest row.
    survey::Method method;
    method.container = (data[0] & 1) != 0 ? "1 cup" : "";
    if ((data[0] & 2) != 0) {
        method.kind = survey::MethodKind::catch_;
        method.seconds = 60;
    }
    const std::size_t piece = 1 + ((data[0] >> 2) & 0x1F);
    const std::size_t longest_row = (data[0] & 0x80) != 0 ? 40 : survey::longest_csv_row;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    const std::vector<std::vector<std::string>> table = survey::read_table(text);
    for (const auto& row : table) {
        REQUIRE(!row.empty());
    }
    REQUIRE(survey::read_table(survey::write_table(table)) == table);

    const Outcome whole = read(text, method, text.size() + 1, longest_row);
    const Outcome pieces = read(text, method, piece, longest_row);
    REQUIRE(whole.refused == pieces.refused);
    if (whole.refused) {
        return 0;
    }
    REQUIRE(whole.result.readings == pieces.result.readings);
    REQUIRE(whole.result.lines == pieces.result.lines);
    REQUIRE(whole.result.problems.size() == pieces.result.problems.size());

    survey::Survey data_read;
    data_read.method = method;
    data_read.readings = whole.result.readings;
    const survey::Analysis analysis = survey::analyse(data_read);
    for (std::size_t i = 0; i < analysis.readings.size(); ++i) {
        const survey::ReadingFigures& figures = analysis.readings[i];
        REQUIRE(figures.excluded || figures.problem_field ||
                (figures.flow_L_hr && std::isfinite(*figures.flow_L_hr)));
        REQUIRE(whole.result.lines[i] >= 2);
    }
    for (const auto* figure : {&analysis.summary.mean_L_hr, &analysis.summary.cv,
                               &analysis.summary.cu, &analysis.summary.du_lq}) {
        REQUIRE(!figure->has_value() || std::isfinite(**figure));
    }

    // What the export writes reads back as the same number of readings, none left out.
    const survey::CsvImport back =
        survey::read_csv(survey::write_csv(data_read, analysis), survey::Method{});
    REQUIRE(back.readings.size() == whole.result.readings.size());
    REQUIRE(back.skipped.empty());
    for (std::size_t i = 0; i < back.readings.size(); ++i) {
        const survey::Reading& read = whole.result.readings[i];
        REQUIRE(back.readings[i].emitter == read.emitter);
        REQUIRE(back.readings[i].note == read.note);
        REQUIRE(back.readings[i].excluded == read.excluded);
    }
    return 0;
}
