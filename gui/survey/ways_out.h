// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The ways the survey program ends other than its windows closing. SIGINT, SIGTERM and
// SIGHUP (Ctrl+C in the terminal that started it, kill, the session ending) reach the
// event loop instead of ending the program wherever it is: their handler only writes the
// signal's number into a pipe, which is read between events, so that a save under way
// first finishes, or fails and removes its new copy. Then every window's unsaved changes
// go into its recovery copy, which keeps its lock and is offered at the next start, any
// new copy of a save still under way on another thread is removed, and the program ends
// as the signal would have ended it. When the application quits, such copies are removed
// too. A signal the program was started with ignored (nohup) stays ignored. Does not:
// ask about unsaved changes (nobody may be there to answer).

#include <QObject>

class QSocketNotifier;

class WaysOut : public QObject {
    Q_OBJECT

public:
    explicit WaysOut(QObject* parent = nullptr);
    ~WaysOut() override;
    WaysOut(const WaysOut&) = delete;
    WaysOut& operator=(const WaysOut&) = delete;

private:
    void signalReceived();

    QSocketNotifier* notifier_ = nullptr;
};
