// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a file whole or not at all: the old file survives a save that stops or fails, a
// link stays a link, and a file saved over keeps its mode and its group.

#include "files/atomic_file.h"
#include "temporary_folder.h"
#include "test_support.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <vector>

namespace {

using AtomicSave = TemporaryFolder;

TEST_F(AtomicSave, ASaveStoppedBeforeTheRenameLeavesTheOldFileWhole) {
    const std::filesystem::path file = folder_ / "zone.rivulox-survey";
    const std::string before = "the old survey\n";
    files::write_file_atomically(file, before);

    struct PowerCut {};
    EXPECT_THROW(files::write_file_atomically(file, "the new survey\n",
                                              {.before_rename =
                                                   [] {
                                                       throw PowerCut{};
                                                   }}),
                 PowerCut);
    EXPECT_EQ(files::read_file(file), before);
    EXPECT_EQ(files(), 1U) << "the half-made file was left behind";
}

TEST_F(AtomicSave, AWriteThatFailsForRealLeavesTheOldFileByteForByte) {
    // A file-size limit, with its signal ignored, makes the write itself fail (EFBIG),
    // as a full disk does.
    const std::filesystem::path file = folder_ / "zone.rivulox-survey";
    const std::string before = "the old survey\n";
    files::write_file_atomically(file, before);
    rlimit old_limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old_limit), 0);
    rlimit small = old_limit;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    std::string message;
    try {
        files::write_file_atomically(file, std::string(100000, 'x'));
    } catch (const files::FileError& error) {
        message = error.what();
    }
    std::signal(SIGXFSZ, old_handler);
    ::setrlimit(RLIMIT_FSIZE, &old_limit);

    EXPECT_NE(message.find("Cannot save \"" + file.string() + "\": writing the new copy failed"),
              std::string::npos)
        << message;
    EXPECT_NE(message.find("The file there is unchanged."), std::string::npos) << message;
    EXPECT_EQ(files::read_file(file), before);
    EXPECT_EQ(files(), 1U) << "the half-made file was left behind";
}

TEST_F(AtomicSave, ALinkStaysALinkAndTheFileItLeadsToIsReplaced) {
    std::filesystem::create_directories(folder_ / "real");
    const std::filesystem::path real = folder_ / "real" / "zone.csv";
    files::write_file_atomically(real, "old");
    const std::filesystem::path link = folder_ / "zone.csv";
    const std::filesystem::path chain = folder_ / "chain.csv";
    std::filesystem::create_symlink("real/zone.csv", link);
    std::filesystem::create_symlink("zone.csv", chain);

    files::write_file_atomically(chain, "new");
    EXPECT_TRUE(std::filesystem::is_symlink(chain));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(files::read_file(real), "new");
    EXPECT_EQ(files(), 3U); // real/, the link and the chain: no copy left beside them
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_ / "real"),
                            std::filesystem::directory_iterator()),
              1);

    std::filesystem::create_symlink("loop", folder_ / "loop");
    EXPECT_THROW(files::write_file_atomically(folder_ / "loop", "x"), files::FileError);
}

// The names in folder that a save left behind: its new copies ("zone.csv.saving-123").
std::vector<std::string> unfinished_copies(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".saving-") != std::string::npos) {
            names.push_back(name);
        }
    }
    return names;
}

// What --output was given, made in the test's folder: the path to save to, or nothing
// when this system will not make it (a device node needs root).
struct NodeRow {
    const char* name;
    std::function<std::optional<std::filesystem::path>(const std::filesystem::path& folder)> make;
    bool (*still_there)(const struct stat&);
};

void PrintTo(const NodeRow& row, std::ostream* out) {
    *out << row.name;
}

std::optional<std::filesystem::path> fifo(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / "pipe.csv";
    return ::mkfifo(path.c_str(), 0600) == 0 ? std::optional(path) : std::nullopt;
}

// Not /dev/null itself: a node of the same device, in the test's own folder.
std::optional<std::filesystem::path> null_device(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / "null.csv";
    return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0 ? std::optional(path)
                                                                     : std::nullopt;
}

std::optional<std::filesystem::path>
linked(const std::filesystem::path& folder,
       std::optional<std::filesystem::path> (*make)(const std::filesystem::path&)) {
    const std::optional<std::filesystem::path> node = make(folder);
    if (!node) {
        return std::nullopt;
    }
    const std::filesystem::path link = folder / "zone.csv";
    std::filesystem::create_symlink(node->filename(), link);
    return link;
}

bool is_fifo(const struct stat& status) {
    return S_ISFIFO(status.st_mode);
}
bool is_device(const struct stat& status) {
    return S_ISCHR(status.st_mode);
}
bool is_folder(const struct stat& status) {
    return S_ISDIR(status.st_mode);
}

class NotARegularFile : public TemporaryFolder, public testing::WithParamInterface<NodeRow> {};

// A save renames a new file over its target: through a link to a device or a pipe it
// replaced the node with a regular file (for root, a link to /dev/null replaced /dev/null).
TEST_P(NotARegularFile, IsRefusedAndLeftAsItIs) {
    const std::optional<std::filesystem::path> target = GetParam().make(folder_);
    if (!target) {
        GTEST_SKIP() << "this system does not let the test make " << GetParam().name;
    }
    const bool through_link = std::filesystem::is_symlink(*target);
    std::string message;
    try {
        files::write_file_atomically(*target, "the readings\n");
    } catch (const files::FileError& error) {
        message = error.what();
    }
    EXPECT_NE(message.find("not a regular file"), std::string::npos) << message;
    EXPECT_NE(message.find("Nothing was written"), std::string::npos) << message;
    struct stat status {};
    ASSERT_EQ(::stat(target->c_str(), &status), 0);
    EXPECT_TRUE(GetParam().still_there(status)) << "the node was replaced";
    EXPECT_EQ(std::filesystem::is_symlink(*target), through_link);
    EXPECT_TRUE(unfinished_copies(folder_).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Nodes, NotARegularFile,
    testing::Values(
        NodeRow{"fifo", fifo, is_fifo},
        NodeRow{"link_to_fifo", [](const auto& folder) { return linked(folder, fifo); }, is_fifo},
        NodeRow{"link_to_device", [](const auto& folder) { return linked(folder, null_device); },
                is_device},
        NodeRow{"folder",
                [](const std::filesystem::path& folder) {
                    std::filesystem::create_directory(folder / "zone.csv");
                    return std::optional(folder / "zone.csv");
                },
                is_folder}),
    RowName());

// A signal that ends the program in the middle of a save took the program away with its
// new copy still on disk, up to the whole document.
class EndingSignal : public TemporaryFolder, public testing::WithParamInterface<int> {};

TEST_P(EndingSignal, LeavesNoNewCopyAndEndsTheProgramAsTheSignalWould) {
    const std::filesystem::path file = folder_ / "zone.rivulox-survey";
    files::write_file_atomically(file, "the old survey\n");
    const int signal_number = GetParam();
    // A child forked as is ("fast"): one that starts afresh would save into a folder of
    // its own.
    EXPECT_EXIT(
        {
            files::remove_unfinished_copies_on_signals();
            files::write_file_atomically(
                file, std::string(1 << 20, 'x'),
                {.while_writing = [signal_number](const std::filesystem::path&) {
                    ::raise(signal_number);
                }});
            std::_Exit(0);
        },
        testing::KilledBySignal(signal_number), "");
    EXPECT_TRUE(unfinished_copies(folder_).empty());
    EXPECT_EQ(files::read_file(file), "the old survey\n");
}

std::string signal_name(const testing::TestParamInfo<int>& row) {
    return sigabbrev_np(row.param);
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignal, testing::Values(SIGINT, SIGTERM, SIGHUP),
                         signal_name);

TEST_F(AtomicSave, ANewCopyLeftMoreThanADayAgoIsRemovedAtTheNextSave) {
    const auto left = [this](const std::string& name, std::chrono::hours age) {
        const std::filesystem::path path = folder_ / name;
        files::write_file_atomically(path, "half a survey");
        std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - age);
        return path;
    };
    const std::filesystem::path stale = left("zone.csv.saving-123456789", std::chrono::hours(25));
    const std::filesystem::path recent = left("zone.csv.saving-987654321", std::chrono::hours(2));
    const std::filesystem::path not_ours = left("notes.saving-copy", std::chrono::hours(48));
    // A link of this naming goes, the file it leads to stays.
    std::filesystem::create_directory(folder_ / "elsewhere");
    const std::filesystem::path kept = left("elsewhere/zone.csv", std::chrono::hours(48));
    const std::filesystem::path link = folder_ / "old.csv.saving-111";
    std::filesystem::create_symlink(kept, link);

    files::write_file_atomically(folder_ / "zone.csv", "the readings\n");
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(recent));
    EXPECT_TRUE(std::filesystem::exists(not_ours));
    EXPECT_TRUE(std::filesystem::exists(kept));
}

// A save over an existing file, with the umask at 022 while the test runs: a copy made
// with the mode every new file gets (0644) differs from each mode the tests give.
class SavedOver : public TemporaryFolder {
protected:
    void SetUp() override {
        TemporaryFolder::SetUp();
        umask_ = ::umask(022);
        file_ = folder_ / "zone.csv";
        files::write_file_atomically(file_, "the old readings\n");
    }
    void TearDown() override {
        ::umask(umask_);
        TemporaryFolder::TearDown();
    }

    [[nodiscard]] struct stat status() const {
        struct stat status {};
        EXPECT_EQ(::stat(file_.c_str(), &status), 0);
        return status;
    }

    std::filesystem::path file_;

private:
    mode_t umask_ = 022;
};

struct ModeRow {
    const char* name;
    mode_t mode;
};

void PrintTo(const ModeRow& row, std::ostream* out) {
    *out << row.name;
}

class SavedMode : public SavedOver, public testing::WithParamInterface<ModeRow> {};

TEST_P(SavedMode, AFileSavedOverKeepsItsMode) {
    ASSERT_EQ(::chmod(file_.c_str(), GetParam().mode), 0);
    files::write_file_atomically(file_, "the new readings\n");
    EXPECT_EQ(files::read_file(file_), "the new readings\n");
    EXPECT_EQ(status().st_mode & 07777, GetParam().mode);
}

INSTANTIATE_TEST_SUITE_P(Modes, SavedMode,
                         testing::Values(ModeRow{"owner_and_group_read_0640", 0640},
                                         ModeRow{"owner_only_0600", 0600},
                                         // wider than the umask lets a new file be
                                         ModeRow{"group_writable_0664", 0664}),
                         RowName());

TEST_F(SavedOver, ANewFileHasTheModeTheUmaskGives) {
    const std::filesystem::path fresh = folder_ / "new.csv";
    files::write_file_atomically(fresh, "readings\n");
    struct stat status {};
    ASSERT_EQ(::stat(fresh.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0644U);
}

// The new copy was made with the mode every new file gets (0644 here) and given the old
// file's only after its content was in it: a private survey was readable by everyone for
// the length of the save.
struct WritingRow {
    const char* name;
    std::optional<mode_t> old_mode; // none: a new file
    mode_t while_writing;
};

void PrintTo(const WritingRow& row, std::ostream* out) {
    *out << row.name;
}

class WhileWriting : public SavedOver, public testing::WithParamInterface<WritingRow> {};

TEST_P(WhileWriting, TheNewCopyIsNoMoreOpenThanTheFileItReplaces) {
    std::filesystem::path target = folder_ / "new.csv";
    if (GetParam().old_mode) {
        target = file_;
        ASSERT_EQ(::chmod(file_.c_str(), *GetParam().old_mode), 0);
    }
    std::optional<mode_t> seen;
    files::write_file_atomically(target, "the new readings\n",
                                 {.while_writing = [&seen](const std::filesystem::path& copy) {
                                     struct stat status {};
                                     ASSERT_EQ(::lstat(copy.c_str(), &status), 0);
                                     EXPECT_EQ(status.st_size, 0) << "content came first";
                                     seen = status.st_mode & 07777;
                                 }});
    ASSERT_TRUE(seen.has_value()) << "no new copy was seen";
    EXPECT_EQ(*seen, GetParam().while_writing);
}

INSTANTIATE_TEST_SUITE_P(Modes, WhileWriting,
                         testing::Values(WritingRow{"new_file_private", std::nullopt, 0600},
                                         WritingRow{"owner_only_0600", 0600, 0600},
                                         WritingRow{"owner_and_group_read_0640", 0640, 0640}),
                         RowName());

// Root saving a user's file (a script run with sudo) gave it to root.
TEST_F(SavedOver, AFileSavedOverKeepsItsOwnerFromTheStartWhereTheUserMayGiveIt) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can make a file of another owner";
    }
    constexpr uid_t nobody = 65534;
    ASSERT_EQ(::chown(file_.c_str(), nobody, static_cast<gid_t>(-1)), 0);
    ASSERT_EQ(::chmod(file_.c_str(), 0600), 0);
    std::optional<uid_t> owner;
    files::write_file_atomically(file_, "the new readings\n",
                                 {.while_writing = [&owner](const std::filesystem::path& copy) {
                                     struct stat status {};
                                     ASSERT_EQ(::lstat(copy.c_str(), &status), 0);
                                     owner = status.st_uid;
                                 }});
    EXPECT_EQ(owner, nobody);
    EXPECT_EQ(status().st_uid, nobody);
    EXPECT_EQ(status().st_mode & 07777, 0600U);
}

// A group other than the one a new file here gets: one the user belongs to, or, for
// root, any.
std::optional<gid_t> another_group(gid_t new_files_group) {
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
    groups.resize(static_cast<std::size_t>(
        std::max(::getgroups(static_cast<int>(groups.size()), groups.data()), 0)));
    for (const gid_t group : groups) {
        if (group != new_files_group) {
            return group;
        }
    }
    if (::geteuid() == 0) {
        return new_files_group == 4 ? 5 : 4; // adm, or any other
    }
    return std::nullopt;
}

TEST_F(SavedOver, AFileSavedOverKeepsItsGroup) {
    const std::optional<gid_t> group = another_group(status().st_gid);
    if (!group) {
        GTEST_SKIP() << "the user belongs to no second group to give the file";
    }
    ASSERT_EQ(::chmod(file_.c_str(), 0640), 0);
    ASSERT_EQ(::chown(file_.c_str(), static_cast<uid_t>(-1), *group), 0);

    files::write_file_atomically(file_, "the new readings\n");
    EXPECT_EQ(status().st_gid, *group);
    EXPECT_EQ(status().st_mode & 07777, 0640U);
}

// A user may save a file whose group they are not in (a file of theirs that root gave
// another group); the new copy then has the group it gets, and the save goes on.
TEST_F(SavedOver, AGroupTheUserMayNotGiveDoesNotStopTheSave) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can make a file of a group its owner is not in";
    }
    constexpr uid_t nobody = 65534;
    constexpr gid_t nogroup = 65534;
    constexpr gid_t adm = 4;
    std::filesystem::permissions(folder_, std::filesystem::perms::all);
    ASSERT_EQ(::chown(file_.c_str(), nobody, adm), 0);
    ASSERT_EQ(::chmod(file_.c_str(), 0640), 0);

    EXPECT_EXIT(
        {
            if (::setgroups(0, nullptr) != 0 || ::setgid(nogroup) != 0 || ::setuid(nobody) != 0) {
                std::_Exit(2);
            }
            files::write_file_atomically(file_, "the new readings\n");
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ(files::read_file(file_), "the new readings\n");
    EXPECT_EQ(status().st_gid, nogroup);
    EXPECT_EQ(status().st_mode & 07777, 0640U);
}

} // namespace
