// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Readings from CSV (RFC 4180: quoted fields with commas, quotes and line breaks, CRLF, a
// UTF-8 BOM). The first line names the columns, in any order and any case: the entered
// fields (see csv_columns.h); other columns are ignored. The field separator is the one
// the first line uses: comma, semicolon or tab. Numbers take "." always, and "," too when
// the separator is not a comma (what spreadsheets in comma locales write). Each cell is
// read as typed text is (entry.h): filled takes yes or no, and no records a container
// that did not fill, with volume_ml the mL caught and seconds the seconds waited.
// A row with a pressure and nothing measured (no volume, seconds or flow) is a pressure
// reading instead, kept in a list: a pressure that is no number above 0 makes it an
// unusable pressure reading, but no unusable row. The pressure's unit comes from a
// pressure_unit column or the pressure column's name ("pressure_psi"); a row with both
// a pressure and a measurement is a reading with the pressure read at its emitter.
// Every other row but a blank one becomes a reading: a row that cannot be used is kept, with
// what was typed that is no number in its entered_text, and reported with its line and
// column. Only a row longer than a limit (1 MiB), whose text is not kept, and the rest of
// a file after a quote that is never closed are left out, and reported too. A file that
// cannot be read as readings at all throws CsvError.

#include "survey/analysis.h"
#include "survey/csv_columns.h"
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

struct CsvProblem {
    std::size_t line = 0;           // where the row starts, 1 for the header
    std::string column;             // "seconds", or "" for the whole row
    std::string message;            // "\"1m20\" is not a number of seconds, for example 80"
    std::string message_in_english; // the same for the files, whatever the language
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

// What of each row reaches the sink: all of it, or what the figures need and the
// emitter's label (whose look the summary compares with the others'), the note left
// empty, which spares a summary of a million rows copying notes it never shows; or all
// of it and the cells of the columns that are not the survey's own, which other_cells()
// gives, for a file to be saved as CSV again.
enum class CsvTexts { all, figures_and_labels, with_other_columns };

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

    // With CsvTexts::with_other_columns: the columns that are not the survey's own, so
    // far (a row longer than the header adds unnamed ones), and the cells of the row the
    // sink is given, apostrophes before formulas taken off as from the survey's own.
    [[nodiscard]] const OtherColumns& other_columns() const noexcept;
    // The names in the first line that are no column of readings nor a figure's, as
    // written (a misspelt "emit\0ter", a "valve"), whatever the texts read; their
    // cells are not read as readings.
    [[nodiscard]] const std::vector<std::string>& unknown_columns() const noexcept;
    [[nodiscard]] const OtherCells& other_cells() const noexcept;
    // The pressure readings so far, in the order of the file: rows of a pressure and no
    // measurement, which never reach the sink. Few, so kept.
    [[nodiscard]] const std::vector<PressureReading>& pressures() const noexcept;

private:
    struct State;
    std::unique_ptr<State> state_;
};

struct CsvImport {
    std::vector<Reading> readings;          // every row, the unusable ones too
    std::vector<std::size_t> lines;         // the line each reading starts on
    std::vector<CsvProblem> problems;       // every problem, as CsvReader::problems()
    std::vector<CsvProblem> skipped;        // those that left rows out (left_out)
    OtherColumns other_columns;             // the columns that are not the survey's own
    std::vector<OtherCells> other_cells;    // a reading's cells in them
    std::vector<PressureReading> pressures; // the rows of a pressure and no measurement
};

// A whole CSV text at once, the columns that are not the survey's own too. Throws
// CsvError.
[[nodiscard]] CsvImport read_csv(std::string_view text, const Method& method);

} // namespace survey
