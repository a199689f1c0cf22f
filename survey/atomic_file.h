// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Writes a file whole or not at all: the content goes to a new file beside the target,
// is flushed to the disk, and only then renamed over the target. A crash, a full disk or
// a failed write leaves the old file as it was.

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string_view>

namespace survey {

class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws FileError with a message a person can act on. before_rename runs between the
// flushed write and the rename; tests use it to stop a save at its most fragile moment.
void write_file_atomically(const std::filesystem::path& target, std::string_view content,
                           const std::function<void()>& before_rename = {});

// The whole file, or FileError saying why it cannot be read.
[[nodiscard]] std::string read_file(const std::filesystem::path& path);

} // namespace survey
