// SPDX-License-Identifier: GPL-3.0-or-later
#include "survey_chart.h"

#include "analysis.h"
#include "survey_model.h"

#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsLayout>
#include <QLineSeries>
#include <QPen>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <algorithm>

// Builds the chart, its series and its axes once; refresh afterwards only changes their values and
// visibility.
SurveyChart::SurveyChart(QWidget* parent)
    : QChartView(parent), bars_(new QStackedBarSeries), normal_(new QBarSet(tr("Reading"))),
      low_(new QBarSet(tr("Low"))), high_(new QBarSet(tr("High"))), mean_(new QLineSeries),
      lowQuarter_(new QLineSeries), rated_(new QLineSeries), x_(new QCategoryAxis),
      y_(new QValueAxis) {
    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->setBackgroundRoundness(0);

    normal_->setColor(QColor(0x4a, 0x86, 0xc8));
    low_->setColor(QColor(0xd9, 0x6c, 0x1e));
    high_->setColor(QColor(0x6a, 0x3d, 0x9a));
    // Each set's border takes its fill colour, and the sets join the stacked series in the order
    // normal, low, high, the same order refresh indexes as 0, 1 and 2.
    for (QBarSet* set : {normal_, low_, high_}) {
        set->setBorderColor(set->color());
        bars_->append(set);
    }
    bars_->setBarWidth(0.8);
    chart->addSeries(bars_);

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
    y_->setTitleText(tr("gal/hr"));
    y_->setLabelFormat(QStringLiteral("%.2f"));
    chart->addAxis(x_, Qt::AlignBottom);
    chart->addAxis(y_, Qt::AlignLeft);
    // Bars and lines share both axes, so bar i at x = i lines up under level lines drawn from -0.5
    // to count - 0.5.
    for (QAbstractSeries* series :
         std::initializer_list<QAbstractSeries*>{bars_, mean_, lowQuarter_, rated_}) {
        series->attachAxis(x_);
        series->attachAxis(y_);
    }
    chart->legend()->setAlignment(Qt::AlignBottom);
    setChart(chart);
    setRenderHint(QPainter::Antialiasing, false);
    setAccessibleName(tr("Chart of the readings"));
}

void SurveyChart::setModel(const SurveyModel* model) {
    model_ = model;
    // Every later analysis of the model redraws the chart, and the call below draws the present
    // figures at once; model must not be null.
    connect(model, &SurveyModel::analysed, this, &SurveyChart::refresh);
    refresh();
}

std::vector<const QBarSet*> SurveyChart::barSets() const {
    return {normal_, low_, high_};
}

void SurveyChart::setLevel(QLineSeries* line, const std::optional<double>& gal_hr, int count) {
    // A level with no value is emptied and hidden rather than left at its last height.
    if (!gal_hr) {
        if (line->count() > 0) {
            line->clear();
        }
        line->setVisible(false);
        return;
    }
    // A flat line spanning every bar edge to edge; it is replaced only when its points differ, so
    // an unchanged level causes no redraw.
    const QList<QPointF> points{{-0.5, *gal_hr}, {count - 0.5, *gal_hr}};
    if (line->points() != points) {
        line->replace(points);
    }
    line->setVisible(true);
}

void SurveyChart::refresh() {
    const survey::Analysis& analysis = model_->analysis();
    const std::size_t n = analysis.readings.size();
    std::array<QBarSet*, 3> sets{normal_, low_, high_};

    // For each reading, the set its bar belongs to and its height; a reading not used keeps -1 and
    // shows no bar.
    std::vector<std::pair<int, double>> bars(n, {-1, 0.0});
    double highest = 0;
    // The difference in length counts as changes: shown 10, now 12 gives 2, plus one for each
    // differing bar among the first 10.
    std::size_t changed = n > shown_.size() ? n - shown_.size() : shown_.size() - n;
    for (std::size_t i = 0; i < n; ++i) {
        const survey::ReadingFigures& figures = analysis.readings[i];
        if (figures.used()) {
            // A low flag goes to set 1, a high flag to set 2, anything else to set 0.
            bars[i].first = figures.flag == survey::Flag::low    ? 1
                            : figures.flag == survey::Flag::high ? 2
                                                                 : 0;
            bars[i].second = *figures.flow_gal_hr;
            highest = std::max(highest, bars[i].second);
        }
        if (i < shown_.size() && shown_[i] != bars[i]) {
            ++changed;
        }
    }

    // Each change of a bar set redraws that set: a few bars are replaced one by one,
    // many (a survey opened, rows inserted above) are given as whole lists at once.
    constexpr std::size_t fewBars = 32;
    if (changed > fewBars) {
        std::array<QList<qreal>, 3> values;
        for (QList<qreal>& list : values) {
            // Each set holds n values, with a zero wherever a bar belongs to another set, so each
            // stacked column shows only one nonzero part.
            list.fill(0.0, static_cast<qsizetype>(n));
        }
        for (std::size_t i = 0; i < n; ++i) {
            if (bars[i].first >= 0) {
                values[static_cast<std::size_t>(bars[i].first)][static_cast<qsizetype>(i)] =
                    bars[i].second;
            }
        }
        for (std::size_t k = 0; k < sets.size(); ++k) {
            // Each set is emptied and refilled whole, so its bars change in one step rather than
            // one replace each.
            sets[k]->remove(0, sets[k]->count());
            sets[k]->append(values[k]);
        }
    } else if (changed > 0) {
        // Fewer readings: the surplus bars are cut from the end of every set.
        if (shown_.size() > n) {
            for (QBarSet* set : sets) {
                set->remove(static_cast<int>(n), static_cast<int>(shown_.size() - n));
            }
            shown_.resize(n);
        } else if (shown_.size() < n) {
            // More readings: every set is padded with zeros, and shown_ with -1 entries, so the
            // loop below fills in each new bar.
            const QList<qreal> zeros(static_cast<qsizetype>(n - shown_.size()), 0.0);
            for (QBarSet* set : sets) {
                set->append(zeros);
            }
            shown_.resize(n, {-1, 0.0});
        }
        for (std::size_t i = 0; i < n; ++i) {
            const std::pair<int, double>& was = shown_[i];
            const std::pair<int, double>& bar = bars[i];
            if (was == bar) {
                continue;
            }
            const auto index = static_cast<int>(i);
            // A bar moving to another set, or to none, is zeroed in its old set first so the
            // column does not stack two heights.
            if (was.first >= 0 && was.first != bar.first) {
                sets[static_cast<std::size_t>(was.first)]->replace(index, 0);
            }
            if (bar.first >= 0) {
                sets[static_cast<std::size_t>(bar.first)]->replace(index, bar.second);
            }
        }
    }
    // shown_ now matches what the sets display.
    shown_ = std::move(bars);

    const survey::Summary& summary = analysis.summary;
    const int count = static_cast<int>(n);
    // Summary levels are in L/hr, while the chart is in gal/hr; a missing level stays missing.
    auto gal_hr = [](const std::optional<double>& L_hr) -> std::optional<double> {
        return L_hr ? std::optional(survey::gal_hr_from_L_hr(*L_hr)) : std::nullopt;
    };
    setLevel(mean_, gal_hr(summary.mean_L_hr), count);
    setLevel(lowQuarter_, gal_hr(summary.low_quarter_mean_L_hr), count);
    const auto& rated = model_->survey().details.rated;
    const std::optional<double> ratedGalHr =
        rated ? std::optional(survey::gal_hr_from_L_hr(rated->L_hr())) : std::nullopt;
    setLevel(rated_, ratedGalHr, count);
    // The rated flow widens the scale so its line stays inside the plot.
    if (ratedGalHr) {
        highest = std::max(highest, *ratedGalHr);
    }

    // At least one bar wide: no readings gives -0.5 to 0.5.
    x_->setRange(-0.5, std::max(count, 1) - 0.5);
    // Labels are rebuilt only when the count of readings changes.
    if (labelled_ != count) {
        // Reading k's bar stands at k - 1: about ten numbers, 1, 1 + step, ...
        for (const QString& label : x_->categoriesLabels()) {
            x_->remove(label);
        }
        // About ten labels: 25 readings give a step of 3, so the labels read 1, 4, …, 25; 5
        // readings give a step of 1.
        const int step = std::max(1, (count + 9) / 10);
        for (int k = 1; k <= count; k += step) {
            x_->append(QString::number(k), k - 1);
        }
        labelled_ = count;
    }
    // 15% headroom above the tallest bar or rated flow; with nothing above zero, the axis runs
    // from 0 to 1.
    y_->setRange(0, highest > 0 ? highest * 1.15 : 1);
    y_->applyNiceNumbers();
}
