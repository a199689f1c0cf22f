// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/survey/warning_bar.h"

#include "gui/survey/survey_colours.h"

#include <QAccessible>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

WarningBar::WarningBar(QMainWindow* window)
    : QFrame(window), label_(new QLabel(this)), button_(new QPushButton(this)) {
    setObjectName(QStringLiteral("warningBar"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, warningBackground());
    colours.setColor(QPalette::WindowText, warningTextColour());
    setPalette(colours);
    setAccessibleName(tr("Warning"));

    auto* icon = new QLabel(this);
    const int size = style()->pixelMetric(QStyle::PM_SmallIconSize);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(size, size));
    label_->setWordWrap(true);
    label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* row = new QHBoxLayout(this);
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(label_, 1);
    row->addWidget(button_, 0, Qt::AlignTop);
    button_->hide();
    connect(button_, &QPushButton::clicked, this, [this] {
        // act_ is copied first because clear() resets it. The bar is also cleared before the
        // action runs, so a new warning that the action raises stays shown.
        const std::function<void()> act = act_;
        clear();
        if (act) {
            act();
        }
    });

    // Above whatever the window shows, with the central widget kept as it is.
    auto* holder = new QWidget(window);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(this);
    // The window's current central widget is moved under the bar inside a new holder. The window
    // needs its central widget before this bar is built.
    column->addWidget(window->takeCentralWidget(), 1);
    window->setCentralWidget(holder);
    hide();
}

void WarningBar::offer(const QString& text, const QString& button,
                       const std::function<void()>& act) {
    warn(text);
    act_ = act;
    button_->setText(button);
    button_->show();
}

void WarningBar::warn(const QString& text) {
    // Any earlier offer's action and button go away; offer() calls this first and then sets its
    // own.
    act_ = nullptr;
    button_->hide();
    // The alert goes out only when the bar was hidden or its text changes, so warning again with
    // the same text is not announced twice.
    const bool news = isHidden() || text != label_->text();
    label_->setText(text);
    setAccessibleDescription(text);
    label_->setAccessibleName(text);
    show();
    if (news) {
        QAccessibleEvent alert(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}

void WarningBar::clear() {
    act_ = nullptr;
    button_->hide();
    label_->clear();
    setAccessibleDescription({});
    hide();
}

QString WarningBar::text() const {
    // Empty while hidden, whatever the label last held.
    return isHidden() ? QString() : label_->text();
}
