// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/translations.h"
#include "gui/survey/report_export.h"
#include "gui/survey/survey_window.h"
#include "gui/survey/ways_out.h"
#include "rivulox_version.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <cstdio>
#include <exception>
#include <new>

namespace {

// Parented to whichever window is active, which may be none, as when no window has been shown yet.
void showError(const QString& what) {
    QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("Rivulox Survey"), what);
}

// The exception is thrown again only to be sorted by type; bad_alloc is caught before
// std::exception, from which it derives, or it would get the general wording.
QString describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(std::move(error));
    } catch (const std::bad_alloc&) {
        return QApplication::translate("main",
                                       "Rivulox Survey ran out of memory and stopped what it "
                                       "was doing. Save your work under a new name.");
    } catch (const std::exception& failure) {
        // what() gives bytes of no stated encoding; they are read in the local 8-bit encoding.
        return QApplication::translate("main", "Rivulox Survey stopped what it was doing: %1")
            .arg(QString::fromLocal8Bit(failure.what()));
    } catch (...) {
        return QApplication::translate("main", "Rivulox Survey stopped what it was doing after an "
                                               "unknown failure.");
    }
}

// An exception that leaves an event's handler is said in a message box, and the program
// goes on with the next event instead of ending.
class SurveyApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        // Every event passes through here, so an exception from any handler ends in the message
        // box and the loop goes on; false reports the event as not handled.
        try {
            return QApplication::notify(receiver, event);
        } catch (...) {
            showError(describe(std::current_exception()));
            return false;
        }
    }
};

} // namespace

int main(int argc, char* argv[]) {
    // A report made in a script needs no display: no window is shown.
    for (int i = 1; i < argc; ++i) {
        const QByteArrayView argument(argv[i]);
        const bool exports = argument == "--export-pdf" || argument.startsWith("--export-pdf=") ||
                             argument == "--export-field-sheet" ||
                             argument.startsWith("--export-field-sheet=");
        if (exports && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
    }
    SurveyApplication app(argc, argv);
    loadTranslations(app);
    // The organisation and application names are the ones QSettings and the standard locations use
    // when given no names of their own.
    QApplication::setOrganizationName(QStringLiteral("Rivulox"));
    QApplication::setApplicationName(QStringLiteral("rivulox-survey"));
    QApplication::setApplicationDisplayName(QStringLiteral("Rivulox Survey"));
    QApplication::setApplicationVersion(QStringLiteral(RIVULOX_VERSION_TEXT));
    QApplication::setDesktopFileName(QStringLiteral("invalid.rivulox.rivulox-survey"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QApplication::translate("main", "Drip uniformity survey of one zone."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QApplication::translate("main", "A survey to open."),
                                 QStringLiteral("[FILE]"));
    const QCommandLineOption exportPdf(
        QStringLiteral("export-pdf"),
        QApplication::translate("main", "Write the report of FILE to OUT.pdf and quit, "
                                        "showing no window."),
        QStringLiteral("OUT.pdf"));
    parser.addOption(exportPdf);
    const QCommandLineOption exportFieldSheet(
        QStringLiteral("export-field-sheet"),
        QApplication::translate("main", "Write the field sheet of FILE, the form to take its "
                                        "readings on, to OUT.pdf and quit, showing no window."),
        QStringLiteral("OUT.pdf"));
    parser.addOption(exportFieldSheet);
    // process() prints and exits for --help, --version and an unknown option.
    parser.process(app);

    // Both exports at once are refused before either is written.
    if (parser.isSet(exportPdf) && parser.isSet(exportFieldSheet)) {
        std::fputs(qPrintable(QApplication::translate("main",
                                                      "rivulox-survey: give either --export-pdf or "
                                                      "--export-field-sheet, not both.\n")),
                   stderr);
        return 1;
    }
    if (parser.isSet(exportPdf)) {
        // Exactly one survey: none, or more than one, is refused with exit status 1.
        if (parser.positionalArguments().size() != 1) {
            std::fputs(qPrintable(QApplication::translate(
                           "main", "rivulox-survey: --export-pdf needs the survey to report "
                                   "on: rivulox-survey --export-pdf OUT.pdf FILE\n")),
                       stderr);
            return 1;
        }
        // The export's own result is the program's exit status, and no window is made.
        return exportReportFromCommandLine(parser.value(exportPdf),
                                           parser.positionalArguments().constFirst());
    }
    if (parser.isSet(exportFieldSheet)) {
        if (parser.positionalArguments().size() != 1) {
            std::fputs(qPrintable(QApplication::translate(
                           "main", "rivulox-survey: --export-field-sheet needs the survey to "
                                   "take the labels from: rivulox-survey --export-field-sheet "
                                   "OUT.pdf FILE\n")),
                       stderr);
            return 1;
        }
        return exportFieldSheetFromCommandLine(parser.value(exportFieldSheet),
                                               parser.positionalArguments().constFirst());
    }

    // Only where an event loop reads the signals: an export ends on them as any program.
    const WaysOut waysOut;
    try {
        // Failures while making the window or reading the file happen outside event handling,
        // where notify() does not catch them.
        SurveyWindow window;
        if (!parser.positionalArguments().isEmpty()) {
            window.loadFile(parser.positionalArguments().constFirst());
        }
        window.show();
        window.offerRecovery();
        // The loop's exit code becomes the program's.
        return QApplication::exec();
    } catch (...) {
        showError(describe(std::current_exception()));
        return 1;
    }
}
