// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "survey/entry.h"

#include "flow/number_read.h"
#include "text/translate.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace survey {

namespace {

// Only a space and a tab count as blank, so without_blanks leaves a carriage return, a newline or
// any other white space in place.
bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

// Typed text kept for a field that it gives no value, or taken away once it does.
void keep_typed(Reading& reading, EnteredField field, std::string_view text) {
    // Empty text means the field now has a value or was cleared, so its kept text goes; erasing a
    // field that has none changes nothing.
    if (text.empty()) {
        if (!reading.entered_text.empty()) { // the common case, spared a search
            reading.entered_text.erase(field);
        }
    } else {
        reading.entered_text[field] = std::string(text);
    }
}

// Every outcome sets or clears into, so a failed entry never leaves the previous value behind:
// typing "abc" over 250 unsets the field and keeps "abc", trimmed, as its entered text. An
// ambiguous "1,000" is kept the same way, for the analysis to report.
void enter_number(Reading& reading, EnteredField field, std::optional<double>& into,
                  std::string_view text, bool comma_decimal) {
    double value = 0;
    switch (parse_number(text, comma_decimal, value)) {
    case Parsed::number:
        into = value;
        keep_typed(reading, field, {});
        return;
    case Parsed::empty:
        into.reset();
        keep_typed(reading, field, {});
        return;
    case Parsed::not_a_number:
    case Parsed::too_large:
    case Parsed::ambiguous:
        into.reset();
        keep_typed(reading, field, without_blanks(text));
        return;
    }
}

// The number goes to a local first, so a failed or empty entry clears only a flow in this field's
// unit. With 2 gal/hr, empty text or "x" in the L/hr field leaves 2 gal/hr (the "x" is still kept
// for L/hr), while "4" replaces it with 4 L/hr.
void enter_flow(Reading& reading, EnteredField field, std::optional<Flow>& into, FlowUnit unit,
                std::string_view text, bool comma_decimal) {
    std::optional<double> value;
    enter_number(reading, field, value, text, comma_decimal);
    if (value) {
        into = Flow{*value, unit};
    } else if (into && into->unit == unit) {
        into.reset();
    }
}

// "250 mL" and "250" are both 250 mL.
std::string_view without_ml(std::string_view text) {
    // Blanks come off before and after the suffix: "250 mL" becomes "250 " and then "250"; "mL"
    // alone becomes empty text.
    text = without_blanks(text);
    if (text.size() >= 2 && same_ignoring_case(text.substr(text.size() - 2), "ml")) {
        text.remove_suffix(2);
    }
    return without_blanks(text);
}

} // namespace

std::string_view without_blanks(std::string_view text) noexcept {
    while (!text.empty() && is_blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && is_blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool same_ignoring_case(std::string_view a, std::string_view b) noexcept {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

Parsed parse_number(std::string_view text, bool comma_decimal, double& value) {
    text = without_blanks(text);
    if (text.empty()) {
        return Parsed::empty;
    }
    // A longer text is refused unread: no reading is written with 64 characters.
    constexpr std::size_t longest = 63;
    if (text.size() > longest) {
        return Parsed::not_a_number;
    }
    // The ambiguity test comes before any reading, so with comma_decimal "2.500" is refused
    // although either mark could read it.
    if (comma_decimal && thousands_or_decimal(text)) {
        return Parsed::ambiguous;
    }
    // "." always, and "," where the file's separator leaves it to the numbers: a text
    // with a comma is read with the comma as its separator, so "1.000,5" is no number.
    const bool comma =
        comma_decimal && std::any_of(text.begin(), text.end(), [](char c) { return c == ','; });
    // A text with no comma is read with "." even when comma_decimal is set, so "2.5" is read with
    // "." either way; not_a_number falls through to the return after the switch.
    switch (flow::read_double(text, comma ? "," : ".", value)) {
    case flow::NumberRead::number:
        return Parsed::number;
    case flow::NumberRead::not_a_number:
        break;
    case flow::NumberRead::too_large:
        return Parsed::too_large;
    }
    return Parsed::not_a_number;
}

std::optional<TwoReadings> thousands_or_decimal(std::string_view text) noexcept {
    text = without_blanks(text);
    const bool negative = !text.empty() && (text.front() == '-' || text.front() == '+');
    const std::string_view digits = text.substr(negative ? 1 : 0);
    const auto mark = digits.find_first_of(",.");
    const auto is_digit = [](char c) {
        return c >= '0' && c <= '9';
    };
    // The npos test comes first and mark is at least 1 after it, so digits.front() is reached only
    // on a non-empty text. For "-2.500": digits "2.500", mark 1, size 5 = 1 + 4, both runs all
    // digits; "0,500", "1234.567" and "1,5" each fail one test here.
    if (mark == std::string_view::npos || mark < 1 || mark > 3 || digits.front() == '0' ||
        digits.size() != mark + 4 ||
        !std::all_of(digits.begin(), digits.begin() + static_cast<std::ptrdiff_t>(mark),
                     is_digit) ||
        !std::all_of(digits.begin() + static_cast<std::ptrdiff_t>(mark) + 1, digits.end(),
                     is_digit)) {
        return std::nullopt;
    }
    double whole = 0;
    for (const char c : digits.substr(0, mark)) {
        whole = whole * 10 + (c - '0');
    }
    double part = 0;
    for (const char c : digits.substr(mark + 1)) {
        part = part * 10 + (c - '0');
    }
    double decimal = 0;
    // The decimal reading uses the text's own mark as the separator: "-2.500" reads as -2.5, and
    // with whole 2 and part 500 the result is {-2500, -2.5}.
    if (flow::read_double(text, digits.substr(mark, 1), decimal) != flow::NumberRead::number) {
        return std::nullopt;
    }
    const double sign = text.front() == '-' ? -1 : 1;
    return TwoReadings{sign * (whole * 1000 + part), decimal};
}

std::string thousands_or_decimal_text(std::string_view text) {
    const std::optional<TwoReadings> two = thousands_or_decimal(text);
    if (!two) {
        return {};
    }
    // to_chars without a format gives the shortest text that reads back as the same double, so
    // 1000 prints as "1000" and 2.5 as "2.5"; an error gives an empty string.
    const auto plain = [](double value) {
        std::array<char, 32> buffer{};
        const auto [end, error] =
            std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
        return error == std::errc() ? std::string(buffer.data(), end) : std::string();
    };
    const std::string thousands = plain(two->thousands);
    const std::string decimal = plain(two->decimal);
    // TRANSLATORS: %1 is the text as typed, "1.000"; %2 the number it is with a thousands
    // separator, "1000"; %3 the number it is with a decimal one, "1".
    return text::fill(text::tr("\"%1\" could be %2 or %3: write %2 or %3, without a thousands "
                               "separator"),
                      {without_blanks(text), thousands, decimal});
}

// Only these three words each way are known, compared whole and in any case: "Y" or "yes!" gives
// nullopt.
std::optional<bool> parse_filled(std::string_view text) {
    text = without_blanks(text);
    if (text.empty()) {
        return true; // the common case of a file without the column
    }
    for (const std::string_view yes : {"yes", "true", "1"}) {
        if (same_ignoring_case(text, yes)) {
            return true;
        }
    }
    for (const std::string_view no : {"no", "false", "0"}) {
        if (same_ignoring_case(text, no)) {
            return false;
        }
    }
    return std::nullopt;
}

void enter_text(Reading& reading, EnteredField field, std::string_view text, bool comma_decimal) {
    switch (field) {
    case EnteredField::emitter:
        reading.emitter = text;
        break;
    case EnteredField::note:
        reading.note = text;
        break;
    case EnteredField::container:
        reading.container = without_blanks(text);
        break;
    case EnteredField::excluded:
        reading.excluded = without_blanks(text);
        break;
    case EnteredField::lateral:
        reading.lateral = without_blanks(text);
        break;
    case EnteredField::position:
        enter_number(reading, field, reading.position, text, comma_decimal);
        break;
    case EnteredField::volume_ml:
        enter_number(reading, field, reading.volume_ml, text, comma_decimal);
        break;
    case EnteredField::seconds:
        enter_number(reading, field, reading.seconds, text, comma_decimal);
        break;
    case EnteredField::gal_hr:
        enter_flow(reading, field, reading.flow, FlowUnit::gal_hr, text, comma_decimal);
        break;
    case EnteredField::L_hr:
        enter_flow(reading, field, reading.flow, FlowUnit::L_hr, text, comma_decimal);
        break;
    case EnteredField::rated_gal_hr:
        enter_flow(reading, field, reading.rated, FlowUnit::gal_hr, text, comma_decimal);
        break;
    case EnteredField::rated_L_hr:
        enter_flow(reading, field, reading.rated, FlowUnit::L_hr, text, comma_decimal);
        break;
    case EnteredField::pressure: {
        // The unit is taken before the number is read, from the pressure there is, and is lost
        // when the pressure is cleared: with 30 bar, empty text unsets it, and "25" typed next is
        // 25 psi.
        const PressureUnit unit = reading.pressure ? reading.pressure->unit : PressureUnit::psi;
        std::optional<double> value;
        enter_number(reading, field, value, text, comma_decimal);
        reading.pressure = value ? std::optional<Pressure>(Pressure{*value, unit}) : std::nullopt;
        break;
    }
    case EnteredField::pressure_unit:
        // A known unit with no pressure set is stored nowhere, but its text is still taken away;
        // unknown text is kept and the unit left as it was.
        if (const std::optional<PressureUnit> unit = pressure_unit_from_text(text)) {
            if (reading.pressure) {
                reading.pressure->unit = *unit;
            }
            keep_typed(reading, field, {});
        } else {
            keep_typed(reading, field, without_blanks(text));
        }
        break;
    case EnteredField::filled:
        // Empty text reads as true here, so clearing the cell marks the container as filled.
        if (const std::optional<bool> filled = parse_filled(text)) {
            reading.filled = *filled;
            keep_typed(reading, field, {});
        } else {
            keep_typed(reading, field, without_blanks(text));
        }
        break;
    }
}

void enter_container_or_ml(Reading& reading, std::string_view text, MethodKind method,
                           bool comma_decimal) {
    text = without_blanks(text);
    // The container is cleared first, so each path below starts without one and only a recognised
    // container name or a filled reading's text sets it again.
    reading.container.clear();
    if (method == MethodKind::catch_) {
        enter_number(reading, EnteredField::volume_ml, reading.volume_ml, text, comma_decimal);
        return;
    }
    // Passing empty text clears volume_ml and any text kept for it, so a named container leaves no
    // volume behind.
    if (container_volume_ml(text)) {
        enter_number(reading, EnteredField::volume_ml, reading.volume_ml, {}, comma_decimal);
        reading.container = text;
        reading.filled = true; // a container named is one that filled
        return;
    }
    // "mL" alone is no volume, and is kept as typed like any other text.
    const std::string_view number = without_ml(text);
    // Empty text gives an empty number and so clears the volume; "mL" alone also gives an empty
    // number, so the whole text is read instead and kept as not a number.
    enter_number(reading, EnteredField::volume_ml, reading.volume_ml,
                 number.empty() ? text : number, comma_decimal);
    const auto typed = reading.entered_text.find(EnteredField::volume_ml);
    // enter_number kept only the number part, so "12x mL" was kept as "12x" and is now "12x mL"
    // again. For a filled reading the text, such as "big jar", moves to container and volume_ml
    // keeps no text.
    if (typed != reading.entered_text.end()) {
        typed->second = text; // as typed, "mL" and all
        if (reading.filled) {
            // Not a container: kept as one, and the analysis says which ones there are.
            reading.container = text;
            reading.entered_text.erase(typed);
        }
    }
}

} // namespace survey
