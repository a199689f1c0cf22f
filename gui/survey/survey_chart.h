// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The readings as a bar chart, a view of the SurveyModel: one bar per reading in the
// order measured (gal/hr), the low and the high ones in colours and legend entries of
// their own, a marker at 0 for a zero flow (a reading left out is a gap), and lines for
// the mean, the low-quarter mean and the rated flow when known. Up to 40 readings, the
// axis names them by their labels, beyond by their numbers; where the chart is too
// narrow for every one, every n-th. A bar's tooltip gives its label, flow and flag.
// The legend is the view's own, in as many rows as its width needs, every entry whole.
// The chart is built once and fed new values on each change of the figures.
// Qt Charts draws the axes, the lines and the legend; the bars are painted by this view
// under them, one rectangle a reading, from the values it was last fed. A bar series
// would make a graphics item of every bar and lay them all out again on each edit, far
// beyond a frame for a survey of 10,000 readings.

#include "gui/survey/survey_colours.h"

#include <QChartView>
#include <QFont>
#include <QList>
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
    // What a reading's mark means: a bar's colour, or the marker at 0 of a zero flow;
    // none for a reading left out, which leaves a gap.
    [[nodiscard]] std::optional<Meaning> mark(int reading) const;
    [[nodiscard]] const QLineSeries* meanLine() const { return mean_; }
    [[nodiscard]] const QLineSeries* lowQuarterLine() const { return lowQuarter_; }
    [[nodiscard]] const QLineSeries* ratedLine() const { return rated_; }
    // The texts under the bars, as the axis shows them.
    [[nodiscard]] QStringList axisLabels() const;
    // The legend as laid out: each entry's text and the rectangle it takes (its marker
    // and its text), in the chart's coordinates.
    struct LegendEntry {
        Meaning meaning;
        QString text;
        QRectF rect;
    };
    [[nodiscard]] const QList<LegendEntry>& legendEntries() const { return legendEntries_; }
    // The legend's font, which the axes' labels share.
    [[nodiscard]] const QFont& legendFont() const { return legendFont_; }
    // The colour the legend shows for a meaning.
    [[nodiscard]] QColor legendColour(Meaning meaning) const;

    // The reading whose bar or marker is under a point of the viewport; -1 for none.
    [[nodiscard]] int readingAt(const QPoint& point) const;
    // A reading's label, flow and flag: "L3-E06: 0.52 gal/hr (1.97 L/hr), low: 48 % of
    // the mean, below 85 %".
    [[nodiscard]] QString readingToolTip(int reading) const;

    // Every text of the chart at this size in pixels of the scene, for a printed chart
    // drawn at a known scale.
    void setTextPixelSize(int pixels);
    // Lays the chart out at size, in units of the scene, and paints it into target on
    // painter's device as what it is (rectangles, lines and texts), never as a picture.
    // The view itself need not be shown.
    void paint(QPainter* painter, const QRectF& target, const QSizeF& size);

protected:
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    void drawForeground(QPainter* painter, const QRectF& rect) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void refresh();
    // The legend's rows and the axis's labels for a chart of this size, with the room
    // the legend takes kept under the axis.
    void layOut(const QSizeF& size);
    void paintLegend(QPainter* painter) const;
    void labelReadings(int count, double plotWidth);
    static void setLevel(QLineSeries* line, const std::optional<double>& gal_hr, int count);

    const SurveyModel* model_ = nullptr;
    // Each reading's mark (none: a gap) and its bar's height in gal/hr.
    std::vector<std::pair<std::optional<Meaning>, double>> bars_;
    // Empty series whose only part is their legend entry: the bars' colours and the
    // marker of a zero flow.
    std::array<QScatterSeries*, 4> legend_;
    QLineSeries* mean_;
    QLineSeries* lowQuarter_;
    QLineSeries* rated_;
    QCategoryAxis* x_; // a reading's label or number under its bar
    QValueAxis* y_;
    QStringList labels_; // what x_ is labelled with
    QFont legendFont_;
    QList<LegendEntry> legendEntries_;
    bool anyNoFlow_ = false;
};
