// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/survey/survey_chart.h"

#include "gui/survey/survey_model.h"
#include "survey/analysis.h"

#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsLayout>
#include <QLineSeries>
#include <QPainter>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace {

constexpr double halfBar = 0.4; // a bar is 0.8 of the space of one reading

} // namespace

SurveyChart::SurveyChart(QWidget* parent)
    : QChartView(parent), mean_(new QLineSeries), lowQuarter_(new QLineSeries),
      rated_(new QLineSeries), x_(new QCategoryAxis), y_(new QValueAxis) {
    QChart* chart = this->chart(); // the view's own; one set in its place would leak it
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->setBackgroundRoundness(0);
    // The view paints the background and the bars; the chart draws over them.
    chart->setBackgroundVisible(false);
    chart->setPlotAreaBackgroundVisible(false);
    setBackgroundBrush(palette().base());

    const std::array<QString, 3> names{tr("Reading"), tr("Low"), tr("High")};
    colours_ = {QColor(0x4a, 0x86, 0xc8), QColor(0xd9, 0x6c, 0x1e), QColor(0x6a, 0x3d, 0x9a)};
    for (std::size_t k = 0; k < legend_.size(); ++k) {
        legend_[k] = new QScatterSeries;
        legend_[k]->setName(names[k]);
        legend_[k]->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
        legend_[k]->setColor(colours_[k]);
        legend_[k]->setBorderColor(colours_[k]);
        chart->addSeries(legend_[k]);
    }

    mean_->setName(tr("Mean"));
    mean_->setPen(QPen(QColor(0x20, 0x20, 0x20), 2));
    lowQuarter_->setName(tr("Low-quarter mean"));
    lowQuarter_->setPen(QPen(QColor(0xd9, 0x6c, 0x1e), 2, Qt::DashLine));
    rated_->setName(tr("Rated"));
    rated_->setPen(QPen(QColor(0x2e, 0x8b, 0x57), 2, Qt::DotLine));
    for (QLineSeries* line : {mean_, lowQuarter_, rated_}) {
        chart->addSeries(line);
    }

    x_->setTitleText(tr("Reading, in the order measured"));
    x_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    x_->setGridLineVisible(false);
    y_->setTitleText(tr("gal/hr"));
    y_->setLabelFormat(QStringLiteral("%.2f"));
    chart->addAxis(x_, Qt::AlignBottom);
    chart->addAxis(y_, Qt::AlignLeft);
    for (QAbstractSeries* series : std::initializer_list<QAbstractSeries*>{
             legend_[0], legend_[1], legend_[2], mean_, lowQuarter_, rated_}) {
        series->attachAxis(x_);
        series->attachAxis(y_);
    }
    chart->legend()->setAlignment(Qt::AlignBottom);
    setRenderHint(QPainter::Antialiasing, false);
    setAccessibleName(tr("Chart of the readings"));
}

void SurveyChart::setModel(const SurveyModel* model) {
    model_ = model;
    connect(model, &SurveyModel::analysed, this, &SurveyChart::refresh);
    refresh();
}

int SurveyChart::barCount() const {
    return static_cast<int>(bars_.size());
}

double SurveyChart::bar(BarKind kind, int reading) const {
    const auto& [barKind, height] = bars_.at(static_cast<std::size_t>(reading));
    return barKind == kind ? height : 0.0;
}

void SurveyChart::drawBackground(QPainter* painter, const QRectF& rect) {
    QChartView::drawBackground(painter, rect);
    QChart* shown = chart();
    // The axes are linear: two points give where every value lands.
    const QPointF origin = shown->mapToScene(shown->mapToPosition({0, 0}));
    const QPointF unit = shown->mapToScene(shown->mapToPosition({1, 1})) - origin;
    painter->save();
    painter->setClipRect(shown->mapToScene(shown->plotArea()).boundingRect());
    // At least a pixel wide, so that thousands of readings still show. Where many
    // readings share a column of pixels, the column shows the tallest bar of each kind,
    // the taller ones first: one rectangle a kind and column, not one a reading.
    const double width = std::max(2 * halfBar * unit.x(), 1.0);
    std::array<double, 3> tallest{};
    double column = -1;
    double columnLeft = 0;
    auto paintColumn = [&] {
        std::array<std::size_t, 3> order{Normal, Low, High};
        std::sort(order.begin(), order.end(),
                  [&](std::size_t a, std::size_t b) { return tallest[a] > tallest[b]; });
        for (const std::size_t kind : order) {
            if (tallest[kind] > 0) {
                const double top = origin.y() + tallest[kind] * unit.y(); // y grows down
                painter->fillRect(QRectF(columnLeft, top, width, origin.y() - top), colours_[kind]);
            }
        }
        tallest = {};
    };
    for (std::size_t i = 0; i < bars_.size(); ++i) {
        const auto& [kind, height] = bars_[i];
        if (kind < 0 || height <= 0) {
            continue;
        }
        const double left = origin.x() + (static_cast<double>(i) - halfBar) * unit.x();
        if (std::floor(left) != column) {
            paintColumn();
            column = std::floor(left);
            columnLeft = left;
        }
        double& top = tallest[static_cast<std::size_t>(kind)];
        top = std::max(top, height);
    }
    paintColumn();
    painter->restore();
}

void SurveyChart::setLevel(QLineSeries* line, const std::optional<double>& gal_hr, int count) {
    if (!gal_hr) {
        if (line->count() > 0) {
            line->clear();
        }
        line->setVisible(false);
        return;
    }
    const QList<QPointF> points{{-0.5, *gal_hr}, {count - 0.5, *gal_hr}};
    if (line->points() != points) {
        line->replace(points);
    }
    line->setVisible(true);
}

void SurveyChart::refresh() {
    const survey::Analysis& analysis = model_->analysis();
    const int n = static_cast<int>(analysis.readings.size());

    bars_.assign(static_cast<std::size_t>(n), {-1, 0.0});
    double highest = 0;
    for (std::size_t i = 0; i < bars_.size(); ++i) {
        const survey::ReadingFigures& figures = analysis.readings[i];
        if (figures.used()) {
            bars_[i].first = figures.flag == survey::Flag::low    ? Low
                             : figures.flag == survey::Flag::high ? High
                                                                  : Normal;
            bars_[i].second = *figures.flow_gal_hr;
            highest = std::max(highest, bars_[i].second);
        }
    }
    viewport()->update();

    const survey::Summary& summary = analysis.summary;
    auto gal_hr = [](const std::optional<double>& L_hr) -> std::optional<double> {
        return L_hr ? std::optional(survey::gal_hr_from_L_hr(*L_hr)) : std::nullopt;
    };
    setLevel(mean_, gal_hr(summary.mean_L_hr), n);
    setLevel(lowQuarter_, gal_hr(summary.low_quarter_mean_L_hr), n);
    const auto& rated = model_->survey().details.rated;
    const std::optional<double> ratedGalHr =
        rated ? std::optional(survey::gal_hr_from_L_hr(rated->L_hr())) : std::nullopt;
    setLevel(rated_, ratedGalHr, n);
    if (ratedGalHr) {
        highest = std::max(highest, *ratedGalHr);
    }

    x_->setRange(-0.5, std::max(n, 1) - 0.5);
    if (labelled_ != n) {
        // Reading k's bar stands at k - 1: about ten numbers, 1, 1 + step, ...
        for (const QString& label : x_->categoriesLabels()) {
            x_->remove(label);
        }
        const int step = std::max(1, (n + 9) / 10);
        for (int k = 1; k <= n; k += step) {
            x_->append(QString::number(k), k - 1);
        }
        labelled_ = n;
    }
    const double top = highest > 0 ? highest * 1.15 : 1;
    if (y_->max() != top || y_->min() != 0) {
        y_->setRange(0, top);
        y_->applyNiceNumbers();
    }
}
