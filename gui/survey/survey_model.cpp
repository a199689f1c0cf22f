// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/survey/survey_model.h"

#include "flow/number_write.h"
#include "gui/common/containers.h"
#include "gui/common/isolate.h"
#include "gui/survey/survey_colours.h"
#include "gui/survey/undo_commands.h"
#include "survey/entry.h"
#include "survey/words.h"
#include "watering/plan_json.h"

#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QStringList>
#include <QStyle>
#include <QUndoStack>
#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The field a number column's text is kept under in survey::Reading::entered_text.
survey::EnteredField enteredField(int column) {
    // Only Seconds and Position have fields of their own; every other column, Entry among them,
    // falls to the volume field, so unparsedText for Entry reads the text typed as mL.
    switch (column) {
    case SurveyModel::Seconds:
        return survey::EnteredField::seconds;
    case SurveyModel::Position:
        return survey::EnteredField::position;
    default:
        return survey::EnteredField::volume_ml;
    }
}

// The position as a reading holds it: the number, or the text typed that is none.
std::pair<std::optional<double>, std::optional<std::string>>
placeAlong(const survey::Reading& reading) {
    // Both halves are compared together, so a reading whose position changes from the number 12 to
    // the unreadable text "12m" counts as moved even though its number is gone either way.
    const auto typed = reading.entered_text.find(survey::EnteredField::position);
    return {reading.position, typed == reading.entered_text.end()
                                  ? std::nullopt
                                  : std::optional<std::string>(typed->second)};
}

// The cells of its own row a replaced reading changes, as spans of columns. An exclusion
// restyles the whole row. The container or mL and the seconds are one measurement, shown
// together (the default in one, the did-not-fill text, the cell a problem is said on),
// so a change to either names both.
std::vector<std::pair<int, int>> changedCells(const survey::Reading& before,
                                              const survey::Reading& after) {
    // A change of exclusion names every column at once, since italics, strike-out and grey cover
    // the whole row.
    if (before.excluded != after.excluded) {
        return {{SurveyModel::Emitter, SurveyModel::ColumnCount - 1}};
    }
    std::vector<std::pair<int, int>> spans;
    if (before.emitter != after.emitter) {
        spans.emplace_back(SurveyModel::Emitter, SurveyModel::Emitter);
    }
    if (before.lateral != after.lateral) {
        spans.emplace_back(SurveyModel::Lateral, SurveyModel::Lateral);
    }
    if (placeAlong(before) != placeAlong(after)) {
        spans.emplace_back(SurveyModel::Position, SurveyModel::Position);
    }
    // The fields the other spans cover are copied from after into a copy of before, so that any
    // difference left is in the measurement itself: its container, mL, seconds, filled state or
    // their typed texts.
    survey::Reading measurement = before;
    measurement.emitter = after.emitter;
    measurement.note = after.note;
    measurement.lateral = after.lateral;
    measurement.position = after.position;
    // The position's typed text is replaced and not merged, so text in before that after dropped
    // does not leave the two unequal.
    measurement.entered_text.erase(survey::EnteredField::position);
    if (const auto typed = placeAlong(after).second) {
        measurement.entered_text[survey::EnteredField::position] = *typed;
    }
    if (measurement != after) {
        spans.emplace_back(SurveyModel::Entry, SurveyModel::Seconds);
    }
    if (before.note != after.note) {
        spans.emplace_back(SurveyModel::Note, SurveyModel::Note);
    }
    return spans;
}

} // namespace

// Only the reading is read: a container not marked filled that has no flow value of its own.
bool didNotFill(const survey::Reading& reading, const survey::Method& /*method*/) {
    return !reading.filled && !reading.flow;
}

QString unparsedText(const survey::Reading& reading, int column) {
    const auto found = reading.entered_text.find(enteredField(column));
    return found == reading.entered_text.end() ? QString() : QString::fromStdString(found->second);
}

// The empty survey is analysed at once, so analysis_.readings always has one entry for each
// reading, even before the first reset.
SurveyModel::SurveyModel(const QLocale& locale, QObject* parent)
    : QAbstractTableModel(parent), locale_(locale), analysis_(survey::analyse(survey_)),
      undo_(new QUndoStack(this)) {}

SurveyModel::~SurveyModel() = default;

SurveyHeader SurveyModel::header() const {
    return {survey_.details, survey_.method, survey_.thresholds, survey_.layout};
}

// A reading counts as placed by a lateral name, a position number or position text that did not
// read as a number.
bool SurveyModel::anyPlaced() const {
    return std::any_of(survey_.readings.begin(), survey_.readings.end(),
                       [](const survey::Reading& reading) {
                           return !reading.lateral.empty() || reading.position ||
                                  reading.entered_text.contains(survey::EnteredField::position);
                       });
}

// The column where a new reading's measurement is typed, and where the new row's tooltip invites
// one: mL caught under the catch method, the seconds under the others.
int SurveyModel::entryColumn() const {
    return survey_.method.kind == survey::MethodKind::catch_ ? Entry : Seconds;
}

// The locale's decimal point as text; withText passes comma as true when it is ",", so typed
// numbers are read with that separator.
std::string SurveyModel::separator() const {
    return locale_.decimalPoint().toStdString();
}

QStringList SurveyModel::flagWords() {
    return {tr("not usable"), tr("excluded"),
            QString::fromStdString(survey::flag_word(survey::Flag::low)),
            QString::fromStdString(survey::flag_word(survey::Flag::high))};
}

// The undo stack is cleared after the reset, since its commands hold rows of the survey that was
// replaced; the signals then tell the header, watering and chart views to read everything again.
void SurveyModel::resetSurvey(survey::Survey survey) {
    beginResetModel();
    survey_ = std::move(survey);
    analysis_ = survey::analyse(survey_);
    endResetModel();
    undo_->clear();
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
    emit headerChanged();
    emit wateringPlanChanged();
    emit analysed();
}

// Works on a copy and returns it, so setData and clearCells can compare it with the reading before
// pushing anything; the numeric columns are trimmed, while the emitter, note and lateral keep what
// was typed.
survey::Reading SurveyModel::withText(survey::Reading reading, int column,
                                      const QString& typed) const {
    const bool comma = separator() == ",";
    switch (column) {
    case Emitter:
        survey::enter_text(reading, survey::EnteredField::emitter, typed.toStdString(), comma);
        break;
    case Note:
        survey::enter_text(reading, survey::EnteredField::note, typed.toStdString(), comma);
        break;
    case Lateral:
        survey::enter_text(reading, survey::EnteredField::lateral, typed.toStdString(), comma);
        break;
    case Position:
        survey::enter_text(reading, survey::EnteredField::position, typed.trimmed().toStdString(),
                           comma);
        break;
    case Entry:
        survey::enter_container_or_ml(reading, typed.trimmed().toStdString(), survey_.method.kind,
                                      comma);
        break;
    case Seconds:
        survey::enter_text(reading, survey::EnteredField::seconds, typed.trimmed().toStdString(),
                           comma);
        break;
    default:
        break;
    }
    return reading;
}

// Shortest text that reads back as the same double: 20, 20.5, 0.1.
QString SurveyModel::number(double value) const {
    // Any double's shortest form fits well within 64 characters.
    char buffer[64];
    // std::to_chars with no format gives the shortest text that reads back as the same double.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    QString text = QString::fromLatin1(buffer, static_cast<int>(result.ptr - buffer));
    // Only the '.' is swapped, so in a comma locale 20.5 shows as "20,5" and reads back through
    // the comma path of withText.
    return text.replace(QLatin1Char('.'), locale_.decimalPoint());
}

QString SurveyModel::positionUnitText() const {
    switch (survey_.layout.position_unit) {
    case survey::PositionUnit::m:
        return tr("Along the lateral from its inlet, in metres");
    case survey::PositionUnit::ft:
        return tr("Along the lateral from its inlet, in feet");
    case survey::PositionUnit::number:
        return tr("Along the lateral from its inlet, as the emitter's or tree's number");
    case survey::PositionUnit::unstated:
        break;
    }
    return tr("Along the lateral from its inlet");
}

// Fixed places in the locale's separator; a missing figure is an empty cell, never 0.
QString SurveyModel::figure(const std::optional<double>& value, int places) const {
    return value ? QString::fromStdString(flow::fixed_text(*value, places, separator()))
                 : QString();
}

QString SurveyModel::entryText(const survey::Reading& reading, int column) const {
    switch (column) {
    case Emitter:
        return QString::fromStdString(reading.emitter);
    case Note:
        return QString::fromStdString(reading.note);
    case Lateral:
        return QString::fromStdString(reading.lateral);
    case Position:
        // The parsed number wins over typed text; the text shows only when the position did not
        // read as a number.
        if (reading.position) {
            return number(*reading.position);
        }
        return unparsedText(reading, column);
    case Entry:
        // A named container comes before mL, and mL before unparsed text, so a reading shows one
        // form of its measurement.
        if (!reading.container.empty()) {
            return QString::fromStdString(reading.container);
        }
        if (reading.volume_ml) {
            return number(*reading.volume_ml);
        }
        return unparsedText(reading, column);
    case Seconds:
        if (reading.seconds) {
            return number(*reading.seconds);
        }
        return unparsedText(reading, column);
    default:
        return {};
    }
}

// The method's default a cell without its own entry uses, shown greyed: "1/4 cup" (in
// the reader's words, as the details' box names it), or the seconds waited of a
// container that did not fill.
QString SurveyModel::defaultText(int row, int column) const {
    const survey::Method& method = survey_.method;
    const bool catching = method.kind == survey::MethodKind::catch_;
    // row may be the new row, one past the last reading, so the readings are indexed only below
    // readingCount.
    const bool unfilled =
        row < readingCount() &&
        didNotFill(survey_.readings[static_cast<std::size_t>(row)], survey_.method);
    // Under the fill-time methods a filled reading's Entry defaults to the method's mL, else its
    // container's name; an unfilled one shows no default here, since shownText gives it the
    // did-not-fill text.
    if (column == Entry && !catching && !unfilled) {
        if (method.volume_ml) {
            return number(*method.volume_ml) + QStringLiteral(" mL");
        }
        return containerName(survey::container_in_use(method));
    }
    if (column == Seconds && catching && method.seconds) {
        return number(*method.seconds);
    }
    // A container that did not fill, with no seconds of its own, waited the method's give-up time.
    if (column == Seconds && unfilled && !catching) {
        return number(method.give_up_seconds);
    }
    return {};
}

QString SurveyModel::cellText(int row, int column) const {
    // The new row and any row out of range read as empty.
    if (row < 0 || row >= readingCount()) {
        return {};
    }
    const survey::Reading& reading = survey_.readings[static_cast<std::size_t>(row)];
    const survey::ReadingFigures& figures = analysis_.readings[static_cast<std::size_t>(row)];
    switch (column) {
    case Emitter:
    case Lateral:
    case Position:
    case Entry:
    case Seconds:
    case Note:
        return entryText(reading, column);
    case GalHr:
        return figure(figures.flow_gal_hr, survey::flow_places);
    case LHr:
        return figure(figures.flow_L_hr, survey::flow_places);
    case PercentOfMean:
        return figure(figures.percent_of_mean, survey::percent_places);
    case PercentOfRated:
        return figure(figures.percent_of_rated, survey::percent_places);
    case FlagColumn:
        // Left out is left out, whatever its value: never "not usable".
        if (figures.excluded) {
            return tr("excluded");
        }
        if (figures.problem_field) {
            return tr("not usable");
        }
        return QString::fromStdString(survey::flag_word(figures.flag));
    default:
        return {};
    }
}

// Why a cell's reading is not used, on the cell the problem is about; empty otherwise.
QString SurveyModel::problem(int row, int column) const {
    // Indexes the readings without a check: callers pass only rows below readingCount, the new row
    // being screened out by isNewRow first.
    const survey::Reading& reading = survey_.readings[static_cast<std::size_t>(row)];
    const survey::ReadingFigures& figures = analysis_.readings[static_cast<std::size_t>(row)];
    // A position that is not a number is reported whatever the analysis says, since it does not
    // make the reading unusable.
    if (column == Position) {
        // The reading stays in the figures; it is only left off its lateral's line.
        const QString text = unparsedText(reading, column);
        return text.isEmpty() ? QString()
                              : tr("\"%1\" is not a number, so the reading is not placed along "
                                   "its lateral: type the distance from the inlet, for example 12")
                                    .arg(text);
    }
    if (!figures.problem_field) {
        return {};
    }
    if (column == Entry || column == Seconds) {
        // Text typed that is not a number is named with an example, in place of the analysis's own
        // sentence.
        if (const QString text = unparsedText(reading, column); !text.isEmpty()) {
            return column == Seconds
                       ? tr("\"%1\" is not a number of seconds, for example 20").arg(text)
                       : tr("\"%1\" is not a number of mL, for example 120").arg(text);
        }
    }
    // A problem with a field that has no cell of its own is shown on the Flag cell.
    int problemColumn = FlagColumn;
    switch (*figures.problem_field) {
    case survey::Field::container:
    case survey::Field::volume_ml:
        problemColumn = Entry;
        break;
    case survey::Field::seconds:
        problemColumn = Seconds;
        break;
    default:
        break;
    }
    // An excluded reading's Flag says why it was left out, not what is wrong with it.
    if (column != problemColumn && (column != FlagColumn || figures.excluded)) {
        return {};
    }
    QString why = QString::fromStdString(figures.problem);
    // Zero seconds on a fill-time reading that filled points to the Did Not Fill command, which
    // records the time waited in place of a fill time.
    if (figures.problem_field == survey::Field::seconds && reading.seconds == 0.0 &&
        !didNotFill(reading, survey_.method) &&
        survey_.method.kind == survey::MethodKind::fill_time) {
        why += tr(" (Edit > Did Not Fill\u2026, Ctrl+D)");
    }
    return why;
}

int SurveyModel::rowCount(const QModelIndex& parent) const {
    // One row beyond the readings is the empty new row, shown with a "*" header.
    return parent.isValid() ? 0 : readingCount() + 1;
}

int SurveyModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SurveyModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    const int row = index.row();
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return shownText(row, column);
    // The editor gets the reading's own text without defaults or the did-not-fill sentence, and
    // the new row opens empty.
    case Qt::EditRole:
        return isNewRow(row) ? QString() : cellText(row, column);
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
        // A screen reader reads a cell's reason too: why it is not used, or whose it is.
        return toolTip(row, column);
    case Qt::DecorationRole:
        return decoration(row, column);
    case Qt::BackgroundRole:
        return background(row, column);
    case Qt::ForegroundRole:
        return foreground(row, column);
    case Qt::FontRole:
        return font(row, column);
    case Qt::TextAlignmentRole:
        return alignment(column);
    default:
        return {};
    }
}

bool SurveyModel::isNewRow(int row) const {
    // settlingRow_ makes a row still being turned from the new row into a reading read as new
    // until splice has announced the rows after it.
    return row >= readingCount() || row == settlingRow_;
}

QString SurveyModel::shownText(int row, int column) const {
    if (isNewRow(row)) {
        return defaultText(row, column);
    }
    const survey::Reading& reading = survey_.readings[static_cast<std::size_t>(row)];
    const QString text = cellText(row, column);
    // Can be empty only under the catch method when the method has no seconds and the reading has
    // none either.
    const std::optional<double> waited = waitedSeconds(reading);
    // The did-not-fill sentence replaces the Entry text only while both the caught mL and the
    // seconds waited are known and no unreadable seconds text needs showing instead.
    if (didNotFill(reading, survey_.method) && column == Entry && reading.volume_ml && waited &&
        unparsedText(reading, Seconds).isEmpty()) {
        return QString::fromStdString(
            survey::did_not_fill_text(*reading.volume_ml, *waited, separator()));
    }
    // An empty Entry or Seconds cell shows the method's default, greyed by foreground.
    if (text.isEmpty() && (column == Entry || column == Seconds)) {
        return defaultText(row, column);
    }
    const survey::ReadingFigures& figures = analysis_.readings[static_cast<std::size_t>(row)];
    if (column == FlagColumn && figures.excluded) {
        return tr("excluded: %1").arg(isolated(QString::fromStdString(reading.excluded)));
    }
    return text;
}

QVariant SurveyModel::toolTip(int row, int column) const {
    // The order sets what wins: the new row's hint, a problem, the exclusion reason, the
    // did-not-fill sentence, the default, and last the flag's reason.
    if (isNewRow(row)) {
        return column == entryColumn() ? tr("Type a reading here to add it") : QVariant();
    }
    if (QString why = problem(row, column); !why.isEmpty()) {
        return why;
    }
    const survey::Reading& reading = survey_.readings[static_cast<std::size_t>(row)];
    if (!reading.excluded.empty()) {
        return tr("Excluded: %1").arg(isolated(QString::fromStdString(reading.excluded)));
    }
    if (column == Entry && didNotFill(reading, survey_.method)) {
        return shownText(row, column); // whole, where the column cuts it
    }
    if ((column == Entry || column == Seconds) && cellText(row, column).isEmpty() &&
        !defaultText(row, column).isEmpty()) {
        return tr("The survey's default");
    }
    if (column == FlagColumn) {
        const std::string why =
            survey::flag_reason(analysis_.readings[static_cast<std::size_t>(row)], analysis_.basis,
                                survey_.thresholds, separator());
        return why.empty() ? QVariant() : QVariant(QString::fromStdString(why));
    }
    return {};
}

QVariant SurveyModel::decoration(int row, int column) const {
    if (isNewRow(row)) {
        return {};
    }
    if (column != FlagColumn) {
        // Off the Flag column a warning icon marks just the cells that have a problem sentence.
        return problem(row, column).isEmpty()
                   ? QVariant()
                   : QVariant(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning));
    }
    const auto& figures = analysis_.readings[static_cast<std::size_t>(row)];
    // An excluded reading's Flag shows no warning, matching problem, which says nothing on an
    // excluded Flag.
    if (figures.problem_field && !figures.excluded) {
        return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
    }
    if (const auto meaning = flagMeaning(figures)) {
        return meaningColour(*meaning); // a square as the chart's legend shows it
    }
    return {};
}

QVariant SurveyModel::background(int row, int column) const {
    if (isNewRow(row)) {
        return {};
    }
    // The problem tint goes on the same cells as the warning icon, so colour never stands alone.
    if (!problem(row, column).isEmpty()) {
        return QBrush(problemTint());
    }
    const auto& figures = analysis_.readings[static_cast<std::size_t>(row)];
    if (const auto meaning = flagMeaning(figures); column == FlagColumn && meaning) {
        return QBrush(meaningTint(*meaning));
    }
    return {};
}

// Greyed: a default standing in for an entry, and every cell of a reading left out.
QVariant SurveyModel::foreground(int row, int column) const {
    const bool newRow = isNewRow(row);
    // Only Entry and Seconds can show a default; on the new row they always do.
    const bool defaulted =
        (column == Entry || column == Seconds) && (newRow || cellText(row, column).isEmpty());
    // The new row has no reading to index, hence the newRow test first.
    const bool excluded =
        !newRow && !survey_.readings[static_cast<std::size_t>(row)].excluded.empty();
    if (defaulted || excluded) {
        return QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
    }
    return {};
}

// A reading left out in italics, its figures struck out.
QVariant SurveyModel::font(int row, int column) const {
    if (isNewRow(row) || survey_.readings[static_cast<std::size_t>(row)].excluded.empty()) {
        return {};
    }
    QFont font;
    // Only the computed columns, gal/hr to % of rated, are struck out; the entered ones stay
    // readable in italics.
    font.setStrikeOut(column >= GalHr && column <= PercentOfRated);
    font.setItalic(true);
    return font;
}

// Numbers to the right.
QVariant SurveyModel::alignment(int column) {
    // Relies on the column order: the computed columns are the range GalHr to PercentOfRated.
    if (column == Position || column == Entry || column == Seconds ||
        (column >= GalHr && column <= PercentOfRated)) {
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

QVariant SurveyModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // A screen reader speaks the units in words, not letter by letter.
    if (role == Qt::AccessibleTextRole && orientation == Qt::Horizontal &&
        (section == GalHr || section == LHr)) {
        return section == GalHr ? tr("gallons per hour") : tr("litres per hour");
    }
    if (role == Qt::AccessibleTextRole && orientation == Qt::Horizontal && section == Position) {
        return tr("Position along the lateral");
    }
    if (role == Qt::ToolTipRole && orientation == Qt::Horizontal && section == Position) {
        return positionUnitText();
    }
    if (role == Qt::AccessibleTextRole && orientation == Qt::Horizontal) {
        // A caption in two lines is read as one.
        return headerData(section, orientation, Qt::DisplayRole).toString().simplified();
    }
    if (role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    // Long captions come in two lines, so that the notes keep their room on a laptop's
    // screen; whoever reads a caption as a name takes it simplified ("Container or mL").
    if (orientation == Qt::Vertical) {
        // Readings are numbered from 1; the new row is "*".
        return section < readingCount() ? QString::number(section + 1) : QStringLiteral("*");
    }
    const bool catching = survey_.method.kind == survey::MethodKind::catch_;
    switch (section) {
    case Emitter:
        return tr("Emitter");
    case Lateral:
        return tr("Lateral");
    case Position:
        return tr("Position");
    case Entry:
        return catching ? tr("mL caught") : tr("Container\nor mL");
    case Seconds:
        return tr("Seconds");
    case GalHr:
        return tr("gal/hr");
    case LHr:
        return tr("L/hr");
    case PercentOfMean:
        return tr("% of\nmean");
    case PercentOfRated:
        return tr("% of\nrated");
    case FlagColumn:
        return tr("Flag");
    case Note:
        return tr("Note");
    default:
        return {};
    }
}

Qt::ItemFlags SurveyModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    const int column = index.column();
    // Editable in every row, the new row too; the computed figures and Flag are never edited.
    if (column == Emitter || column == Lateral || column == Position || column == Entry ||
        column == Seconds || column == Note) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

bool SurveyModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) {
        return false;
    }
    const int row = index.row();
    const bool newRow = row >= readingCount();
    // Typing only blanks into the new row is ignored; in a reading the same blanks clear the cell.
    if (newRow && value.toString().trimmed().isEmpty()) {
        return false; // leaving the new row empty adds nothing
    }
    const survey::Reading before =
        newRow ? survey::Reading{} : survey_.readings[static_cast<std::size_t>(row)];
    survey::Reading after = withText(before, index.column(), value.toString());
    // A reading the edit leaves as it was pushes nothing, so no empty undo step appears.
    if (!newRow && after == before) {
        return false;
    }
    // QUndoStack::push runs the command's redo at once, which applies the edit; the stack then
    // owns the released command.
    undo_->push(ChangeReadingsCommand::editCell(this, row, std::move(after), newRow).release());
    return true;
}

bool SurveyModel::changeHeader(const SurveyHeader& header) {
    // An unchanged header pushes nothing.
    if (header == this->header()) {
        return false;
    }
    // The undo text names a method change by comparing the whole method, while setHeader renames
    // the columns only when the method's kind changes.
    const bool methodChanged = header.method != survey_.method;
    undo_->push(new ChangeHeaderCommand(
        this, header, methodChanged ? tr("Change Method") : tr("Change Details")));
    return true;
}

bool SurveyModel::changeWateringPlan(const std::optional<watering::Plan>& plan) {
    if (plan == wateringPlan()) {
        return false;
    }
    undo_->push(new ChangeWateringCommand(this, plan));
    return true;
}

// The plan is read from the survey's other members each time; problem, when given, gets the values
// that could not be read, or the error that stopped the reading altogether, in which case there is
// no plan.
std::optional<watering::Plan> SurveyModel::wateringPlan(QString* problem) const {
    try {
        const std::optional<watering::SavedPlan> saved = watering::saved_plan(survey_.unknown_json);
        if (!saved) {
            return std::nullopt;
        }
        if (problem != nullptr && !saved->problems.empty()) {
            QStringList said;
            for (const std::string& what : saved->problems) {
                said << QString::fromStdString(what);
            }
            *problem = tr("Some saved watering values cannot be read: %1. They stay in the "
                          "survey as they are until you enter new ones.")
                           .arg(said.join(QStringLiteral("; ")));
        }
        return saved->plan;
    } catch (const watering::PlanError& error) {
        if (problem != nullptr) {
            *problem = QString::fromStdString(error.what());
        }
        return std::nullopt;
    }
}

void SurveyModel::pasteReadings(int row, std::vector<survey::Reading> block) {
    undo_->push(ChangeReadingsCommand::pasteBlock(this, row, std::move(block)).release());
}

void SurveyModel::insertReadings(int row, int count) {
    undo_->push(ChangeReadingsCommand::insertRows(this, row, count).release());
}

void SurveyModel::replaceReadings(int row, std::vector<survey::Reading> after,
                                  const QString& text) {
    // Needs row + after.size() <= readingCount: the current readings there are saved as before, so
    // the command can undo them.
    const auto first = survey_.readings.begin() + row;
    std::vector<survey::Reading> before(first, first + static_cast<long>(after.size()));
    undo_->push(new ChangeReadingsCommand(this, row, std::move(before), std::move(after), text));
}

void SurveyModel::clearCells(const QModelIndexList& cells) {
    // Starts as an empty range; only cells of existing readings in editable columns widen it.
    int first = readingCount();
    int last = -1;
    for (const QModelIndex& cell : cells) {
        if (cell.row() < readingCount() && (flags(cell) & Qt::ItemIsEditable)) {
            first = std::min(first, cell.row());
            last = std::max(last, cell.row());
        }
    }
    if (last < first) {
        return;
    }
    const auto& readings = survey_.readings;
    // One command spans from the first to the last row touched; rows between that no cell names
    // are carried over unchanged, so cells in rows 2 and 5 save and replace rows 2 to 5.
    std::vector<survey::Reading> before(readings.begin() + first, readings.begin() + last + 1);
    std::vector<survey::Reading> after = before;
    for (const QModelIndex& cell : cells) {
        if (cell.row() >= first && cell.row() <= last && (flags(cell) & Qt::ItemIsEditable)) {
            auto& reading = after[static_cast<std::size_t>(cell.row() - first)];
            reading = withText(std::move(reading), cell.column(), QString());
        }
    }
    // Clearing cells that were already empty pushes nothing.
    if (after == before) {
        return;
    }
    replaceReadings(first, std::move(after), tr("Clear Cells"));
}

void SurveyModel::deleteReadings(const std::vector<int>& rows) {
    if (rows.empty()) {
        return;
    }
    // Contiguous runs, deleted from the bottom so that row numbers hold; one step.
    undo_->beginMacro(rows.size() == 1 ? tr("Delete Reading %1").arg(rows.front() + 1)
                                       : tr("Delete %1 Readings").arg(rows.size()));
    // Needs rows in ascending order without repeats. With 1, 2, 3, 7 and 8, the run 7 to 8 is
    // deleted first and then 1 to 3, so row 1 is still row 1 when its turn comes.
    std::size_t end = rows.size();
    while (end > 0) {
        std::size_t start = end - 1;
        while (start > 0 && rows[start - 1] == rows[start] - 1) {
            --start;
        }
        undo_->push(
            ChangeReadingsCommand::deleteRows(this, rows[start], static_cast<int>(end - start))
                .release());
        end = start;
    }
    // The macro makes all the runs one undo step.
    undo_->endMacro();
}

void SurveyModel::excludeReading(int row, const QString& reason) {
    undo_->push(ChangeReadingsCommand::exclude(this, row, reason).release());
}

void SurveyModel::recordDidNotFill(int row, double caughtMl, double waitedSeconds) {
    const bool newRow = row >= readingCount();
    survey::Reading reading =
        newRow ? survey::Reading{} : survey_.readings[static_cast<std::size_t>(row)];
    reading.filled = false;
    reading.container.clear();
    // The container is cleared since the mL caught now measure the reading.
    reading.volume_ml = caughtMl;
    reading.seconds = waitedSeconds;
    if (survey_.method.kind == survey::MethodKind::catch_ &&
        survey_.method.seconds == waitedSeconds) {
        // A wait equal to the catch time is left to the method, so it follows a later change of
        // that time as every other reading does.
        reading.seconds.reset(); // as every reading of the catch time
    }
    // Typed text left from earlier entries is dropped, else it would still show in place of the
    // numbers just recorded.
    reading.entered_text.erase(survey::EnteredField::volume_ml);
    reading.entered_text.erase(survey::EnteredField::seconds);
    reading.entered_text.erase(survey::EnteredField::filled);
    std::vector<survey::Reading> before;
    if (!newRow) {
        before.push_back(survey_.readings[static_cast<std::size_t>(row)]);
    }
    undo_->push(new ChangeReadingsCommand(this, row, std::move(before), {std::move(reading)},
                                          tr("Did Not Fill, Reading %1").arg(row + 1)));
}

void SurveyModel::recordFilled(int row) {
    // row must be an existing reading; nothing here checks it.
    survey::Reading reading = survey_.readings[static_cast<std::size_t>(row)];
    reading.filled = true;
    // Under fill time a filled container is measured by the method's default, so the caught mL and
    // waited seconds go.
    if (survey_.method.kind == survey::MethodKind::fill_time) {
        reading.volume_ml.reset();
        reading.seconds.reset();
    }
    reading.entered_text.erase(survey::EnteredField::filled);
    replaceReadings(row, {std::move(reading)}, tr("Filled, Reading %1").arg(row + 1));
}

std::optional<double> SurveyModel::waitedSeconds(const survey::Reading& reading) const {
    // The reading's own seconds, else the catch time under the catch method, else the give-up
    // time.
    if (reading.seconds) {
        return reading.seconds;
    }
    if (survey_.method.kind == survey::MethodKind::catch_) {
        return survey_.method.seconds;
    }
    return survey_.method.give_up_seconds;
}

survey::LabelFill SurveyModel::placeFromLabels(const survey::LabelPattern& pattern) {
    // The labels are read on a copy, so nothing changes until the commands run.
    survey::Survey after = survey_;
    survey::LabelFill fill = survey::place_from_labels(pattern, after);
    SurveyHeader header = this->header();
    header.layout = after.layout;
    const QString text = tr("Laterals and Positions from Labels");
    undo_->beginMacro(text);
    // All readings from row 0 are replaced in one command, and the header carries the layout
    // place_from_labels chose; the macro makes both one undo step.
    undo_->push(
        new ChangeReadingsCommand(this, 0, survey_.readings, std::move(after.readings), text));
    undo_->push(new ChangeHeaderCommand(this, header, text));
    undo_->endMacro();
    return fill;
}

void SurveyModel::importReadings(std::vector<survey::Reading> readings) {
    undo_->push(ChangeReadingsCommand::import(this, std::move(readings)).release());
}

void SurveyModel::splice(int row, int removeCount, const std::vector<survey::Reading>& inserted) {
    auto& readings = survey_.readings;
    const int insertCount = static_cast<int>(inserted.size());
    const int replaced = std::min(removeCount, insertCount);
    // The figures before the change are kept, so figuresChanged can repaint only the rows whose
    // figures moved.
    const survey::Analysis previous = analysis_;
    std::vector<std::vector<std::pair<int, int>>> replacedCells;
    for (int i = 0; i < replaced; ++i) {
        auto& reading = readings[static_cast<std::size_t>(row + i)];
        // The cells to repaint are worked out before the reading is overwritten, while the old one
        // can still be compared.
        replacedCells.push_back(changedCells(reading, inserted[static_cast<std::size_t>(i)]));
        reading = inserted[static_cast<std::size_t>(i)];
    }
    // The figures are worked out before the rows are announced: whoever reads a new row
    // while it is announced finds its figures there.
    if (removeCount > replaced) {
        // Fewer readings came in than went out: the surplus rows after those replaced are removed.
        beginRemoveRows({}, row + replaced, row + removeCount - 1);
        readings.erase(readings.begin() + row + replaced, readings.begin() + row + removeCount);
        analysis_ = survey::analyse(survey_);
        endRemoveRows();
    } else if (insertCount > replaced && replaced == 0 && row == readingCount()) {
        // Readings typed or pasted into the new row: that row becomes the first of them
        // and a new one comes after them, so that a cursor on it stays on what it typed.
        // It reads as the new row until the rows after it are announced.
        settlingRow_ = row;
        // With 5 readings and 3 pasted into row 5, rows 6 to 8 are announced; row 5, the new row
        // until now, becomes the first pasted reading and row 8 the new row.
        beginInsertRows({}, row + 1, row + insertCount);
        readings.insert(readings.end(), inserted.begin(), inserted.end());
        analysis_ = survey::analyse(survey_);
        endInsertRows();
        settlingRow_ = -1;
        // Row 5 in that example stopped being the new row once settlingRow_ was reset, so its
        // cells are repainted.
        emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    } else if (insertCount > replaced) {
        // More readings came in than went out: the rest are inserted after those replaced.
        beginInsertRows({}, row + replaced, row + insertCount - 1);
        readings.insert(readings.begin() + row + replaced, inserted.begin() + replaced,
                        inserted.end());
        analysis_ = survey::analyse(survey_);
        endInsertRows();
    } else {
        // A replacement of equal length: no rows come or go, only the figures are worked out
        // again.
        analysis_ = survey::analyse(survey_);
    }
    for (int i = 0; i < replaced; ++i) {
        for (const auto& [first, last] : replacedCells[static_cast<std::size_t>(i)]) {
            emit dataChanged(index(row + i, first), index(row + i, last));
        }
    }
    // Row numbers below the change moved with it.
    emit headerDataChanged(Qt::Vertical, row, rowCount() - 1);
    figuresChanged(previous, row, removeCount, insertCount);
}

void SurveyModel::setHeader(const SurveyHeader& header) {
    // Only a change of kind renames Entry and Seconds; any change of method may change their
    // defaults, repainted below for every row.
    const bool methodChanged = header.method.kind != survey_.method.kind;
    const bool unitChanged = header.layout.position_unit != survey_.layout.position_unit;
    survey_.details = header.details;
    survey_.method = header.method;
    survey_.thresholds = header.thresholds;
    survey_.layout = header.layout;
    analysis_ = survey::analyse(survey_);
    if (methodChanged) {
        emit headerDataChanged(Qt::Horizontal, Entry, Seconds);
    }
    if (unitChanged) {
        emit headerDataChanged(Qt::Horizontal, Position, Position);
    }
    // Up to rowCount() - 1, so the new row's defaults repaint too.
    emit dataChanged(index(0, Entry), index(rowCount() - 1, Seconds));
    emit headerChanged();
    figuresChanged();
}

void SurveyModel::setPressures(std::vector<survey::PressureReading> pressures) {
    // Only analysed is emitted: no cell of the table is announced as changed.
    survey_.pressures = std::move(pressures);
    analysis_ = survey::analyse(survey_);
    emit analysed();
}

void SurveyModel::setOtherMembers(const std::string& members) {
    // The watering plan is read from these members, so its watchers are told; the analysis is not
    // redone.
    survey_.unknown_json = members;
    emit wateringPlanChanged();
}

void SurveyModel::figuresChanged(const survey::Analysis& previous, int row, int removed,
                                 int inserted) {
    // Most edits move the mean, and with it every reading's figures; a label or a note
    // moves none. The readings the splice brought were announced as they came.
    const int kept = std::min(removed, inserted);
    // Maps a row after the splice to its row before: with row 3, removed 1 and inserted 3, row 3
    // was row 3, rows 4 and 5 are new and already announced, and row 6 was 6 - 3 + 1 = 4.
    auto previousRow = [&](int now) -> std::optional<int> {
        if (now < row + kept) {
            return now;
        }
        if (now < row + inserted) {
            return std::nullopt;
        }
        return now - inserted + removed;
    };
    int first = -1; // of the rows whose figures changed, the run being gathered
    // Goes one past the last reading, where nothing counts as changed, so a run reaching the last
    // reading is still announced.
    for (int now = 0; now <= readingCount(); ++now) {
        const std::optional<int> before = now < readingCount() ? previousRow(now) : std::nullopt;
        // A change of the basis changes every mapped row, so the whole table is repainted.
        const bool changed = before && (previous.basis != analysis_.basis ||
                                        previous.readings[static_cast<std::size_t>(*before)] !=
                                            analysis_.readings[static_cast<std::size_t>(now)]);
        if (changed && first < 0) {
            first = now;
        } else if (!changed && first >= 0) {
            // Each run of consecutive changed rows is one dataChanged, from gal/hr to Flag.
            emit dataChanged(index(first, GalHr), index(now - 1, FlagColumn));
            first = -1;
        }
    }
    emit analysed();
}

void SurveyModel::figuresChanged() {
    // With no readings there is no range to announce, only analysed.
    if (readingCount() > 0) {
        // Every reading's figures follow the mean: the computed columns all change.
        emit dataChanged(index(0, GalHr), index(readingCount() - 1, FlagColumn));
    }
    emit analysed();
}
