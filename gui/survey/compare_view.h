// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The comparison window: the survey open in the survey window beside other surveys of
// its zone, by date. It shows the zone's figures side by side with their change, each
// emitter's flow in each survey as a chart, the emitters by status with their figures,
// each lateral's mean flow when the surveys have laterals, and DU_lq over the dates when there are
// three surveys or more; it prints and exports as a PDF report. It follows the open survey: after
// each change it compares again.

#include "gui/survey/compare_texts.h"
#include "gui/survey/zone_surveys.h"
#include "survey/analysis.h"
#include "survey/compare.h"

#include <QPointer>
#include <QWidget>
#include <vector>

class QChartView;
class QLabel;
class QTableWidget;
class QTabWidget;
class QTimer;
class SurveyModel;

class CompareView : public QWidget {
    Q_OBJECT

public:
    // others: at least one, read from their files.
    CompareView(SurveyModel* model, std::vector<ZoneSurvey> others, QWidget* parent = nullptr);
    ~CompareView() override;

    // What is shown, for a test to read: the surveys in the order compared (the open one
    // has an empty file), and the comparison and its words.
    [[nodiscard]] const std::vector<const survey::Survey*>& surveys() const { return order_; }
    [[nodiscard]] const survey::Comparison& comparison() const { return comparison_; }
    [[nodiscard]] const ComparisonTexts& texts() const { return texts_; }
    [[nodiscard]] QTableWidget* headlineTable() const { return headlines_; }
    [[nodiscard]] QTableWidget* emitterTable() const { return emitters_; }
    [[nodiscard]] QTableWidget* lateralTable() const { return laterals_; }
    [[nodiscard]] QChartView* flowChart() const { return flowChart_; }
    [[nodiscard]] QChartView* uniformityChart() const { return uniformityChart_; }

    // The report as the bytes of a PDF file.
    [[nodiscard]] QByteArray reportPdf() const;
    bool exportPdf(const QString& path);

public slots:
    // Compares again now, with the open survey as it is.
    void refresh();

private:
    void showHeadlines();
    void showEmitters();
    void showLaterals();
    void showFlowChart();
    void showUniformityChart();
    void exportPdfAsked();
    void print();

    QPointer<SurveyModel> model_;
    std::vector<ZoneSurvey> others_;
    std::vector<survey::Analysis> otherAnalyses_; // each other survey's, worked out once
    survey::Survey open_;                         // the open survey as last compared
    std::vector<const survey::Survey*> order_;
    std::vector<QString> files_; // of order_
    survey::Comparison comparison_;
    ComparisonTexts texts_;
    QTimer* pending_;
    QLabel* heading_;
    QTableWidget* headlines_;
    QTabWidget* tabs_;
    QTableWidget* emitters_;
    QTableWidget* laterals_;
    QChartView* flowChart_;
    QChartView* uniformityChart_;
};
