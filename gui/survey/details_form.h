// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The details beside the readings table, as a group of boxes from details_form.ui: the
// survey's name, place and date, its method with the default container or catch time,
// the rated flow, the flag thresholds and the emitters' type or exponent. Shows what the
// model holds whenever the header changes, and hands each finished edit to the model as
// one undoable step. A box that holds no valid value is put back to what the survey holds
// and problem() says why.
// Does not: remember the method for new surveys (the window's settings do, on
// methodChanged()), show messages itself, or touch the readings.

#include "gui/survey/survey_model.h"
#include "ui_details_form.h"

#include <QGroupBox>
#include <QList>
#include <QPointer>
#include <QString>

class SurveyDetailsForm : public QGroupBox {
    Q_OBJECT

public:
    explicit SurveyDetailsForm(QWidget* parent = nullptr);

    // The survey whose details the boxes show and edit.
    void setModel(SurveyModel* model);
    // The boxes in their tab order, for the window to put after its table.
    [[nodiscard]] QList<QWidget*> boxes() const;
    [[nodiscard]] const Ui::SurveyDetailsForm& ui() const { return ui_; }

signals:
    // A box held no valid value and is back to the survey's: why, in a sentence.
    void problem(const QString& why);
    // The method or its default changed by an edit here.
    void methodChanged();

private:
    void showHeader();
    void edited();

    Ui::SurveyDetailsForm ui_;
    QPointer<SurveyModel> model_;
};
