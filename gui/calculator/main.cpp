// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/calculator/main_window.h"
#include "gui/common/translations.h"

#include <QApplication>

// Loads translations before building the main window, then shows it and runs Qt's event loop,
// returning its exit code.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    loadTranslations(app);
    MainWindow window;
    window.show();
    return QApplication::exec();
}
