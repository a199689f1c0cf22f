// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/atomic_file.h"

#include "text/translate.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
#include <random>
#include <string>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#define RIVULOX_POSIX_FILES 1
#endif

namespace files {

namespace {

std::string describe(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

constexpr std::string_view saving_mark = ".saving-";

std::filesystem::path temporary_beside(const std::filesystem::path& target) {
    std::random_device device;
    std::mt19937_64 random(device());
    std::filesystem::path temporary = target;
    temporary += std::string(saving_mark) + std::to_string(random() % 1000000000);
    return temporary;
}

// The new copies being written, where a signal handler can find them: fixed room, claimed
// and given back with atomic flags, so that the handler needs no lock and no memory. A
// copy with a longer path, or beyond the slots, is simply not removed on a signal.
class UnfinishedCopies {
public:
    static constexpr std::size_t slot_count = 8;
    static constexpr std::size_t path_room = 4096;

    // The slot that holds path, or slot_count.
    std::size_t add(const std::filesystem::path& path) noexcept {
        const std::filesystem::path::string_type& text = path.native();
        if (text.size() >= path_room) {
            return slot_count;
        }
        for (std::size_t i = 0; i < slot_count; ++i) {
            int free = empty;
            if (slots_[i].state.compare_exchange_strong(free, filling)) {
                std::memcpy(slots_[i].path.data(), text.c_str(), (text.size() + 1) * sizeof(Char));
                slots_[i].state.store(holding);
                return i;
            }
        }
        return slot_count;
    }
    void drop(std::size_t slot) noexcept {
        if (slot < slot_count) {
            slots_[slot].state.store(empty);
        }
    }
    void remove_all() noexcept {
        for (Slot& slot : slots_) {
            int held = holding;
            if (slot.state.compare_exchange_strong(held, removing)) {
#ifdef RIVULOX_POSIX_FILES
                ::unlink(slot.path.data());
#elif defined(_WIN32)
                ::_wremove(slot.path.data());
#endif
                slot.state.store(empty);
            }
        }
    }

private:
    static constexpr int empty = 0;
    static constexpr int filling = 1;
    static constexpr int holding = 2;
    static constexpr int removing = 3;
    using Char = std::filesystem::path::value_type;
    struct Slot {
        std::atomic<int> state{empty};
        std::array<Char, path_room> path{};
    };
    static_assert(std::atomic<int>::is_always_lock_free, "a signal handler cannot take a lock");
    std::array<Slot, slot_count> slots_;
};

UnfinishedCopies& unfinished_copies() noexcept {
    static UnfinishedCopies copies;
    return copies;
}

// Removes the half-written file when the save does not reach its rename, and forgets it
// for the signal handler either way.
class RemoveUnlessKept {
public:
    RemoveUnlessKept(std::filesystem::path path, std::size_t slot)
        : path_(std::move(path)), slot_(slot) {}
    RemoveUnlessKept(const RemoveUnlessKept&) = delete;
    RemoveUnlessKept& operator=(const RemoveUnlessKept&) = delete;
    ~RemoveUnlessKept() {
        if (!kept_) {
            std::error_code ignored;
            std::filesystem::remove(path_, ignored);
        }
        unfinished_copies().drop(slot_);
    }
    void keep() noexcept { kept_ = true; }

private:
    std::filesystem::path path_;
    std::size_t slot_;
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

// Why a save may not replace what is at file ("a named pipe", in the reader's language), or
// nothing when it may: a regular file, or nothing yet. A save renames a regular file over
// what is there, so a device (a link to /dev/null, for root) or a pipe would be replaced,
// not written to.
std::optional<std::string> not_replaceable(const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(file, error);
    switch (status.type()) {
    case std::filesystem::file_type::not_found:
    case std::filesystem::file_type::regular:
        return std::nullopt;
    // TRANSLATORS: what stands where a file is saved, in "Cannot save %1: it is %2, not a
    // regular file, ..."
    case std::filesystem::file_type::directory:
        return text::tr("a folder");
    case std::filesystem::file_type::fifo:
        return text::tr("a named pipe (FIFO)");
    case std::filesystem::file_type::character:
    case std::filesystem::file_type::block:
        return text::tr("a device");
    case std::filesystem::file_type::socket:
        return text::tr("a socket");
    case std::filesystem::file_type::symlink: // save_target followed every link
    case std::filesystem::file_type::none:
    case std::filesystem::file_type::unknown:
    default:
        // TRANSLATORS: in "Cannot save %1: it is %2, not a regular file, ...", for what is
        // neither a folder, a pipe, a device nor a socket.
        return error ? std::nullopt : std::optional<std::string>(text::tr("not a regular file"));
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

// The signals that end a program at a person's or the system's word.
sigset_t ending_signals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGHUP);
    return set;
}
#endif

// The new copy that will take file's place, open for writing and known to the signal
// handler. A file saved over keeps who may read and change it: the copy is made private,
// then given the old file's owner and group where the user may and its mode, all before
// any content is in it. A new file stays private until its content is written
// (new_file_mode()).
struct NewCopy {
    std::FILE* file = nullptr;
    std::size_t slot = UnfinishedCopies::slot_count;
    bool saved_over = false;
};

NewCopy create_copy(const std::filesystem::path& temporary,
                    [[maybe_unused]] const std::filesystem::path& file) {
    NewCopy copy;
#ifdef RIVULOX_POSIX_FILES
    struct stat old {};
    copy.saved_over = ::stat(file.c_str(), &old) == 0;
    // Made and noted for the handler with no signal in between.
    const sigset_t ending = ending_signals();
    sigset_t before;
    ::pthread_sigmask(SIG_BLOCK, &ending, &before);
    const int descriptor =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    const int open_error = errno;
    if (descriptor >= 0) {
        copy.slot = unfinished_copies().add(temporary);
    }
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    if (descriptor < 0) {
        errno = open_error;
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
        unfinished_copies().drop(copy.slot);
        errno = error;
    }
#else
    copy.saved_over = std::filesystem::exists(file);
    copy.file = std::fopen(temporary.string().c_str(), "wbx");
    if (copy.file != nullptr) {
        copy.slot = unfinished_copies().add(temporary);
    }
#endif
    return copy;
}

// Removes the new copies of this naming in folder that a program killed outright left
// more than a day ago: regular files of this user, never a link or what it leads to.
void remove_stale_copies([[maybe_unused]] const std::filesystem::path& folder) {
#ifdef RIVULOX_POSIX_FILES
    const auto ours = [](const std::string& name) {
        const std::size_t mark = name.rfind(saving_mark);
        if (mark == std::string::npos || mark == 0) {
            return false;
        }
        const std::string digits = name.substr(mark + saving_mark.size());
        return !digits.empty() && digits.size() <= 9 &&
               digits.find_first_not_of("0123456789") == std::string::npos;
    };
    const std::time_t day_ago = std::time(nullptr) - 24 * 60 * 60;
    std::error_code error;
    std::filesystem::directory_iterator entries(folder.empty() ? "." : folder, error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const std::filesystem::path& path = entries->path();
        struct stat status {};
        if (ours(path.filename().string()) && ::lstat(path.c_str(), &status) == 0 &&
            S_ISREG(status.st_mode) && status.st_uid == ::geteuid() && status.st_mtime < day_ago) {
            ::unlink(path.c_str());
        }
    }
#endif
}

std::string size_text(std::size_t bytes) {
    constexpr std::size_t mib = 1024 * 1024;
    return bytes % mib == 0 ? text::fill(text::tr("%1 MiB"), {std::to_string(bytes / mib)})
                            : text::fill(text::tr("%1 bytes"), {std::to_string(bytes)});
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
    throw FileError(text::fill(
        text::tr("Cannot save %1: its symbolic links go round in a circle. The file there is "
                 "unchanged."),
        {describe(target)}));
}

void write_file_atomically(const std::filesystem::path& target, std::string_view content,
                           const SaveStops& stops) {
    write_file_atomically(
        target, [content](const PutContent& put) { put(content); }, stops);
}

void write_file_atomically(const std::filesystem::path& target,
                           const std::function<void(const PutContent& put)>& write,
                           const SaveStops& stops) {
    const std::filesystem::path file = save_target(target);
    // The file named as the messages below name it: "\"zone.csv\"", and the file a link
    // leads to after it.
    const std::string saved = file == target
                                  ? describe(target)
                                  // TRANSLATORS: %1 is a link's name in quotes, %2 the file's it
                                  // leads to; stands for %1 in "Cannot save %1: ...".
                                  : text::fill(text::tr("%1 (the file its link leads to, %2)"),
                                               {describe(target), describe(file)});
    if (const std::optional<std::string> what = not_replaceable(file)) {
        // TRANSLATORS: %1 is the file's name in quotes, %2 what is there: "a folder".
        throw FileError(text::fill(text::tr("Cannot save %1: it is %2, not a regular file, and "
                                            "a save would replace it. Nothing was written. Save "
                                            "to a regular file instead."),
                                   {saved, *what}));
    }
    // The pattern's %1 is the file, %2 the system's reason, %3 a folder where it has one.
    const auto fail = [&saved](const char* pattern, int error, const std::string& folder = {}) {
        throw FileError(text::fill(pattern, {saved, std::strerror(error), folder}));
    };

    const std::filesystem::path temporary = temporary_beside(file);
    const NewCopy copy = create_copy(temporary, file);
    OpenFile out(copy.file);
    if (out.get() == nullptr) {
        const int error = errno;
        const std::filesystem::path folder = file.parent_path();
        // TRANSLATORS: %1 is the file's name in quotes, %3 its folder's, %2 the system's
        // reason ("Permission denied").
        fail(text::tr("Cannot save %1: no new file can be made in the folder %3 (%2). The file "
                      "there is unchanged."),
             error, describe(folder.empty() ? "." : folder));
    }
    RemoveUnlessKept guard(temporary, copy.slot);
    // TRANSLATORS: %1 is the file's name in quotes, %2 the system's reason ("No space left
    // on device").
    const char* const writing_failed =
        text::tr("Cannot save %1: writing the new copy failed (%2). The file there is unchanged.");
    if (stops.while_writing) {
        stops.while_writing(temporary);
    }
    write([&out, &fail, writing_failed](std::string_view piece) {
        if (std::fwrite(piece.data(), 1, piece.size(), out.get()) != piece.size()) {
            fail(writing_failed, errno);
        }
    });
    if (std::fflush(out.get()) != 0) {
        fail(writing_failed, errno);
    }
#ifdef RIVULOX_POSIX_FILES
    if (!copy.saved_over && ::fchmod(::fileno(out.get()), 0666 & ~current_umask()) != 0) {
        // private, as it was made
    }
    if (::fsync(::fileno(out.get())) != 0) {
        const int error = errno;
        // TRANSLATORS: %1 is the file's name in quotes, %2 the system's reason.
        fail(text::tr("Cannot save %1: the disk did not confirm the new copy (%2). The file "
                      "there is unchanged."),
             error);
    }
#endif
    if (const int error = out.close(); error != 0) {
        fail(writing_failed, error);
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
        // TRANSLATORS: %1 is the file's name in quotes, %2 the system's reason.
        throw FileError(text::fill(text::tr("Cannot save %1: the new copy could not take the old "
                                            "one's place (%2). The file there is unchanged."),
                                   {saved, error.message()}));
    }
    guard.keep();
    sync_folder(file.parent_path());
    remove_stale_copies(file.parent_path());
}

std::string read_file(const std::filesystem::path& path, std::size_t limit) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        throw FileError(
            text::fill(text::tr("Cannot open %1: it is a folder, not a file."), {describe(path)}));
    }
    const auto too_large = [&path, limit] {
        // TRANSLATORS: %1 is the file's name in quotes, %2 a size: "64 MiB".
        return FileError(
            text::fill(text::tr("Cannot open %1: it is larger than %2, far more than any survey "
                                "holds."),
                       {describe(path), size_text(limit)}));
    };
    if (std::filesystem::is_regular_file(path, error) &&
        std::filesystem::file_size(path, error) > limit && !error) {
        throw too_large();
    }
    std::FILE* in = std::fopen(path.string().c_str(), "rb");
    if (in == nullptr) {
        const int open_error = errno;
        // TRANSLATORS: %1 is the file's name in quotes, %2 the system's reason ("No such file
        // or directory").
        throw FileError(text::fill(text::tr("Cannot open %1: %2."),
                                   {describe(path), std::strerror(open_error)}));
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
        // TRANSLATORS: %1 is the file's name in quotes, %2 the system's reason.
        throw FileError(text::fill(text::tr("Cannot read %1: the read failed part way (%2)."),
                                   {describe(path), std::strerror(errno)}));
    }
    return content;
}

void remove_unfinished_copies() noexcept {
    unfinished_copies().remove_all();
}

#ifdef RIVULOX_POSIX_FILES
namespace {

void remove_copies_and_end(int signal_number) {
    const int saved_errno = errno;
    remove_unfinished_copies();
    // Then end as the signal would have: the parent sees "killed by SIGTERM".
    struct sigaction default_action {};
    default_action.sa_handler = SIG_DFL;
    sigemptyset(&default_action.sa_mask);
    ::sigaction(signal_number, &default_action, nullptr);
    ::raise(signal_number);
    errno = saved_errno;
}

} // namespace
#endif

void remove_unfinished_copies_on_signals() {
#ifdef RIVULOX_POSIX_FILES
    (void)unfinished_copies(); // made now, not first in a handler
    for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction old {};
        if (::sigaction(signal_number, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) {
            continue;
        }
        struct sigaction action {};
        action.sa_handler = remove_copies_and_end;
        // The other ending signals wait while the copies are removed.
        action.sa_mask = ending_signals();
        ::sigaction(signal_number, &action, nullptr);
    }
#endif
}

} // namespace files
