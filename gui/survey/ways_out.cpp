// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/survey/ways_out.h"

#include "files/atomic_file.h"
#include "gui/survey/survey_window.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#if defined(Q_OS_UNIX)
#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

#if defined(Q_OS_UNIX)
constexpr std::array<int, 3> endingSignals = {SIGINT, SIGTERM, SIGHUP};

// The pipe from the handler to the event loop: its read end, then its write end.
std::array<int, 2> signalPipe = {-1, -1};

void passOn(int signal) {
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    if (::write(signalPipe[1], &number, 1) != 1) {
        // the pipe is full: an ending signal is already on its way
    }
    errno = savedErrno;
}
#endif

} // namespace

WaysOut::WaysOut(QObject* parent) : QObject(parent) {
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
            [] { files::remove_unfinished_copies(); });
#if defined(Q_OS_UNIX)
    if (::pipe2(signalPipe.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
        return; // the signals end the program as they always did
    }
    notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &WaysOut::signalReceived);
    for (const int signal : endingSignals) {
        struct sigaction old {};
        if (::sigaction(signal, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) {
            continue;
        }
        struct sigaction action {};
        action.sa_handler = passOn;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(signal, &action, nullptr);
    }
#endif
}

WaysOut::~WaysOut() {
#if defined(Q_OS_UNIX)
    if (notifier_ != nullptr) {
        for (const int signal : endingSignals) {
            struct sigaction old {};
            if (::sigaction(signal, nullptr, &old) == 0 && old.sa_handler == passOn) {
                std::signal(signal, SIG_DFL);
            }
        }
        delete notifier_;
        ::close(signalPipe[0]);
        ::close(signalPipe[1]);
        signalPipe = {-1, -1};
    }
#endif
}

void WaysOut::signalReceived() {
#if defined(Q_OS_UNIX)
    unsigned char number = 0;
    if (::read(signalPipe[0], &number, 1) != 1) {
        return;
    }
    SurveyWindow::keepUnsavedWork();
    files::remove_unfinished_copies();
    // Ends as the signal would have: whoever sent it sees the program killed by it.
    const int signal = number;
    std::signal(signal, SIG_DFL);
    ::raise(signal);
#endif
}
