// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The map of the block and the flow along each lateral: where each reading lands on the
// map (its row, column and place in a shared cell, its mark, the readings left off), the
// map's scale, hover on the painted cells, the lines along the laterals and their
// legend, and the window's switch between the pictures.

#include "gui/common/translations.h"
#include "gui/survey/block_map.h"
#include "gui/survey/lateral_chart.h"
#include "gui/survey/survey_colours.h"
#include "gui/survey/survey_model.h"
#include "gui/survey/survey_report.h"
#include "gui/survey/survey_window.h"

#include <QApplication>
#include <QChart>
#include <QDir>
#include <QFile>
#include <QGraphicsLayout>
#include <QLineSeries>
#include <QSettings>
#include <QStandardPaths>
#include <QTabBar>
#include <QTest>
#include <QUndoStack>
#include <optional>
#include <string>
#include <tuple>

namespace {

using Mark = BlockMapLayout::Mark;
using Place = BlockMapLayout::Place;

survey::Reading reading(std::string label, std::string lateral, std::optional<double> position,
                        double seconds) {
    survey::Reading one;
    one.emitter = std::move(label);
    one.lateral = std::move(lateral);
    one.position = position;
    one.seconds = seconds;
    return one;
}

// Three laterals, the first named "R3" so that the rows follow the order of appearance,
// not the names; two readings at one place, readings on a lateral without a position, one
// on no lateral, one excluded, one dry, one unusable.
survey::Survey smallBlock() {
    survey::Survey survey;
    survey.layout.position_unit = survey::PositionUnit::m;
    auto& r = survey.readings;
    r.push_back(reading("A", "R3", 6, 30));            // 0
    r.push_back(reading("B", "R1", 2, 30));            // 1
    r.push_back(reading("C", "R1", 10, 30));           // 2
    r.push_back(reading("D", "R1", 2, 32));            // 3: beside B
    r.push_back(reading("E", "R1", std::nullopt, 30)); // 4: first without a position
    r.push_back(reading("F", "", 6, 30));              // 5: on no lateral
    r.push_back(reading("G", "R2", std::nullopt, 30)); // 6
    r.push_back(reading("H", "R2", std::nullopt, 30)); // 7
    r.push_back(reading("I", "R2", 6, 30));            // 8: excluded
    r[8].excluded = "cup knocked over";
    r.push_back(reading("J", "R3", 2, 300)); // 9: dry
    r[9].volume_ml = 0;
    r[9].filled = false;
    r.push_back(reading("K", "R3", 10, 0)); // 10: typed text that is no time
    r[10].seconds.reset();
    r[10].entered_text[survey::EnteredField::seconds] = "1m20";
    r.push_back(reading("L", "R2", 2.5, 20)); // 11: a position between two others
    return survey;
}

// A block of 5 laterals sampled at 10 places each, the far laterals and the ends
// getting less, one emitter dry, one reading excluded, one on no lateral; the pressure
// read at the inlet and the end of two laterals.
survey::Survey grownBlock() {
    survey::Survey survey;
    survey.details.name = "Block 7";
    survey.layout.position_unit = survey::PositionUnit::m;
    for (int lateral = 1; lateral <= 5; ++lateral) {
        for (int place = 0; place < 10; ++place) {
            const double position = 2 + 4 * place;
            const double seconds = 28 * (1 + 0.025 * (lateral - 1) + 0.002 * position) +
                                   ((lateral * 7 + place * 3) % 5) * 0.3;
            survey.readings.push_back(
                reading("R" + std::to_string(lateral) + "-T" + std::to_string(place + 1),
                        "R" + std::to_string(lateral), position, seconds));
        }
    }
    survey.readings[34].seconds = 300;
    survey.readings[34].volume_ml = 0;
    survey.readings[34].filled = false;
    survey.readings[12].excluded = "cup knocked over";
    survey.readings.push_back(reading("spare", "", std::nullopt, 30));
    // The pressure at the inlet and at the end of the first and the last lateral.
    for (const auto& [lateral, position, psi] :
         {std::tuple("R1", 0.0, 32.0), std::tuple("R1", 40.0, 29.5), std::tuple("R5", 0.0, 30.0),
          std::tuple("R5", 40.0, 26.5)}) {
        survey::PressureReading read;
        read.lateral = lateral;
        read.position = position;
        read.value = psi;
        survey.pressures.push_back(read);
    }
    return survey;
}

} // namespace

class BlockMapTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The window's catalogues as the program loads them: English's plural forms.
        loadTranslations(*QCoreApplication::instance());
        QStandardPaths::setTestModeEnabled(true);
        QApplication::setOrganizationName(QStringLiteral("Rivulox"));
        QApplication::setApplicationName(QStringLiteral("rivulox-block-map-test"));
        QSettings().clear();
        QDir(SurveyWindow::recoveryFolder()).removeRecursively();
    }

    // Rows in the order the laterals first appear, the positions ascending, the readings
    // without a position after them in the order measured, two at one place side by side.
    void eachReadingLandsInItsCell() {
        const survey::Survey survey = smallBlock();
        const BlockMapLayout map = layOutBlock(survey, survey::analyse(survey));
        QCOMPARE(map.laterals, (QStringList{"R3", "R1", "R2"}));
        QCOMPARE(map.positions, (std::vector<double>{2, 2.5, 6, 10}));
        QCOMPARE(map.orderColumns, 2); // R2's two without a position
        QCOMPARE(map.columns(), 6);
        QCOMPARE(map.unplaced, 1);
        QCOMPARE(map.unpositioned, 3);

        struct Expected {
            std::optional<Place> place;
            Mark mark;
        };
        const std::vector<Expected> expected{
            {Place{0, 2, 0, 1}, Mark::Scaled},    // A: R3 at 6
            {Place{1, 0, 0, 2}, Mark::Scaled},    // B: R1 at 2, first of two
            {Place{1, 3, 0, 1}, Mark::Scaled},    // C: R1 at 10
            {Place{1, 0, 1, 2}, Mark::Scaled},    // D: R1 at 2, second
            {Place{1, 4, 0, 1}, Mark::Scaled},    // E: R1's first without a position
            {std::nullopt, Mark::Scaled},         // F: on no lateral
            {Place{2, 4, 0, 1}, Mark::Scaled},    // G: R2's first without a position
            {Place{2, 5, 0, 1}, Mark::Scaled},    // H: and its second
            {Place{2, 2, 0, 1}, Mark::Excluded},  // I
            {Place{0, 0, 0, 1}, Mark::Dry},       // J
            {Place{0, 3, 0, 1}, Mark::NotUsable}, // K
            {Place{2, 1, 0, 1}, Mark::Scaled},    // L: R2 at 2.5
        };
        QCOMPARE(map.places.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const QByteArray what = QByteArray("reading ") + survey.readings[i].emitter.c_str();
            QVERIFY2(map.places[i] == expected[i].place, what.constData());
            QVERIFY2(map.marks[i] == expected[i].mark, what.constData());
        }
        // Each coloured cell's figure is the reading's percent of the mean; a dry one is 0.
        const survey::Analysis analysis = survey::analyse(survey);
        QCOMPARE(map.percents[0], *analysis.readings[0].percent_of_mean);
        QCOMPARE(map.percents[9], 0.0);
    }

    // A usable pressure read on a lateral stands in its lateral's row and its position's
    // column, a lateral read only for its pressure with a row of its own after the
    // readings' laterals; one without a place, or that cannot be used, is left off.
    void pressuresStandAtTheirPlaces() {
        survey::Survey survey = smallBlock();
        const auto pressure = [](std::string lateral, std::optional<double> position,
                                 double value) {
            survey::PressureReading read;
            read.lateral = std::move(lateral);
            read.position = position;
            read.value = value;
            return read;
        };
        survey.pressures = {pressure("R1", 0, 32), pressure("R9", 10, 2.1),
                            pressure("R3", std::nullopt, 30), pressure("R3", 6, 0),
                            pressure("R2", 6, 28)};
        survey.pressures[1].unit = survey::PressureUnit::bar;
        const BlockMapLayout map = layOutBlock(survey, survey::analyse(survey));
        QCOMPARE(map.laterals, (QStringList{"R3", "R1", "R2", "R9"}));
        QCOMPARE(map.positions, (std::vector<double>{0, 2, 2.5, 6, 10}));
        QCOMPARE(map.places[1], (std::optional<Place>{Place{1, 1, 0, 2}})); // B moves over
        QCOMPARE(map.pressures.size(), std::size_t{3});
        const auto at = [&map](std::size_t k) {
            return std::tuple(map.pressures[k].row, map.pressures[k].column,
                              map.pressures[k].value);
        };
        QCOMPARE(at(0), std::tuple(1, 0, 32.0));
        QCOMPARE(at(1), std::tuple(3, 4, 2.1));
        QCOMPARE(at(2), std::tuple(2, 3, 28.0));

        SurveyModel model;
        model.resetSurvey(survey);
        BlockMap shown;
        shown.setModel(&model);
        QCOMPARE(shown.pressureText(map.pressures[1]), QStringLiteral("2.1 bar"));
        // Hovering the cell of R9 at 10, where no reading stands, names its pressure.
        shown.resize(520, 360);
        const QRectF beside = shown.readingRect(2); // C: R1 at 10
        const double rowHeight = shown.readingRect(1).top() - shown.readingRect(0).top();
        QCOMPARE(shown.pressureToolTip(beside.center() + QPointF(0, 2 * rowHeight)),
                 QStringLiteral("Pressure 2.1 bar at lateral \u2068R9\u2069, position 10"));
        QCOMPARE(shown.pressureToolTip(beside.center()), QString());
    }

    // Without any position each row holds its lateral's readings in the order measured;
    // without any lateral there is no row.
    void rowsWithoutPositionsOrNoLateralAtAll() {
        survey::Survey survey;
        for (const char* lateral : {"4", "4", "5", "4"}) {
            survey.readings.push_back(reading("x", lateral, std::nullopt, 30));
        }
        BlockMapLayout map = layOutBlock(survey, survey::analyse(survey));
        QCOMPARE(map.laterals, (QStringList{"4", "5"}));
        QVERIFY(map.positions.empty());
        QCOMPARE(map.columns(), 3);
        QCOMPARE(map.places[3], (std::optional<Place>{Place{0, 2, 0, 1}}));
        QCOMPARE(map.places[2], (std::optional<Place>{Place{1, 0, 0, 1}}));

        for (survey::Reading& one : survey.readings) {
            one.lateral.clear();
        }
        map = layOutBlock(survey, survey::analyse(survey));
        QCOMPARE(map.rows(), 0);
        QCOMPARE(map.unplaced, 4);
        QVERIFY(std::none_of(map.places.begin(), map.places.end(),
                             [](const auto& place) { return place.has_value(); }));
    }

    // 100 % of the mean is the scale's white middle; the ends are as far beyond the flags
    // as the flags are from the middle, and a value beyond an end takes its colour.
    void scaleCentresOnTheMeanAndClampsAtItsEnds() {
        const MapScale scale = mapScale(survey::Thresholds{});
        QCOMPARE(scale.low, 70.0);
        QCOMPARE(scale.high, 130.0);
        QCOMPARE(mapScale(survey::Thresholds{60, 110, {}}).low, 20.0);
        QCOMPARE(mapScale(survey::Thresholds{40, 110, {}}).low, 0.0);

        const QColor middle = mapColour(100, scale);
        QVERIFY(middle.lightness() > 240);
        QCOMPARE(mapColour(10, scale), mapColour(70, scale));
        QCOMPARE(mapColour(500, scale), mapColour(130, scale));
        // Lightness falls away from the middle on both sides, so a grey print orders them.
        QVERIFY(mapColour(85, scale).lightness() < middle.lightness());
        QVERIFY(mapColour(70, scale).lightness() < mapColour(85, scale).lightness());
        QVERIFY(mapColour(115, scale).lightness() < middle.lightness());
        QVERIFY(mapColour(130, scale).lightness() < mapColour(115, scale).lightness());
        // Warm below the mean, cool above.
        QVERIFY(mapColour(70, scale).red() > mapColour(70, scale).blue());
        QVERIFY(mapColour(130, scale).blue() > mapColour(130, scale).red());
    }

    // Every reading on the map is found under its own painted cell part, and hovering
    // there names it, its figures and its place; the lines under the map say what it
    // leaves off.
    void hoverFindsEachReadingAndTheNotesCountTheRest() {
        SurveyModel model;
        model.resetSurvey(smallBlock());
        BlockMap map;
        map.setModel(&model);
        map.resize(520, 360);
        for (int i = 0; i < model.readingCount(); ++i) {
            const QRectF rect = map.readingRect(i);
            if (!map.layout().places[static_cast<std::size_t>(i)]) {
                QVERIFY(rect.isNull());
                QCOMPARE(map.readingToolTip(i), QString());
                continue;
            }
            QVERIFY2(QRectF(map.rect()).contains(rect), qPrintable(QString::number(i)));
            QCOMPARE(map.readingAt(rect.center()), i);
        }
        QCOMPARE(map.readingAt(QPointF(1, 1)), -1);
        QVERIFY(map.readingToolTip(0).startsWith(QStringLiteral("\u2068A\u2069: ")));
        QVERIFY(map.readingToolTip(0).contains(QStringLiteral("% of the mean")));
        QVERIFY(map.readingToolTip(0).endsWith(
            QStringLiteral("lateral \u2068R3\u2069, 6 m from its inlet")));
        QVERIFY(map.readingToolTip(9).contains(QStringLiteral("no water")));
        QVERIFY(map.readingToolTip(8).contains(QStringLiteral("excluded: \u2068cup knocked over")));
        QVERIFY(map.readingToolTip(4).endsWith(QStringLiteral("no position")));
        QCOMPARE(map.notes(),
                 (QStringList{QStringLiteral("3 readings on a lateral without a position: after "
                                             "the positions on their row, in the order "
                                             "measured, numbered in brackets."),
                              QStringLiteral("1 reading without a lateral, not on the map.")}));
        QCOMPARE(map.columnTitles(), (QStringList{"2", "2.5", "6", "10", "(1)", "(2)"}));
        QCOMPARE(map.positionTitle(), QStringLiteral("Position from the inlet (m)"));
        QVERIFY(map.accessibleDescription().startsWith(
            QStringLiteral("3 laterals as rows, with the positions along them as columns.")));
        QVERIFY(map.accessibleDescription().contains(QStringLiteral("The lowest lateral is")));
    }

    // Each lateral a line through its used readings by position, readings at one place
    // joined at their mean; without any position, in the order measured.
    void linesAlongTheLaterals() {
        SurveyModel model;
        model.resetSurvey(smallBlock());
        const LateralLines lines = lateralLines(model);
        QVERIFY(lines.byPosition);
        QCOMPARE(lines.leftOut, 3);
        QCOMPARE(lines.lines.size(), 3);
        QCOMPARE(lines.lines[0].lateral, QStringLiteral("R3"));
        const survey::Analysis& analysis = model.analysis();
        // R3: A at 6, the dry one off the line at 2; K cannot be used.
        QCOMPARE(lines.lines[0].points, (QList<QPointF>{{6, *analysis.readings[0].flow_gal_hr}}));
        QCOMPARE(lines.lines[0].dry, (QList<double>{2}));
        QVERIFY(lines.lines[1].dry.isEmpty());
        // R1: B and D at 2, at their mean, then C at 10.
        const QList<QPointF>& r1 = lines.lines[1].points;
        QCOMPARE(r1.size(), 2);
        QCOMPARE(r1[0].x(), 2.0);
        QCOMPARE(r1[0].y(),
                 (*analysis.readings[1].flow_gal_hr + *analysis.readings[3].flow_gal_hr) / 2);
        QCOMPARE(r1[1].x(), 10.0);

        survey::Survey unplaced = smallBlock();
        for (survey::Reading& one : unplaced.readings) {
            one.position.reset();
        }
        model.resetSurvey(unplaced);
        const LateralLines ordered = lateralLines(model);
        QVERIFY(!ordered.byPosition);
        QCOMPARE(ordered.leftOut, 0);
        QCOMPARE(ordered.lines[1].points.size(), 4); // B, C, D, E
        QCOMPARE(ordered.lines[1].points[3].x(), 4.0);
        QCOMPARE(ordered.lines[0].dry, (QList<double>{2})); // A, then the dry J
    }

    // Every lateral's legend entry and that of an emitter without water whole, under the
    // plot, clear of the others, at any width.
    void lateralLegendIsWholeAtEveryWidth_data() {
        QTest::addColumn<int>("width");
        for (const int width : {220, 360, 900}) {
            QTest::addRow("%d px", width) << width;
        }
    }
    void lateralLegendIsWholeAtEveryWidth() {
        QFETCH(int, width);
        survey::Survey survey;
        for (int lateral = 1; lateral <= 12; ++lateral) {
            for (int position = 1; position <= 3; ++position) {
                survey.readings.push_back(reading("x", "Lateral " + std::to_string(lateral),
                                                  position, 28 + lateral % 4 + position));
            }
        }
        survey.readings.push_back(reading("dry", "Lateral 1", 4, 300));
        survey.readings.back().volume_ml = 0;
        survey.readings.back().filled = false;
        SurveyModel model;
        model.resetSurvey(survey);
        LateralChart chart;
        chart.setModel(&model);
        chart.resize(width, 360);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        chart.chart()->layout()->activate();
        QCOMPARE(chart.series().size(), 12);
        const QList<LateralChart::LegendEntry>& entries = chart.legendEntries();
        QCOMPARE(entries.size(), 13); // and the emitter that gave no water
        QVERIFY(entries.constLast().noWater);
        const QFontMetricsF metrics(chart.legendFont());
        const QRectF plot = chart.chart()->plotArea();
        for (qsizetype k = 0; k < entries.size(); ++k) {
            const LateralChart::LegendEntry& entry = entries[k];
            QVERIFY2(entry.rect.width() >= metrics.horizontalAdvance(entry.text),
                     qPrintable(entry.text));
            QVERIFY2(QRectF(chart.viewport()->rect()).contains(entry.rect), qPrintable(entry.text));
            QVERIFY2(entry.rect.top() >= plot.bottom(), qPrintable(entry.text));
            for (qsizetype other = k + 1; other < entries.size(); ++other) {
                QVERIFY2(!entry.rect.intersects(entries[other].rect), qPrintable(entry.text));
            }
        }
    }

    // The window shows the chart first; Tab reaches the tabs above it, an arrow key turns
    // to the map, which follows the survey as it changes.
    void windowSwitchesBetweenThePictures() {
        SurveyWindow window;
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTabWidget* views = window.ui().views;
        QCOMPARE(views->count(), 3);
        QCOMPARE(views->tabText(0), QStringLiteral("Chart"));
        QCOMPARE(views->tabText(1), QStringLiteral("Map"));
        QCOMPARE(views->tabText(2), QStringLiteral("Along laterals"));
        QCOMPARE(views->currentWidget(), window.ui().chart);

        // From the details (Tab in the table moves between its cells).
        window.ui().detailsBox->boxes().constFirst()->setFocus();
        bool reached = false;
        for (int press = 0; press < 80 && !reached; ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached = QApplication::focusWidget() == views->tabBar();
        }
        QVERIFY2(reached, "Tab never reaches the pictures' tabs");
        QTest::keyClick(views->tabBar(), Qt::Key_Right);
        QCOMPARE(views->currentWidget(), window.ui().map);

        QCOMPARE(window.ui().map->layout().rows(), 0);
        window.model()->resetSurvey(smallBlock());
        QCOMPARE(window.ui().map->layout().rows(), 3);
        window.model()->deleteReadings({0, 9, 10}); // every reading of R3
        QCOMPARE(window.ui().map->layout().laterals, (QStringList{"R1", "R2"}));
        QCOMPARE(window.ui().lateralChart->series().size(), 2);
        window.model()->undoStack()->setClean();
    }

    // RIVULOX_MAP_PICTURES=FOLDER: the window on each picture and the report, to look at.
    void pictures() {
        const QString folder = qEnvironmentVariable("RIVULOX_MAP_PICTURES");
        if (folder.isEmpty()) {
            QSKIP("only draws the pictures to look at, when RIVULOX_MAP_PICTURES names a folder");
        }
        SurveyWindow window;
        window.resize(1366, 768);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.model()->resetSurvey(grownBlock());
        for (int view = 0; view < 3; ++view) {
            window.ui().views->setCurrentIndex(view);
            QApplication::processEvents();
            QVERIFY(window.grab().save(folder + QStringLiteral("/window-%1.png").arg(view)));
        }
        const std::optional<QByteArray> pdf = reportPdf(*window.model());
        QVERIFY(pdf);
        QFile file(folder + QStringLiteral("/report.pdf"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(*pdf);
        window.model()->undoStack()->setClean();
    }
};

QTEST_MAIN(BlockMapTest)
#include "block_map_test.moc"
