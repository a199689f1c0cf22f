// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/run_time_command.h"

#include "cli/json_output.h"
#include "cli/options.h"
#include "files/escape.h"
#include "survey/csv_reader.h"
#include "survey/document.h"
#include "survey/entry.h"
#include "text/translate.h"
#include "watering/plan_json.h"
#include "watering/run_time.h"
#include "watering/words.h"

#include <array>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <vector>

namespace {

using watering::Field;

// The survey gives no figures the run time can use: exit status 1.
class SurveyUnusable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// This command quotes a number it cannot read at most 40 characters long, with its own
// quotes and control characters escaped.
std::optional<double> option_number(const std::string& text, const char* option,
                                    const char* example) {
    // Qualifying with :: is needed: inside this namespace an unqualified option_number finds only
    // this wrapper, so the call would recurse into itself instead of reaching the shared reader
    // with its Quoting argument.
    return ::option_number(text, option, example, Quoting{40, files::Quotes::added});
}

// Reads an option that carries a unit, such as "45cm". The return type is whatever the parser's
// result holds in quantity, which is empty for an option not given. The parser reads its numbers
// with read_number, so "," and "." are taken as the survey's files take them. A parse that yields
// no quantity becomes a UsageError carrying the parser's own problem text.
template <typename Parse>
auto option_quantity(const std::string& text, const char* option, Parse parse)
    -> decltype(parse(text, watering::NumberRule{}).quantity) {
    // An empty text means the option was not given, and the caller keeps the saved value.
    if (text.empty()) {
        return std::nullopt;
    }
    // "1,000L": a thousand litres, or one?
    const std::string number = text.substr(0, text.find_first_not_of("0123456789,.+- "));
    // The ambiguity check runs before parsing, so a text it flags is refused with its message even
    // if the parser could read it.
    if (const std::string said = survey::thousands_or_decimal_text(number); !said.empty()) {
        throw UsageError(std::string(option) + ": " + said + ".");
    }
    // NumberRule is built from read_number, so units and numbers follow one rule across every
    // quantity option.
    auto parsed = parse(text, watering::NumberRule(read_number));
    if (!parsed.quantity) {
        throw UsageError(std::string(option) + ": " + parsed.problem);
    }
    return parsed.quantity;
}

// Ties each Field to its option name, used when the grower gave the value, and to a phrase used
// when the value came from the survey. That phrase is kept in English and marked with
// RIVULOX_TR_NOOP, and run_run_time translates it only when it prints a problem.
struct FieldNames {
    Field field;
    const char* option;
    const char* saved; // taken from the survey: its figures or its saved plan; English
};

// names_of searches these 15 entries in order, so the order only affects lookup speed, not the
// result.
constexpr std::array<FieldNames, 15> field_names = {{
    {Field::flow, "--flow", RIVULOX_TR_NOOP("the survey's mean flow")},
    {Field::du, "--du", RIVULOX_TR_NOOP("the survey's DU_lq")},
    {Field::emitters_per_plant, "--emitters-per-plant",
     RIVULOX_TR_NOOP("the survey's saved emitters per plant")},
    {Field::emitter_spacing, "--emitter-spacing",
     RIVULOX_TR_NOOP("the survey's saved emitter spacing")},
    {Field::plant_spacing, "--plant-spacing", RIVULOX_TR_NOOP("the survey's saved plant spacing")},
    {Field::row_spacing, "--row-spacing", RIVULOX_TR_NOOP("the survey's saved row spacing")},
    {Field::canopy_diameter, "--canopy-diameter",
     RIVULOX_TR_NOOP("the survey's saved canopy diameter")},
    {Field::area, "--area", RIVULOX_TR_NOOP("the survey's saved area")},
    {Field::et, "--et", RIVULOX_TR_NOOP("the survey's saved reference ET")},
    {Field::kc, "--kc", RIVULOX_TR_NOOP("the survey's saved Kc")},
    {Field::cover, "--cover", RIVULOX_TR_NOOP("the survey's saved canopy cover")},
    {Field::need, "--need", RIVULOX_TR_NOOP("the survey's saved need per plant")},
    {Field::leaching, "--leaching", RIVULOX_TR_NOOP("the survey's saved leaching fraction")},
    {Field::days, "--days", RIVULOX_TR_NOOP("the survey's saved days between irrigations")},
    {Field::max_cycle, "--max-cycle", RIVULOX_TR_NOOP("the survey's saved longest cycle")},
}};

// Linear lookup; a field not in the table falls back to the first entry, the flow.
const FieldNames& names_of(Field field) {
    for (const FieldNames& names : field_names) {
        if (names.field == field) {
            return names;
        }
    }
    return field_names.front();
}

// A note about the survey: in English for the JSON, in the reader's language for the text.
struct SurveyNote {
    // Goes into the JSON's notes array, so machine readers see the same wording in every language.
    std::string english;
    // Printed under "Notes:" in text output.
    std::string shown;
};

// The inputs as worked out from the command line and the survey, and which of them
// came from the survey (its figures or the plan saved in it).
struct Gathered {
    // Filled first from the survey's figures and saved plan, then overlaid with the options.
    watering::Inputs inputs;
    // Decides how run_run_time names a problem field and whether that problem gives exit status 1
    // or 2. --du removes Field::du from it.
    std::set<Field> from_survey;
    std::vector<SurveyNote> survey_notes;
};

// The plan saved in the survey with the options put over it: an option replaces the
// saved values of its kind (--need replaces a saved ET with its Kc and cover).
void put_options(const RunTimeOptions& options, Gathered& gathered) {
    using namespace watering;
    // The plan is edited in place; it already holds the survey's saved plan when take_survey ran.
    Plan& plan = gathered.inputs.plan;
    // A copy taken before any option is applied, so each value can later be compared with what the
    // survey saved.
    const Plan saved = plan;

    // Every option is read before the plan changes, so a bad value throws UsageError and leaves
    // the plan untouched.
    const auto emitters = option_number(options.emitters_per_plant, "--emitters-per-plant", "2");
    const auto emitter_spacing =
        option_quantity(options.emitter_spacing, "--emitter-spacing", parse_length);
    const auto plant_spacing =
        option_quantity(options.plant_spacing, "--plant-spacing", parse_length);
    const auto row_spacing = option_quantity(options.row_spacing, "--row-spacing", parse_length);
    const auto canopy = option_quantity(options.canopy_diameter, "--canopy-diameter", parse_length);
    const auto area = option_quantity(options.area, "--area", parse_area);
    const auto et = option_quantity(options.et, "--et", parse_depth);
    const auto kc = option_number(options.kc, "--kc", "0.8");
    const auto cover = option_number(options.cover, "--cover", "60");
    const auto need = option_quantity(options.need, "--need", parse_volume);
    const auto leaching = option_number(options.leaching, "--leaching", "10");
    const auto days = option_number(options.days, "--days", "2");
    const auto max_cycle = option_number(options.max_cycle, "--max-cycle", "30");

    // Emitters per plant and emitter spacing are two ways to say the same thing. Giving either one
    // replaces both: --emitter-spacing 30cm alone sets emitters_per_plant to empty, so a saved 2
    // cannot conflict with it.
    if (emitters || emitter_spacing) {
        plan.emitters_per_plant = emitters;
        plan.emitter_spacing = emitter_spacing;
    }
    // Row spacing, canopy diameter and area are the three ways to give a plant's area, so any one
    // of them clears the other two saved values.
    if (row_spacing || canopy || area) {
        plan.row_spacing = row_spacing;
        plan.canopy_diameter = canopy;
        plan.area = area;
    }
    // ET and need are alternatives, so either one replaces both. Kc and cover only scale ET, so a
    // given --need also drops them. With --et they stay, and the lines below may still set them.
    if (et || need) {
        plan.et_per_day = et;
        plan.need_per_day = need;
        if (need) {
            plan.kc.reset();
            plan.cover_percent.reset();
        }
    }
    // Overwrites a member only with a given value; an option left out keeps the saved one.
    const auto put = [](auto& member, const auto& value) {
        if (value) {
            member = value;
        }
    };
    put(plan.plant_spacing, plant_spacing);
    put(plan.kc, kc);
    put(plan.cover_percent, cover);
    put(plan.leaching_percent, leaching);
    put(plan.days, days);
    put(plan.max_cycle_minutes, max_cycle);

    // What is left of the saved plan came from the survey.
    const auto from_saved = [&gathered](Field field, const auto& value, const auto& was) {
        if (value && value == was) {
            gathered.from_survey.insert(field);
        }
    };
    const auto given = [](const std::string& text) {
        return !text.empty();
    };
    if (!given(options.emitters_per_plant) && !given(options.emitter_spacing)) {
        from_saved(Field::emitters_per_plant, plan.emitters_per_plant, saved.emitters_per_plant);
        from_saved(Field::emitter_spacing, plan.emitter_spacing, saved.emitter_spacing);
    }
    if (!given(options.plant_spacing)) {
        from_saved(Field::plant_spacing, plan.plant_spacing, saved.plant_spacing);
    }
    if (!given(options.row_spacing) && !given(options.canopy_diameter) && !given(options.area)) {
        from_saved(Field::row_spacing, plan.row_spacing, saved.row_spacing);
        from_saved(Field::canopy_diameter, plan.canopy_diameter, saved.canopy_diameter);
        from_saved(Field::area, plan.area, saved.area);
    }
    if (!given(options.et) && !given(options.need)) {
        from_saved(Field::et, plan.et_per_day, saved.et_per_day);
        from_saved(Field::need, plan.need_per_day, saved.need_per_day);
    }
    if (!given(options.kc)) {
        from_saved(Field::kc, plan.kc, saved.kc);
    }
    if (!given(options.cover)) {
        from_saved(Field::cover, plan.cover_percent, saved.cover_percent);
    }
    if (!given(options.leaching)) {
        from_saved(Field::leaching, plan.leaching_percent, saved.leaching_percent);
    }
    if (!given(options.days)) {
        from_saved(Field::days, plan.days, saved.days);
    }
    if (!given(options.max_cycle)) {
        from_saved(Field::max_cycle, plan.max_cycle_minutes, saved.max_cycle_minutes);
    }
}

// Reads the survey and fills in the flow, the DU, the survey notes and the saved plan. A survey
// that gives nothing usable throws SurveyUnusable, which leads to exit status 1.
void take_survey(const RunTimeOptions& options, Gathered& gathered) {
    const LoadedSurvey loaded = load_survey(options.survey);
    for (const survey::CsvProblem& problem : loaded.skipped) {
        // TRANSLATORS: %1 is a reading that cannot be used and why: "line 5, seconds: ...".
        std::cerr << "rivulox-calc: " << text::fill(text::tr("skipped %1"), {problem.text()})
                  << '\n';
    }
    const survey::Summary& summary = loaded.analysis.summary;
    // Without a mean flow no run time can be worked out, so this is a survey fault, not a usage
    // error.
    if (!summary.mean_L_hr) {
        throw SurveyUnusable(
            text::tr("the survey has no reading that can be used, so it gives no mean flow"));
    }
    // The survey's mean is always in L/hr, whatever unit the readings used.
    gathered.inputs.flow = watering::Flow{*summary.mean_L_hr, watering::FlowUnit::L_hr};
    gathered.from_survey.insert(Field::flow);
    if (summary.du_lq) {
        gathered.inputs.du_percent = summary.du_lq;
        gathered.from_survey.insert(Field::du);
    }
    // Only these three kinds of analysis note are passed on to the run-time output; the survey's
    // other notes are dropped.
    for (const survey::Note& note : loaded.analysis.notes) {
        if (note.kind == survey::NoteKind::too_few_for_low_quarter ||
            note.kind == survey::NoteKind::rough || note.kind == survey::NoteKind::zero_mean) {
            gathered.survey_notes.push_back({"Survey: " + note.text_in_english,
                                             text::fill(text::tr("Survey: %1"), {note.text})});
        }
    }
    // The English for JSON is chosen by hand between singular and plural, while the text goes
    // through trn so each language picks its own plural form.
    if (const std::size_t skipped = loaded.skipped.size(); skipped > 0) {
        const std::string count = std::to_string(skipped);
        // The JSON's note is the English of the text's.
        const std::string english =
            skipped == 1 ? "Survey: 1 reading could not be used and was left out (listed on "
                           "standard error)."
                         : "Survey: " + count +
                               " readings could not be used and were left out (listed on "
                               "standard error).";
        gathered.survey_notes.push_back(
            {english,
             text::fill(text::trn("Survey: %1 reading could not be used and was left out "
                                  "(listed on standard error).",
                                  "Survey: %1 readings could not be used and were left out "
                                  "(listed on standard error).",
                                  skipped),
                        {count})});
    }
    // Only a survey document carries a saved plan; CSV input leaves the plan at its defaults.
    try {
        if (loaded.from_document) {
            // If the document's members hold no plan, the default plan is kept. A malformed plan
            // throws PlanError, which becomes SurveyUnusable.
            if (auto plan = watering::plan_from_members(loaded.data.unknown_json)) {
                gathered.inputs.plan = std::move(*plan);
            }
        }
    } catch (const watering::PlanError& error) {
        throw SurveyUnusable(error.what());
    }
    // Refused only when all three hold: the survey gives no DU_lq, --du is empty, and fewer than 4
    // readings are usable. With 3 readings the message reads "the survey has 3 usable readings".
    if (!summary.du_lq && options.du.empty() && summary.count < 4) {
        // Not perfectly even emitters in silence: a DU of 100 % shortens the run.
        throw SurveyUnusable(text::fill(
            text::trn("the survey has %1 usable reading, and its distribution uniformity needs "
                      "at least 4: measure more emitters, or give the DU with --du (for example "
                      "--du 85)",
                      "the survey has %1 usable readings, and its distribution uniformity needs "
                      "at least 4: measure more emitters, or give the DU with --du (for example "
                      "--du 85)",
                      summary.count),
            {std::to_string(summary.count)}));
    }
}

// The order matters. Flow options are checked first, then the survey is taken, then --du, then the
// plan options. The emitters check comes last so values saved in the survey count toward it.
Gathered gather(const RunTimeOptions& options) {
    Gathered gathered;
    const bool has_survey = !options.survey.file.empty();
    // A flow may come from only one source. A survey always supplies one, so --flow alongside it
    // is refused rather than silently ignored.
    if (has_survey && !options.flow.empty()) {
        throw UsageError(text::tr("give the flow with --flow or take it from --survey, not both"));
    }
    if (!options.flow.empty()) {
        // The text is not empty here, so option_number either returns a value or throws, and *flow
        // below is always set.
        const std::optional<double> flow = option_number(options.flow, "--flow", "1.6");
        if (options.flow_unit.empty()) {
            throw UsageError(
                text::tr("--flow needs its unit: --flow-unit L/hr or --flow-unit gal/hr"));
        }
        // Dereferencing flow_unit's result relies on the CLI11 IsMember check on --flow-unit,
        // which admits only "gal/hr" or "L/hr".
        gathered.inputs.flow = watering::Flow{*flow, *watering::flow_unit(options.flow_unit)};
    } else if (!options.flow_unit.empty()) {
        throw UsageError(text::tr("--flow-unit goes with --flow"));
    } else if (!has_survey) {
        throw UsageError(text::tr("give the emitters' flow: --flow with --flow-unit, or a survey "
                                  "of the zone with --survey FILE"));
    }
    if (has_survey) {
        take_survey(options, gathered);
    }
    // --du is applied after take_survey so it replaces the survey's DU_lq. It is erased from
    // from_survey so a problem with it is reported against --du with status 2.
    if (const auto du = option_number(options.du, "--du", "85")) {
        gathered.inputs.du_percent = du;
        gathered.from_survey.erase(Field::du);
    }
    // Runs after take_survey so the options are laid over the saved plan, not the other way round.
    put_options(options, gathered);
    const watering::Plan& plan = gathered.inputs.plan;
    // Either emitters per plant or an emitter spacing must be known, from an option or from the
    // saved plan.
    if (!plan.emitters_per_plant && !plan.emitter_spacing) {
        throw UsageError(text::tr("give the emitters per plant: --emitters-per-plant N, or "
                                  "--emitter-spacing with --plant-spacing"));
    }
    return gathered;
}

// Prints the result lines, then a "Notes:" section only when either list has notes, with the
// survey's notes ahead of the calculator's.
void print_text(const watering::Outputs& out, const Gathered& gathered,
                const std::string& separator) {
    // The text speaks the units the grower typed in.
    const watering::Units units = watering::units_of(gathered.inputs);
    for (const std::string& line : watering::run_time_lines(out, units, separator)) {
        std::cout << line << '\n';
    }
    if (!out.notes.empty() || !gathered.survey_notes.empty()) {
        std::cout << '\n' << text::tr("Notes:") << '\n';
        for (const SurveyNote& note : gathered.survey_notes) {
            std::cout << "- " << note.shown << '\n';
        }
        for (const watering::Note& note : out.notes) {
            std::cout << "- " << watering::note_words(note) << '\n';
        }
    }
}

// Prints the result as one JSON object in metric units, adding gallon and inch forms; any figure
// not worked out is written as null.
void print_json(const watering::Outputs& out, const Gathered& gathered) {
    Json json = Json::object();
    json["inputs"] = {
        {"flow_L_hr", number_or_null(out.flow_L_hr)},
        {"emitters_per_plant", number_or_null(out.emitters_per_plant)},
        {"area_m2", number_or_null(out.area_m2)},
        {"et_mm_day", number_or_null(out.et_mm_day)},
        {"kc", number_or_null(out.kc)},
        {"cover_percent", number_or_null(out.cover_percent)},
        {"du_percent", out.du_percent},
        {"leaching_percent", out.leaching_percent},
        {"days", out.days},
        {"max_cycle_minutes", number_or_null(out.max_cycle_minutes)},
    };
    // Gallons are derived from the litre figures here, so they are null wherever the litre figure
    // is null.
    const auto gallons = [](const std::optional<double>& litres) {
        return litres ? Json(watering::gallons_from_litres(*litres)) : Json(nullptr);
    };
    json["net_L_per_plant_day"] = number_or_null(out.net_L_per_plant_day);
    json["gross_L_per_plant_day"] = number_or_null(out.gross_L_per_plant_day);
    json["net_gal_per_plant_day"] = gallons(out.net_L_per_plant_day);
    json["gross_gal_per_plant_day"] = gallons(out.gross_L_per_plant_day);
    json["gross_L_per_plant_irrigation"] = number_or_null(out.gross_L_per_plant_irrigation);
    json["plant_flow_L_hr"] = number_or_null(out.plant_flow_L_hr);
    json["application_rate_mm_hr"] = number_or_null(out.application_rate_mm_hr);
    // Inches an hour derive from mm an hour in the same way, so both are null together.
    json["application_rate_in_hr"] =
        out.application_rate_mm_hr ? Json(watering::inches_from_mm(*out.application_rate_mm_hr))
                                   : Json(nullptr);
    json["run_minutes"] = number_or_null(out.run_minutes);
    // fits and cycles are optional and are written as null when the calculator left them out.
    json["fits"] = out.fits ? Json(*out.fits) : Json(nullptr);
    json["cycles"] = out.cycles ? Json(*out.cycles) : Json(nullptr);
    json["cycle_minutes"] = number_or_null(out.cycle_minutes);
    json["hours_per_week"] = number_or_null(out.hours_per_week);
    // Survey notes use their English form, and calculator notes use their text field, so the array
    // matches the text output's order.
    Json notes = Json::array();
    for (const SurveyNote& note : gathered.survey_notes) {
        notes.push_back(note.english);
    }
    for (const watering::Note& note : out.notes) {
        notes.push_back(note.text);
    }
    json["notes"] = std::move(notes);
    // Indent 2, non-ASCII characters kept as they are, and invalid UTF-8 replaced rather than
    // throwing, so a stray byte in a note cannot abort the output.
    std::cout << json.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
}

} // namespace

// Registers the run-time subcommand. Most options are stored as raw text and parsed later in
// gather, so number and unit errors get this program's own messages and exit status 2.
CLI::App* add_run_time_command(CLI::App& app, RunTimeOptions& options) {
    CLI::App* command = app.add_subcommand(
        "run-time",
        text::tr("How long a zone runs each irrigation: the plant's water need, made up for uneven "
                 "emitters, over the water its emitters give it. Quantities carry their unit, with "
                 "or without a blank: lengths 0.45m, 45cm, 18in, 7ft; depths 6.4mm, 0.25in; areas "
                 "3.3m2, 36ft2 (or m², ft²); volumes 11.8L, 0.32gal"));
    command
        ->add_option("--flow", options.flow, text::tr("The flow of one emitter, with --flow-unit"))
        ->type_name("VALUE");
    command->add_option("--flow-unit", options.flow_unit, text::tr("gal/hr or L/hr"))
        ->check(CLI::IsMember({"gal/hr", "L/hr"}));
    command
        ->add_option("--survey", options.survey.file,
                     text::tr("A survey document or CSV file of the zone (- for CSV on standard "
                              "input): its mean flow and DU_lq as `survey` works them out, and the "
                              "watering values saved in the document where no option gives them"))
        ->type_name("FILE");
    command
        ->add_option("--container", options.survey.container,
                     text::tr("With --survey: the container of CSV readings that name none"))
        ->type_name("TEXT");
    command
        ->add_option("--volume-ml", options.survey.volume_ml,
                     text::tr("With --survey: the container's volume in mL, for readings that name "
                              "none"))
        ->type_name("V");
    command
        ->add_option(
            "--seconds", options.survey.seconds,
            text::tr("With --survey: a catch time; each reading gives the mL caught in it"))
        ->type_name("S");
    command
        ->add_option("--emitters-per-plant", options.emitters_per_plant,
                     text::tr("Emitters per plant, for example 2 (a fraction for dripline)"))
        ->type_name("N");
    command
        ->add_option(
            "--emitter-spacing", options.emitter_spacing,
            text::tr("The emitter spacing along the row (LENGTH): the emitters per plant are "
                     "the plant spacing ÷ this"))
        ->type_name("LENGTH");
    command
        ->add_option("--plant-spacing", options.plant_spacing,
                     text::tr("The plant spacing along the row (LENGTH)"))
        ->type_name("LENGTH");
    command
        ->add_option(
            "--row-spacing", options.row_spacing,
            text::tr("The row spacing (LENGTH): the plant's area is this × the plant spacing"))
        ->type_name("LENGTH");
    command
        ->add_option("--canopy-diameter", options.canopy_diameter,
                     text::tr("The canopy diameter D (LENGTH): the plant's area is π D²/4"))
        ->type_name("LENGTH");
    command->add_option("--area", options.area, text::tr("The plant's area (AREA)"))
        ->type_name("AREA");
    command
        ->add_option("--et", options.et,
                     text::tr("The reference evapotranspiration a day (DEPTH, mm or in)"))
        ->type_name("DEPTH");
    command
        ->add_option("--kc", options.kc,
                     text::tr("The crop coefficient or plant factor (with --et; default 1)"))
        ->type_name("K");
    command
        ->add_option("--cover", options.cover,
                     text::tr("The canopy cover in percent (with --et; default 100)"))
        ->type_name("PERCENT");
    command
        ->add_option("--need", options.need,
                     text::tr("The water a plant needs a day (VOLUME), instead of --et"))
        ->type_name("VOLUME");
    command
        ->add_option(
            "--du", options.du,
            text::tr("The distribution uniformity in percent (default: the survey's DU_lq, "
                     "which needs 4 usable readings; without a survey, 100)"))
        ->type_name("PERCENT");
    command
        ->add_option("--leaching", options.leaching,
                     text::tr("The leaching fraction in percent (default 0)"))
        ->type_name("PERCENT");
    command->add_option("--days", options.days, text::tr("Days between irrigations (default 1)"))
        ->type_name("N");
    command
        ->add_option("--max-cycle", options.max_cycle,
                     text::tr("The longest a cycle may run, in minutes: a longer run is split into "
                              "cycles"))
        ->type_name("MINUTES");
    // capture_default_str shows the current value of options.format as the default in the help.
    command->add_option("--format", options.format, text::tr("text or json"))
        ->check(CLI::IsMember({"text", "json"}))
        ->capture_default_str();
    command->footer(
        text::tr("Exit status: 0 done, 1 the survey could not be used or the emitters cannot "
                 "give the water in the time between irrigations, 2 usage error (a bad "
                 "value: the message names the option and says why)."));
    return command;
}

// Gathers the inputs, computes, and prints text or JSON. Status 1 means a survey fault, a failed
// write, or a run that does not fit; status 2 means a usage fault.
int run_run_time(const RunTimeOptions& options, const std::string& separator) {
    try {
        const Gathered gathered = gather(options);
        const watering::Result result = watering::compute(gathered.inputs);
        // Every problem is printed, not just the first. A field taken from the survey is named by
        // its translated phrase, such as "the survey's saved Kc", and any such problem makes the
        // exit status 1.
        if (!result.ok()) {
            bool survey_fault = false;
            for (const watering::Problem& problem : result.problems) {
                const FieldNames& names = names_of(problem.field);
                // A field in from_survey was not given on the command line, so the grower cannot
                // fix it with that option's name.
                const bool saved = gathered.from_survey.count(problem.field) > 0;
                survey_fault = survey_fault || saved;
                std::cerr << "rivulox-calc run-time: "
                          << (saved ? text::tr(names.saved) : names.option) << ": "
                          << problem.message << '\n';
            }
            return survey_fault ? failed : usage;
        }
        if (options.format == "json") {
            print_json(result.outputs, gathered);
        } else {
            print_text(result.outputs, gathered, separator);
        }
        // Flushing before checking the stream catches a failed write, such as a closed pipe, and
        // gives status 1. fits is optional: only an explicit false gives status 1, and an empty
        // fits gives 0.
        std::cout.flush();
        if (!std::cout) {
            std::cerr << "rivulox-calc: " << text::tr("could not write the run time") << '\n';
            return failed;
        }
        // These emitters cannot give the water in the time between irrigations.
        return result.outputs.fits == false ? failed : ok;
    } catch (const UsageError& error) {
        // This handler must come before the std::runtime_error one, because UsageError derives
        // from it and would otherwise be reported as a survey fault.
        std::cerr << "rivulox-calc run-time: " << error.what() << '\n';
        return usage;
    } catch (const std::runtime_error& error) {
        // The survey cannot be read: DocumentError, CsvError, FileError, SurveyUnusable.
        std::cerr << "rivulox-calc: " << error.what() << '\n';
        // Status 1 for a survey that cannot be read or used.
        return failed;
    }
}
