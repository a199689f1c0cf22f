// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The words of the summary and the report that name what to fix.

#include "survey/analysis.h"
#include "survey/words.h"
#include "test_support.h"

#include <algorithm>
#include <clocale>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

using survey::Flow;
using survey::FlowUnit;
using survey::Reading;
using survey::Survey;

// Meter readings in L/hr with their labels: the flows are exactly the values given.
Survey zone(const std::vector<std::pair<std::string, double>>& readings) {
    Survey result;
    for (const auto& [label, flow] : readings) {
        Reading reading;
        reading.emitter = label;
        reading.flow = Flow{flow, FlowUnit::L_hr};
        result.readings.push_back(reading);
    }
    return result;
}

// A dead emitter, two weak ones and a strong one among nine even ones: the mean is
// 1.7673 L/hr, so the weak ones are 56.6 % and 77.8 % of it, the strong one 147.1 %.
Survey fieldZone() {
    std::vector<std::pair<std::string, double>> readings{
        {"L1-E01", 2.0}, {"L3-E06", 1.0}, {"L4-E04", 0.0}, {"L2-E05", 1.375}, {"L1-E02", 2.6}};
    for (int i = 0; i < 8; ++i) {
        readings.emplace_back("L2-E0" + std::to_string(i), 2.0);
    }
    return zone(readings);
}

struct ToLookAtRow {
    std::string name;
    Survey survey;
    std::size_t most;
    std::string separator;
    std::string expected;
};

class ToLookAt : public testing::TestWithParam<ToLookAtRow> {};

TEST_P(ToLookAt, NamesTheLowestFirstThenTheHighOnes) {
    const ToLookAtRow& row = GetParam();
    const survey::Analysis analysis = survey::analyse(row.survey);
    EXPECT_EQ(survey::to_look_at_text(row.survey, analysis, row.separator, row.most), row.expected);
}

Survey withThresholdOnARoundedPercent() {
    Survey result = fieldZone();
    result.thresholds.low_percent = 57; // 56.6 % must not read "57 %"
    return result;
}

Survey withUnlabelledLeftOutAndExcluded() {
    Survey result = fieldZone();
    result.readings[1].emitter.clear();
    result.readings[3].excluded = "cup knocked over";
    result.readings.push_back(Reading{}); // no figures at all: not usable
    return result;
}

Survey onRatedBasis() {
    Survey result = fieldZone();
    result.details.rated = Flow{2.0, FlowUnit::L_hr};
    return result;
}

Survey even() {
    return zone({{"A", 2.0}, {"B", 2.05}, {"C", 1.95}, {"D", 2.0}});
}

const std::string dot = " \u00b7 ";

INSTANTIATE_TEST_SUITE_P(
    Words, ToLookAt,
    testing::Values(ToLookAtRow{"dead_first_then_lowest_then_high", fieldZone(), 12, ".",
                                "L4-E04 no water" + dot + "L3-E06 57 %" + dot +
                                    "L2-E05 78 %; high: L1-E02 147 %"},
                    ToLookAtRow{"at_most_so_many_then_how_many_more", fieldZone(), 2, ".",
                                "L4-E04 no water" + dot + "L3-E06 57 %" + dot +
                                    "and 1 more; high: L1-E02 147 %"},
                    ToLookAtRow{"a_percent_never_reads_as_its_threshold",
                                withThresholdOnARoundedPercent(), 12, ",",
                                "L4-E04 no water" + dot + "L3-E06 56,6 %; high: L1-E02 147 %"},
                    ToLookAtRow{"unlabelled_by_number_excluded_and_unusable_left_out",
                                withUnlabelledLeftOutAndExcluded(), 12, ".",
                                "L4-E04 no water" + dot + "#2 56 %; high: L1-E02 144 %"},
                    ToLookAtRow{"percent_of_rated_on_that_basis", onRatedBasis(), 12, ".",
                                "L4-E04 no water" + dot + "L3-E06 50 %" + dot +
                                    "L2-E05 69 %; high: L1-E02 130 %"},
                    ToLookAtRow{"nothing_to_look_at", even(), 12, ".", ""}),
    RowName{});

TEST(Words, FlagReasonSaysHowFarFromTheMeanAndWhichThreshold) {
    const Survey survey = fieldZone();
    const survey::Analysis analysis = survey::analyse(survey);
    auto reason = [&](std::size_t i, const std::string& separator) {
        return survey::flag_reason(analysis.readings[i], analysis.basis, survey.thresholds,
                                   separator);
    };
    EXPECT_EQ(reason(1, "."), "57 % of the mean, below 85 %");
    EXPECT_EQ(reason(4, ","), "147 % of the mean, above 115 %");
    EXPECT_EQ(reason(0, "."), ""); // not flagged
}

// A percent beside its threshold has the places that tell the two apart, whatever the C
// locale: strtod read "115.04" back as 115 in a German session, and the reason said
// "115.0400".
TEST(Words, FlagReasonTellsAPercentFromItsThresholdInAnyLocale) {
    const Survey survey = zone({{"A", 115.04}, {"B", 84.96}, {"C", 100}});
    const survey::Analysis analysis = survey::analyse(survey);
    const auto reasons = [&] {
        return std::vector<std::string>{
            survey::flag_reason(analysis.readings[0], analysis.basis, survey.thresholds, "."),
            survey::flag_reason(analysis.readings[1], analysis.basis, survey.thresholds, ",")};
    };
    const std::vector<std::string> expected{"115.04 % of the mean, above 115 %",
                                            "84,96 % of the mean, below 85 %"};
    EXPECT_EQ(reasons(), expected);

    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) {
        GTEST_SKIP() << "no de_DE.UTF-8 locale on this machine (locale-gen de_DE.UTF-8)";
    }
    const std::vector<std::string> in_german = reasons();
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(in_german, expected);
}

// The summary words a figure that is no finite number as one the analysis could not give,
// never as an empty or "inf" figure.
TEST(Words, AFigureThatIsNoFiniteNumberIsNotDefined) {
    survey::Summary summary;
    summary.mean_L_hr = std::numeric_limits<double>::infinity();
    summary.cv = std::numeric_limits<double>::quiet_NaN();
    const std::vector<std::string> lines =
        survey::summary_lines(summary, survey::Basis::flow, survey::Thresholds{}, ".");
    for (const char* line :
         {"Mean flow: not defined", "Coefficient of variation (CV): not defined"}) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    }
}

TEST(Words, RatingBandsAndWhatIsUsuallyDone) {
    EXPECT_EQ(survey::rating_bands_text(),
              "Ratings: DU_lq \u2265 90 % excellent, \u2265 80 % good, \u2265 70 % fair, below "
              "70 % poor.");
    // Each rating has its own sober sentence; the weaker zones add the pressure check.
    for (const survey::Rating rating : {survey::Rating::excellent, survey::Rating::good,
                                        survey::Rating::fair, survey::Rating::poor}) {
        const std::string advice = survey::rating_advice(rating);
        EXPECT_NE(advice.find("flush"), std::string::npos) << advice;
        const bool weak = rating == survey::Rating::fair || rating == survey::Rating::poor;
        EXPECT_EQ(advice.find("pressure at the far ends") != std::string::npos, weak) << advice;
    }
}

} // namespace
