// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/survey/compare_view.h"

#include "files/atomic_file.h"
#include "gui/common/isolate.h"
#include "gui/survey/compare_report.h"
#include "gui/survey/survey_colours.h"
#include "gui/survey/survey_model.h"
#include "gui/survey/survey_report.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

namespace {

// The cell can be selected and copied but never edited.
QTableWidgetItem* item(const QString& text) {
    auto* made = new QTableWidgetItem(text);
    made->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return made;
}

// The chart takes no focus, so Tab moves only between the tables, tabs and buttons; the accessible
// name describes the chart to assistive tools.
QChartView* chartView(const QString& name, QWidget* parent) {
    auto* view = new QChartView(parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setAccessibleName(name);
    view->setFocusPolicy(Qt::NoFocus);
    view->setMinimumHeight(240);
    return view;
}

} // namespace

// others_ are read and analysed once, here. Only the open survey in model_ is read again on each
// refresh. Qt::Window makes this a top-level window while parent still owns it.
CompareView::CompareView(SurveyModel* model, std::vector<ZoneSurvey> others, QWidget* parent)
    : QWidget(parent, Qt::Window), model_(model), others_(std::move(others)),
      pending_(new QTimer(this)), heading_(new QLabel(this)), headlines_(new QTableWidget(this)),
      tabs_(new QTabWidget(this)), emitters_(new QTableWidget(this)),
      laterals_(new QTableWidget(this)),
      flowChart_(chartView(tr("Each emitter's flow in each survey"), this)),
      uniformityChart_(chartView(tr("DU_lq over the dates of the surveys"), this)) {
    setWindowTitle(tr("Compare Surveys - Rivulox Survey"));
    resize(1000, 720);
    // otherAnalyses_ is filled in the order of others_, so index o names the same survey in both;
    // refresh relies on this.
    for (const ZoneSurvey& other : others_) {
        otherAnalyses_.push_back(survey::analyse(other.survey));
    }

    heading_->setWordWrap(true);
    heading_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    headlines_->setAccessibleName(tr("The zone's figures in each survey and their change"));
    headlines_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    headlines_->verticalHeader()->hide();
    headlines_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    headlines_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    headlines_->horizontalHeader()->setStretchLastSection(true);
    emitters_->setAccessibleName(tr("The emitters by status, with their figures in each survey"));
    emitters_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    emitters_->verticalHeader()->hide();
    emitters_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    emitters_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Sorting stays off, so the rows keep the status order given by comparisonTexts.
    emitters_->setSortingEnabled(false);
    laterals_->setAccessibleName(tr("Each lateral's mean flow in each survey"));
    laterals_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    laterals_->verticalHeader()->hide();
    laterals_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tabs_->addTab(emitters_, tr("&Emitters by status"));
    tabs_->addTab(laterals_, tr("By &lateral"));
    tabs_->addTab(flowChart_, tr("&Flow by emitter"));
    tabs_->addTab(uniformityChart_, tr("&DU_lq over time"));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* exportButton =
        buttons->addButton(tr("Export PDF &Report…"), QDialogButtonBox::ActionRole);
    QPushButton* printButton = buttons->addButton(tr("&Print…"), QDialogButtonBox::ActionRole);
    QPushButton* closeButton = buttons->addButton(QDialogButtonBox::Close);
    connect(exportButton, &QPushButton::clicked, this, &CompareView::exportPdfAsked);
    connect(printButton, &QPushButton::clicked, this, &CompareView::print);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(headlines_);
    splitter->addWidget(tabs_);
    // tabs_ takes the extra height as the window grows, while headlines_ keeps the minimum height
    // set in showHeadlines.
    splitter->setStretchFactor(1, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading_);
    layout->addWidget(splitter, 1);
    layout->addWidget(buttons);

    // A burst of changes (a paste, an undo of many) is compared once, when it is over.
    pending_->setSingleShot(true);
    // A single-shot timer with no interval fires once control returns to the event loop. Each
    // start() during a burst restarts it, so refresh runs once per burst.
    pending_->setInterval(0);
    connect(pending_, &QTimer::timeout, this, &CompareView::refresh);
    if (model_) {
        // Both a new analysis and a header change restart the timer; qOverload picks the start()
        // that takes no argument.
        connect(model_, &SurveyModel::analysed, pending_, qOverload<>(&QTimer::start));
        connect(model_, &SurveyModel::headerChanged, pending_, qOverload<>(&QTimer::start));
    }
    // The first comparison is built at once, not on the timer, so the window is filled before it
    // is shown.
    refresh();
}

CompareView::~CompareView() = default;

void CompareView::refresh() {
    // A direct call cancels any queued call, which would only repeat this work.
    pending_->stop();
    if (!model_) {
        return; // the survey window is going
    }
    // The open survey is copied into open_, so the pointer to it that order_ keeps stays valid
    // after this returns, even as the model changes.
    open_ = model_->survey();
    std::vector<const survey::Survey*> given{&open_};
    std::vector<const survey::Analysis*> analyses{&model_->analysis()};
    // The open survey has an empty file name, and that is what marks it as "this survey" in the
    // titles below.
    std::vector<QString> files{QString()};
    for (std::size_t o = 0; o < others_.size(); ++o) {
        given.push_back(&others_[o].survey);
        analyses.push_back(&otherAnalyses_[o]);
        files.push_back(others_[o].file);
    }
    // orderByDate returns indices into given. given, analyses and files are indexed alike, so one
    // index picks a survey together with its analysis and its file.
    const std::vector<std::size_t> order = orderByDate(given);
    order_.clear();
    files_.clear();
    std::vector<survey::SurveyWithFigures> compared;
    QStringList titles;
    for (const std::size_t s : order) {
        order_.push_back(given[s]);
        files_.push_back(files[s]);
        compared.push_back({given[s], analyses[s]});
        const QString date = QString::fromStdString(given[s]->details.date);
        // The open survey is titled with its date and "(this survey)", or just "This survey" when
        // it has no date. Any other survey shows its date, or its file name when it has none.
        if (files[s].isEmpty()) {
            titles.push_back(date.isEmpty() ? tr("This survey") : tr("%1 (this survey)").arg(date));
        } else {
            titles.push_back(date.isEmpty() ? QFileInfo(files[s]).fileName() : date);
        }
    }
    // The comparison and its texts are replaced whole, and every table and chart below is rebuilt
    // from them.
    comparison_ = survey::compare(std::span<const survey::SurveyWithFigures>(compared));
    texts_ = comparisonTexts(comparison_, titles, model_->separator());

    const QString zone = QString::fromStdString(open_.details.name).trimmed();
    // The count is order_.size(): the open survey plus each of others_, which picks the plural
    // form.
    heading_->setText(zone.isEmpty() ? tr("%n survey(s) of this zone compared, the earliest first.",
                                          nullptr, static_cast<int>(order_.size()))
                                     : tr("%n survey(s) of %1 compared, the earliest first.",
                                          nullptr, static_cast<int>(order_.size()))
                                           .arg(isolated(zone)));
    showHeadlines();
    showEmitters();
    showLaterals();
    showFlowChart();
    showUniformityChart();
}

void CompareView::showHeadlines() {
    // The columns are the figure, one per survey and the change, hence surveys + 2.
    const auto surveys = static_cast<int>(texts_.titles.size());
    headlines_->clear();
    headlines_->setColumnCount(surveys + 2);
    headlines_->setRowCount(static_cast<int>(texts_.headlines.size()));
    QStringList header{tr("Figure")};
    header += texts_.titles;
    header.push_back(tr("Change, first to last"));
    headlines_->setHorizontalHeaderLabels(header);
    for (int row = 0; row < headlines_->rowCount(); ++row) {
        const ComparisonTexts::Headline& headline = texts_.headlines[static_cast<std::size_t>(row)];
        headlines_->setItem(row, 0, item(headline.figure));
        for (int s = 0; s < surveys; ++s) {
            // QStringList::value gives an empty string for an index past the end, so a short
            // values list leaves blank cells instead of reading out of range.
            headlines_->setItem(row, s + 1, item(headline.values.value(s)));
        }
        // An empty change means at least one survey lacked the figure.
        headlines_->setItem(row, surveys + 1,
                            item(headline.change.isEmpty() ? tr("not defined") : headline.change));
    }
    // Every figure in sight, without scrolling.
    headlines_->resizeRowsToContents();
    // Adds the header's height, the frame above and below, and every row's height, which gives the
    // least height that shows all rows without scrolling.
    int height = headlines_->horizontalHeader()->sizeHint().height() + 2 * headlines_->frameWidth();
    for (int row = 0; row < headlines_->rowCount(); ++row) {
        height += headlines_->rowHeight(row);
    }
    headlines_->setMinimumHeight(height);
}

void CompareView::showEmitters() {
    const auto surveys = static_cast<int>(texts_.titles.size());
    emitters_->clear();
    emitters_->setColumnCount(surveys + 2);
    emitters_->setRowCount(static_cast<int>(texts_.emitters.size()));
    QStringList header{tr("Emitter"), tr("Status")};
    header += texts_.titles;
    emitters_->setHorizontalHeaderLabels(header);
    for (int row = 0; row < emitters_->rowCount(); ++row) {
        const ComparisonTexts::Emitter& emitter = texts_.emitters[static_cast<std::size_t>(row)];
        emitters_->setItem(row, 0, item(emitter.label));
        QTableWidgetItem* status = item(statusName(emitter.status));
        // The status value is kept under Qt::UserRole beside its translated name, so code can
        // compare the status itself instead of its text.
        status->setData(Qt::UserRole, static_cast<int>(emitter.status));
        if (emitter.status == survey::Status::fixed) {
            status->setForeground(ratingColour(survey::Rating::good));
        } else if (emitter.status == survey::Status::newly_low) {
            status->setBackground(meaningTint(Meaning::Low));
        }
        emitters_->setItem(row, 1, status);
        for (int s = 0; s < surveys; ++s) {
            emitters_->setItem(row, s + 2, item(emitter.figures.value(s)));
        }
    }
}

// Shown only when some survey has readings on laterals.
void CompareView::showLaterals() {
    // The tab is hidden while there is no lateral, but the table is still cleared and rebuilt so
    // that no old rows remain.
    const bool shown = !texts_.laterals.empty();
    tabs_->setTabVisible(tabs_->indexOf(laterals_), shown);
    const auto surveys = static_cast<int>(texts_.titles.size());
    laterals_->clear();
    laterals_->setColumnCount(surveys + 1);
    laterals_->setRowCount(static_cast<int>(texts_.laterals.size()));
    QStringList header{tr("Lateral (mean flow)")};
    header += texts_.titles;
    laterals_->setHorizontalHeaderLabels(header);
    for (int row = 0; row < laterals_->rowCount(); ++row) {
        const ComparisonTexts::Lateral& lateral = texts_.laterals[static_cast<std::size_t>(row)];
        laterals_->setItem(row, 0, item(lateral.lateral));
        for (int s = 0; s < surveys; ++s) {
            laterals_->setItem(row, s + 1, item(lateral.means.value(s)));
        }
    }
}

// A bar for each survey beside each other, emitter by emitter; an emitter that a survey
// does not have, or whose reading gives no flow, has no bar there.
void CompareView::showFlowChart() {
    auto* chart = new QChart;
    chart->setTitle(tr("Each emitter's flow in each survey (gal/hr)"));
    // Duplicates are left out of both the labels and the bars, so each bar set holds exactly one
    // value per label.
    auto* series = new QBarSeries;
    QStringList labels;
    for (const survey::EmitterComparison& emitter : comparison_.emitters) {
        if (emitter.status != survey::Status::duplicate) {
            labels.push_back(QString::fromStdString(emitter.label));
        }
    }
    double highest = 0;
    for (std::size_t s = 0; s < comparison_.summaries.size(); ++s) {
        auto* set = new QBarSet(texts_.titles.value(static_cast<int>(s)));
        for (const survey::EmitterComparison& emitter : comparison_.emitters) {
            if (emitter.status == survey::Status::duplicate) {
                continue;
            }
            // readings is indexed by survey like summaries. A missing reading or flow becomes a
            // zero bar, so the set keeps its place against the labels.
            const std::optional<survey::EmitterReading>& reading = emitter.readings[s];
            const double flow =
                reading && reading->flow_gal_hr ? reading->flow_gal_hr.value() : 0.0;
            highest = std::max(highest, flow);
            set->append(flow);
        }
        series->append(set);
    }
    chart->addSeries(series);
    auto* categories = new QBarCategoryAxis;
    categories->append(labels);
    categories->setLabelsAngle(-90);
    chart->addAxis(categories, Qt::AlignBottom);
    series->attachAxis(categories);
    auto* values = new QValueAxis;
    // Leaves a tenth of headroom above the highest bar; for example, 2.0 gal/hr gives an axis from
    // 0 to 2.2. When every flow is zero, the range is 0 to 1 so the axis still spans something.
    values->setRange(0, highest > 0 ? highest * 1.1 : 1.0);
    values->setTitleText(tr("gal/hr"));
    chart->addAxis(values, Qt::AlignLeft);
    series->attachAxis(values);
    chart->legend()->setAlignment(Qt::AlignBottom);
    // setChart releases the old chart without deleting it, so it is deleted here once the new one
    // is in place.
    QChart* old = flowChart_->chart();
    flowChart_->setChart(chart);
    delete old;
}

void CompareView::showUniformityChart() {
    // The line over time is shown only with three or more surveys; otherwise the tab is hidden and
    // the old chart is left as it is.
    const bool shown = comparison_.summaries.size() >= 3;
    tabs_->setTabVisible(tabs_->indexOf(uniformityChart_), shown);
    if (!shown) {
        return;
    }
    auto* chart = new QChart;
    chart->setTitle(tr("DU_lq over the dates of the surveys (%)"));
    auto* series = new QLineSeries;
    series->setName(tr("DU_lq"));
    series->setPointsVisible(true);
    series->setPointLabelsVisible(true);
    series->setPointLabelsFormat(QStringLiteral("@yPoint"));
    for (std::size_t s = 0; s < comparison_.summaries.size(); ++s) {
        // A survey without DU_lq gets no point, so the line joins the points on either side of it.
        if (const std::optional<double>& du = comparison_.summaries[s].du_lq) {
            // x is the survey's index, which puts the point on that survey's title on the category
            // axis. y is rounded to one decimal for its label; for example, 60.24 becomes 602.4,
            // then 602, then 60.2.
            series->append(static_cast<double>(s), std::round(*du * 10) / 10);
        }
    }
    chart->addSeries(series);
    auto* dates = new QBarCategoryAxis;
    dates->append(texts_.titles);
    chart->addAxis(dates, Qt::AlignBottom);
    series->attachAxis(dates);
    auto* percent = new QValueAxis;
    // DU_lq is a percentage, so the axis is fixed from 0 to 100 instead of fitted to the points.
    percent->setRange(0, 100);
    chart->addAxis(percent, Qt::AlignLeft);
    series->attachAxis(percent);
    chart->legend()->hide();
    QChart* old = uniformityChart_->chart();
    uniformityChart_->setChart(chart);
    delete old;
}

QByteArray CompareView::reportPdf() const {
    // Once the model is gone, the default locale picks the paper size.
    const QLocale locale = model_ ? model_->locale() : QLocale();
    // Uses the same trimmed zone name as the window's heading and the texts from the last refresh.
    return comparisonPdf(texts_, QString::fromStdString(open_.details.name).trimmed(),
                         reportPageSize(locale));
}

bool CompareView::exportPdf(const QString& path) {
    try {
        // encodeName turns path into the file system's 8-bit encoding for the std::string
        // interface.
        files::write_file_atomically(QFile::encodeName(path).toStdString(),
                                     reportPdf().toStdString());
    } catch (const std::exception& error) {
        QMessageBox::warning(this, tr("Rivulox Survey"),
                             tr("Cannot write the report \"%1\".\n\n%2")
                                 .arg(isolated(QDir::toNativeSeparators(path)),
                                      QString::fromStdString(error.what())));
        return false;
    }
    return true;
}

void CompareView::exportPdfAsked() {
    // The dialog starts in the home folder with a translated default name. An empty path means the
    // user cancelled, and nothing is written.
    const QString path = QFileDialog::getSaveFileName(this, tr("Export Comparison as PDF"),
                                                      QDir::home().filePath(tr("comparison.pdf")),
                                                      tr("PDF files (*.pdf)"));
    if (!path.isEmpty()) {
        exportPdf(path);
    }
}

void CompareView::print() {
    // The paper size comes from the locale, and the user may change it in the dialog; the report
    // is printed only when the dialog is accepted.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(reportPageSize(model_ ? model_->locale() : QLocale()));
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(tr("Print Comparison"));
    if (dialog.exec() == QDialog::Accepted) {
        printComparison(texts_, QString::fromStdString(open_.details.name).trimmed(), &printer);
    }
}
