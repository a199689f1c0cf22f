// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The companion's JSON for scripts: members in the order they are set, and a figure that
// cannot be worked out as null.

#include <nlohmann/json.hpp>
#include <optional>

using Json = nlohmann::ordered_json;

[[nodiscard]] inline Json number_or_null(const std::optional<double>& value) {
    return value ? Json(*value) : Json(nullptr);
}
