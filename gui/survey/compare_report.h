// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A comparison of surveys as a printed report: on its first page the zone's figures side
// by side with their change, then the emitters whose status is not steady, fixed first,
// with their figures in each survey. A rich text laid out by QTextDocument, so that the
// same vector pages go to a PDF file (QPdfWriter) and to a printer (QPrinter), on the
// paper the user's locale uses.

#include "gui/survey/compare_texts.h"

#include <QByteArray>
#include <QPageSize>
#include <QString>

class QPagedPaintDevice;

// The report as rich text: its heading names the zone.
[[nodiscard]] QString comparisonReportHtml(const ComparisonTexts& texts, const QString& zone);

void printComparison(const ComparisonTexts& texts, const QString& zone, QPagedPaintDevice* device);

// The report as the bytes of a PDF file, on paper of pageSize.
[[nodiscard]] QByteArray comparisonPdf(const ComparisonTexts& texts, const QString& zone,
                                       const QPageSize& pageSize);
