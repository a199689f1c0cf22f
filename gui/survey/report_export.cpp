// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/survey/report_export.h"

#include "files/atomic_file.h"
#include "files/escape.h"
#include "gui/survey/field_sheet.h"
#include "gui/survey/survey_model.h"
#include "gui/survey/survey_report.h"
#include "survey/document.h"
#include "survey/source.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <exception>
#include <functional>
#include <new>
#include <variant>

namespace {

// The path as the messages quote it: short and with no control character a terminal
// would obey.
QString shown(const QString& path) {
    // The path is turned into the bytes the file system uses for it, the same conversion the
    // readers below apply, before it is shortened for a message.
    return QString::fromStdString(files::excerpt(QFile::encodeName(path).toStdString(), 200));
}

// Prefixes the program's name, ends the line, writes the message to standard error and returns 1,
// so that a caller can hand fail's result straight back as the exit status.
int fail(const QString& message) {
    std::fputs(qPrintable(QStringLiteral("rivulox-survey: ") + message + QLatin1Char('\n')),
               stderr);
    return 1;
}

// The survey document at surveyPath, or the exit status of its failure (said on
// standard error).
std::variant<survey::Survey, int> readSurvey(const QString& surveyPath) {
    // The handlers run from the most specific to std::exception, since a handler for
    // std::exception placed first would also catch FileError and bad_alloc.
    try {
        // The file is opened by its encoded name, the same bytes that shown() quotes.
        survey::SourceFile source(QFile::encodeName(surveyPath).toStdString());
        // Anything the source reader does not class as a survey document is refused here, before
        // read_document sees it, with a message on how to make a document from it.
        if (source.kind() != survey::SourceKind::document) {
            return fail(QCoreApplication::translate(
                            "ReportExport",
                            "\"%1\" is not a survey document. Make one from a CSV file of "
                            "readings with \"rivulox-calc survey FILE.csv --output "
                            "FILE.rivulox-survey\", or open the CSV file in the window.")
                            .arg(shown(surveyPath)));
        }
        // The survey that read_document returns becomes the variant's survey alternative; whatever
        // it throws falls to the handlers below and ends as status 1.
        return survey::read_document(source.whole());
    } catch (const files::FileError& error) { // names the file itself
        return fail(QString::fromStdString(error.what()));
    } catch (const std::bad_alloc&) {
        // Once memory has run out, error.what() is not used and only the path is quoted.
        return fail(QCoreApplication::translate("ReportExport", "Not enough memory to read \"%1\".")
                        .arg(shown(surveyPath)));
    } catch (const std::exception& error) {
        return fail(QCoreApplication::translate("ReportExport", "Cannot read \"%1\": %2")
                        .arg(shown(surveyPath), QString::fromStdString(error.what())));
    }
}

// Writes what pdf makes of the survey at surveyPath to pdfPath.
int exportPdf(const QString& pdfPath, const QString& surveyPath,
              const std::function<QByteArray(const SurveyModel&)>& pdf) {
    // A failed read has already printed its message, so its status is passed on as it is.
    std::variant<survey::Survey, int> read = readSurvey(surveyPath);
    if (const int* status = std::get_if<int>(&read)) {
        return *status;
    }
    try {
        // The model is made here only to give pdf the same view of the survey that the window has;
        // the survey is moved out of the variant, which is not read again.
        SurveyModel model;
        model.resetSurvey(std::move(std::get<survey::Survey>(read)));
        // pdf(model) runs as an argument of the write call, so when making the PDF throws, the
        // write has not started.
        files::write_file_atomically(QFile::encodeName(pdfPath).toStdString(),
                                     pdf(model).toStdString());
    } catch (const files::FileError& error) { // names the file itself
        return fail(QString::fromStdString(error.what()));
    } catch (const std::bad_alloc&) {
        return fail(QCoreApplication::translate(
                        "ReportExport", "Not enough memory to write \"%1\"; nothing was written.")
                        .arg(shown(pdfPath)));
    } catch (const std::exception& error) {
        return fail(QCoreApplication::translate("ReportExport", "Cannot write \"%1\": %2")
                        .arg(shown(pdfPath), QString::fromStdString(error.what())));
    }
    // 0 is reached only when the write returned without throwing.
    return 0;
}

} // namespace

int exportReportFromCommandLine(const QString& pdfPath, const QString& surveyPath) {
    // The report's PDF bytes come from reportPdf's result, which is dereferenced.
    return exportPdf(pdfPath, surveyPath,
                     [](const SurveyModel& model) { return *reportPdf(model); });
}

int exportFieldSheetFromCommandLine(const QString& pdfPath, const QString& surveyPath) {
    // The field sheet is built from the survey and the locale of the model that exportPdf filled.
    return exportPdf(pdfPath, surveyPath, [](const SurveyModel& model) {
        return FieldSheet(model.survey(), model.locale()).pdf();
    });
}
