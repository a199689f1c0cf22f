// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Feeds arbitrary bytes to batch mode as its standard input and checks that it answers
// each input line with exactly one line of six tab-separated fields.

#include "cli/batch.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0; // an empty input is answered with nothing; covered by the unit tests
    }
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t lines = 0;
    for (const char c : input) {
        lines += c == '\n' ? 1 : 0;
    }
    lines += input.back() != '\n' ? 1 : 0;

    std::FILE* in = fmemopen(const_cast<std::uint8_t*>(data), size, "r");
    char* written = nullptr;
    std::size_t written_size = 0;
    std::FILE* out = open_memstream(&written, &written_size);
    require(in != nullptr && out != nullptr);
    // Small reads, so that lines cross read boundaries.
    require(batch::run(in, out, (size & 1) != 0 ? "," : ".", 1 + data[0] % 64));
    std::fclose(in);
    std::fclose(out);

    const std::string_view answers(written, written_size);
    std::size_t answered = 0;
    std::size_t tabs = 0;
    for (const char c : answers) {
        if (c == '\n') {
            require(tabs == 5);
            ++answered;
            tabs = 0;
        } else {
            tabs += c == '\t' ? 1 : 0;
        }
    }
    require(answered == lines && (answers.empty() || answers.back() == '\n'));
    std::free(written);
    return 0;
}
