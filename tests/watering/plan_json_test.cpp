// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The watering plan in a survey document: read from its "watering" member, written back
// with the rest of the document untouched, and refused with a reason when damaged.

#include "survey/document.h"
#include "watering/plan_json.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using namespace watering;

// A survey document whose "watering" member uses four different length units and carries a "shade"
// member, beside a top-level "later" member; the tests expect both of those members to survive a
// save.
constexpr const char* document = R"({
  "format": "rivulox-survey", "version": 1,
  "readings": [{"emitter": "A1", "flow": {"value": 2, "unit": "L/hr"}}],
  "watering": {
    "emitter_spacing": {"value": 30, "unit": "cm"},
    "plant_spacing": {"value": 18, "unit": "in"},
    "row_spacing": {"value": 5, "unit": "ft"},
    "et_per_day": {"value": 0.25, "unit": "in"},
    "kc": 0.8, "cover_percent": 60, "leaching_percent": 10, "days": 2,
    "max_cycle_minutes": 30, "shade": "50 %"
  },
  "later": true
})";

// The plan is reached through the survey's unknown_json: read_document leaves the "watering" and
// "later" members in that text, and plan_from_members picks the plan out of it.
TEST(PlanJson, ReadFromASurveyDocumentAndWrittenBackUnchanged) {
    const survey::Survey data = survey::read_document(document);
    const std::optional<Plan> plan = plan_from_members(data.unknown_json);
    ASSERT_TRUE(plan.has_value());
    EXPECT_EQ(plan->emitter_spacing, (Length{30, LengthUnit::cm}));
    EXPECT_EQ(plan->plant_spacing, (Length{18, LengthUnit::in}));
    EXPECT_EQ(plan->row_spacing, (Length{5, LengthUnit::ft}));
    EXPECT_EQ(plan->et_per_day, (Length{0.25, LengthUnit::in}));
    EXPECT_EQ(plan->kc, 0.8);
    EXPECT_EQ(plan->cover_percent, 60);
    EXPECT_EQ(plan->leaching_percent, 10);
    EXPECT_EQ(plan->days, 2);
    EXPECT_EQ(plan->max_cycle_minutes, 30);
    // Members the document leaves out stay empty optionals rather than taking a default value.
    EXPECT_FALSE(plan->emitters_per_plant || plan->area || plan->need_per_day);

    // Saved and read again: the same plan, its unknown member and the document's kept.
    survey::Survey saved = data;
    // The edit adds a member the document lacked and clears two it had, so the round trip checks
    // both adding and dropping values.
    Plan changed = *plan;
    changed.need_per_day = Volume{0.32, VolumeUnit::gal};
    changed.et_per_day.reset();
    changed.kc.reset();
    // members_with_plan returns new member text with the plan put in; the readings travel
    // separately through write_document, which is why they are compared on their own below.
    saved.unknown_json = members_with_plan(saved.unknown_json, changed);
    const survey::Survey again = survey::read_document(survey::write_document(saved));
    EXPECT_EQ(plan_from_members(again.unknown_json), changed);
    // The compact form searched for, with no space after the colon, shows that the members are
    // written back without the spacing of the original text, so these checks depend on that form.
    EXPECT_NE(again.unknown_json.find("\"shade\":\"50 %\""), std::string::npos);
    EXPECT_NE(again.unknown_json.find("\"later\":true"), std::string::npos);
    EXPECT_EQ(again.readings, data.readings);

    // Taken out, the document has no plan and keeps the rest.
    const std::string without = members_with_plan(again.unknown_json, std::nullopt);
    // Passing std::nullopt removes the whole "watering" member, the "shade" inside it included,
    // and leaves only "later".
    EXPECT_FALSE(plan_from_members(without));
    EXPECT_EQ(without, "{\"later\":true}");
    // Empty member text means no plan at all, and removing a plan from empty text gives empty text
    // again, not "{}".
    EXPECT_FALSE(plan_from_members(""));
    EXPECT_EQ(members_with_plan("", std::nullopt), "");
}

// One value that cannot be read leaves the rest of the plan readable, and an edit of
// another value keeps it, the members inside a value this version does not know, and the
// exact text of a number, until a new value replaces it.
TEST(PlanJson, AnEditKeepsWhatItDidNotChange) {
    // "acre" is not one of the area units the reader accepts, so the area is the one expected
    // problem. The emitters_per_plant number is too long for a double to hold: read back as a
    // double it would be written as 12345678901234567168, so the edit test relies on its original
    // text being kept.
    const std::string members = R"({"watering":{"emitters_per_plant":12345678901234567890,)"
                                R"("plant_spacing":{"value":0.45,"unit":"m","measured_by":"tape"},)"
                                R"("area":{"value":2,"unit":"acre"},"kc":0.8}})";
    // saved_plan reads leniently, collecting a message for each value it cannot read and leaving
    // that value empty, where plan_from_members throws PlanError for the same text.
    const std::optional<SavedPlan> saved = saved_plan(members);
    ASSERT_TRUE(saved.has_value());
    ASSERT_EQ(saved->problems.size(), 1U);
    EXPECT_NE(saved->problems[0].find("\"area\""), std::string::npos) << saved->problems[0];
    EXPECT_EQ(saved->plan.plant_spacing, (Length{0.45, LengthUnit::m}));
    EXPECT_EQ(saved->plan.kc, 0.8);
    EXPECT_FALSE(saved->plan.area);
    EXPECT_THROW((void)plan_from_members(members), PlanError);

    // Only kc changes, so the writer must leave the other members' original text in place, the
    // unreadable area included.
    Plan edited = saved->plan;
    edited.kc = 0.9;
    const std::string kept = members_with_plan(members, edited);
    for (const char* text :
         {R"("emitters_per_plant":12345678901234567890)", R"("measured_by":"tape")",
          R"("area":{"value":2,"unit":"acre"})", R"("kc":0.9)"}) {
        EXPECT_NE(kept.find(text), std::string::npos) << text << " in " << kept;
    }

    // The three members whose text was kept now get new or no values and are rewritten.
    // "measured_by" still survives, so unknown members inside a rewritten value are kept.
    edited.area = Area{2, AreaUnit::m2};
    edited.plant_spacing = Length{50, LengthUnit::cm};
    edited.emitters_per_plant.reset();
    const std::string replaced = members_with_plan(kept, edited);
    const std::optional<SavedPlan> again = saved_plan(replaced);
    ASSERT_TRUE(again.has_value());
    // With the acre area replaced, the plan reads with no problems and equals the edit exactly.
    EXPECT_TRUE(again->problems.empty());
    EXPECT_EQ(again->plan, edited);
    EXPECT_NE(replaced.find(R"("measured_by":"tape")"), std::string::npos) << replaced;
}

// Sets the members the first test left empty, with spacings in mm and m, so each kind of value
// passes through write_plan and read_plan.
TEST(PlanJson, EveryKindOfValueRoundTrips) {
    Plan plan;
    plan.emitters_per_plant = 0.75;
    plan.canopy_diameter = Length{7, LengthUnit::ft};
    plan.area = Area{36, AreaUnit::ft2};
    plan.need_per_day = Volume{11.8, VolumeUnit::L};
    plan.plant_spacing = Length{450, LengthUnit::mm};
    plan.row_spacing = Length{1.5, LengthUnit::m};
    EXPECT_EQ(read_plan(write_plan(plan)), plan);
    // An empty object reads as a default Plan, with every member absent.
    EXPECT_EQ(read_plan("{}"), Plan{});
}

// Each case pairs a damaged plan text with a phrase its PlanError message must contain.
TEST(PlanJson, ADamagedPlanSaysWhat) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {R"([])", "it must be an object"},
        {R"({"kc": "high"})", "\"kc\" must be a number"},
        {R"({"plant_spacing": 0.45})", "\"plant_spacing\" must be {\"value\": a number"},
        {R"({"plant_spacing": {"value": 0.45, "unit": "yd"}})", "\"plant_spacing\" must be"},
        {R"({"plant_spacing": {"unit": "m"}})", "\"plant_spacing\" must be"},
        {R"({"et_per_day": {"value": 5, "unit": "cm"}})", "\"unit\": \"mm\" or \"in\""},
        {R"({"area": {"value": 3, "unit": "m"}})", "\"m2\" or \"ft2\""},
        {R"({"need_per_day": {"value": 3, "unit": "mL"}})", "\"L\" or \"gal\""},
        {R"({"days": 1)", "its JSON cannot be read"},
    };
    for (const auto& [text, says] : cases) {
        try {
            (void)read_plan(text);
            // Reaching this line means read_plan accepted a damaged text. Every refusal must also
            // carry the advice to set the watering values again.
            ADD_FAILURE() << text << " was read";
        } catch (const PlanError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(says), std::string::npos) << text << " -> " << message;
            EXPECT_NE(message.find("Set the watering values again"), std::string::npos);
        }
    }
}

} // namespace
