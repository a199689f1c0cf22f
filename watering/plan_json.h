// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The plan saved with a survey: the optional "watering" member of the survey document,
// the values as entered with their units, so that the window shows them as typed:
//   "watering": {"emitters_per_plant": 2,
//                "plant_spacing": {"value": 0.45, "unit": "m"},
//                "row_spacing": {"value": 1.5, "unit": "m"},
//                "et_per_day": {"value": 6.4, "unit": "mm"}, "kc": 0.8, ...}
// Members: emitters_per_plant, kc, cover_percent, leaching_percent, days and
// max_cycle_minutes (numbers); emitter_spacing, plant_spacing, row_spacing,
// canopy_diameter and et_per_day (lengths: m, cm, mm, in, ft; ET in mm or in), area (m2,
// ft2) and need_per_day (L, gal). An absent member is not set; members this version
// does not know are kept. Values are checked only for their form here; compute() says
// what is out of range. The survey library keeps the member among the ones it does not
// know (Survey::unknown_json), which these functions read and update.

#include "watering/run_time.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace watering {

inline constexpr std::string_view plan_member = "watering";

// What is wrong with a saved plan, in words a person can act on.
class PlanError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A plan from the text of its JSON object, and back. read_plan throws PlanError.
[[nodiscard]] Plan read_plan(std::string_view json);
[[nodiscard]] std::string write_plan(const Plan& plan);

// A saved plan as far as it can be read: a member that cannot be read (an area in
// "acre", a unit the plan does not know) is left unset and said in problems ("\"area\"
// must be ..."), and stays in the document until a new value replaces it.
struct SavedPlan {
    Plan plan;
    std::vector<std::string> problems;
};

// The plan among a document's other members (a JSON object text, "" for none); nullopt
// when there is none. saved_plan reads what it can; plan_from_members throws PlanError
// for the first member that cannot be read.
[[nodiscard]] std::optional<SavedPlan> saved_plan(std::string_view members);
[[nodiscard]] std::optional<Plan> plan_from_members(std::string_view members);
// Those members with the plan put in, or taken out for nullopt. What the plan leaves as
// it was in the saved one is written back untouched: the exact text of its numbers, the
// members inside a value this version does not know, a value it cannot read.
[[nodiscard]] std::string members_with_plan(std::string_view members,
                                            const std::optional<Plan>& plan);

} // namespace watering
