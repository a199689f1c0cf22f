// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Readings as CSV (RFC 4180: quoted fields with commas, quotes and line breaks, CRLF, a
// UTF-8 BOM). The first line names the columns, in any order and any case:
// emitter, container, volume_ml, seconds, gal_hr, L_hr, rated_gal_hr, rated_L_hr, note,
// excluded; other columns are ignored. The field separator is the one the first line
// uses: comma, semicolon or tab. Numbers take "." always, and "," too when the separator
// is not a comma (what spreadsheets in comma locales write).
// A row that cannot be used is reported with its line and column and left out; so is a
// row longer than a limit (1 MiB), whose text is not kept. A file that cannot be read as
// readings at all throws CsvError.

#include "survey/analysis.h"
#include "survey/survey.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace survey {

class CsvError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Parsed { number, empty, not_a_number, too_large };

// A number as the files and the command line write it: "20", "-1.5", "1e3", and "2,5"
// when comma_decimal; blanks around are allowed, nothing else: "1m20", "inf", "1.000,5"
// and "0x10" are not numbers. One too small for a double reads as zero.
[[nodiscard]] Parsed parse_number(std::string_view text, bool comma_decimal, double& value);

struct CsvProblem {
    std::size_t line = 0; // where the row starts, 1 for the header
    std::string column;   // "seconds", or "" for the whole row
    std::string message;  // "\"1m20\" is not a number of seconds, for example 80"

    // "line 7, seconds: \"1m20\" is not a number of seconds, for example 80"
    [[nodiscard]] std::string text() const;
};

// Reads CSV given in pieces of any size, so that a file of a million rows streams
// through without being held. Each usable row reaches the sink with the line it starts
// on and its flow (for an excluded row the flow may be a problem); the Reading is reused
// for the next row, so the sink copies what it keeps.
inline constexpr std::size_t longest_csv_row = std::size_t{1} << 20;

class CsvReader {
public:
    using RowSink =
        std::function<void(std::size_t line, const Reading& reading, const ReadingFlow& flow)>;

    // method: the defaults that readings without their own use, so that the header can
    // be checked for the columns the readings need. longest_row: the most bytes of text a
    // row may hold (its fields and their separators); a longer row is unusable, and a
    // longer first line makes the file unreadable.
    CsvReader(const Method& method, RowSink sink, std::size_t longest_row = longest_csv_row);
    ~CsvReader();
    CsvReader(const CsvReader&) = delete;
    CsvReader& operator=(const CsvReader&) = delete;

    // Throw CsvError when the header makes the file unusable.
    void feed(std::string_view piece);
    void finish();

    [[nodiscard]] const std::vector<CsvProblem>& problems() const noexcept;

private:
    struct State;
    std::unique_ptr<State> state_;
};

struct CsvImport {
    std::vector<Reading> readings;
    std::vector<std::size_t> lines; // the line each reading starts on
    std::vector<CsvProblem> skipped;
};

// A whole CSV text at once. Throws CsvError.
[[nodiscard]] CsvImport read_csv(std::string_view text, const Method& method);

// The readings with their figures, one row each, then nothing else: the entered columns
// (container, volume and seconds as used, defaults filled in; the rated flow that
// applies), then flow_gal_hr, flow_L_hr, percent_of_mean, percent_of_rated and flag.
// Numbers in full precision with "."; lines end in CRLF. A text cell that a spreadsheet
// would run as a formula (it starts with =, +, -, @, a tab or a carriage return) is
// written behind an apostrophe, which the reader takes off again.
[[nodiscard]] std::string write_csv(const Survey& survey, const Analysis& analysis);

// The same in pieces, for callers that stream their readings: the header line, then a
// line for each reading (survey: its method and details, for the defaults written out).
[[nodiscard]] std::string csv_header();
void append_csv_row(std::string& out, const Survey& survey, const Reading& reading,
                    const ReadingFigures& figures);

} // namespace survey
