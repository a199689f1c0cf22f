// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where each reading was taken: laterals and positions from labels, in CSV files and in
// survey documents.

#include "survey/analysis.h"
#include "survey/csv_reader.h"
#include "survey/csv_writer.h"
#include "survey/document.h"
#include "survey/label_pattern.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

// Reads the pattern text and records a non-fatal failure carrying the reader's error if it is
// refused. It still returns a default LabelPattern in that case, so the test goes on with an empty
// pattern instead of stopping.
survey::LabelPattern pattern(const std::string& text) {
    survey::LabelPatternRead read = survey::read_label_pattern(text);
    EXPECT_TRUE(read.pattern) << text << ": " << read.error;
    return read.pattern.value_or(survey::LabelPattern{});
}

// One row of the table. A nullopt lateral means the label must not match at all. A set lateral
// with a nullopt position means the pattern has no {position}, so the match must carry no position
// either.
struct LabelCase {
    const char* pattern;
    const char* label;
    std::optional<std::string> lateral; // nullopt: the label does not match
    std::optional<double> position;
};

class LabelPatterns : public ::testing::TestWithParam<LabelCase> {};

TEST_P(LabelPatterns, GiveTheLateralAndPositionOrNoMatch) {
    const LabelCase& c = GetParam();
    const std::optional<survey::LabelMatch> found =
        survey::match_label(pattern(c.pattern), c.label);
    if (!c.lateral) {
        // The streamed message is only built when the assertion fails, that is when found holds a
        // match, so found->lateral is never read from an empty optional.
        EXPECT_FALSE(found) << c.label << " gave " << found->lateral;
        return;
    }
    // ASSERT stops the test here on no match, so the dereferences below only run on a found match.
    ASSERT_TRUE(found) << c.label;
    EXPECT_EQ(found->lateral, *c.lateral);
    // Compared as optionals, so a pattern without {position} must leave the match's position
    // empty, not zero.
    EXPECT_EQ(found->position, c.position);
}

// Worked rows: in "R3-T-T07-N" a lateral of "3" is tried first, then "-T" must be followed by a
// number and "-T07" is none, so the lateral grows to "3-T". In "A-1-2" the lateral "A" would leave
// "1-2" as the position, so it grows to "A-1" and the position is 2. "R3-T-7-N" has no split that
// gives a number, and "1." in "R3-T1.-N" is refused as a position.
INSTANTIATE_TEST_SUITE_P(
    Table, LabelPatterns,
    ::testing::Values(
        LabelCase{"R{lateral}-T{position}-*", "R3-T07-N", "3", 7},
        LabelCase{"R{lateral}-T{position}-*", "R12-T007-S", "12", 7},       // leading zeros
        LabelCase{"R{lateral}-T{position}-*", "r3-t07-n", "3", 7},          // any case
        LabelCase{"R{lateral}-T{position}-*", "R3-T07-", "3", 7},           // * takes nothing
        LabelCase{"R{lateral}-T{position}-*", "RA-B-T2.5-N-2", "A-B", 2.5}, // text between
        LabelCase{"R{lateral}-T{position}-*", "R3-T-T07-N", "3-T", 7},      // backtracks
        LabelCase{"{lateral}/{position}", "North 4/12", "North 4", 12},
        LabelCase{"L{lateral}", "L7", "7", std::nullopt}, // lateral only
        LabelCase{"*E{position}", "L2-E05", "", 5},       // position only
        LabelCase{"R{lateral}-T{position}-*", "R3-T7a-N", std::nullopt, std::nullopt},
        LabelCase{"R{lateral}-T{position}-*", "R3-T07", std::nullopt, std::nullopt},
        LabelCase{"R{lateral}-T{position}-*", "R-T07-N", std::nullopt, std::nullopt}, // empty
        LabelCase{"R{lateral}-T{position}-*", "X3-T07-N", std::nullopt, std::nullopt},
        LabelCase{"R{lateral}-T{position}-*", "R3-T-7-N", std::nullopt, std::nullopt},
        LabelCase{"R{lateral}-T{position}-*", "R3-T1.-N", std::nullopt, std::nullopt},
        LabelCase{"R{lateral}-T{position}-*", "", std::nullopt, std::nullopt},
        LabelCase{"{lateral}-{position}", "A-1-2", "A-1", 2}));

// A refused pattern and a piece of text its error message must contain.
struct BadPattern {
    const char* pattern;
    const char* says;
};

class BadLabelPatterns : public ::testing::TestWithParam<BadPattern> {};

TEST_P(BadLabelPatterns, AreRefusedWithWhatIsWrong) {
    const survey::LabelPatternRead read = survey::read_label_pattern(GetParam().pattern);
    EXPECT_FALSE(read.pattern);
    EXPECT_NE(read.error.find(GetParam().says), std::string::npos) << read.error;
    // Each refusal, whatever its cause, also has to quote the example pattern.
    EXPECT_NE(read.error.find("R{lateral}-T{position}-*"), std::string::npos) << read.error;
}

// "R*-T*" names neither placeholder, "{row}" is an unknown name quoted back, and two placeholders
// with nothing but a star or nothing between them are refused as side by side.
INSTANTIATE_TEST_SUITE_P(Table, BadLabelPatterns,
                         ::testing::Values(BadPattern{"", "is empty"},
                                           BadPattern{"R*-T*", "neither"},
                                           BadPattern{"R{lateral-T", "never closed"},
                                           BadPattern{"R{row}-T{position}", "\"{row}\""},
                                           BadPattern{"R{lateral}}", "closes no"},
                                           BadPattern{"{lateral}{position}", "side by side"},
                                           BadPattern{"R{lateral}*-T{position}", "side by side"},
                                           BadPattern{"{lateral}-{lateral}", "twice"},
                                           BadPattern{"{position}-{position}", "twice"}));

// Five stars before "-{position}b" give a backtracking matcher many ways to split a run of 'a's. A
// label ending in "c" can never match. The 5000-'a' label fits the pattern as text and is still
// reported as no match, while the 900-'a' one matches, so label length alone decides the middle
// case.
TEST(LabelPattern, AVeryLongLabelIsNoMatchAndStaysQuick) {
    const survey::LabelPattern many = pattern("*a*a*a*a*a*-{position}b");
    EXPECT_FALSE(survey::match_label(many, std::string(900, 'a') + "-7c"));
    EXPECT_FALSE(survey::match_label(many, std::string(5000, 'a') + "-7b"));
    EXPECT_TRUE(survey::match_label(many, std::string(900, 'a') + "-7b"));
}

// Every reading starts with lateral "old". "R2 T02" lacks the dashes and "" is empty, so indices 2
// and 3 are listed as unmatched, the other three are matched, and the unmatched ones keep "old".
TEST(LabelPattern, FillsTheReadingsThatMatchAndKeepsThePattern) {
    survey::Survey data;
    for (const char* label : {"R1-T02-N", "R1-T06-N", "R2 T02", "", "R2-T02-S"}) {
        survey::Reading reading;
        reading.emitter = label;
        reading.lateral = "old";
        data.readings.push_back(reading);
    }
    // The text typed for reading 1's position must be dropped once the label gives position 6.
    data.readings[1].entered_text[survey::EnteredField::position] = "6?";
    const survey::LabelFill fill =
        survey::place_from_labels(pattern("R{lateral}-T{position}-*"), data);
    EXPECT_EQ(fill.matched, 3U);
    EXPECT_EQ(fill.unmatched, (std::vector<std::size_t>{2, 3}));
    EXPECT_EQ(data.layout.label_pattern, "R{lateral}-T{position}-*");
    EXPECT_EQ(data.readings[1].lateral, "1");
    EXPECT_EQ(data.readings[1].position, 6);
    EXPECT_TRUE(data.readings[1].entered_text.empty()); // the typed "6?" is replaced
    EXPECT_EQ(data.readings[2].lateral, "old");         // left as it was
    EXPECT_EQ(data.readings[4].lateral, "2");

    // Counts 3 of 5 matched, with 7 unmatched of which 2 are quoted. So the first two sample
    // labels appear and the rest is summed as 7 - 2 = 5 more. The third sample, "a\"b", is never
    // printed.
    EXPECT_EQ(survey::label_fill_text(pattern("R{lateral}-T{position}-*"), 3, 5,
                                      {"R2 T02", "", "a\"b"}, 7, 2),
              "3 of 5 labels matched \"R{lateral}-T{position}-*\"; these did not: \"R2 T02\", "
              "\"\" and 5 more.");
    // A total of one gives the singular "label", and no unmatched labels gives no "these did not"
    // clause.
    EXPECT_EQ(survey::label_fill_text(pattern("L{lateral}"), 1, 1, {}, 0),
              "1 of 1 label matched \"L{lateral}\".");
}

TEST(SurveyCsvLayout, LateralAndPositionReadWrittenAndReadBack) {
    // Row 2 shows the lateral " R1 " trimmed to "R1" and "007" read as 7. Row 3 has a position
    // "7a" that is no number, and row 4 leaves both cells empty.
    const std::string file = "emitter,seconds,lateral,position,pressure_note\n"
                             "R1-A,20,R1,2,x\n"
                             "R1-B,21, R1 ,007,\n"
                             "R2-A,22,R2,7a,\n"
                             "C,23,,,\n";
    const survey::CsvImport read = survey::read_csv(file, survey::Method{});
    ASSERT_EQ(read.readings.size(), 4U);
    EXPECT_EQ(read.readings[1].lateral, "R1");
    EXPECT_EQ(read.readings[1].position, 7);
    // A position that is no number is kept as typed, and the reading is still used.
    EXPECT_FALSE(read.readings[2].position);
    EXPECT_EQ(read.readings[2].entered_text.at(survey::EnteredField::position), "7a");
    EXPECT_TRUE(read.problems.empty());
    EXPECT_TRUE(read.readings[3].lateral.empty());
    // The columns are the survey's own: a CSV saved over itself keeps them as such.
    EXPECT_EQ(read.other_columns.names, (std::vector<std::string>{"pressure_note"}));

    survey::Survey data;
    data.readings = read.readings;
    // All four readings are counted, including the one whose position could not be read.
    const survey::Analysis analysis = survey::analyse(data);
    EXPECT_EQ(analysis.summary.count, 4U);
    // The extra column and its cells from the import are passed back in, so the written file
    // carries them too.
    const std::string csv = survey::write_csv(data, analysis, read.other_columns, read.other_cells);
    const survey::CsvImport back = survey::read_csv(csv, survey::Method{});
    ASSERT_EQ(back.readings.size(), 4U);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(back.readings[i].lateral, data.readings[i].lateral) << i;
        EXPECT_EQ(back.readings[i].position, data.readings[i].position) << i;
        // entered_text is compared too, so the typed "7a" must survive writing and reading as it
        // was.
        EXPECT_EQ(back.readings[i].entered_text, data.readings[i].entered_text) << i;
    }
    EXPECT_EQ(back.other_columns.names, read.other_columns.names);
}

TEST(SurveyDocumentLayout, RoundTripAndADocumentWithoutThemAsBefore) {
    survey::Survey data;
    data.layout.position_unit = survey::PositionUnit::m;
    data.layout.label_pattern = "R{lateral}-T{position}-*";
    survey::Reading placed;
    placed.emitter = "R3-T07-N";
    placed.seconds = 20;
    placed.lateral = "3";
    placed.position = 7;
    survey::Reading unplaced;
    unplaced.seconds = 21;
    data.readings = {placed, unplaced};
    const std::string written = survey::write_document(data);
    // Reading the written text must give back a Survey equal to the one written, layout and both
    // readings included.
    EXPECT_EQ(survey::read_document(written), data);
    // The version stays the one an earlier release reads, which keeps members it does
    // not know.
    EXPECT_NE(written.find("\"version\": 1,"), std::string::npos);

    // Without a layout, nothing new is written.
    survey::Survey plain = data;
    // Clearing the layout and reading 0's lateral and position leaves nothing that needs the three
    // members checked below.
    plain.layout = {};
    plain.readings[0].lateral.clear();
    plain.readings[0].position.reset();
    const std::string plain_text = survey::write_document(plain);
    for (const char* member : {"\"layout\"", "\"lateral\"", "\"position\""}) {
        EXPECT_EQ(plain_text.find(member), std::string::npos) << member;
    }

    // Members of the layout this version does not know are kept.
    const survey::Survey kept = survey::read_document(
        R"({"format": "rivulox-survey", "version": 1,
            "layout": {"position_unit": "number", "block_sketch": [1, 2]}})");
    EXPECT_EQ(kept.layout.position_unit, survey::PositionUnit::number);
    EXPECT_NE(survey::write_document(kept).find("\"block_sketch\""), std::string::npos);

    // Only DocumentError is caught. Any other exception escapes and fails the test, and no
    // exception at all reaches ADD_FAILURE.
    try {
        (void)survey::read_document(
            R"({"format": "rivulox-survey", "version": 1, "layout": {"position_unit": "yd"}})");
        ADD_FAILURE() << "a position unit of yards was read";
    } catch (const survey::DocumentError& error) {
        EXPECT_NE(std::string(error.what()).find("\"position_unit\" must be"), std::string::npos)
            << error.what();
    }
}

} // namespace
