// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "watering/words.h"

#include "flow/number_write.h"
#include "text/translate.h"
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
                              // TRANSLATORS: the time a run would take each day, beyond what is
                              // worth reading: "more than 1000 h".
                              ? text::fill(text::tr("more than %1 h"),
                                           {trimmed(most_hours_shown_a_day, 0, separator)})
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

std::string note_words(const Note& note) {
    // The notes are whole sentences without figures, their English marked for the
    // catalogue where compute() writes them.
    return text::tr(note.text.c_str());
}

std::vector<std::string> run_time_lines(const Outputs& out, Units units,
                                        std::string_view separator) {
    const FigureTexts f = figure_texts(out, units, separator);
    // An emitter count may be a fraction (dripline), so the form is chosen by "exactly
    // one" rather than by a plural rule.
    const bool one_emitter = out.emitters_per_plant && *out.emitters_per_plant == 1;
    const std::string plant_flow =
        text::fill(one_emitter
                       // TRANSLATORS: %1 emitter per plant, its flow %2, the plant's flow %3:
                       // "1 emitter × 2.00 L/hr gives each plant 2.00 L/hr".
                       ? text::tr("%1 emitter × %2 gives each plant %3")
                       // TRANSLATORS: %1 emitters per plant (may be a fraction: 0.75), one
                       // emitter's flow %2, the plant's flow %3: "2 emitters × 1.60 L/hr give each
                       // plant 3.20 L/hr".
                       : text::tr("%1 emitters × %2 give each plant %3"),
                   {f.emitters, f.emitter_flow, f.plant_flow});
    const std::string when = out.days == 1
                                 ? text::tr("each day")
                                 : text::fill(text::trn("every %1 day", "every %1 days",
                                                        static_cast<std::size_t>(out.days)),
                                              {f.days});

    std::string need;
    if (out.run_minutes) {
        need = f.leaching.empty()
                   // TRANSLATORS: the net need a day %1, the gross %2 made up for the
                   // distribution uniformity %3 (a percent).
                   ? text::fill(text::tr("it needs %1 a day (%2 gross at DU %3 %)"),
                                {f.net_per_day, f.gross_per_day, f.du})
                   : text::fill(
                         // TRANSLATORS: as "it needs %1 a day (%2 gross at DU %3 %)", with
                         // the leaching fraction %4 (a percent) also made up for.
                         text::tr("it needs %1 a day (%2 gross at DU %3 % with %4 % for leaching)"),
                         {f.net_per_day, f.gross_per_day, f.du, f.leaching});
    }

    std::vector<std::string> lines;
    if (out.run_minutes && out.fits == false) {
        lines.push_back(text::fill(
            // TRANSLATORS: the gross need a day %1; the time the emitters would have to
            // run each day %2 ("26 h 40 min", "more than 1000 h").
            text::tr("These emitters cannot give %1 a day: they would have to run %2 a day."),
            {f.gross_per_day, f.run_a_day}));
        // TRANSLATORS: two clauses: "2 emitters × 1.60 L/hr give each plant 3.20 L/hr"
        // and "it needs 11.9 L a day (...)".
        lines.push_back(text::fill(text::tr("%1; %2."), {plant_flow, need}));
    } else if (out.run_minutes) {
        lines.push_back(
            // TRANSLATORS: the run time %1 ("3 h 43 min"), %2 "each day" or "every 3
            // days", %3 "2 emitters × 1.60 L/hr give each plant 3.20 L/hr", %4 "it needs
            // 11.9 L a day (...)". Said to the grower setting the controller.
            text::fill(text::tr("Run %1 %2: %3; %4."), {f.run, when, plant_flow, need}));
        if (out.days > 1) {
            lines.push_back(text::fill(text::tr("Each irrigation gives each plant %1."),
                                       {f.gross_per_irrigation}));
        }
        if (out.max_cycle_minutes && out.cycles && *out.cycles > 1) {
            // TRANSLATORS: %1 cycles, each %2 long, the longest cycle allowed %3.
            lines.push_back(text::fill(text::trn("In %1 cycle of %2 (at most %3 each).",
                                                 "In %1 cycles of %2 (at most %3 each).",
                                                 static_cast<std::size_t>(*out.cycles)),
                                       {std::to_string(*out.cycles), f.cycle, f.max_cycle}));
        } else if (out.max_cycle_minutes && out.cycles && *out.cycles == 1) {
            // TRANSLATORS: the longest cycle allowed %1.
            lines.push_back(text::fill(text::tr("In one cycle (at most %1)."), {f.max_cycle}));
        }
    } else {
        lines.push_back(text::fill(text::tr("No run time: %1."), {plant_flow}));
    }
    if (out.application_rate_mm_hr) {
        // TRANSLATORS: the application rate %1 in the grower's units, %2 in the other
        // units, over a plant's area %3: "0.96 mm/hr (0.038 in/hr) over 3.33 m² a plant".
        lines.push_back(text::fill(text::tr("Application rate: %1 (%2) over %3 a plant."),
                                   {f.rate, f.rate_other, f.area}));
    }
    if (!f.hours_per_week.empty()) {
        lines.push_back(text::fill(text::tr("Hours a week: %1."), {f.hours_per_week}));
    }
    if (out.net_L_per_plant_day && out.gross_L_per_plant_day) {
        // The need in both units, whichever the grower reads.
        const auto both = [separator](double litres) {
            return volume_text(litres, Units::metric, separator) + " (" +
                   volume_text(litres, Units::us, separator) + ")";
        };
        lines.push_back(
            // TRANSLATORS: a plant's need a day, net %1 and gross %2, each as "11.9 L
            // (3.14 gal)".
            text::fill(text::tr("Need per plant a day: %1 net, %2 gross."),
                       {both(*out.net_L_per_plant_day), both(*out.gross_L_per_plant_day)}));
    }
    return lines;
}

} // namespace watering
