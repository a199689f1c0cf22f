// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Copy and paste of readings between the table and a spreadsheet, as tab-separated text
// read and written by the survey library (clipboard_table.h: read_table, write_table). Copy
// puts the selected cells as shown, a row a line, hidden columns left out. Paste lands a
// block at the table's cursor: its columns are the table's shown ones from the cursor on,
// or named by a first row that names a column and holds no number (the table's captions
// or the CSV file's column names, in any case); each cell is read as if typed into it,
// the CSV file's excluded, filled, meter and rated columns as import reads them, a
// header's name of no column is reported through problem(), and the whole paste is one
// undoable step through the model. Copy of whole rows puts the captions first and adds the excluded
// and filled columns, and never copies the empty new row: pasted, they give the same readings. Does
// not: own the table or the clipboard's other formats, or edit the computed columns (their cells
// are skipped).

#include "gui/survey/survey_model.h"

#include <QObject>
#include <QString>

class QTableView;

class SurveyClipboard : public QObject {
    Q_OBJECT

public:
    SurveyClipboard(QTableView* table, SurveyModel* model, QObject* parent = nullptr);

    // The selected cells (or the current one) as tab-separated text.
    [[nodiscard]] QString selectionText() const;
    // Lands text at the cursor, as Paste does; the cursor ends under the block.
    void pasteText(const QString& text);

    // The clipboard's text: Copy and Paste.
    void copy() const;
    void paste();

signals:
    // A pasted header named columns of nothing: which, in a sentence.
    void problem(const QString& why);

private:
    QTableView* table_;
    SurveyModel* model_;
};
