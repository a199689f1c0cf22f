// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "survey/analysis.h"

#include "files/escape.h"
#include "flow/number_read.h"
#include "flow/number_write.h"
#include "survey/entry.h"
#include "text/translate.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <utility>

namespace survey {

namespace {

// Neumaier's compensated sum: a million flows add up to the last bit a double holds.
class Sum {
public:
    void add(double value) noexcept {
        const double t = sum_ + value;
        compensation_ +=
            std::abs(sum_) >= std::abs(value) ? (sum_ - t) + value : (value - t) + sum_;
        sum_ = t;
    }
    [[nodiscard]] double value() const noexcept { return sum_ + compensation_; }

private:
    double sum_ = 0;
    double compensation_ = 0;
};

double mean_of(const std::vector<double>& values) {
    Sum sum;
    for (const double value : values) {
        sum.add(value);
    }
    return sum.value() / static_cast<double>(values.size());
}

// The middle value, or the mean of the two middle ones; values is reordered. The first
// `ordered` values are already at or below all the others, and fewer than half.
double median_of(std::vector<double>& values, std::size_t ordered) {
    const std::size_t n = values.size();
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(n / 2);
    std::nth_element(values.begin() + static_cast<std::ptrdiff_t>(ordered), middle, values.end());
    if (n % 2 == 1) {
        return *middle;
    }
    const double below = *std::max_element(values.begin(), middle);
    return below + (*middle - below) / 2;
}

ReadingFlow problem(Field field, std::string text) {
    ReadingFlow flow;
    flow.problem_field = field;
    flow.problem = std::move(text);
    return flow;
}

// A note in the reader's language, and in English for the files: words() says it.
template <typename Words> Note made_note(NoteKind kind, const Words& words) {
    std::string text = words();
    if (text::messages_untranslated()) {
        return Note{kind, text, text};
    }
    const text::InEnglish english;
    return Note{kind, std::move(text), words()};
}

// Why a flow in L/hr cannot be used, or "" when it can.
std::string flow_problem(double L_hr) {
    if (!std::isfinite(L_hr) || L_hr > largest_flow_L_hr) {
        return text::tr("the flow is too large to be an emitter's flow; check the entries");
    }
    return {};
}

// A field of entered_text: its name, the Field a problem in it is about, and the
// sentence that says what a value in it is, %1 what was typed.
struct TypedField {
    EnteredField name;
    Field field;
    const char* not_a_value;
};

// TRANSLATORS: %1 is what was typed, quoted; gal/hr, L/hr and mL are the units.
constexpr std::array<TypedField, 7> typed_fields = {{
    {EnteredField::volume_ml, Field::volume_ml,
     RIVULOX_TR_NOOP("\"%1\" is not a volume in mL, for example 120")},
    {EnteredField::seconds, Field::seconds,
     RIVULOX_TR_NOOP("\"%1\" is not a number of seconds, for example 80")},
    {EnteredField::gal_hr, Field::flow,
     RIVULOX_TR_NOOP("\"%1\" is not a flow in gal/hr, for example 1.5")},
    {EnteredField::L_hr, Field::flow,
     RIVULOX_TR_NOOP("\"%1\" is not a flow in L/hr, for example 4")},
    {EnteredField::rated_gal_hr, Field::rated,
     RIVULOX_TR_NOOP("\"%1\" is not a rated flow in gal/hr, for example 1")},
    {EnteredField::rated_L_hr, Field::rated,
     RIVULOX_TR_NOOP("\"%1\" is not a rated flow in L/hr, for example 4")},
    {EnteredField::filled, Field::filled,
     RIVULOX_TR_NOOP("\"%1\" is not yes or no (no: the container did not fill)")},
}};

// Why what was typed into a field is no value for it; no problem when nothing was.
ReadingFlow typed_problem(const Reading& reading) {
    for (const TypedField& typed : typed_fields) {
        const auto found = reading.entered_text.find(typed.name);
        if (found == reading.entered_text.end()) {
            continue;
        }
        const bool second_flow = (typed.name == EnteredField::L_hr && reading.flow) ||
                                 (typed.name == EnteredField::rated_L_hr && reading.rated);
        if (second_flow) {
            // TRANSLATORS: gal_hr, L_hr, rated_gal_hr and rated_L_hr are column names.
            return problem(typed.field,
                           typed.field == Field::flow
                               ? text::tr("give the flow in gal_hr or in L_hr, not in both")
                               : text::tr("give the rated flow in rated_gal_hr or in rated_L_hr, "
                                          "not in both"));
        }
        const std::string& text = found->second;
        if (typed.field != Field::filled) {
            if (std::string said = thousands_or_decimal_text(text); !said.empty()) {
                return problem(typed.field, std::move(said)); // "1.000" in a semicolon file
            }
        }
        double value = 0;
        if (typed.field != Field::filled &&
            flow::read_double(text, ".", value) == flow::NumberRead::too_large) {
            // "1e999"; TRANSLATORS: %1 is what was typed, quoted.
            return problem(typed.field, text::fill(text::tr("\"%1\" is too large a number"),
                                                   {files::excerpt(text)}));
        }
        return problem(typed.field,
                       text::fill(text::tr(typed.not_a_value), {files::excerpt(text)}));
    }
    return {};
}

} // namespace

EnteredField entered_field(const Reading& reading, Field field) noexcept {
    const auto typed = [&reading](EnteredField entered) {
        return reading.entered_text.contains(entered);
    };
    switch (field) {
    case Field::emitter:
        return EnteredField::emitter;
    case Field::container:
        return reading.volume_ml ? EnteredField::volume_ml : EnteredField::container;
    case Field::volume_ml:
        return EnteredField::volume_ml;
    case Field::seconds:
        return EnteredField::seconds;
    case Field::flow:
        return typed(EnteredField::L_hr) || (reading.flow && reading.flow->unit == FlowUnit::L_hr)
                   ? EnteredField::L_hr
                   : EnteredField::gal_hr;
    case Field::rated:
        return typed(EnteredField::rated_L_hr) ||
                       (reading.rated && reading.rated->unit == FlowUnit::L_hr)
                   ? EnteredField::rated_L_hr
                   : EnteredField::rated_gal_hr;
    case Field::excluded:
        return EnteredField::excluded;
    case Field::filled:
        return EnteredField::filled;
    }
    return EnteredField::emitter;
}

double gal_hr_from_L_hr(double L_hr) noexcept {
    return L_hr / litres_per_gallon;
}

Rating rating_for(double du_lq) noexcept {
    if (du_lq >= 90) {
        return Rating::excellent;
    }
    if (du_lq >= 80) {
        return Rating::good;
    }
    if (du_lq >= 70) {
        return Rating::fair;
    }
    return Rating::poor;
}

Flag flag_for(double percent_of_mean, const Thresholds& thresholds) noexcept {
    if (percent_of_mean < thresholds.low_percent) {
        return Flag::low;
    }
    if (percent_of_mean > thresholds.high_percent) {
        return Flag::high;
    }
    return Flag::none;
}

namespace {

// reading_flow in the reader's language.
ReadingFlow flow_of(const Reading& reading, const Method& method) {
    if (!reading.entered_text.empty()) {
        if (ReadingFlow typed = typed_problem(reading); typed.problem_field) {
            return typed;
        }
    }
    if (reading.rated && !rated_in_bounds(*reading.rated)) {
        // TRANSLATORS: %1 is what a rated flow must be: "must be from 0.01 to 1000 L/hr,
        // for example 4".
        return problem(Field::rated, text::fill(text::tr("a rated flow %1"),
                                                {rated_bounds_text(reading.rated->unit)}));
    }
    if (reading.flow) {
        // A meter reading: the flow as read, whatever else the row holds.
        const double value = reading.flow->value;
        if (!std::isfinite(value) || value < 0) {
            return problem(Field::flow, text::tr("a flow must be 0 or more, for example 1.2"));
        }
        const double L_hr = reading.flow->L_hr();
        if (std::string text = flow_problem(L_hr); !text.empty()) {
            return problem(Field::flow, std::move(text));
        }
        ReadingFlow metered;
        metered.L_hr = L_hr;
        return metered;
    }

    const bool catching = method.kind == MethodKind::catch_;
    // A container that did not fill: what was caught in the time waited.
    const bool unfilled = !catching && !reading.filled;
    std::optional<double> volume = reading.volume_ml;
    if (unfilled && !volume) {
        return problem(Field::volume_ml, text::tr("did not fill: give the mL caught in the time "
                                                  "waited, 0 for a dry cup"));
    }
    bool default_volume = false;
    if (!volume && !reading.container.empty()) {
        volume = container_volume_ml(reading.container);
        if (!volume) {
            // TRANSLATORS: %1 is the container given, quoted, %2 the containers' names.
            return problem(Field::container,
                           text::fill(text::tr("\"%1\" is not a container: use %2, or give "
                                               "volume_ml"),
                                      {files::excerpt(reading.container), container_names_text()}));
        }
    }
    if (!volume && !catching) {
        const std::string_view container = container_in_use(method);
        volume = method.volume_ml ? method.volume_ml : container_volume_ml(container);
        if (!volume) {
            // TRANSLATORS: %1 is the container given, %2 the containers' names.
            return problem(Field::container,
                           text::fill(text::tr("the survey's container \"%1\" is not a "
                                               "container: use %2, or give volume_ml"),
                                      {method.container, container_names_text()}));
        }
        default_volume = !method.volume_ml && method.container.empty();
    }
    if (!volume) {
        return problem(Field::volume_ml, text::tr("no mL caught: give volume_ml, for example 120"));
    }
    if (!std::isfinite(*volume) || *volume < 0) {
        return problem(Field::volume_ml, text::tr("volume_ml must be 0 or more, for example 120"));
    }

    std::optional<double> seconds = reading.seconds;
    if (!seconds && catching) {
        seconds = method.seconds;
    }
    if (!seconds && unfilled) {
        seconds = method.give_up_seconds;
    }
    if (!seconds) {
        return problem(Field::seconds,
                       catching ? text::tr("no seconds: give the reading's seconds or the "
                                           "survey's catch time, for example 60")
                                : text::tr("no seconds: give the time the container took to "
                                           "fill, for example 20"));
    }
    if (!std::isfinite(*seconds) || *seconds <= 0) {
        if (unfilled) {
            return problem(Field::seconds,
                           text::tr("seconds waited must be more than 0, for example 300"));
        }
        if (*seconds == 0 && !catching) {
            return problem(Field::seconds,
                           text::tr("0 s: record an emitter that gave no water as did not fill, "
                                    "with the mL caught (0) in the seconds waited"));
        }
        return problem(Field::seconds, text::tr("seconds must be more than 0, for example 20"));
    }
    if (*seconds > longest_seconds) {
        return problem(Field::seconds,
                       catching ? text::tr("seconds must be a day (86400) or less; more is not a "
                                           "catch time, for example 60")
                                : text::tr("seconds must be a day (86400) or less; more is not a "
                                           "fill time, for example 65"));
    }

    // mL/s to L/hr: 3600 s an hour, 1000 mL a litre.
    const double L_hr = *volume / *seconds * 3.6;
    if (std::string text = flow_problem(L_hr); !text.empty()) {
        return problem(Field::seconds, std::move(text));
    }
    ReadingFlow timed;
    timed.L_hr = L_hr;
    timed.volume_ml = volume;
    timed.seconds = seconds;
    timed.used_default_container = default_volume;
    return timed;
}

} // namespace

ReadingFlow reading_flow(const Reading& reading, const Method& method) {
    ReadingFlow flow = flow_of(reading, method);
    if (flow.problem_field) {
        if (text::messages_untranslated()) {
            flow.problem_in_english = flow.problem;
        } else {
            const text::InEnglish english;
            flow.problem_in_english = flow_of(reading, method).problem;
        }
    }
    return flow;
}

bool rated_in_bounds(const Flow& rated) noexcept {
    const double L_hr = rated.L_hr();
    return L_hr >= smallest_rated_L_hr && L_hr <= largest_rated_L_hr;
}

RatedBounds rated_bounds_shown(FlowUnit unit) noexcept {
    // 0.01 L/hr is 0.00264 gal/hr and 1000 L/hr 264.2 gal/hr.
    return unit == FlowUnit::L_hr ? RatedBounds{smallest_rated_L_hr, largest_rated_L_hr}
                                  : RatedBounds{0.003, 264};
}

std::string rated_bounds_text(FlowUnit unit) {
    const RatedBounds bounds = rated_bounds_shown(unit);
    const bool litres = unit == FlowUnit::L_hr;
    // TRANSLATORS: what a rated flow must be, after its name ("a rated flow", "--rated"):
    // %1 and %2 are the bounds, %3 the unit.
    return text::fill(litres ? text::tr("must be from %1 to %2 %3, for example 4")
                             : text::tr("must be from %1 to %2 %3, for example 1"),
                      {flow::fixed_text(bounds.low, litres ? 2 : 3, "."),
                       flow::fixed_text(bounds.high, 0, "."), unit_text(unit)});
}

std::optional<double> rated_L_hr(const Reading& reading, const Details& details) {
    if (reading.rated) {
        return reading.rated->L_hr();
    }
    if (details.rated) {
        return details.rated->L_hr();
    }
    return std::nullopt;
}

ZoneFigures zone_figures(Values values, const Thresholds& thresholds) {
    ZoneFigures zone;
    Summary& summary = zone.summary;
    const std::vector<double>& flows = values.flows_L_hr;
    const std::size_t n = flows.size();
    summary.count = n;
    summary.no_flow_count = static_cast<std::size_t>(std::count(flows.begin(), flows.end(), 0.0));

    const bool any_rated = !values.rated_L_hr.empty();
    const bool all_rated =
        any_rated && std::all_of(values.rated_L_hr.begin(), values.rated_L_hr.end(),
                                 [](double rated) { return rated > 0; });
    if (any_rated) {
        Sum percent_sum;
        std::size_t rated_count = 0;
        for (std::size_t i = 0; i < n; ++i) {
            if (values.rated_L_hr[i] > 0) {
                percent_sum.add(100 * flows[i] / values.rated_L_hr[i]);
                ++rated_count;
            }
        }
        if (rated_count > 0) {
            summary.mean_percent_of_rated = percent_sum.value() / static_cast<double>(rated_count);
        }
    }

    if (values.used_default_container) {
        // TRANSLATORS: %1 is the default container's name ("1/4 cup"), as files write it.
        zone.notes.push_back(made_note(NoteKind::container_defaulted, [] {
            return text::fill(text::tr("No container is given, so the fill times are taken as the "
                                       "default container %1; give the container if another was "
                                       "used."),
                              {default_container});
        }));
    }
    if (n == 0) {
        zone.notes.push_back(made_note(NoteKind::no_usable_reading, [] {
            return std::string(text::tr("No reading can be used, so there are no figures yet."));
        }));
        return zone;
    }

    // Figures in L/hr, on the flows themselves.
    const double mean_flow = mean_of(flows);
    summary.mean_L_hr = mean_flow;
    const auto [low, high] = std::minmax_element(flows.begin(), flows.end());
    summary.min_L_hr = *low;
    summary.max_L_hr = *high;
    if (n >= 2) {
        Sum squares;
        for (const double flow : flows) {
            squares.add((flow - mean_flow) * (flow - mean_flow));
        }
        summary.sd_L_hr = std::sqrt(squares.value() / static_cast<double>(n - 1));
    }

    // The uniformity figures, on flow / rated when every reading has a rating (a zone
    // mixing 1 and 2 gal/hr emitters), else on the flows.
    std::vector<double> basis_values;
    if (all_rated) {
        zone.basis = Basis::percent_of_rated;
        basis_values.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            basis_values.push_back(flows[i] / values.rated_L_hr[i]);
        }
        zone.notes.push_back(made_note(NoteKind::rated_basis, [] {
            return std::string(text::tr("Every reading has a rated flow, so the uniformity "
                                        "figures and flags compare each flow with its own "
                                        "rating."));
        }));
    }
    const std::vector<double>& basis = all_rated ? basis_values : flows;
    const double mean = all_rated ? mean_of(basis) : mean_flow;
    // The flows themselves, reordered for the low quarter on the flows and for the median
    // only after every sum over them and every pairing with the rated flows.
    std::vector<double>& ordered = values.flows_L_hr;
    std::size_t median_from = 0; // ordered[0, median_from) is at or below the rest

    if (mean <= 0) {
        zone.notes.push_back(made_note(NoteKind::zero_mean, [] {
            return std::string(text::tr("Every reading is a zero flow (all clogged), so there is "
                                        "no uniformity and no % of mean."));
        }));
    } else {
        zone.mean_basis = mean;
        Sum deviations;
        Sum squares;
        for (const double value : basis) {
            deviations.add(std::abs(value - mean));
            squares.add((value - mean) * (value - mean));
            switch (flag_for(100 * value / mean, thresholds)) {
            case Flag::low:
                ++summary.low_count;
                break;
            case Flag::high:
                ++summary.high_count;
                break;
            case Flag::none:
                break;
            }
        }
        // Christiansen: CU = 100 (1 - sum |q - mean| / (n mean)).
        summary.cu = 100 * (1 - deviations.value() / (static_cast<double>(n) * mean));
        if (n >= 2) {
            // CV = s / mean with the sample deviation (n - 1); Us = 100 (1 - CV).
            const double cv = std::sqrt(squares.value() / static_cast<double>(n - 1)) / mean;
            summary.cv = cv;
            summary.us = 100 * (1 - cv);
        }
        if (n >= 4) {
            // Low quarter: the ceil(n / 4) lowest values, their mean against the mean.
            const std::size_t k = (n + 3) / 4;
            Sum low_basis;
            Sum low_flows;
            if (all_rated) {
                // The lowest by flow / rated, and the mean of their flows.
                std::vector<std::pair<double, double>> ranked; // basis value, flow
                ranked.reserve(n);
                for (std::size_t i = 0; i < n; ++i) {
                    ranked.emplace_back(basis[i], flows[i]);
                }
                std::nth_element(ranked.begin(),
                                 ranked.begin() + static_cast<std::ptrdiff_t>(k - 1), ranked.end());
                for (std::size_t i = 0; i < k; ++i) {
                    low_basis.add(ranked[i].first);
                    low_flows.add(ranked[i].second);
                }
            } else {
                std::nth_element(ordered.begin(),
                                 ordered.begin() + static_cast<std::ptrdiff_t>(k - 1),
                                 ordered.end());
                for (std::size_t i = 0; i < k; ++i) {
                    low_basis.add(ordered[i]);
                }
                low_flows = low_basis;
                median_from = k; // ceil(n / 4) <= n / 2: the median lies in the rest
            }
            summary.low_quarter_count = k;
            summary.low_quarter_mean_L_hr = low_flows.value() / static_cast<double>(k);
            const double du_lq = 100 * (low_basis.value() / static_cast<double>(k)) / mean;
            if (std::isfinite(du_lq)) { // a rating only ever beside its figure
                summary.du_lq = du_lq;
                summary.rating = rating_for(du_lq);
            }
        }
    }

    summary.median_L_hr = median_of(ordered, median_from);

    if (n < 2) {
        zone.notes.push_back(made_note(NoteKind::too_few_for_spread, [] {
            return std::string(
                text::tr("The spread (standard deviation, CV, Us) needs at least 2 readings."));
        }));
    }
    if (n < 4) {
        zone.notes.push_back(made_note(NoteKind::too_few_for_low_quarter, [] {
            return std::string(text::tr("The distribution uniformity (low quarter) needs at least "
                                        "4 readings."));
        }));
    }
    if (n < enough_readings) {
        // TRANSLATORS: %2 is how many emitters a survey should measure at least.
        zone.notes.push_back(made_note(NoteKind::rough, [n] {
            return text::fill(text::trn("Only %1 reading: the figures are rough. Measure at least "
                                        "%2 emitters across the zone.",
                                        "Only %1 readings: the figures are rough. Measure at "
                                        "least %2 emitters across the zone.",
                                        n),
                              {std::to_string(n), std::to_string(enough_readings)});
        }));
    }
    if (!any_rated) {
        zone.notes.push_back(made_note(NoteKind::no_rated, [] {
            return std::string(text::tr("No rated flow is given, so there is no % of rated."));
        }));
    }
    return zone;
}

ReadingFigures reading_figures(const Reading& reading, const ReadingFlow& flow,
                               const Details& details, const ZoneFigures& zone,
                               const Thresholds& thresholds) {
    ReadingFigures figures;
    figures.excluded = !reading.excluded.empty();
    figures.problem_field = flow.problem_field;
    figures.problem = flow.problem;
    figures.problem_in_english = flow.problem_in_english;
    figures.volume_ml = flow.volume_ml;
    figures.seconds = flow.seconds;
    figures.used_default_container = flow.used_default_container;
    if (flow.L_hr) {
        figures.flow_L_hr = flow.L_hr;
        figures.flow_gal_hr = gal_hr_from_L_hr(*flow.L_hr);
    }
    const std::optional<double> rated = rated_L_hr(reading, details);
    if (figures.flow_L_hr && rated) {
        figures.percent_of_rated = 100 * *figures.flow_L_hr / *rated;
    }
    if (figures.used() && zone.mean_basis) {
        const bool on_rated = zone.basis == Basis::percent_of_rated;
        if (!on_rated || rated) {
            const double value = on_rated ? *figures.flow_L_hr / *rated : *figures.flow_L_hr;
            figures.percent_of_mean = 100 * value / *zone.mean_basis;
            figures.flag = flag_for(*figures.percent_of_mean, thresholds);
        }
    }
    return figures;
}

namespace {

// Whether a label holds a character that cannot be seen. Those characters start with the
// bytes D8 (U+061C), E2 (U+200B to U+2069) or EF (U+FEFF): a label without them, as
// nearly every one is, is passed over without a copy. The bytes are looked for one by
// one: find_first_of() would search the three of them for every byte of every label.
bool holds_unseen(std::string_view label) {
    const auto may_start_unseen = [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte == 0xD8 || byte == 0xE2 || byte == 0xEF;
    };
    return std::any_of(label.begin(), label.end(), may_start_unseen) &&
           files::as_seen(label).size() != label.size();
}

constexpr std::size_t most_looks = 1000;
constexpr std::size_t most_labels_a_look = 3;

} // namespace

void LookAlikeLabels::keep(const std::string& look, std::string_view label) {
    std::vector<std::string>& labels = looks_[look];
    if (labels.size() < most_labels_a_look &&
        std::find(labels.begin(), labels.end(), label) == labels.end()) {
        labels.emplace_back(label);
    }
}

void LookAlikeLabels::add(std::string_view label) {
    if (holds_unseen(label)) {
        const std::string look = files::as_seen(label);
        if (looks_.size() < most_looks || looks_.count(look) > 0) {
            keep(look, label);
        }
    } else if (const auto found = looks_.find(label); found != looks_.end()) {
        keep(found->first, label);
    }
}

void LookAlikeLabels::look_again(std::string_view label) {
    if (!holds_unseen(label)) {
        if (const auto found = looks_.find(label); found != looks_.end()) {
            keep(found->first, label);
        }
    }
}

std::optional<Note> LookAlikeLabels::note() const {
    std::vector<std::vector<std::string>> groups; // the first 3 groups of labels alike
    std::size_t count = 0;
    for (const auto& [look, found] : looks_) {
        if (found.size() < 2) {
            continue;
        }
        if (++count > 3) {
            continue;
        }
        // The label as it looks first, where the file has it: "L1-E07" and "L1-E07\u200B".
        std::vector<std::string> labels = found;
        std::stable_partition(labels.begin(), labels.end(),
                              [](const std::string& label) { return !holds_unseen(label); });
        for (std::string& label : labels) {
            label = files::excerpt(label, 40, files::Quotes::added);
        }
        groups.push_back(std::move(labels));
    }
    if (count == 0) {
        return std::nullopt;
    }
    return made_note(NoteKind::labels_look_alike, [&groups, count] {
        std::string pairs;
        for (const std::vector<std::string>& labels : groups) {
            std::string group;
            for (std::size_t i = 0; i + 1 < labels.size(); ++i) {
                group += (i == 0 ? "" : ", ") + labels[i];
            }
            // TRANSLATORS: the last two of a list: "R1, R2" and "R3".
            group = text::fill(text::tr("%1 and %2"), {group, labels.back()});
            pairs += (pairs.empty() ? "" : "; ") + group;
        }
        if (count > 3) {
            // TRANSLATORS: after the groups of labels that look alike, how many more there are.
            pairs += text::fill(text::tr("; and %1 more"), {std::to_string(count - 3)});
        }
        // TRANSLATORS: %1 lists the labels that look alike, quoted.
        return text::fill(text::tr("Labels that look the same but differ by characters that "
                                   "cannot be seen: %1. Type them again so that each emitter can "
                                   "be told apart."),
                          {pairs});
    });
}

Analysis analyse(const Survey& survey) {
    Analysis analysis;
    analysis.readings.resize(survey.readings.size());
    Values values;
    std::vector<std::size_t> used; // index of each value's reading
    bool any_rated = false;
    std::size_t excluded_count = 0;
    std::size_t unusable_count = 0;
    std::vector<std::optional<double>> rated(survey.readings.size());

    for (std::size_t i = 0; i < survey.readings.size(); ++i) {
        const Reading& reading = survey.readings[i];
        ReadingFigures& figures = analysis.readings[i];
        // Without the zone's figures yet: the percents of the mean follow below.
        figures = reading_figures(reading, reading_flow(reading, survey.method), survey.details,
                                  ZoneFigures{}, survey.thresholds);
        rated[i] = rated_L_hr(reading, survey.details);
        if (figures.excluded) {
            ++excluded_count;
        } else if (figures.problem_field) {
            ++unusable_count;
        } else {
            values.flows_L_hr.push_back(*figures.flow_L_hr);
            values.used_default_container =
                values.used_default_container || figures.used_default_container;
            used.push_back(i);
            any_rated = any_rated || rated[i].has_value();
        }
    }
    if (any_rated) {
        values.rated_L_hr.reserve(used.size());
        for (const std::size_t i : used) {
            values.rated_L_hr.push_back(rated[i].value_or(0));
        }
    }

    ZoneFigures zone = zone_figures(values, survey.thresholds);
    analysis.summary = zone.summary;
    analysis.summary.excluded_count = excluded_count;
    analysis.summary.unusable_count = unusable_count;
    analysis.basis = zone.basis;
    analysis.notes = std::move(zone.notes);

    LookAlikeLabels labels;
    for (const Reading& reading : survey.readings) {
        labels.add(reading.emitter);
    }
    if (labels.wants_second_look()) {
        for (const Reading& reading : survey.readings) {
            labels.look_again(reading.emitter);
        }
    }
    if (std::optional<Note> note = labels.note()) {
        analysis.notes.push_back(std::move(*note));
    }

    if (zone.mean_basis) {
        for (std::size_t j = 0; j < used.size(); ++j) {
            ReadingFigures& figures = analysis.readings[used[j]];
            const double value = zone.basis == Basis::percent_of_rated
                                     ? values.flows_L_hr[j] / values.rated_L_hr[j]
                                     : values.flows_L_hr[j];
            const double percent = 100 * value / *zone.mean_basis;
            figures.percent_of_mean = percent;
            figures.flag = flag_for(percent, survey.thresholds);
        }
    }
    return analysis;
}

} // namespace survey
