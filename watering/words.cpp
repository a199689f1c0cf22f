// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "watering/words.h"

#include "flow/number_write.h"
#include "watering/quantity.h"

#include <cmath>

namespace watering {

std::string trimmed(double value, int places, std::string_view separator) {
    std::string text = flow::fixed_text(value, places, separator);
    // 2.00 -> 2, 0.50 -> 0.5
    if (const auto point = text.find(separator); point != std::string::npos) {
        while (text.back() == '0') {
            text.pop_back();
        }
        if (text.size() == point + separator.size()) {
            text.erase(point);
        }
    }
    return text;
}

std::string duration_text(double minutes, std::string_view separator) {
    if (minutes < 9.95) {
        return flow::fixed_text(minutes, 1, separator) + " min"; // 4.46 -> "4.5 min"
    }
    const double whole = std::round(minutes); // 222.9 -> 223 -> "3 h 43 min"
    if (whole < 60) {
        return flow::fixed_text(whole, 0, separator) + " min";
    }
    const double hours = std::floor(whole / 60);
    const double rest = whole - 60 * hours;
    std::string text = flow::fixed_text(hours, 0, separator) + " h";
    if (rest > 0) {
        text += " " + flow::fixed_text(rest, 0, separator) + " min";
    }
    return text;
}

Units units_of(const Inputs& inputs) noexcept {
    const auto us = [](const auto& value) {
        return value && is_us(value->unit);
    };
    const Plan& plan = inputs.plan;
    const bool any = us(plan.emitter_spacing) || us(plan.plant_spacing) || us(plan.row_spacing) ||
                     us(plan.canopy_diameter) || us(plan.area) || us(plan.et_per_day) ||
                     us(plan.need_per_day) || us(inputs.flow);
    return any ? Units::us : Units::metric;
}

namespace {

std::string volume_text(double litres, Units units, std::string_view separator) {
    return units == Units::us ? flow::fixed_text(gallons_from_litres(litres), 2, separator) + " gal"
                              : flow::fixed_text(litres, 1, separator) + " L";
}

std::string flow_text(double L_hr, Units units, std::string_view separator) {
    return units == Units::us
               ? flow::fixed_text(gallons_from_litres(L_hr), 2, separator) + " gal/hr"
               : flow::fixed_text(L_hr, 2, separator) + " L/hr";
}

} // namespace

FigureTexts figure_texts(const Outputs& out, Units units, std::string_view separator) {
    const auto maybe = [](const auto& value, const auto& write) {
        return value ? write(*value) : std::string();
    };
    const auto duration = [separator](double minutes) {
        return duration_text(minutes, separator);
    };
    const auto volume = [units, separator](double litres) {
        return volume_text(litres, units, separator);
    };
    const auto flow = [units, separator](double L_hr) {
        return flow_text(L_hr, units, separator);
    };
    FigureTexts texts;
    if (out.fits == false) {
        // 12000 min over 1 day -> "200 h"; 9e14 min over 90 days -> "more than 1000 h"
        const double a_day = *out.run_minutes / out.days;
        texts.run_a_day = a_day > most_hours_shown_a_day * 60
                              ? "more than " + trimmed(most_hours_shown_a_day, 0, separator) + " h"
                              : duration(a_day);
    } else {
        texts.run = maybe(out.run_minutes, duration);
        texts.cycle = maybe(out.cycle_minutes, duration);
        texts.hours_per_week = maybe(out.hours_per_week, [separator](double hours) {
            return flow::fixed_text(hours, 1, separator);
        });
    }
    texts.max_cycle = maybe(out.max_cycle_minutes, duration);
    texts.days = trimmed(out.days, 0, separator);
    texts.emitters =
        maybe(out.emitters_per_plant, [separator](double n) { return trimmed(n, 2, separator); });
    texts.emitter_flow = maybe(out.flow_L_hr, flow);
    texts.plant_flow = maybe(out.plant_flow_L_hr, flow);
    texts.net_per_day = maybe(out.net_L_per_plant_day, volume);
    texts.gross_per_day = maybe(out.gross_L_per_plant_day, volume);
    texts.gross_per_irrigation = maybe(out.gross_L_per_plant_irrigation, volume);
    texts.du = trimmed(out.du_percent, 1, separator);
    if (out.leaching_percent > 0) {
        texts.leaching = trimmed(out.leaching_percent, 1, separator);
    }
    if (out.application_rate_mm_hr) {
        std::string mm = flow::fixed_text(*out.application_rate_mm_hr, 2, separator) + " mm/hr";
        std::string in =
            flow::fixed_text(inches_from_mm(*out.application_rate_mm_hr), 3, separator) + " in/hr";
        texts.rate = units == Units::us ? in : mm;
        texts.rate_other = units == Units::us ? std::move(mm) : std::move(in);
    }
    texts.area = maybe(out.area_m2, [units, separator](double m2) {
        return units == Units::us ? flow::fixed_text(m2 / m2_per_ft2, 1, separator) + " ft\u00b2"
                                  : flow::fixed_text(m2, 2, separator) + " m\u00b2";
    });
    return texts;
}

std::vector<std::string> run_time_lines(const Outputs& out, Units units,
                                        std::string_view separator) {
    const FigureTexts f = figure_texts(out, units, separator);
    const bool one_emitter = out.emitters_per_plant && *out.emitters_per_plant == 1;
    const std::string plant_flow = f.emitters + (one_emitter ? " emitter × " : " emitters × ") +
                                   f.emitter_flow + (one_emitter ? " gives" : " give") +
                                   " each plant " + f.plant_flow;
    const std::string when = out.days == 1 ? "each day" : "every " + f.days + " days";

    std::string need;
    if (out.run_minutes) {
        need = "it needs " + f.net_per_day + " a day (" + f.gross_per_day + " gross at DU " + f.du +
               " %";
        if (!f.leaching.empty()) {
            need += " with " + f.leaching + " % for leaching";
        }
        need += ")";
    }

    std::vector<std::string> lines;
    if (out.run_minutes && out.fits == false) {
        lines.push_back("These emitters cannot give " + f.gross_per_day +
                        " a day: they would have to run " + f.run_a_day + " a day.");
        lines.push_back(plant_flow + "; " + need + ".");
    } else if (out.run_minutes) {
        lines.push_back("Run " + f.run + ' ' + when + ": " + plant_flow + "; " + need + ".");
        if (out.days > 1) {
            lines.push_back("Each irrigation gives each plant " + f.gross_per_irrigation + ".");
        }
        if (out.max_cycle_minutes && out.cycles && *out.cycles > 1) {
            lines.push_back("In " + std::to_string(*out.cycles) + " cycles of " + f.cycle +
                            " (at most " + f.max_cycle + " each).");
        } else if (out.max_cycle_minutes && out.cycles && *out.cycles == 1) {
            lines.push_back("In one cycle (at most " + f.max_cycle + ").");
        }
    } else {
        lines.push_back("No run time: " + plant_flow + ".");
    }
    if (out.application_rate_mm_hr) {
        lines.push_back("Application rate: " + f.rate + " (" + f.rate_other + ") over " + f.area +
                        " a plant.");
    }
    if (!f.hours_per_week.empty()) {
        lines.push_back("Hours a week: " + f.hours_per_week + ".");
    }
    if (out.net_L_per_plant_day && out.gross_L_per_plant_day) {
        // The need in both units, whichever the grower reads.
        const auto both = [separator](double litres) {
            return volume_text(litres, Units::metric, separator) + " (" +
                   volume_text(litres, Units::us, separator) + ")";
        };
        lines.push_back("Need per plant a day: " + both(*out.net_L_per_plant_day) + " net, " +
                        both(*out.gross_L_per_plant_day) + " gross.");
    }
    return lines;
}

} // namespace watering
