// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The summary beside the chart, as a group of labels from summary_view.ui: the verdict
// (DU_lq and its rating, in the rating's colour), the low quarter, the count of readings
// used and left out, the flows, CV, Us, CU, the flagged counts and the notes. Shows the
// model's analysis each time the model says it was worked out again, rounded and worded
// by the survey library (words.h), with the user's decimal separator; each figure's
// screen-reader name follows its text. When readings have a lateral, the figures of each
// lateral, the spread between them and the likely cause with what is usually done
// (diagnosis.h), as rivulox-calc survey prints them; hidden when none has.
// Does not: compute a figure, or edit anything.

#include "gui/survey/survey_model.h"
#include "survey/diagnosis.h"
#include "ui_summary_view.h"

#include <QGroupBox>
#include <QPointer>
#include <optional>

class SurveySummaryView : public QGroupBox {
    Q_OBJECT

public:
    explicit SurveySummaryView(QWidget* parent = nullptr);

    // The survey whose figures the labels show.
    void setModel(const SurveyModel* model);
    [[nodiscard]] const Ui::SurveySummaryView& ui() const { return ui_; }

    // The lines of the split by pressure that the diagnosis defines, in words.
    [[nodiscard]] static QStringList splitLines(const survey::Diagnosis& diagnosis,
                                                const std::string& separator);

    // The per-lateral table's columns.
    enum LateralColumn {
        LateralName,
        LateralCount,
        LateralGalHr,
        LateralPercent,
        LateralDu,
        LateralLow,
        LateralHeadToTail
    };

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showAnalysis();
    void keepFiguresInSight();
    void showDiagnosis(const std::optional<survey::Diagnosis>& diagnosis);
    void fitLateralTable();

    Ui::SurveySummaryView ui_;
    QPointer<const SurveyModel> model_;
};
