// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A comparison of surveys in words, for the comparison window and its printed report:
// the zone's figures side by side with their change from the first survey to the last,
// and each emitter's status with its figures in each survey. Statuses are kept as
// values beside their words, so that nothing compares shown text.

#include "survey/compare.h"

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

struct ComparisonTexts {
    QStringList titles; // one per survey: "Zone 3, 2026-06-10", or its file's name
    struct Headline {
        QString figure;     // "DU_lq"
        QStringList values; // one per survey: "60.2 % poor"
        QString change;     // "+28.8 points"; empty when either survey lacks the figure
    };
    std::vector<Headline> headlines;
    struct Emitter {
        QString label;
        survey::Status status = survey::Status::steady;
        QStringList figures; // one per survey: "1.00 gal/hr, 104.9 % of the mean"
    };
    // Fixed first, in survey::statuses_in_order, each status in the order of appearance.
    std::vector<Emitter> emitters;
    struct Lateral {
        QString lateral;
        QStringList means; // one per survey: "0.95 gal/hr (3.60 L/hr)", or "no reading"
    };
    // Each lateral's mean flow; empty when no survey has readings on laterals.
    std::vector<Lateral> laterals;
};

// separator: the decimal separator numbers are written with.
[[nodiscard]] ComparisonTexts comparisonTexts(const survey::Comparison& comparison,
                                              const QStringList& titles,
                                              const std::string& separator);

// "fixed", "still low", ..., translated.
[[nodiscard]] QString statusName(survey::Status status);
// "low", "no water", ...; empty for none.
[[nodiscard]] QString flagName(survey::EmitterFlag flag);
