// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// rivulox-survey --export-pdf OUT.pdf FILE: the report of the survey document FILE
// written to OUT.pdf with no window shown, for scripts; --export-field-sheet OUT.pdf
// FILE the same for its field sheet. Whatever fails is said on standard error, with
// what to do.

#include <QString>

// The exit status: 0 when the report was written, 1 when it was not (and the message
// is on standard error).
[[nodiscard]] int exportReportFromCommandLine(const QString& pdfPath, const QString& surveyPath);
[[nodiscard]] int exportFieldSheetFromCommandLine(const QString& pdfPath,
                                                  const QString& surveyPath);
