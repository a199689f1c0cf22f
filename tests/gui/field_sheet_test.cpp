// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The field sheet: its labels and blank rows, the method's texts, the paper the locale
// uses, and rivulox-survey --export-field-sheet as a script runs it.

#include "gui/survey/field_sheet.h"
#include "survey/document.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#include <string>

namespace {

// count fill times around 30 s, labelled L1-E01, L1-E02, ...
survey::Survey taken(int count) {
    survey::Survey survey;
    survey.details.name = "Block 7";
    survey.details.place = "East hill";
    survey.details.date = "2026-06-30";
    for (int i = 1; i <= count; ++i) {
        survey::Reading reading;
        reading.emitter = "L1-E" + std::string(i < 10 ? "0" : "") + std::to_string(i);
        reading.seconds = 25 + i % 11;
        survey.readings.push_back(reading);
    }
    return survey;
}

// The text of a PDF, page by page, or nullopt without pdftotext.
std::optional<QStringList> pdfPages(const QByteArray& pdf) {
    // An empty path means pdftotext is not on PATH; returning nullopt rather than an empty list
    // lets each caller skip its text checks instead of failing them.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) {
        return std::nullopt;
    }
    QProcess text;
    // The two "-" arguments make pdftotext read the PDF from standard input and write text to
    // standard output. -layout keeps each table row on one line, so a row's number and label stay
    // together for the row pattern.
    text.start(pdftotext, {QStringLiteral("-layout"), QStringLiteral("-"), QStringLiteral("-")});
    text.write(pdf);
    // Closing the write side tells pdftotext the PDF has ended; without it the process keeps
    // waiting for more input until the timeout.
    text.closeWriteChannel();
    // A timeout or a non-zero exit gives an empty list, not nullopt. A caller then sees zero pages
    // and its checks fail rather than being skipped.
    if (!text.waitForFinished(120000) || text.exitCode() != 0) {
        return QStringList{};
    }
    // pdftotext ends every page with a form feed, so the split leaves one empty piece after the
    // last page; the next step drops it. Two pages give ["page1", "page2", ""] before that.
    QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split(QChar(u'\f'));
    if (!pages.isEmpty() && pages.constLast().trimmed().isEmpty()) {
        pages.removeLast();
    }
    return pages;
}

// The numbered rows of the sheet's text: each row's number and the label beside it ("" for
// a blank row).
QList<std::pair<int, QString>> rows(const QStringList& pages) {
    QList<std::pair<int, QString>> found;
    // A line matches only if it holds a number, optionally followed by one word and nothing else.
    // "  12   L1-E12 " gives (12, "L1-E12"), and "  31 " gives (31, "") because an unmatched group
    // captures an empty string. A line with anything after the label, or text such as "Page 2 of
    // 2", does not match.
    const QRegularExpression row(QStringLiteral("^\\s*(\\d+)(?: +(\\S+))?\\s*$"),
                                 QRegularExpression::MultilineOption);
    for (const QString& page : pages) {
        for (const QRegularExpressionMatch& match : row.globalMatch(page)) {
            found.append({match.captured(1).toInt(), match.captured(2)});
        }
    }
    return found;
}

// The page size a PDF gives its first page, in points.
QSize mediaBox(const QByteArray& pdf) {
    // Only the first MediaBox that starts at 0 0 counts. Latin-1 maps each PDF byte to one
    // character, so binary streams cannot break the decoding. A4's 595.28 x 841.89 rounds to 595 x
    // 842.
    const QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 ([\\d.]+) ([\\d.]+)\\]"));
    const QRegularExpressionMatch match = box.match(QString::fromLatin1(pdf));
    return match.hasMatch()
               ? QSize(qRound(match.captured(1).toDouble()), qRound(match.captured(2).toDouble()))
               : QSize();
}

} // namespace

// Each slot builds a FieldSheet, or runs the program, and checks the sheet's text through
// pdftotext, its page size through the MediaBox, or its cells directly.
class FieldSheetTest : public QObject {
    Q_OBJECT

private slots:
    // A survey taken gives every label once, in order, with empty boxes; blank numbered
    // rows follow to the foot of the last page; the date is left to be written in.
    void labelsInOrderThenBlankRows() {
        // Thirty readings fill more than one page; the test expects exactly two, with numbering
        // running on across the page break.
        const survey::Survey survey = taken(30);
        const FieldSheet sheet(survey, QLocale::c());
        const std::optional<QStringList> pages = pdfPages(sheet.pdf());
        if (!pages) {
            QSKIP("pdftotext is not installed (Debian package poppler-utils)");
        }
        QCOMPARE(pages->size(), 2);
        const QString first = pages->constFirst();
        QVERIFY2(first.contains(QStringLiteral("Field sheet: Block 7")), qPrintable(first));
        QVERIFY(first.contains(QStringLiteral("Place: East hill")));
        // With readings present, the survey's date is not printed, although
        // blankRowsWithoutReadings shows that a survey without readings does print it.
        QVERIFY(!first.contains(QStringLiteral("2026-06-30")));
        QVERIFY(first.contains(QStringLiteral("1/4 cup")));
        QVERIFY(first.contains(QStringLiteral("pressure has settled")));
        QVERIFY(first.contains(QStringLiteral("gave no water")));
        const QList<std::pair<int, QString>> found = rows(*pages);
        // More than 30 rows means blank numbered rows follow the last label.
        QVERIFY(found.size() > 30);
        for (int k = 0; k < found.size(); ++k) {
            // Numbers must run 1, 2, 3… with no gap or repeat across both pages.
            QCOMPARE(found[k].first, k + 1);
            const QString label =
                k < 30
                    ? QString::fromStdString(survey.readings[static_cast<std::size_t>(k)].emitter)
                    : QString();
            QCOMPARE(found[k].second, label); // and nothing after it: the boxes are empty
        }
        QVERIFY(pages->constLast().contains(QStringLiteral("Page 2 of 2")));
    }

    // A survey laid out in laterals prints their columns: each row its label, lateral and
    // position (in the sheet's separator), then empty boxes; one without them has none.
    void lateralsAndPositionsWhenTheSurveyHasThem() {
        survey::Survey survey = taken(3);
        // None of these readings has a lateral or position yet, so the sheet reports no places and
        // shows no Lateral column.
        QVERIFY(!FieldSheet(survey, QLocale::c()).hasPlaces());
        QVERIFY(
            !FieldSheet(survey, QLocale::c()).columnHeaders().contains(QStringLiteral("Lateral")));
        survey.readings[0].lateral = "R1";
        survey.readings[0].position = 2;
        survey.readings[1].lateral = "R1";
        survey.readings[1].position = 6.5;
        // The German locale uses a comma as decimal separator: 6.5 becomes "6,5", while 2 is
        // written as "2" with no decimals.
        const FieldSheet sheet(survey, QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(sheet.columnHeaders(),
                 (QStringList{"#", "Emitter", "Lateral", "Position", "Seconds", "Note"}));
        // rowCells holds only the printed text (label, lateral, position); the Seconds and Note
        // boxes stay empty.
        QCOMPARE(sheet.rowCells(0), (QStringList{"L1-E01", "R1", "2"}));
        QCOMPARE(sheet.rowCells(1), (QStringList{"L1-E02", "R1", "6,5"}));
        // A reading without a lateral or position still gets those two cells, as empty strings.
        QCOMPARE(sheet.rowCells(2), (QStringList{"L1-E03", "", ""}));
        const std::optional<QStringList> pages = pdfPages(sheet.pdf());
        if (!pages) {
            QSKIP("pdftotext is not installed (Debian package poppler-utils)");
        }
        // The pattern ends right after "6,5", so anything written into the later boxes would fail
        // it.
        const QRegularExpression row(QStringLiteral("^\\s*2\\s+L1-E02\\s+R1\\s+6,5\\s*$"),
                                     QRegularExpression::MultilineOption);
        QVERIFY2(row.match(pages->constFirst()).hasMatch(), qPrintable(pages->constFirst()));
        QVERIFY(pages->constFirst().contains(QStringLiteral("Position")));
    }

    // Without readings: one page of blank rows, the survey's date, the catch time.
    void blankRowsWithoutReadings() {
        // No readings and the catch method with 120 s; this catch time must appear in the
        // instructions.
        survey::Survey survey = taken(0);
        survey.method.kind = survey::MethodKind::catch_;
        survey.method.seconds = 120;
        const FieldSheet sheet(survey, QLocale::c());
        const std::optional<QStringList> pages = pdfPages(sheet.pdf());
        if (!pages) {
            QSKIP("pdftotext is not installed (Debian package poppler-utils)");
        }
        QCOMPARE(pages->size(), 1);
        const QString page = pages->constFirst();
        QVERIFY2(page.contains(QStringLiteral("Date: 2026-06-30")), qPrintable(page));
        QVERIFY(page.contains(QStringLiteral("the mL caught in 120 s")));
        QVERIFY(page.contains(QStringLiteral("mL caught")));
        QVERIFY(page.contains(QStringLiteral("write 0 mL")));
        const QList<std::pair<int, QString>> found = rows(*pages);
        // At least 16 numbered rows, every one of them blank.
        QVERIFY(found.size() >= 16);
        for (const auto& [number, label] : found) {
            QVERIFY2(label.isEmpty(), qPrintable(label));
        }
    }

    // A4, or US Letter where the locale uses it.
    void paperByLocale_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QSize>("points");
        // Sizes are in PDF points: A4 rounds to 595 x 842 and US Letter is exactly 612 x 792.
        // Canada and Mexico are expected on Letter, Germany and the United Kingdom on A4.
        QTest::newRow("Germany") << QLocale(QLocale::German, QLocale::Germany) << QSize(595, 842);
        QTest::newRow("United Kingdom")
            << QLocale(QLocale::English, QLocale::UnitedKingdom) << QSize(595, 842);
        QTest::newRow("United States")
            << QLocale(QLocale::English, QLocale::UnitedStates) << QSize(612, 792);
        QTest::newRow("Canada") << QLocale(QLocale::French, QLocale::Canada) << QSize(612, 792);
        QTest::newRow("Mexico") << QLocale(QLocale::Spanish, QLocale::Mexico) << QSize(612, 792);
    }
    void paperByLocale() {
        QFETCH(QLocale, locale);
        QFETCH(QSize, points);
        const survey::Survey survey = taken(3);
        QCOMPARE(mediaBox(FieldSheet(survey, locale).pdf()), points);
    }

    void exportFromTheCommandLine_data() {
        // Columns are: the output path given to the program, the survey argument, the expected
        // exit code, and a piece of the expected error text.
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("a survey") << "sheet.pdf"
                                  << "zone.rivulox-survey" << 0 << "";
        QTest::newRow("no such file") << "sheet.pdf"
                                      << "missing.rivulox-survey" << 1 << "Cannot open \"";
        QTest::newRow("a CSV file") << "sheet.pdf"
                                    << "zone.csv" << 1 << "is not a survey document. Make one";
        // The folder "missing" is never created in the work folder, so saving must fail.
        QTest::newRow("no folder to write in") << "missing/sheet.pdf"
                                               << "zone.rivulox-survey" << 1 << "Cannot save \"";
        // An empty file means no survey argument is passed at all.
        QTest::newRow("no survey named") << "sheet.pdf"
                                         << "" << 1 << "--export-field-sheet needs";
    }
    void exportFromTheCommandLine() {
        QFETCH(QString, out);
        QFETCH(QString, file);
        QFETCH(int, status);
        QFETCH(QString, message);
        QTemporaryDir work;
        QVERIFY(work.isValid());
        const QDir dir(work.path());
        // Writes a file into the temporary work folder, from which the program runs.
        const auto put = [&dir](const QString& name, const std::string& content) {
            QFile target(dir.filePath(name));
            QVERIFY(target.open(QIODevice::WriteOnly));
            target.write(content.data(), static_cast<qint64>(content.size()));
        };
        // A survey of 12 readings, so a successful export must show the label L1-E12.
        put(QStringLiteral("zone.rivulox-survey"), survey::write_document(taken(12)));
        // The CSV is readable text but not a survey document.
        put(QStringLiteral("zone.csv"), "emitter,seconds\nE1,30\n");

        QProcess program;
        program.setWorkingDirectory(work.path());
        // As a script on a machine with no display runs it: no window may be needed.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
            environment.remove(QString::fromLatin1(name));
        }
        // Giving Qt a runtime folder keeps any warning about a missing one out of standard error,
        // which the success case requires to be empty.
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), work.path());
        program.setProcessEnvironment(environment);
        // Argument order is the output path first, then the survey.
        QStringList arguments{QStringLiteral("--export-field-sheet"), out};
        if (!file.isEmpty()) {
            arguments << file;
        }
        program.start(QStringLiteral(RIVULOX_SURVEY_PROGRAM), arguments);
        QVERIFY(program.waitForFinished(120000));
        const QString errors = QString::fromUtf8(program.readAllStandardError());
        // NormalExit rules out a crash before the exit code is compared.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QVERIFY2(program.exitCode() == status, qPrintable(errors));
        if (status == 0) {
            QVERIFY2(errors.isEmpty(), qPrintable(errors));
            QFile pdf(dir.filePath(out));
            QVERIFY(pdf.open(QIODevice::ReadOnly));
            const QByteArray bytes = pdf.readAll();
            // Every PDF file begins with "%PDF-".
            QVERIFY(bytes.startsWith("%PDF-"));
            const std::optional<QStringList> pages = pdfPages(bytes);
            // Without pdftotext, only the file's existence and header are checked.
            if (pages) {
                QVERIFY(pages->join(QString()).contains(QStringLiteral("L1-E12")));
            }
        } else {
            // Error messages must carry the program's name as a prefix.
            QVERIFY2(errors.startsWith(QStringLiteral("rivulox-survey: ")) &&
                         errors.contains(message),
                     qPrintable(errors));
            // A failed export must leave no output file behind.
            QVERIFY(!QFileInfo(dir.filePath(out)).isFile());
        }
    }
};

QTEST_MAIN(FieldSheetTest)
#include "field_sheet_test.moc"
