// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "survey/survey_csv.h"

#include "files/escape.h"
#include "flow/number_read.h"
#include "survey/words.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <csv.h>
#include <new>
#include <optional>

namespace survey {

namespace {

// The columns the reader reads are the entered fields, in their order.
constexpr std::size_t column_count = entered_field_names.size();
static_assert(column_count == csv_read_column_count);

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

// A cell into a reading's text: clear() for the empty cell that most rows have in most
// columns, where assign() would take its long way, once a row.
void set_text(std::string& to, std::string_view text) {
    if (text.empty()) {
        to.clear();
    } else {
        to.assign(text);
    }
}

} // namespace

std::optional<CsvColumn> csv_column(std::string_view name) noexcept {
    name = trim(name);
    for (std::size_t c = 0; c < csv_column_names.size(); ++c) {
        if (same_ignoring_case(name, csv_column_names[c])) {
            return static_cast<CsvColumn>(c);
        }
    }
    return std::nullopt;
}

std::string csv_read_columns_text() {
    std::string text;
    for (std::size_t c = 0; c < csv_read_column_count; ++c) {
        text += (c == 0 ? "" : ", ") + std::string(csv_column_names[c]);
    }
    return text;
}

Parsed parse_number(std::string_view text, bool comma_decimal, double& value) {
    text = trim(text);
    if (text.empty()) {
        return Parsed::empty;
    }
    // A longer text is refused unread: no reading is written with 64 characters.
    constexpr std::size_t longest = 63;
    if (text.size() > longest) {
        return Parsed::not_a_number;
    }
    // "." always, and "," where the file's separator leaves it to the numbers: a text
    // with a comma is read with the comma as its separator, so "1.000,5" is no number.
    const bool comma =
        comma_decimal && std::any_of(text.begin(), text.end(), [](char c) { return c == ','; });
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

std::optional<bool> parse_filled(std::string_view text) {
    text = trim(text);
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

namespace {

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
    CsvTexts texts;
    csv_parser parser{};
    std::vector<CsvProblem> problems;

    bool started = false;     // the header line has been seen whole and the parser set up
    bool header_done = false; // the header row has been read
    std::string header_line;  // the first line, gathered until its end
    bool comma_decimal = false;
    std::array<int, column_count> index{};
    // By position, whether a field is read: the columns named, less the texts left out.
    // Empty until the header is read, whose fields are all needed.
    std::vector<char> read_at;

    // Only a quoted field holds line breaks; a slice of the file that has no quote and
    // starts outside a quoted field holds none, and its fields are not searched for them.
    bool quoted_fields = true;

    std::size_t line = 1;            // the line the parser is on
    bool after_cr = false;           // the last event was a row ended by "\r"
    std::size_t row_line = 1;        // the line the current row starts on
    std::vector<std::string> fields; // those read_at names; the others keep old text
    std::size_t field_count = 0;
    bool blank_row = true; // every field so far is empty or blanks
    Reading reading;
    std::string error; // a CsvError to throw once the parser returns

    // A row longer than longest_row: its text is dropped as it comes, only its line
    // breaks are counted, and it is reported once it ends.
    std::size_t row_size = 0; // the text and separators of the fields ended so far
    bool too_long = false;
    std::size_t dropped_breaks = 0; // line breaks in text dropped before its field ended

    State(const Method& m, RowSink s, std::size_t longest, CsvTexts t)
        : method(m), sink(std::move(s)), longest_row(longest), texts(t) {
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
        line += (quoted_fields ? line_breaks(text) : 0) + dropped_breaks;
        dropped_breaks = 0;
        after_cr = false;
        row_size += text.size() + 1;
        if (row_size > longest_row) {
            drop_row();
        }
        blank_row = blank_row && std::all_of(text.begin(), text.end(), is_blank);
        const bool read = read_at.empty() || (field_count < read_at.size() && read_at[field_count]);
        if (!too_long && read) {
            if (field_count >= fields.size()) {
                fields.resize(field_count + 1);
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

    [[nodiscard]] std::string_view cell(EnteredField column) const {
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
                                        ", far more than a reading holds, and is left out",
                                    true});
            }
        } else if (field_count > 0 && error.empty()) {
            if (!header_done) {
                read_header();
            } else {
                read_row();
            }
        }
        field_count = 0;
        blank_row = true;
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
                if (same_ignoring_case(name, entered_field_names[c])) {
                    if (index[c] >= 0) {
                        error = "The column \"" + std::string(entered_field_names[c]) +
                                "\" is named twice in the first line. Keep one of them.";
                        return;
                    }
                    index[c] = static_cast<int>(i);
                }
            }
            if (i < 3) {
                found += (i == 0 ? "\"" : ", \"") + files::excerpt(name, 20) + "\"";
            }
        }
        for (std::size_t c = 0; c < column_count; ++c) {
            const bool left_out = texts == CsvTexts::figures_only &&
                                  (static_cast<EnteredField>(c) == EnteredField::emitter ||
                                   static_cast<EnteredField>(c) == EnteredField::note);
            if (index[c] >= 0 && !left_out) {
                read_at.resize(std::max(read_at.size(), static_cast<std::size_t>(index[c]) + 1));
                read_at[static_cast<std::size_t>(index[c])] = 1;
            }
        }
        const auto has = [this](EnteredField c) {
            return index[static_cast<std::size_t>(c)] >= 0;
        };
        if (std::none_of(index.begin(), index.end(), [](int i) { return i >= 0; })) {
            error = "The first line names no column of readings (it reads " + found +
                    "). It must name the columns, for example: emitter,container,seconds";
            return;
        }
        const bool metered = has(EnteredField::gal_hr) || has(EnteredField::L_hr);
        const bool catching = method.kind == MethodKind::catch_;
        if (!metered && !has(EnteredField::seconds) && !(catching && method.seconds)) {
            error = catching ? "The file has no \"seconds\" column and no catch time was given. "
                               "Add a seconds column, or give the catch time in seconds."
                             : "The file has no \"seconds\" column. Its first line must name "
                               "the column of fill times, for example: emitter,container,seconds";
            return;
        }
        // A fill-time file needs no container column: without one the readings use the
        // survey's container, or default_container.
        if (catching && !metered && !has(EnteredField::volume_ml) &&
            !has(EnteredField::container)) {
            error = "The file has no \"volume_ml\" column of the mL caught. Add one, for example: "
                    "emitter,volume_ml";
            return;
        }
    }

    // The number in a column; text that is no number is kept in the reading's
    // entered_text, where the analysis finds it and says why.
    void number(EnteredField column, std::optional<double>& value) {
        value.reset();
        const std::string_view text = cell(column);
        if (text.empty()) {
            return; // the common case of a column the file does not have
        }
        double parsed = 0;
        switch (parse_number(text, comma_decimal, parsed)) {
        case Parsed::number:
            value = parsed;
            return;
        case Parsed::empty:
            return;
        case Parsed::not_a_number:
        case Parsed::too_large:
            keep_typed(column, without_formula_mark(trim(text)));
            return;
        }
    }

    // Kept out of number() and flow(), which run for every cell of a million rows: its
    // strings would cost them even when no text is kept.
    [[gnu::cold]] void keep_typed(EnteredField column, std::string_view text) {
        reading.entered_text[column] = text;
    }

    // A flow given in one of two columns; given in both, the gal/hr one is kept as the
    // flow and the other as entered text, which makes the reading unusable.
    void flow(EnteredField in_gal, EnteredField in_L, std::optional<Flow>& flow) {
        std::optional<double> gal;
        std::optional<double> litres;
        number(in_gal, gal);
        number(in_L, litres);
        flow.reset();
        if (gal) {
            flow = Flow{*gal, FlowUnit::gal_hr};
            if (litres) {
                keep_typed(in_L, trim(cell(in_L)));
            }
        } else if (litres) {
            flow = Flow{*litres, FlowUnit::L_hr};
        }
    }

    // Every row but a blank one becomes a reading: one that cannot be used is kept with
    // what was typed, and its problem is reported with its line and column.
    void read_row() {
        if (blank_row) {
            return; // a blank row, as spreadsheets leave at the end
        }
        reading.entered_text.clear();
        if (texts == CsvTexts::all) {
            set_text(reading.emitter, without_formula_mark(cell(EnteredField::emitter)));
            set_text(reading.note, without_formula_mark(cell(EnteredField::note)));
        }
        set_text(reading.container, without_formula_mark(trim(cell(EnteredField::container))));
        set_text(reading.excluded, without_formula_mark(trim(cell(EnteredField::excluded))));
        number(EnteredField::volume_ml, reading.volume_ml);
        number(EnteredField::seconds, reading.seconds);
        flow(EnteredField::gal_hr, EnteredField::L_hr, reading.flow);
        flow(EnteredField::rated_gal_hr, EnteredField::rated_L_hr, reading.rated);
        const std::optional<bool> filled = parse_filled(cell(EnteredField::filled));
        reading.filled = filled.value_or(true);
        if (!filled) {
            reading.entered_text[EnteredField::filled] = trim(cell(EnteredField::filled));
        }
        const ReadingFlow flow = reading_flow(reading, method);
        if (flow.problem_field && reading.excluded.empty()) {
            problems.push_back(
                {row_line, std::string(field_name(entered_field(reading, *flow.problem_field))),
                 flow.problem});
        }
        sink(row_line, reading, flow);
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
            quoted_fields = parser.quoted != 0 || part.find('"') != std::string_view::npos;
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

CsvReader::CsvReader(const Method& method, RowSink sink, std::size_t longest_row, CsvTexts texts)
    : state_(std::make_unique<State>(method, std::move(sink), longest_row, texts)) {}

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
                                  "was one field and is left out; close the quote",
                                  true});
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
    result.problems = reader.problems();
    for (const CsvProblem& problem : result.problems) {
        if (problem.left_out) {
            result.skipped.push_back(problem);
        }
    }
    return result;
}

std::vector<std::vector<std::string>> read_table(std::string_view text, char separator) {
    struct Table {
        std::vector<std::vector<std::string>> rows;
        std::vector<std::string> row;
        bool after_cr = false; // the last row ended in "\r": a "\n" next ends no row
    } table;
    csv_parser parser{};
    // Every line break ends a row (CSV_REPALL_NL), so that an empty line is a row too.
    if (csv_init(&parser, CSV_REPALL_NL) != 0) {
        throw std::bad_alloc();
    }
    csv_set_delim(&parser, static_cast<unsigned char>(separator));
    csv_set_space_func(&parser, [](unsigned char) { return 0; }); // blanks are text
    const auto on_field = [](void* data, std::size_t length, void* self) {
        auto& to = *static_cast<Table*>(self);
        to.row.emplace_back(data == nullptr ? "" : static_cast<const char*>(data),
                            data == nullptr ? 0 : length);
        to.after_cr = false;
    };
    const auto on_row_end = [](int end, void* self) {
        auto& to = *static_cast<Table*>(self);
        const bool second_of_crlf = end == '\n' && to.after_cr && to.row.empty();
        to.after_cr = end == '\r';
        if (second_of_crlf || (end == -1 && to.row.empty())) {
            return;
        }
        if (to.row.empty()) {
            to.row.emplace_back(); // an empty line
        }
        to.rows.push_back(std::move(to.row));
        to.row.clear();
    };
    const std::size_t parsed =
        csv_parse(&parser, text.data(), text.size(), on_field, on_row_end, &table);
    if (parsed == text.size()) {
        csv_fini(&parser, on_field, on_row_end, &table);
    }
    csv_free(&parser);
    if (parsed != text.size()) {
        throw std::bad_alloc(); // libcsv fails only for want of memory outside strict mode
    }
    return std::move(table.rows);
}

std::string write_table(const std::vector<std::vector<std::string>>& rows, char separator) {
    std::string out;
    const char special[] = {separator, '"', '\r', '\n', '\0'};
    for (const std::vector<std::string>& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            const std::string& cell = row[i];
            if (i > 0) {
                out += separator;
            }
            if (cell.find_first_of(special) == std::string::npos) {
                out += cell;
                continue;
            }
            std::string quoted(cell.size() * 2 + 2, '\0');
            quoted.resize(csv_write(quoted.data(), quoted.size(), cell.data(), cell.size()));
            out += quoted;
        }
        out += '\n';
    }
    return out;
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
void put_text(std::string& out, std::string_view text, bool last = false) {
    put(out, needs_formula_mark(text) ? "'" + std::string(text) : std::string(text), last);
}

void put_number(std::string& out, const std::optional<double>& value) {
    put(out, value ? shortest(*value) : std::string());
}

// A number, or what was typed in its column that is no number, so that it reads back.
void put_entered(std::string& out, const Reading& reading, EnteredField column,
                 const std::optional<double>& value) {
    const auto typed = reading.entered_text.find(column);
    if (typed != reading.entered_text.end()) {
        put_text(out, typed->second);
    } else {
        put_number(out, value);
    }
}

} // namespace

std::string csv_header() {
    std::string out;
    for (std::size_t c = 0; c < csv_column_names.size(); ++c) {
        put(out, csv_column_names[c], c + 1 == csv_column_names.size());
    }
    return out;
}

void append_csv_row(std::string& out, const Survey& survey, const Reading& reading,
                    const ReadingFigures& figures) {
    const bool catching = survey.method.kind == MethodKind::catch_;
    put_text(out, reading.emitter);
    // The container and times as used, so that the file stands on its own.
    const bool unfilled = !catching && !reading.filled && !reading.flow;
    std::string container = reading.container;
    std::optional<double> volume = reading.volume_ml;
    if (!catching && !unfilled && container.empty() && !volume && !reading.flow) {
        container = container_in_use(survey.method);
        volume = survey.method.volume_ml;
    }
    std::optional<double> seconds = reading.seconds;
    if (catching && !seconds && !reading.flow) {
        seconds = survey.method.seconds;
    }
    if (unfilled && !seconds) {
        seconds = survey.method.give_up_seconds;
    }
    put_text(out, volume ? std::string() : container);
    put_entered(out, reading, EnteredField::volume_ml, volume);
    put_entered(out, reading, EnteredField::seconds, seconds);
    const auto flow_in = [](const std::optional<Flow>& flow, FlowUnit unit) {
        return flow && flow->unit == unit ? std::optional<double>(flow->value) : std::nullopt;
    };
    put_entered(out, reading, EnteredField::gal_hr, flow_in(reading.flow, FlowUnit::gal_hr));
    put_entered(out, reading, EnteredField::L_hr, flow_in(reading.flow, FlowUnit::L_hr));
    const std::optional<Flow> rated = reading.rated ? reading.rated : survey.details.rated;
    put_entered(out, reading, EnteredField::rated_gal_hr, flow_in(rated, FlowUnit::gal_hr));
    put_entered(out, reading, EnteredField::rated_L_hr, flow_in(rated, FlowUnit::L_hr));
    put_text(out, reading.note);
    put_text(out, reading.excluded);
    const auto typed_filled = reading.entered_text.find(EnteredField::filled);
    put_text(out, typed_filled != reading.entered_text.end() ? typed_filled->second
                  : reading.filled                           ? std::string()
                                                             : std::string("no"));
    put_number(out, figures.flow_gal_hr);
    put_number(out, figures.flow_L_hr);
    put_number(out, figures.percent_of_mean);
    put_number(out, figures.percent_of_rated);
    put(out, flag_text(figures.flag));
    put_text(out, figures.problem, true);
}

std::string write_csv(const Survey& survey, const Analysis& analysis) {
    std::string out = csv_header();
    for (std::size_t i = 0; i < survey.readings.size(); ++i) {
        append_csv_row(out, survey, survey.readings[i], analysis.readings[i]);
    }
    return out;
}

} // namespace survey
