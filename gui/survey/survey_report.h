// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The survey as a printed report: the details, the summary in words, the watering time
// (when the saved plan gives one), the chart and the readings table, on pages numbered at the foot.
// The same pages go to a PDF file (QPdfWriter) and to a printer (QPrinter); the paper is A4 or US
// Letter, as the user's locale uses.

#include <QByteArray>
#include <QLocale>
#include <QPageSize>
#include <QString>

class QPagedPaintDevice;
class SurveyModel;

// US Letter where it is the usual paper (the US, Canada, Mexico, the Philippines and
// places measuring in US units), A4 everywhere else.
[[nodiscard]] QPageSize reportPageSize(const QLocale& locale);

// The report as a rich text; "[chart]" stands where printReport() draws the chart.
[[nodiscard]] QString reportHtml(const SurveyModel& model);

// Lays the report out on device's pages and paints them.
void printReport(const SurveyModel& model, QPagedPaintDevice* device);

// The report as the bytes of a PDF file, for the caller to write.
[[nodiscard]] QByteArray reportPdf(const SurveyModel& model);
