// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/survey/watering_texts.h"

#include "flow/number_write.h"
#include "watering/words.h"

#include <QCoreApplication>

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("WateringPanel", text);
}

QString fromStd(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

WateringTexts wateringTexts(const watering::Outputs& out, bool usUnits,
                            const std::string& separator) {
    const std::string& sep = separator;
    const auto volume = [&](double litres) {
        return usUnits ? fromStd(flow::fixed_text(watering::gallons_from_litres(litres), 2, sep)) +
                             QStringLiteral(" gal")
                       : fromStd(flow::fixed_text(litres, 1, sep)) + QStringLiteral(" L");
    };
    const auto flow = [&](double L_hr) {
        return usUnits ? fromStd(flow::fixed_text(watering::gallons_from_litres(L_hr), 2, sep)) +
                             QStringLiteral(" gal/hr")
                       : fromStd(flow::fixed_text(L_hr, 2, sep)) + QStringLiteral(" L/hr");
    };

    WateringTexts texts;
    const QString when =
        out.days == 1 ? tr("each day")
                      : tr("every %1 days").arg(fromStd(watering::trimmed(out.days, 0, sep)));
    if (!out.run_minutes) {
        texts.runTime = tr("No run time yet");
    } else if (*out.run_minutes == 0) {
        texts.runTime = tr("No watering needed");
    } else if (out.cycles && *out.cycles > 1) {
        texts.runTime = tr("%1 cycles of %2 %3")
                            .arg(*out.cycles)
                            .arg(fromStd(watering::duration_text(*out.cycle_minutes, sep)), when);
    } else {
        texts.runTime =
            tr("Run %1 %2").arg(fromStd(watering::duration_text(*out.run_minutes, sep)), when);
    }
    if (out.plant_flow_L_hr) {
        const double emitters = *out.emitters_per_plant;
        texts.figures << (emitters == 1 ? tr("%1 emitter \u00d7 %2 gives each plant %3")
                                        : tr("%1 emitters \u00d7 %2 give each plant %3"))
                             .arg(fromStd(watering::trimmed(emitters, 2, sep)),
                                  flow(*out.flow_L_hr), flow(*out.plant_flow_L_hr));
    }
    if (out.net_L_per_plant_day) {
        QString need =
            tr("Need %1 a day, %2 gross at DU %3 %")
                .arg(volume(*out.net_L_per_plant_day), volume(*out.gross_L_per_plant_day),
                     fromStd(watering::trimmed(out.du_percent, 1, sep)));
        if (out.leaching_percent > 0) {
            need += tr(" with %1 % for leaching")
                        .arg(fromStd(watering::trimmed(out.leaching_percent, 1, sep)));
        }
        texts.figures << need;
    }
    if (out.days > 1 && out.gross_L_per_plant_irrigation) {
        texts.figures
            << tr("%1 a plant each irrigation").arg(volume(*out.gross_L_per_plant_irrigation));
    }
    if (out.application_rate_mm_hr) {
        const QString mm = fromStd(flow::fixed_text(*out.application_rate_mm_hr, 2, sep)) +
                           QStringLiteral(" mm/hr");
        const QString in = fromStd(flow::fixed_text(
                               watering::inches_from_mm(*out.application_rate_mm_hr), 3, sep)) +
                           QStringLiteral(" in/hr");
        texts.figures << tr("Application rate %1 (%2)").arg(usUnits ? in : mm, usUnits ? mm : in);
    }
    if (out.hours_per_week) {
        texts.figures
            << tr("%1 hours a week").arg(fromStd(flow::fixed_text(*out.hours_per_week, 1, sep)));
    }
    for (const watering::Note& note : out.notes) {
        if (note.kind == watering::NoteKind::no_flow) {
            texts.notes << tr("No mean flow yet: the run time follows once the table holds "
                              "readings that give one.");
        } else {
            texts.notes << fromStd(note.text);
        }
    }
    return texts;
}
