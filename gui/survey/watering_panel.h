// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Watering time part of the survey window: the grower's plan for the zone (the
// planting, the plant's need, leaching, days between irrigations and the longest
// cycle), typed in boxes with their units, and the run time it gives with the survey's
// mean flow and DU_lq, worked out by watering::compute().
//
// What it does:
// - shows the run time large ("Run 47 min each day", "2 cycles of 24 min each day"),
//   the flows, the need and the application rate beneath it, and the library's notes,
//   all beneath the boxes;
//   each is a result field, read as a figure and announced when it changes;
// - reads numbers in the locale's decimal separator (or "."); a box that holds no
//   number, or a value compute() finds out of range, has its reason, naming the box,
//   shown beneath the boxes and in its accessible description;
// - keeps the boxes still while the person types: the run time, the figures, the
//   problems and the notes come and go beneath them, never above;
// - offers every unit the library knows beside each box with a unit. Switching the
//   unit keeps the number as typed and changes what it means (18 in, then 18 cm): the
//   plan holds values as entered. The first units follow the locale: in, ft and gal
//   where it measures in US units; mm, m and L elsewhere;
// - gives no run time from a survey of fewer than 4 usable readings, which has no DU_lq,
//   and says so where the run time would be;
// - answers in the units the grower gave, as the companion does: a value in ft or in
//   (or gallons chosen for the need) gives gallons, gal/hr and in/hr first;
// - emits planEdited(before, after) once for each finished edit that changes the plan.
//
// What it does not do: it holds no survey, no undo stack and no file. The window gives
// it the survey's figures (setSurveyFigures) and the saved plan (setPlan, which emits
// nothing), and turns planEdited into an undoable step. A box holding a text that is
// no number leaves that value of the plan as it was, so nothing saved changes until
// the text is a number or empty.

#include "watering/run_time.h"

#include <QLocale>
#include <QString>
#include <QWidget>
#include <cstddef>
#include <optional>
#include <vector>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;

class WateringPanel : public QWidget {
    Q_OBJECT

public:
    // locale: the decimal separator numbers are typed and shown with, and the first
    // units; the user's locale without one.
    explicit WateringPanel(const QLocale& locale, QWidget* parent = nullptr);
    explicit WateringPanel(QWidget* parent = nullptr) : WateringPanel(QLocale(), parent) {}
    ~WateringPanel() override;

    // The survey's mean flow per emitter (L/hr) and DU_lq (percent), each absent when
    // the survey cannot give it, and the readings they come from (see tooFewForDu).
    void setSurveyFigures(std::optional<double> meanLHr, std::optional<double> duPercent,
                          std::size_t usableReadings);

    // The plan as the boxes show it; nullopt when no value is set. Sets the boxes and
    // their units, without planEdited.
    void setPlan(const std::optional<watering::Plan>& plan);
    // What of the saved plan could not be read, said above the boxes until the next
    // plan; empty for nothing.
    void setSavedPlanProblem(const QString& problem);
    [[nodiscard]] const std::optional<watering::Plan>& plan() const { return plan_; }
    // What the plan and the survey's figures give.
    [[nodiscard]] const watering::Result& result() const { return result_; }

    // The boxes, by the value they hold (not flow or du), for the window's tab order and
    // for tests; unitBox is null for a value without a unit (Kc, cover, days...).
    [[nodiscard]] QLineEdit* box(watering::Field field) const;
    [[nodiscard]] QComboBox* unitBox(watering::Field field) const;
    [[nodiscard]] QLabel* problemLabel(watering::Field field) const;
    [[nodiscard]] QLabel* runTimeLabel() const { return runTime_; }
    [[nodiscard]] QLabel* ratesLabel() const { return rates_; }
    [[nodiscard]] QLabel* notesLabel() const { return notes_; }

signals:
    // A person changed the plan: a finished edit or a unit switched.
    void planEdited(const std::optional<watering::Plan>& before,
                    const std::optional<watering::Plan>& after);

private:
    struct Input {
        watering::Field field;
        QLineEdit* box = nullptr;
        QComboBox* unit = nullptr;
        QLabel* problem = nullptr;
        QString typingProblem; // the text is no number
    };

    // A row of the grid: caption, box and unit (a list of one: the first unit; a word for
    // a value without a choice of unit), and its problem's line beneath the boxes.
    void addInput(watering::Field field, const QString& caption, const QString& accessibleName,
                  const QStringList& units);
    [[nodiscard]] const Input* input(watering::Field field) const;
    [[nodiscard]] Input* input(watering::Field field);
    void edited();
    // The plan the boxes hold; a box with no number keeps the member of plan_.
    [[nodiscard]] std::optional<watering::Plan> readBoxes();
    void refresh();
    void showProblems();
    [[nodiscard]] bool usUnits(const watering::Inputs& inputs) const;
    [[nodiscard]] std::string separator() const;

    QLocale locale_;
    QGridLayout* grid_ = nullptr;
    QVBoxLayout* problems_ = nullptr; // each value's problem, beneath the boxes
    std::vector<Input> inputs_;
    QLabel* savedProblem_ = nullptr;
    QLabel* runTime_ = nullptr;
    QLabel* rates_ = nullptr;
    QLabel* notes_ = nullptr;
    std::optional<double> meanLHr_;
    std::optional<double> duPercent_;
    std::size_t usableReadings_ = 0;
    std::optional<watering::Plan> plan_;
    watering::Result result_;
};
