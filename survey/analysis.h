// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The figures of a survey: each reading's flow, and the zone's mean, spread and
// uniformity, computed in full double precision from exact unit constants and rounded
// only by whoever shows them. A figure that cannot be defined (no reading, a zero mean,
// too few readings) is absent, and a note says why; nothing here is ever NaN.
// Does not read or write files and does not format figures for people (words.h does).

#include "survey/survey.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace survey {

enum class Flag { none, low, high };

// The values the uniformity figures and flags are computed on.
enum class Basis {
    flow,             // the flows themselves
    percent_of_rated, // each flow divided by its rated flow, when every used reading has one
};

enum class Rating { excellent, good, fair, poor };

// The entry of a reading a problem is about: one of its entered fields, a flow in
// either unit.
enum class Field { emitter, container, volume_ml, seconds, flow, rated, excluded, filled };

// The entered field a problem in field is about, as reading gives it: the flow's unit
// (or the unit typed) picks gal_hr or L_hr, and a container given in mL is volume_ml.
// field_name of it names the problem in messages and files.
[[nodiscard]] EnteredField entered_field(const Reading& reading, Field field) noexcept;

struct ReadingFigures {
    // Unusable when problem is set: the reading is left out of every figure. An excluded
    // reading is counted as excluded, never as unusable, though its problem is still set.
    std::optional<Field> problem_field;
    std::string problem;            // "seconds must be more than 0, for example 20", to read
    std::string problem_in_english; // the same for the files, whatever the language
    bool excluded = false;
    bool used_default_container = false; // the flow used default_container

    std::optional<double> volume_ml; // as used, the method's default filled in
    std::optional<double> seconds;   // as used
    std::optional<double> flow_L_hr;
    std::optional<double> flow_gal_hr;
    std::optional<double> percent_of_mean;  // on the basis values
    std::optional<double> percent_of_rated; // when a rated flow is known
    Flag flag = Flag::none;

    [[nodiscard]] bool used() const noexcept { return !excluded && !problem_field; }
    friend bool operator==(const ReadingFigures&, const ReadingFigures&) = default;
};

// The fewest readings whose figures are not rough: what the summary's note, the guide and
// the README ask a person to measure.
inline constexpr std::size_t enough_readings = 12;

enum class NoteKind {
    no_usable_reading, // no figure at all
    zero_mean,         // every used flow is zero: no ratio to the mean
    too_few_for_spread,
    too_few_for_low_quarter,
    rough,               // fewer than enough_readings
    rated_basis,         // figures are on flow / rated
    no_rated,            // no reading has a rated flow: no % of rated
    container_defaulted, // fill times taken as default_container: none was given anywhere
    labels_look_alike,   // labels that differ only by characters that cannot be seen
};

struct Note {
    NoteKind kind;
    std::string text;            // in the reader's language
    std::string text_in_english; // the same for the files, whatever the language
};

struct Summary {
    std::size_t count = 0; // readings used
    std::size_t excluded_count = 0;
    std::size_t unusable_count = 0; // readings with a problem that are not excluded
    std::size_t no_flow_count = 0;  // readings used whose flow is exactly 0 (gave no water)

    std::optional<double> mean_L_hr;
    std::optional<double> median_L_hr;
    std::optional<double> min_L_hr;
    std::optional<double> max_L_hr;
    std::optional<double> sd_L_hr; // sample standard deviation, n - 1

    // On the basis values. cv is a fraction; us, cu and du_lq are percents and may be
    // negative (us, cu) for a wildly uneven zone.
    std::optional<double> cv;
    std::optional<double> us;
    std::optional<double> cu;
    std::optional<std::size_t> low_quarter_count; // the ceil(n / 4) lowest
    std::optional<double> low_quarter_mean_L_hr;  // the mean flow of those readings
    std::optional<double> du_lq;
    std::optional<Rating> rating;

    std::size_t low_count = 0;
    std::size_t high_count = 0;
    std::optional<double> mean_percent_of_rated; // over the readings with a rated flow

    // The figures stand, but a reading that cannot be used yet may change them.
    [[nodiscard]] bool provisional() const noexcept { return unusable_count > 0; }
};

struct Analysis {
    Basis basis = Basis::flow;
    std::vector<ReadingFigures> readings; // one per reading, in the survey's order
    Summary summary;
    std::vector<Note> notes;
};

[[nodiscard]] double gal_hr_from_L_hr(double L_hr) noexcept;

// A flow above this many L/hr is no emitter's, and would overflow the sums.
inline constexpr double largest_flow_L_hr = 1e9;
// A fill time or catch time longer than a day is no measurement of an emitter.
inline constexpr double longest_seconds = 86400;

// A rated flow outside these is a slip or a unit mixed up, as for the flow the watering
// time takes: from "hardly any water" to a large bubbler. Within them every % of rated
// and every figure on flow / rated is a number that can be shown.
inline constexpr double smallest_rated_L_hr = 0.01;
inline constexpr double largest_rated_L_hr = 1000;
// Whether a rated flow lies within those bounds, both included; false for NaN.
[[nodiscard]] bool rated_in_bounds(const Flow& rated) noexcept;
// The bounds as a person reads them in a unit, a little inside the exact ones: 0.003 to
// 264 gal/hr, 0.01 to 1000 L/hr.
struct RatedBounds {
    double low;
    double high;
};
[[nodiscard]] RatedBounds rated_bounds_shown(FlowUnit unit) noexcept;
// What a rated flow must be, in its unit: "must be from 0.003 to 264 gal/hr, for example 1".
[[nodiscard]] std::string rated_bounds_text(FlowUnit unit);

// The flow of one reading in L/hr, from its own entries and the method's defaults, or
// why it has none (a rated flow of its own that is no flow makes it unusable too). Does
// not look at the exclusion.
// What was typed that is no value (entered_text) comes first; a fill time of 0 says how
// to record an emitter that gave no water.
struct ReadingFlow {
    std::optional<double> L_hr;
    std::optional<double> volume_ml; // as used; absent for a meter reading
    std::optional<double> seconds;
    bool used_default_container = false; // the volume is default_container's
    std::optional<Field> problem_field;
    std::string problem;            // in the reader's language
    std::string problem_in_english; // the same for the files, whatever the language
};
[[nodiscard]] ReadingFlow reading_flow(const Reading& reading, const Method& method);

// The rated flow that applies to a reading in L/hr: its own, else the survey's.
[[nodiscard]] std::optional<double> rated_L_hr(const Reading& reading, const Details& details);

[[nodiscard]] Analysis analyse(const Survey& survey);

// Emitters' labels that look the same, though they differ by characters that cannot be
// seen (files::reorders_or_hides): "L1-E07" and "L1-E07\u200B" read as one emitter. Any
// such pair has a label with one of those characters, so only those labels are held (at
// most a thousand looks), and a million rows stream through: given every label in order
// to add(), then, when wants_second_look(), every label again to look_again() (the
// labels without them that came before their look-alike). analyse() does both.
class LookAlikeLabels {
public:
    void add(std::string_view label);
    [[nodiscard]] bool wants_second_look() const noexcept { return !looks_.empty(); }
    void look_again(std::string_view label);
    // The note that names them, each label escaped and quoted; none when no two look
    // the same.
    [[nodiscard]] std::optional<Note> note() const;

private:
    void keep(const std::string& look, std::string_view label);
    // How a label looks -> the labels of that look, in the order met (at most 3).
    std::map<std::string, std::vector<std::string>, std::less<>> looks_;
};

// The zone's figures from values alone, for callers that stream readings (the companion
// on a million-row CSV) instead of holding a Survey. flows_L_hr holds the used flows in
// order. rated_L_hr is empty when no reading has a rated flow; otherwise it holds one
// entry per flow: its rated flow, or 0 where none is known (a rated flow is never 0).
// used_default_container adds the note that says so.
struct Values {
    std::vector<double> flows_L_hr;
    std::vector<double> rated_L_hr;
    bool used_default_container = false;
};
struct ZoneFigures {
    Basis basis = Basis::flow;
    Summary summary;
    std::vector<Note> notes;
    std::optional<double> mean_basis; // the mean of the basis values, for % of mean
};
// Reorders the flows it is given: pass the values with std::move where they are not
// needed again, and a million flows are not copied.
[[nodiscard]] ZoneFigures zone_figures(Values values, const Thresholds& thresholds);

// The figures of one reading once the zone's are known (zone: from zone_figures() over
// the used readings), for callers that stream readings; analyse() gives the same. flow:
// reading_flow() of the reading.
[[nodiscard]] ReadingFigures reading_figures(const Reading& reading, const ReadingFlow& flow,
                                             const Details& details, const ZoneFigures& zone,
                                             const Thresholds& thresholds);

// The flag of a basis value against the mean of the basis values: strictly below the low
// threshold's percent of it is low, strictly above the high one's is high.
[[nodiscard]] Flag flag_for(double percent_of_mean, const Thresholds& thresholds) noexcept;

// The rating for a DU_lq in percent: >= 90 excellent, >= 80 good, >= 70 fair, else poor.
[[nodiscard]] Rating rating_for(double du_lq) noexcept;

} // namespace survey
