// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "survey/block_layout.h"

#include "files/escape.h"
#include "survey/entry.h"
#include "survey/label_pattern.h"
#include "text/translate.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <set>

namespace survey {

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The shortest text of a number without an exponent: 2, 2.5, 33.3.
std::string plain(double value) {
    // to_chars in fixed form without a precision gives the shortest text that reads back to the
    // same double, and 400 characters hold that text for any finite double; on error the result is
    // empty.
    std::array<char, 400> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::fixed);
    return error == std::errc() ? std::string(buffer.data(), end) : std::string();
}

std::string quoted(std::string_view text) {
    return files::excerpt(text, 40, files::Quotes::added);
}

// The texts between commas, without the blanks around each.
std::vector<std::string_view> comma_items(std::string_view text) {
    // Each comma ends an item, so "a,,b" gives "a", "", "b", a trailing comma gives an empty last
    // item, and an empty text gives one empty item; the callers refuse empty items.
    std::vector<std::string_view> items;
    for (std::size_t at = 0;;) {
        const auto comma = text.find(',', at);
        items.push_back(without_blanks(text.substr(
            at, comma == std::string_view::npos ? std::string_view::npos : comma - at)));
        if (comma == std::string_view::npos) {
            return items;
        }
        at = comma + 1;
    }
}

// A name and the digits it ends with: "R12" is "R" and "12".
std::pair<std::string_view, std::string_view> split_number(std::string_view name) {
    // Digits are counted back from the end: "12" is "" and "12", and "R" is "R" and "".
    std::size_t digits = name.size();
    while (digits > 0 && is_digit(name[digits - 1])) {
        --digits;
    }
    return {name.substr(0, digits), name.substr(digits)};
}

// The names a range such as "R1-R5", "R1-5" or "R01-R12" stands for, or nullopt for an
// item that is no range ("North-East", "A1-B3": a name as it is). error says why a range
// cannot be laid out.
std::optional<std::vector<std::string>> range_names(std::string_view item, std::string& error) {
    const auto dash = item.find('-');
    // Only a text with exactly one dash can be a range; "A-B-C" is taken as a name as it is.
    if (dash == std::string_view::npos || item.find('-', dash + 1) != std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view from = without_blanks(item.substr(0, dash));
    const std::string_view to = without_blanks(item.substr(dash + 1));
    const auto [prefix, first_digits] = split_number(from);
    const auto [to_prefix, last_digits] = split_number(to);
    // The right side may omit the prefix ("R1-5"); a different prefix ("A1-B3"), or a side without
    // digits ("North-East"), makes a plain name.
    if (first_digits.empty() || last_digits.empty() ||
        (!to_prefix.empty() && to_prefix != prefix)) {
        return std::nullopt;
    }
    // Nine digits hold any count a block has, and stay clear of overflow.
    if (first_digits.size() > 9 || last_digits.size() > 9) {
        error =
            text::fill(text::tr("The range %1 has numbers too long for laterals."), {quoted(item)});
        // An empty vector that is not nullopt, together with error, tells the caller to refuse the
        // item rather than take it as a name.
        return std::vector<std::string>{};
    }
    unsigned long first = 0;
    unsigned long last = 0;
    // Results are not checked because each text is between one and nine digits, so the parse
    // cannot fail or overflow an unsigned long.
    std::from_chars(first_digits.data(), first_digits.data() + first_digits.size(), first);
    std::from_chars(last_digits.data(), last_digits.data() + last_digits.size(), last);
    if (last < first) {
        error = text::fill(text::tr("The range %1 counts down; write it from the lower number up."),
                           {quoted(item)});
        return std::vector<std::string>{};
    }
    // last - first + 1 names are made, so "R1-R1000" (999) is allowed and "R1-R1001" is refused.
    if (last - first >= most_laterals) {
        error = text::fill(text::tr("The range %1 makes more than %2 laterals; give fewer."),
                           {quoted(item), std::to_string(most_laterals)});
        return std::vector<std::string>{};
    }
    // "R01-R12" keeps the width of its first number.
    const std::size_t width =
        first_digits.size() > 1 && first_digits.front() == '0' ? first_digits.size() : 0;
    std::vector<std::string> names;
    for (unsigned long number = first; number <= last; ++number) {
        std::string digits = std::to_string(number);
        if (digits.size() < width) {
            digits.insert(0, width - digits.size(), '0');
        }
        names.push_back(std::string(prefix) + digits);
    }
    return names;
}

// The first name given twice, or nullopt.
std::optional<std::string> twice(const std::vector<std::string>& names) {
    // The set holds views into names, which outlive it; the name found is copied out.
    std::set<std::string_view> seen;
    for (const std::string& name : names) {
        if (!seen.insert(name).second) {
            return name;
        }
    }
    return std::nullopt;
}

// "2.5" as a label writes it: the whole part at least `width` digits, "02.5".
std::string position_label(double position, std::size_t width) {
    // For 2.5 and width 2: "2.5", whole is 1, one zero goes in front, giving "02.5"; without a '.'
    // find returns npos and min takes the whole length.
    std::string text = plain(position);
    const std::size_t whole = std::min(text.find('.'), text.size());
    if (whole < width) {
        text.insert(0, width - whole, '0');
    }
    return text;
}

// The product saturates at the largest size_t instead of wrapping, so a huge layout still counts
// as over the limit.
std::size_t times(std::size_t a, std::size_t b) noexcept {
    return a != 0 && b > std::numeric_limits<std::size_t>::max() / a
               ? std::numeric_limits<std::size_t>::max()
               : a * b;
}

} // namespace

NamesRead read_lateral_names(std::string_view text) {
    NamesRead read;
    // Clearing names means a refused text never returns part of its names; the example is added
    // after every message.
    const auto fail = [&read](const std::string& message) {
        read.names.clear();
        read.error = text::fill(text::tr("%1 For example: R1-R5, or R1, R2, R7."), {message});
        return read;
    };
    if (without_blanks(text).empty()) {
        return fail(text::tr("Give the laterals' names."));
    }
    for (const std::string_view item : comma_items(text)) {
        if (item.empty()) {
            return fail(text::tr("The laterals have an empty name between two commas."));
        }
        std::string error;
        if (std::optional<std::vector<std::string>> range = range_names(item, error)) {
            if (!error.empty()) {
                return fail(error);
            }
            read.names.insert(read.names.end(), range->begin(), range->end());
        } else {
            read.names.emplace_back(item);
        }
        // Checked after each item, so a long list stops early; one range adds at most
        // most_laterals names, so names stays bounded before the refusal.
        if (read.names.size() > most_laterals) {
            return fail(text::fill(text::tr("That is more than %1 laterals; give fewer."),
                                   {std::to_string(most_laterals)}));
        }
    }
    // Duplicates are checked after ranges are expanded: "R1-R3, R2" is refused for R2.
    if (const std::optional<std::string> name = twice(read.names)) {
        return fail(text::fill(text::tr("The lateral %1 is named twice."), {quoted(*name)}));
    }
    return read;
}

NamesRead read_emitter_names(std::string_view text) {
    NamesRead read;
    if (without_blanks(text).empty()) {
        // No names and no error mean one unnamed emitter at each position.
        return read; // one emitter at each position
    }
    for (const std::string_view item : comma_items(text)) {
        if (item.empty()) {
            read.names.clear();
            read.error =
                text::tr("The emitters have an empty name between two commas. For example: N, S; "
                         "or leave it empty for one emitter at each position.");
            return read;
        }
        read.names.emplace_back(item);
    }
    if (const std::optional<std::string> name = twice(read.names)) {
        read.names.clear();
        read.error = text::fill(text::tr("The emitter %1 is named twice at each position."),
                                {quoted(*name)});
    }
    return read;
}

PositionsRead read_positions(std::string_view text, bool comma_decimal) {
    PositionsRead read;
    const auto fail = [&read](const std::string& message) {
        read.positions.clear();
        read.error = message;
        return read;
    };
    // The items: between semicolons, blanks, and commas that separate (see the header).
    std::vector<std::string_view> items;
    std::size_t start = 0;
    // The loop runs one step past the end, treating it as a ';', so the last item is collected.
    for (std::size_t at = 0; at <= text.size(); ++at) {
        const bool end = at == text.size();
        const char c = end ? ';' : text[at];
        // With comma_decimal, "2,5" stays one item while "2, 6" and a final comma separate;
        // without it every comma separates.
        const bool separates =
            c == ';' || is_blank(c) ||
            (c == ',' && (!comma_decimal || at + 1 == text.size() || is_blank(text[at + 1])));
        if (separates) {
            // Runs of separators such as ", " add no empty items.
            if (at > start) {
                items.push_back(text.substr(start, at - start));
            }
            start = at + 1;
        }
    }
    if (items.empty()) {
        return fail(text::tr("Give the positions along each lateral, from its inlet: for example "
                             "2, 6, 10, 14, 18."));
    }
    // The count is checked before any item is parsed.
    if (items.size() > most_laid_out_readings) {
        return fail(text::fill(text::tr("That is more than %1 positions; give fewer."),
                               {std::to_string(most_laid_out_readings)}));
    }
    for (const std::string_view item : items) {
        double value = 0;
        switch (parse_number(item, comma_decimal, value)) {
        case Parsed::number:
            break;
        case Parsed::ambiguous:
            return fail(
                text::fill(text::tr("The position %1."), {thousands_or_decimal_text(item)}));
        case Parsed::empty:
        case Parsed::not_a_number:
        case Parsed::too_large:
            return fail(text::fill(text::tr("%1 is not a position: give numbers from the lateral's "
                                            "inlet, for example 2, 6, 10, 14, 18."),
                                   {quoted(item)}));
        }
        if (value < 0) {
            return fail(text::fill(
                text::tr("Positions count from the lateral's inlet, from 0 up: %1 is below 0."),
                {quoted(item)}));
        }
        read.positions.push_back(value);
    }
    // Sorting gives the ascending order and puts equal values next to each other, so "2, 2.0" is
    // caught as a duplicate.
    std::sort(read.positions.begin(), read.positions.end());
    const auto same = std::adjacent_find(read.positions.begin(), read.positions.end());
    if (same != read.positions.end()) {
        return fail(text::fill(text::tr("The position %1 is listed twice."), {plain(*same)}));
    }
    return read;
}

PositionsRead spread_positions(std::size_t count, double inlet, double end, int places) {
    PositionsRead read;
    if (count == 0) {
        read.error = text::tr("Give how many positions to spread along each lateral, 1 or more.");
        return read;
    }
    if (count > most_laid_out_readings) {
        read.error = text::fill(text::tr("That is more than %1 positions; give fewer."),
                                {std::to_string(most_laid_out_readings)});
        return read;
    }
    // !(x >= 0) refuses NaN as well as negatives; isfinite refuses infinities.
    if (!(inlet >= 0) || !(end >= 0) || !std::isfinite(inlet) || !std::isfinite(end)) {
        read.error = text::tr("Positions count from the lateral's inlet, from 0 up: give the first "
                              "and the last position as numbers of 0 or more.");
        return read;
    }
    // places is clamped to 0..6, so scale is 1 to 1,000,000.
    const double scale = std::pow(10.0, std::clamp(places, 0, 6));
    for (std::size_t i = 0; i < count; ++i) {
        // For 4 from 0 to 100 with 1 place, i = 1 gives 33.333..., times 10 rounds to 333, and
        // dividing by 10 gives 33.3; an end below the inlet is allowed and sorted afterwards.
        const double at = count == 1 ? inlet
                                     : inlet + (end - inlet) * static_cast<double>(i) /
                                                   static_cast<double>(count - 1);
        read.positions.push_back(std::round(at * scale) / scale);
    }
    std::sort(read.positions.begin(), read.positions.end());
    // For 5 from 0 to 1 with 0 places, 0, 0.25, 0.5, 0.75, 1 round to 0, 0, 1, 1, 1 (0.5 rounds
    // away from zero), which is refused.
    if (std::adjacent_find(read.positions.begin(), read.positions.end()) != read.positions.end()) {
        read.positions.clear();
        read.error = text::fill(text::tr("%1 positions from %2 to %3 fall on the same place once "
                                         "rounded: give fewer positions or a longer stretch."),
                                {std::to_string(count), plain(inlet), plain(end)});
    }
    return read;
}

std::size_t laid_out_count(const BlockLayout& block) noexcept {
    // No emitters still makes one reading at each position, hence at least 1.
    return times(times(block.laterals.size(), block.positions.size()),
                 std::max<std::size_t>(block.emitters.size(), 1));
}

LaidOut lay_out_block(const BlockLayout& block) {
    LaidOut out;
    out.layout.position_unit = block.position_unit;
    if (block.laterals.empty() || block.positions.empty()) {
        out.error = block.laterals.empty()
                        ? text::tr("Give at least one lateral.")
                        : text::tr("Give at least one position along the laterals.");
        return out;
    }
    // The count is checked before anything is built; a saturated product fails here as well.
    const std::size_t count = laid_out_count(block);
    if (count > most_laid_out_readings) {
        out.error = text::fill(text::tr("That makes %1 readings, and a layout makes at most %2: "
                                        "give fewer laterals, positions or emitters."),
                               {std::to_string(count), std::to_string(most_laid_out_readings)});
        return out;
    }
    std::vector<double> positions = block.positions;
    std::sort(positions.begin(), positions.end());
    // Every label's position as wide as the largest, and at least two digits: T02 ... T18.
    const std::size_t width = std::max<std::size_t>(
        2, std::min(plain(positions.back()).find('.'), plain(positions.back()).size()));
    const bool named = !block.emitters.empty();
    out.layout.label_pattern = named ? "{lateral}-T{position}-*" : "{lateral}-T{position}";
    const std::optional<LabelPattern> pattern =
        read_label_pattern(out.layout.label_pattern).pattern;
    // one holds a single empty name, so the emitter loop runs once when there are no emitters.
    const std::vector<std::string> one{std::string()};
    out.readings.reserve(count);
    for (std::size_t lateral = 0; lateral < block.laterals.size(); ++lateral) {
        // Down one lateral, back up the next.
        for (std::size_t step = 0; step < positions.size(); ++step) {
            // Odd laterals walk the positions backwards: with 2, 6, 10 the first lateral gives 2,
            // 6, 10 and the second 10, 6, 2.
            const double position =
                lateral % 2 == 0 ? positions[step] : positions[positions.size() - 1 - step];
            for (const std::string& emitter : named ? block.emitters : one) {
                Reading reading;
                reading.lateral = block.laterals[lateral];
                reading.position = position;
                // Lateral "R1", position 2, width 2 and emitter "N" give "R1-T02-N".
                reading.emitter = reading.lateral + "-T" + position_label(position, width) +
                                  (named ? "-" + emitter : std::string());
                // Each label is matched back through the pattern; if it gives no match, or a
                // different lateral or position, no readings are returned and the layout is
                // refused.
                const std::optional<LabelMatch> back = match_label(*pattern, reading.emitter);
                if (!back || back->lateral != reading.lateral || back->position != position) {
                    out.readings.clear();
                    out.error = text::fill(
                        text::tr("The label %1 would not give back its lateral %2 by the pattern "
                                 "%3: give the lateral a shorter name without \"-T\" in it."),
                        {quoted(reading.emitter), quoted(reading.lateral),
                         out.layout.label_pattern});
                    return out;
                }
                out.readings.push_back(std::move(reading));
            }
        }
    }
    return out;
}

} // namespace survey
