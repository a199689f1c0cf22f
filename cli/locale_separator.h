#pragma once

// The decimal separator of the user's numeric locale (LC_ALL, then LC_NUMERIC, then
// LANG), "." when none is set or the locale is not installed.

#include <string>

[[nodiscard]] std::string locale_decimal_separator();
