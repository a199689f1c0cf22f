// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/atomic_file.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>
#include <string>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#define RIVULOX_POSIX_FILES 1
#endif

namespace files {

namespace {

std::string describe(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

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

// Closes the file once, however the save ends.
class OpenFile {
public:
    explicit OpenFile(std::FILE* file) : file_(file) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (file_ != nullptr) {
            std::fclose(file_);
        }
    }
    [[nodiscard]] std::FILE* get() const noexcept { return file_; }
    // 0, or the error of a close that failed (a network disk may report a failed write
    // only here).
    int close() noexcept {
        std::FILE* file = file_;
        file_ = nullptr;
        return std::fclose(file) == 0 ? 0 : errno;
    }

private:
    std::FILE* file_;
};

void sync_folder([[maybe_unused]] const std::filesystem::path& folder) {
#ifdef RIVULOX_POSIX_FILES
    // The rename itself reaches the disk only with its folder.
    const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
#endif
}

// Why a save may not replace what is at file ("a named pipe"), or nothing when it may: a
// regular file, or nothing yet. A save renames a regular file over what is there, so a
// device (a link to /dev/null, for root) or a pipe would be replaced, not written to.
std::optional<std::string> not_replaceable(const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(file, error);
    switch (status.type()) {
    case std::filesystem::file_type::not_found:
    case std::filesystem::file_type::regular:
        return std::nullopt;
    case std::filesystem::file_type::directory:
        return "a folder";
    case std::filesystem::file_type::fifo:
        return "a named pipe (FIFO)";
    case std::filesystem::file_type::character:
    case std::filesystem::file_type::block:
        return "a device";
    case std::filesystem::file_type::socket:
        return "a socket";
    case std::filesystem::file_type::symlink: // save_target followed every link
    case std::filesystem::file_type::none:
    case std::filesystem::file_type::unknown:
    default:
        return error ? std::nullopt : std::optional<std::string>("not a regular file");
    }
}

#ifdef RIVULOX_POSIX_FILES
// The umask, without changing it even for a moment (another thread may be making a file):
// read from /proc where there is one.
mode_t current_umask() {
    if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
        std::array<char, 256> line{};
        unsigned int mask = 0;
        bool found = false;
        while (!found && std::fgets(line.data(), static_cast<int>(line.size()), status)) {
            found = std::sscanf(line.data(), "Umask: %o", &mask) == 1;
        }
        std::fclose(status);
        if (found) {
            return static_cast<mode_t>(mask);
        }
    }
    const mode_t mask = ::umask(077); // the stricter one, should a file be made meanwhile
    ::umask(mask);
    return mask;
}
#endif

// The new copy that will take file's place, open for writing. A file saved over keeps who may read
// and change it: the copy is made private, then given the old file's owner and group where the user
// may and its mode, all before any content is in it. A new file stays private until its content is
// written (new_file_mode()).
struct NewCopy {
    std::FILE* file = nullptr;
    bool saved_over = false;
};

NewCopy create_copy(const std::filesystem::path& temporary,
                    [[maybe_unused]] const std::filesystem::path& file) {
    NewCopy copy;
#ifdef RIVULOX_POSIX_FILES
    struct stat old {};
    copy.saved_over = ::stat(file.c_str(), &old) == 0;
    const int descriptor =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        return copy;
    }
    if (copy.saved_over) {
        // Only root may give a file another owner, and a user only a group they belong to
        // (EPERM for any other); some disks keep no owners or modes: then the copy keeps
        // what it was made with, never more open than 0600, and the save goes on.
        if (::fchown(descriptor, old.st_uid, old.st_gid) != 0 &&
            ::fchown(descriptor, static_cast<uid_t>(-1), old.st_gid) != 0) {
            // the group it was made with
        }
        // After fchown(), which may have cleared set-user-ID and set-group-ID.
        if (::fchmod(descriptor, old.st_mode & 07777) != 0) {
            // the mode it was made with
        }
    }
    copy.file = ::fdopen(descriptor, "wb");
    if (copy.file == nullptr) {
        const int error = errno;
        ::close(descriptor);
        ::unlink(temporary.c_str());
        errno = error;
    }
#else
    copy.saved_over = std::filesystem::exists(file);
    copy.file = std::fopen(temporary.string().c_str(), "wbx");
#endif
    return copy;
}

std::string size_text(std::size_t bytes) {
    constexpr std::size_t mib = 1024 * 1024;
    return bytes % mib == 0 ? std::to_string(bytes / mib) + " MiB"
                            : std::to_string(bytes) + " bytes";
}

} // namespace

std::filesystem::path save_target(const std::filesystem::path& target) {
    std::filesystem::path path = target;
    // As many links as the system itself follows before giving up.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) {
            return path;
        }
        const std::filesystem::path next = std::filesystem::read_symlink(path, error);
        if (error) {
            return path;
        }
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    throw FileError("Cannot save " + describe(target) +
                    ": its symbolic links go round in a circle. The file there is unchanged.");
}

void write_file_atomically(const std::filesystem::path& target, std::string_view content,
                           const SaveStops& stops) {
    const std::filesystem::path file = save_target(target);
    std::string cannot_save = "Cannot save " + describe(target);
    if (file != target) {
        cannot_save += " (the file its link leads to, " + describe(file) + ")";
    }
    if (const std::optional<std::string> what = not_replaceable(file)) {
        throw FileError(cannot_save + ": it is " + *what +
                        ", not a regular file, and a save would replace it. Nothing was "
                        "written. Save to a regular file instead.");
    }
    const auto fail = [&cannot_save](const std::string& what, int error) {
        throw FileError(cannot_save + ": " + what + " (" + std::strerror(error) +
                        "). The file there is unchanged.");
    };

    const std::filesystem::path temporary = temporary_beside(file);
    const NewCopy copy = create_copy(temporary, file);
    OpenFile out(copy.file);
    if (out.get() == nullptr) {
        const std::filesystem::path folder = file.parent_path();
        fail("no new file can be made in the folder " + describe(folder.empty() ? "." : folder),
             errno);
    }
    RemoveUnlessKept guard(temporary);
    if (stops.while_writing) {
        stops.while_writing(temporary);
    }
    if (std::fwrite(content.data(), 1, content.size(), out.get()) != content.size() ||
        std::fflush(out.get()) != 0) {
        fail("writing the new copy failed", errno);
    }
#ifdef RIVULOX_POSIX_FILES
    if (!copy.saved_over && ::fchmod(::fileno(out.get()), 0666 & ~current_umask()) != 0) {
        // private, as it was made
    }
    if (::fsync(::fileno(out.get())) != 0) {
        fail("the disk did not confirm the new copy", errno);
    }
#endif
    if (const int error = out.close(); error != 0) {
        fail("writing the new copy failed", error);
    }

    std::error_code error;
#ifndef RIVULOX_POSIX_FILES
    // A file saved over keeps who may read it, as far as this system has modes.
    const auto status = std::filesystem::status(file, error);
    if (!error && std::filesystem::exists(status)) {
        std::filesystem::permissions(temporary, status.permissions(), error);
    }
#endif

    if (stops.before_rename) {
        stops.before_rename();
    }
    std::filesystem::rename(temporary, file, error);
    if (error) {
        throw FileError(cannot_save + ": the new copy could not take the old one's place (" +
                        error.message() + "). The file there is unchanged.");
    }
    guard.keep();
    sync_folder(file.parent_path());
}

std::string read_file(const std::filesystem::path& path, std::size_t limit) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        throw FileError("Cannot open " + describe(path) + ": it is a folder, not a file.");
    }
    const auto too_large = [&path, limit] {
        return FileError("Cannot open " + describe(path) + ": it is larger than " +
                         size_text(limit) + ", far more than any survey holds.");
    };
    if (std::filesystem::is_regular_file(path, error) &&
        std::filesystem::file_size(path, error) > limit && !error) {
        throw too_large();
    }
    std::FILE* in = std::fopen(path.string().c_str(), "rb");
    if (in == nullptr) {
        throw FileError("Cannot open " + describe(path) + ": " + std::strerror(errno) + ".");
    }
    const OpenFile closing(in);
    // Read in pieces rather than by the size the file claims: a pipe or a device has
    // none, and the limit must hold for them too.
    std::string content;
    std::array<char, 1 << 16> buffer{};
    std::size_t read = 0;
    while ((read = std::fread(buffer.data(), 1, buffer.size(), in)) > 0) {
        if (read > limit - content.size()) {
            throw too_large();
        }
        content.append(buffer.data(), read);
    }
    if (std::ferror(in) != 0) {
        throw FileError("Cannot read " + describe(path) + ": the read failed part way (" +
                        std::strerror(errno) + ").");
    }
    return content;
}

} // namespace files
