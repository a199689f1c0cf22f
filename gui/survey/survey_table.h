// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The readings table, for the keyboard: a key typed on a cell starts editing it, and
// Enter, in the editor or on a cell, goes on to the next row's measurement cell (the
// seconds, or the mL caught), the way a person reads a stopwatch down a lateral.

#include <QTableView>

class SurveyTable : public QTableView {
    Q_OBJECT

public:
    explicit SurveyTable(QWidget* parent = nullptr);

protected:
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void goToNextRow();
};
