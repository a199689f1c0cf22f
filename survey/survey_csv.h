// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Readings as CSV (RFC 4180: quoted fields with commas, quotes and line breaks, CRLF, a
// UTF-8 BOM). The first line names the columns, in any order and any case:
// emitter, container, volume_ml, seconds, gal_hr, L_hr, rated_gal_hr, rated_L_hr, note,
// excluded, filled; other columns are ignored. The field separator is the one the first
// line uses: comma, semicolon or tab. Numbers take "." always, and "," too when the
// separator is not a comma (what spreadsheets in comma locales write). filled takes yes
// or no (see parse_filled): no records a container that did not fill, with volume_ml the
// mL caught and seconds the seconds waited.
// Every row but a blank one becomes a reading: a row that cannot be used is kept, with
// what was typed that is no number in its entered_text, and reported with its line and
// column. Only a row longer than a limit (1 MiB), whose text is not kept, and the rest of
// a file after a quote that is never closed are left out, and reported too. A file that
// cannot be read as readings at all throws CsvError.

#include "survey/analysis.h"
#include "survey/survey.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace survey {

class CsvError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The columns of a readings file, in the order write_csv writes them: the entered fields
// (EnteredField, in its order), which the reader reads, then the figures, which it
// ignores.
enum class CsvColumn {
    emitter,
    container,
    volume_ml,
    seconds,
    gal_hr,
    L_hr,
    rated_gal_hr,
    rated_L_hr,
    note,
    excluded,
    filled,
    flow_gal_hr,
    flow_L_hr,
    percent_of_mean,
    percent_of_rated,
    flag,
    problem
};
inline constexpr std::size_t csv_read_column_count = entered_field_names.size();
inline constexpr std::array<std::string_view, 17> csv_column_names = [] {
    std::array<std::string_view, 17> names{};
    constexpr std::array<std::string_view, 6> figures = {
        "flow_gal_hr", "flow_L_hr", "percent_of_mean", "percent_of_rated", "flag", "problem"};
    std::copy(entered_field_names.begin(), entered_field_names.end(), names.begin());
    std::copy(figures.begin(), figures.end(), names.begin() + csv_read_column_count);
    return names;
}();
static_assert(csv_column_names[static_cast<std::size_t>(CsvColumn::filled)] ==
              field_name(EnteredField::filled));

// The column a header cell names, in any case, blanks around; nullopt for none.
[[nodiscard]] std::optional<CsvColumn> csv_column(std::string_view name) noexcept;
// "emitter, container, volume_ml, ...": the columns the reader reads, for a message.
[[nodiscard]] std::string csv_read_columns_text();

enum class Parsed { number, empty, not_a_number, too_large };

// A number as the files and the command line write it: "20", "-1.5", "1e3", and "2,5"
// when comma_decimal; blanks around are allowed, nothing else: "1m20", "inf", "1.000,5"
// and "0x10" are not numbers. One too small for a double reads as zero. Read with
// flow::read_double, the calculator's reader, with "." or "," as the separator.
[[nodiscard]] Parsed parse_number(std::string_view text, bool comma_decimal, double& value);

// Whether a container filled, as a filled column says it: "yes", "true", "1" or an empty
// text are true, "no", "false" and "0" false, in any case and with blanks around;
// nullopt for anything else.
[[nodiscard]] std::optional<bool> parse_filled(std::string_view text);

struct CsvProblem {
    std::size_t line = 0; // where the row starts, 1 for the header
    std::string column;   // "seconds", or "" for the whole row
    std::string message;  // "\"1m20\" is not a number of seconds, for example 80"
    // The row was left out (longer than a reading can be) or the rows from here were (a
    // quote never closed); otherwise the row is kept as a reading that cannot be used.
    bool left_out = false;

    // "line 7, seconds: \"1m20\" is not a number of seconds, for example 80"
    [[nodiscard]] std::string text() const;
};

// Reads CSV given in pieces of any size, so that a file of a million rows streams
// through without being held. Each row reaches the sink with the line it starts on and
// its flow, which is a problem for a row that cannot be used (reported in problems()
// unless the row is excluded); the Reading is reused for the next row, so the sink copies
// what it keeps.
inline constexpr std::size_t longest_csv_row = std::size_t{1} << 20;

// What of each row reaches the sink: all of it, or what the figures need, the emitter and
// the note left empty, which spares a summary of a million rows copying texts it never
// shows.
enum class CsvTexts { all, figures_only };

class CsvReader {
public:
    using RowSink =
        std::function<void(std::size_t line, const Reading& reading, const ReadingFlow& flow)>;

    // method: the defaults that readings without their own use, so that the header can
    // be checked for the columns the readings need. longest_row: the most bytes of text a
    // row may hold (its fields and their separators); a longer row is unusable, and a
    // longer first line makes the file unreadable.
    CsvReader(const Method& method, RowSink sink, std::size_t longest_row = longest_csv_row,
              CsvTexts texts = CsvTexts::all);
    ~CsvReader();
    CsvReader(const CsvReader&) = delete;
    CsvReader& operator=(const CsvReader&) = delete;

    // Throw CsvError when the header makes the file unusable.
    void feed(std::string_view piece);
    void finish();

    // One for each row that is not excluded and cannot be used, then one for a quote
    // never closed; in the order of the file.
    [[nodiscard]] const std::vector<CsvProblem>& problems() const noexcept;

private:
    struct State;
    std::unique_ptr<State> state_;
};

struct CsvImport {
    std::vector<Reading> readings;    // every row, the unusable ones too
    std::vector<std::size_t> lines;   // the line each reading starts on
    std::vector<CsvProblem> problems; // every problem, as CsvReader::problems()
    std::vector<CsvProblem> skipped;  // those that left rows out (left_out)
};

// A table as a spreadsheet copies it to the clipboard, with one separator (a tab there):
// a cell ends at the separator, a row at a line break ("\n", "\r\n" or a lone "\r"), and
// a cell holding the separator, a quote or a line break comes in quotes with its quotes
// doubled. Cells keep their blanks; an empty line is a row of one empty cell; a quote
// never closed takes the rest of the text into its cell. What the cells mean is the
// caller's: the header's names through csv_column, the numbers through parse_number.
[[nodiscard]] std::vector<std::vector<std::string>> read_table(std::string_view text,
                                                               char separator = '\t');
// The rows back as read_table reads them: each row's cells joined by the separator and
// ended by "\n", quoted where read_table needs the quotes.
[[nodiscard]] std::string write_table(const std::vector<std::vector<std::string>>& rows,
                                      char separator = '\t');

// A whole CSV text at once. Throws CsvError.
[[nodiscard]] CsvImport read_csv(std::string_view text, const Method& method);

// The readings with their figures, one row each, then nothing else: the entered columns
// (container, volume and seconds as used, defaults filled in; the rated flow that
// applies; filled "no" or empty; what was typed that is no number, as typed), then
// flow_gal_hr, flow_L_hr, percent_of_mean, percent_of_rated, flag and problem (why the
// reading cannot be used). Numbers in full precision with "."; lines end in CRLF. A text
// cell that a spreadsheet would run as a formula (it starts with =, +, -, @, a tab or a
// carriage return) is written behind an apostrophe, which the reader takes off again. It
// reads back as the same readings.
[[nodiscard]] std::string write_csv(const Survey& survey, const Analysis& analysis);

// The same in pieces, for callers that stream their readings: the header line, then a
// line for each reading (survey: its method and details, for the defaults written out).
[[nodiscard]] std::string csv_header();
void append_csv_row(std::string& out, const Survey& survey, const Reading& reading,
                    const ReadingFigures& figures);

} // namespace survey
