// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Feeds arbitrary bytes to the calculation: the first byte picks the separator, the
// rest up to the first newline is the time text and what follows is the container
// text. Besides crashes and undefined behaviour it checks what every answer must be.

#include "flow/failure.h"
#include "flow/flow_computation.h"
#include "flow/number_read.h"
#include "flow/number_write.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace {

using Answer = std::variant<flow::Failure, std::optional<flow::FlowTexts>>;

Answer calculate(std::string_view time, std::string_view container, std::string_view separator) {
    try {
        const auto figures = flow::compute_quarter_cup(time, separator);
        return flow::flow_for_container(figures, container, separator);
    } catch (const flow::FlowError& error) {
        return error.kind();
    }
}

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// An optional "-", digits, the separator, exactly `places` digits; never a signed zero.
void require_number_text(const std::string& text, std::string_view separator,
                         flow::Pattern pattern) {
    const auto places = static_cast<std::size_t>(pattern);
    std::string_view rest = text;
    const bool negative = !rest.empty() && rest.front() == '-';
    rest.remove_prefix(negative ? 1 : 0);
    const std::size_t at = rest.find(separator);
    require(at != std::string_view::npos && at > 0);
    const std::string_view integer = rest.substr(0, at);
    const std::string_view fraction = rest.substr(at + separator.size());
    require(fraction.size() == places);
    bool nonzero = false;
    for (const std::string_view digits : {integer, fraction}) {
        for (const char c : digits) {
            require(c >= '0' && c <= '9');
            nonzero = nonzero || c != '0';
        }
    }
    require(!negative || nonzero);
    // Formatted again, a number text gives the same characters.
    require(flow::pattern_format(flow::text_to_double(text, separator), pattern, separator) ==
            text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view separator = (data[0] & 1) != 0 ? "," : ".";
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t newline = input.find('\n');
    const std::string_view time = input.substr(0, newline);
    const std::string_view container =
        newline == std::string_view::npos ? std::string_view("1 cup") : input.substr(newline + 1);

    const Answer answer = calculate(time, container, separator);
    require(answer == calculate(time, container, separator));
    if (const auto* failure = std::get_if<flow::Failure>(&answer)) {
        require(flow::failure_name(*failure) != "unknown");
        return 0;
    }
    const auto& texts = std::get<std::optional<flow::FlowTexts>>(answer);
    if (texts) {
        require_number_text(texts->gal_hr, separator, flow::Pattern::two_places);
        require_number_text(texts->gal_min, separator, flow::Pattern::three_places);
        require_number_text(texts->L_hr, separator, flow::Pattern::two_places);
        require_number_text(texts->cm3_s, separator, flow::Pattern::two_places);
    }
    return 0;
}
