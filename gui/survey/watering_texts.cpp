// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/survey/watering_texts.h"

#include "watering/words.h"

namespace {

QString fromStd(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

// True only when a mean flow exists, no DU_lq came with it and fewer than readingsForDu readings
// were usable. For example, a mean flow with no DU and 3 readings gives true, but 4 or more
// readings without a DU give false. With no mean flow at all it is false too, because then there
// is nothing to work a run time from.
bool tooFewForDu(const std::optional<double>& meanLHr, const std::optional<double>& duPercent,
                 std::size_t usableReadings) {
    return meanLHr && !duPercent && usableReadings < readingsForDu;
}

WateringTexts wateringTexts(const watering::Outputs& out, bool usUnits,
                            const std::string& separator) {
    // Every number below is rounded and formatted here, in one unit system and with the given
    // decimal separator. The sentences that follow only place these texts.
    const watering::FigureTexts f = watering::figure_texts(
        out, usUnits ? watering::Units::us : watering::Units::metric, separator);

    WateringTexts texts;
    // With days 1 this reads "each day"; with days 3 it reads "every 3 days", using the already
    // formatted f.days.
    const QString when = out.days == 1 ? WateringTexts::tr("each day")
                                       : WateringTexts::tr("every %1 days").arg(fromStd(f.days));
    // The order of the cases matters. A missing run time comes first, then a run that does not
    // fit, before the zero check. A run of zero minutes means "No watering needed". More than one
    // cycle gives the cycle line. Anything else is a single run.
    if (!out.run_minutes) {
        texts.runTime = WateringTexts::tr("No run time yet");
    } else if (out.fits == false) {
        // Never an impossible run time as an instruction ("Run 200 h each day").
        texts.runTime = WateringTexts::tr("These emitters cannot give %1 a day: they would have "
                                          "to run %2 a day")
                            .arg(fromStd(f.gross_per_day), fromStd(f.run_a_day));
    } else if (*out.run_minutes == 0) {
        texts.runTime = WateringTexts::tr("No watering needed");
    } else if (out.cycles && *out.cycles > 1) {
        // With cycles 2, f.cycle "24 min" and days 1, this gives "2 cycles of 24 min each day".
        // totalRun then carries the whole run.
        texts.runTime =
            WateringTexts::tr("%1 cycles of %2 %3").arg(*out.cycles).arg(fromStd(f.cycle), when);
        texts.totalRun = out.days == 1
                             ? WateringTexts::tr("Total run time %1 each day").arg(fromStd(f.run))
                             : WateringTexts::tr("Total run time %1 every %2 days")
                                   .arg(fromStd(f.run), fromStd(f.days));
    } else {
        texts.runTime = WateringTexts::tr("Run %1 %2").arg(fromStd(f.run), when);
    }
    if (out.plant_flow_L_hr) {
        // emitters_per_plant is dereferenced whenever a plant flow is present. The singular
        // wording is chosen only for exactly one emitter.
        texts.figures << (*out.emitters_per_plant == 1
                              ? WateringTexts::tr("%1 emitter \u00d7 %2 gives each plant %3")
                              : WateringTexts::tr("%1 emitters \u00d7 %2 give each plant %3"))
                             .arg(fromStd(f.emitters), fromStd(f.emitter_flow),
                                  fromStd(f.plant_flow));
    }
    if (out.net_L_per_plant_day) {
        const QString net = fromStd(f.net_per_day);
        const QString gross = fromStd(f.gross_per_day);
        // An empty leaching text drops the leaching clause from the sentence.
        texts.figures << (f.leaching.empty()
                              ? WateringTexts::tr("Need %1 a day, %2 gross at DU %3 %")
                                    .arg(net, gross, fromStd(f.du))
                              : WateringTexts::tr(
                                    "Need %1 a day, %2 gross at DU %3 % with %4 % for leaching")
                                    .arg(net, gross, fromStd(f.du), fromStd(f.leaching)));
    }
    // The amount per irrigation is listed only when irrigations are more than a day apart.
    if (out.days > 1 && out.gross_L_per_plant_irrigation) {
        texts.figures
            << WateringTexts::tr("%1 a plant each irrigation").arg(fromStd(f.gross_per_irrigation));
    }
    if (out.application_rate_mm_hr) {
        texts.figures << WateringTexts::tr("Application rate %1 (%2)")
                             .arg(fromStd(f.rate), fromStd(f.rate_other));
    }
    // An empty hours_per_week means the library gave no weekly figure, so no line is added.
    if (!f.hours_per_week.empty()) {
        texts.figures << WateringTexts::tr("%1 hours a week").arg(fromStd(f.hours_per_week));
    }
    for (const watering::Note& note : out.notes) {
        // The no_flow note gets the window's own sentence, which points at the readings table.
        // Every other note uses the library's words.
        if (note.kind == watering::NoteKind::no_flow) {
            texts.notes << WateringTexts::tr(
                "No mean flow yet: the run time follows once the table holds "
                "readings that give one.");
        } else {
            texts.notes << fromStd(watering::note_words(note));
        }
    }
    return texts;
}
