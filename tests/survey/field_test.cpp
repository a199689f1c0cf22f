// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A 36-emitter zone surveyed as a grower would: 4 laterals of 9 emitters, 1/4 cup, rated
// 1 gal/hr, the far laterals 6 and 8 % slower, two partly clogged emitters (85 s and
// 120 s), one that gave no water in 5 minutes and one knocked-over cup. The expected
// figures were worked out apart from this code, in exact fractions.

#include "files/atomic_file.h"
#include "survey/analysis.h"
#include "survey/csv_reader.h"
#include "survey/document.h"
#include "survey/words.h"

#include <gtest/gtest.h>
#include <string>

namespace {

const std::string data_folder = RIVULOX_SURVEY_DATA;

struct Expected {
    std::size_t count;
    std::size_t no_flow_count;
    std::size_t unusable_count;
    double mean_L_hr;
    double median_L_hr;
    double sd_L_hr;
    double du_lq;
    double cv;
    double cu;
    std::size_t low_count;
    survey::Rating rating;
};

void expect_figures(const survey::Summary& summary, const Expected& expected) {
    EXPECT_EQ(summary.count, expected.count);
    EXPECT_EQ(summary.excluded_count, 1U); // the knocked-over cup
    EXPECT_EQ(summary.no_flow_count, expected.no_flow_count);
    EXPECT_EQ(summary.unusable_count, expected.unusable_count);
    EXPECT_NEAR(*summary.mean_L_hr, expected.mean_L_hr, 1e-12);
    EXPECT_NEAR(*summary.median_L_hr, expected.median_L_hr, 1e-12);
    EXPECT_NEAR(*summary.sd_L_hr, expected.sd_L_hr, 1e-12);
    EXPECT_NEAR(*summary.du_lq, expected.du_lq, 1e-9);
    EXPECT_NEAR(*summary.cv, expected.cv, 1e-12);
    EXPECT_NEAR(*summary.cu, expected.cu, 1e-9);
    EXPECT_EQ(summary.low_quarter_count, 9U);
    EXPECT_EQ(summary.low_count, expected.low_count);
    EXPECT_EQ(summary.rating, expected.rating);
}

// With the emitter that gave no water counted as a zero flow.
constexpr Expected counted{35,
                           1,
                           0,
                           3.464065871215154,
                           3.6460515898972603,
                           0.7224256405715569,
                           79.70240029491335,
                           0.20854847090945716,
                           89.55490022011237,
                           3,
                           survey::Rating::fair};

survey::Survey imported_zone() {
    survey::Survey zone;
    zone.details.rated = survey::Flow{1, survey::FlowUnit::gal_hr};
    const survey::CsvImport imported =
        survey::read_csv(files::read_file(data_folder + "/zone36.csv"), zone.method);
    EXPECT_TRUE(imported.problems.empty());
    zone.readings = imported.readings;
    return zone;
}

TEST(FieldSurvey, ImportedAndLoadedTheZoneCountsTheEmitterThatGaveNoWater) {
    const survey::Survey imported = imported_zone();
    const survey::Survey loaded = survey::load_document(data_folder + "/zone36.rivulox-survey");
    ASSERT_EQ(imported.readings.size(), 36U);
    ASSERT_EQ(loaded.readings.size(), 36U);
    EXPECT_FALSE(imported.readings[30].filled);
    EXPECT_FALSE(loaded.readings[30].filled);

    const survey::Analysis from_csv = survey::analyse(imported);
    const survey::Analysis from_document = survey::analyse(loaded);
    expect_figures(from_csv.summary, counted);
    expect_figures(from_document.summary, counted);
    EXPECT_EQ(from_csv.readings[30].flow_L_hr, 0.0);
    EXPECT_EQ(from_csv.readings[30].flag, survey::Flag::low);

    // The CSV names no container, so the calculator's 1/4 cup is used and said; the
    // document names its container.
    const auto says_default = [](const survey::Analysis& analysis) {
        for (const survey::Note& note : analysis.notes) {
            if (note.kind == survey::NoteKind::container_defaulted) {
                return note.text.find("default container 1/4 cup") != std::string::npos;
            }
        }
        return false;
    };
    EXPECT_TRUE(says_default(from_csv));
    EXPECT_FALSE(says_default(from_document));
    EXPECT_EQ(survey::verdict_text(from_csv.summary, "."), "DU_lq 79.7 % \u2014 fair");
}

TEST(FieldSurvey, TheDeadEmitterLeftOutAsUnusableMakesTheZoneLookBetterButProvisional) {
    // What a 0 typed as its time gave: the reading left out of the figures.
    survey::Survey zone = imported_zone();
    zone.readings[30] = survey::Reading{};
    zone.readings[30].emitter = "L4-E04";
    zone.readings[30].seconds = 0;
    const survey::Analysis analysis = survey::analyse(zone);
    EXPECT_NE(analysis.readings[30].problem.find("did not fill"), std::string::npos);
    expect_figures(analysis.summary, {34, 0, 1, 3.5659501615450115, 3.649178563816555,
                                      0.4042154074783525, 88.31952033859373, 0.11335419430069066,
                                      93.6152498577053, 2, survey::Rating::good});
    EXPECT_EQ(survey::verdict_text(analysis.summary, "."),
              "DU_lq 88.3 % \u2014 good (provisional: 1 reading not usable)");
}

} // namespace
