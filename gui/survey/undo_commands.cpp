// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/survey/undo_commands.h"

#include "gui/survey/pressure_model.h"
#include "gui/survey/survey_model.h"
#include "watering/plan_json.h"

namespace {

// Copies count readings from row on; nothing is checked here, so the caller keeps row + count
// within the survey's readings. For example, row 2 and count 3 copy readings 2, 3 and 4.
std::vector<survey::Reading> readingsOf(const SurveyModel* model, int row, int count) {
    const auto& readings = model->survey().readings;
    const auto first = readings.begin() + row;
    return {first, first + count};
}

} // namespace

ChangeReadingsCommand::ChangeReadingsCommand(SurveyModel* model, int row,
                                             std::vector<survey::Reading> before,
                                             std::vector<survey::Reading> after,
                                             const QString& text)
    : QUndoCommand(text), model_(model), row_(row), before_(std::move(before)),
      after_(std::move(after)) {}

std::unique_ptr<QUndoCommand> ChangeReadingsCommand::editCell(SurveyModel* model, int row,
                                                              survey::Reading after, bool newRow) {
    // An edit in the empty row after the last reading replaces nothing, so before stays empty and
    // redo's splice only inserts. Any other edit keeps the one reading it replaces, so undo can
    // put it back.
    std::vector<survey::Reading> before =
        newRow ? std::vector<survey::Reading>{} : readingsOf(model, row, 1);
    // Rows are shown counting from one, so row 2 reads "Edit Reading 3".
    const QString text =
        newRow ? tr("Add Reading %1").arg(row + 1) : tr("Edit Reading %1").arg(row + 1);
    return std::make_unique<ChangeReadingsCommand>(
        model, row, std::move(before), std::vector<survey::Reading>{std::move(after)}, text);
}

std::unique_ptr<QUndoCommand> ChangeReadingsCommand::insertRows(SurveyModel* model, int row,
                                                                int count) {
    // Inserts count default readings and removes none; undo takes them out again, since it removes
    // after_.size() rows at row.
    return std::make_unique<ChangeReadingsCommand>(
        model, row, std::vector<survey::Reading>{},
        std::vector<survey::Reading>(static_cast<std::size_t>(count)),
        count == 1 ? tr("Insert Reading") : tr("Insert %1 Readings").arg(count));
}

std::unique_ptr<QUndoCommand> ChangeReadingsCommand::deleteRows(SurveyModel* model, int row,
                                                                int count) {
    // The deleted readings are kept as before, so undo can splice them back in where they were.
    return std::make_unique<ChangeReadingsCommand>(
        model, row, readingsOf(model, row, count), std::vector<survey::Reading>{},
        count == 1 ? tr("Delete Reading %1").arg(row + 1) : tr("Delete %1 Readings").arg(count));
}

std::unique_ptr<QUndoCommand>
ChangeReadingsCommand::pasteBlock(SurveyModel* model, int row, std::vector<survey::Reading> block) {
    // Replaces only the readings that exist and appends the rest. With 10 readings, row 8 and a
    // block of 5: replaced = min(5, 10 - 8) = 2, so redo removes 2 and inserts 5, and the survey
    // grows by 3. Undo removes those 5 and restores the 2.
    const int replaced = std::min(static_cast<int>(block.size()), model->readingCount() - row);
    return std::make_unique<ChangeReadingsCommand>(model, row, readingsOf(model, row, replaced),
                                                   std::move(block), tr("Paste"));
}

std::unique_ptr<QUndoCommand> ChangeReadingsCommand::import(SurveyModel* model,
                                                            std::vector<survey::Reading> readings) {
    // The count is taken before readings is moved into the command.
    const QString text = tr("Import %1 Readings").arg(readings.size());
    // Starting at the reading count means nothing is replaced; the readings go after the last one.
    return std::make_unique<ChangeReadingsCommand>(
        model, model->readingCount(), std::vector<survey::Reading>{}, std::move(readings), text);
}

std::unique_ptr<QUndoCommand> ChangeReadingsCommand::exclude(SurveyModel* model, int row,
                                                             const QString& reason) {
    std::vector<survey::Reading> before = readingsOf(model, row, 1);
    std::vector<survey::Reading> after = before;
    // The trimmed reason is stored; an empty reason clears the exclusion, which is why the text
    // then reads "Use Reading Again".
    after.front().excluded = reason.trimmed().toStdString();
    const QString text = reason.trimmed().isEmpty() ? tr("Use Reading %1 Again").arg(row + 1)
                                                    : tr("Exclude Reading %1").arg(row + 1);
    return std::make_unique<ChangeReadingsCommand>(model, row, std::move(before), std::move(after),
                                                   text);
}

void ChangeReadingsCommand::redo() {
    // Redo replaces before_.size() rows at row_ with after_, and undo does the reverse. Each
    // leaves the readings as the other found them only while the stack runs its steps in order.
    model_->splice(row_, static_cast<int>(before_.size()), after_);
}

void ChangeReadingsCommand::undo() {
    model_->splice(row_, static_cast<int>(after_.size()), before_);
}

ChangeHeaderCommand::ChangeHeaderCommand(SurveyModel* model, SurveyHeader after,
                                         const QString& text)
    : QUndoCommand(text), model_(model), before_(model->header()), after_(std::move(after)) {}

void ChangeHeaderCommand::redo() {
    model_->setHeader(after_);
}

void ChangeHeaderCommand::undo() {
    model_->setHeader(before_);
}

ChangeWateringCommand::ChangeWateringCommand(SurveyModel* model,
                                             const std::optional<watering::Plan>& after)
    : QUndoCommand(tr("Change Watering Plan")), model_(model),
      before_(model->survey().unknown_json), after_(watering::members_with_plan(before_, after)) {}

void ChangeWateringCommand::redo() {
    model_->setOtherMembers(after_);
}

void ChangeWateringCommand::undo() {
    model_->setOtherMembers(before_);
}

ChangePressuresCommand::ChangePressuresCommand(PressureModel* model, int row,
                                               std::vector<survey::PressureReading> before,
                                               std::vector<survey::PressureReading> after,
                                               const QString& text)
    : QUndoCommand(text), model_(model), row_(row), before_(std::move(before)),
      after_(std::move(after)) {}

void ChangePressuresCommand::redo() {
    // Same splice pairing as ChangeReadingsCommand, over the pressure rows.
    model_->splice(row_, static_cast<int>(before_.size()), after_);
}

void ChangePressuresCommand::undo() {
    model_->splice(row_, static_cast<int>(after_.size()), before_);
}
