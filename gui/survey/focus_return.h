// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Gives the keyboard back to where it was when a dialog or message of a window opened,
// once the last of them closes: the readings table at the cell it left (its editor too
// counts as the table), or whichever box had it. A window manager may activate no window
// after a modal dialog, or another one; the window is activated again and, should it
// become active only later, the focus is given back then. Any dialog whose parent is in
// the window counts: Exclude, Did Not Fill, a question, a warning, a file dialog.
// Does not: choose a cell of its own. An action that moves the cursor after its dialog
// closed (Did Not Fill goes on to the next reading) keeps the cell it chose.

#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>

class QAbstractItemView;
class QWidget;

class FocusReturn : public QObject {
    Q_OBJECT

public:
    FocusReturn(QWidget* window, QAbstractItemView* table);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    [[nodiscard]] bool isDialogOfWindow(const QObject* object) const;
    void remember();
    void giveBack(bool cellToo);

    QWidget* window_;
    QAbstractItemView* table_;
    QPointer<QWidget> left_; // the table itself when the focus was in it
    QPersistentModelIndex cell_;
    int open_ = 0;
    bool pending_ = false; // given back while the window was not active
};
