// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Typed text into a reading: the rules the window's cells, paste, import and the
// companion share.

#include "survey/entry.h"

#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>

namespace {

using survey::EnteredField;
using survey::Flow;
using survey::FlowUnit;
using survey::MethodKind;
using survey::Reading;

// Tests for how survey::enter_container_or_ml, survey::enter_text and the number parsers turn
// typed text into a Reading. A value that parses replaces the stored one and drops any text kept
// for that field. Text that gives no value clears the value and is kept in entered_text under its
// EnteredField, so nothing typed is lost. Number parsing takes a flag; with it set, a comma counts
// as a decimal mark too. When both marks may be decimal marks, text such as "1,000" comes back as
// Parsed::ambiguous, and the reading keeps the text instead of a number.
struct ContainerOrMl {
    const char* name;
    MethodKind method;
    bool filled;
    const char* typed;
    std::string container;
    std::optional<double> volume_ml;
    std::map<EnteredField, std::string> kept;
};

class ContainerOrMlCell : public testing::TestWithParam<ContainerOrMl> {};

// Every row starts from the same earlier state: a container, 5 mL and the kept text "old". The
// checks then show which parts the typed text replaced.
TEST_P(ContainerOrMlCell, TakesANameAVolumeOrKeepsTheText) {
    const ContainerOrMl& row = GetParam();
    // What the cell held before: replaced whatever the text is.
    Reading reading;
    reading.container = "1 cup";
    reading.volume_ml = 5;
    reading.entered_text[EnteredField::volume_ml] = "old";
    reading.filled = row.filled;
    // For fill_time, a known container name, a number with or without "mL" or a comma decimal, and
    // blank text are all taken as values. That is why the old "old" text is gone in those rows and
    // kept is empty.
    survey::enter_container_or_ml(reading, row.typed, row.method, true);
    EXPECT_EQ(reading.container, row.container);
    EXPECT_EQ(reading.volume_ml, row.volume_ml);
    // entered_text holds only what this entry kept. The stale volume_ml text is replaced in every
    // row, including rows whose text was refused.
    EXPECT_EQ(reading.entered_text, row.kept);
}

INSTANTIATE_TEST_SUITE_P(
    Entry, ContainerOrMlCell,
    testing::Values(
        ContainerOrMl{
            "container_name", MethodKind::fill_time, true, " 1/2 cup ", "1/2 cup", {}, {}},
        ContainerOrMl{"volume_with_ml", MethodKind::fill_time, true, "250 mL", "", 250, {}},
        ContainerOrMl{"comma_volume", MethodKind::fill_time, true, "62,5", "", 62.5, {}},
        ContainerOrMl{"empty_clears", MethodKind::fill_time, true, "  ", "", std::nullopt, {}},
        // An unknown name is kept as a container, which the analysis reports.
        ContainerOrMl{"unknown_name_filled", MethodKind::fill_time, true, "mug", "mug", {}, {}},
        ContainerOrMl{"ml_alone_filled", MethodKind::fill_time, true, "mL", "mL", {}, {}},
        // Not filled: the cell is the mL caught, and other text is kept as typed.
        ContainerOrMl{"caught_not_filled", MethodKind::fill_time, false, "12 ml", "", 12, {}},
        ContainerOrMl{"text_not_filled",
                      MethodKind::fill_time,
                      false,
                      "12 mugs",
                      "",
                      std::nullopt,
                      {{EnteredField::volume_ml, "12 mugs"}}},
        // Catch: mL caught only, no container and no "mL" taken off.
        ContainerOrMl{"catch_number", MethodKind::catch_, true, "40", "", 40, {}},
        ContainerOrMl{"catch_name_is_text",
                      MethodKind::catch_,
                      true,
                      "1 cup",
                      "",
                      std::nullopt,
                      {{EnteredField::volume_ml, "1 cup"}}}),
    [](const testing::TestParamInfo<ContainerOrMl>& row) { return std::string(row.param.name); });

// "1,000" and "1.000" read as a thousand or as one wherever both marks may separate
// decimals: refused with both readings said, never taken as one of them.
TEST(Entry, AThousandsSeparatorOrADecimalIsAsked) {
    // two is empty where the text is not ambiguous. In these rows, "0,500" (leading zero),
    // "1234.567" (four digits before the mark) and "1,000.5" (both marks) are left to the plain
    // parse.
    struct Row {
        const char* text;
        std::optional<survey::TwoReadings> two;
    };
    for (const Row& row :
         {Row{"1,000", survey::TwoReadings{1000, 1}},
          Row{" -2.500 ", survey::TwoReadings{-2500, -2.5}},
          Row{"12.345", survey::TwoReadings{12345, 12.345}}, Row{"0,500", std::nullopt},
          Row{"1234.567", std::nullopt}, Row{"1,5", std::nullopt}, Row{"1,0000", std::nullopt},
          Row{"1,000.5", std::nullopt}, Row{"1.000e3", std::nullopt}}) {
        const auto two = survey::thousands_or_decimal(row.text);
        // ASSERT stops this row before the fields are compared when only one side has readings.
        ASSERT_EQ(two.has_value(), row.two.has_value()) << row.text;
        if (two) {
            EXPECT_EQ(two->thousands, row.two->thousands) << row.text;
            EXPECT_EQ(two->decimal, row.two->decimal) << row.text;
        }
    }
    // parse_number's second argument lets a comma be a decimal mark. With it false, "1,000" is
    // simply not a number and "1.000" is plainly 1.
    double value = 0;
    EXPECT_EQ(survey::parse_number("1,000", true, value), survey::Parsed::ambiguous);
    EXPECT_EQ(survey::parse_number("1.000", true, value), survey::Parsed::ambiguous);
    EXPECT_EQ(survey::parse_number("1,000", false, value), survey::Parsed::not_a_number);
    ASSERT_EQ(survey::parse_number("1.000", false, value), survey::Parsed::number);
    EXPECT_EQ(value, 1);
    // This is the same message the CSV import puts after "line N, seconds: ".
    EXPECT_EQ(survey::thousands_or_decimal_text("1.000"),
              "\"1.000\" could be 1000 or 1: write 1000 or 1, without a thousands separator");

    Reading reading;
    // With the last argument true, the ambiguous "1.000" leaves seconds empty and keeps the text
    // as typed, as for any text that gives no value.
    survey::enter_text(reading, EnteredField::seconds, "1.000", true);
    EXPECT_EQ(reading.seconds, std::nullopt);
    EXPECT_EQ(reading.entered_text.at(EnteredField::seconds), "1.000");
}

TEST(Entry, ANamedContainerFilled) {
    Reading reading;
    reading.filled = false;
    // A named container can only have been filled, so the reading's filled flag is set to true.
    survey::enter_container_or_ml(reading, "1 cup", MethodKind::fill_time, false);
    EXPECT_TRUE(reading.filled);
}

TEST(Entry, AFlowCellClearsOnlyAFlowInItsUnit) {
    Reading reading;
    // gal_hr and L_hr are two cells over the one reading.flow, which also records its unit.
    survey::enter_text(reading, EnteredField::gal_hr, "1.5", false);
    EXPECT_EQ(reading.flow, (Flow{1.5, FlowUnit::gal_hr}));
    // Blanking the L_hr cell does not clear a flow typed in gal/hr, because the flow is not in
    // that cell's unit.
    survey::enter_text(reading, EnteredField::L_hr, "", false);
    EXPECT_EQ(reading.flow, (Flow{1.5, FlowUnit::gal_hr}));
    // Rated cells write reading.rated, which is separate from flow. Clearing a flow cell below
    // leaves the rated flow untouched.
    survey::enter_text(reading, EnteredField::rated_L_hr, "4", false);
    EXPECT_EQ(reading.rated, (Flow{4, FlowUnit::L_hr}));
    survey::enter_text(reading, EnteredField::gal_hr, "", false);
    EXPECT_EQ(reading.flow, std::nullopt);
    EXPECT_EQ(reading.rated, (Flow{4, FlowUnit::L_hr}));
}

TEST(Entry, TextThatIsNoValueIsKeptUntilAValueReplacesIt) {
    Reading reading;
    reading.seconds = 20;
    // The text is trimmed before it is kept: " 1m20 " is kept as "1m20". It is no number, so the
    // earlier 20 s are cleared.
    survey::enter_text(reading, EnteredField::seconds, " 1m20 ", false);
    EXPECT_EQ(reading.seconds, std::nullopt);
    EXPECT_EQ(reading.entered_text.at(EnteredField::seconds), "1m20");
    // "maybe" is not yes or no, so filled keeps its value and the text is kept beside it.
    survey::enter_text(reading, EnteredField::filled, "maybe", false);
    EXPECT_TRUE(reading.filled);
    EXPECT_EQ(reading.entered_text.at(EnteredField::filled), "maybe");

    survey::enter_text(reading, EnteredField::seconds, "80", false);
    // " No " is trimmed and read without regard to case as no. Once both fields take values, their
    // kept texts are removed, leaving entered_text empty.
    survey::enter_text(reading, EnteredField::filled, " No ", false);
    EXPECT_EQ(reading.seconds, 80);
    EXPECT_FALSE(reading.filled);
    EXPECT_TRUE(reading.entered_text.empty());
}

TEST(Entry, TextsKeepTheirBlanksWhereTheyAreText) {
    Reading reading;
    survey::enter_text(reading, EnteredField::emitter, " R3 ", false);
    survey::enter_text(reading, EnteredField::note, " clogged ", false);
    // Emitter and note are stored exactly as typed, blanks included. The excluded reason is
    // trimmed.
    survey::enter_text(reading, EnteredField::excluded, " broken ", false);
    EXPECT_EQ(reading.emitter, " R3 ");
    EXPECT_EQ(reading.note, " clogged ");
    EXPECT_EQ(reading.excluded, "broken");
}

} // namespace
