// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where a survey comes from: a survey document or a CSV file of readings, told apart by
// what the file holds, never by its name. A document is a JSON object, so after an
// optional UTF-8 byte-order mark and blanks its first character is "{"; anything else is
// CSV. A document is read whole, at most largest_document bytes (read_document refuses
// text that is not UTF-8); CSV may be of any length and goes to a CsvReader in pieces.
// Reading a source a second time is left to the caller.

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace survey {

enum class SourceKind { document, csv };

// How far a source is looked at: one still blank after this many bytes is CSV, so that
// endless blanks end.
inline constexpr std::size_t source_head = 4096;

// start: the source's first bytes, enough to pass the mark and the blanks, or all of it.
[[nodiscard]] SourceKind source_kind(std::string_view start);

// A file or standard input, open for reading once, its kind told on opening.
class SourceFile {
public:
    // Throws files::FileError (files/atomic_file.h) when path is a folder or cannot be
    // opened or read.
    explicit SourceFile(const std::filesystem::path& path);
    // A stream opened elsewhere (standard input), called name in messages and left open.
    SourceFile(std::FILE* stream, std::string name);
    SourceFile(const SourceFile&) = delete;
    SourceFile& operator=(const SourceFile&) = delete;
    ~SourceFile();

    [[nodiscard]] SourceKind kind() const noexcept { return kind_; }
    // A regular file, which read_again can read from the start; a pipe cannot be.
    [[nodiscard]] bool regular() const noexcept { return regular_; }

    // The whole source, for a document; files::FileError when it is larger than
    // largest_document or the read fails.
    [[nodiscard]] std::string whole();
    // The whole source in pieces, the bytes that told its kind first; files::FileError
    // when the read fails. Call one of whole and read, once.
    void read(const std::function<void(std::string_view)>& piece);
    // A regular file's bytes again from the start, in pieces.
    void read_again(const std::function<void(std::string_view)>& piece);

private:
    void tell_kind();
    // failed: the message's pattern, %1 the name and %2 the system's reason.
    void read_rest(const std::function<void(std::string_view)>& piece, const char* failed);

    std::string name_; // quoted, for messages
    std::FILE* in_ = nullptr;
    bool owned_ = false;
    bool regular_ = false;
    std::string head_;
    SourceKind kind_ = SourceKind::csv;
};

} // namespace survey
