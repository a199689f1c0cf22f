// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Edit > Did Not Fill: the small dialog that records a container that did not fill, as
// what was caught in the time waited. It asks the seconds waited (the survey's give-up
// time unless changed) and the mL caught (0 for a dry cup); OK stays disabled until both
// are numbers that can be used. For a reading already recorded so, it also offers to
// take it back ("It Filled").
// Does not change the survey: the window hands the answer to the model.

#include <QDialog>
#include <QLocale>

class QLineEdit;
class QPushButton;

class DidNotFillDialog : public QDialog {
    Q_OBJECT

public:
    // The numbers shown and read in locale's separator (or ".").
    DidNotFillDialog(const QLocale& locale, double waitedSeconds, double caughtMl,
                     bool alreadyRecorded, QWidget* parent = nullptr);

    // What the person chose: Accepted with the numbers, filledAfterAll(), or rejected.
    [[nodiscard]] double waitedSeconds() const;
    [[nodiscard]] double caughtMl() const;
    [[nodiscard]] bool filledAfterAll() const { return filled_; }

    [[nodiscard]] QLineEdit* secondsBox() const { return seconds_; }
    [[nodiscard]] QLineEdit* caughtBox() const { return caught_; }
    [[nodiscard]] QPushButton* okButton() const { return ok_; }

private:
    void check();
    [[nodiscard]] bool read(const QLineEdit* box, double& value) const;

    QLocale locale_;
    QLineEdit* seconds_;
    QLineEdit* caught_;
    QPushButton* ok_ = nullptr;
    bool filled_ = false;
};
