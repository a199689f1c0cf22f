// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Edit > Exclude Reading: the small dialog that asks why a reading is left out ("cup
// knocked over"). OK stays disabled until a reason is typed, so that every reading left
// out says why.
// Does not change the survey: the window hands the reason to the model.

#include <QDialog>
#include <QString>

class QLineEdit;

class ExcludeDialog : public QDialog {
    Q_OBJECT

public:
    // row: the reading's place in the table, from 0, named in the title.
    explicit ExcludeDialog(int row, QWidget* parent = nullptr);

    // The reason typed, trimmed; empty when none was.
    [[nodiscard]] QString reason() const;

private:
    QLineEdit* reason_;
};
