// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The flow along each lateral, a view of the SurveyModel: one line a lateral (in the order
// the laterals first appear), its used readings' flow in gal/hr, as the chart of the
// readings shows it, against their position from the inlet, so that an end that gets
// less shows as a line falling to the right. Readings taken at one position are joined at
// their mean there. An emitter that gave no water is a clogged one, not a pressure's
// doing: it stands as a triangle on the foot of the plot, off its lateral's line, so
// that the line keeps a scale on which a drop of a tenth shows. Where no reading has a position,
// each lateral's readings stand in the order measured; where some have one, those without are left
// out, and the axis says so. The legend is the view's own, in as many rows as its width needs,
// every entry whole.

#include <QChartView>
#include <QFont>
#include <QList>
#include <QString>

class QLineSeries;
class QScatterSeries;
class QValueAxis;
class SurveyModel;

// The points of one lateral's line: x a position (or the order measured), y gal/hr.
struct LateralLine {
    QString lateral;
    QList<QPointF> points;
    QList<double> dry; // where its emitters that gave no water stand
};

// Every lateral's line from the survey's used readings, as described above; byPosition
// is false when they stand in the order measured.
struct LateralLines {
    QList<LateralLine> lines;
    bool byPosition = false;
    int leftOut = 0; // used readings on a lateral without a position, when others have one
};
[[nodiscard]] LateralLines lateralLines(const SurveyModel& model);

class LateralChart : public QChartView {
    Q_OBJECT

public:
    explicit LateralChart(QWidget* parent = nullptr);

    // Follows model from now on.
    void setModel(const SurveyModel* model);

    [[nodiscard]] const LateralLines& lines() const { return lines_; }
    // The series drawn, one a lateral, in order.
    [[nodiscard]] QList<QLineSeries*> series() const;
    [[nodiscard]] QString positionTitle() const;

    // The legend as laid out: each lateral's name and the rectangle it takes (its line
    // and its name), in the view's coordinates.
    struct LegendEntry {
        QString text;
        QRectF rect;
        bool noWater = false; // the triangle of an emitter that gave no water
    };
    [[nodiscard]] const QList<LegendEntry>& legendEntries() const { return legendEntries_; }
    [[nodiscard]] const QFont& legendFont() const { return legendFont_; }

protected:
    void drawForeground(QPainter* painter, const QRectF& rect) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void layOut(const QSizeF& size);
    [[nodiscard]] QPen pen(int lateral) const;

    const SurveyModel* model_ = nullptr;
    LateralLines lines_;
    QList<QLineSeries*> series_; // kept between refreshes, one a lateral shown
    QScatterSeries* dry_;        // the emitters that gave no water, on the plot's foot
    QValueAxis* x_;
    QValueAxis* y_;
    QFont legendFont_;
    QList<LegendEntry> legendEntries_;
};
