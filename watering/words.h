// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The watering figures as people read them: rounded only when shown, with the decimal
// separator the caller passes, and run times in hours and minutes ("3 h 43 min"). A
// figure with a fixed number of places is written by flow::fixed_text.

#include <string>
#include <string_view>

namespace watering {

// As flow::fixed_text, with trailing zeros dropped: an emitter count that may be a
// fraction (dripline) "2", "0.75"; a DU "100", "85.5".
[[nodiscard]] std::string trimmed(double value, int places, std::string_view separator);

// A time in minutes for a controller: whole minutes from 10 minutes on ("47 min",
// "3 h 43 min", "2 h"), a tenth of a minute below ("4.5 min").
[[nodiscard]] std::string duration_text(double minutes, std::string_view separator);

} // namespace watering
