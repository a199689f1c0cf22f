// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The members of a JSON object read one by one, and the rest kept: a file from a newer
// version, or one a person added to, keeps what this version does not know when it is
// saved again. Knows nothing of what the members mean; the reader that asks for them
// checks their values and words its own messages.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace files {

class KnownMembers {
public:
    // object must outlive the reader.
    explicit KnownMembers(const nlohmann::ordered_json& object) : object_(object) {}

    // The member, or nullptr when it is absent or null; the key is known either way.
    [[nodiscard]] const nlohmann::ordered_json* member(std::string_view key);

    // Counts the key as known without reading it, for a member read by other means.
    void know(std::string_view key);

    // The members nobody asked for, as a JSON object text; "" when there are none (or
    // the value is no object).
    [[nodiscard]] std::string rest() const;

private:
    const nlohmann::ordered_json& object_;
    std::vector<std::string> known_;
};

// Puts the kept members (the text rest() gave) into object after its own members; a
// member the object already has wins. Text that is not a JSON object is ignored.
void put_rest(nlohmann::ordered_json& object, std::string_view rest);

} // namespace files
