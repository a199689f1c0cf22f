// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/survey/zone_surveys.h"

#include "files/atomic_file.h"
#include "survey/csv_reader.h"
#include "survey/document.h"
#include "survey/source.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <numeric>
#include <stdexcept>

// Builds a fresh survey that carries only the zone's identity and its emitters. Nothing measured
// is copied.
survey::Survey nextSurveyOfZone(const survey::Survey& last, const QDate& today) {
    survey::Survey next;
    next.details.name = last.details.name;
    next.details.place = last.details.place;
    next.details.rated = last.details.rated;
    // The ISO text (yyyy-MM-dd) lets orderByDate compare dates as plain strings.
    next.details.date = today.toString(Qt::ISODate).toStdString();
    next.method = last.method;
    next.thresholds = last.thresholds;
    next.layout = last.layout;
    next.readings.reserve(last.readings.size());
    // Each reading gives one emitter in the same order, with every measured member left at its
    // default.
    for (const survey::Reading& reading : last.readings) {
        survey::Reading emitter;
        emitter.emitter = reading.emitter;
        emitter.rated = reading.rated;
        emitter.lateral = reading.lateral;
        emitter.position = reading.position;
        // A place typed that is no number says where the emitter is all the same.
        if (const auto typed = reading.entered_text.find(survey::EnteredField::position);
            typed != reading.entered_text.end()) {
            // Only the position's typed text is carried over; any other entered text is dropped.
            emitter.entered_text.insert(*typed);
        }
        next.readings.push_back(std::move(emitter));
    }
    return next;
}

ZoneSurvey readZoneSurvey(const QString& path, const survey::Survey& like) {
    ZoneSurvey read;
    read.file = path;
    const std::string name = QFile::encodeName(path).toStdString();
    bool isDocument = false;
    std::string text;
    {
        // The block ends the SourceFile's lifetime before the CSV branch opens the file again by
        // name.
        survey::SourceFile source(name);
        isDocument = source.kind() == survey::SourceKind::document;
        if (isDocument) {
            text = source.whole();
        }
    }
    if (isDocument) {
        read.survey = survey::read_document(text);
        return read;
    }
    survey::CsvImport imported =
        survey::read_csv(files::read_file(name, survey::largest_document), like.method);
    // A CSV survey gets only like's method, thresholds and rated flow. Its date stays empty, so
    // orderByDate puts it first.
    read.survey.method = like.method;
    read.survey.thresholds = like.thresholds;
    read.survey.details.rated = like.details.rated;
    read.survey.readings = std::move(imported.readings);
    // A file from which no row could be read ends here with a translated reason.
    if (read.survey.readings.empty()) {
        throw std::runtime_error(
            QCoreApplication::translate("ZoneSurveys", "It holds no readings.").toStdString());
    }
    return read;
}

std::vector<std::size_t> orderByDate(const std::vector<const survey::Survey*>& surveys) {
    // order starts as 0..n-1. The stable sort keeps surveys with equal dates in their given order,
    // and an empty date sorts before any non-empty text.
    std::vector<std::size_t> order(surveys.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&surveys](std::size_t a, std::size_t b) {
        // ISO dates sort as text; an empty one first.
        return surveys[a]->details.date < surveys[b]->details.date;
    });
    return order;
}
