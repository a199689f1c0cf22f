// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
// rivulox-calc survey --output ended by a real signal in the middle of its save: Ctrl+C,
// kill, or the terminal closing left a half-written ".saving-" copy of up to the whole
// survey beside the file.

#include "temporary_folder.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class SignalDuringSave : public TemporaryFolder, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        TemporaryFolder::SetUp();
        // Enough readings that the save takes a while: its copy is there to be seen.
        std::ofstream readings(folder_ / "zone.csv");
        readings << "emitter,seconds\n";
        for (int i = 0; i < 100000; ++i) {
            readings << 'E' << i << ',' << 20 + i % 7 << ".5\n";
        }
        std::ofstream(folder_ / "out.csv") << "the old readings\n";
    }

    // The new copy being written, if there is one now.
    [[nodiscard]] std::optional<std::filesystem::path> new_copy() const {
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
            if (entry.path().filename().string().find(".saving-") != std::string::npos) {
                return entry.path();
            }
        }
        return std::nullopt;
    }

    [[nodiscard]] pid_t start() const {
        const pid_t child = ::fork();
        if (child == 0) {
            // As a shell starts it: a signal this test's runner ignores is not ignored.
            for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
                std::signal(signal_number, SIG_DFL);
            }
            sigset_t none;
            sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            if (std::freopen("/dev/null", "w", stdout) == nullptr ||
                ::chdir(folder_.c_str()) != 0) {
                std::_Exit(126);
            }
            ::execl(RIVULOX_CALC, RIVULOX_CALC, "survey", "zone.csv", "--container", "1 cup",
                    "--summary", "--output", "out.csv", static_cast<char*>(nullptr));
            std::_Exit(127);
        }
        return child;
    }
};

TEST_P(SignalDuringSave, LeavesNoHalfWrittenCopyAndTheOldFile) {
    const int signal_number = GetParam();
    const std::filesystem::path output = folder_ / "out.csv";
    // Stopped while its copy is there, the program gets the signal; a try in which the
    // save ended before the program could be stopped is made again.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const pid_t child = start();
        ASSERT_GT(child, 0);
        int status = 0;
        while (!new_copy() && ::waitpid(child, &status, WNOHANG) == 0) {
        }
        if (::kill(child, SIGSTOP) != 0) {
            ::waitpid(child, &status, 0);
            continue; // it had ended
        }
        ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
        if (!WIFSTOPPED(status) || !new_copy()) {
            ::kill(child, SIGCONT);
            ::waitpid(child, &status, 0);
            continue;
        }
        ::kill(child, signal_number);
        ::kill(child, SIGCONT);
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number)
            << "exit status " << status;
        EXPECT_EQ(new_copy(), std::nullopt) << "a half-written copy stayed behind";
        std::ifstream kept(output);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "the old readings\n");
        return;
    }
    GTEST_SKIP() << "each save ended before the program could be stopped in the middle of it";
}

std::string signal_name(const testing::TestParamInfo<int>& row) {
    return sigabbrev_np(row.param);
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalDuringSave, testing::Values(SIGINT, SIGTERM, SIGHUP),
                         signal_name);

} // namespace
