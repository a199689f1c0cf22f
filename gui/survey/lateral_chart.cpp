// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/survey/lateral_chart.h"

#include "gui/survey/survey_model.h"
#include "survey/analysis.h"

#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QLineSeries>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScatterSeries>
#include <QValueAxis>
#include <QtMath>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>

namespace {

// The room kept on all four sides of the chart and beside the legend's rows; layOut replaces the
// bottom one with the legend's height.
constexpr int chartMargin = 4;
constexpr double legendGap = 12; // between two entries of a row
constexpr double markerGap = 4;  // between an entry's line and its name

// The Okabe-Ito colours that read on white (its yellow does not), then the same again in
// another dash: a lateral is told by its line's colour and its dash.
constexpr std::array<QRgb, 7> lineColours{0x0072b2, 0xd55e00, 0x009e73, 0xcc79a7,
                                          0xe69f00, 0x56b4e9, 0x000000};
// pen() takes the colour from k modulo 7 and the dash from k divided by 7, so laterals 0 to 6 are
// solid and 7 to 13 dashed, and 28 laterals pass before a pen comes back: lateral 8 is the second
// colour, dashed.
constexpr std::array<Qt::PenStyle, 4> lineStyles{Qt::SolidLine, Qt::DashLine, Qt::DotLine,
                                                 Qt::DashDotLine};

} // namespace

// Two passes: the first groups each usable reading's flow under its lateral, in the order the
// laterals first appear, and notes whether any reading at all has a position; the second turns
// each group into points and dry places, by order measured or by position.
LateralLines lateralLines(const SurveyModel& model) {
    const survey::Survey& survey = model.survey();
    const survey::Analysis& analysis = model.analysis();
    LateralLines result;
    // Each lateral's used readings: (position or order, gal/hr), the laterals in order.
    std::map<std::string, int, std::less<>> index;
    std::vector<std::vector<std::pair<std::optional<double>, double>>> readings;
    bool anyPosition = false;
    for (std::size_t i = 0; i < survey.readings.size() && i < analysis.readings.size(); ++i) {
        const survey::Reading& reading = survey.readings[i];
        const survey::ReadingFigures& figures = analysis.readings[i];
        // A reading with no lateral, not used, or with no flow figure has no place on any line.
        if (reading.lateral.empty() || !figures.used() || !figures.flow_gal_hr) {
            continue;
        }
        // try_emplace offers index.size() as the number, so the first lateral met gets 0, the next
        // 1; added is true only on a lateral's first reading. An infinite or NaN position then
        // counts as none.
        const auto [at, added] = index.try_emplace(reading.lateral, static_cast<int>(index.size()));
        if (added) {
            result.lines.append({QString::fromStdString(reading.lateral), {}, {}});
            readings.emplace_back();
        }
        std::optional<double> position = reading.position;
        if (position && !std::isfinite(*position)) {
            position.reset();
        }
        // One reading with a position on any lateral puts every lateral on positions, so the
        // readings without one are then counted in leftOut and not drawn.
        anyPosition = anyPosition || position.has_value();
        readings[static_cast<std::size_t>(at->second)].emplace_back(position, *figures.flow_gal_hr);
    }
    result.byPosition = anyPosition;
    for (std::size_t k = 0; k < readings.size(); ++k) {
        LateralLine& line = result.lines[static_cast<qsizetype>(k)];
        QList<QPointF>& points = line.points;
        if (!anyPosition) {
            double order = 0;
            for (const auto& [position, gal_hr] : readings[k]) {
                // The count goes up on dry readings too, so each keeps its place: flows 2.1, 0,
                // 1.9 give the points (1, 2.1) and (3, 1.9) and a dry mark at 2.
                ++order;
                if (gal_hr == 0) {
                    line.dry.append(order);
                } else {
                    points.append(QPointF(order, gal_hr));
                }
            }
            continue;
        }
        // Readings at one position are joined at their mean there: a line through each
        // of them would zigzag up and down at the same place.
        std::map<double, std::pair<double, int>> at;
        for (const auto& [position, gal_hr] : readings[k]) {
            if (!position) {
                ++result.leftOut;
                continue;
            }
            // A dry reading stays out of the mean: flows 2.0 and 2.4 at position 10, with a dry
            // one there, give the point (10, 2.2) and a triangle at 10.
            if (gal_hr == 0) {
                line.dry.append(*position);
                continue;
            }
            auto& [sum, count] = at[*position];
            sum += gal_hr;
            ++count;
        }
        for (const auto& [position, sum] : at) {
            points.append(QPointF(position, sum.first / sum.second));
        }
    }
    return result;
}

LateralChart::LateralChart(QWidget* parent)
    : QChartView(parent), dry_(new QScatterSeries), x_(new QValueAxis), y_(new QValueAxis) {
    QChart* chart = this->chart();
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(chartMargin, chartMargin, chartMargin, chartMargin));
    x_->setLabelFormat(QStringLiteral("%g"));
    y_->setTitleText(tr("gal/hr"));
    y_->setLabelFormat(QStringLiteral("%.2f"));
    chart->addAxis(x_, Qt::AlignBottom);
    chart->addAxis(y_, Qt::AlignLeft);
    dry_->setName(tr("No water"));
    dry_->setMarkerShape(QScatterSeries::MarkerShapeTriangle);
    dry_->setMarkerSize(10);
    dry_->setColor(Qt::black);
    dry_->setBorderColor(Qt::black);
    chart->addSeries(dry_);
    dry_->attachAxis(x_);
    dry_->attachAxis(y_);
    // The legend of Qt Charts cuts a name that does not fit its row; the view draws its
    // own, in rows, every name whole.
    chart->legend()->setVisible(false);
    legendFont_ = x_->labelsFont();
    setRenderHint(QPainter::Antialiasing, true);
    setAccessibleName(tr("Flow along each lateral"));
}

// model must not be null: it is connected to at once and refresh() dereferences it; refresh runs
// now and again on each analysed signal.
void LateralChart::setModel(const SurveyModel* model) {
    model_ = model;
    connect(model, &SurveyModel::analysed, this, &LateralChart::refresh);
    refresh();
}

QList<QLineSeries*> LateralChart::series() const {
    return series_;
}

QPen LateralChart::pen(int lateral) const {
    const auto k = static_cast<std::size_t>(lateral);
    QPen line(QColor::fromRgb(lineColours[k % lineColours.size()]), 2,
              lineStyles[(k / lineColours.size()) % lineStyles.size()]);
    return line;
}

// lines_ is as of the last refresh; only with positions is model_ read, for the survey's unit.
QString LateralChart::positionTitle() const {
    if (!lines_.byPosition) {
        return tr("Readings on the lateral, in the order measured");
    }
    QString title = tr("Position from the inlet");
    switch (model_->survey().layout.position_unit) {
    case survey::PositionUnit::m:
        title = tr("Position from the inlet (m)");
        break;
    case survey::PositionUnit::ft:
        title = tr("Position from the inlet (ft)");
        break;
    case survey::PositionUnit::number:
        title = tr("Emitter or tree number from the inlet");
        break;
    case survey::PositionUnit::unstated:
        break;
    }
    if (lines_.leftOut > 0) {
        return tr("%1; %n reading(s) without a position not shown", "", lines_.leftOut).arg(title);
    }
    return title;
}

// Series are kept and reused: extras go from the end and missing ones are added, so series_[k]
// always draws lines_.lines[k] with pen(k).
void LateralChart::refresh() {
    lines_ = lateralLines(*model_);
    QChart* chart = this->chart();
    const auto count = lines_.lines.size();
    while (series_.size() > count) {
        QLineSeries* gone = series_.takeLast();
        chart->removeSeries(gone);
        delete gone;
    }
    while (series_.size() < count) {
        auto* line = new QLineSeries;
        line->setPointsVisible(true);
        chart->addSeries(line);
        line->attachAxis(x_);
        line->attachAxis(y_);
        series_.append(line);
    }
    // first makes the first value met the start of each range; with nothing to draw, x is padded
    // out from 0 to 1 and y runs from 0 to 1.
    double left = 0;
    double right = 1;
    double lowest = 0;
    double highest = 0;
    bool first = true;
    QList<double> dry;
    for (qsizetype k = 0; k < count; ++k) {
        const LateralLine& lateral = lines_.lines[k];
        for (const double x : lateral.dry) {
            // Dry places widen the x range only: their y is set later, on the axis foot.
            left = first ? x : std::min(left, x);
            right = first ? x : std::max(right, x);
            first = false;
            dry.append(x);
        }
        QLineSeries* line = series_[k];
        line->setName(lateral.lateral);
        line->setPen(pen(static_cast<int>(k)));
        // replace() only when the points differ, so a refresh that changed nothing on a lateral
        // does not reload its series.
        if (line->points() != lateral.points) {
            line->replace(lateral.points);
        }
        for (const QPointF& point : lateral.points) {
            left = first ? point.x() : std::min(left, point.x());
            right = first ? point.x() : std::max(right, point.x());
            lowest = first ? point.y() : std::min(lowest, point.y());
            highest = std::max(highest, point.y());
            first = false;
        }
    }
    // A little room beyond the first and the last position, so that their points show
    // whole.
    const double pad = right > left ? (right - left) * 0.04 : 1;
    x_->setRange(left - pad, right + pad);
    x_->applyNiceNumbers();
    x_->setTitleText(positionTitle());
    // From a little under the lowest point, not from 0: a drop of a tenth along a lateral
    // shows as a slope, not as a flat line near the top.
    const double span = std::max(highest - lowest, highest * 0.05);
    y_->setRange(std::max(0.0, lowest - span * 0.5), highest > 0 ? highest + span * 0.3 : 1);
    y_->applyNiceNumbers();
    QList<QPointF> foot;
    // Placed at y_->min() once the nice numbers are applied, so the triangles sit on the plot's
    // foot; this needs the y range set first.
    for (const double x : dry) {
        foot.append(QPointF(x, y_->min()));
    }
    if (dry_->points() != foot) {
        dry_->replace(foot);
    }
    if (count == 0) {
        setAccessibleDescription(tr("No used reading has a lateral: there is no line to show."));
    } else {
        setAccessibleDescription(tr("%n lateral(s), each a line of its flow in gal/hr along it.",
                                    "", static_cast<int>(count)));
    }
    layOut(chart->size());
    viewport()->update();
}

void LateralChart::resizeEvent(QResizeEvent* event) {
    // Laid out before the base class handles the resize, so the chart is resized with the new
    // bottom margin already set.
    layOut(viewport()->size());
    QChartView::resizeEvent(event);
}

// Entries fill rows in order: each takes its line (two font heights), the gap and its name plus 1,
// cut to the width; a new row starts when an entry does not fit after what the row holds, but a
// row's first entry always goes in. With width 300, gap 12 and entries of 120, a row holds two
// (252) and the third starts the next.
void LateralChart::layOut(const QSizeF& size) {
    const QFontMetricsF metrics(legendFont_);
    const double width = size.width() - 2 * chartMargin;
    const double height = metrics.height();
    QList<LegendEntry> entries;
    QList<int> rowStarts{0};
    QList<double> rowWidths{0};
    for (const LateralLine& lateral : lines_.lines) {
        const double entry = std::min(
            2 * height + markerGap + metrics.horizontalAdvance(lateral.lateral) + 1, width);
        if (rowWidths.back() > 0 && rowWidths.back() + legendGap + entry > width) {
            rowStarts << static_cast<int>(entries.size());
            rowWidths << 0;
        }
        double& current = rowWidths.back();
        current += (current > 0 ? legendGap : 0) + entry;
        entries.append({lateral.lateral, QRectF(0, 0, entry, height), false});
    }
    // The No water entry comes only when some dry mark is shown, and always last, after every
    // lateral.
    if (dry_->count() > 0) {
        const QString text = dry_->name();
        const double entry =
            std::min(height + markerGap + metrics.horizontalAdvance(text) + 1, width);
        if (rowWidths.back() > 0 && rowWidths.back() + legendGap + entry > width) {
            rowStarts << static_cast<int>(entries.size());
            rowWidths << 0;
        }
        double& current = rowWidths.back();
        current += (current > 0 ? legendGap : 0) + entry;
        entries.append({text, QRectF(0, 0, entry, height), true});
    }
    const double rows = entries.isEmpty() ? 0 : static_cast<double>(rowStarts.size());
    // Rows are stacked upwards from the bottom margin: with two rows the first starts two font
    // heights above it.
    const double top = size.height() - chartMargin - height * rows;
    for (qsizetype row = 0; row < rowStarts.size() && !entries.isEmpty(); ++row) {
        const qsizetype end = row + 1 < rowStarts.size() ? rowStarts[row + 1] : entries.size();
        double x = chartMargin + (width - rowWidths[row]) / 2;
        for (qsizetype k = rowStarts[row]; k < end; ++k) {
            entries[k].rect.moveTopLeft(QPointF(x, top + height * static_cast<double>(row)));
            x += entries[k].rect.width() + legendGap;
        }
    }
    legendEntries_ = entries;
    // The bottom margin keeps the plot above the legend: the rows' height plus two margins,
    // rounded up, or twice the margin with no legend.
    const int legendHeight = qCeil(size.height() - top) + chartMargin;
    chart()->setMargins(QMargins(chartMargin, chartMargin, chartMargin, legendHeight));
}

// Lateral entries come first and in the order of lines_.lines, so pen(k) gives entry k the pen of
// its series; the No water entry, last, takes the other branch.
void LateralChart::drawForeground(QPainter* painter, const QRectF& rect) {
    QChartView::drawForeground(painter, rect);
    painter->save();
    painter->setFont(legendFont_);
    const QFontMetricsF metrics(legendFont_);
    for (qsizetype k = 0; k < legendEntries_.size(); ++k) {
        const LegendEntry& entry = legendEntries_[k];
        const QRectF& at = entry.rect;
        const double middle = at.center().y();
        double marker = 2 * at.height();
        if (entry.noWater) {
            marker = at.height() * 0.7;
            const QRectF square(at.left(), middle - marker / 2, marker, marker);
            QPainterPath triangle;
            triangle.moveTo(square.bottomLeft());
            triangle.lineTo(square.bottomRight());
            triangle.lineTo(square.center().x(), square.top());
            triangle.closeSubpath();
            painter->fillPath(triangle, Qt::black);
        } else {
            painter->setPen(pen(static_cast<int>(k)));
            painter->drawLine(QPointF(at.left(), middle), QPointF(at.left() + marker, middle));
        }
        painter->setPen(palette().color(QPalette::Text));
        const QRectF text(at.left() + marker + markerGap, at.top(), at.width() - marker - markerGap,
                          at.height());
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          metrics.elidedText(entry.text, Qt::ElideRight, text.width() + 1));
    }
    painter->restore();
}
