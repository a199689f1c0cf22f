// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "survey/csv_reader.h"

#include "files/escape.h"
#include "survey/csv_columns.h"
#include "survey/entry.h"
#include "text/translate.h"

#include <algorithm>
#include <array>
#include <csv.h>

namespace survey {

namespace {

// The columns the reader reads are the entered fields, in their order.
constexpr std::size_t column_count = entered_field_names.size();

bool is_blank(char c) {
    return c == ' ' || c == '\t';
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

// A cell into a reading's text: clear() for the empty cell that most rows have in most
// columns, where assign() would take its long way, once a row.
void set_text(std::string& to, std::string_view text) {
    if (text.empty()) {
        to.clear();
    } else {
        to.assign(text);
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
    return bytes % mib == 0 ? text::fill(text::tr("%1 MiB"), {std::to_string(bytes / mib)})
                            : text::fill(text::tr("%1 bytes"), {std::to_string(bytes)});
}

std::string empty_file_text() {
    return text::tr("The file is empty. It must start with a line that names the columns, for "
                    "example: emitter,container,seconds");
}

// A problem whose sentence `says` gives in the reader's language, and again in English
// for the files.
template <typename Says>
CsvProblem problem_of(std::size_t line, std::string column, const Says& says, bool left_out) {
    CsvProblem problem{line, std::move(column), says(), {}, left_out};
    if (text::messages_untranslated()) {
        problem.message_in_english = problem.message;
    } else {
        const text::InEnglish english;
        problem.message_in_english = says();
    }
    return problem;
}

} // namespace

std::string CsvProblem::text() const {
    if (column.empty()) {
        // TRANSLATORS: %1 is a line number of a CSV file, %2 what is wrong with that row.
        return text::fill(text::tr("line %1: %2"), {std::to_string(line), message});
    }
    // TRANSLATORS: %1 is a line number of a CSV file, %2 a column's name as the file
    // names it ("seconds"), %3 what is wrong with that cell.
    return text::fill(text::tr("line %1, %2: %3"), {std::to_string(line), column, message});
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

    // With CsvTexts::with_other_columns, by position in the header, the column's number
    // among other.names, or -1 for one of the survey's own.
    std::vector<int> other_at;
    OtherColumns other;
    OtherCells other_cells;
    std::vector<std::string> unknown; // the header's names of no column it knows
    // The unit a pressure column names ("pressure_psi"), when it names one.
    std::optional<PressureUnit> pressure_unit_in_name;
    // The rows of a pressure and no measurement: few, so kept as they come.
    std::vector<PressureReading> pressures;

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
                problems.push_back(problem_of(
                    row_line, "",
                    [this] {
                        // TRANSLATORS: %1 is a size: "1 MiB".
                        return text::fill(text::tr("the row is longer than %1, far more than a "
                                                   "reading holds, and is left out"),
                                          {size_text(longest_row)});
                    },
                    true));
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
        // TRANSLATORS: %1 is a size: "1 MiB". The column names stay as they are.
        return text::fill(text::tr("The first line is longer than %1, so this is no CSV file of "
                                   "readings. Its first line must name the columns, for "
                                   "example: emitter,container,seconds"),
                          {size_text(longest_row)});
    }

    void read_header() {
        header_done = true;
        std::string found;
        std::optional<std::size_t> last_own; // the last of the survey's own columns so far
        for (std::size_t i = 0; i < field_count; ++i) {
            const std::string_view name = without_blanks(fields[i]);
            std::optional<CsvColumn> column = csv_column(name);
            if (const std::optional<PressureUnit> unit = pressure_column_unit(name)) {
                column = EnteredField::pressure;
                if (index[static_cast<std::size_t>(EnteredField::pressure)] < 0) {
                    pressure_unit_in_name = unit;
                }
            }
            if (const auto* entered = column ? std::get_if<EnteredField>(&*column) : nullptr) {
                const auto c = static_cast<std::size_t>(*entered);
                if (index[c] >= 0) {
                    error = *entered == EnteredField::pressure
                                ? text::tr("The first line names more than one column of "
                                           "pressures. Keep one of them.")
                                // TRANSLATORS: %1 is a column's name as the file names it.
                                : text::fill(text::tr("The column \"%1\" is named twice in the "
                                                      "first line. Keep one of them."),
                                             {entered_field_names[c]});
                    return;
                }
                index[c] = static_cast<int>(i);
            }
            if (!column && !name.empty()) {
                unknown.emplace_back(name);
            }
            if (texts == CsvTexts::with_other_columns) {
                other_at.push_back(column ? -1 : static_cast<int>(other.names.size()));
                if (!column) {
                    other.names.emplace_back(name);
                    other.after.push_back(last_own);
                }
            }
            if (column) {
                last_own = own_column_number(*column);
            }
            if (i < 3) {
                found += (i == 0 ? "\"" : ", \"") + files::excerpt(name, 20) + "\"";
            }
        }
        for (std::size_t c = 0; c < column_count && texts != CsvTexts::with_other_columns; ++c) {
            const bool left_out = texts == CsvTexts::figures_and_labels &&
                                  static_cast<EnteredField>(c) == EnteredField::note;
            if (index[c] >= 0 && !left_out) {
                read_at.resize(std::max(read_at.size(), static_cast<std::size_t>(index[c]) + 1));
                read_at[static_cast<std::size_t>(index[c])] = 1;
            }
        }
        const auto has = [this](EnteredField c) {
            return index[static_cast<std::size_t>(c)] >= 0;
        };
        if (std::none_of(index.begin(), index.end(), [](int i) { return i >= 0; })) {
            // TRANSLATORS: %1 is the first line's first names, each in quotes: "\"a\", \"b\"".
            error = text::fill(text::tr("The first line names no column of readings (it reads "
                                        "%1). It must name the columns, for example: "
                                        "emitter,container,seconds"),
                               {found});
            return;
        }
        const bool metered = has(EnteredField::gal_hr) || has(EnteredField::L_hr);
        const bool catching = method.kind == MethodKind::catch_;
        if (!metered && !has(EnteredField::seconds) && !(catching && method.seconds)) {
            error = catching ? text::tr("The file has no \"seconds\" column and no catch time was "
                                        "given. Add a seconds column, or give the catch time in "
                                        "seconds.")
                             : text::tr("The file has no \"seconds\" column. Its first line must "
                                        "name the column of fill times, for example: "
                                        "emitter,container,seconds");
            return;
        }
        // A fill-time file needs no container column: without one the readings use the
        // survey's container, or default_container.
        if (catching && !metered && !has(EnteredField::volume_ml) &&
            !has(EnteredField::container)) {
            error = text::tr("The file has no \"volume_ml\" column of the mL caught. Add one, "
                             "for example: emitter,volume_ml");
            return;
        }
        if (has(EnteredField::pressure) && !pressure_unit_in_name &&
            !has(EnteredField::pressure_unit)) {
            // TRANSLATORS: %1 lists the units: "psi, kPa, bar or m (metres of water head)".
            error = text::fill(text::tr("The file has a \"pressure\" column but no "
                                        "\"pressure_unit\" column. Add one whose cells give %1, "
                                        "or name the unit in the column's name, for example "
                                        "pressure_psi."),
                               {pressure_units_text()});
            return;
        }
        if (pressure_unit_in_name && has(EnteredField::pressure_unit)) {
            error = text::tr("The pressure column names its unit, and a \"pressure_unit\" column "
                             "gives one too. Keep one of them.");
            return;
        }
    }

    // A cell read as typed text is (enter_text), the apostrophe the writer puts before
    // a formula taken off. The reading's fields were emptied for the row, so the empty
    // cell of a column the file does not have, the common case, needs no reading.
    void enter(EnteredField field) {
        const std::string_view text = cell(field);
        if (!text.empty()) {
            enter_text(reading, field, without_formula_mark(text), comma_decimal);
        }
    }

    // A flow given in one of two columns; given in both, the gal/hr one is kept as the
    // flow and the other as entered text, which makes the reading unusable.
    void flow(EnteredField in_gal, EnteredField in_L, std::optional<Flow>& flow) {
        enter(in_gal);
        const std::optional<Flow> gal = flow;
        enter(in_L);
        if (gal && flow != gal) {
            flow = gal;
            keep_litres(in_L);
        }
    }

    // Kept out of flow(), which runs for every row of a million: its string would cost
    // every row even when no text is kept.
    [[gnu::cold]] void keep_litres(EnteredField in_L) {
        reading.entered_text[in_L] = without_blanks(cell(in_L));
    }

    // Every row but a blank one becomes a reading: one that cannot be used is kept with
    // what was typed, and its problem is reported with its line and column.
    void read_row() {
        if (blank_row) {
            return; // a blank row, as spreadsheets leave at the end
        }
        reading.entered_text.clear();
        reading.volume_ml.reset();
        reading.seconds.reset();
        reading.flow.reset();
        reading.rated.reset();
        reading.position.reset();
        reading.pressure.reset();
        reading.filled = true;
        set_text(reading.emitter, without_formula_mark(cell(EnteredField::emitter)));
        if (texts != CsvTexts::figures_and_labels) {
            set_text(reading.note, without_formula_mark(cell(EnteredField::note)));
        }
        set_text(reading.container,
                 without_formula_mark(without_blanks(cell(EnteredField::container))));
        set_text(reading.excluded,
                 without_formula_mark(without_blanks(cell(EnteredField::excluded))));
        enter(EnteredField::volume_ml);
        enter(EnteredField::seconds);
        flow(EnteredField::gal_hr, EnteredField::L_hr, reading.flow);
        flow(EnteredField::rated_gal_hr, EnteredField::rated_L_hr, reading.rated);
        enter(EnteredField::filled);
        set_text(reading.lateral,
                 without_formula_mark(without_blanks(cell(EnteredField::lateral))));
        enter(EnteredField::position);
        if (index[static_cast<std::size_t>(EnteredField::pressure)] >= 0) {
            read_pressure();
            if (is_pressure_reading()) {
                keep_pressure_reading();
                return;
            }
        }
        if (texts == CsvTexts::with_other_columns) {
            read_other_cells();
        }
        const ReadingFlow flow = reading_flow(reading, method);
        if (flow.problem_field && reading.excluded.empty()) {
            problems.push_back(
                {row_line, std::string(field_name(entered_field(reading, *flow.problem_field))),
                 flow.problem, flow.problem_in_english});
        }
        sink(row_line, reading, flow);
    }

    // The pressure and its unit, from the unit's column or the pressure column's name. A
    // pressure without a unit is kept as typed, which makes it unusable.
    [[gnu::cold]] void read_pressure() {
        enter(EnteredField::pressure);
        if (pressure_unit_in_name) {
            if (reading.pressure) {
                reading.pressure->unit = *pressure_unit_in_name;
            }
            return;
        }
        enter(EnteredField::pressure_unit);
        if (reading.pressure && without_blanks(cell(EnteredField::pressure_unit)).empty()) {
            reading.entered_text[EnteredField::pressure] =
                without_blanks(without_formula_mark(cell(EnteredField::pressure)));
            reading.pressure.reset();
        }
    }

    // A row with a pressure and nothing measured: no volume, seconds or flow, nor text
    // typed for them.
    [[nodiscard]] bool is_pressure_reading() const {
        const auto typed = [this](EnteredField field) {
            return reading.entered_text.contains(field);
        };
        return (reading.pressure || typed(EnteredField::pressure)) && !reading.volume_ml &&
               !reading.seconds && !reading.flow && !typed(EnteredField::volume_ml) &&
               !typed(EnteredField::seconds) && !typed(EnteredField::gal_hr) &&
               !typed(EnteredField::L_hr);
    }

    void keep_pressure_reading() {
        PressureReading pressure;
        pressure.label = reading.emitter;
        pressure.lateral = reading.lateral;
        pressure.position = reading.position;
        if (reading.pressure) {
            pressure.value = reading.pressure->value;
            pressure.unit = reading.pressure->unit;
        }
        pressure.note = reading.note;
        for (const EnteredField field :
             {EnteredField::position, EnteredField::pressure, EnteredField::pressure_unit}) {
            if (const auto typed = reading.entered_text.find(field);
                typed != reading.entered_text.end()) {
                pressure.entered_text[field] = typed->second;
            }
        }
        pressures.push_back(std::move(pressure));
    }

    // The row's cells in the columns that are not the survey's own. Fields past the
    // header's are kept too, in unnamed columns after the last of the survey's own.
    void read_other_cells() {
        other_cells.clear();
        const std::size_t named = other.names.size() - unnamed_columns;
        for (std::size_t i = 0; i < field_count; ++i) {
            std::size_t column = named + (i - std::min(i, other_at.size()));
            if (i < other_at.size()) {
                if (other_at[i] < 0) {
                    continue;
                }
                column = static_cast<std::size_t>(other_at[i]);
            }
            while (column >= other.names.size()) {
                other.names.emplace_back();
                other.after.emplace_back(own_column_count - 1);
                ++unnamed_columns;
            }
            if (column >= other_cells.size()) {
                other_cells.resize(column + 1);
            }
            other_cells[column] = without_formula_mark(fields[i]);
        }
    }
    std::size_t unnamed_columns = 0; // added for fields past the header's

    void start() {
        // A BOM says UTF-8 and is no part of the first column's name.
        std::string_view first = header_line;
        if (first.substr(0, 3) == "\xEF\xBB\xBF") {
            first.remove_prefix(3);
        }
        const unsigned char separator = separator_of(first);
        comma_decimal = separator != ',';
        if (csv_init(&parser, CSV_APPEND_NULL | CSV_REPALL_NL) != 0) {
            throw CsvError(text::tr("Not enough memory to read the file."));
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
                throw CsvError(text::fill(text::tr("Not enough memory to read the file (line %1)."),
                                          {std::to_string(line)}));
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
            throw CsvError(empty_file_text());
        }
        state.start();
    }
    // A quote still open at the end swallowed the rest of the file into one field.
    // libcsv's own check of this needs its strict mode, which would stop at the first
    // stray quote instead of reading it as text, so the parser's state is asked instead.
    if (state.parser.quoted != 0 && state.parser.pstate == State::field_begun) {
        const std::size_t line = state.field_count > 0 ? state.row_line : state.line;
        state.problems.push_back(problem_of(
            line, "",
            [] {
                return std::string(text::tr("a quote opened here is never closed, so the rest "
                                            "of the file was one field and is left out; close "
                                            "the quote"));
            },
            true));
        if (!state.header_done) {
            throw CsvError(
                text::tr("The first line opens a quote that is never closed. Close it."));
        }
        return;
    }
    csv_fini(&state.parser, State::on_field, State::on_row_end, &state);
    if (!state.error.empty()) {
        throw CsvError(state.error);
    }
    if (!state.header_done) {
        throw CsvError(empty_file_text());
    }
}

const std::vector<CsvProblem>& CsvReader::problems() const noexcept {
    return state_->problems;
}

const OtherColumns& CsvReader::other_columns() const noexcept {
    return state_->other;
}

const std::vector<std::string>& CsvReader::unknown_columns() const noexcept {
    return state_->unknown;
}

const OtherCells& CsvReader::other_cells() const noexcept {
    return state_->other_cells;
}

const std::vector<PressureReading>& CsvReader::pressures() const noexcept {
    return state_->pressures;
}

CsvImport read_csv(std::string_view text, const Method& method) {
    CsvImport result;
    const CsvReader* from = nullptr;
    CsvReader reader(
        method,
        [&result, &from](std::size_t line, const Reading& reading, const ReadingFlow&) {
            result.readings.push_back(reading);
            result.lines.push_back(line);
            result.other_cells.push_back(from->other_cells());
        },
        longest_csv_row, CsvTexts::with_other_columns);
    from = &reader;
    reader.feed(text);
    reader.finish();
    result.problems = reader.problems();
    result.other_columns = reader.other_columns();
    result.pressures = reader.pressures();
    for (const CsvProblem& problem : result.problems) {
        if (problem.left_out) {
            result.skipped.push_back(problem);
        }
    }
    return result;
}

} // namespace survey
