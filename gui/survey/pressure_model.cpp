// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/survey/pressure_model.h"

#include "gui/common/isolate.h"
#include "gui/survey/survey_colours.h"
#include "gui/survey/undo_commands.h"
#include "survey/clipboard_table.h"
#include "survey/csv_columns.h"
#include "survey/entry.h"

#include <QApplication>
#include <QBrush>
#include <QComboBox>
#include <QLocale>
#include <QStyle>
#include <QUndoStack>
#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <utility>

namespace {

// The field a column's text that is no value is kept under.
std::optional<survey::EnteredField> enteredField(int column) {
    // Only these three columns can hold text that is not a value; Label, Lateral and Note take the
    // text itself, so they have no field here.
    switch (column) {
    case PressureModel::Position:
        return survey::EnteredField::position;
    case PressureModel::PressureColumn:
        return survey::EnteredField::pressure;
    case PressureModel::Unit:
        return survey::EnteredField::pressure_unit;
    default:
        return std::nullopt;
    }
}

// Empty for a column with no kept field, or when nothing unreadable was typed there.
QString typedText(const survey::PressureReading& reading, int column) {
    const std::optional<survey::EnteredField> field = enteredField(column);
    if (!field) {
        return {};
    }
    const auto found = reading.entered_text.find(*field);
    return found == reading.entered_text.end() ? QString() : QString::fromStdString(found->second);
}

// Where a pasted header's column goes: a table column (0 and up), or one of these.
enum Target {
    // Negative, so that in pasteText a target of 0 or more means a table column.
    Unnamed = -1, // no name at all
    Unknown = -2, // a name of nothing: reported
};

} // namespace

// Resets are passed on, so views reload this model when the survey's pressures are replaced.
PressureModel::PressureModel(SurveyModel* survey, QObject* parent)
    : QAbstractTableModel(parent), survey_(survey) {
    // A survey read or started anew brings its own pressures.
    connect(survey_, &QAbstractItemModel::modelAboutToBeReset, this,
            &PressureModel::beginResetModel);
    connect(survey_, &QAbstractItemModel::modelReset, this, &PressureModel::endResetModel);
    // The position's caption names the survey's unit.
    connect(survey_, &SurveyModel::headerChanged, this,
            [this] { emit headerDataChanged(Qt::Horizontal, Position, Position); });
}

// psi, kPa, bar, m in that order; PressureUnitDelegate puts its metres tooltip on the last item.
QStringList PressureModel::unitTexts() {
    QStringList texts;
    for (const survey::PressureUnit unit : {survey::PressureUnit::psi, survey::PressureUnit::kPa,
                                            survey::PressureUnit::bar, survey::PressureUnit::m}) {
        texts << QString::fromUtf8(survey::pressure_unit_text(unit));
    }
    return texts;
}

// Shortest text that reads back as the same double: 20, 20.5, 0.1.
QString PressureModel::number(double value) const {
    // to_chars with no format gives the shortest text that reads back exactly, with '.', so only
    // the point is swapped: 0.1 shows as 0,1 where the comma is the decimal separator.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    QString text = QString::fromLatin1(buffer, static_cast<int>(result.ptr - buffer));
    return text.replace(QLatin1Char('.'), survey_->locale().decimalPoint());
}

// A new reading takes the unit of the last one, so a run typed in kPa stays in kPa; with no
// pressures it keeps the reading's default.
survey::PressureReading PressureModel::newReading() const {
    survey::PressureReading reading;
    if (!pressures().empty()) {
        reading.unit = pressures().back().unit;
    }
    return reading;
}

// Works on a copy and returns it, so callers can compare before and after. Label and Note keep the
// text untrimmed; the other columns use it trimmed.
survey::PressureReading PressureModel::withText(survey::PressureReading reading, int column,
                                                const QString& typed) const {
    const bool comma = survey_->locale().decimalPoint() == QLatin1String(",");
    const std::string text = typed.trimmed().toStdString();
    double value = 0;
    switch (column) {
    case Label:
        reading.label = typed.toStdString();
        break;
    case Lateral:
        reading.lateral = text;
        break;
    case Note:
        reading.note = typed.toStdString();
        break;
    case Position:
        // The old kept text is erased first, so a number typed over unreadable text clears its
        // problem; empty text leaves no position, and any result but a number keeps the text and
        // no position.
        reading.entered_text.erase(survey::EnteredField::position);
        reading.position.reset();
        switch (survey::parse_number(text, comma, value)) {
        case survey::Parsed::number:
            reading.position = value;
            break;
        case survey::Parsed::empty:
            break;
        default:
            reading.entered_text[survey::EnteredField::position] = text;
            break;
        }
        break;
    case PressureColumn:
        // A pressure must be above 0: any other text, "0" too, is kept as typed.
        reading.entered_text.erase(survey::EnteredField::pressure);
        // "0" and "-3" read as numbers yet fail value > 0, so they are kept as text and reported.
        reading.value = 0;
        if (survey::parse_number(text, comma, value) == survey::Parsed::number && value > 0) {
            reading.value = value;
        } else if (!text.empty()) {
            reading.entered_text[survey::EnteredField::pressure] = text;
        }
        break;
    case Unit:
        // Empty text leaves the unit as it was.
        reading.entered_text.erase(survey::EnteredField::pressure_unit);
        // An unreadable unit is kept as text while reading.unit keeps its last good value.
        if (const auto unit = survey::pressure_unit_from_text(text)) {
            reading.unit = *unit;
        } else if (!text.empty()) {
            reading.entered_text[survey::EnteredField::pressure_unit] = text;
        }
        break;
    default:
        break;
    }
    return reading;
}

// Kept text comes first, so a cell shows what was typed, not the value underneath.
QString PressureModel::cellText(int row, int column) const {
    if (row < 0 || isNewRow(row)) {
        return {};
    }
    const survey::PressureReading& reading = pressures()[static_cast<std::size_t>(row)];
    if (const QString typed = typedText(reading, column); !typed.isEmpty()) {
        return typed;
    }
    switch (column) {
    case Label:
        return QString::fromStdString(reading.label);
    case Lateral:
        return QString::fromStdString(reading.lateral);
    case Position:
        // A missing position, or a pressure not above 0, shows as an empty cell.
        return reading.position ? number(*reading.position) : QString();
    case PressureColumn:
        return reading.value > 0 ? number(reading.value) : QString();
    case Unit:
        return QString::fromUtf8(survey::pressure_unit_text(reading.unit));
    case Note:
        return QString::fromStdString(reading.note);
    default:
        return {};
    }
}

// An empty result means no problem; data() asks it for the tooltip, the icon and the tint alike.
QString PressureModel::problem(int row, int column) const {
    if (row < 0 || isNewRow(row)) {
        return {};
    }
    const survey::PressureReading& reading = pressures()[static_cast<std::size_t>(row)];
    const QString typed = typedText(reading, column);
    switch (column) {
    case Position:
        return typed.isEmpty() ? QString()
                               : tr("\"%1\" is not a number, so the pressure is not placed along "
                                    "its lateral: type the distance from the inlet, for example 12")
                                     .arg(typed);
    case PressureColumn:
        if (!typed.isEmpty()) {
            return tr("\"%1\" is not a pressure, so it is not used: type the gauge's reading, a "
                      "number above 0, for example 20")
                .arg(typed);
        }
        if (reading.value <= 0) {
            return tr("No pressure yet: type the gauge's reading, for example 20");
        }
        // Far above a drip zone's: a slip of the keys, or the wrong unit.
        return survey::usable_pressure(reading) ||
                       reading.entered_text.contains(survey::EnteredField::pressure_unit)
                   ? QString()
                   : tr("%1 %2 is not used: %3")
                         .arg(number(reading.value),
                              QString::fromUtf8(survey::pressure_unit_text(reading.unit)),
                              QString::fromStdString(survey::unusable_pressure_text()));
    case Unit:
        return typed.isEmpty()
                   ? QString()
                   : tr("\"%1\" is not a unit of pressure, so the pressure is not used: pick psi, "
                        "kPa, bar or m (metres of water head)")
                         .arg(typed);
    default:
        return {};
    }
}

int PressureModel::rowCount(const QModelIndex& parent) const {
    // One more than the pressures: the last row is the new row, where typing adds one.
    return parent.isValid() ? 0 : pressureCount() + 1;
}

int PressureModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PressureModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    const int row = index.row();
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return cellText(row, column);
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole: {
        if (isNewRow(row)) {
            // On the new row only the pressure cell has a hint.
            return column == PressureColumn ? tr("Type a pressure here to add it") : QVariant();
        }
        const QString why = problem(row, column);
        if (!why.isEmpty()) {
            return why;
        }
        // Shown only when there is no problem, to say what m means.
        if (column == Unit &&
            pressures()[static_cast<std::size_t>(row)].unit == survey::PressureUnit::m) {
            return tr("Metres of water head");
        }
        return {};
    }
    case Qt::DecorationRole:
        return problem(row, column).isEmpty()
                   ? QVariant()
                   : QVariant(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning));
    case Qt::BackgroundRole:
        return problem(row, column).isEmpty() ? QVariant() : QVariant(QBrush(problemTint()));
    case Qt::TextAlignmentRole:
        return column == Position || column == PressureColumn
                   ? QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter)
                   : QVariant();
    default:
        return {};
    }
}

QVariant PressureModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        if (role == Qt::DisplayRole) {
            // Rows are numbered from 1; the new row shows "*".
            return section < pressureCount() ? QString::number(section + 1) : QStringLiteral("*");
        }
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (role == Qt::AccessibleTextRole && section == Position) {
        return tr("Position along the lateral");
    }
    if (role == Qt::ToolTipRole) {
        switch (section) {
        case Label:
            return tr("Where it was read, as you name it, for example \"R3 inlet\"");
        case Position:
            // Taken from the readings table, so both say the same of the position's unit.
            return survey_->headerData(SurveyModel::Position, Qt::Horizontal, Qt::ToolTipRole);
        case Unit:
            return tr("psi, kPa, bar or m (metres of water head)");
        default:
            return {};
        }
    }
    // AccessibleTextRole reaches the names below for every column but Position, which got its
    // longer name above.
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    switch (section) {
    case Label:
        return tr("Label");
    case Lateral:
        return tr("Lateral");
    case Position:
        return tr("Position");
    case PressureColumn:
        return tr("Pressure");
    case Unit:
        return tr("Unit");
    case Note:
        return tr("Note");
    default:
        return {};
    }
}

Qt::ItemFlags PressureModel::flags(const QModelIndex& index) const {
    const Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // Every cell is editable, the new row's too.
    return index.isValid() ? flags | Qt::ItemIsEditable : flags;
}

bool PressureModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) {
        return false;
    }
    const int row = index.row();
    const bool newRow = row >= pressureCount();
    if (newRow && value.toString().trimmed().isEmpty()) {
        return false; // leaving the new row empty adds nothing
    }
    // The new row starts from newReading(), so it has the last pressure's unit before the text is
    // applied.
    const survey::PressureReading before =
        newRow ? newReading() : pressures()[static_cast<std::size_t>(row)];
    survey::PressureReading after = withText(before, index.column(), value.toString());
    // An edit that changes nothing pushes no undo step; on the new row any non-empty text adds a
    // reading.
    if (!newRow && after == before) {
        return false;
    }
    change(row, {std::move(after)},
           newRow ? tr("Add Pressure %1").arg(row + 1) : tr("Edit Pressure %1").arg(row + 1));
    return true;
}

void PressureModel::change(int row, std::vector<survey::PressureReading> after,
                           const QString& text) {
    const auto& all = pressures();
    // kept counts how many of the rows in after replace existing ones; the rest are appended. With
    // 3 pressures, row 2 and 4 rows after, kept is 1: before holds row 2 only and three rows are
    // added.
    const int kept = std::min(static_cast<int>(after.size()), pressureCount() - row);
    std::vector<survey::PressureReading> before(all.begin() + row, all.begin() + row + kept);
    // QUndoStack::push runs the command's redo at once, so the change is made here.
    survey_->undoStack()->push(
        new ChangePressuresCommand(this, row, std::move(before), std::move(after), text));
}

void PressureModel::append(std::vector<survey::PressureReading> added, const QString& text) {
    if (!added.empty()) {
        // From pressureCount() nothing is replaced: every reading is appended.
        change(pressureCount(), std::move(added), text);
    }
}

void PressureModel::clearCells(const QModelIndexList& cells) {
    // first and last span only existing rows; cells in the new row are ignored, and with none left
    // nothing happens.
    int first = pressureCount();
    int last = -1;
    for (const QModelIndex& cell : cells) {
        if (cell.row() < pressureCount()) {
            first = std::min(first, cell.row());
            last = std::max(last, cell.row());
        }
    }
    if (last < first) {
        return;
    }
    const auto& all = pressures();
    // One undo step covers every row from first to last: cells in rows 2 and 5 take rows 2 to 5,
    // and rows 3 and 4 stay equal.
    std::vector<survey::PressureReading> before(all.begin() + first, all.begin() + last + 1);
    std::vector<survey::PressureReading> after = before;
    for (const QModelIndex& cell : cells) {
        if (cell.row() >= first && cell.row() <= last) {
            auto& reading = after[static_cast<std::size_t>(cell.row() - first)];
            // Empty text empties Label, Lateral and Note and sets the pressure to 0 with no kept
            // text; the unit, by withText's rule, keeps its value.
            reading = withText(std::move(reading), cell.column(), QString());
        }
    }
    // Clearing cells that are already empty pushes nothing.
    if (after != before) {
        change(first, std::move(after), tr("Clear Cells"));
    }
}

// Returns how many rows were pasted, 0 when none; problem, if not null, gets the header names that
// matched no column.
int PressureModel::pasteText(int row, int column, const QString& text, QString* problem) {
    std::vector<QStringList> rows;
    for (const std::vector<std::string>& cells : survey::read_table(text.toStdString())) {
        QStringList& cellTexts = rows.emplace_back();
        for (const std::string& cell : cells) {
            cellTexts << QString::fromStdString(cell);
        }
    }
    if (rows.empty()) {
        return 0;
    }
    // A row past the end becomes the new row, so the paste appends.
    row = std::clamp(row, 0, pressureCount());
    const bool comma = survey_->locale().decimalPoint() == QLatin1String(",");
    // The first row is a header when it names a column and holds no number.
    std::vector<int> columns;
    // The unit a column's name gives, such as pressure_psi.
    bool unitNamed = false;
    survey::PressureUnit unitInName = survey::PressureUnit::psi;
    bool anyNamed = false;
    bool anyNumber = false;
    QStringList unknown;
    for (const QString& cell : rows.front()) {
        const QString key = cell.simplified().toLower();
        int target = key.isEmpty() ? Unnamed : Unknown;
        // A column named as the window shows it in English ("Pressure") or in the user's
        // language (a table copied from the window).
        static constexpr std::array<const char*, ColumnCount> englishNames = {
            "label", "lateral", "position", "pressure", "unit", "note"};
        // The loop stops at the first column whose English or shown name matches.
        for (int c = 0; c < ColumnCount && target == Unknown; ++c) {
            if (key == QLatin1String(englishNames[static_cast<std::size_t>(c)]) ||
                headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().toLower() == key) {
                target = c;
            }
        }
        if (target == Unknown) {
            // A name with a unit in it is tried before the plain field names; it maps to the
            // pressure and gives every pasted row that unit.
            if (const auto unit = survey::pressure_column_unit(key.toStdString())) {
                target = PressureColumn;
                unitNamed = true;
                unitInName = *unit;
            } else if (const auto named = survey::field_from_name(key.toStdString())) {
                switch (*named) {
                case survey::EnteredField::emitter:
                    target = Label;
                    break;
                case survey::EnteredField::lateral:
                    target = Lateral;
                    break;
                case survey::EnteredField::position:
                    target = Position;
                    break;
                case survey::EnteredField::pressure:
                    target = PressureColumn;
                    break;
                case survey::EnteredField::pressure_unit:
                    target = Unit;
                    break;
                case survey::EnteredField::note:
                    target = Note;
                    break;
                default:
                    break;
                }
            }
        }
        if (target == Unknown) {
            unknown << QStringLiteral("\"%1\"").arg(isolated(cell.simplified().left(40)));
        }
        anyNamed = anyNamed || target >= 0;
        double value = 0;
        // A header needs a named cell and no number: "Label, Pressure" is a header, while "R3
        // inlet, 20" is data, pasted from its first row on.
        anyNumber = anyNumber || survey::parse_number(cell.toStdString(), comma, value) ==
                                     survey::Parsed::number;
        columns.push_back(target);
    }
    const bool header = anyNamed && !anyNumber;
    if (header) {
        rows.erase(rows.begin());
        // Columns of unknown names are left out, their target being below 0, while the named ones
        // are still pasted.
        if (!unknown.isEmpty() && problem != nullptr) {
            *problem = tr("Not pasted: no column of the pressures is named %1. The columns are "
                          "the table's: Label, Lateral, Position, Pressure, Unit and Note.")
                           .arg(QLocale().createSeparatedList(unknown));
        }
    } else {
        // Without a header the cells fill from the current column rightward: pasted at Position,
        // four cells go to Position, Pressure, Unit and Note and a fifth is dropped; a unit read
        // off a first row that is no header is dropped too.
        columns.clear();
        unitNamed = false;
        for (int c = std::clamp(column, 0, ColumnCount - 1); c < ColumnCount; ++c) {
            columns.push_back(c);
        }
    }
    std::vector<survey::PressureReading> block;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int at = row + static_cast<int>(i);
        survey::PressureReading reading =
            at < pressureCount() ? pressures()[static_cast<std::size_t>(at)] : newReading();
        // The header's unit is set before the cells, so a Unit column in the same paste has the
        // last word.
        if (unitNamed) {
            reading.unit = unitInName;
            reading.entered_text.erase(survey::EnteredField::pressure_unit);
        }
        const QStringList& cells = rows[i];
        for (qsizetype j = 0; j < cells.size() && j < static_cast<qsizetype>(columns.size()); ++j) {
            if (const int target = columns[static_cast<std::size_t>(j)]; target >= 0) {
                reading = withText(std::move(reading), target, cells[j]);
            }
        }
        block.push_back(std::move(reading));
    }
    // Empty when the header was the only row.
    if (block.empty()) {
        return 0;
    }
    change(row, std::move(block), tr("Paste Pressures"));
    return static_cast<int>(rows.size());
}

// The first min(removeCount, inserted) rows are overwritten in place, then either the surplus rows
// are removed or the surplus readings inserted, each announced to views around setPressures.
// Removing 3 and inserting 1 at row 4 overwrites row 4 and removes rows 5 and 6.
void PressureModel::splice(int row, int removeCount,
                           const std::vector<survey::PressureReading>& inserted) {
    std::vector<survey::PressureReading> all = pressures();
    const int insertCount = static_cast<int>(inserted.size());
    const int replaced = std::min(removeCount, insertCount);
    for (int i = 0; i < replaced; ++i) {
        all[static_cast<std::size_t>(row + i)] = inserted[static_cast<std::size_t>(i)];
    }
    if (removeCount > replaced) {
        beginRemoveRows({}, row + replaced, row + removeCount - 1);
        all.erase(all.begin() + row + replaced, all.begin() + row + removeCount);
        survey_->setPressures(std::move(all));
        endRemoveRows();
    } else if (insertCount > replaced && replaced == 0 && row == pressureCount()) {
        // Typed or pasted into the new row: that row becomes the first of them and a new
        // one comes after them, so that a cursor on it stays on what it typed. It reads
        // as the new row until the rows after it are announced.
        settlingRow_ = row;
        beginInsertRows({}, row + 1, row + insertCount);
        all.insert(all.end(), inserted.begin(), inserted.end());
        survey_->setPressures(std::move(all));
        endInsertRows();
        settlingRow_ = -1;
        // The old new row now holds the first reading, so its cells are announced as changed.
        emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    } else if (insertCount > replaced) {
        beginInsertRows({}, row + replaced, row + insertCount - 1);
        all.insert(all.begin() + row + replaced, inserted.begin() + replaced, inserted.end());
        survey_->setPressures(std::move(all));
        endInsertRows();
    } else {
        // As many inserted as removed: only overwritten rows, announced below.
        survey_->setPressures(std::move(all));
    }
    if (replaced > 0) {
        emit dataChanged(index(row, 0), index(row + replaced - 1, ColumnCount - 1));
    }
    // Rows from row on are renumbered, the new row's "*" included.
    emit headerDataChanged(Qt::Vertical, row, rowCount() - 1);
}

QWidget* PressureUnitDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                            const QModelIndex&) const {
    auto* combo = new QComboBox(parent);
    // Each unit's text as the model takes it kept as the item's data, whatever the item shows.
    for (const QString& unit : PressureModel::unitTexts()) {
        // The item's data is the unit's text, so setModelData sends text that withText reads.
        combo->addItem(unit, unit);
    }
    // The last unit is m.
    combo->setItemData(combo->count() - 1, tr("Metres of water head"), Qt::ToolTipRole);
    combo->setAccessibleName(tr("Unit of the pressure"));
    return combo;
}

void PressureUnitDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* combo = qobject_cast<QComboBox*>(editor);
    // Compared without regard to case; kept text that is no unit matches nothing, and the first
    // item, psi, is shown.
    const int found =
        combo->findData(index.data(Qt::EditRole).toString(), Qt::UserRole, Qt::MatchFixedString);
    combo->setCurrentIndex(std::max(found, 0));
}

void PressureUnitDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                        const QModelIndex& index) const {
    // Goes through setData, so picking the unit already there pushes no undo step.
    model->setData(index, qobject_cast<QComboBox*>(editor)->currentData(), Qt::EditRole);
}
