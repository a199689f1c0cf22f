// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "watering/run_time.h"

#include "text/translate.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace watering {

namespace {

// Between low and high, both included; false for NaN.
bool within(double value, double low, double high) {
    return value >= low && value <= high;
}

// Checker gathers Problems as the checks find them and hands them back sorted by Field. compute()
// fills one Checker for the value and combination checks, and a second one only if the first stays
// empty. done() is &&-qualified, so it is called on std::move(check) and empties the Checker.
class Checker {
public:
    // A message that goes on from the value's name: "must be from 0 to 30 mm".
    void fail(Field field, std::string message) {
        // after_name is true here, so a front end puts the field's name in front of the message.
        problems_.push_back({field, std::move(message), true});
    }

    // A message that is a sentence of its own: "give the reference ET or ...".
    void fail_alone(Field field, std::string message) {
        // after_name is false, so the message is shown as it stands, with no name in front.
        problems_.push_back({field, std::move(message), false});
    }

    void length(Field field, const std::optional<Length>& length) {
        // An absent length passes, because whether it is needed is check_ways' concern. The value
        // is compared in metres, so 5 cm (0.05) passes while 0.5 mm (0.0005) and NaN fail.
        if (length && !within(metres(*length), smallest_length_m, largest_length_m)) {
            // TRANSLATORS: follows the name of a spacing or a diameter, as in "Plant
            // spacing must be from ...", or "--plant-spacing: must be from ...".
            fail(field, text::tr("must be from 1 mm to 100 m (328 ft)"));
        }
    }

    std::vector<Problem> done() && {
        // stable_sort keeps the find order within a field. For example, an out-of-range emitter
        // spacing given together with emitters per plant lists the range message before the "not
        // both" sentence.
        std::stable_sort(problems_.begin(), problems_.end(),
                         [](const Problem& a, const Problem& b) { return a.field < b.field; });
        return std::move(problems_);
    }

private:
    std::vector<Problem> problems_;
};

// Checks each given value on its own and skips absent ones. When several branches apply, their
// order decides which single message a value gets.
void check_values(const Inputs& inputs, Checker& check) {
    const Plan& plan = inputs.plan;
    if (inputs.flow) {
        const double flow = L_hr(*inputs.flow);
        // Zero is caught before the sign test, so it gets the stand-alone sentence rather than
        // "must be more than 0".
        if (flow == 0) {
            check.fail_alone(Field::flow,
                             // TRANSLATORS: a sentence of its own, with a capital where shown.
                             text::tr("no water reaches the plant: check the emitters first"));
        } else if (!(flow > 0)) {
            check.fail(Field::flow,
                       // TRANSLATORS: follows the name of the emitters' flow: "Flow must be".
                       text::tr("must be more than 0, for example 1.6 L/hr or 0.5 gal/hr"));
        } else if (flow < smallest_flow_L_hr) {
            check.fail(Field::flow,
                       text::tr("is below 0.01 L/hr: hardly any water reaches the plant; "
                                "check the emitters first"));
        } else if (flow > largest_flow_L_hr) {
            check.fail(Field::flow,
                       text::tr("is above 1000 L/hr (264 gal/hr), more than any emitter "
                                "gives: check the number and its unit"));
        }
    }
    if (inputs.du_percent) {
        const double du = *inputs.du_percent;
        // NaN fails "du > 100" and is then caught by the negated test below. A DU of 0.5 passes
        // both of those and reaches the third branch.
        if (du > 100) {
            check.fail(Field::du,
                       text::tr("cannot be above 100 %: DU is the mean flow of the lowest "
                                "quarter as a percent of the mean of all"));
        } else if (!(du > 0)) {
            check.fail(Field::du,
                       text::tr("must be more than 0 %: at DU 0 % the lowest quarter of the "
                                "emitters gives no water; repair the zone first"));
        } else if (du < smallest_du_percent) {
            check.fail(Field::du,
                       text::tr("is below 1 %: the driest plants get next to nothing; repair "
                                "the zone before setting a run time"));
        }
    }
    if (plan.emitters_per_plant && !within(*plan.emitters_per_plant, smallest_emitters_per_plant,
                                           largest_emitters_per_plant)) {
        check.fail(Field::emitters_per_plant, text::tr("must be from 0.01 to 1000, for example 2"));
    }
    check.length(Field::emitter_spacing, plan.emitter_spacing);
    check.length(Field::plant_spacing, plan.plant_spacing);
    check.length(Field::row_spacing, plan.row_spacing);
    check.length(Field::canopy_diameter, plan.canopy_diameter);
    if (plan.area && !within(square_metres(*plan.area), smallest_area_m2, largest_area_m2)) {
        check.fail(Field::area, text::tr("must be from 1 cm\u00b2 to 10000 m\u00b2 (a hectare)"));
    }
    // ET of 0 is allowed, which gives a zero need and the no_water_needed note in compute().
    if (plan.et_per_day && !within(millimetres(*plan.et_per_day), 0, largest_et_mm_day)) {
        check.fail(Field::et, text::tr("must be from 0 to 30 mm (1.18 in) a day"));
    }
    // Kc of 0 is rejected, unlike ET, and NaN fails the positive test.
    if (plan.kc && !(*plan.kc > 0 && *plan.kc <= largest_kc)) {
        check.fail(Field::kc, text::tr("must be more than 0 and at most 2, for example 0.8"));
    }
    if (plan.cover_percent && !(*plan.cover_percent > 0 && *plan.cover_percent <= 100)) {
        check.fail(Field::cover, text::tr("must be more than 0 and at most 100 %"));
    }
    // A need of 0 is allowed, as ET of 0 is.
    if (plan.need_per_day && !within(litres(*plan.need_per_day), 0, largest_need_L_day)) {
        check.fail(Field::need, text::tr("must be from 0 to 10000 L (2642 gal) a plant a day"));
    }
    if (plan.leaching_percent) {
        const double leaching = *plan.leaching_percent;
        // 100 % is tested first so that it gets its own reason. compute() later divides by 1 -
        // LF/100, and the 90 % limit keeps that divisor at 0.1 or more. NaN fails both comparisons
        // and reaches the last branch.
        if (leaching >= 100) {
            check.fail(Field::leaching,
                       text::tr("must be below 100 %: a leaching fraction of 100 % or "
                                "more leaves no water for the plant"));
        } else if (leaching > largest_leaching_percent) {
            check.fail(Field::leaching,
                       text::tr("must be at most 90 %: above that nearly all the water "
                                "drains past the roots; check the value"));
        } else if (!(leaching >= 0)) {
            check.fail(Field::leaching, text::tr("must be 0 % or more, for example 10"));
        }
    }
    // The floor comparison rejects 2.5 days, and NaN fails the range test.
    if (plan.days &&
        !(within(*plan.days, 1, largest_days) && std::floor(*plan.days) == *plan.days)) {
        check.fail(Field::days, text::tr("must be a whole number of days from 1 to 90"));
    }
    if (plan.max_cycle_minutes &&
        !within(*plan.max_cycle_minutes, smallest_cycle_minutes, largest_cycle_minutes)) {
        check.fail(Field::max_cycle, text::tr("must be from 1 to 1440 minutes (a day)"));
    }
}

// Inputs given two ways, or one that needs another.
void check_ways(const Plan& plan, Checker& check) {
    // Each conflict is filed under one field. fail_alone is used where the message names the
    // inputs itself.
    if (plan.emitters_per_plant && plan.emitter_spacing) {
        check.fail_alone(Field::emitter_spacing,
                         text::tr("give the emitters per plant or an emitter spacing, not both"));
    }
    // compute() divides the plant spacing by the emitter spacing, so the plant spacing must be
    // present.
    if (plan.emitter_spacing && !plan.plant_spacing) {
        check.fail(Field::plant_spacing,
                   text::tr("is needed with an emitter spacing: the emitters per "
                            "plant are the plant spacing ÷ the emitter spacing"));
    }
    // A row spacing counts as one way even when its plant spacing is missing, so row spacing plus
    // a canopy diameter gives 2 and one problem.
    const int area_ways =
        (plan.row_spacing ? 1 : 0) + (plan.canopy_diameter ? 1 : 0) + (plan.area ? 1 : 0);
    if (area_ways > 1) {
        check.fail_alone(Field::area,
                         text::tr("give the plant's area one way: plant and row spacing, a canopy "
                                  "diameter, or an area"));
    }
    if (plan.row_spacing && !plan.plant_spacing) {
        check.fail(Field::plant_spacing,
                   text::tr("is needed with a row spacing: the plant's area is the "
                            "row spacing × the plant spacing"));
    }
    if (plan.et_per_day && plan.need_per_day) {
        check.fail_alone(Field::need,
                         text::tr("give the reference ET or a need per plant, not both"));
    }
    // Kc and cover are read only in the ET branch of compute(), so without ET they would be
    // dropped unnoticed.
    if (!plan.et_per_day) {
        if (plan.kc) {
            check.fail(Field::kc,
                       text::tr("goes with the reference ET; a need per plant includes it"));
        }
        if (plan.cover_percent) {
            check.fail(Field::cover,
                       text::tr("goes with the reference ET; a need per plant includes it"));
        }
    }
}

// Values worked out from others, once each of those is in range.
void check_derived(const Plan& plan, Checker& check) {
    // This runs only after the first stage found nothing, so both lengths lie within 1 mm to 100
    // m. Even so, 100 m ÷ 1 mm is 100000 emitters, which is out of range.
    if (plan.emitter_spacing && plan.plant_spacing) {
        const double emitters = metres(*plan.plant_spacing) / metres(*plan.emitter_spacing);
        if (!within(emitters, smallest_emitters_per_plant, largest_emitters_per_plant)) {
            check.fail(Field::emitter_spacing,
                       text::tr("gives fewer than 0.01 or more than 1000 emitters "
                                "a plant (plant spacing ÷ emitter spacing)"));
        }
    }
    // The lambda reports the problem against the field that produced the area.
    const auto area_check = [&check](Field field, double m2) {
        if (!within(m2, smallest_area_m2, largest_area_m2)) {
            check.fail(field,
                       text::tr("gives an area outside 1 cm\u00b2 to 10000 m\u00b2 a plant"));
        }
    };
    if (plan.row_spacing && plan.plant_spacing) {
        // For example, 1 mm × 1 mm is 1e-6 m², which fails, while 100 m × 100 m is exactly 10000
        // m², which passes.
        area_check(Field::row_spacing, metres(*plan.row_spacing) * metres(*plan.plant_spacing));
    }
    if (plan.canopy_diameter) {
        const double d = metres(*plan.canopy_diameter);
        // A 1 mm canopy gives about 7.9e-7 m², which fails, while a 100 m canopy gives about 7854
        // m², which passes.
        area_check(Field::canopy_diameter, std::numbers::pi * d * d / 4);
    }
}

// check_ways allows only one way of giving the area, so the order of these tests does not matter
// by the time compute() calls this. A plant spacing alone gives nullopt.
std::optional<double> area_m2(const Plan& plan) {
    if (plan.area) {
        return square_metres(*plan.area);
    }
    if (plan.canopy_diameter) {
        const double d = metres(*plan.canopy_diameter);
        return std::numbers::pi * d * d / 4;
    }
    if (plan.row_spacing && plan.plant_spacing) {
        return metres(*plan.row_spacing) * metres(*plan.plant_spacing);
    }
    return std::nullopt;
}

// The number of cycles for a run: ceil(run / longest), except that a run a whole
// number of times the longest within rounding (48 min at most 24) takes that many.
long long cycles_for(double run, double longest) {
    // longest is at least 1 minute by the checks, so the division is finite.
    const double ratio = run / longest;
    const double nearest = std::round(ratio);
    // The tolerance is relative to the ratio. A ratio that floating point makes 3.0000000004 gives
    // 3 cycles, not 4. A run of 50 at most 24 gives 2.08 and ceil gives 3.
    if (std::abs(ratio - nearest) <= 1e-9 * std::max(1.0, ratio)) {
        return static_cast<long long>(nearest);
    }
    return static_cast<long long>(std::ceil(ratio));
}

} // namespace

// Derived values are checked only once every input is in range, because they divide and multiply
// those inputs. When there are problems, outputs stay default-constructed.
Result compute(const Inputs& inputs) {
    Result result;
    {
        Checker check;
        check_values(inputs, check);
        check_ways(inputs.plan, check);
        result.problems = std::move(check).done();
        if (result.problems.empty()) {
            Checker derived;
            check_derived(inputs.plan, derived);
            result.problems = std::move(derived).done();
        }
    }
    if (!result.problems.empty()) {
        return result;
    }

    const Plan& plan = inputs.plan;
    Outputs& out = result.outputs;
    std::vector<Note>& notes = out.notes;
    if (inputs.flow) {
        out.flow_L_hr = L_hr(*inputs.flow);
    }
    if (plan.emitters_per_plant) {
        out.emitters_per_plant = *plan.emitters_per_plant;
    } else if (plan.emitter_spacing) {
        out.emitters_per_plant = metres(*plan.plant_spacing) / metres(*plan.emitter_spacing);
    }
    out.area_m2 = area_m2(plan);
    // These defaults match the ones documented on Plan: DU 100, leaching 0, one day.
    out.du_percent = inputs.du_percent.value_or(100);
    out.leaching_percent = plan.leaching_percent.value_or(0);
    out.days = plan.days.value_or(1);
    out.max_cycle_minutes = plan.max_cycle_minutes;

    // Each missing piece adds its own note, so a bare plan can collect several notes.
    if (!inputs.flow) {
        notes.push_back({NoteKind::no_flow,
                         RIVULOX_TR_NOOP("No flow is given, so there is no run time: measure "
                                         "the zone with a survey or give the emitters' flow.")});
    }
    if (!out.emitters_per_plant) {
        notes.push_back(
            {NoteKind::no_emitters,
             RIVULOX_TR_NOOP(
                 "The emitters per plant are not given (a number, or the emitter spacing "
                 "with the plant spacing), so there is no run time.")});
    }

    // The need: ET (mm a day) x Kc x cover over the area (m²) is litres, 1 mm on 1 m² being
    // 1 L; or the need as given.
    if (plan.et_per_day) {
        // For example, ET 5 mm with Kc 0.8, cover 50 % and 3 m² gives 5 × 0.8 × 0.5 × 3 = 6 L a
        // day.
        out.et_mm_day = millimetres(*plan.et_per_day);
        out.kc = plan.kc.value_or(1);
        out.cover_percent = plan.cover_percent.value_or(100);
        if (out.area_m2) {
            out.net_L_per_plant_day =
                *out.et_mm_day * *out.kc * (*out.cover_percent / 100) * *out.area_m2;
        } else {
            // The application-rate branch below tests that ET is absent, so this is the only
            // no_area note when ET is given.
            notes.push_back(
                {NoteKind::no_area,
                 RIVULOX_TR_NOOP(
                     "The reference ET needs the plant's area (plant and row spacing, a "
                     "canopy diameter or an area) to give a need, so there is no run "
                     "time.")});
        }
    } else if (plan.need_per_day) {
        out.net_L_per_plant_day = litres(*plan.need_per_day);
    } else {
        notes.push_back(
            {NoteKind::no_need,
             RIVULOX_TR_NOOP("No water need is given (the reference ET with the plant's area, or a "
                             "need per plant), so there is no run time; the flows and the "
                             "application rate are given for designing the zone.")});
    }
    if (out.net_L_per_plant_day) {
        // The uneven emitters are made up for once, on the need; then the leaching.
        const double net = *out.net_L_per_plant_day;
        // Both divisors are nonzero after the checks. For example, net 6 L at DU 80 and LF 10
        // gives 6 / 0.8 / 0.9 ≈ 8.33 L.
        const double gross = net / (out.du_percent / 100) / (1 - out.leaching_percent / 100);
        out.gross_L_per_plant_day = gross;
        // With days 3, that becomes 18 L net and 25 L gross an irrigation.
        out.net_L_per_plant_irrigation = net * out.days;
        out.gross_L_per_plant_irrigation = gross * out.days;
        if (!inputs.du_percent) {
            notes.push_back(
                {NoteKind::even_emitters_assumed,
                 RIVULOX_TR_NOOP("No DU is given, so the run time assumes perfectly even emitters "
                                 "(DU 100 %); a survey of the zone gives its DU_lq.")});
        }
        // Kc, cover and area must all be positive, so a zero net comes only from ET 0 or a need of
        // 0.
        if (net == 0) {
            notes.push_back(
                {NoteKind::no_water_needed,
                 RIVULOX_TR_NOOP("The plant needs no water, so the zone does not run.")});
        }
    }

    if (out.flow_L_hr && out.emitters_per_plant) {
        // For example, 2 emitters × 1.6 L/hr gives 3.2 L/hr, which over 3.33 m² is about 0.96
        // mm/hr.
        out.plant_flow_L_hr = *out.emitters_per_plant * *out.flow_L_hr;
        if (out.area_m2) {
            // L/hr over m² is mm/hr.
            out.application_rate_mm_hr = *out.plant_flow_L_hr / *out.area_m2;
        } else if (!plan.et_per_day) {
            notes.push_back(
                {NoteKind::no_area,
                 RIVULOX_TR_NOOP("The plant's area is not given (plant and row spacing, a canopy "
                                 "diameter or an area), so there is no application rate.")});
        }
    }
    if (out.plant_flow_L_hr && out.gross_L_per_plant_irrigation) {
        // For example, 25 L ÷ 3.2 L/hr × 60 gives 468.75 minutes.
        const double run = *out.gross_L_per_plant_irrigation / *out.plant_flow_L_hr * 60;
        out.run_minutes = run;
        // A zero run takes 0 cycles of 0 minutes rather than going through cycles_for.
        if (run == 0) {
            out.cycles = 0;
            out.cycle_minutes = 0;
        } else {
            // For example, 468.75 minutes at most 60 gives a ratio of 7.81, so 8 cycles of about
            // 58.6 minutes.
            out.cycles = out.max_cycle_minutes ? cycles_for(run, *out.max_cycle_minutes) : 1;
            out.cycle_minutes = run / static_cast<double>(*out.cycles);
        }
        // For example, 468.75 ÷ 60 × 7 ÷ 3 gives about 18.2 hours a week.
        out.hours_per_week = run / 60 * 7 / out.days;
        // The run is compared with the whole interval, for example 3 days = 4320 minutes, so
        // 468.75 minutes fits.
        out.fits = run <= out.days * 24 * 60;
        if (!*out.fits) {
            notes.push_back(
                {NoteKind::longer_than_interval,
                 RIVULOX_TR_NOOP(
                     "The run time is longer than the time between irrigations: these "
                     "emitters cannot give the plant what it needs. Add emitters or use "
                     "larger ones.")});
        }
    }
    return result;
}

} // namespace watering
