// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "survey/label_pattern.h"

#include "files/escape.h"
#include "survey/entry.h"
#include "text/translate.h"

#include <algorithm>
#include <charconv>

namespace survey {

namespace {

using Kind = LabelPart::Kind;

// Digits, with at most one decimal point between digits: "07", "2.5".
std::optional<double> position_number(std::string_view text) {
    // Both sides of a point must be non-empty runs of digits: "07" and "2.5" pass, "2.", ".5",
    // "1.2.3" and "-1" do not. With no point, substr(0, npos) checks the whole text.
    const auto point = text.find('.');
    const auto digits = [](std::string_view part) {
        return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (!digits(text.substr(0, point)) ||
        (point != std::string_view::npos && !digits(text.substr(point + 1)))) {
        return std::nullopt;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt; // beyond a double
    }
    return value;
}

// Matches parts[i...] against label[at...], whole; failed remembers the (part, place)
// pairs already found not to match, so that no pattern takes longer than parts times the
// label's length squared.
class Matcher {
public:
    // One flag per part index and per place in the label, each end included: 4 parts and a
    // 10-character label give 5 × 11 flags. parts_ is a reference, so a Matcher must not outlive
    // the parts it was given.
    Matcher(const std::vector<LabelPart>& parts, std::string_view label)
        : parts_(parts), label_(label), failed_((parts.size() + 1) * (label.size() + 1), 0) {}

    // Only failures are remembered: a success returns straight up the chain of calls, so no pair
    // is asked again after one. The reference into failed_ stays valid through the recursion,
    // since the table never changes size.
    bool match(std::size_t i, std::size_t at) {
        if (i == parts_.size()) {
            return at == label_.size();
        }
        char& failed = failed_[i * (label_.size() + 1) + at];
        if (failed != 0) {
            return false;
        }
        if (try_part(i, at)) {
            return true;
        }
        failed = 1;
        return false;
    }

    // Written only on the path that matched, as each part returns true from the innermost outward;
    // a branch that fails writes nothing.
    LabelMatch found;

private:
    bool try_part(std::size_t i, std::size_t at) {
        const LabelPart& part = parts_[i];
        const std::string_view rest = label_.substr(at);
        if (part.kind == Kind::literal) {
            return rest.size() >= part.text.size() &&
                   same_ignoring_case(rest.substr(0, part.text.size()), part.text) &&
                   match(i + 1, at + part.text.size());
        }
        // The shortest text first: "R{lateral}-*" gives "3" for "R3-T7-N".
        for (std::size_t length = part.kind == Kind::anything ? 0 : 1; length <= rest.size();
             ++length) {
            // Only * may take no text. A position's text must read as a number before the rest is
            // tried: for "T07-N" against "T{position}-*", "0" reads as 0 but "-" does not follow
            // it, so "07" is taken and gives 7.
            const std::string_view taken = rest.substr(0, length);
            if (part.kind == Kind::position) {
                const std::optional<double> number = position_number(taken);
                if (number && match(i + 1, at + length)) {
                    found.position = number;
                    return true;
                }
            } else if (match(i + 1, at + length)) {
                if (part.kind == Kind::lateral) {
                    found.lateral = taken;
                }
                return true;
            }
        }
        return false;
    }

    const std::vector<LabelPart>& parts_;
    std::string_view label_;
    std::vector<char> failed_;
};

// Only the kinds that cannot stand side by side are named; a literal is never asked for here.
std::string_view kind_text(Kind kind) {
    switch (kind) {
    case Kind::lateral:
        return "{lateral}";
    case Kind::position:
        return "{position}";
    case Kind::anything:
        return "*";
    case Kind::literal:
        break;
    }
    return "";
}

} // namespace

LabelPatternRead read_label_pattern(std::string_view text) {
    LabelPatternRead read;
    // Each failure returns a copy of read with only error set, so pattern stays unset whatever was
    // read before it.
    const auto fail = [&read](std::string_view message) {
        // TRANSLATORS: %1 is what is wrong with the label pattern; {lateral} and
        // {position} stay as they are.
        read.error = text::fill(text::tr("%1 For example: R{lateral}-T{position}-*"), {message});
        return read;
    };
    LabelPattern pattern;
    pattern.text = text;
    bool has_lateral = false;
    bool has_position = false;
    // Each step takes one part: a {name} up to its first }, a *, or a literal running to the next
    // {, } or *, so two literals never follow one another.
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        LabelPart part;
        if (c == '{') {
            // The name runs to the first } after the {, so "{lat{eral}" gives the name "lat{eral"
            // and "{}" an empty one, both reported as unknown.
            const auto close = text.find('}', at);
            if (close == std::string_view::npos) {
                return fail(text::tr("The label pattern opens a { that is never closed: use "
                                     "{lateral} or {position}."));
            }
            const std::string_view name = text.substr(at + 1, close - at - 1);
            if (name == "lateral") {
                part.kind = Kind::lateral;
                if (has_lateral) {
                    return fail(text::tr("The label pattern has {lateral} twice; give it once."));
                }
                has_lateral = true;
            } else if (name == "position") {
                part.kind = Kind::position;
                if (has_position) {
                    return fail(text::tr("The label pattern has {position} twice; give it once."));
                }
                has_position = true;
            } else {
                // TRANSLATORS: %1 is the name given between { and }.
                return fail(text::fill(text::tr("The label pattern has \"{%1}\", which is "
                                                "neither {lateral} nor {position}."),
                                       {files::excerpt(name, 20)}));
            }
            at = close + 1;
        } else if (c == '}') {
            return fail(
                text::tr("The label pattern has a } that closes no {lateral} or {position}."));
        } else if (c == '*') {
            part.kind = Kind::anything;
            ++at;
        } else {
            const auto end = text.find_first_of("{}*", at);
            part.text = text.substr(at, end == std::string_view::npos ? end : end - at);
            at = end == std::string_view::npos ? text.size() : end;
        }
        // Two parts other than literals in a row are refused, since the label text could be split
        // between them in more than one way: "{lateral}{position}", "{position}*" and "**" all
        // fail here.
        if (part.kind != Kind::literal && !pattern.parts.empty() &&
            pattern.parts.back().kind != Kind::literal) {
            // TRANSLATORS: %1 and %2 are {lateral}, {position} or *.
            return fail(text::fill(text::tr("The label pattern has %1 and %2 side by side, so "
                                            "nothing says where one ends; put the text that "
                                            "separates them in the labels between them."),
                                   {kind_text(pattern.parts.back().kind), kind_text(part.kind)}));
        }
        pattern.parts.push_back(std::move(part));
    }
    // An empty text never enters the loop and so ends here with its own message; a pattern of
    // literals and * alone fills nothing and is refused.
    if (!has_lateral && !has_position) {
        return fail(text.empty() ? text::tr("The label pattern is empty: give one with "
                                            "{lateral}, {position} or both.")
                                 : text::tr("The label pattern has neither {lateral} nor "
                                            "{position}, so it fills nothing."));
    }
    read.pattern = std::move(pattern);
    return read;
}

std::optional<LabelMatch> match_label(const LabelPattern& pattern, std::string_view label) {
    // The length is checked before the failure table, which grows with the label's length, is
    // made.
    if (label.size() > longest_patterned_label) {
        return std::nullopt;
    }
    Matcher matcher(pattern.parts, label);
    if (!matcher.match(0, 0)) {
        return std::nullopt;
    }
    return matcher.found;
}

bool place_from_label(const LabelPattern& pattern, Reading& reading) {
    const std::optional<LabelMatch> found = match_label(pattern, reading.emitter);
    if (!found) {
        return false;
    }
    bool has_lateral = false;
    bool has_position = false;
    // found cannot tell a pattern without {lateral} from an empty lateral, nor one without
    // {position} from an unset position, so the pattern's own parts decide what is written.
    for (const LabelPart& part : pattern.parts) {
        has_lateral = has_lateral || part.kind == Kind::lateral;
        has_position = has_position || part.kind == Kind::position;
    }
    if (has_lateral) {
        reading.lateral = found->lateral;
    }
    if (has_position) {
        reading.position = found->position;
        // A position read from the label replaces any typed text kept for the field, which the
        // analysis would otherwise still find.
        reading.entered_text.erase(EnteredField::position);
    }
    return true;
}

LabelFill place_from_labels(const LabelPattern& pattern, Survey& survey) {
    LabelFill fill;
    // Indices go into unmatched in the readings' order, and the pattern is kept in the layout even
    // when no label matched.
    for (std::size_t i = 0; i < survey.readings.size(); ++i) {
        if (place_from_label(pattern, survey.readings[i])) {
            ++fill.matched;
        } else {
            fill.unmatched.push_back(i);
        }
    }
    survey.layout.label_pattern = pattern.text;
    return fill;
}

std::string label_fill_text(const LabelPattern& pattern, std::size_t matched, std::size_t total,
                            const std::vector<std::string>& unmatched_labels,
                            std::size_t unmatched_count, std::size_t listed) {
    // TRANSLATORS: %1 labels of the %2 matched the pattern %3, quoted.
    const std::string text =
        text::fill(text::trn("%1 of %2 label matched %3", "%1 of %2 labels matched %3", total),
                   {std::to_string(matched), std::to_string(total),
                    files::excerpt(pattern.text, 60, files::Quotes::added)});
    // The first plural follows the total, "1 of 1 label" or "3 of 14 labels"; with nothing
    // unmatched that sentence is the whole message.
    if (unmatched_count == 0) {
        return text + ".";
    }
    // A caller may pass fewer labels than the count: with listed 5, seven labels given and seven
    // unmatched, five are shown and "and 2 more" added; the second plural follows the unmatched
    // count.
    const std::size_t shown = std::min({listed, unmatched_labels.size(), unmatched_count});
    std::string labels;
    for (std::size_t i = 0; i < shown; ++i) {
        labels +=
            (i == 0 ? "" : ", ") + files::excerpt(unmatched_labels[i], 40, files::Quotes::added);
    }
    if (unmatched_count > shown) {
        // TRANSLATORS: %1 lists the labels that did not match, %2 how many more did not.
        labels = text::fill(text::tr("%1 and %2 more"),
                            {labels, std::to_string(unmatched_count - shown)});
    }
    // TRANSLATORS: %1 says how many labels matched, %2 lists those that did not.
    return text::fill(
        text::trn("%1; this one did not: %2.", "%1; these did not: %2.", unmatched_count),
        {text, labels});
}

} // namespace survey
