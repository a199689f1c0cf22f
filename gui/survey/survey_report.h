// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The survey as a printed report: the details, the summary in words, where the readings
// have laterals the figures of each lateral and the likely cause, the chart, the notes, the
// watering time (when the saved plan gives one), the map of the block (for a survey with
// laterals) and the readings table, on pages numbered at the foot.
// The same pages go to a PDF file (QPdfWriter) and to a printer (QPrinter); the paper is A4 or US
// Letter, as the user's locale uses.
//
// The first pages are a rich text laid out by QTextDocument; the readings table is laid
// out here, from a model of its pages: each column's width from one pass over the
// readings, each row's height, the rows each page holds, then the pages painted one by
// one. Time and memory grow in proportion to the readings, and a caller can show its
// progress and stop between pages.

#include <QByteArray>
#include <QLocale>
#include <QPageSize>
#include <QString>
#include <functional>
#include <optional>

class QPagedPaintDevice;
class SurveyModel;

// US Letter where it is the usual paper (the US, Canada, Mexico, the Philippines and
// places measuring in US units), A4 everywhere else.
[[nodiscard]] QPageSize reportPageSize(const QLocale& locale);

// How far the report has come, as done out of total steps; false stops it. Called often
// enough to keep a window answering.
using ReportProgress = std::function<bool(int done, int total)>;

// Lays the report out on device's pages and paints them; false when progress stopped it
// (the pages painted so far stay on the device).
bool printReport(const SurveyModel& model, QPagedPaintDevice* device,
                 const ReportProgress& progress = {});

// The report as the bytes of a PDF file, for the caller to write; nullopt when progress
// stopped it.
[[nodiscard]] std::optional<QByteArray> reportPdf(const SurveyModel& model,
                                                  const ReportProgress& progress = {});
