// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/survey/field_timers.h"

#include "gui/common/accessibility.h"
#include "gui/survey/survey_colours.h"
#include "gui/survey/survey_model.h"
#include "gui/survey/survey_table.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// One update every tenth of a second, as fine as the stopwatch shows and enters.
constexpr int tickMs = 100;

// The seconds to a tenth, as the stopwatch shows and enters them: 31449 ms -> 31.4.
double tenths(qint64 ms) {
    // Rounds to the nearest tenth, halves away from zero: 31450 ms gives 31.5, and 40 ms gives 0,
    // which stop refuses to enter.
    return std::round(static_cast<double>(ms) / 100.0) / 10.0;
}

} // namespace

// Parented to the window, so it is deleted with the window. The display and both buttons are made
// as children of the window, then placed in its status bar.
FieldTimers::FieldTimers(QMainWindow* window, SurveyTable* table, SurveyModel* model,
                         QAction* stopwatch, QAction* catchTimer)
    : QObject(window), window_(window), table_(table), model_(model), stopwatch_(stopwatch),
      catchTimer_(catchTimer), display_(new QLabel(window)),
      stopwatchButton_(new QToolButton(window)), catchButton_(new QToolButton(window)) {
    display_->setObjectName(QStringLiteral("timerDisplay"));
    display_->setAccessibleName(tr("Timer"));
    QFont large = display_->font();
    large.setPointSizeF(large.pointSizeF() * 1.6);
    large.setBold(true);
    display_->setFont(large);
    display_->setMargin(2);
    display_->hide();
    for (QToolButton* button : {stopwatchButton_, catchButton_}) {
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        QFont font = button->font();
        font.setPointSizeF(font.pointSizeF() * 1.2);
        button->setFont(font);
    }
    stopwatchButton_->setDefaultAction(stopwatch_);
    catchButton_->setDefaultAction(catchTimer_);
    // Named as they read, "Start Timing (Space)" or "Stop Timing (Space)".
    for (auto [button, action] :
         {std::pair{stopwatchButton_, stopwatch_}, std::pair{catchButton_, catchTimer_}}) {
        // The accessible name is set now and again on every change of the action, since starting
        // and stopping rewrite its text.
        button->setAccessibleName(action->iconText());
        connect(action, &QAction::changed, button, [button = button, action = action] {
            button->setAccessibleName(action->iconText());
        });
    }
    window_->statusBar()->addPermanentWidget(display_);
    window_->statusBar()->addPermanentWidget(stopwatchButton_);
    window_->statusBar()->addPermanentWidget(catchButton_);

    ticks_.setInterval(tickMs);
    catchTicks_.setInterval(tickMs);
    connect(&ticks_, &QTimer::timeout, this, &FieldTimers::tick);
    connect(&catchTicks_, &QTimer::timeout, this, &FieldTimers::catchTick);
    connect(stopwatch_, &QAction::triggered, this, &FieldTimers::toggleStopwatch);
    connect(catchTimer_, &QAction::triggered, this, &FieldTimers::toggleCatchTimer);
    // A running stopwatch is cancelled before the reset, while its cell widget can still be
    // removed by index. The catch timer is left to methodChanged after the reset.
    connect(model_, &SurveyModel::modelAboutToBeReset, this, [this] {
        if (timing()) {
            cancel(tr("The stopwatch stopped with the survey: nothing was entered."));
        }
    });
    connect(model_, &SurveyModel::modelReset, this, [this] {
        methodChanged();
        if (!timing() && !catching()) {
            display_->hide(); // a catch time that was up is old news in another survey
        }
    });
    connect(model_, &SurveyModel::headerChanged, this, &FieldTimers::methodChanged);
    // Space and Esc are caught here before the table acts on them.
    table_->installEventFilter(this);
    // Called once here so that only the current method's action and button are shown from the
    // start.
    methodChanged();
}

bool FieldTimers::fillTime() const {
    return model_->survey().method.kind == survey::MethodKind::fill_time;
}

QString FieldTimers::seconds(double value) const {
    // One fixed decimal in the model's locale: 1234.5 shows as "1234,5" where the comma is the
    // decimal point.
    QLocale plain = model_->locale(); // "1234.5", never "1,234.5", when typed back
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(value, 'f', 1);
}

bool FieldTimers::eventFilter(QObject* watched, QEvent* event) {
    // Keys pressed while a cell is being edited go to the editor untouched, so Space types a space
    // there.
    if (watched != table_ || event->type() != QEvent::KeyPress || table_->editing()) {
        return QObject::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    // The keypad flag is ignored so either Space counts. Shift or Ctrl with Space passes through
    // to the table.
    const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (key->key() == Qt::Key_Space && plain) {
        if (timing()) {
            stop();
            return true;
        }
        // Space starts the stopwatch only on an empty time cell; anywhere else it goes on to the
        // table as usual.
        if (const QModelIndex cell = startCell(true); cell.isValid()) {
            start(cell);
            return true;
        }
    } else if (key->key() == Qt::Key_Escape && timing()) {
        cancel(tr("The stopwatch was cancelled: nothing was entered."));
        return true;
    }
    return QObject::eventFilter(watched, event);
}

QModelIndex FieldTimers::startCell(bool key) const {
    const QModelIndex at = table_->currentIndex();
    // Only the fill-time method has a stopwatch. From a key, the current cell must be the time
    // cell itself. From the action, any cell picks the time cell of its row.
    if (!fillTime() || !at.isValid() || (key && at.column() != SurveyModel::Seconds)) {
        return {};
    }
    const QModelIndex cell = model_->index(at.row(), SurveyModel::Seconds);
    const bool empty = model_->data(cell, Qt::EditRole).toString().isEmpty();
    // The cell must be editable and empty, so the stopwatch never overwrites a time already
    // entered.
    return (model_->flags(cell) & Qt::ItemIsEditable) && empty ? cell : QModelIndex();
}

void FieldTimers::toggleStopwatch() {
    if (timing()) {
        stop();
        return;
    }
    // Any open editor is finished before startCell checks whether the time cell is empty.
    table_->finishEditing();
    const QModelIndex cell = startCell(false);
    if (!cell.isValid()) {
        window_->statusBar()->showMessage(
            tr("Choose a reading whose time is still empty, then start timing."), 8000);
        return;
    }
    start(cell);
}

void FieldTimers::start(const QModelIndex& cell) {
    // The stopwatch and the catch timer share the large display, so a running catch timer is
    // stopped first.
    if (catching()) {
        toggleCatchTimer();
    }
    // cell_ is a persistent index, so removing the row invalidates it; tick and stop check for
    // that.
    cell_ = cell;
    table_->setCurrentIndex(cell);
    table_->setFocus(); // Space, from the button too, goes on to the table
    // The label is made without a parent; setIndexWidget hands it to the table.
    onCell_ = new QLabel;
    onCell_->setAutoFillBackground(true);
    QPalette colours = onCell_->palette();
    colours.setColor(QPalette::Window, warningBackground());
    colours.setColor(QPalette::WindowText, warningTextColour());
    onCell_->setPalette(colours);
    QFont bold = onCell_->font();
    bold.setBold(true);
    onCell_->setFont(bold);
    onCell_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    onCell_->setFocusPolicy(Qt::NoFocus);
    table_->setIndexWidget(cell, onCell_);
    stopwatch_->setText(tr("Stop &Timing (Space)"));
    clock_.start();
    ticks_.start();
    // One tick at once, so 0.0 s shows without waiting for the first 100 ms.
    tick();
}

void FieldTimers::tick() {
    // Checked on every tick, so removing the reading cancels the stopwatch within a tenth of a
    // second.
    if (!cell_.isValid()) {
        cancel(tr("The reading being timed was removed: nothing was entered."));
        return;
    }
    const QString shown = tr("%1 s").arg(seconds(tenths(clock_.elapsed())));
    if (onCell_ != nullptr) {
        onCell_->setText(shown);
    }
    show(tr("Reading %1: %2").arg(cell_.row() + 1).arg(shown));
}

// While the cell is valid, the table drops the label by its index. Once the cell is gone, the
// label is deleted later instead. Either way onCell_ is cleared.
void FieldTimers::removeCellDisplay() {
    if (cell_.isValid()) {
        table_->setIndexWidget(cell_, nullptr); // and deleted
    } else if (onCell_ != nullptr) {
        onCell_->deleteLater();
    }
    onCell_ = nullptr;
}

// The shared teardown of the stopwatch. stop uses it too, with an empty message, before showing
// its own.
void FieldTimers::cancel(const QString& why) {
    ticks_.stop();
    clock_.invalidate();
    removeCellDisplay();
    cell_ = QPersistentModelIndex();
    stopwatch_->setText(tr("Start &Timing (Space)"));
    display_->hide();
    window_->statusBar()->showMessage(why, 8000);
}

void FieldTimers::stop() {
    // The time and the cell are read before cancel clears both.
    const double value = tenths(clock_.elapsed());
    const QModelIndex cell = cell_;
    cancel({});
    if (!cell.isValid()) {
        window_->statusBar()->showMessage(
            tr("The reading being timed was removed: nothing was entered."), 8000);
        return;
    }
    // Anything under 50 ms rounds to 0.0, which is not entered.
    if (value <= 0) {
        window_->statusBar()->showMessage(tr("Less than a tenth of a second: nothing was "
                                             "entered. Press Space to start timing again."),
                                          8000);
        return;
    }
    // As typed text is entered: one step on the undo stack.
    const QString entered = seconds(value);
    // The text goes through setData in EditRole, as a typed value would.
    model_->setData(cell, entered, Qt::EditRole);
    const int row = cell.row();
    // Moves to the next reading's time cell but stays on the last row: with 10 rows, stopping on
    // row 9 stays on row 9.
    table_->setCurrentIndex(
        model_->index(std::min(row + 1, model_->rowCount() - 1), SurveyModel::Seconds));
    window_->statusBar()->showMessage(
        tr("Reading %1: %2 s entered. Space times the next one.").arg(row + 1).arg(entered), 8000);
}

void FieldTimers::toggleCatchTimer() {
    // The ticks stop first on every path, so a refused start leaves nothing running.
    catchTicks_.stop();
    if (catching()) {
        catchClock_.invalidate();
        catchTimer_->setText(tr("Start C&atch Timer"));
        display_->hide();
        return;
    }
    const std::optional<double> catchTime = model_->survey().method.seconds;
    // !(x > 0) turns away zero, negative and NaN catch times alike.
    if (fillTime() || !catchTime || !(*catchTime > 0)) {
        window_->statusBar()->showMessage(
            tr("Give the catch time in the survey's details to start the catch timer."), 8000);
        return;
    }
    // The catch time is copied, so editing it while the timer runs does not change the count.
    catchSeconds_ = *catchTime;
    catchTimer_->setText(tr("Stop C&atch Timer"));
    catchClock_.start();
    catchTicks_.start();
    catchTick();
}

void FieldTimers::catchTick() {
    const double left = catchSeconds_ - static_cast<double>(catchClock_.elapsed()) / 1000.0;
    if (left > 0) {
        // Rounded up, so 0.3 s left shows as 1 s and 0 is never shown while time remains. 75 s
        // shows as "1 min 15 s" and 65 s as "1 min 05 s".
        const auto whole = static_cast<long long>(std::ceil(left));
        const QString shown =
            whole >= 60 ? tr("%1 min %2 s").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'))
                        : tr("%1 s").arg(whole);
        show(tr("Catch time left: %1").arg(shown));
        return;
    }
    // The timer ends itself here. The warning stays on the display until a later call hides or
    // replaces it.
    catchTicks_.stop();
    catchClock_.invalidate();
    catchTimer_->setText(tr("Start C&atch Timer"));
    show(tr("The catch time is up: take the cups out now."), true);
    QApplication::beep();
    QApplication::alert(window_);
    emit catchTimeUp();
}

void FieldTimers::show(const QString& text, bool warn) {
    // Plain text takes the status bar's own colours with no filled background; only a warning
    // fills its box.
    QPalette colours = window_->statusBar()->palette();
    if (warn) {
        colours.setColor(QPalette::Window, warningBackground());
        colours.setColor(QPalette::WindowText, warningTextColour());
    }
    display_->setPalette(colours);
    display_->setAutoFillBackground(warn);
    if (warn) {
        accessibility::showFigure(display_, text); // and a screen reader says it
    } else {
        display_->setText(text); // ten times a second: not announced
    }
    display_->show();
}

void FieldTimers::methodChanged() {
    const bool fill = fillTime();
    // A change away from fill time cancels a running stopwatch, and a change to fill time stops a
    // running catch timer, so no clock outlives its method.
    if (timing() && !fill) {
        cancel(tr("The stopwatch stopped with the change of method: nothing was entered."));
    }
    if (catching() && fill) {
        toggleCatchTimer();
    }
    // Only the current method's action and button are shown.
    stopwatch_->setVisible(fill);
    stopwatchButton_->setVisible(fill);
    catchTimer_->setVisible(!fill);
    catchButton_->setVisible(!fill);
}
