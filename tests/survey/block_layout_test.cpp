// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A new survey laid out from its block: the texts that name the laterals, the positions
// and the emitters, and the rows they expand into, whose labels give back their laterals
// and positions by the survey's label pattern.

#include "survey/block_layout.h"
#include "survey/label_pattern.h"

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;
using Positions = std::vector<double>;

// A row's name for the test's own: "both ends included" runs as both_ends_included.
template <typename Case> std::string caseName(const ::testing::TestParamInfo<Case>& row) {
    // Copies the row's name so its characters can be replaced. For example, "end before inlet,
    // walked from the inlet" becomes end_before_inlet__walked_from_the_inlet, because googletest
    // takes only letters, digits and underscores in a parameter's name.
    std::string name = row.param.name;
    // The cast to unsigned char keeps isalnum defined for bytes above 127, which could be negative
    // as plain char.
    std::replace_if(
        name.begin(), name.end(),
        [](char c) { return std::isalnum(static_cast<unsigned char>(c)) == 0; }, '_');
    return name;
}

// One row of the lateral-name table: the text given, the names it must expand to, and a part of
// the error to look for.
struct NamesCase {
    const char* text;
    Names names;      // empty: refused
    const char* says; // in the error, when refused
};

// Lets googletest show a failing row as its quoted text rather than as the struct's bytes.
void PrintTo(const NamesCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

class LateralNames : public ::testing::TestWithParam<NamesCase> {};

// A refused text is checked only for a part of its error, so the wording around that part may
// change. An accepted text must leave the error empty.
TEST_P(LateralNames, ExpandOrSayWhatIsWrong) {
    const NamesCase& c = GetParam();
    const survey::NamesRead read = survey::read_lateral_names(c.text);
    EXPECT_EQ(read.names, c.names);
    if (c.names.empty()) {
        EXPECT_NE(read.error.find(c.says), std::string::npos) << read.error;
    } else {
        EXPECT_EQ(read.error, "");
    }
}

// The rows cover a range whose end has no prefix ("R1-3" reaches R3), leading zeros kept, and a
// dash between unlike names read as one name ("A1-B3"). They also cover the limits: "R0-R1000" is
// 1001 names, one over the most, and two ranges of 600 together make 1200.
INSTANTIATE_TEST_SUITE_P(
    Table, LateralNames,
    ::testing::Values(
        NamesCase{"R1-R5", {"R1", "R2", "R3", "R4", "R5"}, ""},
        NamesCase{"R1-3", {"R1", "R2", "R3"}, ""},
        NamesCase{" R08 - R11 ", {"R08", "R09", "R10", "R11"}, ""}, // the zeros kept
        NamesCase{"R9-R10", {"R9", "R10"}, ""}, NamesCase{"1-3, 7", {"1", "2", "3", "7"}, ""},
        NamesCase{"North, South-East", {"North", "South-East"}, ""}, // no range: a name
        NamesCase{"A1-B3", {"A1-B3"}, ""}, NamesCase{"R4-R4", {"R4"}, ""},
        NamesCase{"", {}, "Give the laterals"}, NamesCase{" ", {}, "Give the laterals"},
        NamesCase{"R1,,R2", {}, "empty name"}, NamesCase{"R1-R3, R2", {}, "\"R2\" is named twice"},
        NamesCase{"R5-R1", {}, "counts down"},
        NamesCase{"R0-R1000", {}, "more than 1000"}, // one past the most
        NamesCase{"R1-R1000000000000", {}, "too long"},
        NamesCase{"R1-R600, S1-S600", {}, "more than 1000"}));

// Pairs with the "R0-R1000" row: the 1000 names R1 to R1000 are taken, so most_laterals is 1000.
TEST(LateralNames, TheMostAreTaken) {
    EXPECT_EQ(survey::read_lateral_names("R1-R1000").names.size(), survey::most_laterals);
}

// Unlike laterals, a blank emitter list is accepted with no error and no names. Duplicates are
// found with letter case kept, so "N" and "n" differ and only the repeated "N" is named.
TEST(EmitterNames, AreAListOrNoneForOneEmitter) {
    EXPECT_EQ(survey::read_emitter_names(" N, S ").names, (Names{"N", "S"}));
    const survey::NamesRead none = survey::read_emitter_names("  ");
    EXPECT_TRUE(none.names.empty());
    EXPECT_EQ(none.error, "");
    EXPECT_NE(survey::read_emitter_names("N,").error.find("empty name"), std::string::npos);
    EXPECT_NE(survey::read_emitter_names("N, n, N").error.find("\"N\" is named twice"),
              std::string::npos);
}

struct PositionsCase {
    const char* text;
    // When true, a comma between digits is the decimal mark. "2,5" reads as 2.5 with it and as 2
    // and 5 without it.
    bool comma_decimal;
    Positions positions; // empty: refused
    const char* says;
};

void PrintTo(const PositionsCase& c, std::ostream* out) {
    *out << '"' << c.text << '"' << (c.comma_decimal ? " with a decimal comma" : "");
}

class ListedPositions : public ::testing::TestWithParam<PositionsCase> {};

// Positions come back sorted upward whatever their order in the text, so "18 2 10" gives 2, 10,
// 18.
TEST_P(ListedPositions, ReadInOrderOrSayWhatIsWrong) {
    const PositionsCase& c = GetParam();
    const survey::PositionsRead read = survey::read_positions(c.text, c.comma_decimal);
    EXPECT_EQ(read.positions, c.positions);
    if (c.positions.empty()) {
        EXPECT_NE(read.error.find(c.says), std::string::npos) << read.error;
    } else {
        EXPECT_EQ(read.error, "");
    }
}

// With a decimal comma, a comma followed by a blank still separates, so "2, 6,5; 10" gives 2, 6.5,
// 10. "1,000" is refused because it could be read either way.
INSTANTIATE_TEST_SUITE_P(
    Table, ListedPositions,
    ::testing::Values(PositionsCase{"2, 6, 10, 14, 18", false, {2, 6, 10, 14, 18}, ""},
                      PositionsCase{"2,6;10 14", false, {2, 6, 10, 14}, ""},
                      PositionsCase{"18 2 10", false, {2, 10, 18}, ""}, // walked from the inlet
                      PositionsCase{"0, 2.5", false, {0, 2.5}, ""},
                      PositionsCase{"2,5", true, {2.5}, ""}, // a decimal comma
                      PositionsCase{
                          "2, 6,5; 10", true, {2, 6.5, 10}, ""}, // a comma and a blank separate
                      PositionsCase{"2,5", false, {2, 5}, ""},
                      PositionsCase{"", false, {}, "Give the positions"},
                      PositionsCase{" ; , ", false, {}, "Give the positions"},
                      PositionsCase{"2, six", false, {}, "\"six\" is not a position"},
                      PositionsCase{"2, -4", false, {}, "\"-4\" is below 0"},
                      PositionsCase{"6, 2, 6", false, {}, "6 is listed twice"},
                      PositionsCase{"1,000", true, {}, "could be 1000 or 1"}));

// A spread row: how many positions, the inlet and end they are spaced evenly between, and the
// decimal places to round to.
struct SpreadCase {
    const char* name;
    std::size_t count;
    double inlet;
    double end;
    int places;
    Positions positions; // empty: refused
};

class SpreadPositions : public ::testing::TestWithParam<SpreadCase> {};

TEST_P(SpreadPositions, RunInletToEndRounded) {
    const SpreadCase& c = GetParam();
    const survey::PositionsRead read = survey::spread_positions(c.count, c.inlet, c.end, c.places);
    EXPECT_EQ(read.positions, c.positions) << c.name;
    // Exactly one of positions and error is filled: a refused case has an error, and an accepted
    // one has none.
    EXPECT_EQ(read.error.empty(), !c.positions.empty()) << c.name << ": " << read.error;
}

// Worked: 4 positions from 0 to 100 are 100/3 apart, so 33.33 and 66.67 round to 33.3 and 66.7 at
// one place. 5 positions from 0 to 2 are 0.5 apart, and at no places they round to 0, 1, 1, 2, 2,
// with repeats, so they are refused.
INSTANTIATE_TEST_SUITE_P(
    Table, SpreadPositions,
    ::testing::Values(SpreadCase{"both ends included", 5, 2, 18, 1, {2, 6, 10, 14, 18}},
                      SpreadCase{"thirds rounded to a place", 4, 0, 100, 1, {0, 33.3, 66.7, 100}},
                      SpreadCase{"trees by number", 4, 1, 100, 0, {1, 34, 67, 100}},
                      SpreadCase{
                          "end before inlet, walked from the inlet", 3, 10, 0, 0, {0, 5, 10}},
                      SpreadCase{"one position is the inlet's", 1, 3, 50, 0, {3}},
                      SpreadCase{"no count", 0, 0, 10, 0, {}},
                      SpreadCase{"below the inlet", 3, -1, 10, 0, {}},
                      SpreadCase{"closer than the rounding", 5, 0, 2, 0, {}}),
    caseName<SpreadCase>);

struct Row {
    std::string label;
    std::string lateral;
    double position;
};

// Flattens each reading into its label, lateral and position. An unset position becomes -1, so a
// missing one fails against any expected position instead of throwing.
std::vector<Row> rows(const survey::LaidOut& out) {
    std::vector<Row> found;
    for (const survey::Reading& reading : out.readings) {
        found.push_back({reading.emitter, reading.lateral, reading.position.value_or(-1)});
    }
    return found;
}

// Needed by EXPECT_EQ on vectors of Row. Positions are compared exactly with ==.
bool operator==(const Row& a, const Row& b) {
    return a.label == b.label && a.lateral == b.lateral && a.position == b.position;
}

void PrintTo(const Row& row, std::ostream* out) {
    *out << row.label << " (" << row.lateral << ", " << row.position << ")";
}

// Down the first lateral, back up the second, the emitters in their order at each
// position; every label gives back its lateral and position by the survey's pattern, so
// that Laterals and Positions from Labels and the field sheet agree with the layout.
TEST(LayOutBlock, WalksDownOneLateralAndBackUpTheNext) {
    survey::BlockLayout block;
    block.laterals = {"R1", "R2", "R3"};
    // Given out of order; the expected rows start at 2, so the layout sorts them.
    block.positions = {10, 2};
    block.emitters = {"N", "S"};
    block.position_unit = survey::PositionUnit::m;
    // 3 laterals times 2 positions times 2 emitters gives 12 readings, counted before anything is
    // laid out.
    ASSERT_EQ(survey::laid_out_count(block), 12U);
    const survey::LaidOut out = survey::lay_out_block(block);
    ASSERT_EQ(out.error, "");
    // R2 runs from 10 back down to 2. Positions are padded to two digits, the width of 10.
    const std::vector<Row> expected = {
        {"R1-T02-N", "R1", 2},  {"R1-T02-S", "R1", 2},  {"R1-T10-N", "R1", 10},
        {"R1-T10-S", "R1", 10}, {"R2-T10-N", "R2", 10}, {"R2-T10-S", "R2", 10},
        {"R2-T02-N", "R2", 2},  {"R2-T02-S", "R2", 2},  {"R3-T02-N", "R3", 2},
        {"R3-T02-S", "R3", 2},  {"R3-T10-N", "R3", 10}, {"R3-T10-S", "R3", 10}};
    EXPECT_EQ(rows(out), expected);
    EXPECT_EQ(out.layout.position_unit, survey::PositionUnit::m);
    EXPECT_EQ(out.layout.label_pattern, "{lateral}-T{position}-*");

    // Copies the readings and clears their laterals and positions, so place_from_labels has to
    // recover both from the labels alone.
    survey::Survey laid;
    laid.readings = out.readings;
    for (survey::Reading& reading : laid.readings) {
        reading.lateral.clear();
        reading.position.reset();
    }
    const survey::LabelPatternRead pattern = survey::read_label_pattern(out.layout.label_pattern);
    ASSERT_TRUE(pattern.pattern);
    // All 12 labels must match the pattern the layout reported.
    EXPECT_EQ(survey::place_from_labels(*pattern.pattern, laid).matched, 12U);
    // Readings keep their order, so each one is checked against the laid-out reading at the same
    // index.
    for (std::size_t i = 0; i < laid.readings.size(); ++i) {
        EXPECT_EQ(laid.readings[i].lateral, out.readings[i].lateral) << i;
        EXPECT_EQ(laid.readings[i].position, out.readings[i].position) << i;
    }
    // Nothing measured: every reading is there to be measured.
    for (const survey::Reading& reading : out.readings) {
        // A fresh layout carries no seconds, volume or flow.
        EXPECT_FALSE(reading.seconds || reading.volume_ml || reading.flow);
    }
}

struct LabelCase {
    const char* name;
    survey::BlockLayout block;
    // Only these first labels are checked, not every reading.
    std::vector<std::string> labels; // the first ones; empty: refused
    const char* says;
};

class LaidOutLabels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(LaidOutLabels, AreWrittenToReadBackOrRefused) {
    const LabelCase& c = GetParam();
    const survey::LaidOut out = survey::lay_out_block(c.block);
    if (c.labels.empty()) {
        EXPECT_TRUE(out.readings.empty()) << c.name;
        EXPECT_NE(out.error.find(c.says), std::string::npos) << c.name << ": " << out.error;
        return;
    }
    ASSERT_EQ(out.error, "") << c.name;
    std::vector<std::string> labels;
    // Bounded by both sizes, so a shorter result is never indexed past its end; the vector
    // comparison then reports the shortfall.
    for (std::size_t i = 0; i < c.labels.size() && i < out.readings.size(); ++i) {
        labels.push_back(out.readings[i].emitter);
    }
    EXPECT_EQ(labels, c.labels) << c.name;
}

// The unit is left unstated, and with no emitters given the labels have no emitter part.
survey::BlockLayout block(Names laterals, Positions positions, Names emitters = {}) {
    return {std::move(laterals), std::move(positions), std::move(emitters),
            survey::PositionUnit::unstated};
}

// "as wide as the largest" pads 5 to 005 to match 120. Positions(2501, 1) on two laterals makes
// 5002 readings, too many. The lateral "B-T" reads back from "B-T-T03", but "A-T1" is refused
// because its label would not give it back.
INSTANTIATE_TEST_SUITE_P(
    Table, LaidOutLabels,
    ::testing::Values(
        LabelCase{"one emitter: no emitter part", block({"4"}, {1, 2}), {"4-T01", "4-T02"}, ""},
        LabelCase{"as wide as the largest", block({"A"}, {5, 120}), {"A-T005", "A-T120"}, ""},
        LabelCase{"a fraction", block({"A"}, {2.5, 33.3}), {"A-T02.5", "A-T33.3"}, ""},
        LabelCase{"a lateral named with -T backtracks", block({"B-T"}, {3}), {"B-T-T03"}, ""},
        LabelCase{"no lateral", block({}, {1}), {}, "at least one lateral"},
        LabelCase{"no position", block({"A"}, {}), {}, "at least one position"},
        LabelCase{"too many readings", block({"A", "B"}, Positions(2501, 1)), {}, "5002 readings"},
        LabelCase{"a lateral that would not read back",
                  block({"A-T1"}, {2}, {"N"}),
                  {},
                  "\"A-T1-T02-N\" would not give back its lateral \"A-T1\""}),
    caseName<LabelCase>);

} // namespace
