// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/escape.h"

#include <array>
#include <cstdio>

namespace files {

namespace {

// The length of the UTF-8 character at text[i], or 0 for a byte that starts none.
std::size_t character_length(std::string_view text, std::size_t i) {
    const auto byte = [&text](std::size_t at) {
        return static_cast<unsigned char>(text[at]);
    };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    } else {
        return 0;
    }
    if (i + length > text.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            return 0;
        }
    }
    return length;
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
    if (quotes == Quotes::added && (c == '"' || c == '\\')) {
        out += '\\'; // a"b -> "a\"b"
        out += static_cast<char>(c);
    } else if (const char* name = named_control(c);
               name != nullptr && quotes == Quotes::left_to_caller) {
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
    if (length == 0) {
        out += hex_escape("\\x%02X", lead);
        return 1;
    }
    if (length == 1) {
        append_ascii(out, lead, quotes);
        return 1;
    }
    const auto second = static_cast<unsigned char>(text[i + 1]);
    if (lead == 0xC2 && second < 0xA0) {
        out += hex_escape("\\u%04X", second); // C1: U+0080 to U+009F
    } else {
        out.append(text.substr(i, length));
    }
    return length;
}

} // namespace

std::string visible(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        i += append_visible(out, text, i);
    }
    return out;
}

std::string excerpt(std::string_view text, std::size_t max_characters, Quotes quotes) {
    std::string out = quotes == Quotes::added ? "\"" : "";
    std::size_t characters = 0;
    std::size_t i = 0;
    while (i < text.size() && characters < max_characters) {
        i += append_visible(out, text, i, quotes);
        ++characters;
    }
    if (i < text.size()) {
        out += "...";
    }
    if (quotes == Quotes::added) {
        out += '"';
    }
    return out;
}

} // namespace files
