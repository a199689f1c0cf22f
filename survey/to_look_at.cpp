// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "survey/to_look_at.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace survey {

namespace {

// A used reading with its figures, before it is put in a list.
struct Candidate {
    LookAtReading reading;
    Flag flag = Flag::none;
};

// The rule, for both ways in: dry or low to the low list, lowest first; high to the high
// list, highest first; readings of the same percent in the order measured. counted: the
// candidates are all the used readings, so the lists' sizes are the counts.
ToLookAt chosen(std::vector<Candidate> candidates, std::size_t most) {
    ToLookAt result;
    for (Candidate& candidate : candidates) {
        if (candidate.reading.dry || candidate.flag == Flag::low) {
            result.low.push_back(std::move(candidate.reading));
        } else if (candidate.flag == Flag::high) {
            result.high.push_back(std::move(candidate.reading));
        }
    }
    const auto by_number = [](const LookAtReading& a, const LookAtReading& b) {
        return a.number < b.number;
    };
    std::sort(result.low.begin(), result.low.end(), by_number);
    std::sort(result.high.begin(), result.high.end(), by_number);
    std::stable_sort(
        result.low.begin(), result.low.end(),
        [](const LookAtReading& a, const LookAtReading& b) { return a.percent < b.percent; });
    std::stable_sort(
        result.high.begin(), result.high.end(),
        [](const LookAtReading& a, const LookAtReading& b) { return a.percent > b.percent; });
    result.low_count = result.low.size();
    result.high_count = result.high.size();
    result.low.resize(std::min(result.low.size(), most));
    result.high.resize(std::min(result.high.size(), most));
    return result;
}

using Kept = ReadingsToLookAt::Kept;

constexpr double infinity = std::numeric_limits<double>::infinity();

// Heap orders on (key, number): the lowest keep their highest on top, the highest their
// lowest, and on a tie the later reading is the first to go.
struct Below {
    bool operator()(double a_key, std::size_t a_number, double b_key,
                    std::size_t b_number) const noexcept {
        return a_key < b_key || (a_key == b_key && a_number < b_number);
    }
    bool operator()(const Kept& a, const Kept& b) const noexcept {
        return (*this)(a.key, a.number, b.key, b.number);
    }
};
struct Above {
    bool operator()(double a_key, std::size_t a_number, double b_key,
                    std::size_t b_number) const noexcept {
        return a_key > b_key || (a_key == b_key && a_number < b_number);
    }
    bool operator()(const Kept& a, const Kept& b) const noexcept {
        return (*this)(a.key, a.number, b.key, b.number);
    }
};

// Nearly every reading of a long file is no nearer the end than the kept ones: it costs
// one comparison, and its label is copied only when it is kept.
template <typename Order>
void offer(std::vector<Kept>& heap, std::size_t most, Order order, double key, std::size_t number,
           std::string_view emitter, double flow_L_hr, double rated_L_hr) {
    if (most == 0) {
        return;
    }
    if (heap.size() == most) {
        if (!order(key, number, heap.front().key, heap.front().number)) {
            return;
        }
        std::pop_heap(heap.begin(), heap.end(), order);
        heap.pop_back();
    }
    heap.push_back({key, number, label_or_number(emitter, number), flow_L_hr, rated_L_hr});
    std::push_heap(heap.begin(), heap.end(), order);
}

} // namespace

std::string label_or_number(std::string_view emitter, std::size_t number) {
    return emitter.empty() ? "#" + std::to_string(number) : std::string(emitter);
}

ToLookAt to_look_at(const Survey& survey, const Analysis& analysis, std::size_t most) {
    const bool rated = analysis.basis == Basis::percent_of_rated;
    std::vector<Candidate> candidates;
    const std::size_t n = std::min(survey.readings.size(), analysis.readings.size());
    for (std::size_t i = 0; i < n; ++i) {
        const ReadingFigures& figures = analysis.readings[i];
        if (!figures.used() || !figures.flow_L_hr) {
            continue;
        }
        const bool dry = *figures.flow_L_hr == 0;
        if (!dry && figures.flag == Flag::none) {
            continue;
        }
        const std::optional<double>& percent =
            rated ? figures.percent_of_rated : figures.percent_of_mean;
        candidates.push_back(
            {{label_or_number(survey.readings[i].emitter, i + 1), percent.value_or(0), dry, i + 1},
             figures.flag});
    }
    return chosen(std::move(candidates), most);
}

// Until the heaps are full every reading is kept; with none to keep, none is looked at.
ReadingsToLookAt::ReadingsToLookAt(std::size_t most)
    : most_(most), low_bar_(most == 0 ? -infinity : infinity),
      high_bar_(most == 0 ? infinity : -infinity) {}

void ReadingsToLookAt::keep(std::string_view emitter, std::size_t number, double flow_L_hr,
                            std::optional<double> rated_L_hr) {
    offer(lowest_, most_, Below{}, flow_L_hr, number, emitter, flow_L_hr, rated_L_hr.value_or(0));
    offer(highest_, most_, Above{}, flow_L_hr, number, emitter, flow_L_hr, rated_L_hr.value_or(0));
    if (most_ > 0 && lowest_.size() == most_) {
        low_bar_ = lowest_.front().key;
        high_bar_ = highest_.front().key;
    }
    if (!all_rated_) {
        return;
    }
    if (!rated_L_hr) {
        // The zone cannot be on flow / rated: those lists are never asked for.
        all_rated_ = false;
        lowest_rated_ = {};
        highest_rated_ = {};
        return;
    }
    // As reading_figures() works out the % of rated.
    const double percent = 100 * flow_L_hr / *rated_L_hr;
    offer(lowest_rated_, most_, Below{}, percent, number, emitter, flow_L_hr, *rated_L_hr);
    offer(highest_rated_, most_, Above{}, percent, number, emitter, flow_L_hr, *rated_L_hr);
}

ToLookAt ReadingsToLookAt::result(const ZoneFigures& zone, const Thresholds& thresholds) const {
    const bool on_rated = zone.basis == Basis::percent_of_rated;
    std::vector<Candidate> candidates;
    std::vector<std::size_t> seen; // a reading both among the lowest and the highest
    for (const std::vector<Kept>* kept : on_rated ? std::vector{&lowest_rated_, &highest_rated_}
                                                  : std::vector{&lowest_, &highest_}) {
        for (const Kept& k : *kept) {
            if (std::find(seen.begin(), seen.end(), k.number) != seen.end()) {
                continue;
            }
            seen.push_back(k.number);
            // The figures reading_figures() gives the reading.
            Candidate candidate{{k.label, 0, k.flow_L_hr == 0, k.number}, Flag::none};
            std::optional<double> percent_of_mean;
            if (zone.mean_basis) {
                const double value = on_rated ? k.flow_L_hr / k.rated_L_hr : k.flow_L_hr;
                percent_of_mean = 100 * value / *zone.mean_basis;
                candidate.flag = flag_for(*percent_of_mean, thresholds);
            }
            candidate.reading.percent = on_rated ? k.key : percent_of_mean.value_or(0);
            candidates.push_back(std::move(candidate));
        }
    }
    ToLookAt result = chosen(std::move(candidates), most_);
    // The counts of all the used readings, from the zone's: a dry reading's percent of
    // the mean is 0, flagged as any other.
    const Summary& summary = zone.summary;
    if (!zone.mean_basis) {
        result.low_count = summary.no_flow_count;
        result.high_count = 0;
    } else {
        const Flag dry_flag = flag_for(0, thresholds);
        result.low_count = summary.low_count + (dry_flag == Flag::low ? 0 : summary.no_flow_count);
        result.high_count =
            summary.high_count - (dry_flag == Flag::high ? summary.no_flow_count : 0);
    }
    return result;
}

} // namespace survey
