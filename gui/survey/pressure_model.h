// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The pressures table's model: the survey's pressure readings (survey::Survey::pressures)
// as rows, each read alone on a lateral with a gauge. The readings stay in the
// SurveyModel, so that the document, the recovery copies and the figures have them; this
// model only shows them and turns each edit into one ChangePressuresCommand on the survey's
// undo stack (undo_commands.h), which changes them back through splice(). As in the
// readings table, the row after the last pressure reading is always there and empty:
// typing into it adds one, in the unit of the one before. What is typed that is no value
// (a pressure of "20 psi", a unit of "atm") is kept as typed in the reading's
// entered_text, and its cell shows it with a warning mark and says why in its tooltip.

#include "gui/survey/survey_model.h"
#include "survey/survey.h"

#include <QAbstractTableModel>
#include <QModelIndexList>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>
#include <vector>

class PressureModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { Label, Lateral, Position, PressureColumn, Unit, Note, ColumnCount };

    explicit PressureModel(SurveyModel* survey, QObject* parent = nullptr);

    [[nodiscard]] const std::vector<survey::PressureReading>& pressures() const {
        return survey_->survey().pressures;
    }
    [[nodiscard]] int pressureCount() const { return static_cast<int>(pressures().size()); }

    // The pressure reading as it becomes when text is typed into column: numbers in the
    // user's separator or "."; a unit by its name (psi, kPa, bar, m) in any case.
    [[nodiscard]] survey::PressureReading withText(survey::PressureReading reading, int column,
                                                   const QString& text) const;
    // What a cell shows and copies: the value, or the text typed that is none.
    [[nodiscard]] QString cellText(int row, int column) const;
    // Why a cell's value cannot be used; empty when it can.
    [[nodiscard]] QString problem(int row, int column) const;
    // The units the Unit column offers, as the cells write them: psi, kPa, bar, m.
    [[nodiscard]] static QStringList unitTexts();

    // Every change is one step on the survey's undo stack.
    // The cells among cells emptied, as a spreadsheet's Delete does.
    void clearCells(const QModelIndexList& cells);
    // Tab-separated text pasted at (row, column), as a spreadsheet's rows: its columns
    // are the table's from column on, or named by a first row that names one and holds no
    // number (the table's captions or the CSV file's names: emitter, lateral, position,
    // pressure, pressure_unit, pressure_psi, ..., note). Returns the number of rows
    // pasted; problem (if given) names the header's columns it did not know.
    int pasteText(int row, int column, const QString& text, QString* problem = nullptr);
    // Pressure readings added after the last, as one step (a CSV file's pressure rows).
    void append(std::vector<survey::PressureReading> added, const QString& text);

    // QAbstractTableModel
    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Pushes the edit on the undo stack; an edit that changes nothing is no step.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    friend class ChangePressuresCommand;
    // Replace the removeCount pressure readings from row with inserted.
    void splice(int row, int removeCount, const std::vector<survey::PressureReading>& inserted);
    // A reading for the new row: in the unit of the last one, else psi.
    [[nodiscard]] survey::PressureReading newReading() const;
    [[nodiscard]] QString number(double value) const;
    void change(int row, std::vector<survey::PressureReading> after, const QString& text);

    [[nodiscard]] bool isNewRow(int row) const {
        return row >= pressureCount() || row == settlingRow_;
    }

    SurveyModel* survey_;
    int settlingRow_ = -1; // the new row that became a reading, while rows are announced
};

// The Unit column's editor: a list of the units, the cell's own first chosen.
class PressureUnitDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
};
