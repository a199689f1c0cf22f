// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "survey/survey.h"

namespace survey {

std::string_view unit_text(FlowUnit unit) noexcept {
    switch (unit) {
    case FlowUnit::gal_hr:
        return "gal/hr";
    case FlowUnit::L_hr:
        return "L/hr";
    }
    return "gal/hr";
}

std::optional<FlowUnit> unit_from_text(std::string_view text) noexcept {
    if (text == "gal/hr") {
        return FlowUnit::gal_hr;
    }
    if (text == "L/hr") {
        return FlowUnit::L_hr;
    }
    return std::nullopt;
}

std::optional<double> container_volume_ml(std::string_view name) noexcept {
    const flow::Container* container = flow::find_container(name);
    if (container == nullptr) {
        return std::nullopt;
    }
    // Multiplied first, then divided once: "1/3 cup" is ml_per_cup * 4 / 12, the
    // double nearest a third of a cup.
    return ml_per_cup * container->times / (4.0 * container->per);
}

std::string container_names_text() {
    std::string list;
    for (const std::string_view name : container_names) {
        list += list.empty() ? "\"" : ", \"";
        list += name;
        list += '"';
    }
    return list;
}

std::string_view container_in_use(const Method& method) noexcept {
    if (method.volume_ml) {
        return {}; // the volume wins
    }
    return method.container.empty() ? default_container : std::string_view(method.container);
}

std::optional<EnteredField> field_from_name(std::string_view name) noexcept {
    for (std::size_t i = 0; i < entered_field_names.size(); ++i) {
        if (entered_field_names[i] == name) {
            return static_cast<EnteredField>(i);
        }
    }
    return std::nullopt;
}

std::map<std::string, std::string> entered_text_by_name(const Reading& reading) {
    std::map<std::string, std::string> texts = reading.other_entered_text;
    for (const auto& [field, text] : reading.entered_text) {
        texts[std::string(field_name(field))] = text;
    }
    return texts;
}

std::string_view method_text(MethodKind kind) noexcept {
    return kind == MethodKind::catch_ ? "catch" : "fill_time";
}

std::optional<MethodKind> method_from_text(std::string_view text) noexcept {
    for (const MethodKind kind : {MethodKind::fill_time, MethodKind::catch_}) {
        if (text == method_text(kind)) {
            return kind;
        }
    }
    return std::nullopt;
}

std::string_view position_unit_text(PositionUnit unit) noexcept {
    switch (unit) {
    case PositionUnit::unstated:
        return "";
    case PositionUnit::m:
        return "m";
    case PositionUnit::ft:
        return "ft";
    case PositionUnit::number:
        return "number";
    }
    return "";
}

std::optional<PositionUnit> position_unit_from_text(std::string_view text) noexcept {
    for (const PositionUnit unit :
         {PositionUnit::unstated, PositionUnit::m, PositionUnit::ft, PositionUnit::number}) {
        if (text == position_unit_text(unit)) {
            return unit;
        }
    }
    return std::nullopt;
}

} // namespace survey
