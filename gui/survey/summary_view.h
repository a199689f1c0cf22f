// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The summary beside the chart: the verdict (DU_lq and its rating, in the rating's
// colour), the low quarter, the count of readings used and left out, the flows, CV, Us,
// CU, the flagged counts and the notes. Shows the model's analysis each time the model
// says it was worked out again, rounded and worded by the survey library (words.h),
// with the user's decimal separator; each figure's screen-reader name follows its text.
// Does not: compute a figure, or edit anything.

#include "gui/survey/survey_model.h"
#include "ui_survey_window.h"

#include <QObject>

class SurveySummaryView : public QObject {
    Q_OBJECT

public:
    // The labels are the window's, from its form.
    SurveySummaryView(const Ui::SurveyWindow& ui, const SurveyModel* model,
                      QObject* parent = nullptr);

private:
    void show();

    const Ui::SurveyWindow& ui_;
    const SurveyModel* model_;
};
