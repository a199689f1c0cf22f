// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Text quoted in messages: cut to a length, and nothing in it a terminal would obey.

#include "files/escape.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using files::Quotes;

// Each row is one call of files::excerpt and the text it must return. max_characters counts
// characters, not bytes: the two-byte row keeps two characters, which is three bytes. quotes
// chooses whether excerpt wraps the result in double quotes.
struct ExcerptRow {
    const char* name;
    std::string text;
    std::size_t max_characters;
    Quotes quotes;
    std::string shown;
};

// gtest calls this to print a failing parameter, so the report names the row instead of writing
// out its raw text with the control bytes in it.
void PrintTo(const ExcerptRow& row, std::ostream* out) {
    *out << row.name;
}

class Excerpts : public testing::TestWithParam<ExcerptRow> {};

TEST_P(Excerpts, AreCutAndEscaped) {
    const ExcerptRow& row = GetParam();
    EXPECT_EQ(files::excerpt(row.text, row.max_characters, row.quotes), row.shown) << row.text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Excerpts,
    testing::Values(
        ExcerptRow{"as_long_as_the_limit_is_whole", "abc", 3, Quotes::left_to_caller, "abc"},
        ExcerptRow{"one_longer_is_cut", "abcd", 3, Quotes::left_to_caller, "abc..."},
        ExcerptRow{"a_character_of_two_bytes_counts_once", "s\xC3\xBC\xC3\x9F", 2,
                   Quotes::left_to_caller, "s\xC3\xBC..."},
        ExcerptRow{"controls_by_name_or_in_hex", "a\tb\nc\r\x1B\a", 60, Quotes::left_to_caller,
                   "a\\tb\\nc\\r\\x1B\\x07"},
        ExcerptRow{"quotes_left_to_the_caller_stay_as_typed", "a\"b\\c", 60, Quotes::left_to_caller,
                   "a\"b\\c"},
        ExcerptRow{"added_quotes_escape_the_quote_and_the_backslash", "a\"b\\c", 40, Quotes::added,
                   "\"a\\\"b\\\\c\""},
        ExcerptRow{"added_quotes_write_every_control_in_hex", "a\tb\n", 40, Quotes::added,
                   "\"a\\x09b\\x0A\""},
        ExcerptRow{"added_quotes_close_after_the_cut", std::string(41, 'x'), 40, Quotes::added,
                   "\"" + std::string(40, 'x') + "...\""},
        ExcerptRow{"c1_and_bytes_that_are_not_utf8_in_either_form", "\xC2\x9B\xFF", 40,
                   Quotes::added, "\"\\u009B\\xFF\""},
        // "L1-E07" + U+202E read "% 201 70E-1L" around the figures after it.
        ExcerptRow{"direction_controls_and_invisible_characters",
                   "L1-E07\u202E \u2066\u2069\u200B\u200F\u061C\uFEFF", 40, Quotes::left_to_caller,
                   "L1-E07\\u202E \\u2066\\u2069\\u200B\\u200F\\u061C\\uFEFF"},
        ExcerptRow{"their_neighbours_kept", "\u200A\u2010\u2029\u206A\u00A0\u061B", 40,
                   Quotes::left_to_caller, "\u200A\u2010\u2029\u206A\u00A0\u061B"},
        ExcerptRow{"empty", "", 40, Quotes::added, "\"\""}),
    RowName());

// visible escapes only the characters that reorder or hide text and leaves other non-ASCII text as
// typed.
TEST(Visible, EscapesWhatReordersOrHidesTheTextAroundIt) {
    EXPECT_EQ(files::visible("L1-E07\u202E 102 %"), "L1-E07\\u202E 102 %");
    EXPECT_EQ(files::visible("\u0631\u0633\u0645"), "\u0631\u0633\u0645"); // Arabic kept
}

// as_seen drops the hidden characters instead of escaping them, and keeps non-ASCII letters and
// bytes that are not UTF-8 unchanged.
TEST(AsSeen, LeavesOutOnlyWhatCannotBeSeen) {
    EXPECT_EQ(files::as_seen("L1\u200B-E07\u202E"), "L1-E07");
    EXPECT_EQ(files::as_seen("S\u00FCd \xFF"), "S\u00FCd \xFF");
}

} // namespace
