// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Writes a file whole or not at all: the content goes to a new file beside the target,
// is flushed to the disk, and only then renamed over the target. A crash, a full disk or
// a failed write leaves the old file as it was, byte for byte, and no new file behind.
// The new copy is the old file's from the start: given its mode and, where the user may
// give them, its owner and group, before any content is in it; a new file is private
// (0600) until its content is written, then gets the mode the umask gives. A target that
// is a symbolic link stays one: the file it leads to is replaced, the new copy made beside
// that file, as editors do. Only a regular file is replaced: a folder, a named pipe, a
// device or a socket, or a link to one, is refused and left as it is.
// A signal that ends the program (SIGINT, SIGTERM, SIGHUP) may leave no new copy behind
// either: see remove_unfinished_copies_on_signals. A new copy of this naming
// ("zone.csv.saving-123456789") left more than a day ago by a program that was killed
// outright is removed at the next save into its folder.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

namespace files {

class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where tests stop a save, or look at it: while_writing runs once the new copy is made,
// with its path, before any content is in it; before_rename between the flushed write and
// the rename, the save's most fragile moment.
struct SaveStops {
    std::function<void(const std::filesystem::path& new_copy)> while_writing = {};
    std::function<void()> before_rename = {};
};

// Throws FileError with a message that says what failed and where.
void write_file_atomically(const std::filesystem::path& target, std::string_view content,
                           const SaveStops& stops = {});

// Gives the new copy its content in pieces, for a file too large to be held whole: write
// calls put with each piece in turn. An exception from write ends the save as a failed
// write does, the new copy removed and the target as it was, and goes on to the caller.
using PutContent = std::function<void(std::string_view piece)>;
void write_file_atomically(const std::filesystem::path& target,
                           const std::function<void(const PutContent& put)>& write,
                           const SaveStops& stops = {});

// The file a save to target replaces: target itself, or the file its symbolic links
// lead to (which need not exist yet). Throws FileError for links that go round in a
// circle. Whether that file may be replaced is write_file_atomically's to check.
[[nodiscard]] std::filesystem::path save_target(const std::filesystem::path& target);

// The whole file, or FileError saying why it cannot be read. A file (or pipe, or
// device) longer than limit bytes is refused once that much has been read, so that
// endless input ends.
[[nodiscard]] std::string read_file(const std::filesystem::path& path,
                                    std::size_t limit = std::numeric_limits<std::size_t>::max());

// Removes the new copies of the saves under way, for a signal handler: it takes no lock and
// allocates nothing (async-signal-safe). A save whose copy was removed fails at its rename.
void remove_unfinished_copies() noexcept;

// For a program that may be ended by SIGINT, SIGTERM or SIGHUP in the middle of a save, as
// the companion may: on each, the unfinished copies are removed and the program then ends
// as the signal would have ended it. A signal the program was started with ignored (nohup)
// stays ignored. Does nothing on systems without these signals.
void remove_unfinished_copies_on_signals();

} // namespace files
