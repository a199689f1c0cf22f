// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "survey/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
// RIVULOX_HAVE_FSYNC switches on the fsync calls below; on other platforms the content is flushed
// from the C library's buffer only.
#define RIVULOX_HAVE_FSYNC 1
#endif

namespace survey {

namespace {

std::string describe(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

// The temporary is the target's full name plus ".saving-" and up to nine random digits, for
// example "plan.csv.saving-48213", so it sits in the target's folder and the later rename stays
// within one file system.
std::filesystem::path temporary_beside(const std::filesystem::path& target) {
    std::random_device device;
    std::mt19937_64 random(device());
    std::filesystem::path temporary = target;
    temporary += ".saving-" + std::to_string(random() % 1000000000);
    return temporary;
}

// Removes the half-written file when the save does not reach its rename.
class RemoveUnlessKept {
public:
    explicit RemoveUnlessKept(std::filesystem::path path) : path_(std::move(path)) {}
    RemoveUnlessKept(const RemoveUnlessKept&) = delete;
    RemoveUnlessKept& operator=(const RemoveUnlessKept&) = delete;
    // Errors are ignored here because the destructor can run while a FileError is already
    // propagating.
    ~RemoveUnlessKept() {
        if (!kept_) {
            std::error_code ignored;
            std::filesystem::remove(path_, ignored);
        }
    }
    void keep() noexcept { kept_ = true; }

private:
    std::filesystem::path path_;
    bool kept_ = false;
};

[[noreturn]] void fail(const std::string& what, int error) {
    throw FileError(what + ": " + std::strerror(error) + ".");
}

void sync_folder([[maybe_unused]] const std::filesystem::path& folder) {
#ifdef RIVULOX_HAVE_FSYNC
    // The rename itself reaches the disk only with its folder.
    const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY);
    // A folder that cannot be opened or synced is passed over: by then the rename has happened and
    // the save has succeeded.
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
#endif
}

} // namespace

void write_file_atomically(const std::filesystem::path& target, std::string_view content,
                           const std::function<void()>& before_rename) {
    const std::filesystem::path temporary = temporary_beside(target);
    const std::string cannot_save = "Cannot save " + describe(target);

    // The "x" mode makes the open fail if the name already exists, so a leftover or clashing
    // temporary is never written into.
    std::FILE* file = std::fopen(temporary.string().c_str(), "wbx");
    if (file == nullptr) {
        fail(cannot_save + " (no new file can be made in its folder)", errno);
    }
    // The guard is made only after the open succeeds, so a failed open never removes a file it did
    // not create.
    RemoveUnlessKept guard(temporary);
    // The && chain short-circuits: the flush runs only after a complete write, and fsync only
    // after a successful flush.
    const bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size() &&
                         std::fflush(file) == 0
#ifdef RIVULOX_HAVE_FSYNC
                         && ::fsync(::fileno(file)) == 0
#endif
        ;
    // errno is captured before fclose, which may change it; if the write failed its error is
    // reported, otherwise the close's.
    const int write_error = errno;
    // fclose runs even when the write failed, so the handle is always released before throwing.
    if (std::fclose(file) != 0 || !written) {
        fail(cannot_save + "; the file there is unchanged", written ? errno : write_error);
    }

    // A file saved over keeps who may read it.
    std::error_code error;
    // If the target does not exist yet, or its status cannot be read, the temporary keeps the
    // permissions it was created with.
    const auto status = std::filesystem::status(target, error);
    if (!error && std::filesystem::exists(status)) {
        std::filesystem::permissions(temporary, status.permissions(), error);
    }

    if (before_rename) {
        before_rename();
    }
    // The rename replaces the target in one step; if it fails, the guard's destructor removes the
    // temporary.
    std::filesystem::rename(temporary, target, error);
    if (error) {
        throw FileError(cannot_save + ": " + error.message() + ". The file there is unchanged.");
    }
    // From here the temporary's name is the target's, so removing it would delete the saved file.
    guard.keep();
    sync_folder(target.parent_path());
}

std::string read_file(const std::filesystem::path& path) {
    std::error_code error;
    // A folder is reported with its own message; an error from this check is ignored, and the open
    // below reports it instead.
    if (std::filesystem::is_directory(path, error)) {
        throw FileError("Cannot open " + describe(path) + ": it is a folder, not a file.");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        fail("Cannot open " + describe(path), errno);
    }
    std::ostringstream content;
    content << in.rdbuf();
    // Only badbit counts as a failure; reaching the end of the file is the normal way the copy
    // stops.
    if (in.bad()) {
        throw FileError("Cannot read " + describe(path) + ": the read failed part way.");
    }
    return std::move(content).str();
}

} // namespace survey
