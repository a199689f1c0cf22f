// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/survey/survey_chart.h"

#include "flow/number_write.h"
#include "gui/common/isolate.h"
#include "gui/survey/survey_model.h"
#include "survey/analysis.h"
#include "survey/words.h"

#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsLayout>
#include <QHelpEvent>
#include <QLineSeries>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QResizeEvent>
#include <QScatterSeries>
#include <QSet>
#include <QToolTip>
#include <QValueAxis>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace {

constexpr double halfBar = 0.4; // a bar is 0.8 of the space of one reading
// Up to this many readings the axis names every one by its label.
constexpr int mostLabelled = 40;
// Characters of a label the axis shows on end before it cuts it.
constexpr qsizetype longestLabel = 12;
// The chart's margin on each side, and the legend's spacing, in units of the scene.
constexpr int chartMargin = 4;
constexpr double legendGap = 12; // between two entries of a row
constexpr double markerGap = 4;  // between an entry's marker and its text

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
    // The legend of Qt Charts cuts its entries ("Read…") once a row is full; the view
    // draws its own, in rows.
    chart->legend()->setVisible(false);
    legendFont_ = x_->labelsFont();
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
    legendFont_ = font;
    for (QAbstractAxis* axis : {static_cast<QAbstractAxis*>(x_), static_cast<QAbstractAxis*>(y_)}) {
        axis->setLabelsFont(font);
        axis->setTitleFont(font);
    }
}

void SurveyChart::paint(QPainter* painter, const QRectF& target, const QSizeF& size) {
    const QRectF area(QPointF(0, 0), size);
    layOut(size);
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
    paintLegend(painter);
    painter->restore();
}

void SurveyChart::resizeEvent(QResizeEvent* event) {
    layOut(viewport()->size());
    QChartView::resizeEvent(event);
}

void SurveyChart::layOut(const QSizeF& size) {
    // The legend: the bars' meanings, the marker of a zero flow where there is one, the
    // lines shown; each entry whole, a row taking as many as fit in the width.
    QList<Meaning> shown{Meaning::Reading, Meaning::Low, Meaning::High};
    if (anyNoFlow_) {
        shown << Meaning::NoFlow;
    }
    for (const auto& [line, meaning] :
         {std::pair{mean_, Meaning::Mean}, std::pair{lowQuarter_, Meaning::LowQuarterMean},
          std::pair{rated_, Meaning::Rated}}) {
        if (line->isVisible()) {
            shown << meaning;
        }
    }
    const QFontMetricsF metrics(legendFont_);
    const double width = size.width() - 2 * chartMargin;
    const double height = metrics.height();
    QList<LegendEntry> entries;
    QList<int> rowStarts{0};
    QList<double> rowWidths{0};
    for (const Meaning meaning : shown) {
        const QString text = meaningName(meaning);
        const double marker = meaning >= Meaning::Mean ? 2 * height : height * 0.7;
        const double entry =
            std::min(marker + markerGap + metrics.horizontalAdvance(text) + 1, width);
        double& row = rowWidths.back();
        if (row > 0 && row + legendGap + entry > width) {
            rowStarts << static_cast<int>(entries.size());
            rowWidths << 0;
        }
        double& current = rowWidths.back();
        current += (current > 0 ? legendGap : 0) + entry;
        entries.append({meaning, text, QRectF(0, 0, entry, height)});
    }
    // Each row centred, the rows at the foot of the chart.
    const double top = size.height() - chartMargin - height * static_cast<double>(rowStarts.size());
    for (qsizetype row = 0; row < rowStarts.size(); ++row) {
        const qsizetype end = row + 1 < rowStarts.size() ? rowStarts[row + 1] : entries.size();
        double x = chartMargin + (width - rowWidths[row]) / 2;
        for (qsizetype k = rowStarts[row]; k < end; ++k) {
            entries[k].rect.moveTopLeft(QPointF(x, top + height * static_cast<double>(row)));
            x += entries[k].rect.width() + legendGap;
        }
    }
    legendEntries_ = entries;
    const int legendHeight = qCeil(size.height() - top) + chartMargin;
    chart()->setMargins(QMargins(chartMargin, chartMargin, chartMargin, legendHeight));

    // The plot is the chart less the value axis at its left (its numbers and title).
    const QFontMetricsF axis(y_->labelsFont());
    const double plotWidth = size.width() - 2 * chartMargin -
                             axis.horizontalAdvance(QStringLiteral("00.00")) -
                             2 * QFontMetricsF(y_->titleFont()).height();
    labelReadings(barCount(), plotWidth);
}

void SurveyChart::paintLegend(QPainter* painter) const {
    painter->save();
    painter->setFont(legendFont_);
    const QFontMetricsF metrics(legendFont_);
    for (const LegendEntry& entry : legendEntries_) {
        const QRectF& at = entry.rect;
        const double middle = at.center().y();
        const QColor colour = legendColour(entry.meaning);
        double marker = 0;
        if (entry.meaning >= Meaning::Mean) {
            marker = 2 * at.height();
            const QLineSeries* line = entry.meaning == Meaning::Mean             ? mean_
                                      : entry.meaning == Meaning::LowQuarterMean ? lowQuarter_
                                                                                 : rated_;
            painter->setPen(line->pen());
            painter->drawLine(QPointF(at.left(), middle), QPointF(at.left() + marker, middle));
        } else {
            marker = at.height() * 0.7;
            const QRectF square(at.left(), middle - marker / 2, marker, marker);
            if (entry.meaning == Meaning::NoFlow) {
                QPainterPath triangle;
                triangle.moveTo(square.bottomLeft());
                triangle.lineTo(square.bottomRight());
                triangle.lineTo(square.center().x(), square.top());
                triangle.closeSubpath();
                painter->fillPath(triangle, colour);
            } else {
                painter->fillRect(square, colour);
            }
        }
        painter->setPen(palette().color(QPalette::Text));
        const QRectF text(at.left() + marker + markerGap, at.top(), at.width() - marker - markerGap,
                          at.height());
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          metrics.elidedText(entry.text, Qt::ElideRight, text.width() + 1));
    }
    painter->restore();
}

void SurveyChart::drawForeground(QPainter* painter, const QRectF& rect) {
    QChartView::drawForeground(painter, rect);
    paintLegend(painter);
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
            .arg(isolated(fromStd(survey::reading_label(model_->survey(), index))),
                 fromStd(flow::fixed_text(*figures.flow_gal_hr, survey::flow_places, separator)),
                 fromStd(flow::fixed_text(*figures.flow_L_hr, survey::flow_places, separator)));
    if (*mark(reading) == Meaning::NoFlow) {
        return tr("%1, no flow", "a reading's label and flow, then that it gave no water")
            .arg(text);
    }
    const std::string why =
        survey::flag_reason(figures, analysis.basis, model_->survey().thresholds, separator);
    if (!why.empty()) {
        text +=
            QStringLiteral(", %1: %2").arg(fromStd(survey::flag_word(figures.flag)), fromStd(why));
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

void SurveyChart::labelReadings(int count, double plotWidth) {
    // Reading k's bar stands at k - 1. Up to mostLabelled readings each is named by its
    // label (its number when it has none), across the axis; beyond, about ten numbers.
    // Labels never run together: where the plot is too narrow for each, every n-th.
    const bool named = count <= mostLabelled;
    const QFontMetricsF metrics(x_->labelsFont());
    QStringList texts; // each reading's, when named
    if (named) {
        QSet<QString> taken;
        for (int i = 0; i < count; ++i) {
            const std::string& emitter =
                model_->survey().readings[static_cast<std::size_t>(i)].emitter;
            QString label = emitter.empty() ? QString::number(i + 1) : fromStd(emitter);
            if (label.size() > longestLabel) {
                // The tooltip has it all.
                label = isolated(label.left(longestLabel - 1)) + QChar(0x2026);
            }
            // The axis keeps one category a text: a label seen before gets an invisible
            // mark of its own.
            while (taken.contains(label)) {
                label += QChar(0x200b);
            }
            taken.insert(label);
            texts << label;
        }
    }
    const bool onEnd = named && std::any_of(texts.begin(), texts.end(),
                                            [](const QString& label) { return label.size() > 3; });
    // The room a label takes along the axis: a line's height on end, else the widest
    // one's width, with a gap.
    double across = metrics.height();
    if (!onEnd) {
        across = metrics.horizontalAdvance(QString::number(std::max(count, 1)));
        for (const QString& label : texts) {
            across = std::max(across, metrics.horizontalAdvance(label));
        }
        across += metrics.averageCharWidth();
    }
    const double perReading = std::max(plotWidth, 1.0) / std::max(count, 1);
    int step = std::max(1, static_cast<int>(std::ceil(across / perReading - 1e-9)));
    if (!named) {
        step = std::max(step, (count + 9) / 10);
    }
    QStringList labels;
    std::vector<int> at;
    for (int i = 0; i < count; i += step) {
        labels << (named ? texts[i] : QString::number(i + 1));
        at.push_back(i);
    }
    if (count == 0) {
        // An axis without a label lays its title out over the plot: the empty chart
        // shows where the first reading will stand.
        labels << QStringLiteral("1");
        at.push_back(0);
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
    x_->setLabelsAngle(onEnd ? -90 : 0);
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
    anyNoFlow_ = anyNoFlow; // the legend names its marker only where there is one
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
    layOut(chart()->size());
    const double top = highest > 0 ? highest * 1.15 : 1;
    if (y_->max() != top || y_->min() != 0) {
        y_->setRange(0, top);
        y_->applyNiceNumbers();
    }
}
