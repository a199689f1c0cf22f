// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The survey's figures against values worked out by hand.

#include "flow/number_write.h"
#include "survey/analysis.h"
#include "survey/words.h"
#include "test_support.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using survey::Flag;
using survey::Flow;
using survey::FlowUnit;
using survey::Reading;
using survey::Survey;

// A survey of meter readings in L/hr, so that the flows are exactly the values given.
Survey metered(std::initializer_list<double> flows_L_hr) {
    Survey result;
    for (const double flow : flows_L_hr) {
        Reading reading;
        reading.flow = Flow{flow, FlowUnit::L_hr};
        result.readings.push_back(reading);
    }
    return result;
}

Reading timed(double seconds, std::string container = "1 cup") {
    Reading reading;
    reading.seconds = seconds;
    reading.container = std::move(container);
    return reading;
}

bool has_note(const survey::Analysis& analysis, survey::NoteKind kind) {
    for (const survey::Note& note : analysis.notes) {
        if (note.kind == kind) {
            return true;
        }
    }
    return false;
}

TEST(SurveyFlow, CupInTwentySecondsIsExactlyElevenAndAQuarterGallonsAnHour) {
    // A US cup is 1/16 gallon: 1/16 gal in 20 s is 11.25 gal/hr. (The calculator shows
    // 11.24, from its rounded quarter-cup figures; the survey does not round.)
    Survey data;
    data.readings.push_back(timed(20));
    const survey::Analysis analysis = survey::analyse(data);
    EXPECT_DOUBLE_EQ(*analysis.readings[0].flow_gal_hr, 11.25);
    EXPECT_DOUBLE_EQ(*analysis.readings[0].flow_L_hr, 11.25 * 3.785411784);
    EXPECT_EQ(flow::fixed_text(*analysis.readings[0].flow_gal_hr, 2, "."), "11.25");
}

TEST(SurveyFlow, FillTimesAreInvertedTheLongestTimeIsTheLowestFlow) {
    Survey data;
    for (const double seconds : {10.0, 20.0, 20.0, 40.0}) {
        data.readings.push_back(timed(seconds, "1/4 cup"));
    }
    const survey::Analysis analysis = survey::analyse(data);
    const double q = 236.5882365 / 4 * 3.6; // L/hr for a quarter cup in 1 s
    EXPECT_DOUBLE_EQ(*analysis.summary.min_L_hr, q / 40);
    EXPECT_DOUBLE_EQ(*analysis.summary.max_L_hr, q / 10);
    // k = 1: the 40 s emitter alone is the low quarter.
    EXPECT_DOUBLE_EQ(*analysis.summary.low_quarter_mean_L_hr, q / 40);
    const double mean = (q / 10 + q / 20 + q / 20 + q / 40) / 4;
    EXPECT_DOUBLE_EQ(*analysis.summary.du_lq, 100 * (q / 40) / mean);
    EXPECT_EQ(analysis.readings[3].flag, Flag::low);
    EXPECT_EQ(analysis.readings[0].flag, Flag::high);
}

struct UnfilledRow {
    const char* name;
    survey::MethodKind kind;
    Reading reading;
    std::optional<double> L_hr;         // the flow, or
    std::optional<survey::Field> field; // the field of its problem
    std::string says;                   // in the problem
};

Reading unfilled(std::optional<double> caught_ml, std::optional<double> waited_s) {
    Reading reading;
    reading.container = "1 cup"; // what the cup would have held; not what it caught
    reading.filled = false;
    reading.volume_ml = caught_ml;
    reading.seconds = waited_s;
    return reading;
}

class Unfilled : public testing::TestWithParam<UnfilledRow> {};

TEST_P(Unfilled, AContainerThatDidNotFillIsWhatWasCaughtInTheTimeWaited) {
    const UnfilledRow& row = GetParam();
    Survey data;
    data.method.kind = row.kind;
    data.method.seconds = 60;          // a catch time
    data.method.give_up_seconds = 240; // waited for a reading that gives no time
    data.readings.push_back(row.reading);
    const survey::ReadingFigures figures = survey::analyse(data).readings[0];
    EXPECT_EQ(figures.flow_L_hr, row.L_hr);
    EXPECT_EQ(figures.problem_field, row.field);
    EXPECT_NE(figures.problem.find(row.says), std::string::npos) << figures.problem;
}

INSTANTIATE_TEST_SUITE_P(
    Survey, Unfilled,
    testing::Values(
        UnfilledRow{
            "dry_cup_is_a_zero_flow", survey::MethodKind::fill_time, unfilled(0, 300), 0.0, {}, {}},
        UnfilledRow{"partly_filled",
                    survey::MethodKind::fill_time,
                    unfilled(30, 300),
                    30.0 / 300 * 3.6,
                    {},
                    {}},
        UnfilledRow{"waited_the_give_up_time",
                    survey::MethodKind::fill_time,
                    unfilled(12, std::nullopt),
                    12.0 / 240 * 3.6,
                    {},
                    {}},
        UnfilledRow{"no_mL_caught", survey::MethodKind::fill_time, unfilled(std::nullopt, 300),
                    std::nullopt, survey::Field::volume_ml, "0 for a dry cup"},
        UnfilledRow{"waited_no_time", survey::MethodKind::fill_time, unfilled(0, 0), std::nullopt,
                    survey::Field::seconds, "seconds waited must be more than 0"},
        UnfilledRow{"zero_fill_time_says_how_to_record_no_water", survey::MethodKind::fill_time,
                    timed(0), std::nullopt, survey::Field::seconds,
                    "0 s: record an emitter that gave no water as did not fill"},
        UnfilledRow{"negative_fill_time", survey::MethodKind::fill_time, timed(-20), std::nullopt,
                    survey::Field::seconds, "seconds must be more than 0, for example 20"},
        UnfilledRow{"a_catch_ignores_filled",
                    survey::MethodKind::catch_,
                    unfilled(100, std::nullopt),
                    6.0,
                    {},
                    {}}),
    RowName());

TEST(SurveyFigures, WithNoContainerAnywhereAFillTimeUsesAQuarterCupAndSaysSo) {
    Survey data;
    data.readings = {timed(20, ""), timed(20, "1 cup")};
    const survey::Analysis analysis = survey::analyse(data);
    EXPECT_DOUBLE_EQ(*analysis.readings[0].volume_ml, 236.5882365 / 4);
    EXPECT_TRUE(analysis.readings[0].used_default_container);
    EXPECT_FALSE(analysis.readings[1].used_default_container);
    EXPECT_TRUE(has_note(analysis, survey::NoteKind::container_defaulted));
    EXPECT_EQ(survey::container_in_use(data.method), "1/4 cup");

    data.method.volume_ml = 250; // the survey's own container: no default, no note
    EXPECT_FALSE(has_note(survey::analyse(data), survey::NoteKind::container_defaulted));
    EXPECT_EQ(survey::container_in_use(data.method), "");
    data.readings[0] = timed(20, ""); // only an excluded reading used it
    data.method.volume_ml.reset();
    data.readings[0].excluded = "spilt";
    EXPECT_FALSE(has_note(survey::analyse(data), survey::NoteKind::container_defaulted));
}

struct LowQuarterRow {
    const char* name;
    int n;
    std::size_t k;
};

class LowQuarter : public testing::TestWithParam<LowQuarterRow> {};

TEST_P(LowQuarter, CountIsTheCeilingOfAQuarter) {
    // Flows 1, 2, ..., n: the low quarter is 1..k, its mean (k + 1) / 2, the mean (n + 1) / 2.
    const LowQuarterRow row = GetParam();
    Survey data;
    for (int i = 1; i <= row.n; ++i) {
        Reading reading;
        reading.flow = Flow{static_cast<double>(row.n + 1 - i), FlowUnit::L_hr}; // any order
        data.readings.push_back(reading);
    }
    const survey::Summary summary = survey::analyse(data).summary;
    ASSERT_TRUE(summary.low_quarter_count);
    EXPECT_EQ(*summary.low_quarter_count, row.k);
    const double k = static_cast<double>(row.k);
    EXPECT_DOUBLE_EQ(*summary.low_quarter_mean_L_hr, (k + 1) / 2);
    EXPECT_DOUBLE_EQ(*summary.du_lq, 100 * ((k + 1) / 2) / ((row.n + 1) / 2.0));
}

INSTANTIATE_TEST_SUITE_P(Survey, LowQuarter,
                         testing::Values(LowQuarterRow{"n4_k1", 4, 1}, LowQuarterRow{"n5_k2", 5, 2},
                                         LowQuarterRow{"n8_k2", 8, 2}, LowQuarterRow{"n9_k3", 9, 3},
                                         LowQuarterRow{"n18_k5", 18, 5},
                                         LowQuarterRow{"n36_k9", 36, 9}),
                         RowName());

TEST(SurveyFigures, SpreadUsesTheSampleDeviationAndChristiansenTheMeanDeviation) {
    // 2 4 4 4 5 5 7 9: mean 5, squares 32 (population sd 2, sample sd sqrt(32/7)),
    // absolute deviations 12, the two lowest 2 and 4.
    const survey::Summary summary = survey::analyse(metered({2, 4, 4, 4, 5, 5, 7, 9})).summary;
    EXPECT_DOUBLE_EQ(*summary.mean_L_hr, 5);
    EXPECT_DOUBLE_EQ(*summary.median_L_hr, 4.5);
    EXPECT_DOUBLE_EQ(*summary.sd_L_hr, std::sqrt(32.0 / 7));
    EXPECT_DOUBLE_EQ(*summary.cv, std::sqrt(32.0 / 7) / 5);
    EXPECT_DOUBLE_EQ(*summary.us, 100 * (1 - std::sqrt(32.0 / 7) / 5));
    EXPECT_DOUBLE_EQ(*summary.cu, 100 * (1 - 12.0 / 40));
    EXPECT_DOUBLE_EQ(*summary.du_lq, 60);
    EXPECT_EQ(*summary.rating, survey::Rating::poor);
}

TEST(SurveyFigures, PublishedExampleOfTheLowQuarter) {
    // The example of DU() in the R package spreval (G. Grabow, NC State University, on
    // CRAN; after Keller and Bliesner, Sprinkler and Trickle Irrigation, 2000): 15 catches
    // in mL give a DU of the low quarter of 49.62039 %. The 4 lowest (ceil(15 / 4)) are
    // 12, 12, 13 and 24.
    Survey data;
    data.method.kind = survey::MethodKind::catch_;
    data.method.seconds = 60;
    for (const double ml : {47, 42, 45, 24, 13, 26, 33, 34, 27, 30, 40, 44, 32, 12, 12}) {
        Reading reading;
        reading.volume_ml = ml;
        data.readings.push_back(reading);
    }
    const survey::Summary summary = survey::analyse(data).summary;
    EXPECT_EQ(*summary.low_quarter_count, 4U);
    EXPECT_NEAR(*summary.du_lq, 49.62039, 0.5e-5);
    EXPECT_EQ(*summary.rating, survey::Rating::poor);
}

struct RatingRow {
    const char* name;
    double du;
    survey::Rating rating;
};

class Ratings : public testing::TestWithParam<RatingRow> {};

TEST_P(Ratings, BoundariesBelongToTheBetterRating) {
    EXPECT_EQ(survey::rating_for(GetParam().du), GetParam().rating);
}

INSTANTIATE_TEST_SUITE_P(
    Survey, Ratings,
    testing::Values(RatingRow{"ninety_excellent", 90, survey::Rating::excellent},
                    RatingRow{"just_below_ninety_good", 89.999999, survey::Rating::good},
                    RatingRow{"eighty_good", 80, survey::Rating::good},
                    RatingRow{"just_below_eighty_fair", 79.999999, survey::Rating::fair},
                    RatingRow{"seventy_fair", 70, survey::Rating::fair},
                    RatingRow{"just_below_seventy_poor", 69.999999, survey::Rating::poor},
                    RatingRow{"negative_poor", -20, survey::Rating::poor}),
    RowName());

// Labels that read as one emitter though they differ by a character that cannot be seen
// (a direction control, a space of no width, a byte order mark) are named in a note, each
// escaped, whichever comes first; labels that are the same, or that look different, are
// not.
struct LookAlikeRow {
    const char* name;
    std::vector<std::string> labels;
    std::string said; // what the note names; "" for no note
};

class LookAlikes : public testing::TestWithParam<LookAlikeRow> {};

TEST_P(LookAlikes, AreNamedInANote) {
    const LookAlikeRow& row = GetParam();
    Survey data = metered({});
    for (const std::string& label : row.labels) {
        Reading reading;
        reading.emitter = label;
        reading.flow = Flow{2, FlowUnit::L_hr};
        data.readings.push_back(reading);
    }
    const survey::Analysis analysis = survey::analyse(data);
    const auto note =
        std::find_if(analysis.notes.begin(), analysis.notes.end(), [](const survey::Note& n) {
            return n.kind == survey::NoteKind::labels_look_alike;
        });
    if (row.said.empty()) {
        EXPECT_EQ(note, analysis.notes.end()) << note->text;
        return;
    }
    ASSERT_NE(note, analysis.notes.end());
    EXPECT_EQ(note->text, "Labels that look the same but differ by characters that cannot be "
                          "seen: " +
                              row.said +
                              ". Type them again so that each emitter can be told apart.");
}

INSTANTIATE_TEST_SUITE_P(
    Survey, LookAlikes,
    testing::Values(
        LookAlikeRow{"space_of_no_width_after",
                     {"L1-E07", "L2-E08", "L1-E07\u200B"},
                     R"("L1-E07" and "L1-E07\u200B")"},
        LookAlikeRow{"the_hidden_one_first",
                     {"L1-E07\u200B", "L2-E08", "L1-E07"},
                     R"("L1-E07" and "L1-E07\u200B")"},
        LookAlikeRow{
            "right_to_left_override", {"\u202EL2-E08", "L2-E08"}, R"("L2-E08" and "\u202EL2-E08")"},
        LookAlikeRow{"two_hidden_ones_and_an_isolate",
                     {"A\u2066", "A\uFEFF", "B"},
                     R"("A\u2066" and "A\uFEFF")"},
        LookAlikeRow{"arabic_letter_mark_and_three_of_a_look",
                     {"\u061C7", "7", "7\u200F", "7"},
                     R"("7", "\u061C7" and "7\u200F")"},
        LookAlikeRow{"only_unseen_against_no_label", {"", "\u200B"}, R"("" and "\u200B")"},
        LookAlikeRow{"several_looks",
                     {"A", "A\u200B", "B", "B\u200B", "C", "C\u200B", "D", "D\u200B"},
                     R"("A" and "A\u200B"; "B" and "B\u200B"; "C" and "C\u200B"; and 1 more)"},
        LookAlikeRow{"the_same_label_twice", {"L1-E07", "L1-E07"}, ""},
        LookAlikeRow{"one_hidden_label_alone", {"L1-E07\u202E", "L1-E08"}, ""},
        LookAlikeRow{"a_visible_difference", {"L1-E07", "L1-E07\u00A0"}, ""}),
    RowName());

TEST(SurveyFlags, ThresholdsAreStrict) {
    // Mean 100: 85 and 115 are on the thresholds and not flagged; 84.9 and 115.1 are.
    const survey::Analysis on = survey::analyse(metered({85, 115, 100}));
    EXPECT_EQ(on.readings[0].flag, Flag::none);
    EXPECT_EQ(on.readings[1].flag, Flag::none);
    EXPECT_EQ(on.summary.low_count + on.summary.high_count, 0U);

    const survey::Analysis off = survey::analyse(metered({84.9, 115.1, 100}));
    EXPECT_EQ(off.readings[0].flag, Flag::low);
    EXPECT_EQ(off.readings[1].flag, Flag::high);
    EXPECT_EQ(off.summary.low_count, 1U);
    EXPECT_EQ(off.summary.high_count, 1U);

    Survey custom = metered({84.9, 115.1, 100});
    custom.thresholds = {80, 120, {}};
    EXPECT_EQ(survey::analyse(custom).summary.low_count, 0U);
}

TEST(SurveyFigures, AZeroFlowIsAReadingFlaggedLow) {
    Survey data = metered({4, 4, 4});
    Reading clogged;
    clogged.volume_ml = 0; // a catch of nothing
    clogged.seconds = 60;
    data.readings.push_back(clogged);
    const survey::Analysis analysis = survey::analyse(data);
    EXPECT_TRUE(analysis.readings[3].used());
    EXPECT_EQ(analysis.summary.count, 4U);
    EXPECT_DOUBLE_EQ(*analysis.summary.min_L_hr, 0);
    EXPECT_EQ(analysis.readings[3].flag, Flag::low);
    EXPECT_DOUBLE_EQ(*analysis.readings[3].percent_of_mean, 0);
    EXPECT_DOUBLE_EQ(*analysis.summary.du_lq, 0);
}

TEST(SurveyFigures, AllCloggedLeavesTheRatiosUndefinedNeverNaN) {
    const survey::Analysis analysis = survey::analyse(metered({0, 0, 0, 0, 0}));
    const survey::Summary& summary = analysis.summary;
    EXPECT_DOUBLE_EQ(*summary.mean_L_hr, 0);
    EXPECT_DOUBLE_EQ(*summary.sd_L_hr, 0);
    EXPECT_FALSE(summary.cv || summary.us || summary.cu || summary.du_lq || summary.rating);
    EXPECT_FALSE(analysis.readings[0].percent_of_mean);
    EXPECT_EQ(analysis.readings[0].flag, Flag::none);
    EXPECT_TRUE(has_note(analysis, survey::NoteKind::zero_mean));
}

TEST(SurveyFigures, TooFewReadingsLeaveTheirFiguresOutWithAReason) {
    const survey::Analysis none = survey::analyse(Survey{});
    EXPECT_FALSE(none.summary.mean_L_hr);
    EXPECT_TRUE(has_note(none, survey::NoteKind::no_usable_reading));

    const survey::Analysis one = survey::analyse(metered({3}));
    EXPECT_DOUBLE_EQ(*one.summary.mean_L_hr, 3);
    EXPECT_FALSE(one.summary.sd_L_hr || one.summary.cv || one.summary.us);
    EXPECT_TRUE(has_note(one, survey::NoteKind::too_few_for_spread));

    const survey::Analysis three = survey::analyse(metered({3, 4, 5}));
    EXPECT_TRUE(three.summary.cv);
    EXPECT_FALSE(three.summary.du_lq || three.summary.low_quarter_count || three.summary.rating);
    EXPECT_TRUE(has_note(three, survey::NoteKind::too_few_for_low_quarter));
    EXPECT_TRUE(has_note(three, survey::NoteKind::rough));

    const survey::Analysis twelve = survey::analyse(metered({4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}));
    EXPECT_FALSE(has_note(twelve, survey::NoteKind::rough));
    EXPECT_DOUBLE_EQ(*twelve.summary.du_lq, 100);
}

// The README asked for 12 readings and the guide for 16, while the summary's note called
// fewer than 12 rough: every count of emitters to measure is the library's, in English
// and in Spanish.
TEST(SurveyFigures, TheReadmeAndTheGuideAskForAsManyReadingsAsTheNote) {
    std::string rough;
    for (const survey::Note& note : survey::analyse(metered({4, 4, 4})).notes) {
        rough += note.kind == survey::NoteKind::rough ? note.text : std::string();
    }
    EXPECT_NE(rough.find("at least " + std::to_string(survey::enough_readings) + " emitters"),
              std::string::npos)
        << rough;
    // "at least 12 emitters", "the 12 to 36 emitters", across a line break too.
    struct Wording {
        const char* emitters;
        const char* to; // "the 12 to 36" counts from its first figure
        const char* at; // "at least 12"
        const char* least;
        std::vector<const char*> asking; // how the word before a count asked for ends
    };
    const Wording english{"emitters", "to", "at", "least", {"Time", "the"}};
    const Wording spanish{"emisores", "a", "al", "menos", {"los"}};
    const std::pair<const char*, const Wording*> files[] = {
        {"README.md", &english},
        {"resources/survey_guide.html", &english},
        {"cli/rivulox-calc.1", &english},
        {"resources/survey_guide_es.html", &spanish},
        {"man/es/rivulox-calc.1", &spanish},
    };
    for (const auto& [name, wording] : files) {
        SCOPED_TRACE(name);
        std::ifstream file(std::string(RIVULOX_SOURCE_DIR "/") + name);
        ASSERT_TRUE(file) << "cannot read it";
        std::vector<std::string> words;
        for (std::string word; file >> word;) {
            words.push_back(word);
        }
        const auto digits = [](const std::string& word) {
            return !word.empty() && word.find_first_not_of("0123456789") == std::string::npos;
        };
        int found = 0;
        for (std::size_t i = 2; i < words.size(); ++i) {
            if (!words[i].starts_with(wording->emitters) || !digits(words[i - 1])) {
                continue;
            }
            // The count, and the word before it.
            std::size_t count = i - 1;
            if (count >= 3 && words[count - 1] == wording->to && digits(words[count - 2])) {
                count -= 2;
            }
            const std::string& before = words[count - 1];
            bool asked =
                before == wording->least && count >= 2 && words[count - 2].ends_with(wording->at);
            for (const char* asking : wording->asking) {
                asked = asked || before.ends_with(asking);
            }
            if (asked) {
                ++found;
                EXPECT_EQ(words[count], std::to_string(survey::enough_readings))
                    << before << ' ' << words[count] << ' ' << wording->emitters;
            }
        }
        EXPECT_GT(found, 0);
    }
}

TEST(SurveyFigures, ExcludedAndUnusableReadingsAreLeftOutOfEveryFigure) {
    Survey data = metered({4, 5, 6, 5});
    data.readings[1].excluded = "cup knocked over";
    data.readings.push_back(timed(0));            // no time
    data.readings.push_back(timed(20, "2 cups")); // no such container
    Reading negative;
    negative.volume_ml = -5;
    negative.seconds = 10;
    data.readings.push_back(negative);
    Reading knocked; // excluded with no time: excluded, never unusable
    knocked.excluded = "cup knocked over";
    data.readings.push_back(knocked);

    const survey::Analysis analysis = survey::analyse(data);
    const survey::Analysis same = survey::analyse(metered({4, 6, 5}));
    EXPECT_EQ(analysis.summary.count, 3U);
    EXPECT_EQ(analysis.summary.excluded_count, 2U);
    EXPECT_EQ(analysis.summary.unusable_count, 3U);
    EXPECT_TRUE(analysis.summary.provisional());
    EXPECT_DOUBLE_EQ(*analysis.summary.mean_L_hr, *same.summary.mean_L_hr);
    EXPECT_DOUBLE_EQ(*analysis.summary.cu, *same.summary.cu);
    EXPECT_TRUE(analysis.readings[1].excluded);
    EXPECT_FALSE(analysis.readings[1].percent_of_mean);
    EXPECT_EQ(analysis.readings[4].problem_field, survey::Field::seconds);
    EXPECT_EQ(analysis.readings[5].problem_field, survey::Field::container);
    EXPECT_NE(analysis.readings[5].problem.find("\"2 cups\" is not a container"),
              std::string::npos);
    EXPECT_EQ(analysis.readings[6].problem_field, survey::Field::volume_ml);
}

TEST(SurveyFigures, MethodDefaultsFillInWhatAReadingLeavesOut) {
    Survey fill;
    fill.method.container = "1/2 cup";
    fill.readings.push_back(timed(20, ""));
    EXPECT_DOUBLE_EQ(*survey::analyse(fill).readings[0].volume_ml, 236.5882365 / 2);
    fill.method.volume_ml = 500; // a volume wins over the name
    EXPECT_DOUBLE_EQ(*survey::analyse(fill).readings[0].flow_L_hr, 500.0 / 20 * 3.6);

    Survey catching;
    catching.method.kind = survey::MethodKind::catch_;
    catching.method.seconds = 60;
    Reading caught;
    caught.volume_ml = 100;
    catching.readings.push_back(caught);
    EXPECT_DOUBLE_EQ(*survey::analyse(catching).readings[0].flow_L_hr, 6);
    catching.method.seconds.reset();
    EXPECT_EQ(survey::analyse(catching).readings[0].problem_field, survey::Field::seconds);
}

TEST(SurveyBasis, EveryReadingRatedComparesEachWithItsOwnRating) {
    // Half the zone has 1 gal/hr emitters, half 2 gal/hr, each giving its rating: on the
    // flows that is a poor zone, on flow / rated a perfect one.
    Survey data;
    for (int i = 0; i < 8; ++i) {
        Reading reading;
        const double rating = i % 2 == 0 ? 1 : 2;
        reading.flow = Flow{rating, FlowUnit::gal_hr};
        reading.rated = Flow{rating, FlowUnit::gal_hr};
        data.readings.push_back(reading);
    }
    const survey::Analysis rated = survey::analyse(data);
    EXPECT_EQ(rated.basis, survey::Basis::percent_of_rated);
    EXPECT_DOUBLE_EQ(*rated.summary.du_lq, 100);
    EXPECT_DOUBLE_EQ(*rated.summary.cu, 100);
    EXPECT_EQ(rated.summary.low_count + rated.summary.high_count, 0U);
    EXPECT_DOUBLE_EQ(*rated.summary.mean_percent_of_rated, 100);
    EXPECT_DOUBLE_EQ(*rated.readings[1].percent_of_rated, 100);
    EXPECT_TRUE(has_note(rated, survey::NoteKind::rated_basis));

    // One reading without a rating (and no survey rating) puts every figure on the flows.
    data.readings[0].rated.reset();
    const survey::Analysis flows = survey::analyse(data);
    EXPECT_EQ(flows.basis, survey::Basis::flow);
    EXPECT_DOUBLE_EQ(*flows.summary.du_lq, 100 * 1 / 1.5);
    EXPECT_EQ(flows.summary.low_count, 4U);
    EXPECT_FALSE(flows.readings[0].percent_of_rated);

    // The survey's rating stands in for the missing one.
    data.details.rated = Flow{1, FlowUnit::gal_hr};
    EXPECT_EQ(survey::analyse(data).basis, survey::Basis::percent_of_rated);
}

TEST(SurveyFigures, AReadingAtATimeGetsTheFiguresOfTheWholeSurvey) {
    // On flow / rated, then on the flows; with an excluded and an unusable reading.
    Survey data = metered({4, 3.5, 4.4, 2, 5, -1});
    data.readings[1].excluded = "cup knocked over";
    for (Reading& reading : data.readings) {
        reading.rated = Flow{4, FlowUnit::L_hr};
    }
    for (const bool all_rated : {true, false}) {
        data.readings[2].rated = all_rated ? data.readings[0].rated : std::nullopt;
        const survey::Analysis whole = survey::analyse(data);
        survey::Values values;
        for (std::size_t i = 0; i < data.readings.size(); ++i) {
            if (whole.readings[i].used()) {
                values.flows_L_hr.push_back(*whole.readings[i].flow_L_hr);
                values.rated_L_hr.push_back(
                    survey::rated_L_hr(data.readings[i], data.details).value_or(0));
            }
        }
        const survey::ZoneFigures zone = survey::zone_figures(values, data.thresholds);
        ASSERT_EQ(zone.basis, whole.basis);
        for (std::size_t i = 0; i < data.readings.size(); ++i) {
            EXPECT_EQ(survey::reading_figures(data.readings[i],
                                              survey::reading_flow(data.readings[i], data.method),
                                              data.details, zone, data.thresholds),
                      whole.readings[i])
                << i;
        }
    }
}

TEST(SurveyFigures, AbsurdFlowsAndTimesAreRefusedBeforeTheyOverflowTheSums) {
    Survey data = metered({4, 1e308});
    data.readings.push_back(timed(1e-300));
    data.readings.push_back(timed(1e308)); // no flow of 0.00, but no fill time at all
    data.readings.push_back(timed(86400.5));
    data.readings.push_back(timed(86400)); // a day is the longest time taken
    const survey::Analysis analysis = survey::analyse(data);
    EXPECT_EQ(analysis.summary.count, 2U);
    EXPECT_EQ(analysis.readings[1].problem_field, survey::Field::flow);
    EXPECT_EQ(analysis.readings[2].problem_field, survey::Field::seconds);
    EXPECT_EQ(analysis.readings[3].problem,
              "seconds must be a day (86400) or less; more is not a fill time, for example 65");
    EXPECT_EQ(analysis.readings[4].problem_field, survey::Field::seconds);
    EXPECT_TRUE(analysis.readings[5].used());
    EXPECT_TRUE(std::isfinite(*analysis.summary.mean_L_hr));

    // A catch time of more than a day, the survey's own or a reading's, is no catch.
    Survey catching;
    catching.method.kind = survey::MethodKind::catch_;
    catching.method.seconds = 90000;
    Reading caught;
    caught.volume_ml = 100;
    catching.readings = {caught};
    EXPECT_NE(survey::analyse(catching).readings[0].problem.find("not a catch time"),
              std::string::npos);
}

// A rated flow of 1e-320 gal/hr gave "DU not defined % \u2014 poor" (every flow / rated
// was infinite), one of 1e-300 a mean % of rated of 300 digits, and one of 1e308 was
// refused as "must be more than 0". A rated flow has the bounds of the watering time's
// flow, the largest accepted next to the first refused, in either unit.
TEST(SurveyRated, ARatedFlowHasTheBoundsOfAnEmittersFlow) {
    struct Case {
        const char* what;
        Flow rated;
        bool usable;
    };
    for (const Case& c : {
             Case{"denormal", Flow{1e-320, FlowUnit::gal_hr}, false},
             Case{"tiny", Flow{1e-300, FlowUnit::gal_hr}, false},
             Case{"huge", Flow{1e308, FlowUnit::gal_hr}, false},
             Case{"zero", Flow{0, FlowUnit::L_hr}, false},
             Case{"NaN", Flow{std::nan(""), FlowUnit::L_hr}, false},
             Case{"the smallest", Flow{0.01, FlowUnit::L_hr}, true},
             Case{"below the smallest", Flow{0.0099, FlowUnit::L_hr}, false},
             Case{"the largest", Flow{1000, FlowUnit::L_hr}, true},
             Case{"above the largest", Flow{1000.1, FlowUnit::L_hr}, false},
             Case{"the smallest shown in gal/hr", Flow{0.003, FlowUnit::gal_hr}, true},
             Case{"the largest shown in gal/hr", Flow{264, FlowUnit::gal_hr}, true},
             Case{"above it in gal/hr", Flow{264.2, FlowUnit::gal_hr}, false},
         }) {
        EXPECT_EQ(survey::rated_in_bounds(c.rated), c.usable) << c.what;
        // A reading's own rating outside them makes the reading unusable, with the reason.
        Survey data = metered({4});
        data.readings[0].rated = c.rated;
        const survey::ReadingFigures figures = survey::analyse(data).readings[0];
        EXPECT_EQ(figures.used(), c.usable) << c.what;
        if (!c.usable) {
            EXPECT_EQ(figures.problem_field, survey::Field::rated) << c.what;
            EXPECT_EQ(figures.problem, "a rated flow " + survey::rated_bounds_text(c.rated.unit))
                << c.what;
        }
    }
    EXPECT_EQ(survey::rated_bounds_text(FlowUnit::gal_hr),
              "must be from 0.003 to 264 gal/hr, for example 1");
    EXPECT_EQ(survey::rated_bounds_text(FlowUnit::L_hr),
              "must be from 0.01 to 1000 L/hr, for example 4");
}

// Whatever the values, a rating only ever stands beside its figure: ratings that no entry
// lets through still give no "not defined \u2014 poor".
TEST(SurveyRated, NoRatingWithoutItsFigure) {
    survey::Values values;
    values.flows_L_hr = {40, 41, 42, 43};
    values.rated_L_hr.assign(4, 1e-320);
    const survey::ZoneFigures zone = survey::zone_figures(values, survey::Thresholds{});
    EXPECT_FALSE(zone.summary.rating);
    EXPECT_FALSE(zone.summary.du_lq && !std::isfinite(*zone.summary.du_lq));
    for (const std::string& line :
         survey::summary_lines(zone.summary, zone.basis, survey::Thresholds{}, ".")) {
        EXPECT_EQ(line.find("poor"), std::string::npos) << line;
    }
    survey::Summary nan_du;
    nan_du.du_lq = std::nan("");
    nan_du.rating = survey::Rating::poor;
    EXPECT_EQ(survey::verdict_text(nan_du, "."), "");
    for (const std::string& line :
         survey::summary_lines(nan_du, survey::Basis::flow, survey::Thresholds{}, ".")) {
        EXPECT_EQ(line.find("poor"), std::string::npos) << line;
    }
}

// What was typed and kept as text is "too large" only when the whole of it is one number
// beyond the double range. A number with more after it, or one so small that it reads
// as zero, was once called too large as well, because the reader stopped where the
// number did and took an underflow for an overflow.
TEST(SurveyFigures, TypedTextIsTooLargeOnlyWhenItIsOneNumberBeyondTheRange) {
    struct Case {
        survey::EnteredField field;
        const char* typed;
        const char* problem;
    };
    for (const Case& c : {
             Case{survey::EnteredField::seconds, "1e999", "\"1e999\" is too large a number"},
             Case{survey::EnteredField::volume_ml, "-1e999", "\"-1e999\" is too large a number"},
             Case{survey::EnteredField::seconds, "1e999s",
                  "\"1e999s\" is not a number of seconds, for example 80"},
             Case{survey::EnteredField::seconds, "1e-999",
                  "\"1e-999\" is not a number of seconds, for example 80"},
             Case{survey::EnteredField::filled, "1e999",
                  "\"1e999\" is not yes or no (no: the container did not fill)"},
         }) {
        Reading reading = timed(20);
        reading.entered_text = {{c.field, c.typed}};
        Survey data;
        data.readings = {reading};
        EXPECT_EQ(survey::analyse(data).readings[0].problem, c.problem)
            << survey::field_name(c.field) << " typed \"" << c.typed << '"';
    }
}

TEST(SurveyWords, FiguresAreRoundedOnlyWhenShown) {
    EXPECT_EQ(flow::fixed_text(85.49064810021096, 1, "."), "85.5");
    EXPECT_EQ(flow::fixed_text(85.49064810021096, 1, ","), "85,5");
    EXPECT_EQ(flow::fixed_text(-0.001, 2, "."), "0.00");
    EXPECT_EQ(flow::fixed_text(-0.01, 2, "."), "-0.01");

    const survey::Analysis analysis = survey::analyse(metered({2, 4, 4, 4, 5, 5, 7, 9}));
    const auto lines =
        survey::summary_lines(analysis.summary, analysis.basis, survey::Thresholds{}, ".");
    bool found = false;
    for (const std::string& line : lines) {
        found = found || line == "Distribution uniformity (low quarter, the 2 lowest of 8): "
                                 "60.0 % \u2014 poor";
    }
    EXPECT_TRUE(found);
}

TEST(SurveyWords, TheSummaryCountsTheDryEmittersAndSaysWhenItIsProvisional) {
    Survey data = metered({0, 4, 4, 0, 5});
    data.readings.push_back(timed(0)); // unusable
    data.readings.push_back(timed(0));
    const survey::Analysis analysis = survey::analyse(data);
    EXPECT_EQ(analysis.summary.no_flow_count, 2U);
    const auto lines =
        survey::summary_lines(analysis.summary, analysis.basis, survey::Thresholds{}, ",");
    ASSERT_GE(lines.size(), 2U);
    EXPECT_EQ(lines[0], "Readings used: 5 (2 not usable)");
    EXPECT_EQ(lines[1], "2 emitters gave no water");
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "Distribution uniformity (low quarter, the 2 lowest of 5): 0,0 % \u2014 "
                        "poor (provisional: 2 readings not usable)"),
              lines.end());
    EXPECT_EQ(survey::verdict_text(analysis.summary, ","),
              "DU_lq 0,0 % \u2014 poor (provisional: 2 readings not usable)");

    EXPECT_EQ(survey::no_flow_text(1), "1 emitter gave no water");
    EXPECT_EQ(survey::provisional_text(1), "provisional: 1 reading not usable");
    EXPECT_EQ(survey::verdict_text(survey::Summary{}, "."), "");
    EXPECT_EQ(survey::did_not_fill_text(0, 300, "."), "did not fill \u2014 0 mL in 300 s");
    EXPECT_EQ(survey::did_not_fill_text(12.5, 240, ","), "did not fill \u2014 12,5 mL in 240 s");
}

} // namespace
