// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "watering/plan_json.h"

#include "files/json_members.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace watering {

namespace {

using Json = nlohmann::ordered_json;

[[noreturn]] void damaged(std::string_view what) {
    throw PlanError("The watering plan saved in the survey is damaged: " + std::string(what) +
                    ". Set the watering values again.");
}

class PlanReader {
public:
    explicit PlanReader(const Json& object) : members_(object) {
        if (!object.is_object()) {
            damaged("it must be an object {...}");
        }
    }

    std::optional<double> number(const char* key) {
        const Json* value = member(key);
        if (value == nullptr) {
            return std::nullopt;
        }
        if (!value->is_number() || !std::isfinite(value->get<double>())) {
            damaged("\"" + std::string(key) + "\" must be a number");
        }
        return value->get<double>();
    }

    template <typename Unit, typename UnitOf>
    std::optional<Quantity<Unit>> quantity(const char* key, UnitOf unit_of,
                                           std::string_view units) {
        const Json* value = member(key);
        if (value == nullptr) {
            return std::nullopt;
        }
        const std::string form =
            "\"" + std::string(key) +
            "\" must be {\"value\": a number, \"unit\": " + std::string(units) + "}";
        if (!value->is_object()) {
            damaged(form);
        }
        const auto number = value->find("value");
        const auto unit = value->find("unit");
        if (number == value->end() || !number->is_number() ||
            !std::isfinite(number->get<double>()) || unit == value->end() || !unit->is_string()) {
            damaged(form);
        }
        const std::optional<Unit> known = unit_of(unit->get<std::string>());
        if (!known) {
            damaged(form);
        }
        return Quantity<Unit>{number->get<double>(), *known};
    }

    [[nodiscard]] std::string unknown() const { return members_.rest(); }

private:
    const Json* member(const char* key) { return members_.member(key); }

    files::KnownMembers members_;
};

std::optional<LengthUnit> depth_unit(std::string_view text) {
    const std::optional<LengthUnit> unit = length_unit(text);
    if (unit == LengthUnit::mm || unit == LengthUnit::in) {
        return unit;
    }
    return std::nullopt;
}

Plan plan_from(const Json& json) {
    PlanReader reader(json);
    Plan plan;
    constexpr std::string_view lengths = "\"m\", \"cm\", \"mm\", \"in\" or \"ft\"";
    plan.emitters_per_plant = reader.number("emitters_per_plant");
    plan.emitter_spacing = reader.quantity<LengthUnit>("emitter_spacing", length_unit, lengths);
    plan.plant_spacing = reader.quantity<LengthUnit>("plant_spacing", length_unit, lengths);
    plan.row_spacing = reader.quantity<LengthUnit>("row_spacing", length_unit, lengths);
    plan.canopy_diameter = reader.quantity<LengthUnit>("canopy_diameter", length_unit, lengths);
    plan.area = reader.quantity<AreaUnit>("area", area_unit, "\"m2\" or \"ft2\"");
    plan.et_per_day = reader.quantity<LengthUnit>("et_per_day", depth_unit, "\"mm\" or \"in\"");
    plan.kc = reader.number("kc");
    plan.cover_percent = reader.number("cover_percent");
    plan.need_per_day =
        reader.quantity<VolumeUnit>("need_per_day", volume_unit, "\"L\" or \"gal\"");
    plan.leaching_percent = reader.number("leaching_percent");
    plan.days = reader.number("days");
    plan.max_cycle_minutes = reader.number("max_cycle_minutes");
    plan.unknown_json = reader.unknown();
    return plan;
}

Json json_of(const Plan& plan) {
    Json json = Json::object();
    const auto number = [&json](const char* key, const std::optional<double>& value) {
        if (value) {
            json[key] = *value;
        }
    };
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

Json parse_object(std::string_view text) {
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        damaged("its JSON cannot be read");
    }
    return json;
}

} // namespace

Plan read_plan(std::string_view json) {
    return plan_from(parse_object(json));
}

std::string write_plan(const Plan& plan) {
    return json_of(plan).dump();
}

std::optional<Plan> plan_from_members(std::string_view members) {
    if (members.empty()) {
        return std::nullopt;
    }
    const Json json = parse_object(members);
    const auto found = json.find(std::string(plan_member));
    if (!json.is_object() || found == json.end() || found->is_null()) {
        return std::nullopt;
    }
    return plan_from(*found);
}

std::string members_with_plan(std::string_view members, const std::optional<Plan>& plan) {
    Json json = members.empty() ? Json::object() : Json::parse(members, nullptr, false);
    if (!json.is_object()) {
        json = Json::object();
    }
    if (plan) {
        json[std::string(plan_member)] = json_of(*plan);
    } else {
        json.erase(std::string(plan_member));
    }
    return json.empty() ? std::string() : json.dump();
}

} // namespace watering
