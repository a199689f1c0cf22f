// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/survey/compare_chooser.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// Lists the sameZone paths first and then the otherRecent ones, each as a row the user can tick;
// Compare stays disabled while no row is ticked.
CompareChooser::CompareChooser(const QStringList& sameZone, const QStringList& otherRecent,
                               QWidget* parent)
    : QDialog(parent), list_(new QListWidget(this)) {
    setWindowTitle(tr("Compare With"));
    auto* label = new QLabel(tr("Tick the other surveys of this zone to compare this one with. "
                                "They are shown by date, the earliest first."),
                             this);
    label->setWordWrap(true);
    label->setBuddy(list_);
    list_->setAccessibleName(tr("Surveys to compare with"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setText(tr("&Compare"));
    QPushButton* other = buttons->addButton(tr("&Other File…"), QDialogButtonBox::ActionRole);
    connect(other, &QPushButton::clicked, this, &CompareChooser::addOther);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Ticking or unticking a row emits itemChanged, which checks again whether Compare may be
    // pressed.
    connect(list_, &QListWidget::itemChanged, this, &CompareChooser::updateOk);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(list_, 1);
    layout->addWidget(buttons);
    for (qsizetype i = 0; i < sameZone.size(); ++i) {
        // Only the first sameZone path starts ticked, which the header gives as the newest.
        addFile(sameZone[i], i == 0);
    }
    for (const QString& path : otherRecent) {
        addFile(path, false);
    }
    // When both lists are empty no item ever changes, so this call is what disables Compare at the
    // start.
    updateOk();
    resize(520, 360);
}

void CompareChooser::addFile(const QString& path, bool ticked) {
    // A path that is already listed is not added again; its row is ticked instead, even when
    // ticked is false.
    for (int row = 0; row < list_->count(); ++row) {
        if (list_->item(row)->data(Qt::UserRole).toString() == path) {
            list_->item(row)->setCheckState(Qt::Checked);
            return;
        }
    }
    // The row shows only the file name but keeps the full path under Qt::UserRole, so two files
    // with the same name in different folders stay apart.
    auto* item = new QListWidgetItem(QFileInfo(path).fileName(), list_);
    item->setData(Qt::UserRole, path);
    item->setToolTip(QDir::toNativeSeparators(path));
    // There is no ItemIsEditable flag, so a row can be ticked but not renamed.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void CompareChooser::addOther() {
    const QStringList paths = QFileDialog::getOpenFileNames(
        this, tr("Compare With"), {},
        tr("Surveys (*.rivulox-survey)") + QStringLiteral(";;") + tr("CSV files (*.csv *.txt)") +
            QStringLiteral(";;") + tr("All files (*)"));
    for (const QString& path : paths) {
        // Files picked here are added ticked, and a pick that is already listed becomes ticked.
        addFile(path, true);
    }
    updateOk();
}

// Reads the ticks from the rows themselves and returns the full paths from Qt::UserRole, not the
// shown names.
QStringList CompareChooser::chosen() const {
    QStringList paths;
    for (int row = 0; row < list_->count(); ++row) {
        if (list_->item(row)->checkState() == Qt::Checked) {
            paths.push_back(list_->item(row)->data(Qt::UserRole).toString());
        }
    }
    return paths;
}

void CompareChooser::updateOk() {
    ok_->setEnabled(!chosen().isEmpty());
}
