// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The survey window's clocks for the day in the field, both on the program's own steady
// clock (QElapsedTimer), never the wall clock, which may jump:
// - the stopwatch of the fill-time method: Space on a reading's empty time cell starts
//   it, counting in tenths, large in the status bar and on the cell itself; Space again
//   stops it, enters the seconds (to 0.1 s) in that cell as typed text is entered (one
//   step on the undo stack) and goes on to the next reading's time cell; Esc cancels
//   and enters nothing. The action (a button in the status bar) does the same for a
//   mouse or a touch screen, on the current reading's time cell.
// - the catch timer of the catch method: its action counts the survey's catch time
//   down, large in the status bar, and at the end says so there, in colour, with the
//   system's beep and the window's alert, so that the cups come out on time; the action
//   again stops it.
// Each action is offered in its own method only. Does not: keep any time itself; the
// seconds go into the survey through the model, as a person's typing does.

#include <QElapsedTimer>
#include <QObject>
#include <QPersistentModelIndex>
#include <QString>
#include <QTimer>

class QAction;
class QLabel;
class QMainWindow;
class QToolButton;
class SurveyModel;
class SurveyTable;

class FieldTimers : public QObject {
    Q_OBJECT

public:
    // stopwatch and catchTimer: the window's actions, whose text follows what they do.
    FieldTimers(QMainWindow* window, SurveyTable* table, SurveyModel* model, QAction* stopwatch,
                QAction* catchTimer);

    [[nodiscard]] bool timing() const { return clock_.isValid(); }
    [[nodiscard]] bool catching() const { return catchClock_.isValid(); }
    // What the status bar shows large: the running time, the catch time left, or that
    // the catch time is up; empty when nothing runs.
    [[nodiscard]] QLabel* display() const { return display_; }

signals:
    // The catch time is over: the cups come out now.
    void catchTimeUp();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The time cell the stopwatch may start on: the current one, or (key false, the
    // action) the current reading's; invalid when that already holds a time.
    [[nodiscard]] QModelIndex startCell(bool key) const;
    [[nodiscard]] bool fillTime() const;
    void start(const QModelIndex& cell);
    void stop();
    void cancel(const QString& why);
    void tick();
    void toggleStopwatch();
    void toggleCatchTimer();
    void catchTick();
    void methodChanged();
    // Shows text large in the status bar; warn: in the warning's colours.
    void show(const QString& text, bool warn = false);
    void removeCellDisplay();
    [[nodiscard]] QString seconds(double value) const;

    QMainWindow* window_;
    SurveyTable* table_;
    SurveyModel* model_;
    QAction* stopwatch_;
    QAction* catchTimer_;
    QLabel* display_;
    QToolButton* stopwatchButton_;
    QToolButton* catchButton_;

    QElapsedTimer clock_; // valid while the stopwatch runs
    QPersistentModelIndex cell_;
    QLabel* onCell_ = nullptr; // the running time shown on the timed cell
    QTimer ticks_;

    QElapsedTimer catchClock_; // valid while the catch timer runs
    double catchSeconds_ = 0;
    QTimer catchTicks_;
};
