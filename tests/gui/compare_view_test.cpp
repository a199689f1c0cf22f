// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The comparison window against rivulox-calc compare: the same surveys give the same
// statuses, flows and change figures, whichever survey is the open one (the window puts
// them in date order itself). Then what follows an edit of the open survey, the report,
// and File > New Survey of This Zone.
// With RIVULOX_COMPARE_PICTURES set to a folder, the README's comparison before and
// after flushing is left there as compare-window.png and compare-report.pdf.

#include "gui/common/translations.h"
#include "gui/survey/compare_view.h"
#include "gui/survey/survey_model.h"
#include "gui/survey/survey_window.h"
#include "gui/survey/zone_surveys.h"
#include "survey/document.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace {

const QString data = QStringLiteral(RIVULOX_SURVEY_DATA);

survey::Survey documentAt(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return survey::read_document(file.readAll().toStdString());
}

// A survey of fill times in seconds; 0 seconds is left for a dry emitter (no water in
// the give-up time) and a negative time for an excluded reading.
survey::Survey timed(const std::string& date,
                     const std::vector<std::pair<std::string, double>>& readings) {
    survey::Survey made;
    made.details.name = "Zone 5";
    made.details.date = date;
    for (const auto& [label, seconds] : readings) {
        survey::Reading reading;
        reading.emitter = label;
        if (seconds == 0) {
            reading.filled = false;
            reading.volume_ml = 0;
        } else if (seconds < 0) {
            reading.seconds = -seconds;
            reading.excluded = "cup knocked over";
        } else {
            reading.seconds = seconds;
        }
        made.readings.push_back(reading);
    }
    return made;
}

// Three surveys of one zone, in date order: a dry emitter that flows again, one that
// goes low, one high throughout, one excluded in the last, one only in the first, one
// only in the last, one given twice in the middle survey.
std::vector<survey::Survey> history() {
    return {timed("2026-03-01", {{"A1", 60},
                                 {"A2", 0},
                                 {"A3", 58},
                                 {"A4", 45},
                                 {"A5", 61},
                                 {"A6", 59},
                                 {"A7", 60},
                                 {"A8", 62}}),
            timed("2026-06-01", {{"A1", 61},
                                 {"A2", 70},
                                 {"A3", 60},
                                 {"A4", 46},
                                 {"A5", 60},
                                 {"A6", 60},
                                 {"A7", 59},
                                 {"A7", 58}}),
            timed("2026-09-01", {{"A1", 59},
                                 {"A2", 60},
                                 {"A3", 80},
                                 {"A4", 44},
                                 {"A5", -60},
                                 {"A7", 60},
                                 {"A9", 61},
                                 {"A10", 60}})};
}

bool writeDocument(const QString& path, const survey::Survey& written) {
    std::ofstream out(QFile::encodeName(path).toStdString(), std::ios::binary);
    out << survey::write_document(written);
    return static_cast<bool>(out);
}

// rivulox-calc compare --format json on files, in the order given.
QJsonObject companion(const QStringList& files) {
    QProcess calc;
    calc.start(
        QStringLiteral(RIVULOX_CALC_PROGRAM),
        QStringList{QStringLiteral("compare"), QStringLiteral("--format"), QStringLiteral("json")} +
            files);
    calc.waitForFinished(30000);
    return QJsonDocument::fromJson(calc.readAllStandardOutput()).object();
}

bool same(const std::optional<double>& shown, const QJsonValue& expected) {
    if (expected.isNull()) {
        return !shown.has_value();
    }
    return shown && std::abs(*shown - expected.toDouble()) <= 1e-9 * (1 + std::abs(*shown));
}

// The view's comparison against the companion's JSON: change figures, statuses, flows
// and flags, emitter by emitter.
void expectAgreement(const CompareView& view, const QJsonObject& json) {
    const survey::Comparison& shown = view.comparison();
    const QJsonObject change = json[QStringLiteral("change")].toObject();
    QVERIFY2(!change.isEmpty(), "rivulox-calc compare gave no JSON");
    QVERIFY(same(shown.change.du_lq, change[QStringLiteral("du_lq")]));
    QVERIFY(same(shown.change.cv, change[QStringLiteral("cv")]));
    QVERIFY(same(shown.change.mean_L_hr_percent, change[QStringLiteral("mean_L_hr_percent")]));
    QVERIFY(same(shown.change.us, change[QStringLiteral("us")]));
    QVERIFY(same(shown.change.cu, change[QStringLiteral("cu")]));
    QCOMPARE(shown.change.low_count.value_or(-999),
             change[QStringLiteral("low_count")].toInteger(-999));
    QCOMPARE(shown.change.high_count.value_or(-999),
             change[QStringLiteral("high_count")].toInteger(-999));
    const QJsonArray emitters = json[QStringLiteral("emitters")].toArray();
    QCOMPARE(shown.emitters.size(), static_cast<std::size_t>(emitters.size()));
    for (qsizetype e = 0; e < emitters.size(); ++e) {
        const QJsonObject expected = emitters[e].toObject();
        const survey::EmitterComparison& emitter = shown.emitters[static_cast<std::size_t>(e)];
        QCOMPARE(QString::fromStdString(emitter.label),
                 expected[QStringLiteral("emitter")].toString());
        QCOMPARE(QString::fromUtf8(survey::status_text(emitter.status)),
                 expected[QStringLiteral("status")].toString());
        const QJsonArray flows = expected[QStringLiteral("flows_L_hr")].toArray();
        const QJsonArray flags = expected[QStringLiteral("flags")].toArray();
        for (qsizetype s = 0; s < flows.size(); ++s) {
            const auto& reading = emitter.readings[static_cast<std::size_t>(s)];
            QVERIFY(same(reading ? reading->flow_L_hr : std::nullopt, flows[s]));
            QCOMPARE(reading ? QString::fromUtf8(survey::emitter_flag_text(reading->flag))
                             : QString(),
                     flags[s].toString());
        }
    }
    // The table shows every emitter, each status as its value beside its words.
    QCOMPARE(view.emitterTable()->rowCount(), static_cast<int>(emitters.size()));
}

// The status the table shows for label, as its value.
std::optional<survey::Status> shownStatus(const CompareView& view, const QString& label) {
    const QTableWidget* table = view.emitterTable();
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, 0)->text() == label) {
            return static_cast<survey::Status>(table->item(row, 1)->data(Qt::UserRole).toInt());
        }
    }
    return std::nullopt;
}

} // namespace

class CompareViewTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The window's catalogues as the program loads them: English's plural forms.
        loadTranslations(*QCoreApplication::instance());
        QStandardPaths::setTestModeEnabled(true);
        QApplication::setOrganizationName(QStringLiteral("Rivulox"));
        QApplication::setApplicationName(QStringLiteral("Rivulox Survey compare tests"));
    }

    // Before and after flushing, the README's pair: the CSV file before, the document
    // after open in the window.
    void flushingPairAgrees() {
        SurveyModel model;
        model.resetSurvey(documentAt(data + QStringLiteral("/flushing-after.rivulox-survey")));
        const QString before = data + QStringLiteral("/flushing-before.csv");
        CompareView view(&model, {readZoneSurvey(before, model.survey())});
        QCOMPARE(view.surveys().size(), std::size_t{2});
        expectAgreement(
            view, companion({before, data + QStringLiteral("/flushing-after.rivulox-survey")}));
        QCOMPARE(shownStatus(view, QStringLiteral("L3-E03")), survey::Status::fixed);
        QCOMPARE(shownStatus(view, QStringLiteral("L3-E02")), survey::Status::newly_low);
        if (const QString folder = qEnvironmentVariable("RIVULOX_COMPARE_PICTURES");
            !folder.isEmpty()) {
            view.show();
            QVERIFY(QTest::qWaitForWindowExposed(&view));
            QVERIFY(view.grab().save(folder + QStringLiteral("/compare-window.png")));
            QVERIFY(view.exportPdf(folder + QStringLiteral("/compare-report.pdf")));
            auto* tabs = view.findChild<QTabWidget*>();
            tabs->setCurrentWidget(view.flowChart());
            QVERIFY(view.grab().save(folder + QStringLiteral("/compare-chart.png")));
            tabs->setCurrentIndex(0);
        }
    }

    // Three surveys, each in turn the open one: the window orders them by date and agrees
    // with the companion given them in date order.
    void threeSurveysAgree_data() {
        QTest::addColumn<int>("open");
        QTest::newRow("the first open") << 0;
        QTest::newRow("the middle open") << 1;
        QTest::newRow("the last open") << 2;
    }
    void threeSurveysAgree() {
        QFETCH(int, open);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const std::vector<survey::Survey> surveys = history();
        QStringList files;
        for (std::size_t s = 0; s < surveys.size(); ++s) {
            files.push_back(folder.filePath(QStringLiteral("zone5-%1.rivulox-survey").arg(s)));
            QVERIFY(writeDocument(files.back(), surveys[s]));
        }
        SurveyModel model;
        model.resetSurvey(surveys[static_cast<std::size_t>(open)]);
        std::vector<ZoneSurvey> others;
        // Given latest first: the window puts them in order.
        for (int s = 2; s >= 0; --s) {
            if (s != open) {
                others.push_back(readZoneSurvey(files[s], model.survey()));
            }
        }
        CompareView view(&model, std::move(others));
        for (std::size_t s = 0; s < surveys.size(); ++s) {
            QCOMPARE(view.surveys()[s]->details.date, surveys[s].details.date);
        }
        expectAgreement(view, companion(files));
        QCOMPARE(shownStatus(view, QStringLiteral("A2")), survey::Status::fixed);
        QCOMPARE(shownStatus(view, QStringLiteral("A7")), survey::Status::duplicate);
        QCOMPARE(view.uniformityChart()->chart()->series().size(), 1); // DU_lq over the dates
    }

    // Each lateral's mean in each survey, as the companion gives it; a lateral with no
    // reading in a survey says so. Without laterals the tab is hidden.
    void lateralsAgree() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        std::vector<survey::Survey> surveys = history();
        surveys.erase(surveys.begin() + 1);
        for (std::size_t r = 0; r < surveys[0].readings.size(); ++r) {
            surveys[0].readings[r].lateral = r < 4 ? "R1" : "R2";
        }
        for (std::size_t r = 0; r < 4; ++r) {
            surveys[1].readings[r].lateral = "R1"; // R2 not measured again
        }
        QStringList files;
        for (std::size_t s = 0; s < surveys.size(); ++s) {
            files.push_back(folder.filePath(QStringLiteral("zone5-%1.rivulox-survey").arg(s)));
            QVERIFY(writeDocument(files.back(), surveys[s]));
        }
        SurveyModel model;
        model.resetSurvey(surveys[1]);
        CompareView view(&model, {readZoneSurvey(files[0], model.survey())});
        const QJsonArray laterals = companion(files)[QStringLiteral("laterals")].toArray();
        QCOMPARE(laterals.size(), 2);
        QCOMPARE(view.comparison().laterals.size(), std::size_t{2});
        for (qsizetype l = 0; l < laterals.size(); ++l) {
            const QJsonObject expected = laterals[l].toObject();
            const survey::LateralComparison& shown =
                view.comparison().laterals[static_cast<std::size_t>(l)];
            QCOMPARE(QString::fromStdString(shown.lateral),
                     expected[QStringLiteral("lateral")].toString());
            const QJsonArray means = expected[QStringLiteral("means_L_hr")].toArray();
            for (qsizetype s = 0; s < means.size(); ++s) {
                QVERIFY(same(shown.means_L_hr[static_cast<std::size_t>(s)], means[s]));
            }
        }
        const QTableWidget* table = view.lateralTable();
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(table->item(1, 0)->text(), QStringLiteral("R2"));
        QVERIFY2(table->item(1, 1)->text().contains(QStringLiteral(" gal/hr (")),
                 qPrintable(table->item(1, 1)->text()));
        QCOMPARE(table->item(1, 2)->text(), QStringLiteral("no reading"));
        auto* tabs = view.findChild<QTabWidget*>();
        QVERIFY(tabs->isTabVisible(tabs->indexOf(view.lateralTable())));

        for (survey::Survey& each : surveys) {
            for (survey::Reading& reading : each.readings) {
                reading.lateral.clear();
            }
        }
        model.resetSurvey(surveys[1]);
        CompareView without(&model, {ZoneSurvey{files[0], surveys[0]}});
        auto* withoutTabs = without.findChild<QTabWidget*>();
        QVERIFY(!withoutTabs->isTabVisible(withoutTabs->indexOf(without.lateralTable())));
    }

    // An edit of the open survey is compared again: L3-E02 (high before flushing, low
    // after) made as fast as its neighbours is fixed, and the headlines follow.
    void followsAnEdit() {
        SurveyModel model;
        model.resetSurvey(documentAt(data + QStringLiteral("/flushing-after.rivulox-survey")));
        CompareView view(&model, {readZoneSurvey(data + QStringLiteral("/flushing-before.csv"),
                                                 model.survey())});
        QCOMPARE(shownStatus(view, QStringLiteral("L3-E02")), survey::Status::newly_low);
        const QString duBefore = view.headlineTable()->item(0, 2)->text();
        int row = 0;
        while (model.survey().readings[static_cast<std::size_t>(row)].emitter != "L3-E02") {
            ++row;
        }
        QVERIFY(model.setData(model.index(row, SurveyModel::Seconds), QStringLiteral("57"),
                              Qt::EditRole));
        QTRY_COMPARE(shownStatus(view, QStringLiteral("L3-E02")), survey::Status::fixed);
        QVERIFY(view.headlineTable()->item(0, 2)->text() != duBefore);
        model.undoStack()->undo();
        QTRY_COMPARE(shownStatus(view, QStringLiteral("L3-E02")), survey::Status::newly_low);
    }

    // The report's first page: the headlines and the emitters that changed.
    void reportPdf() {
        SurveyModel model;
        model.resetSurvey(documentAt(data + QStringLiteral("/flushing-after.rivulox-survey")));
        CompareView view(&model, {readZoneSurvey(data + QStringLiteral("/flushing-before.csv"),
                                                 model.survey())});
        const QByteArray pdf = view.reportPdf();
        QVERIFY(pdf.startsWith("%PDF"));
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty()) {
            QSKIP("pdftotext is not installed");
        }
        QProcess text;
        text.start(pdftotext, {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                               QStringLiteral("1"), QStringLiteral("-layout"), QStringLiteral("-"),
                               QStringLiteral("-")});
        text.write(pdf);
        text.closeWriteChannel();
        QVERIFY(text.waitForFinished(30000));
        const QString page = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY2(page.contains(QStringLiteral("+28.8 points")), qPrintable(page));
        QVERIFY(page.contains(QStringLiteral("8 emitters changed")));
        QVERIFY(page.contains(QStringLiteral("L3-E02")));
        QVERIFY(!page.contains(QStringLiteral("L1-E01"))); // steady: not listed
    }

    // The next survey of a zone: what describes the zone and its emitters (their laterals,
    // positions and type among it) comes along, nothing measured does (flows, pressures).
    void newSurveyOfZone() {
        SurveyWindow window;
        QVERIFY(window.loadFile(data + QStringLiteral("/flushing-after.rivulox-survey")));
        survey::Survey last = window.model()->survey();
        last.details.rated = survey::Flow{1.0, survey::FlowUnit::gal_hr};
        last.method.give_up_seconds = 240;
        last.thresholds.low_percent = 80;
        last.readings[1].rated = survey::Flow{2.0, survey::FlowUnit::L_hr};
        last.readings[1].note = "slow";
        last.readings[2].excluded = "trampled";
        last.readings[3].filled = false;
        last.readings[3].volume_ml = 0;
        last.layout.position_unit = survey::PositionUnit::m;
        last.layout.label_pattern = "L{lateral}-E{position}";
        for (survey::Reading& reading : last.readings) {
            reading.lateral = reading.emitter.substr(1, 1);
            reading.position = std::stod(reading.emitter.substr(4));
        }
        last.readings[4].position.reset();
        last.readings[4].entered_text[survey::EnteredField::position] = "by the gate";
        last.layout.emitter_type = survey::EmitterType::compensating;
        // Pressures are measurements: they stay behind.
        last.readings[5].pressure = survey::Pressure{22, survey::PressureUnit::psi};
        survey::PressureReading inlet;
        inlet.label = "L1 inlet";
        inlet.lateral = "1";
        inlet.value = 25;
        last.pressures.push_back(inlet);
        window.model()->resetSurvey(last);
        window.ui().actionNewSurveyOfZone->trigger();
        const survey::Survey& next = window.model()->survey();
        QCOMPARE(next.details.name, last.details.name);
        QCOMPARE(next.details.place, last.details.place);
        QCOMPARE(next.details.rated, last.details.rated);
        QVERIFY(next.details.notes.empty());
        QCOMPARE(next.details.date, QDate::currentDate().toString(Qt::ISODate).toStdString());
        QCOMPARE(next.method, last.method);
        QCOMPARE(next.thresholds, last.thresholds);
        QCOMPARE(next.layout, last.layout);
        QCOMPARE(next.layout.emitter_type, survey::EmitterType::compensating);
        QVERIFY(next.pressures.empty());
        QCOMPARE(next.readings.size(), last.readings.size());
        for (std::size_t r = 0; r < next.readings.size(); ++r) {
            survey::Reading expected;
            expected.emitter = last.readings[r].emitter;
            expected.rated = last.readings[r].rated;
            expected.lateral = last.readings[r].lateral;
            expected.position = last.readings[r].position;
            if (r == 4) {
                expected.entered_text[survey::EnteredField::position] = "by the gate";
            }
            QVERIFY2(next.readings[r] == expected, last.readings[r].emitter.c_str());
        }
        QVERIFY(window.currentFile().isEmpty());
        QVERIFY(!window.isWindowModified());
        QCOMPARE(window.model()->analysis().summary.count, std::size_t{0});
    }
};

QTEST_MAIN(CompareViewTest)
#include "compare_view_test.moc"
