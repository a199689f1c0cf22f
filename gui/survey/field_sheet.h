// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The field sheet: a form printed for the day in the field. The zone's name, place, date,
// method and container or catch time at the top, the instructions in brief, then a row
// for each reading to take, with its label and boxes to write the seconds (or the mL
// caught) and a note in. A survey whose readings were taken gives its labels with empty
// boxes, so that the next survey of the zone is taken from this one; the rows after the
// labels (all of them, for a survey without readings) are blank to the foot of the page.
// Black on white, no text under 10 pt, on A4 or US Letter as the locale uses.

#include "survey/survey.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QLocale>
#include <QString>
#include <QStringList>

class QPagedPaintDevice;

class FieldSheet {
    Q_DECLARE_TR_FUNCTIONS(FieldSheet)

public:
    // locale: the decimal separator of the numbers shown.
    FieldSheet(const survey::Survey& survey, const QLocale& locale);

    // The texts at the top: the title, then "Place: …", "Date: …", "Method: …" lines.
    [[nodiscard]] QString title() const;
    [[nodiscard]] QStringList detailLines() const;
    // The instructions in brief, one sentence each.
    [[nodiscard]] QStringList instructions() const;
    // Whether any reading has its lateral or position: the sheet then has their columns.
    [[nodiscard]] bool hasPlaces() const;
    // The table's header: "#", "Emitter", ("Lateral", "Position",) "Seconds" or "mL
    // caught", "Note".
    [[nodiscard]] QStringList columnHeaders() const;
    // What a reading's row is printed with after its number: its label, and its lateral
    // and position when the sheet has their columns.
    [[nodiscard]] QStringList rowCells(int row) const;
    // Each reading's label ("" for one without), in the order measured.
    [[nodiscard]] const QStringList& labels() const { return labels_; }

    // Lays the sheet out on device's pages and paints them.
    void print(QPagedPaintDevice* device) const;
    // The sheet as the bytes of a PDF file on the locale's paper.
    [[nodiscard]] QByteArray pdf() const;

private:
    const survey::Survey& survey_;
    QLocale locale_;
    QStringList labels_;
};
