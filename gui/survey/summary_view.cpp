// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/survey/summary_view.h"

#include "flow/number_write.h"
#include "gui/common/accessibility.h"
#include "gui/common/isolate.h"
#include "gui/survey/survey_colours.h"
#include "survey/words.h"

#include <QStringList>

namespace {

QString fromStd(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

SurveySummaryView::SurveySummaryView(QWidget* parent) : QGroupBox(parent) {
    ui_.setupUi(this);
    QFont verdictFont = ui_.verdict->font();
    verdictFont.setPointSizeF(verdictFont.pointSizeF() * 1.8);
    verdictFont.setBold(true);
    ui_.verdict->setFont(verdictFont);
}

void SurveySummaryView::setModel(const SurveyModel* model) {
    if (model_) {
        disconnect(model_, nullptr, this, nullptr);
    }
    model_ = model;
    connect(model_, &SurveyModel::analysed, this, &SurveySummaryView::showAnalysis);
    showAnalysis();
}

void SurveySummaryView::showAnalysis() {
    const survey::Analysis& analysis = model_->analysis();
    const survey::Summary& summary = analysis.summary;
    const std::string separator = model_->separator();
    auto flowText = [&](const std::optional<double>& L_hr) {
        if (!L_hr) {
            return tr("not defined");
        }
        return tr("%1 gal/hr (%2 L/hr)")
            .arg(fromStd(flow::fixed_text(survey::gal_hr_from_L_hr(*L_hr), survey::flow_places,
                                          separator)),
                 fromStd(flow::fixed_text(*L_hr, survey::flow_places, separator)));
    };
    auto percentText = [&](const std::optional<double>& percent) {
        return percent ? fromStd(flow::fixed_text(*percent, survey::percent_places, separator)) +
                             QStringLiteral(" %")
                       : tr("not defined");
    };

    if (summary.du_lq && summary.rating) {
        // While a reading cannot be used, the verdict says it may change.
        accessibility::showFigure(ui_.verdict, fromStd(survey::verdict_text(summary, separator)));
        QPalette palette = ui_.verdict->palette();
        palette.setColor(QPalette::WindowText, ratingColour(*summary.rating));
        ui_.verdict->setPalette(palette);
    } else {
        accessibility::showFigure(ui_.verdict, tr("DU_lq not defined"));
        ui_.verdict->setPalette(QPalette());
    }
    accessibility::showFigure(
        ui_.lowQuarter,
        summary.low_quarter_count
            ? tr("Distribution uniformity of the low quarter: %1")
                  .arg(fromStd(survey::low_quarter_text(*summary.low_quarter_count, summary.count)))
            : tr("Distribution uniformity of the low quarter"));

    QString count = QString::number(summary.count);
    if (const std::string leftOut = survey::left_out_text(summary); !leftOut.empty()) {
        count += QStringLiteral(", ") + fromStd(leftOut);
    }
    if (summary.no_flow_count > 0) {
        count += QLatin1Char('\n') + fromStd(survey::no_flow_text(summary.no_flow_count));
    }
    accessibility::showFigure(ui_.count, count);
    accessibility::showFigure(ui_.mean, flowText(summary.mean_L_hr));
    accessibility::showFigure(ui_.lowest, flowText(summary.min_L_hr));
    accessibility::showFigure(ui_.highest, flowText(summary.max_L_hr));
    accessibility::showFigure(
        ui_.cv, summary.cv ? fromStd(flow::fixed_text(*summary.cv, survey::cv_places, separator))
                           : tr("not defined"));
    accessibility::showFigure(ui_.us, percentText(summary.us));
    accessibility::showFigure(ui_.cu, percentText(summary.cu));
    accessibility::showFigure(ui_.lowCount, QString::number(summary.low_count));
    accessibility::showFigure(ui_.highCount, QString::number(summary.high_count));
    accessibility::showFigure(ui_.meanRated, percentText(summary.mean_percent_of_rated));

    QStringList notes;
    for (const survey::Note& note : analysis.notes) {
        if (note.kind != survey::NoteKind::no_rated) {
            notes << fromStd(note.text);
        }
    }
    const std::string toLookAt =
        survey::to_look_at_text(model_->survey(), analysis, separator, 12,
                                [](const std::string& label) { return isolated(label); });
    accessibility::showFigure(
        ui_.toLookAt, fromStd(survey::to_look_at_caption(analysis.basis) + ": " + toLookAt));
    ui_.toLookAt->setVisible(!toLookAt.empty());
    accessibility::showFigure(ui_.notes, notes.join(QLatin1Char('\n')));
    ui_.notes->setVisible(!notes.isEmpty());
}
