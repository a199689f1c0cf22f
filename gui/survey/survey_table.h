// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The readings table, for the keyboard: a key typed on a cell starts editing it, and
// Enter, in the editor or on a cell, goes on to the next row's measurement cell (the
// seconds, or the mL caught), the way a person reads a stopwatch down a lateral. Tab and
// Shift+Tab go through a row's entries, its measurement right after its label (label,
// Tab, time, Enter is one reading), the lateral and position (where they show) after it;
// in the new row they stay in it, so that what is typed there makes one reading.
// The pressures table (pressure_model.h) is one too: there Enter goes on to the next
// row's pressure, and Tab through the columns in their order.

#include <QTableView>

class SurveyTable : public QTableView {
    Q_OBJECT

public:
    explicit SurveyTable(QWidget* parent = nullptr);

    // An open editor's text handed to the model and the editor closed, before an action
    // on the current reading.
    void finishEditing();
    // A cell's editor is open: keys go to it.
    [[nodiscard]] bool editing() const { return state() == QAbstractItemView::EditingState; }

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void goToNextRow();
};
