// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "survey/document.h"

#include "files/atomic_file.h"
#include "files/json_members.h"
#include "survey/analysis.h"
#include "text/translate.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>

namespace survey {

namespace {

using Json = nlohmann::ordered_json;

// "line 3, column 14" for a byte offset into text (1-based, as editors count).
std::string position_of(std::string_view text, std::size_t byte) {
    byte = std::min(byte, text.size());
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i + 1 < byte; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    // TRANSLATORS: where in a file: %1 a line number, %2 a column number.
    return text::fill(text::tr("line %1, column %2"),
                      {std::to_string(line), std::to_string(column)});
}

// Where the text first opens more than deepest_document_nesting arrays and objects, or
// npos. Counted on the bytes, before anything parses them: a parser, a copy and a
// writer of JSON values all recurse as deep as the nesting goes.
std::size_t too_deep_at(std::string_view text) {
    // Only brackets outside strings count. Inside a string, a backslash skips the next byte, so an
    // escaped quote does not end the string. A closer at depth 0 is ignored, so the unsigned depth
    // cannot wrap. The result is the index of the opener that first takes the depth past
    // deepest_document_nesting.
    std::size_t depth = 0;
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                in_string = false;
            }
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest_document_nesting) {
                return i;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::string_view::npos;
}

// Reads the members of one object, knowing where it is ("reading 4", in the reader's
// language) for messages, and keeps the members it was not asked for.
class ObjectReader {
public:
    // Refusing a non-object here, with an empty key, makes the message name only the place, such
    // as "reading 4".
    ObjectReader(const Json& object, std::string where)
        : object_(object), members_(object), where_(std::move(where)) {
        if (!object_.is_object()) {
            fail("", text::tr("must be an object {...}"));
        }
    }

    // Looked up through members_, the same record that unknown() reads from, rather than through
    // object_ directly.
    [[nodiscard]] const Json* member(const char* key) { return members_.member(key); }

    // An absent member and "" give the same result, so callers cannot tell them apart. Any other
    // JSON type throws.
    [[nodiscard]] std::string text(const char* key) {
        const Json* value = member(key);
        if (value == nullptr) {
            return {};
        }
        if (!value->is_string()) {
            fail(key, text::tr("must be text in quotes"));
        }
        return value->get<std::string>();
    }

    // Absent gives nullopt. A JSON value that is not a number, or one that does not come out
    // finite as a double, throws.
    [[nodiscard]] std::optional<double> number(const char* key) {
        const Json* value = member(key);
        if (value == nullptr) {
            return std::nullopt;
        }
        if (!value->is_number()) {
            fail(key, text::tr("must be a number, for example 20"));
        }
        const double number = value->get<double>();
        if (!std::isfinite(number)) {
            fail(key, text::tr("is too large a number"));
        }
        return number;
    }

    // Absent gives nullopt, so each caller chooses its own default, as "filled" does with true.
    [[nodiscard]] std::optional<bool> boolean(const char* key) {
        const Json* value = member(key);
        if (value == nullptr) {
            return std::nullopt;
        }
        if (!value->is_boolean()) {
            fail(key, text::tr("must be true or false"));
        }
        return value->get<bool>();
    }

    // An object of texts by name; an object holding anything else is left to unknown(),
    // kept as it was.
    [[nodiscard]] std::map<std::string, std::string> texts(const char* key) {
        // Only an object whose values are all strings is taken. Anything else is neither marked
        // known nor refused, so it is kept whole in unknown(). For example, {"a": "1", "b": 2}
        // returns an empty map and is kept as it came.
        const auto found = object_.find(key);
        if (found == object_.end() || !found->is_object() ||
            !std::all_of(found->begin(), found->end(),
                         [](const Json& value) { return value.is_string(); })) {
            return {};
        }
        // Marked only after the shape check, so a member of the wrong shape is kept instead of
        // being dropped.
        members_.know(key);
        std::map<std::string, std::string> texts;
        for (const auto& [name, value] : found->items()) {
            texts.emplace(name, value.get<std::string>());
        }
        return texts;
    }

    // The nested reader's place is built from this one's, so a bad unit in a reading's flow is
    // reported as "reading 4, \"flow\", \"unit\"". Both members are read before either is checked,
    // and a missing value is reported before a bad unit.
    [[nodiscard]] std::optional<Flow> flow(const char* key) {
        const Json* value = member(key);
        if (value == nullptr) {
            return std::nullopt;
        }
        ObjectReader reader(*value, where(key));
        const std::optional<double> number = reader.number("value");
        const std::string unit = reader.text("unit");
        if (!number) {
            reader.fail("value", text::tr("is missing: give the flow, for example 1"));
        }
        // An absent unit reaches unit_from_text as "".
        const std::optional<FlowUnit> flow_unit = unit_from_text(unit);
        if (!flow_unit) {
            reader.fail("unit", text::tr("must be \"gal/hr\" or \"L/hr\""));
        }
        return Flow{*number, *flow_unit};
    }

    // Same nesting as flow(): the pressure object gets its own reader, and the place names the
    // key.
    [[nodiscard]] std::optional<Pressure> pressure(const char* key) {
        const Json* value = member(key);
        if (value == nullptr) {
            return std::nullopt;
        }
        ObjectReader reader(*value, where(key));
        return reader.pressure_members();
    }

    // {"value": 20, "unit": "psi"}, in this object or a pressure's own.
    [[nodiscard]] Pressure pressure_members() {
        // Used in two ways: on a nested reader for a reading's "pressure" object, and on a
        // pressure reading's own reader, whose value and unit sit beside its other members.
        const std::optional<double> number = this->number("value");
        if (!number) {
            fail("value", text::tr("is missing: give the pressure, for example 20"));
        }
        const std::string unit = text("unit");
        const std::optional<PressureUnit> pressure_unit = pressure_unit_from_text(unit);
        // Besides being recognised, the text must equal the canonical spelling of the unit it
        // parsed to. So any other spelling that pressure_unit_from_text accepts is refused, and
        // what is read is what the writer would write back.
        if (!pressure_unit || unit != pressure_unit_text(*pressure_unit)) {
            fail("unit", text::tr("must be \"psi\", \"kPa\", \"bar\" or \"m\""));
        }
        return Pressure{*number, *pressure_unit};
    }

    // The members nobody asked for, as a JSON object text; "" when there are none.
    [[nodiscard]] std::string unknown() const { return members_.rest(); }

    // what: the rest of the sentence after the member's name, "must be true or false".
    [[noreturn]] void fail(std::string_view key, std::string_view what) const {
        // TRANSLATORS: %1 is where in the document, "reading 4, \"seconds\"", and %2 what
        // is wrong with it, "must be a number, for example 20".
        throw DocumentError(
            text::fill(text::tr("The survey document is damaged: %1 %2."), {where(key), what}));
    }

private:
    // With where_ "reading 4" and key "seconds" this gives "reading 4, \"seconds\"". At the top
    // level, where where_ is empty, it gives "\"readings\"". An empty key gives where_ alone.
    [[nodiscard]] std::string where(std::string_view key) const {
        if (key.empty()) {
            return where_;
        }
        return where_.empty() ? "\"" + std::string(key) + "\""
                              : where_ + ", \"" + std::string(key) + "\"";
    }

    // A reference: the Json passed in must outlive the reader, as it does in every read_ function
    // here.
    const Json& object_;
    files::KnownMembers members_;
    std::string where_;
};

// The shape is checked first, so stoi only ever sees digits.
bool is_iso_date(const std::string& text) {
    // "2026-12-13": a real day of a real month.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return false;
    }
    // Every index except 4 and 7, the hyphens.
    for (const std::size_t i : {0U, 1U, 2U, 3U, 5U, 6U, 8U, 9U}) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    // ok() refuses impossible days. For example, "2026-02-29" fails because 2026 is not a leap
    // year, and month 00 or 13 fails too.
    const std::chrono::year_month_day day{
        std::chrono::year{std::stoi(text.substr(0, 4))},
        std::chrono::month{static_cast<unsigned>(std::stoi(text.substr(5, 2)))},
        std::chrono::day{static_cast<unsigned>(std::stoi(text.substr(8, 2)))}};
    return day.ok();
}

Details read_details(const Json& json) {
    ObjectReader reader(json, "\"details\"");
    Details details;
    details.name = reader.text("name");
    details.place = reader.text("place");
    details.date = reader.text("date");
    // An empty date is allowed and means none was given.
    if (!details.date.empty() && !is_iso_date(details.date)) {
        reader.fail("date",
                    text::tr("must be a date written year-month-day, for example 2026-06-30"));
    }
    details.notes = reader.text("notes");
    details.rated = reader.flow("rated_flow");
    // The allowed range depends on the unit, so the message comes from rated_bounds_text for that
    // unit.
    if (details.rated && !rated_in_bounds(*details.rated)) {
        reader.fail("rated_flow", rated_bounds_text(details.rated->unit));
    }
    details.unknown_json = reader.unknown();
    return details;
}

Method read_method(const Json& json) {
    ObjectReader reader(json, "\"method\"");
    Method method;
    // An absent or empty kind leaves the default kind of Method. Only a non-empty text that
    // method_from_text does not name is refused.
    const std::string kind = reader.text("kind");
    if (const std::optional<MethodKind> named = method_from_text(kind)) {
        method.kind = *named;
    } else if (!kind.empty()) {
        reader.fail("kind", text::tr("must be \"fill_time\" or \"catch\""));
    }
    method.container = reader.text("container");
    method.volume_ml = reader.number("volume_ml");
    method.seconds = reader.number("seconds");
    method.give_up_seconds = reader.number("give_up_seconds").value_or(default_give_up_seconds);
    // Written as a negated "more than" so that zero and negatives both fail.
    if (!(method.give_up_seconds > 0)) {
        reader.fail("give_up_seconds", text::tr("must be more than 0, for example 300"));
    }
    method.unknown_json = reader.unknown();
    return method;
}

Thresholds read_thresholds(const Json& json) {
    ObjectReader reader(json, "\"thresholds\"");
    Thresholds thresholds;
    // An absent member keeps the default that Thresholds starts with.
    thresholds.low_percent = reader.number("low_percent").value_or(thresholds.low_percent);
    thresholds.high_percent = reader.number("high_percent").value_or(thresholds.high_percent);
    // The key is empty because the fault lies in the pair, not in one member. For example, low 90
    // with high 80 fails, and so does a negative low.
    if (thresholds.low_percent < 0 || thresholds.high_percent < thresholds.low_percent) {
        reader.fail("",
                    text::tr("must have 0 <= low_percent <= high_percent, for example 85 and 115"));
    }
    thresholds.unknown_json = reader.unknown();
    return thresholds;
}

Layout read_layout(const Json& json) {
    ObjectReader reader(json, "\"layout\"");
    Layout layout;
    const std::string unit = reader.text("position_unit");
    // There is no separate case for an absent member here, as read_method has for kind. Whatever
    // position_unit_from_text makes of the text, "" included, decides.
    if (const std::optional<PositionUnit> named = position_unit_from_text(unit)) {
        layout.position_unit = *named;
    } else {
        reader.fail("position_unit", text::tr("must be \"m\", \"ft\" or \"number\""));
    }
    layout.label_pattern = reader.text("label_pattern");
    const std::string type = reader.text("emitter_type");
    if (const std::optional<EmitterType> named = emitter_type_from_text(type)) {
        layout.emitter_type = *named;
    } else {
        reader.fail("emitter_type", text::tr("must be \"compensating\" or \"non-compensating\""));
    }
    // An absent exponent stays nullopt and is not bounds-checked.
    layout.exponent = reader.number("exponent");
    if (layout.exponent && !exponent_in_bounds(*layout.exponent)) {
        reader.fail("exponent", text::tr("must be from 0 to 1.2, for example 0.5"));
    }
    layout.unknown_json = reader.unknown();
    return layout;
}

// `number` is the reading's 1-based place in the list and is used only for messages.
Reading read_reading(const Json& json, std::size_t number) {
    // TRANSLATORS: a reading in a survey document, by its number: "reading 4".
    ObjectReader reader(json, text::fill(text::tr("reading %1"), {std::to_string(number)}));
    Reading reading;
    reading.emitter = reader.text("emitter");
    reading.container = reader.text("container");
    reading.volume_ml = reader.number("volume_ml");
    reading.seconds = reader.number("seconds");
    reading.flow = reader.flow("flow");
    reading.rated = reader.flow("rated_flow");
    // Absent means filled, matching the writer, which writes "filled" only when it is false.
    reading.filled = reader.boolean("filled").value_or(true);
    reading.note = reader.text("note");
    reading.excluded = reader.text("excluded");
    reading.lateral = reader.text("lateral");
    reading.position = reader.number("position");
    reading.pressure = reader.pressure("pressure");
    // Typed text is split by whether field_from_name knows the name. entered_text_by_name joins
    // both maps again when writing, so names unknown here survive a save.
    for (auto& [name, text] : reader.texts("entered_text")) {
        if (const std::optional<EnteredField> field = field_from_name(name)) {
            reading.entered_text[*field] = std::move(text);
        } else {
            reading.other_entered_text[name] = std::move(text);
        }
    }
    reading.unknown_json = reader.unknown();
    return reading;
}

// `number` is 1-based and used only for messages.
PressureReading read_pressure(const Json& json, std::size_t number) {
    // TRANSLATORS: a pressure reading in a survey document, by its number.
    ObjectReader reader(json,
                        text::fill(text::tr("pressure reading %1"), {std::to_string(number)}));
    PressureReading reading;
    reading.label = reader.text("label");
    reading.lateral = reader.text("lateral");
    reading.position = reader.number("position");
    // Called on this reader, not a nested one: the value and unit are members of the pressure
    // reading itself.
    const Pressure pressure = reader.pressure_members();
    reading.value = pressure.value;
    reading.unit = pressure.unit;
    reading.note = reader.text("note");
    std::map<std::string, std::string> kept;
    for (auto& [name, text] : reader.texts("entered_text")) {
        // A name field_from_name does not know gives nullopt, which compares unequal to all three
        // fields, so it lands in `kept` too.
        const std::optional<EnteredField> field = field_from_name(name);
        if (field == EnteredField::pressure || field == EnteredField::pressure_unit ||
            field == EnteredField::position) {
            reading.entered_text[*field] = std::move(text);
        } else {
            kept[name] = std::move(text);
        }
    }
    // "entered_text" is already marked known by texts(), so it is absent from this text and the
    // assignment below adds it without a clash.
    reading.unknown_json = reader.unknown();
    if (!kept.empty()) {
        // Typed text of fields a pressure reading does not have: kept as it came.
        Json rest =
            reading.unknown_json.empty() ? Json::object() : Json::parse(reading.unknown_json);
        rest["entered_text"] = kept;
        reading.unknown_json = rest.dump();
    }
    return reading;
}

// A missing flow writes no member, which read_details and read_reading read back as nullopt.
void put_flow(Json& object, const char* key, const std::optional<Flow>& flow) {
    if (flow) {
        object[key] = {{"value", flow->value}, {"unit", unit_text(flow->unit)}};
    }
}

// An empty text writes no member; ObjectReader::text reads an absent member back as "".
void put_text(Json& object, const char* key, const std::string& text) {
    if (!text.empty()) {
        object[key] = text;
    }
}

// Writes nothing for nullopt, matching ObjectReader::number, which gives nullopt for an absent
// member.
void put_number(Json& object, const char* key, const std::optional<double>& number) {
    if (number) {
        object[key] = *number;
    }
}

// Writes the kept members after the known ones; a known one always wins.
void put_unknown(Json& object, const std::string& unknown) {
    if (unknown.empty()) {
        return;
    }
    // Depth is counted from the kept text's own outermost object, not from where it will sit in
    // the document.
    if (too_deep_at(unknown) != std::string_view::npos) {
        // TRANSLATORS: %1 is a number of levels, 64.
        throw DocumentError(text::fill(text::tr("The survey cannot be saved: a part of it kept "
                                                "from a newer Rivulox is nested more than %1 "
                                                "levels deep."),
                                       {std::to_string(deepest_document_nesting)}));
    }
    files::put_rest(object, unknown);
}

// Well-formed UTF-8 as RFC 3629 has it: no overlong forms, no surrogates, nothing
// beyond U+10FFFF.
bool is_utf8(std::string_view text) {
    // Cast to unsigned, so the comparisons with values 0x80 and above work whether char is signed
    // or not.
    const auto byte = [&text](std::size_t at) {
        return static_cast<unsigned char>(text[at]);
    };
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = byte(i);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        unsigned char low = 0x80; // the range of the second byte
        unsigned char high = 0xBF;
        // Leads C0 and C1 could only start overlong two-byte forms, so they fall to the refusal
        // below, as do continuation bytes in the lead position and leads F5 to FF.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;  // E0 80: overlong
            high = lead == 0xED ? 0x9F : 0xBF; // ED A0: a surrogate
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;  // F0 80: overlong
            high = lead == 0xF4 ? 0x8F : 0xBF; // F4 90: beyond U+10FFFF
        } else {
            return false;
        }
        // The size check comes first, so a sequence cut off at the end of the text is refused
        // before any byte past the end is read. For example, ED A0 80 (a surrogate) fails because
        // high is 9F, while E2 82 AC passes.
        if (text.size() - i < length || byte(i + 1) < low || byte(i + 1) > high) {
            return false;
        }
        // Only the second byte has a lead-dependent range; the later bytes need only have the form
        // 10xxxxxx.
        for (std::size_t k = 2; k < length; ++k) {
            if ((byte(i + k) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

} // namespace

Survey read_document(std::string_view text) {
    // The cheapest check goes first and bounds the work of all the others.
    if (text.size() > largest_document) {
        // TRANSLATORS: %1 is a size: "64 MiB".
        throw DocumentError(
            text::fill(text::tr("The file is not a readable survey document: it is larger than "
                                "%1, far more than any survey holds."),
                       {text::fill(text::tr("%1 MiB"), {std::to_string(largest_document >> 20)})}));
    }
    // Checked on the raw bytes, so the parser and everything after it only see well-formed text.
    if (!is_utf8(text)) {
        throw DocumentError(text::tr("It is not UTF-8 text, which a survey document always is. "
                                     "Open the file the survey was saved in, or a copy of it."));
    }
    // Checked before parsing so that the recursive parse never goes deeper than the limit. `at` is
    // 0-based, while position_of counts from 1.
    if (const std::size_t at = too_deep_at(text); at != std::string_view::npos) {
        // TRANSLATORS: %1 is a number of levels, 64; %2 where: "line 3, column 14".
        throw DocumentError(text::fill(
            text::tr("The file is not a readable survey document: it is nested more than %1 "
                     "levels deep at %2. Open the file the survey was saved in, or a copy of it."),
            {std::to_string(deepest_document_nesting), position_of(text, at + 1)}));
    }
    Json json;
    // Assigned inside the try so that both kinds of parse failure become DocumentError with a
    // message for the reader.
    try {
        json = Json::parse(text);
    } catch (const Json::parse_error& error) {
        // TRANSLATORS: %1 is where: "line 3, column 14".
        throw DocumentError(
            text::fill(text::tr("The file is not a readable survey document: its JSON is broken "
                                "at %1. Open the file the survey was saved in, or a copy of it."),
                       {position_of(text, error.byte)}));
    } catch (const Json::exception&) {
        // A number beyond the range of a double ("2e308").
        throw DocumentError(text::tr("The file is not a readable survey document: a number in it "
                                     "is too large. Open the file the survey was saved in, or a "
                                     "copy of it."));
    }
    // Goes through the non-const operator[] only after contains has confirmed the key, so no
    // member is added.
    if (!json.is_object() || !json.contains("format") || json["format"] != document_format) {
        throw DocumentError(text::tr("The file is not a Rivulox survey: it does not start with "
                                     "\"format\": \"rivulox-survey\". Open a file saved by "
                                     "Rivulox, or import a CSV file instead."));
    }
    // A missing version comes back as null from the non-const operator[], fails is_number_integer,
    // and is reported as damaged rather than as a wrong file.
    const Json& version = json["version"];
    if (!version.is_number_integer() || version.get<long long>() < 1) {
        throw DocumentError(text::tr("The survey document is damaged: its \"version\" must be a "
                                     "whole number, 1 for this version of Rivulox."));
    }
    // Only versions above document_version are refused; lower whole numbers from 1 up are read by
    // the same code.
    if (version.get<long long>() > document_version) {
        // TRANSLATORS: %1 is the document's version, %2 the one this program reads.
        throw DocumentError(text::fill(
            text::tr("This survey was saved by a newer Rivulox "
                     "(document version %1); this one reads version "
                     "%2. Update Rivulox to open it."),
            {std::to_string(version.get<long long>()), std::to_string(document_version)}));
    }

    // Reading format and version marks them known, so unknown() does not keep them; the writer
    // writes both itself.
    ObjectReader top(json, "");
    (void)top.member("format");
    (void)top.member("version");
    Survey survey;
    // An absent section keeps the default member of Survey.
    if (const Json* details = top.member("details")) {
        survey.details = read_details(*details);
    }
    if (const Json* method = top.member("method")) {
        survey.method = read_method(*method);
    }
    if (const Json* thresholds = top.member("thresholds")) {
        survey.thresholds = read_thresholds(*thresholds);
    }
    if (const Json* layout = top.member("layout")) {
        survey.layout = read_layout(*layout);
    }
    if (const Json* pressures = top.member("pressures")) {
        if (!pressures->is_array()) {
            top.fail("pressures", text::tr("must be a list [...]"));
        }
        for (const Json& pressure : *pressures) {
            // Numbered by the list's size so far, so the fourth entry is reported as "pressure
            // reading 4".
            survey.pressures.push_back(read_pressure(pressure, survey.pressures.size() + 1));
        }
    }
    if (const Json* readings = top.member("readings")) {
        if (!readings->is_array()) {
            top.fail("readings", text::tr("must be a list [...]"));
        }
        survey.readings.reserve(readings->size());
        for (const Json& reading : *readings) {
            survey.readings.push_back(read_reading(reading, survey.readings.size() + 1));
        }
    }
    // Read last, after every known member has been asked for.
    survey.unknown_json = top.unknown();
    return survey;
}

namespace {

// The document in pieces, as put gives them to a file or a text: the readings one at a
// time into their place in the text, never as one tree of every reading, which took ten
// times the text's memory. A document that the programs would refuse to open is refused
// before its last piece, with the bytes counted as they go.
class DocumentWriter {
public:
    // Builds every member except the readings, with "readings": [] as a placeholder, and writes
    // the text up to and including its "[". survey.readings is never read here; the readings come
    // through add(), so a caller may supply them from elsewhere. The limit in write() can already
    // throw from here.
    DocumentWriter(const Survey& survey, files::PutContent put) : put_(std::move(put)) {
        Json json = Json::object();
        json["format"] = document_format;
        json["version"] = document_version;

        Json details = Json::object();
        // These four are always written, even when empty; read_details reads "" and an absent
        // member alike.
        details["name"] = survey.details.name;
        details["place"] = survey.details.place;
        details["date"] = survey.details.date;
        details["notes"] = survey.details.notes;
        put_flow(details, "rated_flow", survey.details.rated);
        put_unknown(details, survey.details.unknown_json);
        json["details"] = std::move(details);

        Json method = Json::object();
        method["kind"] = method_text(survey.method.kind);
        put_text(method, "container", survey.method.container);
        put_number(method, "volume_ml", survey.method.volume_ml);
        put_number(method, "seconds", survey.method.seconds);
        // Always written, so a saved document never relies on the reader's default.
        method["give_up_seconds"] = survey.method.give_up_seconds;
        put_unknown(method, survey.method.unknown_json);
        json["method"] = std::move(method);

        // Both always written, so a saved survey keeps its thresholds even if the defaults change.
        Json thresholds = {{"low_percent", survey.thresholds.low_percent},
                           {"high_percent", survey.thresholds.high_percent}};
        put_unknown(thresholds, survey.thresholds.unknown_json);
        json["thresholds"] = std::move(thresholds);

        // Only when the survey is laid out: a document of a survey that is not reads as
        // before.
        if (survey.layout != Layout{}) {
            Json layout = Json::object();
            put_text(layout, "position_unit",
                     std::string(position_unit_text(survey.layout.position_unit)));
            put_text(layout, "label_pattern", survey.layout.label_pattern);
            put_text(layout, "emitter_type",
                     std::string(emitter_type_text(survey.layout.emitter_type)));
            put_number(layout, "exponent", survey.layout.exponent);
            put_unknown(layout, survey.layout.unknown_json);
            json["layout"] = std::move(layout);
        }

        // Only when there are any: a document without them reads as before.
        if (!survey.pressures.empty()) {
            Json pressures = Json::array();
            for (const PressureReading& reading : survey.pressures) {
                Json entry = Json::object();
                put_text(entry, "label", reading.label);
                put_text(entry, "lateral", reading.lateral);
                put_number(entry, "position", reading.position);
                // Value and unit are always written, because read_pressure refuses a pressure
                // reading without a value.
                entry["value"] = reading.value;
                entry["unit"] = pressure_unit_text(reading.unit);
                put_text(entry, "note", reading.note);
                if (!reading.entered_text.empty()) {
                    Json typed = Json::object();
                    for (const auto& [field, text] : reading.entered_text) {
                        typed[std::string(field_name(field))] = text;
                    }
                    entry["entered_text"] = std::move(typed);
                }
                put_unknown(entry, reading.unknown_json);
                pressures.push_back(std::move(entry));
            }
            json["pressures"] = std::move(pressures);
        }
        // Placed before the kept members, and since known members win, a kept "readings" cannot
        // replace the placeholder.
        json["readings"] = Json::array();
        put_unknown(json, survey.unknown_json);
        // Text that is not UTF-8 (from an old CSV file) is saved with U+FFFD in its place
        // rather than failing the save.
        outside_ = json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
        // A member of the top object starts a line indented by two spaces: no text inside
        // a member can, its line ends being escaped.
        constexpr std::string_view place = "\n  \"readings\": []";
        // For example, with three readings the pieces are everything up to "[", then one piece per
        // entry, then "\n  ]" followed by the rest of outside_. With none, "[" and "]" meet as
        // "[]", just as the whole tree would print.
        at_ = outside_.find(place) + place.size() - 1; // at the "]"
        write(std::string_view(outside_).substr(0, at_));
    }

    // Builds the same members that read_reading reads and writes the entry straight away, so only
    // one reading's tree exists at a time.
    void add(const Reading& reading) {
        Json entry = Json::object();
        // Always written, even when empty.
        entry["emitter"] = reading.emitter;
        put_text(entry, "container", reading.container);
        put_number(entry, "volume_ml", reading.volume_ml);
        put_number(entry, "seconds", reading.seconds);
        put_flow(entry, "flow", reading.flow);
        put_flow(entry, "rated_flow", reading.rated);
        if (!reading.filled) {
            entry["filled"] = false;
        }
        put_text(entry, "note", reading.note);
        put_text(entry, "excluded", reading.excluded);
        put_text(entry, "lateral", reading.lateral);
        put_number(entry, "position", reading.position);
        if (reading.pressure) {
            entry["pressure"] = {{"value", reading.pressure->value},
                                 {"unit", pressure_unit_text(reading.pressure->unit)}};
        }
        if (!reading.entered_text.empty() || !reading.other_entered_text.empty()) {
            entry["entered_text"] = entered_text_by_name(reading);
        }
        put_unknown(entry, reading.unknown_json);
        // As the whole tree would print it: each entry on lines indented by four spaces.
        std::string text = readings_ == 0 ? "\n    " : ",\n    ";
        const std::string lines = entry.dump(2, ' ', false, Json::error_handler_t::replace);
        for (std::size_t start = 0; start < lines.size();) {
            // When no newline is left, npos is clamped to the last byte, so the final line is
            // taken whole. Each line after a newline is indented four more spaces. For example,
            // {"emitter": "A"} becomes "\n    {\n      \"emitter\": \"A\"\n    }".
            const std::size_t end = std::min(lines.find('\n', start), lines.size() - 1) + 1;
            text.append(lines, start, end - start);
            // The dump has no trailing newline, so no indent is left dangling after the closing
            // brace.
            if (lines[end - 1] == '\n') {
                text += "    ";
            }
            start = end;
        }
        ++readings_;
        write(text);
    }

    void finish() {
        // The closing "]" drops back to the two-space indent only after entries; with none, the
        // "[" written by the constructor closes at once.
        std::string text = readings_ > 0 ? "\n  " : "";
        // From the "]" to the end: any kept top-level members, the closing brace and the final
        // newline.
        text.append(outside_, at_);
        write(text);
    }

private:
    void write(std::string_view piece) {
        // Counted before the piece goes out, so the sink never receives a piece that takes the
        // total past largest_document. This is the same limit read_document applies, so any
        // document that saves can be opened again.
        written_ += piece.size();
        if (written_ > largest_document) {
            // TRANSLATORS: %1 is a size: "64 MiB".
            throw DocumentError(text::fill(
                text::tr("The survey is too large to save as a survey document: it would be "
                         "larger than %1, which the programs refuse to open. Nothing was "
                         "written. Save it as CSV (.csv) instead, or split it into surveys of "
                         "fewer readings."),
                {text::fill(text::tr("%1 MiB"), {std::to_string(largest_document >> 20)})}));
        }
        put_(piece);
    }

    // Receives every piece in order and is the only place text leaves the writer.
    files::PutContent put_;
    std::string outside_; // the document without its readings
    std::size_t at_ = 0;  // where they go in it
    // Decides whether add() writes a comma and whether finish() indents the "]".
    std::size_t readings_ = 0;
    std::size_t written_ = 0;
};

} // namespace

// Uses the same pieces as save_document, joined in memory, so the text equals what a save of
// survey.readings would write.
std::string write_document(const Survey& survey) {
    std::string text;
    DocumentWriter writer(survey, [&text](std::string_view piece) { text.append(piece); });
    for (const Reading& reading : survey.readings) {
        writer.add(reading);
    }
    writer.finish();
    return text;
}

Survey load_document(const std::filesystem::path& path) {
    // Passes the same byte limit that read_document checks.
    return read_document(files::read_file(path, largest_document));
}

void save_document(const std::filesystem::path& path, const Survey& survey) {
    // Hands the stored readings to the visitor form one at a time, in order.
    save_document(path, survey, [&survey](const ReadingVisitor& visit) {
        for (const Reading& reading : survey.readings) {
            visit(reading);
        }
    });
}

// The `readings` callback is called once and must pass each reading to the visitor, in the order
// they should appear. A DocumentError thrown by the writer, from the size limit or from a kept
// part that is too deep, propagates out of the callback given to write_file_atomically.
void save_document(const std::filesystem::path& path, const Survey& survey,
                   const std::function<void(const ReadingVisitor&)>& readings) {
    files::write_file_atomically(path, [&](const files::PutContent& put) {
        DocumentWriter writer(survey, put);
        readings([&writer](const Reading& reading) { writer.add(reading); });
        writer.finish();
    });
}

} // namespace survey
