// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a person typed, read into a reading: the one set of rules that the window's cells,
// a pasted table, a readings file and the companion's options share. Text that is no
// value for its field is never dropped: the field stays unset and the text is kept in the
// reading's entered_text, where the analysis finds it and says why the reading cannot be
// used.

#include "survey/survey.h"

#include <optional>
#include <string>
#include <string_view>

namespace survey {

// The text without the blanks (spaces and tabs) around it.
[[nodiscard]] std::string_view without_blanks(std::string_view text) noexcept;
// Whether two texts are the same but for the case of ASCII letters.
[[nodiscard]] bool same_ignoring_case(std::string_view a, std::string_view b) noexcept;

enum class Parsed { number, empty, not_a_number, too_large, ambiguous };

// A number as the files and the command line write it: "20", "-1.5", "1e3", and "2,5"
// when comma_decimal; blanks around are allowed, nothing else: "1m20", "inf", "1.000,5"
// and "0x10" are not numbers. One too small for a double reads as zero. Read with
// flow::read_double, the calculator's reader, with "." or "," as the separator.
// When comma_decimal, either mark may separate decimals, so a text that may as well be
// a thousands separator ("1,000", "2.500": see thousands_or_decimal) is ambiguous and no
// number: the person is asked to write it plainly.
[[nodiscard]] Parsed parse_number(std::string_view text, bool comma_decimal, double& value);

// What a text such as "1,000" or "-2.500" reads as, with its mark as a thousands
// separator and as a decimal one: 1 to 3 digits, not starting with 0, then one comma or
// point and exactly three digits, nothing else but blanks around. nullopt for any other
// text ("0,500", "1234.567", "1,5", "1,000.5").
struct TwoReadings {
    double thousands = 0; // 1000
    double decimal = 0;   // 1
};
[[nodiscard]] std::optional<TwoReadings> thousands_or_decimal(std::string_view text) noexcept;
// For such a text, how to write it plainly, in the reader's language: "\"1,000\" could be
// 1000 or 1: write 1000 or 1, without a thousands separator".
[[nodiscard]] std::string thousands_or_decimal_text(std::string_view text);

// Whether a container filled, as a filled column says it: "yes", "true", "1" or an empty
// text are true, "no", "false" and "0" false, in any case and with blanks around;
// nullopt for anything else.
[[nodiscard]] std::optional<bool> parse_filled(std::string_view text);

// Text typed into one field of a reading replaces what the field held:
// - emitter and note take it as typed, container, excluded and lateral without blanks
//   around;
// - volume_ml, seconds and position take a number (parse_number); empty text clears them;
// - a flow field (gal_hr, L_hr and the rated ones) takes a number as the flow (or rated
//   flow) in its unit; empty text clears a flow in that unit and leaves one in the other;
// - filled takes parse_filled's words; other text leaves filled as it was;
// - pressure takes a number as the pressure, in the unit it had (psi for a new one);
//   pressure_unit takes a unit's name (pressure_unit_from_text) for the pressure there
//   is, and empty text leaves the unit as it was.
// Text that is no value for a number field or filled is kept in entered_text, blanks
// around left out, and the field is unset; a value read takes such text away.
void enter_text(Reading& reading, EnteredField field, std::string_view text, bool comma_decimal);

// Text typed into a table's one cell for the container or mL. For the catch method it
// is the mL caught, as volume_ml. For fill time: a container's name, which also records
// that it filled; or a volume in mL ("250" or "250 mL"), which for a container that did
// not fill is the mL caught; or, for one that filled, any other text as the container's
// name, which the analysis reports as no container it knows. What neither a number nor
// a name can hold is kept as volume_ml's entered text. Empty text clears the container
// and the volume.
void enter_container_or_ml(Reading& reading, std::string_view text, MethodKind method,
                           bool comma_decimal);

} // namespace survey
