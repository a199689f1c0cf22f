// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The survey's printed report: the readings table's pages (every reading once, in order,
// under its header, on numbered pages), texts too long for their cells, the progress a
// window shows and its Cancel, and rivulox-survey --export-pdf as a script runs it.

#include "flow/number_write.h"
#include "gui/common/translations.h"
#include "gui/survey/survey_model.h"
#include "gui/survey/survey_report.h"
#include "survey/diagnosis.h"
#include "survey/document.h"
#include "watering/run_time.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

survey::Reading timed(std::string emitter, double seconds, std::string note = {}) {
    survey::Reading reading;
    reading.emitter = std::move(emitter);
    reading.seconds = seconds;
    reading.note = std::move(note);
    return reading;
}

// count fill times around 30 s, labelled E1, E2, ...
survey::Survey readings(int count) {
    survey::Survey survey;
    for (int i = 1; i <= count; ++i) {
        survey.readings.push_back(timed("E" + std::to_string(i), 25 + i % 11));
    }
    return survey;
}

// The text of a PDF, page by page, or nullopt without pdftotext.
std::optional<QStringList> pdfPages(const QByteArray& pdf) {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) {
        return std::nullopt;
    }
    QProcess text;
    text.start(pdftotext, {QStringLiteral("-layout"), QStringLiteral("-"), QStringLiteral("-")});
    text.write(pdf);
    text.closeWriteChannel();
    if (!text.waitForFinished(120000) || text.exitCode() != 0) {
        return QStringList{};
    }
    QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split(QChar(u'\f'));
    if (!pages.isEmpty() && pages.constLast().trimmed().isEmpty()) {
        pages.removeLast();
    }
    return pages;
}

// How far down each page of a PDF its text goes, as a share of the page's height (the
// page number at the foot left out), or nothing without pdftotext.
QList<double> pageEnds(const QByteArray& pdf) {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) {
        return {};
    }
    QProcess text;
    text.start(pdftotext, {QStringLiteral("-bbox"), QStringLiteral("-"), QStringLiteral("-")});
    text.write(pdf);
    text.closeWriteChannel();
    if (!text.waitForFinished(120000) || text.exitCode() != 0) {
        return {};
    }
    const QString boxes = QString::fromUtf8(text.readAllStandardOutput());
    const QRegularExpression page(QStringLiteral("<page width=\"[\\d.]+\" height=\"([\\d.]+)\">"));
    const QRegularExpression word(QStringLiteral("<word [^>]*yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<double> ends;
    const QStringList pages = boxes.split(QStringLiteral("</page>"));
    for (const QString& one : pages) {
        const QRegularExpressionMatch size = page.match(one);
        if (!size.hasMatch()) {
            continue;
        }
        const double height = size.captured(1).toDouble();
        double lowest = 0;
        QList<double> bottoms;
        for (const QRegularExpressionMatch& match : word.globalMatch(one)) {
            bottoms.append(match.captured(1).toDouble());
        }
        if (!bottoms.isEmpty()) {
            bottoms.removeLast(); // the page's number
        }
        for (const double bottom : bottoms) {
            lowest = std::max(lowest, bottom);
        }
        ends.append(lowest / height);
    }
    return ends;
}

// 50 emitters on 5 laterals, a few low, one dry, one excluded; placed: each reading
// with its lateral and position, and pressures at each lateral's inlet and end.
survey::Survey handedOver(bool placed = false) {
    survey::Survey survey;
    survey.details.name = "Block 7";
    for (int lateral = 1; lateral <= 5; ++lateral) {
        for (int emitter = 1; emitter <= 10; ++emitter) {
            survey::Reading reading;
            reading.emitter = "L" + std::to_string(lateral) + "-E" + (emitter < 10 ? "0" : "") +
                              std::to_string(emitter);
            reading.seconds = 28 + (lateral * 7 + emitter * 3) % 5;
            if (placed) {
                reading.lateral = "L" + std::to_string(lateral);
                reading.position = emitter;
            }
            survey.readings.push_back(reading);
        }
    }
    if (placed) {
        // Read at the inlet and the end of each lateral: the split by pressure as well.
        survey.layout.emitter_type = survey::EmitterType::non_compensating;
        for (int lateral = 1; lateral <= 5; ++lateral) {
            for (const auto& [position, psi] : {std::pair{1.0, 20.0}, std::pair{10.0, 15.0}}) {
                survey::PressureReading pressure;
                pressure.lateral = "L" + std::to_string(lateral);
                pressure.position = position;
                pressure.value = psi;
                survey.pressures.push_back(pressure);
            }
        }
    }
    survey.readings[16].seconds = 41.8;
    survey.readings[32].seconds = 38.2;
    survey.readings[24].seconds = 300;
    survey.readings[24].volume_ml = 0;
    survey.readings[24].filled = false;
    survey.readings[7].seconds.reset();
    survey.readings[7].excluded = "cup knocked over";
    return survey;
}

} // namespace

class SurveyReportTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The window's catalogues as the program loads them: English's plural forms.
        loadTranslations(*QCoreApplication::instance());
    }

    // Page breaks lose no reading and show none twice; each table page has the header and
    // its number at the foot.
    void everyReadingOnceInOrderOnNumberedPages() {
        SurveyModel model;
        model.resetSurvey(readings(1000));
        const std::optional<QByteArray> pdf = reportPdf(model);
        QVERIFY(pdf);
        const std::optional<QStringList> pages = pdfPages(*pdf);
        if (!pages) {
            QSKIP("pdftotext is not installed (Debian package poppler-utils)");
        }
        QVERIFY(pages->size() > 10);
        const QRegularExpression label(QStringLiteral("\\bE(\\d+)\\b"));
        int next = 1;
        for (int page = 0; page < pages->size(); ++page) {
            const QString& text = pages->at(page);
            const QStringList lines = text.trimmed().split(QLatin1Char('\n'));
            QCOMPARE(lines.constLast().trimmed(), QString::number(page + 1));
            // The table goes on from the page the summary and the chart end on.
            const qsizetype table = text.indexOf(QRegularExpression(
                QStringLiteral("^\\s*#\\s+Emitter"), QRegularExpression::MultilineOption));
            if (table < 0) {
                QVERIFY2(next == 1, qPrintable(text));
                continue;
            }
            for (const QRegularExpressionMatch& match : label.globalMatch(text.mid(table))) {
                QCOMPARE(match.captured(1).toInt(), next);
                ++next;
            }
        }
        QCOMPARE(next, 1001);
    }

    // A label is cut where its column ends and a note after a few lines, each with "…",
    // so that one very long text neither widens the table nor fills pages.
    void longTextsAreCutInTheirCells() {
        const std::string longLabel = "Start" + std::string(5000, 'x') + "End";
        std::string longNote = "First";
        for (int i = 0; i < 1000; ++i) {
            longNote += " word";
        }
        longNote += " Last";
        survey::Survey survey = readings(3);
        survey.readings[1].emitter = longLabel;
        survey.readings[2].note = longNote;
        SurveyModel model;
        model.resetSurvey(survey);
        const std::optional<QByteArray> pdf = reportPdf(model);
        QVERIFY(pdf);
        const std::optional<QStringList> pages = pdfPages(*pdf);
        if (!pages) {
            QSKIP("pdftotext is not installed (Debian package poppler-utils)");
        }
        QCOMPARE(pages->size(), 2);
        const QString table = pages->at(1);
        QVERIFY2(table.contains(QRegularExpression(QStringLiteral("Startx+\u2026"))),
                 qPrintable(table));
        QVERIFY(!table.contains(QStringLiteral("End")));
        QVERIFY(table.contains(QStringLiteral("First")));
        QVERIFY(!table.contains(QStringLiteral("Last")));
        QVERIFY(table.count(QStringLiteral("word")) < 100);
        // The rows' other cells are where they were: E1 and E3 and every L/hr.
        QVERIFY(table.contains(QStringLiteral("E1")) && table.contains(QStringLiteral("E3")));
        for (int row = 0; row < 3; ++row) {
            const QString litres =
                model.data(model.index(row, SurveyModel::LHr), Qt::DisplayRole).toString();
            QVERIFY2(table.contains(litres), qPrintable(litres));
        }
    }

    // The table says why a reading is left out and that an emitter gave no water, and
    // leaves out a column empty on every row ("% of rated" without a rated flow).
    void readingsTableSaysWhatEachRowIs_data() {
        QTest::addColumn<bool>("rated");
        QTest::newRow("no rated flow") << false;
        QTest::newRow("a rated flow") << true;
    }
    void readingsTableSaysWhatEachRowIs() {
        QFETCH(bool, rated);
        survey::Survey survey = readings(12);
        survey.readings[3].seconds.reset();
        survey.readings[3].excluded = "cup knocked over";
        survey.readings[7].seconds = 300;
        survey.readings[7].volume_ml = 0;
        survey.readings[7].filled = false;
        if (rated) {
            survey.details.rated = survey::Flow{2, survey::FlowUnit::gal_hr};
        }
        SurveyModel model;
        model.resetSurvey(survey);
        const std::optional<QByteArray> pdf = reportPdf(model);
        QVERIFY(pdf);
        const std::optional<QStringList> pages = pdfPages(*pdf);
        if (!pages) {
            QSKIP("pdftotext is not installed (Debian package poppler-utils)");
        }
        const QString text = pages->join(QString());
        const QString table = text.mid(text.indexOf(QStringLiteral("Readings\n")));
        // A row's text, over the lines a cell wraps onto, up to the next row's number.
        const auto row = [&table](int number) {
            const QRegularExpression lines(
                QStringLiteral("^%1 .*?(?=^%2 )").arg(number).arg(number + 1),
                QRegularExpression::MultilineOption |
                    QRegularExpression::DotMatchesEverythingOption);
            return lines.match(table).captured().simplified();
        };
        QVERIFY2(row(4).contains(QStringLiteral("excluded: cup knocked over")), qPrintable(table));
        QVERIFY2(row(8).contains(QStringLiteral("no water")), qPrintable(table));
        // "% of" over "rated" where the column is narrow.
        QCOMPARE(table.contains(QStringLiteral("rated")), rated);
        QVERIFY(table.contains(QStringLiteral("mean")));
    }

    // A survey as handed over: the first page holds the verdict, the emitters to look
    // at, the summary and the chart, and where the readings have laterals the table by
    // lateral and the cause, whatever the watering part and the paper; the
    // watering part gives the total run time and what it was worked out from; no page
    // but the last is left mostly blank.
    void firstPageHoldsTheVerdictAndTheChart_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<bool>("placed");
        const QLocale a4(QLocale::English, QLocale::UnitedKingdom);
        const QLocale letter(QLocale::English, QLocale::UnitedStates);
        QTest::newRow("A4") << a4 << false;
        QTest::newRow("US Letter") << letter << false;
        QTest::newRow("A4, laterals") << a4 << true;
        QTest::newRow("US Letter, laterals") << letter << true;
    }
    void firstPageHoldsTheVerdictAndTheChart() {
        QFETCH(QLocale, locale);
        QFETCH(bool, placed);
        SurveyModel model(locale);
        model.resetSurvey(handedOver(placed));
        watering::Plan plan;
        plan.emitters_per_plant = 2;
        plan.plant_spacing = watering::Length{3, watering::LengthUnit::m};
        plan.row_spacing = watering::Length{4.5, watering::LengthUnit::m};
        plan.et_per_day = watering::Length{6.4, watering::LengthUnit::mm};
        plan.kc = 0.9;
        plan.cover_percent = 60;
        plan.leaching_percent = 10;
        plan.max_cycle_minutes = 60;
        QVERIFY(model.changeWateringPlan(plan));
        const std::optional<QByteArray> pdf = reportPdf(model);
        QVERIFY(pdf);
        const std::optional<QStringList> pages = pdfPages(*pdf);
        if (!pages) {
            QSKIP("pdftotext is not installed (Debian package poppler-utils)");
        }
        const QString first = pages->constFirst();
        for (const char* text : {"DU_lq", "Emitters to look at", "L3-E05 no water", "Summary",
                                 "Reading, in the order measured"}) {
            QVERIFY2(first.contains(QString::fromUtf8(text)), text);
        }
        if (placed) {
            const std::optional<survey::Diagnosis> diagnosis =
                survey::diagnose(model.survey(), model.analysis());
            QVERIFY(diagnosis && diagnosis->cause);
            // The cause's words as the library gives them, cut where pdftotext breaks lines
            // and before its ligatures ("fl").
            const QString cause = QString::fromStdString(survey::cause_text(*diagnosis, "."));
            for (const QString& text :
                 {QStringLiteral("By lateral"), QStringLiteral("Head to tail"),
                  QStringLiteral("Spread of the lateral means"),
                  QStringLiteral("Pressure part: DU"),
                  QStringLiteral("Pressure's share of the unevenness"),
                  QStringLiteral("Cause: ") + cause.section(QLatin1Char(' '), 0, 2),
                  QString::fromStdString(survey::usually_done_text(diagnosis->cause))
                      .section(QLatin1Char(' '), -3)}) {
                QVERIFY2(first.contains(text), qPrintable(text));
            }
            // One piece of advice: the cause's, never the rating's general one beside it.
            QCOMPARE(first.count(QStringLiteral("Usually")), 1);
            // Each lateral's row: its name, count and mean flow in L/hr.
            for (const survey::LateralFigures& lateral : diagnosis->laterals) {
                const QRegularExpression row(
                    QStringLiteral("\\n\\s*%1\\s+%2\\s+%3\\s")
                        .arg(QString::fromStdString(lateral.lateral))
                        .arg(lateral.count)
                        .arg(QString::fromStdString(flow::fixed_text(lateral.mean_L_hr, 2, "."))));
                QVERIFY2(row.match(first).hasMatch(), qPrintable(row.pattern()));
            }
        } else {
            QVERIFY(!first.contains(QStringLiteral("By lateral")));
        }
        const QString all = pages->join(QString());
        const QString watering = all.mid(all.indexOf(QStringLiteral("Watering time")));
        for (const char* text :
             {"cycles of", "Total run time", "Worked out from", "Emitters per plant",
              "Plant spacing", "Row spacing", "ET a day", "Kc", "Canopy cover", "DU used",
              "Leaching", "Days between irrigations", "Longest cycle"}) {
            QVERIFY2(watering.contains(QString::fromUtf8(text)), qPrintable(watering));
        }
        const QList<double> ends = pageEnds(*pdf);
        QCOMPARE(ends.size(), pages->size());
        for (qsizetype page = 0; page + 1 < ends.size(); ++page) {
            QVERIFY2(ends[page] > 0.75, qPrintable(QString::number(page + 1)));
        }
    }

    // A survey with laterals carries the map of the block, drawn as text and shapes, after
    // the front pages' text and before the readings; one without carries none.
    void mapComesWithLaterals() {
        survey::Survey placed = handedOver();
        placed.layout.position_unit = survey::PositionUnit::number;
        for (std::size_t i = 0; i < placed.readings.size(); ++i) {
            placed.readings[i].lateral = "L" + std::to_string(i / 10 + 1);
            placed.readings[i].position = static_cast<double>(i % 10 + 1);
        }
        placed.readings[49].lateral.clear(); // one on no lateral
        for (const bool withLaterals : {true, false}) {
            SurveyModel model;
            model.resetSurvey(withLaterals ? placed : handedOver());
            const std::optional<QByteArray> pdf = reportPdf(model);
            QVERIFY(pdf);
            const std::optional<QStringList> pages = pdfPages(*pdf);
            if (!pages) {
                QSKIP("pdftotext is not installed (Debian package poppler-utils)");
            }
            const QString all = pages->join(QString());
            const qsizetype map = all.indexOf(QStringLiteral("Map of the block"));
            if (!withLaterals) {
                QCOMPARE(map, -1);
                continue;
            }
            QVERIFY(map > all.indexOf(QStringLiteral("Reading, in the order measured")));
            const qsizetype readings = all.indexOf(QStringLiteral("Readings"), map);
            QVERIFY(readings > map);
            const QString drawn = all.mid(map, readings - map);
            for (const char* text : {"L1", "L5", "Emitter or tree number from the inlet",
                                     "Percent of the mean:", "No water",
                                     "1 reading without a lateral, not on the map."}) {
                QVERIFY2(drawn.contains(QString::fromUtf8(text)), text);
            }
            // The map is never cut by a page's foot: it stands on one page.
            const auto onPage = [&pages](const QString& text) {
                for (qsizetype page = 0; page < pages->size(); ++page) {
                    if (pages->at(page).contains(text)) {
                        return page;
                    }
                }
                return qsizetype(-1);
            };
            QCOMPARE(onPage(QStringLiteral("Percent of the mean:")),
                     onPage(QStringLiteral("Map of the block")));
        }
    }

    // Every row number and every caption of the readings table shows whole, on A4 and on
    // Letter, with the Lateral and Position columns or without; a label too long for
    // any column is cut, and it alone.
    void readingsTableShowsNumbersAndCaptionsWhole_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<bool>("laterals");
        QTest::addColumn<bool>("longLabel");
        const QLocale a4(QLocale::English, QLocale::UnitedKingdom);
        const QLocale letter(QLocale::English, QLocale::UnitedStates);
        QTest::newRow("A4, laterals") << a4 << true << false;
        QTest::newRow("Letter, laterals") << letter << true << false;
        QTest::newRow("A4, no laterals") << a4 << false << false;
        QTest::newRow("Letter, no laterals") << letter << false << false;
        QTest::newRow("A4, laterals, a long label") << a4 << true << true;
        QTest::newRow("Letter, laterals, a long label") << letter << true << true;
    }
    void readingsTableShowsNumbersAndCaptionsWhole() {
        QFETCH(QLocale, locale);
        QFETCH(bool, laterals);
        QFETCH(bool, longLabel);
        survey::Survey survey = handedOver();
        survey.details.rated = survey::Flow{0.5, survey::FlowUnit::gal_hr};
        survey.layout.position_unit = survey::PositionUnit::number;
        for (std::size_t i = 0; laterals && i < survey.readings.size(); ++i) {
            const std::string lateral = "R" + std::to_string(i / 10 + 1);
            const int position = static_cast<int>(i % 10) * 4 + 2;
            survey.readings[i].emitter = lateral + "-T" + std::to_string(position) + "-N";
            survey.readings[i].lateral = lateral;
            survey.readings[i].position = position;
        }
        survey.readings[3].note = "moved the cup";
        if (longLabel) {
            survey.readings[20].emitter = "Start" + std::string(300, 'x') + "End";
        }
        SurveyModel model(locale);
        model.resetSurvey(survey);
        const std::optional<QByteArray> pdf = reportPdf(model);
        QVERIFY(pdf);
        const std::optional<QStringList> pages = pdfPages(*pdf);
        if (!pages) {
            QSKIP("pdftotext is not installed (Debian package poppler-utils)");
        }
        const QString text = pages->join(QString());
        const QString table = text.mid(text.indexOf(QStringLiteral("Readings\n")));
        for (int column = 0; column < SurveyModel::ColumnCount; ++column) {
            if (!laterals && (column == SurveyModel::Lateral || column == SurveyModel::Position)) {
                continue;
            }
            // A caption may stand on two lines, as the window shows it.
            const QString caption =
                model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
            for (const QString& line : caption.split(QLatin1Char('\n'))) {
                QVERIFY2(
                    table.contains(QRegularExpression(
                        QStringLiteral("(^|\\s)%1(\\s|$)").arg(QRegularExpression::escape(line)),
                        QRegularExpression::MultilineOption)),
                    qPrintable(line + QLatin1Char('\n') + table));
            }
        }
        QVERIFY(table.contains(
            QRegularExpression(QStringLiteral("^\\s*#\\s"), QRegularExpression::MultilineOption)));
        QCOMPARE(table.contains(QStringLiteral("Lateral")), laterals);
        // Each row begins with its number, whole, in order.
        int next = 1;
        const QRegularExpression number(QStringLiteral("^ *(\\d+)(\\S*) "),
                                        QRegularExpression::MultilineOption);
        for (const QRegularExpressionMatch& match : number.globalMatch(table)) {
            if (match.captured(1).toInt() == next && match.captured(2).isEmpty()) {
                ++next;
            }
        }
        QVERIFY2(next == 51, qPrintable(table));
        QVERIFY2(!table.contains(QStringLiteral("1\u2026")), qPrintable(table));
        if (laterals) {
            QVERIFY2(table.contains(QStringLiteral("R5-T38-N ")), qPrintable(table));
        }
        QCOMPARE(table.count(QChar(0x2026)), longLabel ? 1 : 0);
        QCOMPARE(table.contains(QRegularExpression(QStringLiteral("Startx+\u2026"))), longLabel);
    }

    // The progress goes up to its total; false from it stops the report.
    void progressReachesItsTotalAndCanStop() {
        SurveyModel model;
        model.resetSurvey(readings(2000));
        std::vector<std::pair<int, int>> calls;
        QVERIFY(reportPdf(model, [&calls](int done, int total) {
            calls.emplace_back(done, total);
            return true;
        }));
        QVERIFY(calls.size() > 10); // slices small enough to keep a window answering
        for (std::size_t i = 1; i < calls.size(); ++i) {
            QVERIFY(calls[i].first > calls[i - 1].first);
            QVERIFY(calls[i].first <= calls[i].second);
        }
        QCOMPARE(calls.back().first, calls.back().second);

        for (const std::size_t stopAt : {std::size_t{0}, calls.size() / 2, calls.size() - 1}) {
            std::size_t seen = 0;
            QVERIFY(!reportPdf(model, [&seen, stopAt](int, int) { return seen++ < stopAt; }));
            QCOMPARE(seen, stopAt + 1); // nothing more after the answer that stopped it
        }
    }

    void exportFromTheCommandLine_data() {
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("a survey") << "report.pdf"
                                  << "zone.rivulox-survey" << 0 << "";
        QTest::newRow("no such file") << "report.pdf"
                                      << "missing.rivulox-survey" << 1 << "Cannot open \"";
        QTest::newRow("a CSV file") << "report.pdf"
                                    << "zone.csv" << 1 << "is not a survey document. Make one";
        QTest::newRow("broken document")
            << "report.pdf"
            << "broken.rivulox-survey" << 1 << "is not a readable survey document";
        QTest::newRow("a folder to read") << "report.pdf"
                                          << "folder" << 1 << "it is a folder";
        QTest::newRow("no folder to write in") << "missing/report.pdf"
                                               << "zone.rivulox-survey" << 1 << "Cannot save \"";
        QTest::newRow("a folder to write") << "folder"
                                           << "zone.rivulox-survey" << 1 << "Cannot save \"";
        QTest::newRow("no survey named") << "report.pdf"
                                         << "" << 1 << "--export-pdf needs";
    }
    void exportFromTheCommandLine() {
        QFETCH(QString, out);
        QFETCH(QString, file);
        QFETCH(int, status);
        QFETCH(QString, message);
        QTemporaryDir work;
        QVERIFY(work.isValid());
        const QDir dir(work.path());
        const auto put = [&dir](const QString& name, const std::string& content) {
            QFile target(dir.filePath(name));
            QVERIFY(target.open(QIODevice::WriteOnly));
            target.write(content.data(), static_cast<qint64>(content.size()));
        };
        put(QStringLiteral("zone.rivulox-survey"), survey::write_document(readings(40)));
        put(QStringLiteral("zone.csv"), "emitter,seconds\nE1,30\n");
        put(QStringLiteral("broken.rivulox-survey"), "{ \"format\": ");
        QVERIFY(dir.mkdir(QStringLiteral("folder")));

        QProcess program;
        program.setWorkingDirectory(work.path());
        // As a script on a machine with no display runs it: no window may be needed.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
            environment.remove(QString::fromLatin1(name));
        }
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), work.path());
        program.setProcessEnvironment(environment);
        QStringList arguments{QStringLiteral("--export-pdf"), out};
        if (!file.isEmpty()) {
            arguments << file;
        }
        program.start(QStringLiteral(RIVULOX_SURVEY_PROGRAM), arguments);
        QVERIFY(program.waitForFinished(120000));
        const QString errors = QString::fromUtf8(program.readAllStandardError());
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QVERIFY2(program.exitCode() == status, qPrintable(errors));
        if (status == 0) {
            QVERIFY2(errors.isEmpty(), qPrintable(errors));
            QFile pdf(dir.filePath(out));
            QVERIFY(pdf.open(QIODevice::ReadOnly));
            const QByteArray bytes = pdf.readAll();
            QVERIFY(bytes.startsWith("%PDF-"));
            QVERIFY(bytes.trimmed().endsWith("%%EOF"));
        } else {
            QVERIFY2(errors.startsWith(QStringLiteral("rivulox-survey: ")) &&
                         errors.contains(message),
                     qPrintable(errors));
            QVERIFY(!QFileInfo(dir.filePath(out)).isFile());
        }
    }
};

QTEST_MAIN(SurveyReportTest)
#include "survey_report_test.moc"
