// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/calculator/main_window.h"

#include "gui/calculator/help_window.h"
#include "gui/common/accessibility.h"
#include "gui/common/containers.h"

#include <QCompleter>
#include <QCoreApplication>
#include <QFont>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <string_view>

namespace {

std::string decimalSeparator() {
    return QLocale::system().decimalPoint().toStdString();
}

void setPointSize(QWidget* widget, qreal points) {
    QFont font = widget->font();
    font.setPointSizeF(points);
    widget->setFont(font);
}

} // namespace

MainWindow::MainWindow(QWidget* parent) : QWidget(parent) {
    accessibility::install();
    ui_.setupUi(this);
    // What main_window.ui cannot hold: Designer writes font sizes in whole points only,
    // and a background only as a fixed colour. At 96 dpi 15.75 pt is 21 px and 9.75 pt
    // 13 px; the result fields, filled in the .ui, take the platform's 3-D light colour.
    setPointSize(ui_.title, 15.75);
    setPointSize(ui_.Label3, 9.75);
    for (QLabel* field : {ui_.gal_hr, ui_.gal_min, ui_.L_hr, ui_.cm3_s}) {
        field->setBackgroundRole(QPalette::Midlight);
    }

    // The containers the calculation knows, in its order; the first is shown. Each shows
    // its translated name and keeps flow's name as its data.
    addContainers(*ui_.Combo1);

    // An editable combo box picks the list entry that matches its text when editing
    // ends, ignoring case unless its completer says otherwise: "1 Cup" would silently
    // become "1 cup". An empty, case-sensitive completer keeps typed text as typed and
    // completes nothing.
    auto* exactText = new QCompleter(QStringList(), ui_.Combo1);
    exactText->setCaseSensitivity(Qt::CaseSensitive);
    ui_.Combo1->setCompleter(exactText);

    connect(ui_.calculate, &QPushButton::clicked, this, &MainWindow::calculateFlow);
    connect(ui_.clear, &QPushButton::clicked, this, &MainWindow::clearFigures);
    connect(ui_.CallDesc, &QPushButton::clicked, this, &MainWindow::showHelp);
    connect(ui_.Command1, &QPushButton::clicked, this, &QCoreApplication::quit);

    ui_.Text1->setFocus();
}

MainWindow::~MainWindow() = default;

void MainWindow::calculateFlow() {
    const std::string separator = decimalSeparator();
    try {
        const flow::QuarterCupFigures figures =
            flow::compute_quarter_cup(ui_.Text1->text().toStdString(), separator);
        // A container text outside the list ("1 Cup") produces nothing, and the fields
        // keep what they showed.
        flow::flow_for_container(figures, chosenContainer(*ui_.Combo1, ui_.Combo1->currentText()),
                                 separator, [this](flow::FlowField field, const std::string& text) {
                                     accessibility::showFigure(resultField(field),
                                                               QString::fromStdString(text));
                                 });
    } catch (const flow::FlowError& error) {
        // The command ends here: fields already set keep their new texts, the focus
        // stays where it is.
        showFailure(error.kind(), separator);
        return;
    }
    ui_.Text1->setFocus();
}

void MainWindow::clearFigures() {
    for (const auto field : {flow::FlowField::gal_hr, flow::FlowField::gal_min,
                             flow::FlowField::L_hr, flow::FlowField::cm3_s}) {
        accessibility::showFigure(resultField(field), QString());
    }
    ui_.Text1->clear();
    ui_.Text1->setFocus();
}

void MainWindow::showHelp() {
    if (!help_) {
        help_ = std::make_unique<HelpWindow>();
    }
    help_->show();
    help_->raise();
    help_->activateWindow();
}

QLabel* MainWindow::resultField(flow::FlowField field) const {
    switch (field) {
    case flow::FlowField::gal_hr:
        return ui_.gal_hr;
    case flow::FlowField::gal_min:
        return ui_.gal_min;
    case flow::FlowField::L_hr:
        return ui_.L_hr;
    case flow::FlowField::cm3_s:
        return ui_.cm3_s;
    }
    return ui_.gal_hr;
}

void MainWindow::showFailure(flow::Failure kind, const std::string& separator) {
    QMessageBox::warning(this, QStringLiteral("Rivulox"),
                         QString::fromStdString(flow::failure_message(kind, separator)));
}
