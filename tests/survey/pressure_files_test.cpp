// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Pressure readings and the emitters' type: their units, in CSV files and in survey
// documents.

#include "survey/analysis.h"
#include "survey/csv_reader.h"
#include "survey/csv_writer.h"
#include "survey/document.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Bar is scaled by 100 kPa and metres of water by 9.80665 kPa per metre (10 m gives 98.0665),
// while kPa passes through unchanged. Unit text is trimmed and read without regard to case, and an
// unknown unit such as "atm" gives nullopt.
TEST(PressureUnits, ConvertExactly) {
    EXPECT_DOUBLE_EQ(survey::kPa_from(1, survey::PressureUnit::psi), 6.894757293168361);
    EXPECT_DOUBLE_EQ(survey::kPa_from(2.5, survey::PressureUnit::bar), 250);
    EXPECT_DOUBLE_EQ(survey::kPa_from(10, survey::PressureUnit::m), 98.0665);
    EXPECT_DOUBLE_EQ(survey::kPa_from(137, survey::PressureUnit::kPa), 137);
    EXPECT_EQ(survey::pressure_unit_from_text(" KPA "), survey::PressureUnit::kPa);
    EXPECT_EQ(survey::pressure_unit_from_text("atm"), std::nullopt);
}

// With no emitter type there is no exponent. Compensating gives 0 and non-compensating 0.5, and a
// set exponent (0.46) overrides the type.
TEST(EmitterType, GivesTheExponentUnlessOneIsGiven) {
    survey::Layout layout;
    EXPECT_EQ(layout.emitter_exponent(), std::nullopt);
    layout.emitter_type = survey::EmitterType::compensating;
    EXPECT_EQ(layout.emitter_exponent(), 0);
    layout.emitter_type = survey::EmitterType::non_compensating;
    EXPECT_EQ(layout.emitter_exponent(), 0.5);
    layout.exponent = 0.46;
    EXPECT_EQ(layout.emitter_exponent(), 0.46);
    // Both ends of the range 0 to 1.2 are accepted, and anything just beyond either end is
    // refused.
    EXPECT_TRUE(survey::exponent_in_bounds(0));
    EXPECT_TRUE(survey::exponent_in_bounds(1.2));
    EXPECT_FALSE(survey::exponent_in_bounds(1.2000001));
    EXPECT_FALSE(survey::exponent_in_bounds(-0.1));
}

// A row with a pressure and nothing measured is a pressure reading, never an unusable
// reading; a row with both is a reading with the pressure at its emitter.
TEST(SurveyCsvPressures, PressureRowsAndMixedRows) {
    const std::string file = "emitter,seconds,lateral,position,pressure,pressure_unit\n"
                             "R1 inlet,,R1,0,20,psi\n"
                             "R1-2,21,R1,2,,\n"
                             "R1-18,24,R1,18,1.1,bar\n"
                             "R1 end,,R1,20,1.0,BAR\n"
                             "R2 end,,R2,20,0,psi\n"
                             "R2 mid,,R2,10,high,psi\n"
                             "R2 inlet,,R2,0,19,\n"
                             "R3 inlet,,R3,0,101,bar\n"
                             "R2-4,1m20,R2,4,,\n";
    const survey::CsvImport read = survey::read_csv(file, survey::Method{});
    ASSERT_EQ(read.readings.size(), 3U);
    EXPECT_EQ(read.readings[0].emitter, "R1-2");
    EXPECT_FALSE(read.readings[0].pressure);
    EXPECT_EQ(read.readings[1].pressure, (survey::Pressure{1.1, survey::PressureUnit::bar}));
    EXPECT_TRUE(survey::usable_pressure(read.readings[1]));
    // Only the reading's own problem, none for the pressure readings.
    ASSERT_EQ(read.problems.size(), 1U);
    EXPECT_EQ(read.problems[0].line, 10U);

    ASSERT_EQ(read.pressures.size(), 6U);
    const survey::PressureReading& inlet = read.pressures[0];
    EXPECT_EQ(inlet.label, "R1 inlet");
    EXPECT_EQ(inlet.lateral, "R1");
    EXPECT_EQ(inlet.position, 0);
    EXPECT_EQ(inlet.value, 20);
    EXPECT_EQ(inlet.unit, survey::PressureUnit::psi);
    EXPECT_TRUE(survey::usable_pressure(inlet));
    EXPECT_EQ(read.pressures[1].unit, survey::PressureUnit::bar);
    // 0, text that is no number, and a pressure without its unit: unusable, kept as typed.
    EXPECT_FALSE(survey::usable_pressure(read.pressures[2]));
    EXPECT_FALSE(survey::usable_pressure(read.pressures[3]));
    EXPECT_EQ(read.pressures[3].entered_text.at(survey::EnteredField::pressure), "high");
    EXPECT_FALSE(survey::usable_pressure(read.pressures[4]));
    EXPECT_EQ(read.pressures[4].entered_text.at(survey::EnteredField::pressure), "19");
    // Above 100 bar is no pressure of a drip zone.
    EXPECT_FALSE(survey::usable_pressure(read.pressures[5]));

    // Written back: the same readings and pressure readings.
    survey::Survey data;
    data.readings = read.readings;
    data.pressures = read.pressures;
    // A pressure row is written with CRLF line ends. The cells a pressure reading has no value for
    // are left empty, and its lateral, position, pressure and unit are written as read.
    const std::string csv = survey::write_csv(data, survey::analyse(data));
    EXPECT_NE(csv.find("\r\nR1 inlet,,,,,,,,,,,R1,0,20,psi,,,,,,,,,\r\n"), std::string::npos)
        << csv;
    const survey::CsvImport back = survey::read_csv(csv, survey::Method{});
    // The whole list is compared, so the unusable readings and their typed text must survive
    // writing and reading back.
    EXPECT_EQ(back.pressures, read.pressures);
    ASSERT_EQ(back.readings.size(), 3U);
    EXPECT_EQ(back.readings[1].pressure, read.readings[1].pressure);
}

// A pressure column's header and the unit its name implies.
struct UnitColumn {
    const char* name;
    survey::PressureUnit unit;
};

class PressureColumnNames : public testing::TestWithParam<UnitColumn> {};

// The unit comes from the column name, which is trimmed and read without regard to case. Row A has
// no flow, so it becomes a pressure reading. Row B has 4 L/hr, so it becomes a reading with the
// pressure at its emitter. The column is consumed rather than kept as an extra column.
TEST_P(PressureColumnNames, GiveTheUnitOfEveryCell) {
    const std::string file = std::string("emitter,L_hr,lateral,position,") + GetParam().name +
                             "\nA,,R1,0,2.5\nB,4,R1,3,2.25\n";
    const survey::CsvImport read = survey::read_csv(file, survey::Method{});
    ASSERT_EQ(read.pressures.size(), 1U);
    EXPECT_EQ(read.pressures[0].value, 2.5);
    EXPECT_EQ(read.pressures[0].unit, GetParam().unit);
    ASSERT_EQ(read.readings.size(), 1U);
    EXPECT_EQ(read.readings[0].pressure, (survey::Pressure{2.25, GetParam().unit}));
    EXPECT_TRUE(read.other_columns.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, PressureColumnNames,
                         testing::Values(UnitColumn{"pressure_psi", survey::PressureUnit::psi},
                                         UnitColumn{" Pressure_kPa ", survey::PressureUnit::kPa},
                                         UnitColumn{"pressure_bar", survey::PressureUnit::bar},
                                         UnitColumn{"PRESSURE_M", survey::PressureUnit::m}));

// Each header leaves the unit undecidable: a bare "pressure" has no unit column, and the other two
// mix a unit-named column with another pressure or unit column. read_csv must throw a CsvError
// that names pressure.
TEST(SurveyCsvPressures, AColumnWhoseUnitCannotBeKnownIsRefused) {
    for (const char* header :
         {"emitter,seconds,pressure\n", "emitter,seconds,pressure_psi,pressure\n",
          "emitter,seconds,pressure_bar,pressure_unit\n"}) {
        try {
            (void)survey::read_csv(std::string(header) + "A,20,1\n", survey::Method{});
            ADD_FAILURE() << header;
        } catch (const survey::CsvError& error) {
            EXPECT_NE(std::string(error.what()).find("pressure"), std::string::npos)
                << error.what();
        }
    }
    // "pressure_note" names no unit: a column of another program's, kept as such.
    const survey::CsvImport read =
        survey::read_csv("emitter,seconds,pressure_note\nA,20,x\n", survey::Method{});
    EXPECT_EQ(read.other_columns.names, (std::vector<std::string>{"pressure_note"}));
}

// A summary of a file streams its rows: the pressure readings are kept all the same.
TEST(SurveyCsvPressures, KeptWhileStreamingForTheFigures) {
    // The callback only counts streamed readings. Pressure readings are not passed to it, so they
    // are fetched from the reader afterwards.
    std::size_t rows = 0;
    survey::CsvReader reader(
        survey::Method{},
        [&rows](std::size_t, const survey::Reading&, const survey::ReadingFlow&) { ++rows; },
        survey::longest_csv_row, survey::CsvTexts::figures_and_labels);
    const std::string file = "emitter,L_hr,lateral,position,pressure_kpa\n"
                             "in,,R1,0,140\nA,4,R1,3,\nout,,R1,9,120\n";
    // Feeding one byte at a time makes every cell and line end fall across a piece boundary.
    for (const char c : file) {
        reader.feed(std::string_view(&c, 1));
    }
    reader.finish();
    // Only row A has a flow; "in" and "out" are pressure readings, and the second of them is 120.
    EXPECT_EQ(rows, 1U);
    ASSERT_EQ(reader.pressures().size(), 2U);
    EXPECT_EQ(reader.pressures()[1].value, 120);
}

// The unusable pressure reading, with its typed "14m" and its unit, and the inlet's note must all
// survive the round trip.
TEST(SurveyDocumentPressures, RoundTripAndADocumentWithoutThemAsBefore) {
    survey::Survey data;
    data.layout.emitter_type = survey::EmitterType::non_compensating;
    data.layout.exponent = 0.46;
    survey::Reading reading;
    reading.lateral = "R1";
    reading.position = 4;
    reading.flow = survey::Flow{4, survey::FlowUnit::L_hr};
    reading.pressure = survey::Pressure{1.3, survey::PressureUnit::bar};
    data.readings = {reading};
    survey::PressureReading inlet;
    inlet.label = "inlet";
    inlet.lateral = "R1";
    inlet.position = 0;
    inlet.value = 20;
    inlet.note = "after the filter";
    survey::PressureReading typo;
    typo.unit = survey::PressureUnit::m;
    typo.entered_text[survey::EnteredField::pressure] = "14m";
    data.pressures = {inlet, typo};
    const std::string written = survey::write_document(data);
    EXPECT_EQ(survey::read_document(written), data) << written;
    EXPECT_NE(written.find("\"emitter_type\": \"non-compensating\""), std::string::npos);

    // An empty Survey writes none of these members, so files without pressures look the same as
    // before.
    const std::string plain = survey::write_document(survey::Survey{});
    for (const char* member : {"\"pressures\"", "\"pressure\"", "\"emitter_type\"", "\"layout\""}) {
        EXPECT_EQ(plain.find(member), std::string::npos) << member;
    }

    // Members of a pressure reading this version does not know are kept.
    const survey::Survey kept = survey::read_document(
        R"({"format": "rivulox-survey", "version": 1,
            "pressures": [{"value": 140, "unit": "kPa", "gauge": "B"}]})");
    ASSERT_EQ(kept.pressures.size(), 1U);
    EXPECT_EQ(kept.pressures[0].unit, survey::PressureUnit::kPa);
    EXPECT_NE(survey::write_document(kept).find("\"gauge\": \"B\""), std::string::npos);
}

// A JSON member spliced into an otherwise valid version 1 document, and a piece of the error it
// must produce.
struct RefusedLayout {
    const char* member;
    const char* says;
};

class RefusedPressureDocuments : public testing::TestWithParam<RefusedLayout> {};

TEST_P(RefusedPressureDocuments, SayWhatIsWrong) {
    try {
        (void)survey::read_document(std::string(R"({"format": "rivulox-survey", "version": 1, )") +
                                    GetParam().member + "}");
        ADD_FAILURE() << GetParam().member;
    } catch (const survey::DocumentError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().says), std::string::npos)
            << error.what();
    }
}

// Items are numbered from 1 in messages. Units are matched exactly in documents, so "Psi" is
// refused there even though the CSV reader accepts "BAR".
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedPressureDocuments,
    testing::Values(
        RefusedLayout{R"("layout": {"exponent": 1.3})", "\"exponent\" must be from 0 to 1.2"},
        RefusedLayout{R"("layout": {"exponent": -0.1})", "\"exponent\" must be from 0 to 1.2"},
        RefusedLayout{R"("layout": {"emitter_type": "PC"})",
                      "\"emitter_type\" must be \"compensating\" or \"non-compensating\""},
        RefusedLayout{R"("pressures": [{"value": 2, "unit": "atm"}])",
                      "pressure reading 1, \"unit\" must be \"psi\""},
        RefusedLayout{R"("pressures": [{"unit": "psi"}])", "\"value\" is missing"},
        RefusedLayout{R"("pressures": {})", "\"pressures\" must be a list"},
        RefusedLayout{R"("readings": [{"pressure": {"value": 2, "unit": "Psi"}}])",
                      "reading 1, \"pressure\", \"unit\" must be"}));

} // namespace
