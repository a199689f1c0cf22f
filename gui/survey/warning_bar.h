// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A warning that stays in sight at the top of a window until what it warns of is over,
// unlike a status-bar note that is gone in seconds. Screen readers hear it as an alert.
// Does not: decide when the warning ends (its owner calls clear()).

#include <QFrame>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;
class QMainWindow;

class WarningBar : public QFrame {
    Q_OBJECT

public:
    // Placed above window's central widget.
    explicit WarningBar(QMainWindow* window);

    void warn(const QString& text);
    // The warning with a button that does what it offers, then clears the warning.
    void offer(const QString& text, const QString& button, const std::function<void()>& act);
    void clear();
    [[nodiscard]] QString text() const;

private:
    QLabel* label_;
    QPushButton* button_;
    std::function<void()> act_;
};
