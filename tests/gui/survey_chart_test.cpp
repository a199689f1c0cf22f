// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The survey's chart at any width: every legend entry whole, under the plot and clear of
// it and of each other; the axis's labels never run together.

#include "gui/survey/survey_chart.h"
#include "gui/survey/survey_model.h"

#include <QApplication>
#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QTest>
#include <string>

namespace {

// count fill times around 30 s labelled L1-E01 and on, one dry, with a rated flow: every
// legend entry shows.
survey::Survey readings(int count) {
    survey::Survey survey;
    survey.details.rated = survey::Flow{2, survey::FlowUnit::gal_hr};
    for (int i = 1; i <= count; ++i) {
        survey::Reading reading;
        reading.emitter = "L" + std::to_string(1 + i / 10) + "-E" + std::to_string(i % 10);
        reading.seconds = 25 + i % 11;
        survey.readings.push_back(reading);
    }
    survey.readings[2].seconds = 300;
    survey.readings[2].volume_ml = 0;
    survey.readings[2].filled = false;
    return survey;
}

} // namespace

class SurveyChartTest : public QObject {
    Q_OBJECT

private slots:
    void legendIsWholeAtEveryWidth_data() {
        QTest::addColumn<int>("width");
        for (const int width : {220, 320, 480, 900}) {
            QTest::addRow("%d px", width) << width;
        }
    }
    void legendIsWholeAtEveryWidth() {
        QFETCH(int, width);
        SurveyModel model;
        model.resetSurvey(readings(30));
        SurveyChart chart;
        chart.setModel(&model);
        chart.resize(width, 320);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        chart.chart()->layout()->activate();

        const QList<SurveyChart::LegendEntry>& entries = chart.legendEntries();
        QCOMPARE(entries.size(), 7); // the three bars, no flow and three lines
        const QFontMetricsF metrics(chart.legendFont());
        const QRectF plot = chart.chart()->plotArea();
        for (qsizetype k = 0; k < entries.size(); ++k) {
            const SurveyChart::LegendEntry& entry = entries[k];
            QCOMPARE(entry.text, meaningName(entry.meaning));
            QVERIFY2(entry.rect.width() >= metrics.horizontalAdvance(entry.text),
                     qPrintable(entry.text));
            QVERIFY2(QRectF(chart.viewport()->rect()).contains(entry.rect), qPrintable(entry.text));
            // Under the plot, where neither a bar nor the marker of a zero flow reaches,
            // in the room the chart keeps free under the axis.
            QVERIFY2(entry.rect.top() >= plot.bottom(), qPrintable(entry.text));
            QVERIFY2(entry.rect.top() >=
                         chart.chart()->size().height() - chart.chart()->margins().bottom(),
                     qPrintable(entry.text));
            for (qsizetype other = k + 1; other < entries.size(); ++other) {
                QVERIFY2(!entry.rect.intersects(entries[other].rect), qPrintable(entry.text));
            }
        }
    }

    // Each label has the room it takes along the axis: every n-th where the plot is too
    // narrow for all of them.
    void axisLabelsNeverRunTogether_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("all");
        QTest::newRow("18 labels, wide") << 18 << 900 << 1;
        QTest::newRow("40 labels, wide") << 40 << 1400 << 1;
        QTest::newRow("40 labels, narrow") << 40 << 320 << 0;
        QTest::newRow("300 numbers, narrow") << 300 << 240 << 0;
    }
    void axisLabelsNeverRunTogether() {
        QFETCH(int, count);
        QFETCH(int, width);
        QFETCH(int, all);
        SurveyModel model;
        model.resetSurvey(readings(count));
        SurveyChart chart;
        chart.setModel(&model);
        chart.resize(width, 360);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        chart.chart()->layout()->activate();

        const QStringList labels = chart.axisLabels();
        if (all == 1) {
            QCOMPARE(labels.size(), count);
        }
        const QFontMetricsF metrics(chart.legendFont());
        const bool onEnd = count <= 40; // labels of more than 3 characters stand on end
        double across = metrics.height();
        if (!onEnd) {
            across = 0;
            for (const QString& label : labels) {
                across = std::max(across, metrics.horizontalAdvance(label));
            }
        }
        // From one label to the next: as many readings as labels leave between them.
        const double perReading = chart.chart()->plotArea().width() / count;
        const double step = labels.size() > 1
                                ? std::ceil(double(count) / static_cast<double>(labels.size()))
                                : count;
        QVERIFY2(step * perReading >= across,
                 qPrintable(QStringLiteral("%1 labels, %2 px apart, each %3 px")
                                .arg(labels.size())
                                .arg(step * perReading)
                                .arg(across)));
    }
};

QTEST_MAIN(SurveyChartTest)
#include "survey_chart_test.moc"
