// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// File > Lay Out Block: the dialog that asks the block's laterals ("R1-R5"), the positions
// sampled along each (listed, or a number of them spread evenly from an inlet position to
// an end position), their unit and the emitters at each position ("N, S"), and says as
// they are typed how many readings they make and their first and last labels, or what is
// wrong, beneath the boxes; OK stays disabled while something is. The texts are read and
// expanded by the survey library (block_layout.h). Does not change the survey: the window
// starts a new one from laidOut().

#include "survey/block_layout.h"

#include <QDialog>
#include <QLocale>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

class BlockLayoutDialog : public QDialog {
    Q_OBJECT

public:
    // Numbers shown and read in locale's separator (or ".").
    explicit BlockLayoutDialog(const QLocale& locale, QWidget* parent = nullptr);

    // The readings and the layout the boxes give; error set while they give none.
    [[nodiscard]] const survey::LaidOut& laidOut() const { return laidOut_; }

    [[nodiscard]] QLineEdit* lateralsBox() const { return laterals_; }
    [[nodiscard]] QLineEdit* positionsBox() const { return positions_; }
    [[nodiscard]] QRadioButton* spreadButton() const { return spread_; }
    [[nodiscard]] QSpinBox* countBox() const { return count_; }
    [[nodiscard]] QLineEdit* inletBox() const { return inlet_; }
    [[nodiscard]] QLineEdit* endBox() const { return end_; }
    [[nodiscard]] QComboBox* unitBox() const { return unit_; }
    [[nodiscard]] QLineEdit* emittersBox() const { return emitters_; }
    [[nodiscard]] QLabel* summaryLabel() const { return summary_; }
    [[nodiscard]] QPushButton* okButton() const { return ok_; }

private:
    // Reads the boxes again, and says what they make.
    void update();
    [[nodiscard]] survey::LaidOut layOut(QString& lateralsText) const;
    [[nodiscard]] survey::PositionUnit unit() const;

    QLocale locale_;
    QLineEdit* laterals_;
    QLabel* lateralsSaid_;
    QRadioButton* listed_;
    QRadioButton* spread_;
    QLineEdit* positions_;
    QSpinBox* count_;
    QLineEdit* inlet_;
    QLineEdit* end_;
    QComboBox* unit_;
    QLineEdit* emitters_;
    QLabel* summary_;
    QFormLayout* form_;
    QPushButton* ok_ = nullptr;
    survey::LaidOut laidOut_;
};
