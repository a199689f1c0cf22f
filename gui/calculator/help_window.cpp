// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/calculator/help_window.h"

#include "gui/common/accessibility.h"

#include <QFont>
#include <QLabel>

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent) {
    accessibility::install();
    ui_.setupUi(this);
    // Designer writes font sizes in whole points only; the texts are 9.75 pt, 13 px at
    // 96 dpi. Family and weight come from help_window.ui.
    for (QLabel* label : findChildren<QLabel*>()) {
        QFont font = label->font();
        font.setPointSizeF(9.75);
        label->setFont(font);
    }
}
