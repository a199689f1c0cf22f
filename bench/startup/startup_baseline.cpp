// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The yardstick for the program's start-up: the least a Qt Widgets program does to
// show a window of the main window's size holding the same kinds and number of
// widgets at the same places, with the same texts and fonts: thirteen labels (four of
// them the empty, filled result fields), a line edit, an editable combo box with the
// five container sizes and four buttons. Built in code, without a .ui file, and
// without any logic: nothing is connected. With --blank it shows the window empty,
// which never loads the font database that any text needs.

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRect>
#include <QStringList>
#include <QWidget>
#include <cstring>

namespace {

QFont boldFont(const char* family, qreal points) {
    QFont font(QString::fromLatin1(family));
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

QLabel* addLabel(QWidget* window, QRect place, const char* text, const QFont& font,
                 Qt::Alignment alignment) {
    auto* label = new QLabel(QString::fromUtf8(text), window);
    label->setGeometry(place);
    label->setFont(font);
    label->setAlignment(alignment);
    label->setWordWrap(true);
    return label;
}

void fill(QWidget* window) {
    const QFont arial = boldFont("Arial", 12);
    addLabel(window, {8, 16, 233, 37}, "Emitter Rivulox ", boldFont("Arial", 15.75),
             Qt::AlignCenter);
    addLabel(window, {240, 48, 233, 33}, "www.rivulox.invalid", arial, Qt::AlignCenter);
    addLabel(window, {16, 96, 233, 33}, "Select container size", arial, Qt::AlignCenter);
    addLabel(window, {16, 152, 233, 49}, "Enter time that it took to fill container (in seconds)",
             arial, Qt::AlignCenter);
    addLabel(window, {24, 304, 65, 49}, "Flow in gal/hr", arial, Qt::AlignCenter);
    addLabel(window, {136, 304, 65, 49}, "Flow in gal/min", arial, Qt::AlignCenter);
    addLabel(window, {248, 304, 65, 49}, "Flow in L/hr", arial, Qt::AlignCenter);
    addLabel(window, {360, 304, 65, 49}, "Flow in cm^3/s", arial, Qt::AlignCenter);
    const QFont figures = boldFont("MS Sans Serif", 12);
    for (const int left : {32, 136, 248, 368}) {
        QLabel* field =
            addLabel(window, {left, 360, 65, 25}, "", figures, Qt::AlignLeft | Qt::AlignTop);
        field->setAutoFillBackground(true);
        field->setBackgroundRole(QPalette::Midlight);
    }
    addLabel(window, {464, 400, 89, 17}, "June 2010", boldFont("MS Sans Serif", 9.75),
             Qt::AlignLeft | Qt::AlignTop);

    auto* sizes = new QComboBox(window);
    sizes->setEditable(true);
    sizes->addItems({"1/4 cup", "1/3 cup", "1/2 cup", "3/4 cup", "1 cup"});
    sizes->setGeometry(280, 96, 169, 21);
    auto* time = new QLineEdit(window);
    time->setGeometry(296, 160, 89, 25);
    const struct {
        QRect place;
        const char* text;
    } buttons[] = {{{488, 16, 49, 33}, "Help"},
                   {{32, 224, 169, 49}, "Clear"},
                   {{264, 224, 169, 49}, "Calculate Flow"},
                   {{480, 360, 57, 33}, "Quit"}};
    for (const auto& button : buttons) {
        (new QPushButton(QString::fromLatin1(button.text), window))->setGeometry(button.place);
    }
    time->setFocus();
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(556, 448);
    if (argc < 2 || std::strcmp(argv[1], "--blank") != 0) {
        fill(&window);
    }
    window.show();
    return QApplication::exec();
}
