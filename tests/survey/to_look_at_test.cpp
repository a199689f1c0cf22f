// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The emitters to look at, chosen from a survey held whole and from readings streamed
// through with only a few kept: the same emitters in the same order either way.

#include "survey/analysis.h"
#include "survey/to_look_at.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using survey::Flow;
using survey::FlowUnit;
using survey::Reading;
using survey::Survey;

// Meter readings in L/hr with their labels.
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

// As the companion streams a CSV file: every used reading given once, in order, and the
// zone's figures from their flows alone.
survey::ToLookAt streamed(const Survey& data, std::size_t most) {
    survey::ReadingsToLookAt keep(most);
    survey::Values values;
    bool any_rated = false;
    for (std::size_t i = 0; i < data.readings.size(); ++i) {
        const Reading& reading = data.readings[i];
        const survey::ReadingFlow flow = survey::reading_flow(reading, data.method);
        if (!reading.excluded.empty() || flow.problem_field) {
            continue;
        }
        const std::optional<double> rated = survey::rated_L_hr(reading, data.details);
        if (rated && !any_rated) {
            values.rated_L_hr.assign(values.flows_L_hr.size(), 0);
            any_rated = true;
        }
        values.flows_L_hr.push_back(*flow.L_hr);
        if (any_rated) {
            values.rated_L_hr.push_back(rated.value_or(0));
        }
        keep.add(reading.emitter, i + 1, *flow.L_hr, rated);
    }
    const survey::ZoneFigures zone = survey::zone_figures(std::move(values), data.thresholds);
    return keep.result(zone, data.thresholds);
}

std::vector<std::string> labels(const std::vector<survey::LookAtReading>& readings) {
    std::vector<std::string> result;
    for (const survey::LookAtReading& reading : readings) {
        result.push_back(reading.label);
    }
    return result;
}

struct Row {
    std::string name;
    Survey survey;
    std::size_t most;
    std::vector<std::string> low;
    std::size_t low_count;
    std::vector<std::string> high;
    std::size_t high_count;
};

class ReadingsToLookAt : public testing::TestWithParam<Row> {};

TEST_P(ReadingsToLookAt, StreamedNameTheSameAsHeldWhole) {
    const Row& row = GetParam();
    const survey::ToLookAt whole =
        survey::to_look_at(row.survey, survey::analyse(row.survey), row.most);
    EXPECT_EQ(labels(whole.low), row.low);
    EXPECT_EQ(whole.low_count, row.low_count);
    EXPECT_EQ(labels(whole.high), row.high);
    EXPECT_EQ(whole.high_count, row.high_count);
    EXPECT_EQ(streamed(row.survey, row.most), whole);
}

// Twenty even emitters and, among them, the ones that matter.
Survey evenWith(const std::vector<std::pair<std::string, double>>& odd) {
    std::vector<std::pair<std::string, double>> readings;
    for (int i = 0; i < 10; ++i) {
        readings.emplace_back("E" + std::to_string(i), 2.0);
    }
    readings.insert(readings.end(), odd.begin(), odd.end());
    for (int i = 10; i < 20; ++i) {
        readings.emplace_back("E" + std::to_string(i), 2.0);
    }
    return zone(readings);
}

Survey tiesAcrossTheCut() {
    // Three of the same low flow where only two are named: the first two measured.
    return evenWith({{"T1", 1.0}, {"T2", 1.0}, {"L", 0.5}, {"T3", 1.0}, {"H1", 3.0}, {"H2", 3.0}});
}

Survey dryOnesFirst() {
    Survey result = evenWith({{"D1", 0.0}, {"L", 1.0}, {"D2", 0.0}, {"", 0.0}});
    result.readings.push_back(Reading{}); // not usable: counted in the numbering only
    result.readings.push_back(result.readings[11]);
    result.readings.back().excluded = "cup knocked over";
    return result;
}

Survey allDry() {
    return zone({{"A", 0.0}, {"B", 0.0}, {"C", 0.0}});
}

Survey fewerThanMost() {
    return zone({{"A", 2.0}, {"B", 1.0}, {"C", 3.5}});
}

// Half-rated emitters among full ones: on flow / rated none is off, on flow all are.
Survey onRatedBasis() {
    Survey result = evenWith({{"R1", 1.0}, {"R2", 1.0}, {"W", 0.6}});
    result.details.rated = Flow{2.0, FlowUnit::L_hr};
    for (Reading& reading : result.readings) {
        if (reading.emitter.starts_with("R")) {
            reading.rated = Flow{1.0, FlowUnit::L_hr};
        }
    }
    return result;
}

Survey oneWithoutRating() {
    Survey result = onRatedBasis();
    result.details.rated.reset();
    return result;
}

INSTANTIATE_TEST_SUITE_P(
    Survey, ReadingsToLookAt,
    testing::Values(
        Row{"ties_keep_the_order_measured", tiesAcrossTheCut(), 2, {"L", "T1"}, 4, {"H1", "H2"}, 2},
        Row{"ties_all_named", tiesAcrossTheCut(), 12, {"L", "T1", "T2", "T3"}, 4, {"H1", "H2"}, 2},
        // The evens are 117 % of a mean the dry ones pull down: high, in the order measured.
        Row{"dry_first_by_number_then_low",
            dryOnesFirst(),
            3,
            {"D1", "D2", "#14"},
            4,
            {"E0", "E1", "E2"},
            20},
        Row{"all_dry_no_mean", allDry(), 2, {"A", "B"}, 3, {}, 0},
        Row{"fewer_than_most", fewerThanMost(), 12, {"B"}, 1, {"C"}, 1},
        Row{"none_named_only_counted", fewerThanMost(), 0, {}, 1, {}, 1},
        Row{"percent_of_rated_on_that_basis", onRatedBasis(), 12, {"W"}, 1, {}, 0},
        Row{"on_flow_when_one_has_no_rating", oneWithoutRating(), 12, {"W", "R1", "R2"}, 3, {}, 0}),
    RowName{});

} // namespace
