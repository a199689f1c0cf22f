// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The survey window's stopwatch and catch timer as a person uses them at the field's
// edge: Space on an empty time cell, Space again, and the seconds are in the cell; Esc
// enters nothing; the catch timer says when the cups come out. The window is the real
// one, under the user's decimal separator.

#include "gui/survey/field_timers.h"
#include "gui/survey/survey_model.h"
#include "gui/survey/survey_window.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QUndoStack>
#include <memory>

class FieldTimersTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<SurveyWindow> window_;

    SurveyModel* model() const { return window_->model(); }
    FieldTimers* timers() const { return window_->timers(); }
    QTableView* table() const { return window_->ui().table; }
    QModelIndex timeCell(int row) const { return model()->index(row, SurveyModel::Seconds); }

    // A key on whatever has the keyboard, as a person presses it.
    static void press(Qt::Key key) {
        QWidget* target = QApplication::focusWidget();
        QVERIFY2(target != nullptr, "nothing has the keyboard focus");
        QTest::keyClick(target, key);
        QApplication::processEvents();
    }
    // Times the current reading: Space, a wait, Space.
    void timeFor(int ms) {
        press(Qt::Key_Space);
        QVERIFY(timers()->timing());
        QTest::qWait(ms);
        press(Qt::Key_Space);
        QVERIFY(!timers()->timing());
    }
    // The seconds a reading holds, checked to be what the stopwatch enters: at least the
    // time waited, to a tenth.
    void checkTimed(int row, double atLeast) {
        QVERIFY(row < model()->readingCount());
        const std::optional<double> seconds =
            model()->survey().readings[static_cast<std::size_t>(row)].seconds;
        QVERIFY2(seconds.has_value(), qPrintable(model()->cellText(row, SurveyModel::Seconds)));
        QVERIFY2(*seconds >= atLeast && *seconds < 60, qPrintable(QString::number(*seconds)));
        QCOMPARE(std::round(*seconds * 10) / 10, *seconds);
    }

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QApplication::setOrganizationName(QStringLiteral("Rivulox"));
        QApplication::setApplicationName(QStringLiteral("rivulox-timers-test"));
    }

    void init() {
        QSettings().clear();
        window_ = std::make_unique<SurveyWindow>();
        window_->show();
        QApplication::setActiveWindow(window_.get());
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        QCOMPARE(table()->currentIndex(), timeCell(0));
    }

    void cleanup() {
        window_->model()->undoStack()->setClean(); // leave without the prompt
        window_.reset();
    }

    // Space, Space: the seconds are in the cell as one step, shown while it runs on the
    // cell and in the status bar, and the next reading's time cell waits for Space.
    void twoPressesOfSpaceEnterTheSeconds() {
        press(Qt::Key_Space);
        QVERIFY(timers()->timing());
        QTest::qWait(250);
        QVERIFY(timers()->display()->isVisible());
        QVERIFY2(timers()->display()->text().startsWith(QStringLiteral("Reading 1: ")),
                 qPrintable(timers()->display()->text()));
        auto* onCell = qobject_cast<QLabel*>(table()->indexWidget(timeCell(0)));
        QVERIFY(onCell != nullptr);
        QVERIFY2(onCell->text().endsWith(QStringLiteral(" s")), qPrintable(onCell->text()));
        QTest::qWait(100);
        press(Qt::Key_Space);
        QVERIFY(!timers()->timing());
        checkTimed(0, 0.3);
        QCOMPARE(model()->undoStack()->count(), 1);
        QCOMPARE(table()->indexWidget(timeCell(0)), nullptr);
        QCOMPARE(table()->currentIndex(), timeCell(1));
        QCOMPARE(QApplication::focusWidget(), table());

        timeFor(200);
        checkTimed(1, 0.2);
        QCOMPARE(table()->currentIndex(), timeCell(2));
        QCOMPARE(model()->undoStack()->count(), 2);
        model()->undoStack()->undo();
        QCOMPARE(model()->readingCount(), 1);
        checkTimed(0, 0.3);
    }

    // Esc stops the stopwatch and enters nothing; a cell that holds a time is not timed
    // again, Space on it is typing as before.
    void escapeEntersNothing() {
        press(Qt::Key_Space);
        QTest::qWait(150);
        press(Qt::Key_Escape);
        QVERIFY(!timers()->timing());
        QCOMPARE(model()->readingCount(), 0);
        QCOMPARE(model()->undoStack()->count(), 0);
        QCOMPARE(table()->indexWidget(timeCell(0)), nullptr);
        QVERIFY(!timers()->display()->isVisible());
        QCOMPARE(table()->currentIndex(), timeCell(0));

        timeFor(150);
        table()->setCurrentIndex(timeCell(0));
        press(Qt::Key_Space);
        QVERIFY(!timers()->timing());
        press(Qt::Key_Escape); // the editor Space opened, closed unchanged
        QCOMPARE(model()->undoStack()->count(), 1);
    }

    // The button times the current reading's time cell, wherever the cursor is in it.
    void theButtonTimesTheCurrentReading() {
        QAction* action = window_->ui().actionStopwatch;
        QVERIFY(action->isVisible());
        QVERIFY(!window_->ui().actionCatchTimer->isVisible());
        table()->setCurrentIndex(model()->index(0, SurveyModel::Emitter));
        action->trigger();
        QVERIFY(timers()->timing());
        QCOMPARE(table()->currentIndex(), timeCell(0));
        QTest::qWait(200);
        action->trigger();
        checkTimed(0, 0.2);
        QCOMPARE(table()->currentIndex(), timeCell(1));
    }

    // With the catch method the catch timer counts the catch time down and says, large,
    // that the cups come out; a short catch time stands in for a minute. Space starts no
    // stopwatch there.
    void catchTimerSaysWhenTheCupsComeOut() {
        SurveyHeader header = model()->header();
        header.method.kind = survey::MethodKind::catch_;
        header.method.seconds = 0.5;
        QVERIFY(model()->changeHeader(header));
        QAction* action = window_->ui().actionCatchTimer;
        QVERIFY(action->isVisible());
        QVERIFY(!window_->ui().actionStopwatch->isVisible());
        QCOMPARE(action->shortcut(), QKeySequence(QStringLiteral("Ctrl+T")));

        table()->setCurrentIndex(timeCell(0));
        press(Qt::Key_Space);
        QVERIFY(!timers()->timing());
        press(Qt::Key_Escape);

        QSignalSpy up(timers(), &FieldTimers::catchTimeUp);
        QTest::keyClick(table(), Qt::Key_T, Qt::ControlModifier);
        QVERIFY(timers()->catching());
        QVERIFY2(timers()->display()->text().startsWith(QStringLiteral("Catch time left: ")),
                 qPrintable(timers()->display()->text()));
        QVERIFY(up.wait(5000));
        QVERIFY(!timers()->catching());
        QVERIFY(timers()->display()->isVisible());
        QCOMPARE(timers()->display()->text(),
                 QStringLiteral("The catch time is up: take the cups out now."));

        // Started again and stopped, it says nothing.
        action->trigger();
        QVERIFY(timers()->catching());
        action->trigger();
        QVERIFY(!timers()->catching());
        QTest::qWait(700);
        QCOMPARE(up.count(), 1);
    }
};

QTEST_MAIN(FieldTimersTest)
#include "field_timers_test.moc"
