// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The decimal separator of the user's numeric locale (LC_ALL, then LC_NUMERIC, then
// LANG), "." when none is set or the locale is not installed.

#include <string>

[[nodiscard]] std::string locale_decimal_separator();
