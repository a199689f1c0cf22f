// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The help window: nine fixed texts on how to time an emitter. It has no commands and
// keeps no state; everything it shows comes from help_window.ui, but for the size of
// its texts, which the constructor sets.

#include "ui_help_window.h"

#include <QWidget>

class HelpWindow : public QWidget {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* parent = nullptr);

private:
    Ui::HelpForm1 ui_;
};
