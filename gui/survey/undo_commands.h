// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every change to a survey, as a step on the model's undo stack: redo() makes it,
// undo() takes it back, and the text names it in the Edit menu ("Undo Edit Reading 3").
// The commands change the model only through SurveyModel::splice, setHeader and
// setOtherMembers, and the pressures through PressureModel::splice.

#include "gui/survey/survey_model.h"
#include "survey/survey.h"

#include <QCoreApplication>
#include <QUndoCommand>
#include <memory>
#include <vector>

class PressureModel;
class SurveyModel;

// Readings replaced, added or removed: from row, the readings before become the
// readings after. Typing into a cell, inserting and deleting rows, pasting a block,
// importing and excluding a reading are all this one change, each with its own text.
class ChangeReadingsCommand : public QUndoCommand {
    Q_DECLARE_TR_FUNCTIONS(ChangeReadingsCommand)

public:
    ChangeReadingsCommand(SurveyModel* model, int row, std::vector<survey::Reading> before,
                          std::vector<survey::Reading> after, const QString& text);

    // One cell typed into; newRow when it was the empty row after the last reading.
    [[nodiscard]] static std::unique_ptr<QUndoCommand> editCell(SurveyModel* model, int row,
                                                                survey::Reading after, bool newRow);
    [[nodiscard]] static std::unique_ptr<QUndoCommand> insertRows(SurveyModel* model, int row,
                                                                  int count);
    [[nodiscard]] static std::unique_ptr<QUndoCommand> deleteRows(SurveyModel* model, int row,
                                                                  int count);
    // The readings from row on replaced by block, which may run past the last reading.
    [[nodiscard]] static std::unique_ptr<QUndoCommand>
    pasteBlock(SurveyModel* model, int row, std::vector<survey::Reading> block);
    // readings added after the last one.
    [[nodiscard]] static std::unique_ptr<QUndoCommand>
    import(SurveyModel* model, std::vector<survey::Reading> readings);
    // reason empty: the reading is used again.
    [[nodiscard]] static std::unique_ptr<QUndoCommand> exclude(SurveyModel* model, int row,
                                                               const QString& reason);

    void redo() override;
    void undo() override;

private:
    SurveyModel* model_;
    int row_;
    std::vector<survey::Reading> before_;
    std::vector<survey::Reading> after_;
};

// The details, the method and its default, or the thresholds changed.
class ChangeHeaderCommand : public QUndoCommand {
    Q_DECLARE_TR_FUNCTIONS(ChangeHeaderCommand)

public:
    ChangeHeaderCommand(SurveyModel* model, SurveyHeader after, const QString& text);

    void redo() override;
    void undo() override;

private:
    SurveyModel* model_;
    SurveyHeader before_;
    SurveyHeader after_;
};

// The watering plan saved with the survey changed. Holds the document's other members
// whole, before and after, so that undo gives back exactly what was there, a damaged
// plan included.
class ChangeWateringCommand : public QUndoCommand {
    Q_DECLARE_TR_FUNCTIONS(ChangeWateringCommand)

public:
    ChangeWateringCommand(SurveyModel* model, const std::optional<watering::Plan>& after);

    void redo() override;
    void undo() override;

private:
    SurveyModel* model_;
    std::string before_;
    std::string after_;
};

// Pressure readings replaced, added or removed, in the pressures table: from row, the
// pressure readings before become those after. Typing, pasting and clearing cells are
// all this one change.
class ChangePressuresCommand : public QUndoCommand {
    Q_DECLARE_TR_FUNCTIONS(ChangePressuresCommand)

public:
    ChangePressuresCommand(PressureModel* model, int row,
                           std::vector<survey::PressureReading> before,
                           std::vector<survey::PressureReading> after, const QString& text);

    void redo() override;
    void undo() override;

private:
    PressureModel* model_;
    int row_;
    std::vector<survey::PressureReading> before_;
    std::vector<survey::PressureReading> after_;
};
