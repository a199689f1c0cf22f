// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The readings as a bar chart, a view of the SurveyModel: one bar per reading in the
// order measured (gal/hr), the low and the high ones in colours and legend entries of
// their own, and lines for the mean, the low-quarter mean and the rated flow when known.
// The chart is built once and fed new values on each change of the figures.
// Qt Charts draws the axes, the lines and the legend; the bars are painted by this view
// under them, one rectangle a reading, from the values it was last fed. A bar series
// would make a graphics item of every bar and lay them all out again on each edit, far
// beyond a frame for a survey of 10,000 readings.

#include <QChartView>
#include <array>
#include <optional>
#include <vector>

class QScatterSeries;
class QCategoryAxis;
class QLineSeries;
class QValueAxis;
class SurveyModel;

class SurveyChart : public QChartView {
    Q_OBJECT

public:
    enum BarKind { Normal, Low, High };

    explicit SurveyChart(QWidget* parent = nullptr);

    // Follows model from now on.
    void setModel(const SurveyModel* model);

    // The bars drawn: how many, and the height of a reading's bar of a kind (0 where
    // the reading's bar is of another kind, or it has none).
    [[nodiscard]] int barCount() const;
    [[nodiscard]] double bar(BarKind kind, int reading) const;
    [[nodiscard]] const QLineSeries* meanLine() const { return mean_; }
    [[nodiscard]] const QLineSeries* lowQuarterLine() const { return lowQuarter_; }
    [[nodiscard]] const QLineSeries* ratedLine() const { return rated_; }

protected:
    void drawBackground(QPainter* painter, const QRectF& rect) override;

private:
    void refresh();
    static void setLevel(QLineSeries* line, const std::optional<double>& gal_hr, int count);

    const SurveyModel* model_ = nullptr;
    // Each reading's bar: its kind (-1: no bar) and height in gal/hr.
    std::vector<std::pair<int, double>> bars_;
    std::array<QColor, 3> colours_;
    // Empty series whose only part is their legend entry, in the bars' colours.
    std::array<QScatterSeries*, 3> legend_;
    QLineSeries* mean_;
    QLineSeries* lowQuarter_;
    QLineSeries* rated_;
    QCategoryAxis* x_; // a reading's number under its bar
    QValueAxis* y_;
    int labelled_ = -1; // the count of readings x_ is labelled for
};
