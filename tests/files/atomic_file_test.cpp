// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a file whole or not at all: the old file survives a save that stops or fails,
// and a link stays a link.

#include "files/atomic_file.h"
#include "temporary_folder.h"
#include "test_support.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>

namespace {

using AtomicSave = TemporaryFolder;

TEST_F(AtomicSave, ASaveStoppedBeforeTheRenameLeavesTheOldFileWhole) {
    const std::filesystem::path file = folder_ / "zone.rivulox-survey";
    const std::string before = "the old survey\n";
    files::write_file_atomically(file, before);

    struct PowerCut {};
    EXPECT_THROW(files::write_file_atomically(file, "the new survey\n", [] { throw PowerCut{}; }),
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

} // namespace
