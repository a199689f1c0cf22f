// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Surveys of one zone taken at different times: the next survey prepared from the last
// one, and the other surveys a comparison reads from their files.

#include "survey/survey.h"

#include <QDate>
#include <QString>
#include <vector>

// A survey read for a comparison, with the file it came from.
struct ZoneSurvey {
    QString file; // empty for the survey open in the window
    survey::Survey survey;
};

// The zone's next survey: the same name, place, rated flow, method (container or catch
// time, give-up time), thresholds and layout (position unit, label pattern, the emitters'
// type and exponent), and the same emitters in the same order, each with its label, its
// own rated flow, its lateral and its position (a number, or what was typed for it) and
// nothing measured; dated today. The notes, the readings' measurements, the pressures
// read and everything else stay behind.
[[nodiscard]] survey::Survey nextSurveyOfZone(const survey::Survey& last, const QDate& today);

// A survey document or a CSV file of readings, told apart by what it holds. A CSV file
// holds only readings: they are figured with the method and thresholds of like, the
// survey open in the window; the rows that cannot be read at all are left out, as an
// import leaves them. Throws std::exception with the reason, in words, when the file
// cannot be read or holds no reading.
[[nodiscard]] ZoneSurvey readZoneSurvey(const QString& path, const survey::Survey& like);

// The order to show surveys in: by date, the earliest first. A survey without a date (a
// CSV file has none) comes before the dated ones, since readings kept without a date are
// usually older ones; surveys of the same date keep the order given.
[[nodiscard]] std::vector<std::size_t>
orderByDate(const std::vector<const survey::Survey*>& surveys);
