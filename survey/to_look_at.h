// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The emitters to look at: the used readings flagged low or that gave no water, lowest
// first, then those flagged high, highest first. Chosen once here for the window, the
// report and the companion, from a survey held whole or from readings that stream
// through (a million-row CSV file), keeping only the few that can be named. words.h
// writes them for people.

#include "survey/analysis.h"
#include "survey/survey.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace survey {

// The emitters named in a list, unless the caller asks for another number.
inline constexpr std::size_t most_to_look_at = 12;

// One emitter to look at.
struct LookAtReading {
    std::string label;      // the emitter's label, or "#7", its reading's number, without one
    double percent = 0;     // of the mean, or of its rated flow on that basis; 0 when undefined
    bool dry = false;       // gave no water
    std::size_t number = 0; // the reading's number in the survey, from 1

    friend bool operator==(const LookAtReading&, const LookAtReading&) = default;
};

struct ToLookAt {
    std::vector<LookAtReading> low;  // dry or flagged low, lowest first; at most `most`
    std::size_t low_count = 0;       // all of them
    std::vector<LookAtReading> high; // flagged high, highest first; at most `most`
    std::size_t high_count = 0;

    friend bool operator==(const ToLookAt&, const ToLookAt&) = default;
};

// A reading's label as a list names it: its emitter, or "#7" (number counts from 1).
[[nodiscard]] std::string label_or_number(std::string_view emitter, std::size_t number);

// Of a survey held whole, from its figures. Readings of the same percent keep the order
// measured.
[[nodiscard]] ToLookAt to_look_at(const Survey& survey, const Analysis& analysis,
                                  std::size_t most = most_to_look_at);

// The same chosen while the readings stream through, before the zone's mean is known:
// holds the `most` lowest and highest readings by flow, and by flow / rated while every
// reading has a rating, whichever basis the zone turns out to be on; never more.
class ReadingsToLookAt {
public:
    explicit ReadingsToLookAt(std::size_t most = most_to_look_at);

    // A used reading, in the order measured: its label, its number in the survey (every
    // reading counted, from 1), its flow and the rated flow that applies to it.
    void add(std::string_view emitter, std::size_t number, double flow_L_hr,
             std::optional<double> rated_L_hr) {
        // Nearly every reading of a long file lies strictly between the kept lowest and
        // highest flows: it is passed over here, in the reading's loop.
        if (!all_rated_ && flow_L_hr > low_bar_ && flow_L_hr < high_bar_) {
            return;
        }
        keep(emitter, number, flow_L_hr, rated_L_hr);
    }

    // Once the zone's figures are known (zone_figures() of the same used readings).
    [[nodiscard]] ToLookAt result(const ZoneFigures& zone, const Thresholds& thresholds) const;

    struct Kept {
        double key = 0; // the flow, or 100 flow / rated
        std::size_t number = 0;
        std::string label;
        double flow_L_hr = 0;
        double rated_L_hr = 0; // 0 when none is known
    };

private:
    void keep(std::string_view emitter, std::size_t number, double flow_L_hr,
              std::optional<double> rated_L_hr);

    std::size_t most_;
    bool all_rated_ = true;
    // A flow above low_bar_ is not among the lowest kept, one below high_bar_ not among
    // the highest: the kept ones at the top of their heaps once full.
    double low_bar_;
    double high_bar_;
    std::vector<Kept> lowest_;       // a heap, its highest on top
    std::vector<Kept> highest_;      // a heap, its lowest on top
    std::vector<Kept> lowest_rated_; // by 100 flow / rated
    std::vector<Kept> highest_rated_;
};

} // namespace survey
