// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The main window: the time box, the container box, the four result fields and the
// four commands. A click on "Calculate Flow" takes the path
//   Text1's text -> flow::compute_quarter_cup -> Combo1's container -> flow::flow_for_container
//   -> the captions of gal_hr, gal_min, L_hr and cm3_s, each set as its text arrives,
// and a failure on the way ends the command with one message box. Everything seen on
// the window (places, texts, fonts, colours, tab order), and the names a screen reader
// speaks for its controls, come from main_window.ui, but for two font sizes and the
// result fields' colour, which the .ui cannot hold, and the container list, which is
// the calculation's (flow::containers), shown translated with flow's name as each item's
// data: the constructor sets those.

#include "flow/failure.h"
#include "flow/flow_computation.h"
#include "ui_main_window.h"

#include <QWidget>
#include <memory>
#include <string>

class HelpWindow;
class QLabel;

class MainWindow : public QWidget {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The help window, once "Help" has made it; null before.
    [[nodiscard]] HelpWindow* helpWindow() const { return help_.get(); }

private:
    // The four commands, connected to the buttons calculate, clear, CallDesc ("Help") and
    // Command1 ("Exit") in the constructor.
    void calculateFlow();
    void clearFigures();
    void showHelp();

    [[nodiscard]] QLabel* resultField(flow::FlowField field) const;
    void showFailure(flow::Failure kind, const std::string& separator);

    Ui::Rivulox ui_;
    // Has no Qt parent: the help window is a window of its own, not owned by this one,
    // and outlives this window being closed.
    std::unique_ptr<HelpWindow> help_;
};
