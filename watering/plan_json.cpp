// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "watering/plan_json.h"

#include "files/json_members.h"
#include "text/translate.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <type_traits>
#include <vector>

namespace watering {

namespace {

using Json = nlohmann::ordered_json;

// Wraps one problem of the saved plan into the full translated sentence that strict and
// parse_object throw as PlanError; for example, "\"kc\" must be a number" becomes "The watering
// plan saved in the survey is damaged: \"kc\" must be a number. Set the watering values again."
std::string damaged_text(std::string_view what) {
    // TRANSLATORS: %1 says what is wrong: "\"kc\" must be a number".
    return text::fill(text::tr("The watering plan saved in the survey is damaged: %1. Set the "
                               "watering values again."),
                      {what});
}

// Reads the members it knows; one that cannot be read is left unset and its problem
// kept, so that the rest of the plan is still read.
class PlanReader {
public:
    // A value that is not an object is recorded as a problem here, but the reader is still built
    // and asked for each member, so plan_from always returns a plan together with its problems.
    explicit PlanReader(const Json& object) : members_(object) {
        if (!object.is_object()) {
            problems_.emplace_back(text::tr("it must be an object {...}"));
        }
    }

    // An absent member (member gives nullptr) is simply unset and adds no problem. A present
    // member must be a finite number: "kc": "0.8" is a string, so it is refused with "\"kc\" must
    // be a number". Because is_number is tested first, get<double> is only ever called on a
    // number.
    std::optional<double> number(const char* key) {
        const Json* value = member(key);
        if (value == nullptr) {
            return std::nullopt;
        }
        if (!value->is_number() || !std::isfinite(value->get<double>())) {
            // TRANSLATORS: %1 is the name of a member of the saved plan, such as kc.
            problems_.push_back(text::fill(text::tr("\"%1\" must be a number"), {key}));
            return std::nullopt;
        }
        return value->get<double>();
    }

    // A quantity must be an object with a finite numeric "value" and a string "unit" that unit_of
    // accepts; every other shape gives the same message, listing the units allowed. For example,
    // "area": {"value": 2, "unit": "acre"} is refused because area_unit knows no "acre".
    template <typename Unit, typename UnitOf>
    std::optional<Quantity<Unit>> quantity(const char* key, UnitOf unit_of,
                                           std::string_view units) {
        const Json* value = member(key);
        if (value == nullptr) {
            return std::nullopt;
        }
        // The lambda returns std::nullopt_t, which converts to the empty optional at each of the
        // three returns that use it.
        const auto refuse = [&] {
            problems_.push_back(text::fill(
                // TRANSLATORS: %1 is the name of a member of the saved plan, such as
                // plant_spacing, %2 its units: "\"m\", \"cm\", \"mm\", \"in\" or \"ft\"".
                text::tr("\"%1\" must be {\"value\": a number, \"unit\": %2}"), {key, units}));
            return std::nullopt;
        };
        if (!value->is_object()) {
            return refuse();
        }
        const auto number = value->find("value");
        const auto unit = value->find("unit");
        if (number == value->end() || !number->is_number() ||
            !std::isfinite(number->get<double>()) || unit == value->end() || !unit->is_string()) {
            return refuse();
        }
        // unit_of matches the exact text, so "M" or "Mm" is refused even though parse_length
        // accepts them.
        const std::optional<Unit> known = unit_of(unit->get<std::string>());
        if (!known) {
            return refuse();
        }
        return Quantity<Unit>{number->get<double>(), *known};
    }

    // The members this reader was not asked for go into plan.unknown_json, and json_of writes them
    // back through files::put_rest.
    [[nodiscard]] std::string unknown() const { return members_.rest(); }
    // Returns a copy of the problems in the order the members were read, which is the fixed order
    // of plan_from.
    [[nodiscard]] std::vector<std::string> problems() const { return problems_; }

private:
    const Json* member(const char* key) { return members_.member(key); }

    files::KnownMembers members_;
    std::vector<std::string> problems_;
};

// Narrows length_unit to mm and in for et_per_day. An unknown text gives nullopt, which compares
// unequal to both, so it falls through to nullopt; "m" is a known length but is still refused
// here.
std::optional<LengthUnit> depth_unit(std::string_view text) {
    const std::optional<LengthUnit> unit = length_unit(text);
    if (unit == LengthUnit::mm || unit == LengthUnit::in) {
        return unit;
    }
    return std::nullopt;
}

// Reads every member in a fixed order, so strict always reports the first failing member in this
// order. The list of length units is translated once and shared by the four lengths.
SavedPlan plan_from(const Json& json) {
    PlanReader reader(json);
    Plan plan;
    const std::string_view lengths = text::tr("\"m\", \"cm\", \"mm\", \"in\" or \"ft\"");
    plan.emitters_per_plant = reader.number("emitters_per_plant");
    plan.emitter_spacing = reader.quantity<LengthUnit>("emitter_spacing", length_unit, lengths);
    plan.plant_spacing = reader.quantity<LengthUnit>("plant_spacing", length_unit, lengths);
    plan.row_spacing = reader.quantity<LengthUnit>("row_spacing", length_unit, lengths);
    plan.canopy_diameter = reader.quantity<LengthUnit>("canopy_diameter", length_unit, lengths);
    plan.area = reader.quantity<AreaUnit>("area", area_unit, text::tr("\"m2\" or \"ft2\""));
    plan.et_per_day =
        reader.quantity<LengthUnit>("et_per_day", depth_unit, text::tr("\"mm\" or \"in\""));
    plan.kc = reader.number("kc");
    plan.cover_percent = reader.number("cover_percent");
    plan.need_per_day =
        reader.quantity<VolumeUnit>("need_per_day", volume_unit, text::tr("\"L\" or \"gal\""));
    plan.leaching_percent = reader.number("leaching_percent");
    plan.days = reader.number("days");
    plan.max_cycle_minutes = reader.number("max_cycle_minutes");
    plan.unknown_json = reader.unknown();
    return {plan, reader.problems()};
}

// The first problem of a plan read whole, as PlanError.
Plan strict(const SavedPlan& saved) {
    if (!saved.problems.empty()) {
        throw PlanError(damaged_text(saved.problems.front()));
    }
    return saved.plan;
}

// Writes only the members that are set, in the same order as plan_from; ordered_json keeps that
// insertion order in the text. A plan with only kc = 0.8 gives {"kc":0.8}, followed by whatever
// unknown members put_rest adds.
Json json_of(const Plan& plan) {
    Json json = Json::object();
    const auto number = [&json](const char* key, const std::optional<double>& value) {
        if (value) {
            json[key] = *value;
        }
    };
    // The lambda is generic so that it serves all three quantity types; unit_text picks the
    // overload from the unit's enum type.
    const auto quantity = [&json](const char* key, const auto& value) {
        if (value) {
            json[key] = {{"value", value->value}, {"unit", unit_text(value->unit)}};
        }
    };
    number("emitters_per_plant", plan.emitters_per_plant);
    quantity("emitter_spacing", plan.emitter_spacing);
    quantity("plant_spacing", plan.plant_spacing);
    quantity("row_spacing", plan.row_spacing);
    quantity("canopy_diameter", plan.canopy_diameter);
    quantity("area", plan.area);
    quantity("et_per_day", plan.et_per_day);
    number("kc", plan.kc);
    number("cover_percent", plan.cover_percent);
    quantity("need_per_day", plan.need_per_day);
    number("leaching_percent", plan.leaching_percent);
    number("days", plan.days);
    number("max_cycle_minutes", plan.max_cycle_minutes);
    files::put_rest(json, plan.unknown_json);
    return json;
}

// With exceptions turned off, malformed text yields a discarded value, which is turned into a
// translated PlanError. A value that parses but is not an object is returned as it is; saved_plan
// and PlanReader deal with that case.
Json parse_object(std::string_view text) {
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        throw PlanError(damaged_text(text::tr("its JSON cannot be read")));
    }
    return json;
}

// A member of the saved plan's object as the new plan has it. Left as it was when the
// value did not change (its exact text, members inside it this version does not know, a
// value that cannot be read); taken out when the value was; else the new value, inside
// the old object for a quantity.
template <typename T>
void update(Json& saved, const char* key, const std::optional<T>& before,
            const std::optional<T>& after) {
    // The optionals compare value and unit through Quantity's defaulted ==. Since before comes
    // from plan_from, a member it could not read is unset; if the new plan leaves it unset too,
    // the two are equal and the unreadable value stays in the document.
    if (after == before) {
        return;
    }
    if (!after) {
        saved.erase(key);
        return;
    }
    if constexpr (std::is_same_v<T, double>) {
        saved[key] = *after;
    } else {
        // The old object is kept so that members inside it other than value and unit survive. If
        // the old value was not an object (for example a bare number), it is replaced by an empty
        // one first.
        Json& value = saved[key];
        if (!value.is_object()) {
            value = Json::object();
        }
        value["value"] = after->value;
        value["unit"] = unit_text(after->unit);
    }
}

} // namespace

// JSON that is valid but not an object also throws, through PlanReader's "it must be an object"
// problem.
Plan read_plan(std::string_view json) {
    return strict(plan_from(parse_object(json)));
}

std::string write_plan(const Plan& plan) {
    return json_of(plan).dump();
}

// "" means no members and returns nullopt without parsing. Malformed text throws PlanError from
// parse_object. Valid text that is not an object, or that has no plan member, or whose plan member
// is null, gives nullopt. A plan member that is not an object is still read, and comes back with
// its problem.
std::optional<SavedPlan> saved_plan(std::string_view members) {
    if (members.empty()) {
        return std::nullopt;
    }
    const Json json = parse_object(members);
    if (!json.is_object()) {
        return std::nullopt;
    }
    const auto found = json.find(std::string(plan_member));
    if (found == json.end() || found->is_null()) {
        return std::nullopt;
    }
    return plan_from(*found);
}

std::optional<Plan> plan_from_members(std::string_view members) {
    const std::optional<SavedPlan> saved = saved_plan(members);
    return saved ? std::optional<Plan>(strict(*saved)) : std::nullopt;
}

// Members text that is malformed or not an object is replaced by an empty object before the plan
// is put in.
std::string members_with_plan(std::string_view members, const std::optional<Plan>& plan) {
    Json json = members.empty() ? Json::object() : Json::parse(members, nullptr, false);
    if (!json.is_object()) {
        json = Json::object();
    }
    const std::string key(plan_member);
    if (!plan) {
        json.erase(key);
        // When taking the plan out leaves no other member, the result is "", the same text
        // saved_plan treats as having no members.
        return json.empty() ? std::string() : json.dump();
    }
    const auto found = json.find(key);
    // With no saved object to merge into, the whole plan is written fresh.
    if (found == json.end() || !found->is_object()) {
        json[key] = json_of(*plan);
        return json.dump();
    }
    Json& saved = *found;
    // The saved plan is read back here so that each update compares against what the document
    // holds now.
    const Plan before = plan_from(saved).plan;
    update(saved, "emitters_per_plant", before.emitters_per_plant, plan->emitters_per_plant);
    update(saved, "emitter_spacing", before.emitter_spacing, plan->emitter_spacing);
    update(saved, "plant_spacing", before.plant_spacing, plan->plant_spacing);
    update(saved, "row_spacing", before.row_spacing, plan->row_spacing);
    update(saved, "canopy_diameter", before.canopy_diameter, plan->canopy_diameter);
    update(saved, "area", before.area, plan->area);
    update(saved, "et_per_day", before.et_per_day, plan->et_per_day);
    update(saved, "kc", before.kc, plan->kc);
    update(saved, "cover_percent", before.cover_percent, plan->cover_percent);
    update(saved, "need_per_day", before.need_per_day, plan->need_per_day);
    update(saved, "leaching_percent", before.leaching_percent, plan->leaching_percent);
    update(saved, "days", before.days, plan->days);
    update(saved, "max_cycle_minutes", before.max_cycle_minutes, plan->max_cycle_minutes);
    return json.dump();
}

} // namespace watering
