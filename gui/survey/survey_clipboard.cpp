// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/survey/survey_clipboard.h"

#include "survey/survey_csv.h"

#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QStringList>
#include <QTableView>
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace {

// The column a header cell names, by the table's captions or the CSV file's names;
// -1 for a name of no column (ignored), -2 for no name at all.
int namedColumn(const QString& name, const SurveyModel& model) {
    const QString key = name.trimmed().toLower();
    if (key.isEmpty()) {
        return -2;
    }
    for (int column = 0; column < SurveyModel::ColumnCount; ++column) {
        if (model.headerData(column, Qt::Horizontal, Qt::DisplayRole)
                .toString()
                .simplified()
                .toLower() == key.simplified()) {
            return column;
        }
    }
    if (key == QLatin1String("ml")) {
        return SurveyModel::Entry;
    }
    switch (survey::csv_column(name.toStdString()).value_or(survey::CsvColumn::excluded)) {
    case survey::CsvColumn::emitter:
        return SurveyModel::Emitter;
    case survey::CsvColumn::container:
    case survey::CsvColumn::volume_ml:
        return SurveyModel::Entry;
    case survey::CsvColumn::seconds:
        return SurveyModel::Seconds;
    case survey::CsvColumn::note:
        return SurveyModel::Note;
    case survey::CsvColumn::flow_gal_hr:
        return SurveyModel::GalHr;
    case survey::CsvColumn::flow_L_hr:
        return SurveyModel::LHr;
    case survey::CsvColumn::percent_of_mean:
        return SurveyModel::PercentOfMean;
    case survey::CsvColumn::percent_of_rated:
        return SurveyModel::PercentOfRated;
    case survey::CsvColumn::flag:
        return SurveyModel::FlagColumn;
    default:
        return -1; // a column the table has none of: a meter's flow, a rating, excluded
    }
}

} // namespace

SurveyClipboard::SurveyClipboard(QTableView* table, SurveyModel* model, QObject* parent)
    : QObject(parent), table_(table), model_(model) {}

void SurveyClipboard::copy() const {
    QApplication::clipboard()->setText(selectionText());
}

void SurveyClipboard::paste() {
    pasteText(QApplication::clipboard()->text());
}

QString SurveyClipboard::selectionText() const {
    QModelIndexList indexes = table_->selectionModel()->selectedIndexes();
    if (indexes.isEmpty() && table_->currentIndex().isValid()) {
        indexes << table_->currentIndex();
    }
    if (indexes.isEmpty()) {
        return {};
    }
    int top = INT_MAX, bottom = -1, left = INT_MAX, right = -1;
    for (const QModelIndex& index : indexes) {
        top = std::min(top, index.row());
        bottom = std::max(bottom, index.row());
        left = std::min(left, index.column());
        right = std::max(right, index.column());
    }
    std::vector<std::vector<std::string>> rows;
    for (int row = top; row <= bottom; ++row) {
        std::vector<std::string>& cells = rows.emplace_back();
        for (int column = left; column <= right; ++column) {
            cells.push_back(model_->cellText(row, column).toStdString());
        }
    }
    return QString::fromStdString(survey::write_table(rows));
}

void SurveyClipboard::pasteText(const QString& text) {
    std::vector<QStringList> rows;
    for (const std::vector<std::string>& cells : survey::read_table(text.toStdString())) {
        QStringList& row = rows.emplace_back();
        for (const std::string& cell : cells) {
            row << QString::fromStdString(cell);
        }
    }
    if (rows.empty()) {
        return;
    }
    QModelIndex at = table_->currentIndex();
    if (!at.isValid()) {
        at = model_->index(model_->readingCount(), model_->entryColumn());
    }
    // The block's columns: named by a header row, or the table's from the cursor on.
    // The first row is a header when it names a column and holds no number.
    const bool comma = model_->locale().decimalPoint() == QLatin1String(",");
    std::vector<int> columns;
    bool anyNamed = false;
    bool anyNumber = false;
    for (const QString& cell : rows.front()) {
        const int column = namedColumn(cell, *model_);
        double value = 0;
        anyNamed = anyNamed || column >= 0;
        anyNumber = anyNumber || survey::parse_number(cell.toStdString(), comma, value) ==
                                     survey::Parsed::number;
        columns.push_back(column);
    }
    const bool header = anyNamed && !anyNumber;
    if (header) {
        rows.erase(rows.begin());
    } else {
        columns.clear();
        const int widest =
            static_cast<int>(std::max_element(rows.begin(), rows.end(),
                                              [](const QStringList& a, const QStringList& b) {
                                                  return a.size() < b.size();
                                              })
                                 ->size());
        for (int i = 0; i < widest; ++i) {
            columns.push_back(at.column() + i);
        }
    }
    const int first = at.row();
    std::vector<survey::Reading> block;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = first + static_cast<int>(i);
        survey::Reading reading = row < model_->readingCount()
                                      ? model_->survey().readings[static_cast<std::size_t>(row)]
                                      : survey::Reading{};
        const QStringList& cells = rows[i];
        for (qsizetype j = 0; j < cells.size() && j < static_cast<qsizetype>(columns.size()); ++j) {
            const int column = columns[static_cast<std::size_t>(j)];
            if (column >= 0 && column < SurveyModel::ColumnCount &&
                (model_->flags(model_->index(0, column)) & Qt::ItemIsEditable)) {
                reading = model_->withText(std::move(reading), column, cells[j]);
            }
        }
        block.push_back(std::move(reading));
    }
    if (block.empty()) {
        return;
    }
    model_->pasteReadings(first, std::move(block));
    const int last = first + static_cast<int>(rows.size()) - 1;
    table_->setCurrentIndex(model_->index(std::min(last + 1, model_->rowCount() - 1), at.column()));
}
