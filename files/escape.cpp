// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/escape.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace files {

namespace {

// The length of the UTF-8 character at text[i], or 0 for a byte that starts none.
std::size_t character_length(std::string_view text, std::size_t i) {
    // Reads each byte as unsigned, so the comparisons with 0x80 and above work where char is
    // signed.
    const auto byte = [&text](std::size_t at) {
        return static_cast<unsigned char>(text[at]);
    };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    if (lead < 0x80) {
        return 1;
    }
    // Lead bytes 0xC0, 0xC1 and 0xF5 to 0xFF fall to the last branch and start no character, as
    // does a lone continuation byte from 0x80 to 0xBF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as no character, so the loop below never
    // reads past text.size().
    if (i + length > text.size()) {
        return 0;
    }
    // Each following byte must have the form 10xxxxxx; C3 followed by 'A' (0x41) gives 0.
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            return 0;
        }
    }
    return length;
}

// The code point of a valid UTF-8 character of length bytes at text[i].
char32_t code_point(std::string_view text, std::size_t i, std::size_t length) {
    const auto byte = [&text, i](std::size_t k) {
        return static_cast<char32_t>(static_cast<unsigned char>(text[i + k]));
    };
    switch (length) {
    case 1:
        return byte(0);
    case 2:
        // Keeps the payload bits of each byte: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        return ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
    case 3:
        return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
    default:
        return ((byte(0) & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) |
               (byte(3) & 0x3F);
    }
}

std::string hex_escape(const char* form, unsigned value) {
    std::array<char, 8> buffer{};
    const int length = std::snprintf(buffer.data(), buffer.size(), form, value);
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

// The short names of the controls that visible() spells out; other controls go in hex.
const char* named_control(unsigned char c) {
    switch (c) {
    case '\t':
        return "\\t";
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    default:
        return nullptr;
    }
}

void append_ascii(std::string& out, unsigned char c, Quotes quotes) {
    // Quotes and backslashes are escaped only in Quotes::added mode, because only then does the
    // excerpt supply the surrounding quotes itself.
    if (quotes == Quotes::added && (c == '"' || c == '\\')) {
        out += '\\'; // a"b -> "a\"b"
        out += static_cast<char>(c);
    } else if (const char* name = named_control(c);
               name != nullptr && quotes == Quotes::left_to_caller) {
        // Tab, line feed and carriage return get their short names only when the caller quotes;
        // with Quotes::added they fall through to hex, so a tab reads \x09.
        out += name;
    } else if (c < 0x20 || c == 0x7F) {
        out += hex_escape("\\x%02X", c);
    } else {
        out += static_cast<char>(c);
    }
}

// Appends the character at text[i] to out, escaped where it must be; gives its length.
std::size_t append_visible(std::string& out, std::string_view text, std::size_t i,
                           Quotes quotes = Quotes::left_to_caller) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = character_length(text, i);
    // A byte that starts no character is escaped alone, and the scan resumes at the next byte, so
    // the valid text after it is still read.
    if (length == 0) {
        out += hex_escape("\\x%02X", lead);
        return 1;
    }
    if (length == 1) {
        append_ascii(out, lead, quotes);
        return 1;
    }
    const char32_t c = code_point(text, i, length);
    // C1 is tested here because its two-byte forms pass character_length; a bare 0x9B byte is
    // already caught above as no character.
    if ((c >= 0x80 && c <= 0x9F) || reorders_or_hides(c)) {
        out += hex_escape("\\u%04X", static_cast<unsigned>(c)); // C1, U+202E
    } else {
        out.append(text.substr(i, length));
    }
    return length;
}

} // namespace

std::string visible(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // append_visible returns at least 1 on every path, so the loop ends; bytes FF 41 give \xFF and
    // then A.
    for (std::size_t i = 0; i < text.size();) {
        i += append_visible(out, text, i);
    }
    return out;
}

std::string as_seen(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        // An invalid byte counts as length 1 and is kept unchanged; only a character that
        // reorders_or_hides picks out is dropped, so "E07" followed by E2 80 8B comes back as
        // "E07".
        const std::size_t length = std::max<std::size_t>(character_length(text, i), 1);
        if (length == 1 || !reorders_or_hides(code_point(text, i, length))) {
            out.append(text.substr(i, length));
        }
        i += length;
    }
    return out;
}

std::string excerpt(std::string_view text, std::size_t max_characters, Quotes quotes) {
    std::string out = quotes == Quotes::added ? "\"" : "";
    std::size_t characters = 0;
    std::size_t i = 0;
    // Each step counts as one character, whatever its byte length or escape, so an é or a bad byte
    // each use up one of max_characters.
    while (i < text.size() && characters < max_characters) {
        i += append_visible(out, text, i, quotes);
        ++characters;
    }
    // The ellipsis goes inside the closing quote, and only when bytes remain: a text of exactly
    // max_characters characters gets none.
    if (i < text.size()) {
        out += "...";
    }
    if (quotes == Quotes::added) {
        out += '"';
    }
    return out;
}

} // namespace files
