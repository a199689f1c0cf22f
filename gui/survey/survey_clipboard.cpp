// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/survey/survey_clipboard.h"

#include "gui/common/isolate.h"
#include "survey/clipboard_table.h"
#include "survey/csv_columns.h"
#include "survey/entry.h"

#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QLocale>
#include <QStringList>
#include <QTableView>
#include <algorithm>
#include <climits>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace {

// Where a header cell's column goes: a table column (0 and up), or one of these.
enum Target {
    Unnamed = -1,  // no name at all
    Unknown = -2,  // a name of nothing: reported
    Computed = -3, // a figure the table works out: read past
    // A field of the CSV file that the table does not show (excluded, filled, the meter's
    // and the rated flows): OtherField minus the field's number.
    OtherField = -4,
};

int otherField(survey::EnteredField field) {
    return OtherField - static_cast<int>(field);
}

// The column a header cell names, by the table's captions or the CSV file's names, in
// any case.
int namedColumn(const QString& name, const SurveyModel& model) {
    const QString key = name.simplified().toLower();
    if (key.isEmpty()) {
        return Unnamed;
    }
    for (int column = 0; column < SurveyModel::ColumnCount; ++column) {
        const QString caption =
            model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString().simplified();
        if (caption.toLower() == key) {
            return (model.flags(model.index(0, column)) & Qt::ItemIsEditable) ? column : Computed;
        }
    }
    if (key == QLatin1String("ml") || key == QLatin1String("container or ml")) {
        return SurveyModel::Entry;
    }
    const auto column = survey::csv_column(key.toStdString());
    if (!column) {
        return Unknown;
    }
    const auto* field = std::get_if<survey::EnteredField>(&*column);
    if (field == nullptr) {
        return Computed; // flows, percents, flag and problem: the table works them out
    }
    switch (*field) {
    case survey::EnteredField::emitter:
        return SurveyModel::Emitter;
    case survey::EnteredField::container:
    case survey::EnteredField::volume_ml:
        return SurveyModel::Entry;
    case survey::EnteredField::seconds:
        return SurveyModel::Seconds;
    case survey::EnteredField::note:
        return SurveyModel::Note;
    case survey::EnteredField::lateral:
        return SurveyModel::Lateral;
    case survey::EnteredField::position:
        return SurveyModel::Position;
    default:
        return otherField(*field);
    }
}

// A cell of a column the table does not show, read as CSV import reads it; what is no
// value is kept as typed, so the reading says why it cannot be used.
void readOther(survey::Reading& reading, int target, const QString& cell, bool comma) {
    if (target <= OtherField) {
        survey::enter_text(reading, static_cast<survey::EnteredField>(OtherField - target),
                           cell.trimmed().toStdString(), comma);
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
    // The empty new row is never copied.
    bottom = std::min(bottom, model_->readingCount() - 1);
    if (bottom < top) {
        return {};
    }
    // Whole rows come with a header, and with what the table shows only in words: why a
    // reading is left out, and a container that did not fill; pasted, they give the same
    // readings.
    bool wholeRows = true;
    for (int row = top; row <= bottom && wholeRows; ++row) {
        wholeRows = table_->selectionModel()->isRowSelected(row, {});
    }
    // What the table shows: a hidden column (no laterals, no rated flow) is left out.
    std::vector<int> columns;
    for (int column = left; column <= right; ++column) {
        if (!table_->isColumnHidden(column)) {
            columns.push_back(column);
        }
    }
    std::vector<std::vector<std::string>> rows;
    if (wholeRows) {
        std::vector<std::string>& cells = rows.emplace_back();
        for (const int column : columns) {
            cells.push_back(model_->headerData(column, Qt::Horizontal, Qt::DisplayRole)
                                .toString()
                                .simplified()
                                .toStdString());
        }
        cells.emplace_back("excluded");
        cells.emplace_back("filled");
    }
    for (int row = top; row <= bottom; ++row) {
        std::vector<std::string>& cells = rows.emplace_back();
        for (const int column : columns) {
            cells.push_back(model_->cellText(row, column).toStdString());
        }
        if (wholeRows) {
            const survey::Reading& reading =
                model_->survey().readings[static_cast<std::size_t>(row)];
            cells.push_back(reading.excluded);
            const auto typed = reading.entered_text.find(survey::EnteredField::filled);
            cells.emplace_back(typed != reading.entered_text.end() ? typed->second
                               : reading.filled                    ? ""
                                                                   : "no");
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
    QStringList unknown;
    for (const QString& cell : rows.front()) {
        const int column = namedColumn(cell, *model_);
        double value = 0;
        anyNamed = anyNamed || (column != Unnamed && column != Unknown);
        if (column == Unknown) {
            unknown << cell.simplified();
        }
        anyNumber = anyNumber || survey::parse_number(cell.toStdString(), comma, value) ==
                                     survey::Parsed::number;
        columns.push_back(column);
    }
    const bool header = anyNamed && !anyNumber;
    if (header) {
        rows.erase(rows.begin());
        if (!unknown.isEmpty()) {
            emit problem(tr("Not pasted: no column is named %1. The columns are the table's or "
                            "those of a CSV file: %2.")
                             .arg(QLocale().createSeparatedList([&unknown] {
                                 QStringList quoted;
                                 for (const QString& name : unknown) {
                                     quoted
                                         << QStringLiteral("\"%1\"").arg(isolated(name.left(40)));
                                 }
                                 return quoted;
                             }()),
                                  QString::fromStdString(survey::csv_read_columns_text())));
        }
    } else {
        columns.clear();
        const int widest =
            static_cast<int>(std::max_element(rows.begin(), rows.end(),
                                              [](const QStringList& a, const QStringList& b) {
                                                  return a.size() < b.size();
                                              })
                                 ->size());
        // The shown ones: a hidden column takes nothing.
        for (int column = at.column();
             column < SurveyModel::ColumnCount && static_cast<int>(columns.size()) < widest;
             ++column) {
            if (!table_->isColumnHidden(column)) {
                columns.push_back(column);
            }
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
            } else if (header) {
                readOther(reading, column, cells[j], comma);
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
