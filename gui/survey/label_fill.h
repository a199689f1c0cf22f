// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Edit > Laterals and Positions from Labels: the dialog that asks the label pattern
// ("R{lateral}-T{position}-*", offered again from the survey), refuses one that is no
// pattern with the reason beneath the box, and the words that say what filling did.
// Does not change the survey: the window hands the pattern to the model.

#include "survey/label_pattern.h"

#include <QDialog>
#include <QString>
#include <cstddef>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;

class LabelPatternDialog : public QDialog {
    Q_OBJECT

public:
    // pattern: the one shown at first.
    explicit LabelPatternDialog(const QString& pattern, QWidget* parent = nullptr);

    // The pattern read from the box once the dialog was accepted.
    [[nodiscard]] const std::optional<survey::LabelPattern>& pattern() const { return pattern_; }
    [[nodiscard]] QLineEdit* patternBox() const { return box_; }
    [[nodiscard]] QLabel* problemLabel() const { return problem_; }

    void accept() override;

private:
    QLineEdit* box_;
    QLabel* problem_;
    std::optional<survey::LabelPattern> pattern_;
};

// "12 of 14 labels matched R{lateral}-T{position}-*." and, when some did not, the first
// `listed` of those labels, each escaped and cut short, and how many more.
[[nodiscard]] QString labelFillText(const survey::LabelPattern& pattern,
                                    const survey::LabelFill& fill, const survey::Survey& survey,
                                    std::size_t listed = 5);
