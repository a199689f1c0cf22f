// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/survey/report_export.h"

#include "files/atomic_file.h"
#include "files/escape.h"
#include "gui/survey/survey_model.h"
#include "gui/survey/survey_report.h"
#include "survey/document.h"
#include "survey/source.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <exception>
#include <new>

namespace {

// The path as the messages quote it: short and with no control character a terminal
// would obey.
QString shown(const QString& path) {
    return QString::fromStdString(files::excerpt(QFile::encodeName(path).toStdString(), 200));
}

int fail(const QString& message) {
    std::fputs(qPrintable(QStringLiteral("rivulox-survey: ") + message + QLatin1Char('\n')),
               stderr);
    return 1;
}

} // namespace

int exportReportFromCommandLine(const QString& pdfPath, const QString& surveyPath) {
    survey::Survey survey;
    try {
        survey::SourceFile source(QFile::encodeName(surveyPath).toStdString());
        if (source.kind() != survey::SourceKind::document) {
            return fail(QCoreApplication::translate(
                            "ReportExport",
                            "\"%1\" is not a survey document. Make one from a CSV file of "
                            "readings with \"rivulox-calc survey FILE.csv --output "
                            "FILE.rivulox-survey\", or open the CSV file in the window.")
                            .arg(shown(surveyPath)));
        }
        survey = survey::read_document(source.whole());
    } catch (const files::FileError& error) { // names the file itself
        return fail(QString::fromStdString(error.what()));
    } catch (const std::bad_alloc&) {
        return fail(QCoreApplication::translate("ReportExport", "Not enough memory to read \"%1\".")
                        .arg(shown(surveyPath)));
    } catch (const std::exception& error) {
        return fail(QCoreApplication::translate("ReportExport", "Cannot read \"%1\": %2")
                        .arg(shown(surveyPath), QString::fromStdString(error.what())));
    }
    try {
        SurveyModel model;
        model.resetSurvey(std::move(survey));
        files::write_file_atomically(QFile::encodeName(pdfPath).toStdString(),
                                     reportPdf(model)->toStdString());
    } catch (const files::FileError& error) { // names the file itself
        return fail(QString::fromStdString(error.what()));
    } catch (const std::bad_alloc&) {
        return fail(QCoreApplication::translate(
                        "ReportExport",
                        "Not enough memory to write the report \"%1\"; nothing was written.")
                        .arg(shown(pdfPath)));
    } catch (const std::exception& error) {
        return fail(
            QCoreApplication::translate("ReportExport", "Cannot write the report \"%1\": %2")
                .arg(shown(pdfPath), QString::fromStdString(error.what())));
    }
    return 0;
}
