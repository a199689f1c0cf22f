// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/survey/summary_view.h"

#include "flow/number_write.h"
#include "gui/common/accessibility.h"
#include "gui/common/isolate.h"
#include "gui/survey/survey_colours.h"
#include "survey/diagnosis.h"
#include "survey/words.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStringList>
#include <QTableWidgetItem>
#include <algorithm>

namespace {

// Every text from the survey library comes as std::string and is shown through this conversion.
QString fromStd(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

SurveySummaryView::SurveySummaryView(QWidget* parent) : QGroupBox(parent) {
    ui_.setupUi(this);
    QFont verdictFont = ui_.verdict->font();
    // A 10-point verdict becomes 18 points.
    verdictFont.setPointSizeF(verdictFont.pointSizeF() * 1.8);
    verdictFont.setBold(true);
    ui_.verdict->setFont(verdictFont);
    QFont captionFont = ui_.lateralCaption->font();
    captionFont.setBold(true);
    ui_.lateralCaption->setFont(captionFont);
    // Seamless within the group: the scrolled part draws no background of its own.
    ui_.summaryScroll->viewport()->setAutoFillBackground(false);
    ui_.summaryScrollContents->setAutoFillBackground(false);
    // Compact, to fit the summary's width at 1366 pixels.
    QFont tableFont = ui_.lateralTable->font();
    // A 10-point table font becomes 9 points.
    tableFont.setPointSizeF(tableFont.pointSizeF() * 0.9);
    ui_.lateralTable->setFont(tableFont);
    QHeaderView* header = ui_.lateralTable->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignCenter);
    // Rows take the height of their contents, which fitLateralTable then adds up.
    ui_.lateralTable->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The lateral section stays hidden until showDiagnosis has a diagnosis to show.
    ui_.lateralSection->hide();
    // A window too narrow for the table scrolls it sideways: the table grows by the bar.
    connect(ui_.lateralTable->horizontalScrollBar(), &QScrollBar::rangeChanged, this,
            &SurveySummaryView::fitLateralTable);
}

void SurveySummaryView::setModel(const SurveyModel* model) {
    if (model_) {
        // Only the old model's connections to this view are cut, so that its analysed signal stops
        // refreshing labels it no longer owns.
        disconnect(model_, nullptr, this, nullptr);
    }
    model_ = model;
    connect(model_, &SurveyModel::analysed, this, &SurveySummaryView::showAnalysis);
    // The labels are filled at once instead of waiting for the next analysis; model must not be
    // null, since showAnalysis reads it.
    showAnalysis();
}

void SurveySummaryView::showAnalysis() {
    // The analysis is read anew each time the model emits analysed, and nothing from an earlier
    // one is kept.
    const survey::Analysis& analysis = model_->analysis();
    const survey::Summary& summary = analysis.summary;
    // One separator, read once, is used by every figure of this pass.
    const std::string separator = model_->separator();
    // The gal/hr figure is converted from the L/hr one, and both are rounded to the same number of
    // places.
    auto flowText = [&](const std::optional<double>& L_hr) {
        if (!L_hr) {
            return tr("not defined");
        }
        return tr("%1 gal/hr (%2 L/hr)")
            .arg(fromStd(flow::fixed_text(survey::gal_hr_from_L_hr(*L_hr), survey::flow_places,
                                          separator)),
                 fromStd(flow::fixed_text(*L_hr, survey::flow_places, separator)));
    };
    // A percentage gets a space before its sign, as in "92.5 %".
    auto percentText = [&](const std::optional<double>& percent) {
        return percent ? fromStd(flow::fixed_text(*percent, survey::percent_places, separator)) +
                             QStringLiteral(" %")
                       : tr("not defined");
    };

    // The verdict takes the rating's colour only when DU_lq and a rating are both defined.
    if (summary.du_lq && summary.rating) {
        // While a reading cannot be used, the verdict says it may change.
        accessibility::showFigure(ui_.verdict, fromStd(survey::verdict_text(summary, separator)));
        QPalette palette = ui_.verdict->palette();
        palette.setColor(QPalette::WindowText, ratingColour(*summary.rating));
        ui_.verdict->setPalette(palette);
    } else {
        accessibility::showFigure(ui_.verdict, tr("DU_lq not defined"));
        // The default palette takes away any rating colour left from an earlier analysis.
        ui_.verdict->setPalette(QPalette());
    }
    accessibility::showFigure(
        ui_.lowQuarter,
        summary.low_quarter_count
            ? tr("Distribution uniformity of the low quarter: %1")
                  .arg(fromStd(survey::low_quarter_text(*summary.low_quarter_count, summary.count)))
            : tr("Distribution uniformity of the low quarter"));

    QString count = QString::number(summary.count);
    // The left-out words follow the count after a comma only when the library returns some text.
    if (const std::string leftOut = survey::left_out_text(summary); !leftOut.empty()) {
        count += QStringLiteral(", ") + fromStd(leftOut);
    }
    // The no-flow count goes on a line of its own, and only when at least one reading gave no
    // flow.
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
        // Notes of the no_rated kind are left out of the list of notes.
        if (note.kind != survey::NoteKind::no_rated) {
            notes << fromStd(note.text);
        }
    }
    const std::string toLookAt =
        survey::to_look_at_text(model_->survey(), analysis, separator, 12,
                                [](const std::string& label) { return isolated(label); });
    accessibility::showFigure(
        ui_.toLookAt, fromStd(survey::to_look_at_caption(analysis.basis) + ": " + toLookAt));
    // The caption is set even when the list is empty, but the label is then hidden.
    ui_.toLookAt->setVisible(!toLookAt.empty());
    // The diagnosis notes follow the analysis notes, and the same diagnosis goes to showDiagnosis.
    const std::optional<survey::Diagnosis> diagnosis = survey::diagnose(model_->survey(), analysis);
    if (diagnosis) {
        for (const std::string& note : survey::diagnosis_notes(*diagnosis, separator)) {
            notes << fromStd(note);
        }
    }
    showDiagnosis(diagnosis);
    accessibility::showFigure(ui_.notes, notes.join(QLatin1Char('\n')));
    ui_.notes->setVisible(!notes.isEmpty());
    // The texts just set change the height the figures need, so the scroll area's minimum is
    // worked out again.
    keepFiguresInSight();
}

// The figures under the verdict scroll only where the window is too low for them: they
// keep the height they need up to keptLines lines, the chart below giving up its room
// first, so that the window still fits a laptop's screen.
void SurveySummaryView::keepFiguresInSight() {
    // With a line spacing of 16 pixels the cap is 320 pixels: contents needing 250 keep all 250,
    // and contents needing 400 get 320 and scroll.
    constexpr int keptLines = 20;
    QWidget* contents = ui_.summaryScrollContents;
    const int width = ui_.summaryScroll->viewport()->width();
    // Wrapped labels need a height that depends on the width, so heightForWidth is used once the
    // viewport has a width; before that, the size hint stands in.
    const int needed = contents->hasHeightForWidth() && width > 0 ? contents->heightForWidth(width)
                                                                  : contents->sizeHint().height();
    ui_.summaryScroll->setMinimumHeight(std::min(needed, keptLines * fontMetrics().lineSpacing()));
}

// A new width changes how the labels wrap, and with it the height they need.
void SurveySummaryView::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    keepFiguresInSight();
}

// The pressure part, the emitter part, the estimated DU and pressure's share, those that
// the pressure readings define, as rivulox-calc survey prints them.
QStringList SurveySummaryView::splitLines(const survey::Diagnosis& diagnosis,
                                          const std::string& separator) {
    const auto percent = [&separator](double value) {
        return fromStd(flow::fixed_text(value, survey::percent_places, separator));
    };
    QStringList lines;
    // The pressure line needs both the DU and the exponent; %n takes the count of pressure
    // readings for the plural, and the exponent has two places.
    if (diagnosis.du_pressure && diagnosis.exponent) {
        lines << tr("Pressure part: DU %1 % from %n pressure reading(s), exponent %2", "",
                    static_cast<int>(diagnosis.pressure_count))
                     .arg(percent(*diagnosis.du_pressure),
                          fromStd(flow::fixed_text(*diagnosis.exponent, 2, separator)));
    }
    if (diagnosis.du_emitters) {
        lines << tr("Emitter part: DU %1 %, each flow corrected to the mean pressure")
                     .arg(percent(*diagnosis.du_emitters));
    }
    if (diagnosis.du_estimated) {
        // The measured DU_lq is shown beside the estimate only when the diagnosis has one.
        lines << (diagnosis.du_lq
                      ? tr("Estimated DU: %1 % (measured DU_lq %2 %)")
                            .arg(percent(*diagnosis.du_estimated), percent(*diagnosis.du_lq))
                      : tr("Estimated DU: %1 %").arg(percent(*diagnosis.du_estimated)));
    }
    if (diagnosis.pressure_share_percent) {
        lines << tr("Pressure's share of the unevenness: %1 %")
                     .arg(percent(*diagnosis.pressure_share_percent));
    }
    return lines;
}

void SurveySummaryView::showDiagnosis(const std::optional<survey::Diagnosis>& diagnosis) {
    // Without a diagnosis the table is emptied and the cause's kept height is released, the only
    // place where that height shrinks.
    if (!diagnosis) {
        ui_.lateralSection->hide();
        ui_.lateralTable->setRowCount(0);
        ui_.cause->setMinimumHeight(0);
        return;
    }
    const std::string separator = model_->separator();
    const auto figure = [&separator](const std::optional<double>& value, int places) {
        return value ? fromStd(flow::fixed_text(*value, places, separator)) : QStringLiteral("-");
    };
    QTableWidget* table = ui_.lateralTable;
    // Items of existing rows are reused and only rows without one get new items, so a new reading
    // does not rebuild the table.
    table->setRowCount(static_cast<int>(diagnosis->laterals.size()));
    int row = 0;
    for (const survey::LateralFigures& lateral : diagnosis->laterals) {
        const QString headToTail =
            lateral.head_to_tail_percent
                ? tr("%1 %").arg(figure(lateral.head_to_tail_percent, survey::percent_places))
                : QStringLiteral("-");
        const QStringList cells = {fromStd(lateral.lateral),
                                   QString::number(lateral.count),
                                   figure(lateral.mean_gal_hr, survey::flow_places),
                                   figure(lateral.percent_of_mean, survey::percent_places),
                                   figure(lateral.du_lq, survey::percent_places),
                                   QString::number(lateral.low_count),
                                   headToTail};
        // The seven cells follow the order of LateralColumn, so the column index also picks the
        // alignment and the cell for the tooltip.
        for (int column = 0; column < cells.size(); ++column) {
            QTableWidgetItem* item = table->item(row, column);
            if (item == nullptr) {
                item = new QTableWidgetItem;
                item->setTextAlignment(column == LateralName ? Qt::AlignLeft | Qt::AlignVCenter
                                                             : Qt::AlignRight | Qt::AlignVCenter);
                table->setItem(row, column, item);
            }
            item->setText(cells[column]);
        }
        // The window's flows are in gal/hr, with L/hr beside them where there is room.
        table->item(row, LateralGalHr)
            ->setToolTip(
                tr("%1 gal/hr (%2 L/hr)")
                    .arg(cells[LateralGalHr], figure(lateral.mean_L_hr, survey::flow_places)));
        ++row;
    }
    // Columns are fitted after every text is in place, since their widths come from those texts.
    fitLateralTable();

    accessibility::showFigure(
        ui_.lateralSpread,
        diagnosis->lateral_spread_percent
            ? tr("Spread of the lateral means: %1 % of the zone's mean")
                  .arg(figure(diagnosis->lateral_spread_percent, survey::percent_places))
            : QString());
    ui_.lateralSpread->setVisible(diagnosis->lateral_spread_percent.has_value());
    const QStringList split = splitLines(*diagnosis, separator);
    accessibility::showFigure(ui_.pressureSplit, split.join(QLatin1Char('\n')));
    ui_.pressureSplit->setVisible(!split.isEmpty());

    // The cause's words come from the survey library as they are.
    QString cause;
    // The usually-done line is added only under a cause, and no cause means an empty, hidden
    // label.
    if (const std::string text = survey::cause_text(*diagnosis, separator); !text.empty()) {
        cause = tr("Cause: %1").arg(fromStd(text));
        if (const std::string done = survey::usually_done_text(diagnosis->cause); !done.empty()) {
            cause += QLatin1Char('\n') + fromStd(done);
        }
    }
    accessibility::showFigure(ui_.cause, cause);
    ui_.cause->setVisible(!cause.isEmpty());
    ui_.lateralSection->show();
    // The space the cause has once taken is kept while the survey has laterals, so that
    // what stands below it does not move up and down with each reading typed.
    if (!cause.isEmpty() && ui_.cause->width() > 0) {
        // The minimum only grows: a cause that needed 60 pixels and then needs 40 keeps 60 until
        // the survey has no laterals.
        ui_.cause->setMinimumHeight(
            std::max(ui_.cause->minimumHeight(), ui_.cause->heightForWidth(ui_.cause->width())));
    }
}

// The table as narrow as its texts and as high as its rows: it fits the summary's width
// at 1366 pixels, and never scrolls up and down inside the summary. The header's own
// widths would leave room for a sort mark that this table never shows.
void SurveySummaryView::fitLateralTable() {
    QTableWidget* table = ui_.lateralTable;
    QHeaderView* header = table->horizontalHeader();
    const QFontMetrics headerMetrics(header->font());
    const QFontMetrics cellMetrics(table->font());
    const int margin = 3;
    // Each column is as wide as its widest header line or cell text, plus 3 pixels; every cell
    // must have an item, which showDiagnosis ensures.
    for (int column = 0; column < table->columnCount(); ++column) {
        int width = 0;
        const QStringList lines =
            table->horizontalHeaderItem(column)->text().split(QLatin1Char('\n'));
        for (const QString& line : lines) {
            width = std::max(width, headerMetrics.horizontalAdvance(line));
        }
        for (int row = 0; row < table->rowCount(); ++row) {
            width =
                std::max(width, cellMetrics.horizontalAdvance(table->item(row, column)->text()));
        }
        table->setColumnWidth(column, width + margin);
    }
    // Header 24, frame 1 and three rows of 20 pixels give 24 + 2 + 60 = 86 pixels.
    table->resizeRowsToContents();
    int height = header->sizeHint().height() + 2 * table->frameWidth();
    for (int row = 0; row < table->rowCount(); ++row) {
        height += table->rowHeight(row);
    }
    // A maximum above 0 means the columns are wider than the viewport, so the bar is shown and
    // gets its own room under the last row; this is why the constructor connects rangeChanged
    // here.
    if (table->horizontalScrollBar()->maximum() > 0) {
        height += table->horizontalScrollBar()->sizeHint().height();
    }
    // A fixed height, so the table never gets a vertical scroll bar of its own.
    table->setFixedHeight(height);
}
