// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/json_members.h"

#include <algorithm>

namespace files {

using Json = nlohmann::ordered_json;

const Json* KnownMembers::member(std::string_view key) {
    // The key is recorded before the lookup, so an absent or null member is also left out of
    // rest().
    know(key);
    const auto found = object_.find(key);
    return found == object_.end() || found->is_null() ? nullptr : &*found;
}

void KnownMembers::know(std::string_view key) {
    known_.emplace_back(key);
}

std::string KnownMembers::rest() const {
    if (!object_.is_object()) {
        return {};
    }
    Json rest = Json::object();
    for (const auto& [key, value] : object_.items()) {
        // This is a linear search over every key asked for; a key asked for twice is stored twice,
        // which changes nothing here.
        if (std::find(known_.begin(), known_.end(), key) == known_.end()) {
            rest[key] = value;
        }
    }
    return rest.empty() ? std::string() : rest.dump();
}

void put_rest(Json& object, std::string_view rest) {
    if (rest.empty()) {
        return;
    }
    // Parsing without exceptions turns malformed text into a value that is no object, and the next
    // check then ignores it.
    const Json kept = Json::parse(rest, nullptr, false);
    if (!kept.is_object()) {
        return;
    }
    for (const auto& [key, value] : kept.items()) {
        if (!object.contains(key)) {
            object[key] = value;
        }
    }
}

} // namespace files
