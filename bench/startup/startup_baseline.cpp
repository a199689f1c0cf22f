// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The least a Qt Widgets program does to show a window of the main window's size with
// one line of text in it: the yardstick for the program's own start-up. Any window
// with words loads the font database, which a window without them never does; with
// --blank it shows the window empty, to see that cost too.

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(556, 448);
    if (argc < 2 || std::strcmp(argv[1], "--blank") != 0) {
        auto* text = new QLabel(QStringLiteral("Rivulox"), &window);
        text->setGeometry(8, 16, 233, 37);
    }
    window.show();
    return QApplication::exec();
}
