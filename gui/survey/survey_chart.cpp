// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/survey/survey_chart.h"

#include "flow/number_write.h"
#include "gui/survey/survey_model.h"
#include "survey/analysis.h"
#include "survey/words.h"

#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsLayout>
#include <QHelpEvent>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QScatterSeries>
#include <QSet>
#include <QToolTip>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace {

constexpr double halfBar = 0.4; // a bar is 0.8 of the space of one reading
// Up to this many readings the axis names every one by its label.
constexpr int mostLabelled = 40;
// Characters of a label the axis shows on end before it cuts it.
constexpr qsizetype longestLabel = 12;

// The bars' meanings in the order of their legend entries and of legend_.
constexpr std::array<Meaning, 4> marks{Meaning::Reading, Meaning::Low, Meaning::High,
                                       Meaning::NoFlow};

QString fromStd(const std::string& text) {
    return QString::fromStdString(text);
}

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

    for (std::size_t k = 0; k < legend_.size(); ++k) {
        const QColor colour = meaningColour(marks[k]);
        legend_[k] = new QScatterSeries;
        legend_[k]->setName(meaningName(marks[k]));
        legend_[k]->setMarkerShape(marks[k] == Meaning::NoFlow
                                       ? QScatterSeries::MarkerShapeTriangle
                                       : QScatterSeries::MarkerShapeRectangle);
        legend_[k]->setColor(colour);
        legend_[k]->setBorderColor(colour);
        chart->addSeries(legend_[k]);
    }

    const std::array<std::pair<QLineSeries*, Meaning>, 3> lines{
        {{mean_, Meaning::Mean}, {lowQuarter_, Meaning::LowQuarterMean}, {rated_, Meaning::Rated}}};
    const std::array<Qt::PenStyle, 3> styles{Qt::SolidLine, Qt::DashLine, Qt::DotLine};
    for (std::size_t k = 0; k < lines.size(); ++k) {
        auto [line, meaning] = lines[k];
        line->setName(meaningName(meaning));
        line->setPen(QPen(meaningColour(meaning), 2, styles[k]));
        chart->addSeries(line);
    }

    x_->setTitleText(tr("Reading, in the order measured"));
    x_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // Labels stand on end when they are words: cut to the width of a bar they would be
    // only an ellipsis, so they keep their length and the plot gives them the room.
    x_->setTruncateLabels(false);
    x_->setGridLineVisible(false);
    y_->setTitleText(tr("gal/hr"));
    y_->setLabelFormat(QStringLiteral("%.2f"));
    chart->addAxis(x_, Qt::AlignBottom);
    chart->addAxis(y_, Qt::AlignLeft);
    for (QAbstractSeries* series : chart->series()) {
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
    const auto& [meaning, height] = bars_.at(static_cast<std::size_t>(reading));
    return meaning == marks[static_cast<std::size_t>(kind)] ? height : 0.0;
}

std::optional<Meaning> SurveyChart::mark(int reading) const {
    return bars_.at(static_cast<std::size_t>(reading)).first;
}

QStringList SurveyChart::axisLabels() const {
    return x_->categoriesLabels();
}

QColor SurveyChart::legendColour(Meaning meaning) const {
    for (std::size_t k = 0; k < marks.size(); ++k) {
        if (marks[k] == meaning) {
            return legend_[k]->color();
        }
    }
    const QLineSeries* line = meaning == Meaning::Mean             ? mean_
                              : meaning == Meaning::LowQuarterMean ? lowQuarter_
                                                                   : rated_;
    return line->pen().color();
}

void SurveyChart::setTextPixelSize(int pixels) {
    QFont font = this->font();
    font.setPixelSize(pixels);
    chart()->legend()->setFont(font);
    for (QAbstractAxis* axis : {static_cast<QAbstractAxis*>(x_), static_cast<QAbstractAxis*>(y_)}) {
        axis->setLabelsFont(font);
        axis->setTitleFont(font);
    }
}

void SurveyChart::paint(QPainter* painter, const QRectF& target, const QSizeF& size) {
    const QRectF area(QPointF(0, 0), size);
    chart()->setGeometry(area);
    scene()->setSceneRect(area);
    chart()->layout()->invalidate();
    chart()->layout()->activate();
    painter->save();
    painter->translate(target.topLeft());
    painter->scale(target.width() / size.width(), target.height() / size.height());
    painter->setClipRect(area);
    drawBackground(painter, area);
    scene()->render(painter, area, area);
    painter->restore();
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
                painter->fillRect(QRectF(columnLeft, top, width, origin.y() - top),
                                  meaningColour(marks[kind]));
            }
        }
        tallest = {};
    };
    // A zero flow has no bar: a triangle standing on the axis marks it, so that it is
    // not taken for the gap of a reading left out.
    QPainterPath noFlow;
    const double side = std::clamp(width, 7.0, 12.0);
    for (std::size_t i = 0; i < bars_.size(); ++i) {
        const auto& [meaning, height] = bars_[i];
        const double middle = origin.x() + static_cast<double>(i) * unit.x();
        if (meaning == Meaning::NoFlow) {
            noFlow.moveTo(middle - side / 2, origin.y());
            noFlow.lineTo(middle + side / 2, origin.y());
            noFlow.lineTo(middle, origin.y() - side);
            noFlow.closeSubpath();
            continue;
        }
        if (!meaning || height <= 0) {
            continue;
        }
        const double left = middle - halfBar * unit.x();
        if (std::floor(left) != column) {
            paintColumn();
            column = std::floor(left);
            columnLeft = left;
        }
        const auto kind = static_cast<std::size_t>(std::find(marks.begin(), marks.end(), *meaning) -
                                                   marks.begin());
        double& top = tallest[kind];
        top = std::max(top, height);
    }
    paintColumn();
    if (!noFlow.isEmpty()) {
        painter->fillPath(noFlow, meaningColour(Meaning::NoFlow));
    }
    painter->restore();
}

int SurveyChart::readingAt(const QPoint& point) const {
    QChart* shown = chart(); // mapToValue is not const
    const QPointF inChart = shown->mapFromScene(mapToScene(point));
    if (!shown->plotArea().contains(inChart)) {
        return -1;
    }
    const double x = shown->mapToValue(inChart).x();
    const double nearest = std::round(x);
    if (nearest < 0 || nearest >= static_cast<double>(bars_.size()) ||
        std::abs(x - nearest) > halfBar) {
        return -1;
    }
    const int reading = static_cast<int>(nearest);
    return mark(reading) ? reading : -1;
}

QString SurveyChart::readingToolTip(int reading) const {
    if (model_ == nullptr || reading < 0 || reading >= barCount() || !mark(reading)) {
        return {};
    }
    const auto index = static_cast<std::size_t>(reading);
    const survey::Analysis& analysis = model_->analysis();
    const survey::ReadingFigures& figures = analysis.readings[index];
    const std::string separator = model_->separator();
    QString text =
        tr("%1: %2 gal/hr (%3 L/hr)")
            .arg(fromStd(survey::reading_label(model_->survey(), index)),
                 fromStd(flow::fixed_text(*figures.flow_gal_hr, survey::flow_places, separator)),
                 fromStd(flow::fixed_text(*figures.flow_L_hr, survey::flow_places, separator)));
    if (*mark(reading) == Meaning::NoFlow) {
        return text + tr(", no flow");
    }
    const std::string why =
        survey::flag_reason(figures, analysis.basis, model_->survey().thresholds, separator);
    if (!why.empty()) {
        text += QStringLiteral(", %1: %2")
                    .arg(fromStd(std::string(survey::flag_text(figures.flag))), fromStd(why));
    }
    return text;
}

bool SurveyChart::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = readingToolTip(readingAt(help->pos()));
        if (tip.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), tip, viewport());
        }
        return true;
    }
    return QChartView::viewportEvent(event);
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

void SurveyChart::labelReadings(int count) {
    // Reading k's bar stands at k - 1. Up to mostLabelled readings each is named by its
    // label (its number when it has none), across the axis; beyond, about ten numbers.
    QStringList labels;
    std::vector<int> at;
    if (count <= mostLabelled) {
        QSet<QString> taken;
        for (int i = 0; i < count; ++i) {
            const std::string& emitter =
                model_->survey().readings[static_cast<std::size_t>(i)].emitter;
            QString label = emitter.empty() ? QString::number(i + 1) : fromStd(emitter);
            if (label.size() > longestLabel) {
                label = label.left(longestLabel - 1) + QChar(0x2026); // the tooltip has it all
            }
            // The axis keeps one category a text: a label seen before gets an invisible
            // mark of its own.
            while (taken.contains(label)) {
                label += QChar(0x200b);
            }
            taken.insert(label);
            labels << label;
            at.push_back(i);
        }
        if (count == 0) {
            // An axis without a label lays its title out over the plot: the empty
            // chart shows where the first reading will stand.
            labels << QStringLiteral("1");
            at.push_back(0);
        }
    } else {
        const int step = (count + 9) / 10;
        for (int k = 1; k <= count; k += step) {
            labels << QString::number(k);
            at.push_back(k - 1);
        }
    }
    if (labels == labels_) {
        return;
    }
    for (const QString& label : x_->categoriesLabels()) {
        x_->remove(label);
    }
    for (std::size_t i = 0; i < at.size(); ++i) {
        x_->append(labels[static_cast<qsizetype>(i)], at[i]);
    }
    const bool named =
        count <= mostLabelled && std::any_of(labels.begin(), labels.end(),
                                             [](const QString& label) { return label.size() > 3; });
    x_->setLabelsAngle(named ? -90 : 0);
    labels_ = labels;
}

void SurveyChart::refresh() {
    const survey::Analysis& analysis = model_->analysis();
    const int n = static_cast<int>(analysis.readings.size());

    bars_.assign(static_cast<std::size_t>(n), {std::nullopt, 0.0});
    double highest = 0;
    bool anyNoFlow = false;
    for (std::size_t i = 0; i < bars_.size(); ++i) {
        const survey::ReadingFigures& figures = analysis.readings[i];
        bars_[i].first = readingMeaning(figures);
        if (bars_[i].first) {
            bars_[i].second = *figures.flow_gal_hr;
            highest = std::max(highest, bars_[i].second);
            anyNoFlow = anyNoFlow || bars_[i].first == Meaning::NoFlow;
        }
    }
    // The legend names the marker of a zero flow only where there is one.
    for (QLegendMarker* marker : chart()->legend()->markers(legend_[3])) {
        marker->setVisible(anyNoFlow);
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
    labelReadings(n);
    const double top = highest > 0 ? highest * 1.15 : 1;
    if (y_->max() != top || y_->min() != 0) {
        y_->setRange(0, top);
        y_->applyNiceNumbers();
    }
}
