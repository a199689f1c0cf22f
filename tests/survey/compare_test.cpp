// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Surveys of one zone compared: each label's status from the first survey to the last,
// and the change of the zone's figures against values worked out by hand.

#include "survey/compare.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using survey::EmitterFlag;
using survey::Status;
using survey::Survey;

// A meter reading in L/hr, so that the flows are exactly the values given.
struct Metered {
    Metered(std::string label_, double L_hr_, std::string excluded_ = {})
        : label(std::move(label_)), L_hr(L_hr_), excluded(std::move(excluded_)) {}
    std::string label;
    double L_hr = 0;
    std::string excluded;
};

Survey metered(std::initializer_list<Metered> readings) {
    Survey result;
    for (const Metered& given : readings) {
        survey::Reading reading;
        reading.emitter = given.label;
        reading.flow = survey::Flow{given.L_hr, survey::FlowUnit::L_hr};
        reading.excluded = given.excluded;
        result.readings.push_back(reading);
    }
    return result;
}

// Before and after flushing. Each survey's mean is exactly 4 L/hr (the unlabelled
// readings balance it), so with the thresholds 85 and 115 % a flow below 3.4 is low and
// one above 4.6 high: 2 low, 4 none, 6 high, 0 no water.
Survey before() {
    Survey data = metered({{"A", 2},
                           {"B", 0},
                           {"C", 2},
                           {"D", 6},
                           {"E", 4},
                           {"F", 4},
                           {"G", 4},
                           {"H", 6},
                           {"I", 4},
                           {"K", 4},
                           {"L", 2},
                           {"M", 0},
                           {"N", 6},
                           {"", 8},
                           {"  ", 8},
                           {"O", -1}}); // a negative flow: not usable
    return data;
}

Survey after() {
    return metered({{"A", 4},
                    {"B", 4},
                    {"C", 2},
                    {"D", 6},
                    {"E", 2},
                    {"F", 6},
                    {" G\t", 4}, // blanks around a label are not part of it
                    {"H", 2},
                    {"J", 4},
                    {"K", 4},
                    {"K", 4},
                    {"L", 4, "cup knocked over"},
                    {"M", 2},
                    {"N", 4},
                    {"O", 4},
                    {"a", 4}, // letter case is kept: not "A"
                    {"", 8}});
}

// Between them: a label seen only here, and the others plain.
Survey between() {
    return metered({{"A", 4}, {"B", 4}, {"G", 4}, {"Q", 4}});
}

const survey::EmitterComparison* find(const survey::Comparison& comparison,
                                      const std::string& label) {
    for (const survey::EmitterComparison& emitter : comparison.emitters) {
        if (emitter.label == label) {
            return &emitter;
        }
    }
    return nullptr;
}

struct StatusRow {
    std::string name;
    std::string label;
    Status status;
    std::optional<EmitterFlag> first; // nullopt: not in the first survey, or not matched
    std::optional<EmitterFlag> last;
};

class CompareStatus : public testing::TestWithParam<StatusRow> {};

TEST_P(CompareStatus, FromTheFirstSurveyToTheLast) {
    const StatusRow& row = GetParam();
    const std::vector<Survey> surveys = {before(), between(), after()};
    const survey::Comparison comparison = survey::compare(surveys);
    const survey::EmitterComparison* emitter = find(comparison, row.label);
    ASSERT_NE(emitter, nullptr) << row.label;
    EXPECT_EQ(survey::status_text(emitter->status), survey::status_text(row.status));
    ASSERT_EQ(emitter->readings.size(), 3U);
    const auto flag_of = [](const std::optional<survey::EmitterReading>& reading) {
        return reading ? std::optional(reading->flag) : std::nullopt;
    };
    EXPECT_EQ(flag_of(emitter->readings.front()), row.first);
    EXPECT_EQ(flag_of(emitter->readings.back()), row.last);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CompareStatus,
    testing::Values(
        StatusRow{"low_then_none_is_fixed", "A", Status::fixed, EmitterFlag::low,
                  EmitterFlag::none},
        StatusRow{"dry_emitter_that_flows_again_is_fixed", "B", Status::fixed,
                  EmitterFlag::no_water, EmitterFlag::none},
        StatusRow{"high_then_none_is_fixed", "N", Status::fixed, EmitterFlag::high,
                  EmitterFlag::none},
        StatusRow{"low_in_both_is_still_low", "C", Status::still_low, EmitterFlag::low,
                  EmitterFlag::low},
        StatusRow{"dry_then_flowing_but_low_is_still_low", "M", Status::still_low,
                  EmitterFlag::no_water, EmitterFlag::low},
        StatusRow{"high_in_both_is_still_high", "D", Status::still_high, EmitterFlag::high,
                  EmitterFlag::high},
        StatusRow{"none_then_low_is_newly_low", "E", Status::newly_low, EmitterFlag::none,
                  EmitterFlag::low},
        StatusRow{"high_then_low_is_newly_low", "H", Status::newly_low, EmitterFlag::high,
                  EmitterFlag::low},
        StatusRow{"none_then_high_is_newly_high", "F", Status::newly_high, EmitterFlag::none,
                  EmitterFlag::high},
        StatusRow{"trimmed_label_none_in_both_is_steady", "G", Status::steady, EmitterFlag::none,
                  EmitterFlag::none},
        StatusRow{"excluded_in_the_last_is_not_comparable", "L", Status::not_comparable,
                  EmitterFlag::low, EmitterFlag::excluded},
        StatusRow{"not_usable_in_the_first_is_not_comparable", "O", Status::not_comparable,
                  EmitterFlag::not_usable, EmitterFlag::none},
        StatusRow{"only_in_first", "I", Status::only_in_first, EmitterFlag::none, std::nullopt},
        StatusRow{"only_in_last", "J", Status::only_in_last, std::nullopt, EmitterFlag::none},
        StatusRow{"letter_case_kept_only_in_last", "a", Status::only_in_last, std::nullopt,
                  EmitterFlag::none},
        StatusRow{"only_in_the_survey_between", "Q", Status::only_in_between, std::nullopt,
                  std::nullopt},
        StatusRow{"label_measured_twice_is_duplicate_and_not_matched", "K", Status::duplicate,
                  std::nullopt, std::nullopt}),
    RowName{});

TEST(Compare, EachSurveyJudgedByItsOwnAnalysis) {
    const std::vector<Survey> surveys = {before(), between(), after()};
    const survey::Comparison comparison = survey::compare(surveys);
    // The unlabelled readings are counted, not matched: "" and "  " before, "" after.
    EXPECT_EQ(comparison.unlabelled, (std::vector<std::size_t>{2, 0, 1}));
    ASSERT_EQ(comparison.summaries.size(), 3U);
    EXPECT_DOUBLE_EQ(*comparison.summaries[0].mean_L_hr, 4);
    EXPECT_EQ(comparison.summaries[0].excluded_count, 0U);
    EXPECT_EQ(comparison.summaries[2].excluded_count, 1U);

    const survey::EmitterComparison* a = find(comparison, "A");
    ASSERT_NE(a, nullptr);
    // Flows in both units and the percent of each survey's own mean.
    ASSERT_TRUE(a->readings[0] && a->readings[1] && a->readings[2]);
    EXPECT_DOUBLE_EQ(*a->readings[0]->flow_L_hr, 2);
    EXPECT_DOUBLE_EQ(*a->readings[0]->flow_gal_hr, 2 / 3.785411784);
    EXPECT_DOUBLE_EQ(*a->readings[0]->percent_of_mean, 50);
    EXPECT_DOUBLE_EQ(*a->readings[1]->percent_of_mean, 100);
    EXPECT_DOUBLE_EQ(*a->readings[2]->percent_of_mean, 100);

    // Excluded and not usable readings have no flow, and no percent of the mean.
    const survey::EmitterComparison* l = find(comparison, "L");
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->readings[2]->flow_L_hr, std::nullopt);
    EXPECT_EQ(l->readings[2]->percent_of_mean, std::nullopt);
    const survey::EmitterComparison* o = find(comparison, "O");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->readings[0]->flow_L_hr, std::nullopt);

    const survey::EmitterComparison* k = find(comparison, "K");
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->occurrences, (std::vector<std::size_t>{1, 0, 2}));

    // Labels in the order they first appear, survey by survey.
    std::string order;
    for (const survey::EmitterComparison& emitter : comparison.emitters) {
        order += emitter.label + " ";
    }
    EXPECT_EQ(order, "A B C D E F G H I K L M N O Q J a ");
}

TEST(Compare, ThresholdsOfEachSurveyAreItsOwn) {
    // 3 L/hr against a mean of 4 is 75 %: low at 85 %, not at 70 %.
    Survey first = metered({{"A", 3}, {"B", 4}, {"C", 4}, {"D", 5}});
    Survey last = first;
    last.thresholds.low_percent = 70;
    const std::vector<Survey> surveys = {first, last};
    const survey::Comparison comparison = survey::compare(surveys);
    EXPECT_EQ(comparison.emitters[0].readings[0]->flag, EmitterFlag::low);
    EXPECT_EQ(comparison.emitters[0].readings[1]->flag, EmitterFlag::none);
    EXPECT_EQ(comparison.emitters[0].status, Status::fixed);
}

TEST(Compare, ChangeFromTheFirstSurveyToTheLastWorkedByHand) {
    // First 2, 4, 4, 6 L/hr: mean 4; the low quarter is the 1 lowest, 2: DU_lq 50 %;
    // sample SD sqrt((4 + 0 + 0 + 4) / 3) = sqrt(8/3) = 1.632993, CV 0.408248,
    // Us 59.1752 %; CU 100 (1 - 4 / 16) = 75 %; 2 low (< 3.4), 6 high (> 4.6).
    // Last 5, 5, 5, 5: mean 5, DU_lq 100 %, CV 0, Us 100 %, CU 100 %, none flagged.
    // Between: anything; it does not count.
    const Survey first = metered({{"A", 2}, {"B", 4}, {"C", 4}, {"D", 6}});
    const Survey middle = metered({{"A", 1}, {"B", 9}, {"C", 9}, {"D", 9}});
    const Survey last = metered({{"A", 5}, {"B", 5}, {"C", 5}, {"D", 5}});
    const std::vector<Survey> surveys = {first, middle, last};
    const survey::ZoneChange change = survey::compare(surveys).change;
    EXPECT_NEAR(*change.du_lq, 50, 1e-9);
    EXPECT_NEAR(*change.cv, -0.4082482904638630, 1e-12);
    EXPECT_NEAR(*change.us, 40.82482904638630, 1e-9);
    EXPECT_NEAR(*change.cu, 25, 1e-9);
    EXPECT_NEAR(*change.mean_L_hr_percent, 25, 1e-9); // 4 -> 5
    EXPECT_EQ(change.low_count, -1);
    EXPECT_EQ(change.high_count, -1);
}

TEST(Compare, ChangeIsAbsentWhereEitherSurveyLacksTheFigure) {
    // Three readings have no low quarter; a survey of dry emitters has no uniformity.
    const Survey three = metered({{"A", 2}, {"B", 4}, {"C", 6}});
    const Survey dry = metered({{"A", 0}, {"B", 0}, {"C", 0}, {"D", 0}});
    const std::vector<Survey> surveys = {three, dry};
    const survey::ZoneChange change = survey::compare(surveys).change;
    EXPECT_EQ(change.du_lq, std::nullopt);
    EXPECT_EQ(change.cv, std::nullopt);
    EXPECT_EQ(change.cu, std::nullopt);
    EXPECT_NEAR(*change.mean_L_hr_percent, -100, 1e-9);
    EXPECT_EQ(change.low_count, -1); // 2 was low; nothing is low against no mean
    // From the dry survey to any other: no percent change of a zero mean.
    const std::vector<Survey> back = {dry, three};
    EXPECT_EQ(survey::compare(back).change.mean_L_hr_percent, std::nullopt);
    // A survey with no usable reading has no counts to compare.
    Survey none = metered({{"A", 4, "cup knocked over"}});
    const std::vector<Survey> with_none = {three, none};
    EXPECT_EQ(survey::compare(with_none).change.low_count, std::nullopt);
    EXPECT_EQ(survey::compare(with_none).change.high_count, std::nullopt);
}

// Readings on laterals: a label, its lateral ("" for none), its flow in L/hr, and why it
// is excluded.
struct Placed {
    Placed(std::string label_, std::string lateral_, double L_hr_, std::string excluded_ = {})
        : label(std::move(label_)), lateral(std::move(lateral_)), L_hr(L_hr_),
          excluded(std::move(excluded_)) {}
    std::string label;
    std::string lateral;
    double L_hr = 0;
    std::string excluded;
};

Survey placed(const std::vector<Placed>& readings) {
    Survey result;
    for (const Placed& given : readings) {
        survey::Reading reading;
        reading.emitter = given.label;
        reading.lateral = given.lateral;
        reading.flow = survey::Flow{given.L_hr, survey::FlowUnit::L_hr};
        reading.excluded = given.excluded;
        result.readings.push_back(reading);
    }
    return result;
}

struct LateralRow {
    std::string name;
    std::vector<Survey> surveys;
    // Each lateral with its mean in L/hr in each survey, in the order expected.
    std::vector<std::pair<std::string, std::vector<std::optional<double>>>> expected;
};

class CompareLaterals : public testing::TestWithParam<LateralRow> {};

TEST_P(CompareLaterals, EachLateralsMeanInEachSurvey) {
    const LateralRow& row = GetParam();
    const std::vector<survey::LateralComparison> laterals = survey::compare(row.surveys).laterals;
    ASSERT_EQ(laterals.size(), row.expected.size());
    for (std::size_t l = 0; l < laterals.size(); ++l) {
        const auto& [name, means] = row.expected[l];
        EXPECT_EQ(laterals[l].lateral, name);
        ASSERT_EQ(laterals[l].means_L_hr.size(), means.size()) << name;
        ASSERT_EQ(laterals[l].means_gal_hr.size(), means.size()) << name;
        for (std::size_t s = 0; s < means.size(); ++s) {
            ASSERT_EQ(laterals[l].means_L_hr[s].has_value(), means[s].has_value())
                << name << " in survey " << s + 1;
            ASSERT_EQ(laterals[l].means_gal_hr[s].has_value(), means[s].has_value());
            if (means[s]) {
                EXPECT_DOUBLE_EQ(*laterals[l].means_L_hr[s], *means[s]) << name;
                EXPECT_DOUBLE_EQ(*laterals[l].means_gal_hr[s], *means[s] / 3.785411784) << name;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Compare, CompareLaterals,
    testing::Values(
        // R2 was not measured after: its mean is null there, R1's from 3 to 4 L/hr.
        LateralRow{"two_laterals_one_missing_in_one_survey",
                   {placed({{"A", "R1", 2}, {"B", "R1", 4}, {"C", "R2", 6}, {"D", "R2", 5}}),
                    placed({{"A", "R1", 4}, {"B", "R1", 4}, {"X", "", 9}})},
                   {{"R1", {3, 4}}, {"R2", {5.5, std::nullopt}}}},
        // Laterals in the order they first appear, survey by survey; an excluded reading
        // is no reading of its lateral, and a reading on no lateral counts in none.
        LateralRow{"first_appearance_and_excluded",
                   {placed({{"A", "R2", 2}, {"B", "", 8}}),
                    placed({{"A", "R2", 3, "cup knocked over"}, {"B", "R1", 5}}),
                    placed({{"A", "R2", 4}, {"B", "R1", 6}, {"C", "R3", 1}})},
                   {{"R2", {2, std::nullopt, 4}},
                    {"R1", {std::nullopt, 5, 6}},
                    {"R3", {std::nullopt, std::nullopt, 1}}}},
        LateralRow{"no_laterals_none_compared",
                   {placed({{"A", "", 2}, {"B", "", 4}}), placed({{"A", "", 3}})},
                   {}}),
    RowName{});

TEST(Compare, NeedsTwoSurveys) {
    const std::vector<Survey> one = {metered({{"A", 4}})};
    EXPECT_THROW((void)survey::compare(one), std::invalid_argument);
}

} // namespace
