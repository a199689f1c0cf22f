// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "survey/survey_csv.h"

#include "survey/escape.h"
#include "survey/words.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <csv.h>
#include <optional>

namespace survey {

namespace {

enum Column {
    col_emitter,
    col_container,
    col_volume_ml,
    col_seconds,
    col_gal_hr,
    col_L_hr,
    col_rated_gal_hr,
    col_rated_L_hr,
    col_note,
    col_excluded,
    column_count
};

constexpr std::array<std::string_view, column_count> column_names = {
    "emitter", "container",    "volume_ml",  "seconds", "gal_hr",
    "L_hr",    "rated_gal_hr", "rated_L_hr", "note",    "excluded"};

bool same_ignoring_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && is_blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The separator the header line uses most: tab, then semicolon, then comma on a tie;
// comma for a line with none.
unsigned char separator_of(std::string_view line) {
    std::size_t tabs = 0;
    std::size_t semicolons = 0;
    std::size_t commas = 0;
    bool quoted = false;
    for (const char c : line) {
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted) {
            tabs += c == '\t';
            semicolons += c == ';';
            commas += c == ',';
        }
    }
    if (tabs > 0 && tabs >= semicolons && tabs >= commas) {
        return '\t';
    }
    if (semicolons > 0 && semicolons >= commas) {
        return ';';
    }
    return ',';
}

// A cell a spreadsheet would run as a formula starts with one of these.
bool starts_formula(char c) {
    return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r';
}

// The export writes a text cell that a spreadsheet would take for a formula behind an
// apostrophe ("'=SUM(A1)"), and one that already starts with apostrophes before such a
// character behind one more, so that taking one apostrophe off gives back any text.
bool needs_formula_mark(std::string_view text) {
    const auto first = text.find_first_not_of('\'');
    return first != std::string_view::npos && starts_formula(text[first]);
}

std::string_view without_formula_mark(std::string_view text) {
    if (!text.empty() && text.front() == '\'' && needs_formula_mark(text)) {
        text.remove_prefix(1);
    }
    return text;
}

} // namespace

Parsed parse_number(std::string_view text, bool comma_decimal, double& value) {
    text = trim(text);
    if (text.empty()) {
        return Parsed::empty;
    }
    std::array<char, 64> buffer{};
    if (text.size() >= buffer.size()) {
        return Parsed::not_a_number;
    }
    std::size_t i = 0;
    if (text[0] == '+' || text[0] == '-') {
        ++i;
    }
    std::size_t digits = 0;
    std::size_t points = 0;
    std::size_t decimals = 0;
    std::uint64_t mantissa = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            ++digits;
            decimals += points;
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
        } else if (c == '.' || (c == ',' && comma_decimal)) {
            ++points;
        } else {
            break;
        }
    }
    if (digits == 0 || points > 1) {
        return Parsed::not_a_number;
    }
    if (i == text.size() && digits <= 15) {
        // "20.3": 203 / 10 is one correctly rounded division of two exact doubles, the
        // double nearest 20.3, as from_chars would give it, at a fraction of the cost.
        constexpr std::array<double, 16> powers = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        value = static_cast<double>(mantissa) / powers[decimals];
        value = text[0] == '-' ? -value : value;
        return Parsed::number;
    }
    if (i < text.size()) {
        // Only an exponent may follow: "e", an optional sign and at least one digit.
        if (text[i] != 'e' && text[i] != 'E') {
            return Parsed::not_a_number;
        }
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            ++j;
        }
        if (j == text.size()) {
            return Parsed::not_a_number;
        }
        for (; j < text.size(); ++j) {
            if (text[j] < '0' || text[j] > '9') {
                return Parsed::not_a_number;
            }
        }
    }
    // from_chars takes no "+" and only ".".
    const std::size_t start = text[0] == '+' ? 1 : 0;
    std::size_t length = 0;
    for (std::size_t k = start; k < text.size(); ++k) {
        buffer[length++] = text[k] == ',' ? '.' : text[k];
    }
    const auto [end, error] = std::from_chars(buffer.data(), buffer.data() + length, value);
    if (error == std::errc::result_out_of_range) {
        // Too small a number reads as zero of its sign; too large is refused.
        bool tiny = false;
        for (std::size_t k = 0; k < length && buffer[k] != 'e' && buffer[k] != 'E'; ++k) {
            tiny = tiny || (buffer[k] >= '1' && buffer[k] <= '9');
        }
        const auto e = std::find_if(buffer.begin(), buffer.begin() + static_cast<long>(length),
                                    [](char c) { return c == 'e' || c == 'E'; });
        if (tiny && e != buffer.begin() + static_cast<long>(length) && e[1] == '-') {
            value = text[0] == '-' ? -0.0 : 0.0;
            return Parsed::number;
        }
        return Parsed::too_large;
    }
    if (error != std::errc() || end != buffer.data() + length) {
        return Parsed::not_a_number;
    }
    return Parsed::number;
}

namespace {

// What a number in a column is, for "is not a number of seconds, for example 80".
std::string_view number_meaning(Column column) {
    switch (column) {
    case col_volume_ml:
        return "a volume in mL, for example 120";
    case col_seconds:
        return "a number of seconds, for example 80";
    case col_gal_hr:
        return "a flow in gal/hr, for example 1.5";
    case col_L_hr:
        return "a flow in L/hr, for example 4";
    case col_rated_gal_hr:
        return "a rated flow in gal/hr, for example 1";
    case col_rated_L_hr:
        return "a rated flow in L/hr, for example 4";
    default:
        return "a number";
    }
}

// Line breaks as editors count them: "\n", "\r\n" and a lone "\r" are one each.
std::size_t line_breaks(std::string_view text) {
    std::size_t breaks = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        breaks +=
            text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));
    }
    return breaks;
}

std::string size_text(std::size_t bytes) {
    constexpr std::size_t mib = 1024 * 1024;
    return bytes % mib == 0 ? std::to_string(bytes / mib) + " MiB"
                            : std::to_string(bytes) + " bytes";
}

std::string shortest(double value) {
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return error == std::errc() ? std::string(buffer.data(), end) : std::string();
}

} // namespace

std::string CsvProblem::text() const {
    std::string text = "line " + std::to_string(line);
    if (!column.empty()) {
        text += ", " + column;
    }
    return text + ": " + message;
}

struct CsvReader::State {
    Method method;
    RowSink sink;
    std::size_t longest_row;
    csv_parser parser{};
    std::vector<CsvProblem> problems;

    bool started = false;     // the header line has been seen whole and the parser set up
    bool header_done = false; // the header row has been read
    std::string header_line;  // the first line, gathered until its end
    bool comma_decimal = false;
    std::array<int, column_count> index{};

    std::size_t line = 1;     // the line the parser is on
    bool after_cr = false;    // the last event was a row ended by "\r"
    std::size_t row_line = 1; // the line the current row starts on
    std::vector<std::string> fields;
    std::size_t field_count = 0;
    Reading reading;
    std::string error; // a CsvError to throw once the parser returns

    // A row longer than longest_row: its text is dropped as it comes, only its line
    // breaks are counted, and it is reported once it ends.
    std::size_t row_size = 0; // the text and separators of the fields ended so far
    bool too_long = false;
    std::size_t dropped_breaks = 0; // line breaks in text dropped before its field ended

    State(const Method& m, RowSink s, std::size_t longest)
        : method(m), sink(std::move(s)), longest_row(longest) {
        index.fill(-1);
    }

    static void on_field(void* data, std::size_t length, void* self) {
        static_cast<State*>(self)->field(static_cast<const char*>(data), length);
    }
    static void on_row_end(int end, void* self) { static_cast<State*>(self)->row_end(end); }

    void field(const char* data, std::size_t length) {
        const std::string_view text(data == nullptr ? "" : data, data == nullptr ? 0 : length);
        if (field_count == 0) {
            row_line = line;
        }
        line += line_breaks(text) + dropped_breaks; // of a quoted field
        dropped_breaks = 0;
        after_cr = false;
        row_size += text.size() + 1;
        if (row_size > longest_row) {
            drop_row();
        }
        if (!too_long) {
            if (field_count == fields.size()) {
                fields.emplace_back();
            }
            fields[field_count].assign(text);
        }
        ++field_count;
    }

    void drop_row() {
        too_long = true;
        for (std::size_t i = 0; i < std::min(field_count, fields.size()); ++i) {
            fields[i].clear();
        }
    }

    // libcsv's states (csv.h keeps them to itself) and the text of the field it is in.
    static constexpr int field_begun = 2;
    static constexpr int field_might_have_ended = 3; // after a quote in a quoted field

    // How much of the field in the parser's buffer is sure to be its text: blanks at its
    // end may still be trimmed, and a quote may be its closing one. Never more than the
    // field will hold once it ends, so that a row is found too long whatever the pieces.
    [[nodiscard]] std::size_t field_text_so_far() const {
        if (parser.pstate == field_begun) {
            return parser.entry_pos - (parser.quoted != 0 ? 0 : parser.spaces);
        }
        if (parser.pstate == field_might_have_ended) {
            return parser.entry_pos - parser.spaces - 1;
        }
        return 0;
    }

    // Once the row is longer than allowed, the text the parser holds for the field it is
    // in goes, leaving what its states need: a closing quote still to be checked, or a
    // "\r" whose "\n" may follow. Keeps the memory of an endless line bounded.
    void limit_row() {
        if (!too_long && row_size + field_text_so_far() <= longest_row) {
            return;
        }
        drop_row();
        unsigned char* text = parser.entry_buf;
        const std::string_view held(reinterpret_cast<const char*>(text), parser.entry_pos);
        if (parser.pstate == field_might_have_ended) {
            dropped_breaks += line_breaks(held.substr(0, held.size() - parser.spaces - 1));
            text[0] = parser.quote_char;
            parser.entry_pos = 1;
        } else if (parser.pstate == field_begun) {
            const std::size_t keep = !held.empty() && held.back() == '\r' ? 1 : 0;
            dropped_breaks += line_breaks(held.substr(0, held.size() - keep));
            if (keep == 1) {
                text[0] = '\r';
            }
            parser.entry_pos = keep;
        }
        parser.spaces = 0;
    }

    [[nodiscard]] std::string_view cell(Column column) const {
        const int i = index[static_cast<std::size_t>(column)];
        return i >= 0 && static_cast<std::size_t>(i) < field_count
                   ? std::string_view(fields[static_cast<std::size_t>(i)])
                   : std::string_view();
    }

    // Every line break outside quotes ends a row here (CSV_REPALL_NL), so the breaks
    // are counted where they are: "\r\n" ends one row in "\r" and an empty one in "\n".
    void row_end(int end) {
        if (too_long && error.empty()) {
            if (!header_done) {
                error = first_line_too_long();
            } else {
                problems.push_back({row_line, "",
                                    "the row is longer than " + size_text(longest_row) +
                                        ", far more than a reading holds, and is left out"});
            }
        } else if (field_count > 0 && error.empty()) {
            if (!header_done) {
                read_header();
            } else {
                read_row();
            }
        }
        field_count = 0;
        row_size = 0;
        too_long = false;
        if (end == '\n' && after_cr) {
            after_cr = false;
            return;
        }
        after_cr = end == '\r';
        line += end == '\r' || end == '\n' ? 1 : 0;
    }

    [[nodiscard]] std::string first_line_too_long() const {
        return "The first line is longer than " + size_text(longest_row) +
               ", so this is no CSV file of readings. Its first line must name the columns, "
               "for example: emitter,container,seconds";
    }

    void read_header() {
        header_done = true;
        std::string found;
        for (std::size_t i = 0; i < field_count; ++i) {
            const std::string_view name = trim(fields[i]);
            for (std::size_t c = 0; c < column_count; ++c) {
                if (same_ignoring_case(name, column_names[c])) {
                    if (index[c] >= 0) {
                        error = "The column \"" + std::string(column_names[c]) +
                                "\" is named twice in the first line. Keep one of them.";
                        return;
                    }
                    index[c] = static_cast<int>(i);
                }
            }
            if (i < 3) {
                found += (i == 0 ? "\"" : ", \"") + excerpt(name, 20) + "\"";
            }
        }
        const auto has = [this](Column c) {
            return index[static_cast<std::size_t>(c)] >= 0;
        };
        if (std::none_of(index.begin(), index.end(), [](int i) { return i >= 0; })) {
            error = "The first line names no column of readings (it reads " + found +
                    "). It must name the columns, for example: emitter,container,seconds";
            return;
        }
        const bool metered = has(col_gal_hr) || has(col_L_hr);
        const bool catching = method.kind == MethodKind::catch_;
        if (!metered && !has(col_seconds) && !(catching && method.seconds)) {
            error = catching ? "The file has no \"seconds\" column and no catch time was given. "
                               "Add a seconds column, or give the catch time in seconds."
                             : "The file has no \"seconds\" column. Its first line must name "
                               "the column of fill times, for example: emitter,container,seconds";
            return;
        }
        const bool default_volume =
            !catching && (method.volume_ml || container_volume_ml(method.container));
        if (!metered && !has(col_volume_ml) && !has(col_container) && !default_volume) {
            error = catching ? "The file has no \"volume_ml\" column of the mL caught. Add one, "
                               "for example: emitter,volume_ml"
                             : "The file has no \"container\" or \"volume_ml\" column, and no "
                               "default container was given. Add a container column, or give "
                               "the container every reading used, for example \"1 cup\".";
            return;
        }
    }

    void skip(Column column, std::string message) {
        problems.push_back(
            {row_line, column == column_count ? std::string() : std::string(column_names[column]),
             std::move(message)});
    }

    // The number in a column, or false after reporting why there is none.
    bool number(Column column, std::optional<double>& value) {
        value.reset();
        const std::string_view text = cell(column);
        if (text.empty()) {
            return true; // the common case of a column the file does not have
        }
        double parsed = 0;
        switch (parse_number(text, comma_decimal, parsed)) {
        case Parsed::number:
            value = parsed;
            return true;
        case Parsed::empty:
            return true;
        case Parsed::not_a_number:
            skip(column,
                 "\"" + excerpt(trim(text)) + "\" is not " + std::string(number_meaning(column)));
            return false;
        case Parsed::too_large:
            skip(column, "\"" + excerpt(trim(text)) + "\" is too large a number");
            return false;
        }
        return false;
    }

    // A flow given in one of two columns, or false after reporting why it is unusable.
    bool flow(Column in_gal, Column in_L, std::optional<Flow>& flow) {
        std::optional<double> gal;
        std::optional<double> litres;
        if (!number(in_gal, gal) || !number(in_L, litres)) {
            return false;
        }
        if (gal && litres) {
            skip(in_gal, "give the flow in " + std::string(column_names[in_gal]) + " or in " +
                             std::string(column_names[in_L]) + ", not in both");
            return false;
        }
        flow.reset();
        if (gal) {
            flow = Flow{*gal, FlowUnit::gal_hr};
        } else if (litres) {
            flow = Flow{*litres, FlowUnit::L_hr};
        }
        return true;
    }

    void read_row() {
        if (std::all_of(
                fields.begin(), fields.begin() + static_cast<long>(field_count),
                [](const std::string& f) { return std::all_of(f.begin(), f.end(), is_blank); })) {
            return; // a blank row, as spreadsheets leave at the end
        }
        reading.emitter.assign(without_formula_mark(cell(col_emitter)));
        reading.container.assign(without_formula_mark(trim(cell(col_container))));
        reading.note.assign(without_formula_mark(cell(col_note)));
        reading.excluded.assign(without_formula_mark(trim(cell(col_excluded))));
        if (!number(col_volume_ml, reading.volume_ml) || !number(col_seconds, reading.seconds) ||
            !flow(col_gal_hr, col_L_hr, reading.flow) ||
            !flow(col_rated_gal_hr, col_rated_L_hr, reading.rated)) {
            return;
        }
        const ReadingFlow flow = reading_flow(reading, method);
        if (flow.problem_field && reading.excluded.empty()) {
            skip(column_of(*flow.problem_field), flow.problem);
            return;
        }
        sink(row_line, reading, flow);
    }

    [[nodiscard]] Column column_of(Field field) const {
        switch (field) {
        case Field::emitter:
            return col_emitter;
        case Field::container:
            return reading.volume_ml ? col_volume_ml : col_container;
        case Field::volume_ml:
            return col_volume_ml;
        case Field::seconds:
            return col_seconds;
        case Field::flow:
            return reading.flow && reading.flow->unit == FlowUnit::L_hr ? col_L_hr : col_gal_hr;
        case Field::rated:
            return reading.rated && reading.rated->unit == FlowUnit::L_hr ? col_rated_L_hr
                                                                          : col_rated_gal_hr;
        case Field::excluded:
            return col_excluded;
        }
        return column_count;
    }

    void start() {
        // A BOM says UTF-8 and is no part of the first column's name.
        std::string_view first = header_line;
        if (first.substr(0, 3) == "\xEF\xBB\xBF") {
            first.remove_prefix(3);
        }
        const unsigned char separator = separator_of(first);
        comma_decimal = separator != ',';
        if (csv_init(&parser, CSV_APPEND_NULL | CSV_REPALL_NL) != 0) {
            throw CsvError("Not enough memory to read the file.");
        }
        csv_set_delim(&parser, separator);
        // Blanks around a field are trimmed (libcsv's own test: space and tab), but a tab
        // is a blank only where it is not the separator.
        if (separator == '\t') {
            csv_set_space_func(&parser, [](unsigned char c) { return c == ' ' ? 1 : 0; });
        }
        started = true;
        const std::string header = std::string(first);
        header_line.clear();
        parse(header);
    }

    void parse(std::string_view piece) {
        // In slices, so that a row found too long holds at most a slice more than allowed.
        constexpr std::size_t slice = 1 << 16;
        while (!piece.empty()) {
            const std::string_view part = piece.substr(0, slice);
            if (csv_parse(&parser, part.data(), part.size(), on_field, on_row_end, this) !=
                part.size()) {
                throw CsvError("Not enough memory to read the file (line " + std::to_string(line) +
                               ").");
            }
            if (!error.empty()) {
                throw CsvError(error);
            }
            limit_row();
            piece.remove_prefix(part.size());
        }
    }
};

CsvReader::CsvReader(const Method& method, RowSink sink, std::size_t longest_row)
    : state_(std::make_unique<State>(method, std::move(sink), longest_row)) {}

CsvReader::~CsvReader() {
    if (state_->started) {
        csv_free(&state_->parser);
    }
}

void CsvReader::feed(std::string_view piece) {
    State& state = *state_;
    if (!state.started) {
        // The separator is read from the whole first line.
        const auto end = piece.find_first_of("\r\n");
        const std::string_view part =
            piece.substr(0, end == std::string_view::npos ? piece.size() : end + 1);
        if (state.header_line.size() + part.size() > state.longest_row + 1) {
            throw CsvError(state.first_line_too_long());
        }
        state.header_line.append(part);
        if (end == std::string_view::npos) {
            return;
        }
        piece.remove_prefix(end + 1);
        state.start();
    }
    state.parse(piece);
}

void CsvReader::finish() {
    State& state = *state_;
    if (!state.started) {
        if (state.header_line.find_first_not_of(" \t\r\n\xEF\xBB\xBF") == std::string::npos) {
            throw CsvError("The file is empty. It must start with a line that names the "
                           "columns, for example: emitter,container,seconds");
        }
        state.start();
    }
    // A quote still open at the end swallowed the rest of the file into one field.
    // libcsv's own check of this needs its strict mode, which would stop at the first
    // stray quote instead of reading it as text, so the parser's state is asked instead.
    if (state.parser.quoted != 0 && state.parser.pstate == State::field_begun) {
        const std::size_t line = state.field_count > 0 ? state.row_line : state.line;
        state.problems.push_back({line, "",
                                  "a quote opened here is never closed, so the rest of the file "
                                  "was one field and is left out; close the quote"});
        if (!state.header_done) {
            throw CsvError("The first line opens a quote that is never closed. Close it.");
        }
        return;
    }
    csv_fini(&state.parser, State::on_field, State::on_row_end, &state);
    if (!state.error.empty()) {
        throw CsvError(state.error);
    }
    if (!state.header_done) {
        throw CsvError("The file is empty. It must start with a line that names the columns, "
                       "for example: emitter,container,seconds");
    }
}

const std::vector<CsvProblem>& CsvReader::problems() const noexcept {
    return state_->problems;
}

CsvImport read_csv(std::string_view text, const Method& method) {
    CsvImport result;
    CsvReader reader(method,
                     [&result](std::size_t line, const Reading& reading, const ReadingFlow&) {
                         result.readings.push_back(reading);
                         result.lines.push_back(line);
                     });
    reader.feed(text);
    reader.finish();
    result.skipped = reader.problems();
    return result;
}

namespace {

// Quotes a field only where it needs them: a separator, a quote, a line break, or blanks
// at either end that a reader would trim.
void put(std::string& out, std::string_view field, bool last = false) {
    const bool needs_quotes = field.find_first_of(",\"\r\n") != std::string_view::npos ||
                              (!field.empty() && (field.front() == ' ' || field.front() == '\t' ||
                                                  field.back() == ' ' || field.back() == '\t'));
    if (needs_quotes) {
        std::string quoted(field.size() * 2 + 2, '\0');
        quoted.resize(csv_write(quoted.data(), quoted.size(), field.data(), field.size()));
        out += quoted;
    } else {
        out += field;
    }
    out += last ? "\r\n" : ",";
}

// Text a person typed: never run as a formula by the spreadsheet that opens the file.
void put_text(std::string& out, std::string_view text) {
    put(out, needs_formula_mark(text) ? "'" + std::string(text) : std::string(text));
}

void put_number(std::string& out, const std::optional<double>& value) {
    put(out, value ? shortest(*value) : std::string());
}

} // namespace

std::string csv_header() {
    std::string out;
    for (std::size_t c = 0; c < column_count; ++c) {
        put(out, column_names[c]);
    }
    for (const std::string_view name :
         {"flow_gal_hr", "flow_L_hr", "percent_of_mean", "percent_of_rated"}) {
        put(out, name);
    }
    put(out, "flag", true);
    return out;
}

void append_csv_row(std::string& out, const Survey& survey, const Reading& reading,
                    const ReadingFigures& figures) {
    const bool catching = survey.method.kind == MethodKind::catch_;
    put_text(out, reading.emitter);
    // The container and times as used, so that the file stands on its own.
    std::string container = reading.container;
    std::optional<double> volume = reading.volume_ml;
    if (!catching && container.empty() && !volume && !reading.flow) {
        container = survey.method.container;
        volume = survey.method.volume_ml;
    }
    std::optional<double> seconds = reading.seconds;
    if (catching && !seconds && !reading.flow) {
        seconds = survey.method.seconds;
    }
    put_text(out, volume ? std::string() : container);
    put_number(out, volume);
    put_number(out, seconds);
    const auto flow_in = [](const std::optional<Flow>& flow, FlowUnit unit) {
        return flow && flow->unit == unit ? std::optional<double>(flow->value) : std::nullopt;
    };
    put_number(out, flow_in(reading.flow, FlowUnit::gal_hr));
    put_number(out, flow_in(reading.flow, FlowUnit::L_hr));
    const std::optional<Flow> rated = reading.rated ? reading.rated : survey.details.rated;
    put_number(out, flow_in(rated, FlowUnit::gal_hr));
    put_number(out, flow_in(rated, FlowUnit::L_hr));
    put_text(out, reading.note);
    put_text(out, reading.excluded);
    put_number(out, figures.flow_gal_hr);
    put_number(out, figures.flow_L_hr);
    put_number(out, figures.percent_of_mean);
    put_number(out, figures.percent_of_rated);
    put(out, flag_text(figures.flag), true);
}

std::string write_csv(const Survey& survey, const Analysis& analysis) {
    std::string out = csv_header();
    for (std::size_t i = 0; i < survey.readings.size(); ++i) {
        append_csv_row(out, survey, survey.readings[i], analysis.readings[i]);
    }
    return out;
}

} // namespace survey
