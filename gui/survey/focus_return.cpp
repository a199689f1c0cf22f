// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/survey/focus_return.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QEvent>

// Parented to the window, so the application-wide filter goes with it. Focus is returned to table,
// and to its current cell, when focus was inside the table.
FocusReturn::FocusReturn(QWidget* window, QAbstractItemView* table)
    : QObject(window), window_(window), table_(table) {
    // Every widget's show and hide pass here: dialogs made anywhere, the static
    // QMessageBox and QFileDialog ones too, are seen without being told of.
    qApp->installEventFilter(this);
}

// A dialog counts only if it has a parent widget inside window_; a dialog with no parent is
// ignored.
bool FocusReturn::isDialogOfWindow(const QObject* object) const {
    const auto* dialog = qobject_cast<const QDialog*>(object);
    return dialog != nullptr && dialog->parentWidget() != nullptr &&
           dialog->parentWidget()->window() == window_;
}

bool FocusReturn::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
        // Show events from the window system are skipped. open_ counts nested dialogs, and only
        // the first one records the focus.
        if (isDialogOfWindow(watched) && !event->spontaneous()) {
            if (open_ == 0) {
                remember();
            }
            ++open_;
        }
        break;
    case QEvent::Hide:
        // Focus is given back only when the last open dialog hides.
        if (isDialogOfWindow(watched) && !event->spontaneous() && open_ > 0 && --open_ == 0) {
            giveBack(true);
        }
        break;
    case QEvent::ActivationChange:
        // If giving focus back could not make the window active, pending_ waits for the window's
        // next activation, with no dialog open, and tries again without the cell.
        if (watched == window_ && pending_ && window_->isActiveWindow() && open_ == 0) {
            giveBack(false);
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void FocusReturn::remember() {
    QWidget* focus = window_->focusWidget();
    cell_ = QPersistentModelIndex();
    // Focus on the table or inside it, such as an editor, is remembered as the table together with
    // its current cell.
    if (focus != nullptr && (focus == table_ || table_->isAncestorOf(focus))) {
        left_ = table_;
        cell_ = table_->currentIndex();
    } else {
        left_ = focus;
    }
}

void FocusReturn::giveBack(bool cellToo) {
    // With nothing to return to, or a hidden window, any pending return is dropped.
    if (left_.isNull() || !window_->isVisible()) {
        pending_ = false;
        return;
    }
    if (!window_->isActiveWindow()) {
        window_->activateWindow();
    }
    if (cellToo && left_ == table_ && cell_.isValid() && table_->currentIndex() != cell_) {
        table_->setCurrentIndex(cell_);
    }
    left_->setFocus(Qt::OtherFocusReason);
    // pending_ stays set while the window is still not active, for the ActivationChange case to
    // finish.
    pending_ = !window_->isActiveWindow();
}
