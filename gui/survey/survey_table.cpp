// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/survey/survey_table.h"

#include "gui/survey/pressure_model.h"
#include "gui/survey/survey_model.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>
#include <vector>

// Cells start editing on any typed key, a double click or the platform's edit key. Single cells
// are selected and extended, so copying and clearing can cover a block of them.
SurveyTable::SurveyTable(QWidget* parent) : QTableView(parent) {
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Every row has one fixed height, the font's line plus 8 pixels, and never resizes to fit its
    // content.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
}

// Does nothing unless an editor is open on the current cell. The editor's text reaches the model
// through commitData before the editor closes. Because of that order, whatever the caller does
// next sees the typed value.
void SurveyTable::finishEditing() {
    if (state() != QAbstractItemView::EditingState) {
        return;
    }
    const QModelIndex at = currentIndex();
    QWidget* editor = indexWidget(at);
    if (editor == nullptr) {
        return;
    }
    commitData(editor);
    // Calls the base class directly, not this class's closeEditor, with NoHint. Closing here
    // therefore never moves on to the next row the way Enter does.
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    // A new reading typed into the new row keeps the cursor on it.
    if (currentIndex() != at && at.isValid()) {
        setCurrentIndex(at);
    }
}

// A Tab from the editor arrives with EditNextItem or EditPreviousItem and is passed on unchanged.
// Only Enter's SubmitModelCache becomes NoHint for the base class, and then goToNextRow moves the
// cursor down.
void SurveyTable::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Enter in the editor: the delegate commits and asks to submit.
    const bool entered = hint == QAbstractItemDelegate::SubmitModelCache;
    QTableView::closeEditor(editor, entered ? QAbstractItemDelegate::NoHint : hint);
    if (entered) {
        goToNextRow();
    }
}

void SurveyTable::keyPressEvent(QKeyEvent* event) {
    // Enter or Return on a cell with no editor open and no modifier goes down a row. With a
    // modifier, or while editing, the base class handles the key; the editor's own Enter comes
    // back through closeEditor.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        state() != QAbstractItemView::EditingState && event->modifiers() == Qt::NoModifier) {
        goToNextRow();
        return;
    }
    QTableView::keyPressEvent(event);
}

// Only Tab and Shift+Tab on a SurveyModel take this path. The order is built from the visible
// columns among Emitter, the entry column, the other measurement column, Lateral, Position and
// Note. For example, with Seconds as entry and the places hidden, the order is Emitter, Seconds,
// Entry, Note.
QModelIndex SurveyTable::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const auto* survey = qobject_cast<const SurveyModel*>(model());
    const QModelIndex at = currentIndex();
    if (survey == nullptr || !at.isValid() || (action != MoveNext && action != MovePrevious)) {
        return QTableView::moveCursor(action, modifiers);
    }
    const int entry = survey->entryColumn();
    const int other = entry == SurveyModel::Seconds ? SurveyModel::Entry : SurveyModel::Seconds;
    std::vector<int> order;
    for (const int column : {int(SurveyModel::Emitter), entry, other, int(SurveyModel::Lateral),
                             int(SurveyModel::Position), int(SurveyModel::Note)}) {
        if (!isColumnHidden(column)) {
            order.push_back(column);
        }
    }
    const auto found = std::find(order.begin(), order.end(), at.column());
    // A column outside the order, such as the flag or a computed figure, keeps the base class's
    // movement.
    if (found == order.end()) {
        return QTableView::moveCursor(action, modifiers);
    }
    const int row = at.row();
    // The new row and the reading just typed into it keep Tab to themselves.
    const bool ownRow = row >= survey->rowCount() - 2;
    const int position = static_cast<int>(found - order.begin());
    const int next = position + (action == MoveNext ? 1 : -1);
    const int last = static_cast<int>(order.size()) - 1;
    if (next >= 0 && next <= last) {
        return survey->index(row, order[static_cast<std::size_t>(next)]);
    }
    // In those last two rows, going past either end wraps within the same row: Tab from the last
    // column returns to the first, and Shift+Tab from the first goes to the last.
    if (ownRow) {
        return survey->index(row, order[next < 0 ? static_cast<std::size_t>(last) : 0]);
    }
    // Elsewhere, Tab past the last column goes to the next row's first column. Shift+Tab before
    // the first column goes to the previous row's last column; on row 0 it stays where it is.
    if (next > last) {
        return survey->index(row + 1, order.front());
    }
    return row > 0 ? survey->index(row - 1, order.back()) : at;
}

void SurveyTable::goToNextRow() {
    const QAbstractItemModel* items = model();
    if (items == nullptr) {
        return;
    }
    // The column stays where it is for any model other than these two.
    int column = currentIndex().column();
    if (const auto* survey = qobject_cast<const SurveyModel*>(items)) {
        column = survey->entryColumn();
    } else if (qobject_cast<const PressureModel*>(items) != nullptr) {
        column = PressureModel::PressureColumn;
    }
    // Clamped to the last row, so Enter there keeps the cursor on it. With no current cell, row()
    // is -1 and the cursor goes to row 0.
    const int row = std::min(currentIndex().row() + 1, items->rowCount() - 1);
    setCurrentIndex(items->index(row, column));
}
