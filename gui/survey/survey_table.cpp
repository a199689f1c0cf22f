// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/survey/survey_table.h"

#include "gui/survey/survey_model.h"

#include <QHeaderView>
#include <QKeyEvent>

SurveyTable::SurveyTable(QWidget* parent) : QTableView(parent) {
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
}

void SurveyTable::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Enter in the editor: the delegate commits and asks to submit.
    const bool entered = hint == QAbstractItemDelegate::SubmitModelCache;
    QTableView::closeEditor(editor, entered ? QAbstractItemDelegate::NoHint : hint);
    if (entered) {
        goToNextRow();
    }
}

void SurveyTable::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        state() != QAbstractItemView::EditingState && event->modifiers() == Qt::NoModifier) {
        goToNextRow();
        return;
    }
    QTableView::keyPressEvent(event);
}

void SurveyTable::goToNextRow() {
    const auto* survey = qobject_cast<const SurveyModel*>(model());
    if (survey == nullptr) {
        return;
    }
    const int row = std::min(currentIndex().row() + 1, survey->rowCount() - 1);
    setCurrentIndex(survey->index(row, survey->entryColumn()));
}
