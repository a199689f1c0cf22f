// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The details beside the readings table: the survey's name, place and date, its method
// with the default container or catch time, the rated flow and the flag thresholds.
// Shows what the model holds whenever the header changes, and hands each finished edit
// to the model as one undoable step. A box that holds no valid value is put back to
// what the survey holds and problem() says why.
// Does not: remember the method for new surveys (the window's settings do, on
// methodChanged()), show messages itself, or touch the readings.

#include "gui/survey/survey_model.h"
#include "ui_survey_window.h"

#include <QObject>
#include <QString>

class SurveyDetailsForm : public QObject {
    Q_OBJECT

public:
    // The boxes are the window's, from its form; the form watches and edits model.
    SurveyDetailsForm(const Ui::SurveyWindow& ui, SurveyModel* model, QObject* parent = nullptr);

signals:
    // A box held no valid value and is back to the survey's: why, in a sentence.
    void problem(const QString& why);
    // The method or its default changed by an edit here.
    void methodChanged();

private:
    void show();
    void edited();

    const Ui::SurveyWindow& ui_;
    SurveyModel* model_;
};
