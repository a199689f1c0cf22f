// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "survey/clipboard_table.h"

#include <csv.h>
#include <new>

namespace survey {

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

} // namespace survey
