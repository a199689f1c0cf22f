// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The watering figures in the survey window's words, for its Watering time part and its
// report: the run time as one line ("Run 47 min each day", "2 cycles of 24 min each
// day", or for a run that does not fit in a day "These emitters cannot give 8.0 L a
// day: ..."), the flows, the need and the application rate beneath, and the notes. Rounded
// only in watering/words.h, whose figures the companion's lines use too; the sentences
// around them are the window's own, translatable.

#include "watering/run_time.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <optional>
#include <string>

struct WateringTexts {
    Q_DECLARE_TR_FUNCTIONS(WateringTexts)

public:
    QString runTime;
    // A run split into cycles: the whole run ("Total run time 2 h 30 min each day");
    // empty otherwise.
    QString totalRun;
    QStringList figures;
    QStringList notes;
};

// The fewest usable readings that give a DU_lq (its low quarter needs 4).
inline constexpr std::size_t readingsForDu = 4;

// Whether a survey's mean flow comes without its DU_lq for want of readings. No run time
// is worked from it then, as the companion refuses one: the library would assume even
// emitters (DU 100 %), which runs an uneven zone too short.
[[nodiscard]] bool tooFewForDu(const std::optional<double>& meanLHr,
                               const std::optional<double>& duPercent, std::size_t usableReadings);

// The texts of a result without problems. usUnits: volumes and flows in gallons and the
// application rate in in/hr first; litres and mm/hr otherwise.
[[nodiscard]] WateringTexts wateringTexts(const watering::Outputs& out, bool usUnits,
                                          const std::string& separator);
