// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Text read from a file, made safe to show to a person: control characters a terminal
// would obey (ESC, BEL, the C1 range U+0080 to U+009F), the characters that reorder or
// hide the text around them (see reorders_or_hides) and bytes that are not UTF-8 become
// visible escapes such as \x1B, \u009B, \u202E and \xFF; tab, line feed and carriage
// return read \t, \n and \r. Everything else is kept as it is.

#include <cstddef>
#include <string>
#include <string_view>

namespace files {

// The direction controls and invisible characters that can make a label read as another
// or reorder the figures beside it: U+061C, U+200B to U+200F, U+202A to U+202E, U+2066
// to U+2069 and U+FEFF.
[[nodiscard]] constexpr bool reorders_or_hides(char32_t c) noexcept {
    return c == 0x061C || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

// The text without those characters: how it looks, for telling whether two labels look
// the same ("L1-E07" and "L1-E07\u200B").
[[nodiscard]] std::string as_seen(std::string_view text);

// The whole text, escaped: for a report shown on a terminal.
[[nodiscard]] std::string visible(std::string_view text);

// How excerpt() marks where the text begins and ends.
enum class Quotes {
    // Not at all: the caller puts its own quotes around it, "\"" + excerpt(text) + "\"".
    // Tab, line feed and carriage return read \t, \n and \r, as in visible().
    left_to_caller,
    // In double quotes, the text's own quotes and backslashes escaped (\" and \\) and every
    // control character in hex, a tab too: a"b<tab>c reads "a\"b\x09c".
    added,
};

// At most max_characters characters of the text, escaped, ending in "..." when cut: for
// quoting input in a message.
[[nodiscard]] std::string excerpt(std::string_view text, std::size_t max_characters = 60,
                                  Quotes quotes = Quotes::left_to_caller);

} // namespace files
