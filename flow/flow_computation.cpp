// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "flow/flow_computation.h"

#include "flow/checked_arithmetic.h"
#include "flow/failure.h"
#include "flow/number_read.h"
#include "flow/number_write.h"
#include "text/translate.h"

#include <cstdint>
#include <utility>

namespace flow {
namespace {

// 3600 seconds per hour over 64 quarter cups per gallon.
constexpr double quarter_cup_gal_hr_per_second = 56.25;
// Held as an integer; divide_or_fail_overflow receives it converted to double.
constexpr std::int16_t minutes_per_hour = 60;
constexpr double litres_per_gallon = 3.785;
// One cubic centimetre per second is 3.6 litres per hour: 3600 s times 0.001 L.
constexpr double L_hr_per_cm3_s = 3.6;

// A quarter-cup figure scaled to the container: the product first, then the quotient
// (2.81 for 1/3 cup: 11.24 / 3 -> 3.7466...).
double scale(double value, const Container& container) {
    // The quarter cup itself skips both checked operations and returns the value unchanged.
    if (container.times == 1 && container.per == 1) {
        return value;
    }
    const double product = multiply_or_fail_overflow(value, container.times);
    return container.per == 1 ? product : divide_or_fail_overflow(product, container.per);
}

// Scaled in double and rounded to single once: 2.96f * 4 / 3 -> 3.9466667f -> "3.95".
float scale_single(float value, const Container& container) {
    // times and per convert to double, so 2.96f * 4 / 3 is worked out in double and rounded to
    // single only once, by checked_single.
    return checked_single(static_cast<double>(value) * container.times / container.per);
}

} // namespace

const Container* find_container(std::string_view container_text) noexcept {
    // A linear search over the entries; the first container with an equal text wins.
    for (const Container& container : containers) {
        if (container.text == container_text) {
            return &container;
        }
    }
    return nullptr;
}

std::string container_choices_text(bool mark_default) {
    auto quoted = [](std::string_view name) {
        return "\"" + std::string(name) + "\"";
    };
    std::string text = quoted(container_texts[0]);
    if (mark_default) {
        // TRANSLATORS: %1 is a container's name as it is typed, in quotes.
        text = text::fill(text::tr("%1 (the default)"), {text});
    }
    // Covers only the middle entries, index 1 to size - 2: the first is placed before the loop and
    // the last after "or", so with five containers, three are joined by commas here.
    for (std::size_t i = 1; i + 1 < container_texts.size(); ++i) {
        text += ", " + quoted(container_texts[i]);
    }
    // TRANSLATORS: %1 is a list of containers' names, %2 the last one.
    return text::fill(text::tr("%1 or %2"), {text, quoted(container_texts.back())});
}

QuarterCupFigures compute_quarter_cup(std::string_view time_text, std::string_view separator) {
    // Throws conversion or overflow for the time text before any figure is made.
    const double seconds = text_to_double(time_text, separator);
    // At 20 s: 56.25 / 20 = 2.8125, shown as "2.81".
    const double flow = divide_or_fail_floating_point(quarter_cup_gal_hr_per_second, seconds);

    // Each further figure starts from the rounded text, not from the exact flow: at 10 s
    // the flow is 5.625, shown "5.63", and L/hr is 5.63 * 3.785 -> "21.31", not "21.29".
    NumberText gal_hr = write_number_text(flow, Pattern::two_places, separator);
    // From "5.63" at 10 s: 5.63 / 60 = 0.093833..., shown as "0.094".
    NumberText gal_min = write_number_text(divide_or_fail_overflow(gal_hr.value, minutes_per_hour),
                                           Pattern::three_places, separator);
    NumberText L_hr = write_number_text(multiply_or_fail_overflow(gal_hr.value, litres_per_gallon),
                                        Pattern::two_places, separator);
    // 21.31 / 3.6 = 5.9194..., shown as "5.92".
    const NumberText cm3_s = write_number_text(divide_or_fail_overflow(L_hr.value, L_hr_per_cm3_s),
                                               Pattern::two_places, separator);

    QuarterCupFigures figures;
    figures.gal_hr = std::move(gal_hr.text);
    figures.gal_min = std::move(gal_min.text);
    figures.L_hr = std::move(L_hr.text);
    // The single is read back from the text, so it is the float nearest "5.92", not the float
    // nearest the unrounded quotient.
    figures.cm3_s = value_to_single(cm3_s.text, separator);
    return figures;
}

QuarterCupValues compute_quarter_cup_values(std::string_view time_text,
                                            std::string_view separator) {
    // As compute_quarter_cup, step for step.
    const double seconds = text_to_double(time_text, separator);
    const double flow = divide_or_fail_floating_point(quarter_cup_gal_hr_per_second, seconds);
    QuarterCupValues values;
    // Only the read-back values are kept; QuarterCupValues has no text members.
    values.gal_hr = number_text_value(flow, Pattern::two_places, separator);
    values.gal_min = number_text_value(divide_or_fail_overflow(values.gal_hr, minutes_per_hour),
                                       Pattern::three_places, separator);
    values.L_hr = number_text_value(multiply_or_fail_overflow(values.gal_hr, litres_per_gallon),
                                    Pattern::two_places, separator);
    // number_text_single gives the cm3/s figure as a single, in the place where
    // compute_quarter_cup uses value_to_single.
    values.cm3_s = number_text_single(divide_or_fail_overflow(values.L_hr, L_hr_per_cm3_s),
                                      Pattern::two_places, separator);
    return values;
}

bool flow_for_container(const QuarterCupFigures& figures, std::string_view container_text,
                        std::string_view separator, const FlowSink& sink) {
    const Container* match = find_container(container_text);
    if (match == nullptr) {
        // Returns before any call to sink, so an unknown container hands over nothing.
        return false;
    }
    const auto scaled = [&](const std::string& number_text) {
        // Each text is read back with the separator it was written with, then scaled: "2.81" for 1
        // cup gives 11.24.
        return scale(text_to_double(number_text, separator), *match);
    };
    sink(FlowField::gal_hr, pattern_format(scaled(figures.gal_hr), Pattern::two_places, separator));
    sink(FlowField::gal_min,
         pattern_format(scaled(figures.gal_min), Pattern::three_places, separator));
    sink(FlowField::L_hr, pattern_format(scaled(figures.L_hr), Pattern::two_places, separator));
    // The cm3/s figure is scaled from the stored single rather than from a text, and it is sent
    // last, so a failure in scale_single comes after the other three texts have reached sink.
    sink(FlowField::cm3_s,
         pattern_format(scale_single(figures.cm3_s, *match), Pattern::two_places, separator));
    return true;
}

bool append_flow_for_container(const QuarterCupValues& values, std::string_view container_text,
                               std::string_view separator, std::string& out) {
    const Container* match = find_container(container_text);
    if (match == nullptr) {
        return false;
    }
    NumberTextLine line(out);
    // A FlowError from scale or scale_single is caught only so the line can be flushed, then
    // rethrown unchanged; other exceptions pass through without a flush.
    try {
        line.add(scale(values.gal_hr, *match), Pattern::two_places, separator);
        line.add(scale(values.gal_min, *match), Pattern::three_places, separator);
        line.add(scale(values.L_hr, *match), Pattern::two_places, separator);
        line.add(scale_single(values.cm3_s, *match), Pattern::two_places, separator);
    } catch (const FlowError&) {
        line.flush(); // the texts made before the failure
        throw;
    }
    line.flush();
    return true;
}

std::string& FlowTexts::operator[](FlowField field) {
    switch (field) {
    case FlowField::gal_hr:
        return gal_hr;
    case FlowField::gal_min:
        return gal_min;
    case FlowField::L_hr:
        return L_hr;
    case FlowField::cm3_s:
        return cm3_s;
    }
    // Reached only for a value outside the four enumerators; it falls back to cm3_s.
    return cm3_s;
}

std::optional<FlowTexts> flow_for_container(const QuarterCupFigures& figures,
                                            std::string_view container_text,
                                            std::string_view separator) {
    FlowTexts texts;
    const bool matched = flow_for_container(
        figures, container_text, separator,
        [&texts](FlowField field, std::string text) { texts[field] = std::move(text); });
    if (!matched) {
        return std::nullopt;
    }
    return texts;
}

} // namespace flow
