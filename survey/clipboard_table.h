// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Tables as a spreadsheet copies them to the clipboard, read and written with libcsv.

#include <string>
#include <string_view>
#include <vector>

namespace survey {

// A table as a spreadsheet copies it to the clipboard, with one separator (a tab there):
// a cell ends at the separator, a row at a line break ("\n", "\r\n" or a lone "\r"), and
// a cell holding the separator, a quote or a line break comes in quotes with its quotes
// doubled. Cells keep their blanks; an empty line is a row of one empty cell; a quote
// never closed takes the rest of the text into its cell. What the cells mean is the
// caller's: the header's names through csv_column (csv_columns.h), the numbers through
// parse_number (entry.h).
[[nodiscard]] std::vector<std::vector<std::string>> read_table(std::string_view text,
                                                               char separator = '\t');
// The rows back as read_table reads them: each row's cells joined by the separator and
// ended by "\n", quoted where read_table needs the quotes.
[[nodiscard]] std::string write_table(const std::vector<std::vector<std::string>>& rows,
                                      char separator = '\t');

} // namespace survey
