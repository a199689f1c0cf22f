// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The survey's files: CSV readings in and out, the survey document, atomic saves.

#include "files/atomic_file.h"
#include "files/escape.h"
#include "survey/analysis.h"
#include "survey/clipboard_table.h"
#include "survey/csv_columns.h"
#include "survey/csv_reader.h"
#include "survey/csv_writer.h"
#include "survey/document.h"
#include "survey/entry.h"
#include "temporary_folder.h"
#include "test_support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <random>
#include <string>

namespace {

using survey::CsvError;
using survey::Method;

// Tests for the survey's file layer. read_csv and the piecewise CsvReader turn delimited text into
// Readings with problems by line and column. write_csv writes readings, rounded figures and any
// foreign columns back. read_table and write_table handle clipboard tables. The document functions
// read, write, save and load the JSON survey, enforcing size, nesting and UTF-8 limits. Most tests
// round-trip: written output is read again and compared with what was written, so a change on
// either side shows as a mismatch. fill_time gives a default Method with only its container set;
// an empty container makes the reader fall back to its default.
Method fill_time(std::string container = "") {
    Method method;
    method.container = std::move(container);
    return method;
}

// "line 7, seconds: ..." for each problem, for comparing in one go.
std::vector<std::string> problem_texts(const survey::CsvImport& result) {
    std::vector<std::string> texts;
    for (const survey::CsvProblem& problem : result.problems) {
        // text() puts "line N, column: " before the problem's message.
        // MessagesQuoteAShortEscapedExcerpt compares message alone.
        texts.push_back(problem.text());
    }
    return texts;
}

struct CsvRow {
    const char* name;
    std::string text;
    std::vector<double> seconds; // of the readings read, in order
    std::vector<std::size_t> lines;
};

class CsvForms : public testing::TestWithParam<CsvRow> {};

TEST_P(CsvForms, ReadsTheSameReadings) {
    const CsvRow& row = GetParam();
    // A container is given so that no row raises a missing-container problem, leaving only the
    // format under test.
    const survey::CsvImport result = survey::read_csv(row.text, fill_time("1 cup"));
    EXPECT_TRUE(result.problems.empty()) << testing::PrintToString(problem_texts(result));
    std::vector<double> seconds;
    for (const survey::Reading& reading : result.readings) {
        // -1 marks a reading without seconds, so it still takes its place in the list and the
        // comparison catches it.
        seconds.push_back(reading.seconds.value_or(-1));
    }
    EXPECT_EQ(seconds, row.seconds);
    EXPECT_EQ(result.lines, row.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Survey, CsvForms,
    testing::Values(
        CsvRow{"comma", "emitter,seconds\nA,20\nB,20.5\n", {20, 20.5}, {2, 3}},
        CsvRow{"semicolon_with_decimal_comma",
               "emitter;seconds\nA;20,5\nB;21.5\n",
               {20.5, 21.5},
               {2, 3}},
        CsvRow{"tab_with_decimal_comma", "Emitter\tSeconds\nA 1\t20,5\n", {20.5}, {2}},
        CsvRow{"bom_and_crlf", "\xEF\xBB\xBFseconds,emitter\r\n20,A\r\n30,B\r\n", {20, 30}, {2, 3}},
        CsvRow{"old_mac_line_ends", "seconds\r20\r\r30\r", {20, 30}, {2, 4}},
        CsvRow{"no_final_newline", "seconds\n20\n30", {20, 30}, {2, 3}},
        CsvRow{"header_in_any_case_and_order_unknown_columns_ignored",
               "Row,SECONDS,Emitter\n1,20,A\n",
               {20},
               {2}},
        CsvRow{"quoted_commas_quotes_and_line_breaks_keep_line_numbers",
               "emitter,note,seconds\n\"A, north\",\"said \"\"hi\"\"\nand left\",20\nB,,30\n",
               {20, 30},
               {2, 4}},
        CsvRow{"blank_lines_and_empty_rows_skipped", "seconds\n\n20\n,\n30\n", {20, 30}, {3, 5}}),
    RowName());

TEST(SurveyCsv, ShortDecimalsReadAsTheNearestDouble) {
    // Short decimals take a quick route; it must land on the double strtod gives.
    std::mt19937_64 random(2026);
    // 100000 random decimal strings, each compared with std::strtod's nearest double.
    for (int i = 0; i < 100000; ++i) {
        // Decimal places from 0 to 7.
        const int places = static_cast<int>(random() % 8);
        // % binds tighter than >>, so a number below 10^15 is shifted right by 0 to 39 bits. This
        // makes short numbers as common as long ones.
        const auto digits = random() % 1000000000000000ULL >> (random() % 40);
        std::string text = std::to_string(digits);
        if (places > 0) {
            // If there are fewer digits than places, the point goes at the front. For example,
            // digits 42 with 3 places gives ".42".
            text.insert(text.size() > static_cast<std::size_t>(places)
                            ? text.size() - static_cast<std::size_t>(places)
                            : 0,
                        ".");
        }
        double parsed = 0;
        // With the comma flag false, a dot is always a decimal point, so every generated text must
        // parse.
        ASSERT_EQ(survey::parse_number(text, false, parsed), survey::Parsed::number) << text;
        ASSERT_EQ(parsed, std::strtod(text.c_str(), nullptr)) << text;
        if (survey::thousands_or_decimal(text)) {
            continue; // "1.234" where "," may be the decimal mark too is asked about
        }
        // The negated text is parsed with the comma flag on and must give exactly the negated
        // strtod value.
        ASSERT_EQ(survey::parse_number("-" + text, true, parsed), survey::Parsed::number);
        ASSERT_EQ(parsed, -std::strtod(text.c_str(), nullptr)) << text;
    }
}

// In a semicolon file "1.000" seconds could be a thousand or one: the reading is kept,
// unusable, with both readings said.
TEST(SurveyCsv, AThousandsSeparatorMakesAReadingUnusable) {
    const survey::CsvImport result =
        survey::read_csv("emitter;seconds\nA;1.000\nB;20,5\n", fill_time("1 cup"));
    // The ambiguous row is still a reading, just one without seconds, so two readings come back
    // and only one problem is listed.
    ASSERT_EQ(result.readings.size(), 2U);
    ASSERT_EQ(result.problems.size(), 1U);
    EXPECT_EQ(result.problems[0].text(), "line 2, seconds: \"1.000\" could be 1000 or 1: write "
                                         "1000 or 1, without a thousands separator");
    EXPECT_EQ(result.readings[1].seconds, 20.5);
}

TEST(SurveyCsv, QuotedFieldsKeepTheirText) {
    // Inside quotes, the separator, a doubled quote and a CRLF are all field text.
    const survey::CsvImport result =
        survey::read_csv("emitter,seconds,note\n\"A, north\",20,\"said \"\"hi\"\"\r\nand left\"\n",
                         fill_time("1 cup"));
    ASSERT_EQ(result.readings.size(), 1U);
    EXPECT_EQ(result.readings[0].emitter, "A, north");
    // The CRLF inside the note is kept as "\r\n", not changed to "\n".
    EXPECT_EQ(result.readings[0].note, "said \"hi\"\r\nand left");
}

using Table = std::vector<std::vector<std::string>>;

// One clipboard text and the rows of cells it must read as.
struct TableRow {
    const char* name;
    std::string text;
    Table rows;
};

class PastedTables : public testing::TestWithParam<TableRow> {};

// Text as spreadsheets put it on the clipboard reads as its rows and cells, and written
// back reads as the same again.
TEST_P(PastedTables, ReadAsTheSpreadsheetsCellsAndBack) {
    const Table rows = survey::read_table(GetParam().text);
    EXPECT_EQ(rows, GetParam().rows);
    // Written back and read again, the rows must be the same. write_table therefore has to quote
    // any cell holding a tab, line break or quote.
    EXPECT_EQ(survey::read_table(survey::write_table(rows)), rows);
}

// Per these rows, a final line break adds no row, but an empty line in the middle is one empty
// cell. A quote opens a quoted cell only at the start of a cell. An unclosed quote takes
// everything to the end. Empty text gives no rows.
INSTANTIATE_TEST_SUITE_P(
    SurveyCsv, PastedTables,
    testing::Values(
        TableRow{"one_column", "20\n21.5\n22\n", {{"20"}, {"21.5"}, {"22"}}},
        TableRow{"no_line_break_at_the_end", "20\n21", {{"20"}, {"21"}}},
        TableRow{"crlf_and_a_lone_cr",
                 "A1\t\t20\r\nA2\t1/2 cup\t21\rA3",
                 {{"A1", "", "20"}, {"A2", "1/2 cup", "21"}, {"A3"}}},
        TableRow{"an_empty_line_is_an_empty_cell",
                 "20\n\n22\r\n\r\n23\n",
                 {{"20"}, {""}, {"22"}, {""}, {"23"}}},
        TableRow{"blanks_and_commas_are_text", " A 1 \t2,5\t\n", {{" A 1 ", "2,5", ""}}},
        TableRow{"quoted_tab_line_break_and_quote",
                 "\"lateral\t3\"\t\"two\nlines\"\t\"say \"\"hi\"\"\"\n",
                 {{"lateral\t3", "two\nlines", "say \"hi\""}}},
        TableRow{"a_quote_inside_a_cell_is_text", "5\" emitter\t20\n", {{"5\" emitter", "20"}}},
        TableRow{
            "an_unclosed_quote_takes_the_rest", "A1\t\"open\n20\t21\n", {{"A1", "open\n20\t21\n"}}},
        TableRow{"nothing", "", {}}),
    [](const testing::TestParamInfo<TableRow>& row) { return std::string(row.param.name); });

TEST(SurveyCsv, HeaderNamesAreTheLibrarysInAnyCase) {
    // csv_column trims blanks and ignores case. A name the reader reads maps to its EnteredField,
    // a figure column to its CsvFigure, and anything else to nullopt.
    EXPECT_EQ(survey::csv_column(" SECONDS "), survey::CsvColumn(survey::EnteredField::seconds));
    EXPECT_EQ(survey::csv_column("Flow_L_hr"), survey::CsvColumn(survey::CsvFigure::flow_L_hr));
    EXPECT_EQ(survey::csv_column("secs"), std::nullopt);
    // What the export writes first is what the reader reads by name.
    const survey::Survey none;
    // A survey with no readings writes only the header, ended by CRLF.
    const std::string header = survey::write_csv(none, survey::analyse(none));
    EXPECT_EQ(
        header,
        "emitter,container,volume_ml,seconds,gal_hr,L_hr,rated_gal_hr,rated_L_hr,note,"
        "excluded,filled,lateral,position,pressure,pressure_unit,flow_gal_hr,flow_L_hr,percent_"
        "of_mean,percent_of_"
        "rated,flag,"
        "problem,survey_name,survey_place,survey_date\r\n");
    // The columns the reader reads are exactly the header's first fifteen, in the same order. The
    // figure and survey columns after them are written but never read as input.
    EXPECT_EQ(survey::csv_read_columns_text(),
              "emitter, container, volume_ml, seconds, gal_hr, L_hr, rated_gal_hr, rated_L_hr, "
              "note, excluded, filled, lateral, position, pressure, pressure_unit");
}

TEST(SurveyCsv, UnusableRowsAreKeptWithWhatWasTypedAndReportedWithLineAndColumn) {
    // One row for each way a row can be unusable, plus one good row and one excluded row. No
    // container column value is needed for rows that give one.
    const std::string text = "emitter,container,seconds,gal_hr,excluded\n"
                             "A1,1 cup,20,,\n"
                             "A2,1 cup,1m20,,\n"
                             "A3,2 cups,20,,\n"
                             "A4,1 cup,0,,\n"
                             "A5,1 cup,\"1,5\",,\n"
                             "A6,1 cup,1e999,,\n"
                             "A7,1 cup,,,\n"
                             "A8,,,-1,\n"
                             "A9,1 cup,0,,cup knocked over\n";
    // fill_time() with no container, so rows with a blank container use the default.
    const survey::CsvImport result = survey::read_csv(text, fill_time());
    ASSERT_EQ(result.readings.size(), 9U);
    // No row is left out: every unusable row stays a reading with what was typed.
    EXPECT_TRUE(result.skipped.empty()); // nothing left out
    EXPECT_EQ(result.readings[1].entered_text, (std::map<survey::EnteredField, std::string>{
                                                   {survey::EnteredField::seconds, "1m20"}}));
    EXPECT_EQ(result.readings[6].emitter, "A7");
    EXPECT_FALSE(result.readings[6].seconds);                   // a blank time, kept as a reading
    EXPECT_EQ(result.readings[8].excluded, "cup knocked over"); // excluded: no problem listed
    survey::Survey data;
    data.readings = result.readings;
    const survey::Summary summary = survey::analyse(data).summary;
    // Only A1 counts. A2 to A8 are unusable, which makes seven, and A9 is excluded.
    EXPECT_EQ(summary.count, 1U);
    EXPECT_EQ(summary.unusable_count, 7U);
    EXPECT_EQ(summary.excluded_count, 1U);
    // The summary is provisional because readings were unusable.
    EXPECT_TRUE(summary.provisional());
    EXPECT_EQ(
        problem_texts(result),
        (std::vector<std::string>{
            "line 3, seconds: \"1m20\" is not a number of seconds, for example 80",
            "line 4, container: \"2 cups\" is not a container: use \"1/4 cup\", \"1/3 cup\", "
            "\"1/2 cup\", \"3/4 cup\", \"1 cup\", or give volume_ml",
            "line 5, seconds: 0 s: record an emitter that gave no water as did not fill, with "
            "the mL caught (0) in the seconds waited",
            "line 6, seconds: \"1,5\" is not a number of seconds, for example 80",
            "line 7, seconds: \"1e999\" is too large a number",
            "line 8, seconds: no seconds: give the time the container took to fill, for example "
            "20",
            "line 9, gal_hr: a flow must be 0 or more, for example 1.2"}));
}

// filled is nullopt where the text is neither yes nor no and must be kept and reported.
struct FilledRow {
    const char* name;
    std::string text;
    std::optional<bool> filled;
};

class FilledSpellings : public testing::TestWithParam<FilledRow> {};

TEST_P(FilledSpellings, ReadAsYesOrNoAndAnythingElseIsKeptAsTyped) {
    const FilledRow& row = GetParam();
    // parse_filled ignores case and takes an empty cell as yes.
    EXPECT_EQ(survey::parse_filled(row.text), row.filled);
    const survey::CsvImport result =
        survey::read_csv("emitter;volume_ml;seconds;filled\nA;0;300;" + row.text + "\n", {});
    ASSERT_EQ(result.readings.size(), 1U);
    const survey::Reading& reading = result.readings[0];
    if (row.filled) {
        EXPECT_EQ(reading.filled, *row.filled);
        EXPECT_TRUE(result.problems.empty()) << testing::PrintToString(problem_texts(result));
    } else {
        EXPECT_EQ(reading.entered_text.at(survey::EnteredField::filled), row.text);
        EXPECT_EQ(problem_texts(result), std::vector<std::string>{"line 2, filled: \"" + row.text +
                                                                  "\" is not yes or no (no: the "
                                                                  "container did not fill)"});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Survey, FilledSpellings,
    testing::Values(FilledRow{"empty_is_yes", "", true}, FilledRow{"yes", "yes", true},
                    FilledRow{"YES", "YES", true}, FilledRow{"true", "True", true},
                    FilledRow{"one", "1", true}, FilledRow{"no", "no", false},
                    FilledRow{"No", "No", false}, FilledRow{"false", "FALSE", false},
                    FilledRow{"zero", "0", false}, FilledRow{"n", "n", std::nullopt},
                    FilledRow{"maybe", "maybe", std::nullopt},
                    FilledRow{"zero_point_zero", "0,0", std::nullopt}),
    RowName());

// A catch survey's cup that did not fill and gives no seconds of its own was caught for
// the catch time, not the fill-time give-up time: a 5 mL dribble in 120 s is 0.15 L/hr
// (0.06 in 300 s). Written back, it keeps the catch time and its mark.
TEST(SurveyCsv, ACatchRowThatDidNotFillTakesTheCatchTime) {
    survey::Survey data;
    data.method.kind = survey::MethodKind::catch_;
    data.method.seconds = 120;
    // A1 gives 5 mL and no seconds, marked not filled.
    const survey::CsvImport read =
        survey::read_csv("emitter,volume_ml,seconds,filled\nA1,5,,no\n", data.method);
    ASSERT_EQ(read.readings.size(), 1U);
    EXPECT_TRUE(read.problems.empty());
    data.readings = read.readings;
    EXPECT_FALSE(data.readings[0].filled);
    // The reading itself keeps no seconds. The analysis supplies the method's 120 s.
    EXPECT_EQ(data.readings[0].seconds, std::nullopt);
    const survey::Analysis analysis = survey::analyse(data);
    EXPECT_EQ(analysis.readings[0].seconds, 120.0);
    // 5 mL in 120 s is 5 × 3600 / 120 = 150 mL per hour, which is 0.15 L/hr.
    EXPECT_DOUBLE_EQ(analysis.readings[0].flow_L_hr.value_or(-1), 0.15);
    const std::string csv = survey::write_csv(data, analysis);
    // The written row has an empty container, 5 mL, the catch time 120 in seconds and "no" in
    // filled. So reading it again gives the same flow.
    EXPECT_NE(csv.find("\r\nA1,,5,120,,,,,,,no,"), std::string::npos) << csv;
}

TEST(SurveyCsv, AFileWithoutTheColumnsItNeedsIsRefusedAsAWhole) {
    // Returns the CsvError message, or "no error" if the whole file was read.
    const auto message = [](const std::string& text, const Method& method) {
        try {
            (void)survey::read_csv(text, method);
        } catch (const CsvError& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    // A fill-time file without a seconds column is refused as a whole, not row by row.
    EXPECT_NE(message("emitter,container\nA,1 cup\n", fill_time()).find("no \"seconds\" column"),
              std::string::npos);
    // A fill-time file needs no container: the readings use the default one.
    EXPECT_EQ(message("emitter,seconds\nA,20\n", fill_time()), "no error");
    // "20" is no known column name, so the first line cannot be a header.
    EXPECT_NE(message("20\n25\n", fill_time("1 cup")).find("names no column"), std::string::npos);
    EXPECT_NE(message("", fill_time("1 cup")).find("empty"), std::string::npos);
    // "Seconds" is the same column as "seconds" once case is ignored, so the file names it twice.
    EXPECT_NE(message("seconds,Seconds\n1,2\n", fill_time("1 cup")).find("named twice"),
              std::string::npos);
    // With a catch time, seconds may come from the method alone.
    Method catching;
    catching.kind = survey::MethodKind::catch_;
    catching.seconds = 60;
    EXPECT_EQ(message("volume_ml\n120\n", catching), "no error");
    // A catch file must give volume_ml, since that is what each reading measures.
    EXPECT_NE(message("emitter\nA\n", catching).find("no \"volume_ml\" column"), std::string::npos);
}

TEST(SurveyCsv, AnUnclosedQuoteIsReportedAtItsLine) {
    const survey::CsvImport result =
        survey::read_csv("emitter,seconds\nA,20\n\"B,30\nC,40\n", fill_time("1 cup"));
    EXPECT_EQ(result.readings.size(), 1U);
    ASSERT_EQ(result.skipped.size(), 1U);
    EXPECT_EQ(result.problems.size(), 1U);
    EXPECT_TRUE(result.skipped[0].left_out);
    EXPECT_EQ(result.skipped[0].line, 3U);
    EXPECT_NE(result.skipped[0].message.find("never closed"), std::string::npos);
}

TEST(SurveyCsv, PiecesOfAnySizeReadAsTheWhole) {
    // A byte order mark, CRLF endings, a quoted separator, a quoted CRLF, a comma decimal, a bad
    // number and no final newline. Each of these can be split when fed one byte at a time.
    const std::string text =
        "\xEF\xBB\xBF"
        "emitter;note;seconds\r\n\"A;1\";\"two\r\nlines\";20,5\r\nB;;bad\r\nC;;30";
    const survey::CsvImport whole = survey::read_csv(text, fill_time("1 cup"));
    std::vector<survey::Reading> readings;
    std::vector<std::size_t> lines;
    // The callback receives each reading with its source line as soon as the reader has the whole
    // row.
    survey::CsvReader reader(fill_time("1 cup"), [&](std::size_t line, const survey::Reading& r,
                                                     const survey::ReadingFlow&) {
        readings.push_back(r);
        lines.push_back(line);
    });
    for (const char c : text) {
        reader.feed(std::string_view(&c, 1));
    }
    // finish() is what delivers the last row, "C;;30", which has no line end.
    reader.finish();
    EXPECT_EQ(readings, whole.readings);
    EXPECT_EQ(lines, whole.lines);
    EXPECT_EQ(readings.size(), 3U); // the bad row too
    EXPECT_EQ(reader.problems().size(), 1U);
    EXPECT_EQ(reader.problems()[0].line, 4U);
}

TEST(SurveyCsv, ReadingForTheFiguresAndLabelsLeavesOutTheNote) {
    // The columns in an unusual order, one the reader does not know, and rows whose only
    // text is in a column that is not read: those are still readings (unusable ones), and
    // only the row of blanks is no reading.
    const std::string text = "note,emitter,seconds,excluded,container,extra\n"
                             "first,A,20,,1/2 cup,x\n"
                             ",B,,,,\n"
                             "a note alone,,,,,\n"
                             " , ,,,,\n"
                             ",,,,,the extra column alone\n"
                             "knocked,C,30,cup knocked over,,\n"
                             ",D,25,,,\n";
    struct Read {
        std::vector<survey::Reading> readings;
        std::vector<std::size_t> lines;
        std::vector<std::optional<double>> flows;
        std::vector<std::string> problems;
    };
    // Reads the whole text through a CsvReader with the usual row limit and the given CsvTexts
    // mode, collecting readings, lines, flows and problem texts.
    const auto read_with = [&text](survey::CsvTexts texts) {
        Read read;
        survey::CsvReader reader(
            fill_time("1 cup"),
            [&read](std::size_t line, const survey::Reading& r, const survey::ReadingFlow& flow) {
                read.readings.push_back(r);
                read.lines.push_back(line);
                read.flows.push_back(flow.L_hr);
            },
            survey::longest_csv_row, texts);
        reader.feed(text);
        reader.finish();
        for (const survey::CsvProblem& problem : reader.problems()) {
            read.problems.push_back(problem.text());
        }
        return read;
    };
    const Read all = read_with(survey::CsvTexts::all);
    Read figures = read_with(survey::CsvTexts::figures_and_labels);
    EXPECT_EQ(all.lines, (std::vector<std::size_t>{2, 3, 4, 6, 7, 8}));
    EXPECT_EQ(figures.lines, all.lines);
    // Leaving the note out changes no flow and no problem.
    EXPECT_EQ(figures.flows, all.flows);
    EXPECT_EQ(figures.problems, all.problems);
    EXPECT_EQ(all.problems.size(), 3U);
    ASSERT_EQ(figures.readings.size(), all.readings.size());
    for (std::size_t i = 0; i < all.readings.size(); ++i) {
        // The note is blank in figures_and_labels mode. Once it is put back, each reading must
        // equal the one read whole.
        survey::Reading& reading = figures.readings[i];
        EXPECT_EQ(reading.note, "") << i;
        reading.note = all.readings[i].note;
        EXPECT_EQ(reading, all.readings[i]) << i; // everything else as read whole
    }
    EXPECT_EQ(all.readings[0].emitter, "A");
    EXPECT_EQ(all.readings[0].note, "first");
    EXPECT_EQ(all.readings[0].container, "1/2 cup");
    EXPECT_EQ(all.readings[4].excluded, "cup knocked over");
}

TEST(SurveyCsv, ARowLongerThanTheLimitIsOneUnusableRowInPiecesOfAnySize) {
    // Rows of 40 bytes against a limit of 32: unquoted, quoted across line breaks (with a
    // "\r\n" the pieces may split), and quoted with blanks after its closing quote.
    const std::string long_text(36, 'x');
    // B's note, C's quoted three-line note and D's quoted note each make a row longer than 32
    // bytes. D also has blanks after its closing quote.
    const std::string text = "emitter,note,seconds\n"
                             "A,short,20\n"
                             "B," +
                             long_text +
                             ",20\n"
                             "C,\"two\r\nlines " +
                             long_text + "\r\nend\",20\n" + "D,\"" + long_text +
                             "\"     ,20\n"
                             "E,,30\n";
    // The whole text at once, then pieces of 1, 3 and 7 bytes, so the limit is passed at different
    // points within a piece.
    for (const std::size_t piece : {text.size(), std::size_t{1}, std::size_t{3}, std::size_t{7}}) {
        std::vector<std::string> emitters;
        std::vector<std::size_t> lines;
        survey::CsvReader reader(
            fill_time("1 cup"),
            [&](std::size_t line, const survey::Reading& r, const survey::ReadingFlow&) {
                emitters.push_back(r.emitter);
                lines.push_back(line);
            },
            32);
        for (std::size_t at = 0; at < text.size(); at += piece) {
            reader.feed(std::string_view(text).substr(at, piece));
        }
        reader.finish();
        EXPECT_EQ(emitters, (std::vector<std::string>{"A", "E"})) << piece;
        EXPECT_EQ(lines, (std::vector<std::size_t>{2, 8})) << piece;
        std::vector<std::size_t> problem_lines;
        for (const survey::CsvProblem& problem : reader.problems()) {
            problem_lines.push_back(problem.line);
            EXPECT_EQ(problem.message, "the row is longer than 32 bytes, far more than a reading "
                                       "holds, and is left out");
        }
        EXPECT_EQ(problem_lines, (std::vector<std::size_t>{3, 4, 7})) << piece;
    }
    try {
        // A first line over the limit cannot be passed over like a row, since it holds the header,
        // so feed throws CsvError.
        survey::CsvReader reader(fill_time("1 cup"), {}, 32);
        reader.feed("emitter,seconds," + long_text);
        ADD_FAILURE() << "a first line longer than the limit was read";
    } catch (const CsvError& error) {
        EXPECT_NE(std::string(error.what()).find("first line is longer than 32 bytes"),
                  std::string::npos);
    }
}

TEST(SurveyCsv, MessagesQuoteAShortEscapedExcerpt) {
    const survey::CsvImport result =
        survey::read_csv("seconds,container\n\"\x1B[31m" + std::string(200, '9') + "x\",\n20,\a\n",
                         fill_time("1 cup"));
    ASSERT_EQ(result.problems.size(), 2U);
    // The excerpt is escaped, so the control byte appears as "\x1B". It is cut to 55 nines
    // followed by "...", so the message stays short.
    EXPECT_EQ(result.problems[0].message, "\"\\x1B[31m" + std::string(55, '9') +
                                              "...\" is not a number of seconds, for "
                                              "example 80");
    EXPECT_EQ(result.problems[1].message.substr(0, 25), "\"\\x07\" is not a container");
    EXPECT_EQ(files::visible("S\xC3\xBC"
                             "d\t\xC2\x9B"
                             "1m\xFF\x7F"),
              "S\xC3\xBC"
              "d\\t\\u009B1m\\xFF\\x7F");
}

TEST(SurveyCsv, ExportReadsBackAsTheSameReadingsAndFigures) {
    survey::Survey data;
    data.method.container = "1/3 cup";
    data.details.rated = survey::Flow{1, survey::FlowUnit::gal_hr};
    survey::Reading plain;
    // An emitter with a comma and quotes must be quoted on export and read back unchanged.
    plain.emitter = "A, \"north\"";
    plain.seconds = 17.3;
    survey::Reading metered;
    metered.emitter = "meter";
    metered.flow = survey::Flow{4.2, survey::FlowUnit::L_hr};
    metered.note = "two\nlines";
    survey::Reading excluded;
    excluded.volume_ml = 250;
    excluded.seconds = 0.1;
    excluded.excluded = "cup knocked over";
    // No seconds are set. The analysis uses the survey's give-up time, and that time is what gets
    // exported.
    survey::Reading dead; // did not fill: nothing caught in the survey's give-up time
    dead.filled = false;
    dead.volume_ml = 0;
    survey::Reading typo;
    // A reading with only kept text, which must survive the export as text.
    typo.entered_text = {{survey::EnteredField::seconds, "1m20"}};
    data.readings = {plain, metered, excluded, dead, typo};

    const survey::Analysis analysis = survey::analyse(data);
    const std::string csv = survey::write_csv(data, analysis);
    EXPECT_EQ(
        csv.substr(0, csv.find("\r\n")),
        "emitter,container,volume_ml,seconds,gal_hr,L_hr,rated_gal_hr,rated_L_hr,note,"
        "excluded,filled,lateral,position,pressure,pressure_unit,flow_gal_hr,flow_L_hr,percent_"
        "of_mean,percent_of_"
        "rated,flag,"
        "problem,survey_name,survey_place,survey_date");

    // Read back with no container given, so only the written columns decide the readings.
    const survey::CsvImport back = survey::read_csv(csv, fill_time());
    ASSERT_EQ(back.readings.size(), 5U);
    survey::Survey again;
    again.readings = back.readings;
    const survey::Analysis figures = survey::analyse(again);
    EXPECT_EQ(back.readings[0].emitter, plain.emitter);
    // The method's "1/3 cup" was used for plain, so it is written into plain's container cell.
    EXPECT_EQ(back.readings[0].container, "1/3 cup"); // the default, written out
    EXPECT_EQ(back.readings[1].note, metered.note);
    EXPECT_EQ(back.readings[2].excluded, excluded.excluded);
    EXPECT_FALSE(back.readings[3].filled);
    EXPECT_EQ(back.readings[3].volume_ml, 0.0);
    EXPECT_EQ(back.readings[3].seconds, survey::default_give_up_seconds); // as used
    EXPECT_EQ(back.readings[4].entered_text, typo.entered_text);
    // The typo reading is the only problem. The other four readings read back cleanly.
    EXPECT_EQ(back.problems.size(), 1U);
    EXPECT_EQ(figures.summary.no_flow_count, 1U);
    EXPECT_EQ(figures.summary.unusable_count, 1U);
    EXPECT_EQ(figures.basis, analysis.basis);
    // Exact equality: the entered numbers are written with full precision, so recomputing from
    // them gives the same mean and percent of rated.
    EXPECT_EQ(*figures.summary.mean_L_hr, *analysis.summary.mean_L_hr); // full precision
    EXPECT_EQ(*figures.readings[0].percent_of_rated, *analysis.readings[0].percent_of_rated);
}

// A file's columns that are not the survey's own, and fields past the header's, are
// written back in their place with their values, whatever the order of the survey's own.
TEST(SurveyCsv, OtherColumnsAreWrittenBackInTheirPlace) {
    // "notes" and "Pressure, psi" are not survey columns. flag is a figure column, which is
    // recomputed rather than kept. The second row has two fields past the header.
    const std::string file = "notes,seconds,\"Pressure, psi\",emitter,flag\n"
                             "\"a, b\",20,25,A1,LOW\n"
                             "'=x,21,,A2,,past,end\n"
                             "c,22\n";
    const survey::CsvImport read = survey::read_csv(file, fill_time());
    // The two fields past the header become unnamed columns. flag is not among the kept names.
    ASSERT_EQ(read.other_columns.names,
              (std::vector<std::string>{"notes", "Pressure, psi", "", ""}));
    ASSERT_EQ(read.other_cells.size(), 3U);
    // One OtherCells per reading. The leading apostrophe before "=x" is removed on reading. A
    // short row keeps only the cells it had.
    EXPECT_EQ(read.other_cells[1], (survey::OtherCells{"=x", "", "past", "end"}));
    EXPECT_EQ(read.other_cells[2], (survey::OtherCells{"c"}));

    survey::Survey data;
    data.method = fill_time();
    data.readings = read.readings;
    const std::string csv =
        survey::write_csv(data, survey::analyse(data), read.other_columns, read.other_cells);
    // Returns the n-th CRLF-separated line of the export, with 0 as the header.
    const auto line = [&csv](std::size_t n) {
        std::size_t start = 0;
        for (std::size_t i = 0; i < n; ++i) {
            start = csv.find("\r\n", start) + 2;
        }
        return csv.substr(start, csv.find("\r\n", start) - start);
    };
    // Foreign columns keep their place next to the survey's own: notes before emitter, and
    // "Pressure, psi" after seconds, as in the file. The two unnamed columns come last, as two
    // empty header names.
    EXPECT_EQ(
        line(0),
        "notes,emitter,container,volume_ml,seconds,\"Pressure, psi\",gal_hr,L_hr,"
        "rated_gal_hr,rated_L_hr,note,excluded,filled,lateral,position,pressure,pressure_unit,"
        "flow_gal_hr,flow_L_hr,"
        "percent_of_mean,percent_of_rated,flag,problem,survey_name,survey_place,"
        "survey_date,,");
    // A1 uses the default "1/4 cup", written into its container cell, and its 25 stays under the
    // pressure column it came from.
    EXPECT_EQ(line(1).rfind("\"a, b\",A1,1/4 cup,,20,25,,,,", 0), 0U) << line(1);
    // "=x" is written with its apostrophe again, so a spreadsheet shows it as text.
    EXPECT_EQ(line(2).rfind("'=x,A2,1/4 cup,,21,,,,", 0), 0U) << line(2);
    EXPECT_EQ(line(2).substr(line(2).size() - 9), ",past,end");
    // Row 3 had only "c", so its foreign cells past the survey's own are written empty.
    EXPECT_EQ(line(3).substr(line(3).size() - 3), ",,,");

    // Read back, the same columns and cells: a second save changes nothing.
    const survey::CsvImport again = survey::read_csv(csv, fill_time());
    // Reading the export back gives the same foreign columns, and a second write is byte for byte
    // the first.
    EXPECT_EQ(again.other_columns.names, read.other_columns.names);
    EXPECT_EQ(
        survey::write_csv(data, survey::analyse(data), again.other_columns, again.other_cells),
        csv);
}

// A meter's 3.96 gal/hr once came out as 3.9600000000000004 gal/hr: the figures are
// rounded as the window shows them, while the entered numbers keep every digit so that
// the readings read back as they were. Every row says the survey it belongs to.
TEST(SurveyCsv, ExportRoundsTheFiguresAndNamesTheSurvey) {
    survey::Survey data;
    data.details.name = "Block 4, zone 3";
    // A place beginning with "=" is written with a leading apostrophe.
    data.details.place = "=North";
    data.details.date = "2026-12-13";
    survey::Reading metered;
    metered.emitter = "A1";
    metered.flow = survey::Flow{3.96, survey::FlowUnit::gal_hr};
    survey::Reading timed;
    timed.emitter = "A2";
    timed.container = "1 cup";
    timed.seconds = 20.1;
    data.readings = {metered, timed};
    const survey::Analysis analysis = survey::analyse(data);
    const std::string csv = survey::write_csv(data, analysis);
    // gal/hr and L/hr to 2 places, percents to 1: 3.96 gal/hr is 14.99023066464 L/hr.
    EXPECT_NE(csv.find("\r\nA1,,,,3.96,,,,,,,,,,,3.96,14.99,52.3,,low,,"
                       "\"Block 4, zone 3\",'=North,2026-12-13\r\n"),
              std::string::npos)
        << csv;
    EXPECT_NE(csv.find("\r\nA2,1 cup,,20.1,,,,,,,,,,,,11.19,42.37,"), std::string::npos) << csv;
    // The survey's name, place and date end every row, the last one included.
    EXPECT_TRUE(csv.ends_with(",\"Block 4, zone 3\",'=North,2026-12-13\r\n")) << csv;

    const survey::CsvImport back = survey::read_csv(csv, fill_time());
    ASSERT_EQ(back.readings.size(), 2U);
    // Figure and survey columns are known to the reader, so nothing is taken as a foreign column.
    EXPECT_TRUE(back.other_columns.empty());
    // The rounded figures are not read back. The entered 3.96 and 20.1 return exactly.
    EXPECT_EQ(back.readings[0].flow, metered.flow);
    EXPECT_EQ(back.readings[1].seconds, timed.seconds);
}

TEST(SurveyCsv, ExportKeepsFormulasFromRunningAndReadsTheTextBack) {
    // Texts starting with =, +, -, @, a tab or a CR, texts already starting with apostrophes, and
    // plain texts as controls.
    const std::vector<std::string> texts = {"=HYPERLINK(\"http://example.com\",\"x\")",
                                            "+cmd|' /C calc'!A0",
                                            "-1+1",
                                            "@SUM(A1)",
                                            "\tlead",
                                            "\rlead",
                                            "'=already marked",
                                            "''+two",
                                            "'plain",
                                            "plain",
                                            "a=b",
                                            ""};
    survey::Survey data;
    for (const std::string& text : texts) {
        survey::Reading reading;
        reading.emitter = text;
        reading.note = text;
        // Every reading gets an excluded reason, with "x" where the text is empty.
        reading.excluded = text.empty() ? "x" : text;
        reading.container = "1 cup";
        reading.seconds = 20;
        data.readings.push_back(reading);
    }
    const std::string csv = survey::write_csv(data, survey::analyse(data));
    // Each risky text gets one apostrophe. A text that already starts with an apostrophe before
    // such a character gets one more. "'plain" is written unchanged. The CR text is also quoted.
    for (const char* cell : {"\n\"'=HYPERLINK(", "\n'+cmd|", "\n'-1+1,", "\n'@SUM(A1)", "\n'\tlead",
                             "\n\"'\rlead\"", "\n''=already", "\n'''+two", "\n'plain,"}) {
        EXPECT_NE(csv.find(cell), std::string::npos) << cell;
    }
    // Read back, exactly one added apostrophe is removed, so every text comes back as it was.
    const survey::CsvImport back = survey::read_csv(csv, fill_time());
    ASSERT_EQ(back.readings.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(back.readings[i].emitter, texts[i]);
        EXPECT_EQ(back.readings[i].note, texts[i]);
        EXPECT_EQ(back.readings[i].excluded, data.readings[i].excluded);
    }
}

using SurveyDocument = TemporaryFolder;

TEST_F(SurveyDocument, RoundTripKeepsEverythingAndUnknownMembers) {
    // Unknown members appear at the top level, in details, method, thresholds and in a reading.
    // These must all survive a write.
    const std::string text = R"({
  "format": "rivulox-survey", "version": 1, "from_the_future": [1, 2],
  "details": {"name": "Block 7", "place": "North", "date": "2026-06-30", "notes": "windy",
              "rated_flow": {"value": 2, "unit": "L/hr"}, "crop": "vines"},
  "method": {"kind": "catch", "seconds": 60, "timer": "phone"},
  "thresholds": {"low_percent": 80, "high_percent": 120, "style": "strict"},
  "readings": [
    {"emitter": "A1", "volume_ml": 35.5, "note": "n", "gps": {"lat": 1.5}},
    {"emitter": "A2", "volume_ml": 0, "rated_flow": {"value": 1, "unit": "gal/hr"},
     "excluded": "cup knocked over"},
    {"emitter": "", "flow": {"value": 1.1, "unit": "gal/hr"}, "container": "1 cup", "seconds": 3}
  ]})";
    const survey::Survey data = survey::read_document(text);
    EXPECT_EQ(data.details.name, "Block 7");
    EXPECT_EQ(data.details.rated, (survey::Flow{2, survey::FlowUnit::L_hr}));
    EXPECT_EQ(data.method.kind, survey::MethodKind::catch_);
    EXPECT_EQ(data.thresholds.high_percent, 120);
    ASSERT_EQ(data.readings.size(), 3U);
    EXPECT_EQ(data.readings[1].excluded, "cup knocked over");

    const std::string written = survey::write_document(data);
    // The unknown members appear in the written text with their values.
    for (const char* kept : {"\"from_the_future\"", "\"crop\": \"vines\"", "\"timer\": \"phone\"",
                             "\"style\": \"strict\"", "\"gps\""}) {
        EXPECT_NE(written.find(kept), std::string::npos) << kept;
    }
    // Written and read again, the survey equals the one first read, unknown members included.
    EXPECT_EQ(survey::read_document(written), data);

    const std::filesystem::path file = folder_ / "zone.rivulox-survey";
    survey::save_document(file, data);
    EXPECT_EQ(survey::load_document(file), data);
    // A saved file holds exactly the bytes write_document gives.
    EXPECT_EQ(files::read_file(file), written);

    // Saved as the readings come, one at a time (a CSV file read again): the same bytes.
    survey::Survey without_readings = data;
    without_readings.readings.clear();
    // The callback is handed a visitor, and calls it once per reading to stream readings into the
    // save.
    survey::save_document(folder_ / "streamed.rivulox-survey", without_readings,
                          [&data](const survey::ReadingVisitor& visit) {
                              for (const survey::Reading& reading : data.readings) {
                                  visit(reading);
                              }
                          });
    EXPECT_EQ(files::read_file(folder_ / "streamed.rivulox-survey"), written);
}

TEST(SurveyDocumentText, AContainerThatDidNotFillAndTheGiveUpTimeAreKept) {
    const std::string text = R"({"format": "rivulox-survey", "version": 1,
    "method": {"kind": "fill_time", "give_up_seconds": 240},
    "readings": [{"emitter": "A1", "filled": false, "volume_ml": 0, "seconds": 240},
                 {"emitter": "A2", "filled": true, "seconds": 20}]})";
    const survey::Survey data = survey::read_document(text);
    EXPECT_EQ(data.method.give_up_seconds, 240);
    ASSERT_EQ(data.readings.size(), 2U);
    EXPECT_FALSE(data.readings[0].filled);
    EXPECT_TRUE(data.readings[1].filled);
    const std::string written = survey::write_document(data);
    EXPECT_EQ(survey::read_document(written), data);
    // Written only where it is false, and the give-up time always.
    EXPECT_EQ(written.find("\"filled\""), written.rfind("\"filled\"")) << written;
    EXPECT_NE(written.find("\"filled\": false"), std::string::npos);
    EXPECT_NE(written.find("\"give_up_seconds\": 240"), std::string::npos);
    // Without a method, the give-up time is default_give_up_seconds.
    EXPECT_EQ(survey::read_document(R"({"format": "rivulox-survey", "version": 1})")
                  .method.give_up_seconds,
              survey::default_give_up_seconds);
}

TEST(SurveyDocumentText, WhatWasTypedThatIsNoNumberIsKeptWithItsReading) {
    const std::string text = R"({"format": "rivulox-survey", "version": 1, "readings": [
    {"emitter": "A1", "entered_text": {"seconds": "1m20", "volume_ml": "a cup", "valve": "2 turns"}},
    {"emitter": "A2", "entered_text": {"seconds": 80}}]})";
    const survey::Survey data = survey::read_document(text);
    ASSERT_EQ(data.readings.size(), 2U);
    EXPECT_EQ(data.readings[0].entered_text, (std::map<survey::EnteredField, std::string>{
                                                 {survey::EnteredField::seconds, "1m20"},
                                                 {survey::EnteredField::volume_ml, "a cup"}}));
    // A name this version does not know is kept, and written back among the others.
    EXPECT_EQ(data.readings[0].other_entered_text,
              (std::map<std::string, std::string>{{"valve", "2 turns"}}));
    EXPECT_FALSE(data.readings[0].seconds);
    EXPECT_TRUE(data.readings[0].unknown_json.empty());
    // A shape this version does not write is kept as it came, untouched.
    EXPECT_TRUE(data.readings[1].entered_text.empty());
    EXPECT_NE(data.readings[1].unknown_json.find("\"entered_text\""), std::string::npos);

    const std::string written = survey::write_document(data);
    // Known and unknown entered-text names are written together in name order: seconds, valve,
    // volume_ml.
    EXPECT_NE(written.find(R"("entered_text": {
        "seconds": "1m20",
        "valve": "2 turns",
        "volume_ml": "a cup"
      })"),
              std::string::npos)
        << written;
    EXPECT_EQ(survey::read_document(written), data);
}

// A document that must be refused, and a part of the message it must produce.
struct RefusedRow {
    const char* name;
    std::string text;
    std::string says;
};

class RefusedDocuments : public testing::TestWithParam<RefusedRow> {};

TEST_P(RefusedDocuments, SayWhatIsWrong) {
    // The test fails if read_document returns, and passes if the DocumentError message contains
    // says.
    try {
        (void)survey::read_document(GetParam().text);
        ADD_FAILURE() << "read without complaint";
    } catch (const survey::DocumentError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().says), std::string::npos)
            << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Survey, RefusedDocuments,
    testing::Values(
        RefusedRow{"newer_version", R"({"format": "rivulox-survey", "version": 2})",
                   "saved by a newer Rivulox (document version 2); this one reads version 1"},
        RefusedRow{"broken_json", "{\"format\": \"rivulox-survey\",\n  \"version\": 1,,}",
                   "broken at line 2, column 16"},
        RefusedRow{"not_a_survey", R"({"name": "zone"})", "not a Rivulox survey"},
        RefusedRow{"csv_opened_as_document", "emitter,seconds\n", "broken at line 1"},
        RefusedRow{"no_version", R"({"format": "rivulox-survey"})", "\"version\" must be"},
        RefusedRow{"seconds_as_text",
                   R"({"format": "rivulox-survey", "version": 1,
                       "readings": [{}, {"seconds": "20"}]})",
                   "reading 2, \"seconds\" must be a number"},
        RefusedRow{"unknown_unit",
                   R"({"format": "rivulox-survey", "version": 1,
                       "details": {"rated_flow": {"value": 1, "unit": "gph"}}})",
                   "\"details\", \"rated_flow\", \"unit\" must be \"gal/hr\" or \"L/hr\""},
        RefusedRow{"rated_flow_too_small",
                   R"({"format": "rivulox-survey", "version": 1,
                       "details": {"rated_flow": {"value": 1e-320, "unit": "gal/hr"}}})",
                   "\"rated_flow\" must be from 0.003 to 264 gal/hr"},
        RefusedRow{"rated_flow_too_large",
                   R"({"format": "rivulox-survey", "version": 1,
                       "details": {"rated_flow": {"value": 1e308, "unit": "L/hr"}}})",
                   "\"rated_flow\" must be from 0.01 to 1000 L/hr"},
        RefusedRow{"impossible_date",
                   R"({"format": "rivulox-survey", "version": 1,
                       "details": {"date": "2026-02-30"}})",
                   "\"date\" must be a date"},
        RefusedRow{"filled_as_text",
                   R"({"format": "rivulox-survey", "version": 1,
                       "readings": [{"filled": "no"}]})",
                   "reading 1, \"filled\" must be true or false"},
        RefusedRow{"no_give_up_time",
                   R"({"format": "rivulox-survey", "version": 1,
                       "method": {"give_up_seconds": 0}})",
                   "\"give_up_seconds\" must be more than 0"},
        RefusedRow{"nested_deeper_than_64_inside_an_unknown_member",
                   R"({"format": "rivulox-survey", "version": 1, "x": )" + std::string(70000, '[') +
                       std::string(70000, ']') + "}",
                   "nested more than 64 levels deep at line 1, column 112"},
        // Not UTF-8 anywhere, though JSON would take each of these bytes in a string.
        RefusedRow{"latin1_letter",
                   "{\"format\": \"rivulox-survey\", \"version\": 1, \"details\": "
                   "{\"name\": \"Zone \xe9\"}}",
                   "It is not UTF-8 text"},
        RefusedRow{"overlong_slash", "{\"x\": \"\xc0\xaf\"}", "It is not UTF-8 text"},
        RefusedRow{"overlong_three_bytes", "{\"x\": \"\xe0\x9f\xbf\"}", "It is not UTF-8 text"},
        RefusedRow{"surrogate", "{\"x\": \"\xed\xa0\x80\"}", "It is not UTF-8 text"},
        RefusedRow{"beyond_u10ffff", "{\"x\": \"\xf4\x90\x80\x80\"}", "It is not UTF-8 text"},
        RefusedRow{"cut_short_at_the_end", "{}\xe2\x82", "It is not UTF-8 text"},
        RefusedRow{"thresholds_crossed",
                   R"({"format": "rivulox-survey", "version": 1,
                       "thresholds": {"low_percent": 120, "high_percent": 80}})",
                   "low_percent <= high_percent"}),
    RowName());

TEST(SurveyDocumentNesting, SixtyFourLevelsAreReadAndWrittenAndDeeperKeptMembersRefused) {
    // The top object, and an unknown member nested 63 levels inside it: 64 in all.
    const std::string text = R"({"format": "rivulox-survey", "version": 1, "x": )" +
                             std::string(62, '[') + "{\"s\": \"[[[{\"}" + std::string(62, ']') +
                             "}";
    const survey::Survey data = survey::read_document(text);
    EXPECT_EQ(survey::read_document(survey::write_document(data)), data);

    survey::Survey deep = data;
    // The limit also holds on writing. A kept unknown member nested 100 levels deep makes
    // write_document throw instead of writing it.
    deep.readings.resize(1);
    deep.readings[0].unknown_json =
        "{\"y\": " + std::string(100, '[') + std::string(100, ']') + "}";
    EXPECT_THROW((void)survey::write_document(deep), survey::DocumentError);
}

using AtomicSave = TemporaryFolder;

TEST_F(AtomicSave, AFolderThatCannotBeWrittenIsAClearFailure) {
    // The parent folder "missing" does not exist.
    const std::filesystem::path file = folder_ / "missing" / "zone.rivulox-survey";
    try {
        survey::save_document(file, survey::Survey{});
        ADD_FAILURE() << "saved into a folder that does not exist";
    } catch (const files::FileError& error) {
        EXPECT_NE(std::string(error.what()).find("Cannot save"), std::string::npos);
    }
    // Loading a file that does not exist, or a folder, is a FileError too.
    EXPECT_THROW((void)survey::load_document(file), files::FileError);
    EXPECT_THROW((void)survey::load_document(folder_), files::FileError);
}

// A document larger than the programs open is not written: neither one whose details
// pass the limit nor one whose readings pass it on the way. The file there is kept.
TEST_F(SurveyDocument, OneTheProgramsWouldRefuseIsNotWritten) {
    const std::string mebibyte(std::size_t{1} << 20, 'x');
    survey::Survey long_notes;
    // Notes alone as long as largest_document put the document over the limit.
    long_notes.details.notes.resize(survey::largest_document, 'x');
    survey::Survey many_readings;
    // largest_document >> 20, plus one, readings of one MiB each. With the 64 MiB the messages
    // name, that is 65 readings, so the readings alone pass the limit.
    for (std::size_t i = 0; i <= survey::largest_document >> 20; ++i) {
        survey::Reading reading;
        reading.emitter = "E" + std::to_string(i + 1);
        reading.note = mebibyte;
        many_readings.readings.push_back(reading);
    }
    const std::filesystem::path file = folder_ / "zone.rivulox-survey";
    // The existing file, which must still be there unchanged after each refused save.
    std::ofstream(file) << "the old file\n";
    // Saved whole, and as the readings come, one at a time: the new copy, part written
    // when the limit is passed, is removed.
    const auto whole = [&file](const survey::Survey& survey) {
        survey::save_document(file, survey);
    };
    const auto streamed = [&file](const survey::Survey& survey) {
        survey::Survey without_readings = survey;
        without_readings.readings.clear();
        survey::save_document(file, without_readings,
                              [&survey](const survey::ReadingVisitor& visit) {
                                  for (const survey::Reading& reading : survey.readings) {
                                      visit(reading);
                                  }
                              });
    };
    // Both surveys, each saved whole and streamed, for four refused saves in all.
    for (const survey::Survey* survey : {&long_notes, &many_readings}) {
        for (const auto& save : {std::function<void(const survey::Survey&)>(whole),
                                 std::function<void(const survey::Survey&)>(streamed)}) {
            try {
                save(*survey);
                ADD_FAILURE() << "a document larger than 64 MiB was written";
            } catch (const survey::DocumentError& error) {
                EXPECT_NE(std::string(error.what())
                              .find("larger than 64 MiB, which the programs "
                                    "refuse to open. Nothing was written."),
                          std::string::npos)
                    << error.what();
            }
            EXPECT_EQ(files::read_file(file), "the old file\n");
            // Only the old file is in the folder: the partly written copy was removed.
            EXPECT_EQ(files(), 1U) << "a new copy was left behind";
        }
    }
    // Two readings fewer fit, and open again: the same limit both ways.
    many_readings.readings.resize((survey::largest_document >> 20) - 2);
    survey::save_document(file, many_readings);
    EXPECT_EQ(survey::load_document(file).readings, many_readings.readings);
}

TEST(SurveyFiles, EndlessInputIsRefusedOnceItPassesTheLimit) {
    std::string huge = R"({"format": "rivulox-survey", "version": 1, "notes": ")";
    // The text runs to largest_document bytes before the closing quote and brace, which puts it
    // two bytes over.
    huge.resize(survey::largest_document, 'x');
    huge += "\"}";
    try {
        (void)survey::read_document(huge);
        ADD_FAILURE() << "a document larger than 64 MiB was read";
    } catch (const survey::DocumentError& error) {
        EXPECT_NE(std::string(error.what()).find("larger than 64 MiB"), std::string::npos);
    }

    try {
        (void)survey::load_document("/dev/zero");
        ADD_FAILURE() << "an endless file was read";
    } catch (const files::FileError& error) {
        EXPECT_NE(std::string(error.what()).find("larger than 64 MiB"), std::string::npos)
            << error.what();
    }
}

} // namespace
