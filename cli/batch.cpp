#include "batch.h"

#include "failure.h"
#include "flow_computation.h"

#include <array>
#include <cstring>
#include <vector>

namespace batch {
namespace {

void append_fields(std::string& out, std::string_view status, const flow::FlowTexts& texts,
                   std::string_view message) {
    for (const std::string_view field :
         {status, std::string_view(texts.gal_hr), std::string_view(texts.gal_min),
          std::string_view(texts.L_hr), std::string_view(texts.cm3_s)}) {
        out.append(field);
        out.push_back('\t');
    }
    out.append(message);
    out.push_back('\n');
}

void append_failure(std::string& out, std::string_view status, std::string_view message) {
    append_fields(out, status, {}, message);
}

constexpr std::string_view too_long_message =
    "The line is longer than 4194304 bytes. Give one fill time and one container per line.";
static_assert(max_line_bytes == 4194304);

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

    flow::FlowTexts texts;
    try {
        const flow::QuarterCupFigures figures = flow::compute_quarter_cup(time, separator);
        const bool matched = flow::flow_for_container(
            figures, container, separator,
            [&texts](flow::FlowField field, std::string text) { texts[field] = std::move(text); });
        append_fields(out, matched ? "ok" : "none", texts, {});
    } catch (const flow::FlowError& error) {
        // Texts handed over before the failure stay in their fields.
        append_fields(out, flow::failure_name(error.kind()), texts,
                      flow::failure_message(error.kind(), separator));
    }
}

bool run(std::FILE* in, std::FILE* out, std::string_view separator) {
    constexpr std::size_t chunk_bytes = std::size_t{1} << 16;
    std::vector<char> chunk(chunk_bytes);
    std::string answers;
    answers.reserve(chunk_bytes * 2);
    std::string partial; // the start of a line that crosses a chunk boundary
    bool in_line = false;
    bool too_long = false;

    const auto flush = [&] {
        const bool written = std::fwrite(answers.data(), 1, answers.size(), out) == answers.size();
        answers.clear();
        return written;
    };
    const auto answer = [&](std::string_view line) {
        if (too_long) {
            append_failure(answers, flow::failure_name(flow::Failure::conversion),
                           too_long_message);
        } else {
            append_answer(line, separator, answers);
        }
        partial.clear();
        in_line = false;
        too_long = false;
    };
    const auto keep = [&](std::string_view piece) {
        in_line = true;
        if (too_long) {
            return;
        }
        if (partial.size() + piece.size() > max_line_bytes) {
            too_long = true;
            std::string().swap(partial);
            return;
        }
        partial.append(piece);
    };

    std::size_t read = 0;
    while ((read = std::fread(chunk.data(), 1, chunk.size(), in)) > 0) {
        std::string_view rest(chunk.data(), read);
        while (!rest.empty()) {
            const auto* newline =
                static_cast<const char*>(std::memchr(rest.data(), '\n', rest.size()));
            if (newline == nullptr) {
                keep(rest);
                break;
            }
            const auto length = static_cast<std::size_t>(newline - rest.data());
            if (!in_line) {
                answer(rest.substr(0, length)); // the whole line is in this chunk
            } else {
                keep(rest.substr(0, length));
                answer(partial);
            }
            rest.remove_prefix(length + 1);
        }
        if (answers.size() >= chunk_bytes && !flush()) {
            return false;
        }
    }
    if (std::ferror(in) != 0) {
        flush();
        return false;
    }
    if (in_line) {
        answer(partial); // a last line without its newline
    }
    return flush() && std::fflush(out) == 0;
}

} // namespace batch
