// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/batch.h"

#include "flow/failure.h"
#include "flow/flow_computation.h"
#include "flow/number_write.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#if defined(__linux__)
#include <sched.h>
#endif

namespace batch {
namespace {

// status, four empty text fields, message. A program reads these lines: their messages
// stay in English whatever the reader's language, as their status names do.
void append_failure(std::string& out, std::string_view status, std::string_view message) {
    out.append(status);
    out.append(5, '\t');
    out.append(message);
    out.push_back('\n');
}

constexpr std::string_view too_long_message =
    "The line is longer than 4194304 bytes. Give one fill time and one container per line.";
static_assert(max_line_bytes == 4194304);

// Appends the four texts, each with its tab; false when the container matched none.
// Throws FlowError; the texts made before the failure stay.
bool append_texts(std::string_view time, std::string_view container, std::string_view separator,
                  std::string& out) {
    if (flow::number_texts_read_back(separator)) {
        return flow::append_flow_for_container(flow::compute_quarter_cup_values(time, separator),
                                               container, separator, out);
    }
    return flow::flow_for_container(flow::compute_quarter_cup(time, separator), container,
                                    separator, [&out](flow::FlowField, const std::string& text) {
                                        out.append(text);
                                        out.push_back('\t');
                                    });
}

} // namespace

void append_answer(std::string_view line, std::string_view separator, std::string& out) {
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) {
        append_failure(out, flow::failure_name(flow::Failure::conversion),
                       "The line has no tab between the fill time and the container.");
        return;
    }
    const std::string_view time = line.substr(0, tab);
    const std::string_view container = line.substr(tab + 1);

    // Written in place as "ok" and the texts as they come; rewritten on the rare other
    // outcomes.
    const std::size_t start = out.size();
    out.append("ok\t");
    const std::size_t texts_start = out.size();
    try {
        if (append_texts(time, container, separator, out)) {
            out.push_back('\n'); // an empty message
        } else {
            out.resize(start);
            append_failure(out, "none", {});
        }
    } catch (const flow::FlowError& error) {
        // Texts appended before the failure, each with its tab, stay in their fields.
        const std::string texts = out.substr(texts_start);
        const auto produced =
            static_cast<std::size_t>(std::count(texts.begin(), texts.end(), '\t'));
        out.resize(start);
        out.append(flow::failure_name(error.kind()));
        out.push_back('\t');
        out.append(texts);
        out.append(4 - produced, '\t');
        out.append(flow::failure_message_english(error.kind(), separator));
        out.push_back('\n');
    }
}

namespace {

// Answers each complete line of lines (every one ends in '\n').
void answer_lines(std::string_view lines, std::string_view separator, std::string& out) {
    while (!lines.empty()) {
        const std::size_t end = lines.find('\n');
        const std::string_view line = lines.substr(0, end);
        if (line.size() > max_line_bytes) {
            append_failure(out, flow::failure_name(flow::Failure::conversion), too_long_message);
        } else {
            append_answer(line, separator, out);
        }
        lines.remove_prefix(end + 1);
    }
}

// A large block is answered in pieces of about this many bytes (eight to a block read
// by run), each into its own string, on this thread and one more.
constexpr std::size_t piece_bytes = std::size_t{1} << 15;
constexpr std::size_t max_pieces = 32;

// One piece's answers, on a cache line of its own: the two threads append to
// neighbouring pieces at once, and strings sharing a line would pass it between the
// processors at every append.
struct alignas(64) PieceAnswers {
    std::string text;
};
using BlockAnswers = std::array<PieceAnswers, max_pieces>;

// Whether this process may run on more than one processor (not when pinned to one).
bool may_use_two_processors() {
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        return CPU_COUNT(&set) >= 2;
    }
#endif
    return std::thread::hardware_concurrency() >= 2;
}

// One block's pieces, answered by whoever takes the next one first.
struct Block {
    std::array<std::string_view, max_pieces> pieces;
    std::size_t count = 0;
    std::string_view separator;
    BlockAnswers* answers = nullptr;
    std::atomic<std::size_t> next{0};

    void work() {
        for (std::size_t i = next++; i < count; i = next++) {
            answer_lines(pieces[i], separator, (*answers)[i].text);
        }
    }
};

// A second thread for the whole run, offered each large block. It joins a block only
// while the block is still open: a helper that wakes late (its processor busy) finds
// the block answered and closed, and the caller never waits for it to wake, only for a
// piece it has already taken.
class Helper {
public:
    Helper() : thread_([this] { serve(); }) {}

    ~Helper() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        offered_.notify_one();
    }

    Helper(const Helper&) = delete;
    Helper& operator=(const Helper&) = delete;

    // Answers every piece of block on this thread and the helper. A failure on either
    // stops the block and is thrown here once the helper has left it.
    void answer(Block& block) {
        {
            const std::lock_guard lock(mutex_);
            block_ = &block;
            ++generation_;
        }
        offered_.notify_one();
        std::exception_ptr failure = work_on(block);
        {
            std::unique_lock lock(mutex_);
            block_ = nullptr; // closed: a late helper no longer joins
            left_.wait(lock, [this] { return !working_; });
            if (!failure) {
                failure = std::exchange(helper_failure_, nullptr);
            }
        }
        if (failure) {
            std::rethrow_exception(failure);
        }
    }

private:
    // Answers pieces of block until none is left; a failure stops the block for both
    // threads and is handed back.
    static std::exception_ptr work_on(Block& block) noexcept {
        try {
            block.work();
        } catch (...) {
            block.next = block.count;
            return std::current_exception();
        }
        return nullptr;
    }

    void serve() {
        std::uint64_t seen = 0;
        std::unique_lock lock(mutex_);
        for (;;) {
            offered_.wait(lock, [&] { return stopping_ || generation_ != seen; });
            if (stopping_) {
                return;
            }
            seen = generation_;
            if (block_ == nullptr) {
                continue; // answered before this thread woke
            }
            Block& block = *block_;
            working_ = true;
            lock.unlock();
            const std::exception_ptr failure = work_on(block);
            lock.lock();
            helper_failure_ = failure;
            working_ = false;
            left_.notify_one();
        }
    }

    std::mutex mutex_;
    std::condition_variable offered_;
    std::condition_variable left_;
    Block* block_ = nullptr;
    std::uint64_t generation_ = 0;
    bool working_ = false;
    bool stopping_ = false;
    std::exception_ptr helper_failure_;
    std::jthread thread_; // last: starts after, and is joined before, the members above
};

// As answer_lines, into answers[0], answers[1], ... in order. A large block is cut into
// pieces at line ends, and this thread and the helper (when there is one) take the next
// piece in turn until none is left: on a machine whose other processor is busy, this
// thread answers the pieces the helper does not get to, so the block never waits long
// for the helper.
void answer_block(std::string_view lines, std::string_view separator, BlockAnswers& answers,
                  std::optional<Helper>& helper, bool two_processors) {
    if (lines.size() < 2 * piece_bytes || !two_processors) {
        answer_lines(lines, separator, answers[0].text);
        return;
    }
    Block block;
    block.separator = separator;
    block.answers = &answers;
    const std::size_t size =
        std::max(piece_bytes, lines.size() / max_pieces + 1); // at most max_pieces pieces
    while (!lines.empty()) {
        const std::size_t end = lines.size() <= size || block.count + 1 == max_pieces
                                    ? lines.size()
                                    : lines.find('\n', size) + 1;
        block.pieces[block.count++] = lines.substr(0, end);
        lines.remove_prefix(end);
    }
    if (!helper) {
        helper.emplace();
    }
    helper->answer(block);
}

} // namespace

bool run(std::FILE* in, std::FILE* out, std::string_view separator, std::size_t read_bytes) {
    std::string pending;   // read, not yet answered; always starts at the start of a line
    BlockAnswers answers;  // of one block, in order
    bool skipping = false; // inside a line longer than max_line_bytes, already given up
    const bool two_processors = may_use_two_processors();
    std::optional<Helper> helper; // started at the first large block

    const auto write = [&] {
        bool written = true;
        for (PieceAnswers& answer : answers) {
            std::string& piece = answer.text;
            written = written && std::fwrite(piece.data(), 1, piece.size(), out) == piece.size();
            piece.clear();
        }
        return written;
    };

    for (;;) {
        const std::size_t kept = pending.size();
        pending.resize(kept + read_bytes);
        const std::size_t read = std::fread(pending.data() + kept, 1, read_bytes, in);
        pending.resize(kept + read);
        if (read == 0) {
            break;
        }
        if (skipping) {
            const std::size_t newline = pending.find('\n');
            if (newline == std::string::npos) {
                pending.clear();
                continue;
            }
            append_failure(answers[0].text, flow::failure_name(flow::Failure::conversion),
                           too_long_message);
            pending.erase(0, newline + 1);
            skipping = false;
        }
        const std::size_t last = pending.rfind('\n');
        const std::size_t complete = last == std::string::npos ? 0 : last + 1;
        answer_block(std::string_view(pending).substr(0, complete), separator, answers, helper,
                     two_processors);
        pending.erase(0, complete);
        if (pending.size() > max_line_bytes) {
            skipping = true; // the line goes on; keep none of it
            std::string().swap(pending);
        }
        if (!write()) {
            return false;
        }
    }
    if (std::ferror(in) != 0) {
        return false;
    }
    // A last line without its newline.
    if (skipping) {
        append_failure(answers[0].text, flow::failure_name(flow::Failure::conversion),
                       too_long_message);
    } else if (!pending.empty()) {
        answer_lines(pending + '\n', separator, answers[0].text);
    }
    return write() && std::fflush(out) == 0;
}

} // namespace batch
