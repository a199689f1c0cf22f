// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The emitter's flow from the seconds it took to fill a container: first the figures
// for a quarter cup, each rounded to its display precision, then those rounded figures
// scaled to the chosen container. A displayed figure therefore carries the rounding of
// the quarter-cup figure it came from (20 s for 1 cup gives 11.24 gal/hr, not 11.25).
// Keeps no state and shows nothing; the caller shows the texts it gets.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace flow {

// The flow a quarter-cup container gives at the fill time.
struct QuarterCupFigures {
    std::string gal_hr;  // "0.00", gallons per hour
    std::string gal_min; // "0.000", gallons per minute
    std::string L_hr;    // "0.00", litres per hour
    float cm3_s = 0;     // cubic centimetres per second, rounded to two places first
};

enum class FlowField { gal_hr, gal_min, L_hr, cm3_s };

// The four display texts, in the order they are shown.
struct FlowTexts {
    std::string gal_hr;
    std::string gal_min;
    std::string L_hr;
    std::string cm3_s;

    [[nodiscard]] std::string& operator[](FlowField field);

    friend bool operator==(const FlowTexts&, const FlowTexts&) = default;
};

// A container of known size, as a multiple of a quarter cup: times / per.
struct Container {
    std::string_view text; // "1/3 cup"
    std::int16_t times;    // 4
    std::int16_t per;      // 3
};

// The containers the calculator offers and a survey reading may name, in the order
// they are offered and tried.
inline constexpr std::array<Container, 5> containers = {{
    {"1/4 cup", 1, 1},
    {"1/3 cup", 4, 3},
    {"1/2 cup", 2, 1},
    {"3/4 cup", 3, 1},
    {"1 cup", 4, 1},
}};

// The containers' texts, in their order.
inline constexpr std::array<std::string_view, containers.size()> container_texts = [] {
    std::array<std::string_view, containers.size()> texts{};
    for (std::size_t i = 0; i < containers.size(); ++i) {
        texts[i] = containers[i].text;
    }
    return texts;
}();

// The containers as a help text offers them, quoted as they are typed, the last after "or"
// in the reader's language: "\"1/4 cup\", \"1/3 cup\", \"1/2 cup\", \"3/4 cup\" or \"1 cup\"".
// With mark_default the first one reads "\"1/4 cup\" (the default)".
[[nodiscard]] std::string container_choices_text(bool mark_default = false);

// The container that the text names, or null. Matching is exact: "1/4 Cup", " 1 cup"
// and "1 cup " name none.
[[nodiscard]] const Container* find_container(std::string_view container_text) noexcept;

// Throws FlowError: conversion when time_text is not a number, floating_point for a
// time of zero or one so close to zero that the flow overflows, overflow when a
// figure leaves the range of its type (times below about 1.7e-37 s). Negative times
// give negative figures.
[[nodiscard]] QuarterCupFigures compute_quarter_cup(std::string_view time_text,
                                                    std::string_view separator);

// Receives each text as soon as it is made, so that a caller can show it at once.
using FlowSink = std::function<void(FlowField field, std::string text)>;

// Scales the figures to the container and hands the four texts to sink in the order
// gal/hr, gal/min, L/hr, cm3/s. Returns false, and hands over nothing, when the
// container text is none of container_texts.
// Throws FlowError: floating_point when the cm3/s figure leaves the single range; the
// three texts before it have already gone to sink.
bool flow_for_container(const QuarterCupFigures& figures, std::string_view container_text,
                        std::string_view separator, const FlowSink& sink);

// The quarter-cup figures as the numbers their texts read back as, which is all that
// the scaling to a container uses: for a caller that shows only the container's
// figures (the companion's batch mode), without writing texts nobody reads. Equal to
// reading back the texts of compute_quarter_cup, and throws as it does, for a
// separator whose number texts read back (number_texts_read_back: every locale's);
// with any other, only the texts carry what the figures become.
struct QuarterCupValues {
    double gal_hr = 0;
    double gal_min = 0;
    double L_hr = 0;
    float cm3_s = 0;
};
[[nodiscard]] QuarterCupValues compute_quarter_cup_values(std::string_view time_text,
                                                          std::string_view separator);

// As flow_for_container with a sink, each text appended to out followed by a tab.
// Returns false, and appends nothing, when the container text matches none. Throws as
// flow_for_container; the texts appended before the failure stay.
bool append_flow_for_container(const QuarterCupValues& values, std::string_view container_text,
                               std::string_view separator, std::string& out);

// As above, collected: nullopt when the container text matches none.
[[nodiscard]] std::optional<FlowTexts> flow_for_container(const QuarterCupFigures& figures,
                                                          std::string_view container_text,
                                                          std::string_view separator);

} // namespace flow
