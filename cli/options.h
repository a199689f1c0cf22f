// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the companion's commands share in reading their command lines: the exit statuses,
// the error of a setting that cannot be used, and the numbers options give (read as the
// survey's files write them). What each option means is its command's.

#include "files/escape.h"

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// 0 done; 1 the input gave nothing (no figures, an unreadable file); 2 the command line
// cannot be used; 3 the calculator's container is not one it knows; 4 some of a survey's
// readings cannot be used, and the figures leave them out.
enum ExitStatus { ok = 0, failed = 1, usage = 2, no_container = 3, some_unusable = 4 };

// A command-line setting that cannot be used: exit status 2. The message names the
// option and says what it takes.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A number as the survey's files write one: "." always, and "," too; nullopt for any
// other text, an empty one too.
[[nodiscard]] std::optional<double> read_number(std::string_view text);

// How a message quotes the text an option was given: at most max_characters of it,
// escaped as files::excerpt does.
struct Quoting {
    std::size_t max_characters = 60;
    files::Quotes quotes = files::Quotes::left_to_caller;
};

// The number an option gives; nullopt for an option not given. Throws UsageError for any
// other text: --kc: "high" is not a number, for example 0.8
[[nodiscard]] std::optional<double> option_number(const std::string& text,
                                                  const std::string& option,
                                                  const std::string& example, Quoting quoting = {});
