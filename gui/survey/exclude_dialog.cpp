// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/survey/exclude_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ExcludeDialog::ExcludeDialog(int row, QWidget* parent) : QDialog(parent), reason_(new QLineEdit) {
    // row counts from 0 and the title from 1: row 0 shows as "Exclude Reading 1".
    setWindowTitle(tr("Exclude Reading %1").arg(row + 1));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(tr("&Why is this reading left out? (for example: cup knocked over)"));
    reason_->setAccessibleName(tr("Why the reading is left out"));
    label->setBuddy(reason_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    layout->addWidget(label);
    layout->addWidget(reason_);
    layout->addWidget(buttons);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    // OK starts disabled for the empty box; the lambda enables it only for text that is not blank
    // once trimmed, so spaces alone keep it off.
    ok->setEnabled(false);
    connect(reason_, &QLineEdit::textChanged, ok,
            [ok](const QString& text) { ok->setEnabled(!text.trimmed().isEmpty()); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QString ExcludeDialog::reason() const {
    // Trimmed the same way as the check that enabled OK, so an accepted dialog gives a reason that
    // is not empty.
    return reason_->text().trimmed();
}
