// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "survey/source.h"

#include "files/atomic_file.h"
#include "survey/document.h"
#include "text/translate.h"

#include <cerrno>
#include <cstring>
#include <vector>

namespace survey {

namespace {

constexpr std::string_view byte_order_mark = "\xef\xbb\xbf";

// Where the content starts after the mark and the blanks, or npos when start holds none
// yet ("\xef\xbb" may still become the mark).
std::size_t content_start(std::string_view start) {
    if (start.size() < byte_order_mark.size() && byte_order_mark.starts_with(start)) {
        return std::string_view::npos;
    }
    return start.find_first_not_of(" \t\r\n",
                                   start.starts_with(byte_order_mark) ? byte_order_mark.size() : 0);
}

} // namespace

SourceKind source_kind(std::string_view start) {
    start = start.substr(0, source_head);
    const std::size_t at = content_start(start);
    return at != std::string_view::npos && start[at] == '{' ? SourceKind::document
                                                            : SourceKind::csv;
}

SourceFile::SourceFile(const std::filesystem::path& path) : name_("\"" + path.string() + "\"") {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        throw files::FileError(
            text::fill(text::tr("Cannot open %1: it is a folder, not a file."), {name_}));
    }
    in_ = std::fopen(path.string().c_str(), "rb");
    if (in_ == nullptr) {
        const int open_error = errno;
        // TRANSLATORS: %1 is the file's name in quotes, %2 the system's reason ("No such file
        // or directory").
        throw files::FileError(
            text::fill(text::tr("Cannot open %1: %2."), {name_, std::strerror(open_error)}));
    }
    owned_ = true;
    regular_ = std::filesystem::is_regular_file(path, error);
    try {
        tell_kind();
    } catch (...) {
        std::fclose(in_);
        throw;
    }
}

SourceFile::SourceFile(std::FILE* stream, std::string name)
    : name_("\"" + name + "\""), in_(stream) {
    tell_kind();
}

SourceFile::~SourceFile() {
    if (owned_) {
        std::fclose(in_);
    }
}

void SourceFile::tell_kind() {
    // A byte at a time, so that a pipe is not waited on beyond the byte that tells.
    while (head_.size() < source_head && content_start(head_) == std::string_view::npos) {
        const int c = std::fgetc(in_);
        if (c == EOF) {
            break;
        }
        head_ += static_cast<char>(c);
    }
    if (std::ferror(in_) != 0) {
        // TRANSLATORS: %1 is the file's name in quotes, %2 the system's reason.
        throw files::FileError(
            text::fill(text::tr("Cannot read %1: the read failed part way (%2)."),
                       {name_, std::strerror(errno)}));
    }
    kind_ = source_kind(head_);
}

std::string SourceFile::whole() {
    std::string text;
    read([&](std::string_view piece) {
        if (piece.size() > largest_document - text.size()) {
            // TRANSLATORS: %1 is the file's name in quotes, %2 a size: "64 MiB".
            throw files::FileError(text::fill(
                text::tr("Cannot open %1: it is larger than %2, far more than any survey holds."),
                {name_, text::fill(text::tr("%1 MiB"), {std::to_string(largest_document >> 20)})}));
        }
        text.append(piece);
    });
    return text;
}

void SourceFile::read(const std::function<void(std::string_view)>& piece) {
    if (!head_.empty()) {
        piece(head_);
    }
    read_rest(piece, text::tr("Cannot read %1: the read failed part way (%2)."));
}

void SourceFile::read_again(const std::function<void(std::string_view)>& piece) {
    std::rewind(in_);
    // TRANSLATORS: %1 is the file's name in quotes, %2 the system's reason.
    read_rest(piece, text::tr("Cannot read %1 again: the read failed (%2)."));
}

void SourceFile::read_rest(const std::function<void(std::string_view)>& piece, const char* failed) {
    std::vector<char> buffer(std::size_t{1} << 20);
    std::size_t read = 0;
    while ((read = std::fread(buffer.data(), 1, buffer.size(), in_)) > 0) {
        piece(std::string_view(buffer.data(), read));
    }
    if (std::ferror(in_) != 0) {
        throw files::FileError(text::fill(failed, {name_, std::strerror(errno)}));
    }
}

} // namespace survey
