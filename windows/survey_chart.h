// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The readings as a bar chart, a view of the SurveyModel: one bar per reading in the
// order measured (gal/hr), the low and the high ones in bar sets of their own colour and
// name, and lines for the mean, the low-quarter mean and the rated flow when known.
// The chart is built once; each change of the figures feeds it only the bars and lines
// that moved, so an edit to a survey of thousands of readings stays quick.

#include <QChartView>
#include <vector>

class QBarSet;
class QLineSeries;
class QStackedBarSeries;
class QCategoryAxis;
class QValueAxis;
class SurveyModel;

class SurveyChart : public QChartView {
    Q_OBJECT

public:
    explicit SurveyChart(QWidget* parent = nullptr);

    // Follows model from now on.
    void setModel(const SurveyModel* model);

    // The bar sets, in the order normal, low, high; for the tests and the report.
    [[nodiscard]] std::vector<const QBarSet*> barSets() const;
    [[nodiscard]] const QLineSeries* meanLine() const { return mean_; }
    [[nodiscard]] const QLineSeries* lowQuarterLine() const { return lowQuarter_; }
    [[nodiscard]] const QLineSeries* ratedLine() const { return rated_; }

private:
    void refresh();
    static void setLevel(QLineSeries* line, const std::optional<double>& gal_hr, int count);

    const SurveyModel* model_ = nullptr;
    QStackedBarSeries* bars_;
    QBarSet* normal_;
    QBarSet* low_;
    QBarSet* high_;
    QLineSeries* mean_;
    QLineSeries* lowQuarter_;
    QLineSeries* rated_;
    QCategoryAxis* x_;  // a reading's number under its bar
    int labelled_ = -1; // the count of readings x_ is labelled for
    QValueAxis* y_;
    // What each bar shows now: the set it is in (0 normal, 1 low, 2 high, -1 none) and
    // its height, so that a change touches only the bars that differ.
    std::vector<std::pair<int, double>> shown_;
};
