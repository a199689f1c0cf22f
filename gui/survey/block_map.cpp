// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/survey/block_map.h"

#include "flow/number_write.h"
#include "gui/common/isolate.h"
#include "gui/survey/survey_colours.h"
#include "gui/survey/survey_model.h"
#include "survey/diagnosis.h"
#include "survey/words.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <string>
#include <utility>

namespace {

// The map's margin, in units of the painted area.
constexpr double margin = 4;
// A cell is at most this many lines of text high and wide: a few laterals or positions
// make a compact map, not a few huge blocks.
constexpr double tallestCell = 2.0;
constexpr double widestCell = 5.0;
// Row height for the printed map, in lines of text.
constexpr double comfortableRow = 1.6;

QString fromStd(const std::string& text) {
    return QString::fromStdString(text);
}

// The shortest text that reads back as value, in the survey's separator: "2", "6.5".
QString shortest(double value, const std::string& separator) {
    // std::to_chars with no format writes the shortest text that reads back as the same double:
    // 6.5 gives "6.5", 2.0 gives "2". The point is then swapped for the survey's separator, so 6.5
    // with "," shows as "6,5".
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    QString text = QString::fromLatin1(buffer, static_cast<int>(result.ptr - buffer));
    return text.replace(QLatin1Char('.'), fromStd(separator));
}

// Diagonal lines across rect, spacing apart: a hatch that stays lines on paper.
void hatch(QPainter* painter, const QRectF& rect, double spacing) {
    // save() and restore() put the clip and pen back, so the caller's painter state is unchanged
    // after hatching.
    painter->save();
    painter->setClipRect(rect, Qt::IntersectClip);
    // Each line climbs 45° up and to the left from the bottom edge, so the starts run on past the
    // right edge by the rect's height to cover its top-right corner; the clip trims what falls
    // outside. A 30 by 10 rect with spacing 4 gets starts 2, 6, … 38, ten lines.
    const double reach = rect.width() + rect.height();
    for (double d = spacing / 2; d < reach; d += spacing) {
        painter->drawLine(QPointF(rect.left() + d, rect.bottom()),
                          QPointF(rect.left() + d - rect.height(), rect.top()));
    }
    painter->restore();
}

} // namespace

// Builds four vectors in reading order: places (nullopt for a reading not on the map), marks
// (NotUsable until the analysis says otherwise) and percents (0 unless scaled).
BlockMapLayout layOutBlock(const survey::Survey& survey, const survey::Analysis& analysis) {
    using Mark = BlockMapLayout::Mark;
    BlockMapLayout map;
    const std::size_t count = survey.readings.size();
    map.places.assign(count, std::nullopt);
    map.marks.assign(count, Mark::NotUsable);
    map.percents.assign(count, 0);

    // The rows in the order their laterals first appear, and every position.
    std::map<std::string, int, std::less<>> rowOf;
    // Each reading's row, or -1 when it has no lateral; the second pass below skips those.
    std::vector<int> rowOfReading(count, -1);
    for (std::size_t i = 0; i < count; ++i) {
        const survey::Reading& reading = survey.readings[i];
        // A reading without a lateral is counted in unplaced and keeps no place.
        if (reading.lateral.empty()) {
            ++map.unplaced;
            continue;
        }
        // try_emplace gives a lateral seen for the first time the value map.rows() had before its
        // name is appended, so rows number the laterals in the order they first appear; an
        // existing lateral keeps its row.
        const auto [at, added] = rowOf.try_emplace(reading.lateral, map.rows());
        if (added) {
            map.laterals.append(fromStd(reading.lateral));
        }
        rowOfReading[i] = at->second;
        // Only finite positions become columns; a NaN or infinite one is treated as no position
        // and goes among the order columns below.
        if (reading.position && std::isfinite(*reading.position)) {
            map.positions.push_back(*reading.position);
        }
    }
    // The pressures read alone: their laterals after the readings' (one read only for its
    // pressure still has a row), their positions among the columns.
    std::vector<std::pair<int, double>> pressurePlaces; // each usable one's row and position
    std::vector<const survey::PressureReading*> pressures;
    for (const survey::PressureReading& pressure : survey.pressures) {
        // A pressure without a lateral, without a finite position, or not usable is left off the
        // map altogether; a usable one can add a row for a lateral that has no flow reading.
        if (pressure.lateral.empty() || !pressure.position || !std::isfinite(*pressure.position) ||
            !survey::usable_pressure(pressure)) {
            continue;
        }
        const auto [at, added] = rowOf.try_emplace(pressure.lateral, map.rows());
        if (added) {
            map.laterals.append(fromStd(pressure.lateral));
        }
        map.positions.push_back(*pressure.position);
        pressurePlaces.emplace_back(at->second, *pressure.position);
        pressures.push_back(&pressure);
    }
    // Sorting and dropping duplicates makes each distinct position one column: {6, 2, 6, 10} gives
    // columns 2, 6 and 10 as 0, 1 and 2.
    std::sort(map.positions.begin(), map.positions.end());
    map.positions.erase(std::unique(map.positions.begin(), map.positions.end()),
                        map.positions.end());

    // Each reading's cell: its position's column, or after the positions in the order
    // measured; its slot: after the readings in the cell before it.
    std::vector<int> withoutPosition(static_cast<std::size_t>(map.rows()), 0);
    std::map<std::pair<int, int>, int> inCell;
    const int positioned = static_cast<int>(map.positions.size());
    for (std::size_t i = 0; i < count; ++i) {
        const int row = rowOfReading[i];
        if (row < 0) {
            continue;
        }
        const std::optional<double>& position = survey.readings[i].position;
        int column = 0;
        if (position && std::isfinite(*position)) {
            // Every finite position was pushed into map.positions above, so lower_bound lands on
            // its exact column.
            column = static_cast<int>(
                std::lower_bound(map.positions.begin(), map.positions.end(), *position) -
                map.positions.begin());
        } else {
            // Readings without a position take columns after every positioned one, counted per
            // row: a row with two of them uses columns positioned + 0 and positioned + 1.
            column = positioned + withoutPosition[static_cast<std::size_t>(row)]++;
            ++map.unpositioned;
        }
        // The slot is how many readings were already placed in the same cell; shared is only known
        // once every reading is placed.
        const int slot = inCell[{row, column}]++;
        map.places[i] = BlockMapLayout::Place{row, column, slot, 1};
    }
    for (std::size_t k = 0; k < pressures.size(); ++k) {
        const auto& [row, position] = pressurePlaces[k];
        // A pressure's position was also added to map.positions, so lower_bound finds its exact
        // column.
        const int column = static_cast<int>(
            std::lower_bound(map.positions.begin(), map.positions.end(), position) -
            map.positions.begin());
        map.pressures.push_back({row, column, pressures[k]->value, pressures[k]->unit});
    }
    // orderColumns is the largest count of readings without a position on any one row, so there
    // are enough order columns for the longest such row.
    for (const int order : withoutPosition) {
        map.orderColumns = std::max(map.orderColumns, order);
    }
    // Once every reading is placed, each is told how many share its cell: two emitters N and S at
    // one position have slots 0 and 1 and shared 2, so each is drawn in half the cell.
    for (std::optional<BlockMapLayout::Place>& place : map.places) {
        if (place) {
            place->shared = inCell[{place->row, place->column}];
        }
    }

    // The loop stops at the shorter of the two lists, so a reading with no figures keeps
    // NotUsable.
    for (std::size_t i = 0; i < count && i < analysis.readings.size(); ++i) {
        const survey::ReadingFigures& figures = analysis.readings[i];
        // Excluded takes precedence, then no usable flow, then zero flow as Dry, then a percent as
        // Scaled; a used reading with a flow but no percent keeps the NotUsable default.
        if (figures.excluded) {
            map.marks[i] = Mark::Excluded;
        } else if (!figures.used() || !figures.flow_L_hr) {
            map.marks[i] = Mark::NotUsable;
        } else if (*figures.flow_L_hr == 0) {
            map.marks[i] = Mark::Dry;
        } else if (figures.percent_of_mean) {
            map.marks[i] = Mark::Scaled;
            map.percents[i] = *figures.percent_of_mean;
        }
    }
    return map;
}

// font_ is a copy of the widget's font at construction, and every measurement and drawing below
// uses it rather than font().
BlockMap::BlockMap(QWidget* parent) : QWidget(parent), font_(font()) {
    setAccessibleName(tr("Map of the block"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

// The map is laid out again whenever the model signals analysed, and once straight away so it has
// a layout before the first paint.
void BlockMap::setModel(const SurveyModel* model) {
    model_ = model;
    connect(model, &SurveyModel::analysed, this, &BlockMap::refresh);
    refresh();
}

void BlockMap::refresh() {
    // Both survey and analysis come from the model, so model_ must be set before this runs.
    layout_ = layOutBlock(model_->survey(), model_->analysis());
    // The accessible description is refreshed together with the layout, so a screen reader hears
    // what is drawn.
    setAccessibleDescription(summaryText());
    update();
}

void BlockMap::setTextPixelSize(int pixels) {
    // Only font_ changes; the map uses the new size the next time it measures or paints.
    font_.setPixelSize(pixels);
}

QString BlockMap::percentText(double percent, int places) const {
    return fromStd(flow::fixed_text(percent, places, model_->separator()));
}

QStringList BlockMap::columnTitles() const {
    QStringList titles;
    // Without a model, the point serves as the separator.
    const std::string separator = model_ != nullptr ? model_->separator() : std::string(".");
    for (const double position : layout_.positions) {
        titles << shortest(position, separator);
    }
    // Order columns are titled "(1)", "(2)", …, the bracketed numbers that the notes refer to.
    for (int order = 1; order <= layout_.orderColumns; ++order) {
        titles << tr("(%1)").arg(order);
    }
    return titles;
}

QString BlockMap::pressureText(const BlockMapLayout::Pressure& pressure) const {
    const std::string separator = model_ != nullptr ? model_->separator() : std::string(".");
    return tr("%1 %2").arg(shortest(pressure.value, separator),
                           fromStd(std::string(survey::pressure_unit_text(pressure.unit))));
}

QString BlockMap::positionTitle() const {
    // With no positions at all, every column is an order column, so the title describes the order
    // instead of a unit.
    if (layout_.positions.empty()) {
        return tr("Readings without a position, in the order measured");
    }
    const survey::PositionUnit unit =
        model_ != nullptr ? model_->survey().layout.position_unit : survey::PositionUnit::unstated;
    switch (unit) {
    case survey::PositionUnit::m:
        return tr("Position from the inlet (m)");
    case survey::PositionUnit::ft:
        return tr("Position from the inlet (ft)");
    case survey::PositionUnit::number:
        return tr("Emitter or tree number from the inlet");
    case survey::PositionUnit::unstated:
        break;
    }
    return tr("Position from the inlet");
}

QStringList BlockMap::notes() const {
    QStringList lines;
    // No notes are given when there are no rows, since paint() then shows only its message.
    if (layout_.rows() == 0) {
        return lines;
    }
    if (layout_.unpositioned > 0) {
        lines << (layout_.positions.empty()
                      ? tr("No reading has a position: each row shows its lateral's readings "
                           "in the order measured.")
                      : tr("%n reading(s) on a lateral without a position: after the "
                           "positions on their row, in the order measured, numbered in "
                           "brackets.",
                           "", layout_.unpositioned));
    }
    if (layout_.unplaced > 0) {
        lines << tr("%n reading(s) without a lateral, not on the map.", "", layout_.unplaced);
    }
    return lines;
}

// Builds the accessible description as sentences joined with spaces: the rows, the lowest and
// highest laterals, dry emitters, pressures, then the notes.
QString BlockMap::summaryText() const {
    if (layout_.rows() == 0) {
        return tr("No reading has a lateral: there is no map to show.");
    }
    QStringList sentences;
    sentences << tr("%n lateral(s) as rows, with the positions along them as columns.", "",
                    layout_.rows());
    if (const std::optional<survey::Diagnosis> diagnosis =
            survey::diagnose(model_->survey(), model_->analysis())) {
        // Only laterals that have a percent of the mean are compared; the strict comparisons keep
        // the first one found when two are tied.
        const survey::LateralFigures* lowest = nullptr;
        const survey::LateralFigures* highest = nullptr;
        for (const survey::LateralFigures& lateral : diagnosis->laterals) {
            if (!lateral.percent_of_mean) {
                continue;
            }
            if (lowest == nullptr || *lateral.percent_of_mean < *lowest->percent_of_mean) {
                lowest = &lateral;
            }
            if (highest == nullptr || *lateral.percent_of_mean > *highest->percent_of_mean) {
                highest = &lateral;
            }
        }
        // The sentence needs two different laterals: with a single lateral that has a percent,
        // lowest and highest both point at it and nothing is said.
        if (lowest != nullptr && lowest != highest) {
            sentences << tr("The lowest lateral is %1 at %2 % of the mean, the highest %3 at "
                            "%4 %.")
                             .arg(isolated(fromStd(lowest->lateral)),
                                  percentText(*lowest->percent_of_mean, survey::percent_places),
                                  isolated(fromStd(highest->lateral)),
                                  percentText(*highest->percent_of_mean, survey::percent_places));
        }
    }
    // Dry readings are counted only when placed, so one without a lateral is not said to be on the
    // map.
    int dryOnMap = 0;
    for (std::size_t i = 0; i < layout_.places.size(); ++i) {
        if (layout_.places[i] && layout_.marks[i] == BlockMapLayout::Mark::Dry) {
            ++dryOnMap;
        }
    }
    if (dryOnMap > 0) {
        sentences << tr("%n emitter(s) on the map gave no water.", "", dryOnMap);
    }
    if (!layout_.pressures.empty()) {
        sentences << tr("%n pressure reading(s) stand at their places.", "",
                        static_cast<int>(layout_.pressures.size()));
    }
    sentences << notes();
    return sentences.join(QLatin1Char(' '));
}

// Returns an empty rect for an index out of range or an unplaced reading; otherwise the reading's
// part of its cell at the widget's current size.
QRectF BlockMap::readingRect(int reading) const {
    if (reading < 0 || static_cast<std::size_t>(reading) >= layout_.places.size() ||
        !layout_.places[static_cast<std::size_t>(reading)]) {
        return {};
    }
    return cellPart(geometry(size()), *layout_.places[static_cast<std::size_t>(reading)]);
}

int BlockMap::readingAt(const QPointF& point) const {
    if (layout_.rows() == 0) {
        return -1;
    }
    const Geometry at = geometry(size());
    if (!at.grid.contains(point)) {
        return -1;
    }
    // Division finds the cell under the point: 95 px right of the grid's left edge with 40 px
    // cells gives column 2. The cellPart test below is still needed, because a cell can be split
    // into slots with gaps between them.
    const int row = static_cast<int>((point.y() - at.grid.top()) / at.cellHeight);
    const int column = static_cast<int>((point.x() - at.grid.left()) / at.cellWidth);
    for (std::size_t i = 0; i < layout_.places.size(); ++i) {
        const std::optional<BlockMapLayout::Place>& place = layout_.places[i];
        if (place && place->row == row && place->column == column &&
            cellPart(at, *place).contains(point)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// An empty tip for no model, an index out of range or an unplaced reading; event() then tries the
// pressures.
QString BlockMap::readingToolTip(int reading) const {
    if (model_ == nullptr || reading < 0 ||
        static_cast<std::size_t>(reading) >= layout_.places.size() ||
        !layout_.places[static_cast<std::size_t>(reading)]) {
        return {};
    }
    const auto index = static_cast<std::size_t>(reading);
    const survey::Survey& survey = model_->survey();
    const survey::ReadingFigures& figures = model_->analysis().readings[index];
    const std::string separator = model_->separator();
    const QString label = isolated(fromStd(survey::reading_label(survey, index)));
    QString what;
    // The text follows the mark layOutBlock gave the reading, so the tip and the cell's colour or
    // sign always agree.
    switch (layout_.marks[index]) {
    case BlockMapLayout::Mark::Scaled:
        what =
            tr("%1: %2 gal/hr (%3 L/hr), %4 % of the mean")
                .arg(
                    label,
                    fromStd(flow::fixed_text(*figures.flow_gal_hr, survey::flow_places, separator)),
                    fromStd(flow::fixed_text(*figures.flow_L_hr, survey::flow_places, separator)),
                    percentText(layout_.percents[index], survey::percent_places));
        break;
    case BlockMapLayout::Mark::Dry:
        what = tr("%1: no water").arg(label);
        break;
    case BlockMapLayout::Mark::Excluded:
        what =
            tr("%1: excluded: %2").arg(label, isolated(fromStd(survey.readings[index].excluded)));
        break;
    case BlockMapLayout::Mark::NotUsable:
        // A reading with no usable figure gives the analysis's reason when there is one.
        what = figures.problem.empty()
                   ? tr("%1: no figure").arg(label)
                   : tr("%1: not usable: %2").arg(label, fromStd(figures.problem));
        break;
    }
    const survey::Reading& entered = survey.readings[index];
    const QString lateral = isolated(fromStd(entered.lateral));
    QString where;
    // The position is written in the survey's separator with the same shortest text as the column
    // titles, followed by the survey's unit.
    if (entered.position && std::isfinite(*entered.position)) {
        const QString position = shortest(*entered.position, separator);
        switch (survey.layout.position_unit) {
        case survey::PositionUnit::m:
            where = tr("lateral %1, %2 m from its inlet").arg(lateral, position);
            break;
        case survey::PositionUnit::ft:
            where = tr("lateral %1, %2 ft from its inlet").arg(lateral, position);
            break;
        case survey::PositionUnit::number:
            where = tr("lateral %1, number %2 from its inlet").arg(lateral, position);
            break;
        case survey::PositionUnit::unstated:
            where = tr("lateral %1, position %2").arg(lateral, position);
            break;
        }
    } else {
        where = tr("lateral %1, no position").arg(lateral);
    }
    return tr("%1; %2").arg(what, where);
}

QString BlockMap::pressureToolTip(const QPointF& point) const {
    if (layout_.pressures.empty()) {
        return {};
    }
    const Geometry at = geometry(size());
    if (!at.grid.contains(point)) {
        return {};
    }
    // The cell is found the same way as in readingAt(); every pressure in that cell gets its own
    // line.
    const int row = static_cast<int>((point.y() - at.grid.top()) / at.cellHeight);
    const int column = static_cast<int>((point.x() - at.grid.left()) / at.cellWidth);
    QStringList lines;
    for (const BlockMapLayout::Pressure& pressure : layout_.pressures) {
        if (pressure.row == row && pressure.column == column) {
            // A pressure's column is always a positioned one, so it is a valid index into
            // columnTitles().
            lines << tr("Pressure %1 at lateral %2, position %3")
                         .arg(pressureText(pressure), isolated(layout_.laterals[row]),
                              columnTitles().at(column));
        }
    }
    return lines.join(QLatin1Char('\n'));
}

double BlockMap::notesHeight(double width) const {
    const QFontMetricsF metrics(font_);
    double height = 0;
    for (const QString& note : notes()) {
        // Each note is measured wrapped at the given width (at least 1) inside a very tall box, so
        // its height is never cut short.
        height += metrics
                      .boundingRect(QRectF(0, 0, std::max(width, 1.0), 1e6),
                                    Qt::TextWordWrap | Qt::AlignLeft, note)
                      .height();
    }
    return height;
}

BlockMap::Geometry BlockMap::geometry(const QSizeF& size) const {
    const QFontMetricsF metrics(font_);
    const double line = metrics.height();
    const double width = size.width() - 2 * margin;
    Geometry at;
    double top = margin;
    if (!title_.isEmpty()) {
        at.title = QRectF(margin, top, width, line * 1.4);
        top += line * 1.8;
    }
    // Under the grid: the axis (its titles and its own title), the legend (the scale
    // with its numbers, the marks' row) and the notes.
    const double axisHeight = 2 * line + line / 2;
    // The pressure's sample on a line of its own.
    const double legendHeight = (layout_.pressures.empty() ? 3 : 4) * line + line / 2;
    const double notes = notesHeight(width);
    const double below = axisHeight + legendHeight + notes;

    double names = 0;
    for (const QString& lateral : layout_.laterals) {
        names = std::max(names, metrics.horizontalAdvance(lateral));
    }
    // The lateral names' column is at most 30 % of the width, plus half a line of gap before the
    // grid.
    at.labelWidth = std::min(names, width * 0.3) + line / 2;
    // At least one row and one column, so an empty layout never divides by zero.
    const int rows = std::max(layout_.rows(), 1);
    const int columns = std::max(layout_.columns(), 1);
    const double gridWidth = std::max(width - at.labelWidth, 1.0);
    const double gridHeight = std::max(size.height() - margin - top - below, 1.0);
    // With a 16 px line and 424 px for 5 columns, a cell would be 84.8 px, capped to widestCell *
    // 16 = 80 px.
    at.cellWidth = std::min(gridWidth / columns, widestCell * line);
    at.cellHeight = std::min(gridHeight / rows, tallestCell * line);
    at.grid = QRectF(margin + at.labelWidth, top, at.cellWidth * columns, at.cellHeight * rows);
    at.axis = QRectF(margin, at.grid.bottom(), width, axisHeight);
    at.legend = QRectF(margin, at.axis.bottom(), width, legendHeight);
    at.notes = QRectF(margin, at.legend.bottom(), width, notes);
    return at;
}

double BlockMap::preferredHeight(double width) const {
    const QFontMetricsF metrics(font_);
    const double line = metrics.height();
    const double title = title_.isEmpty() ? 0 : line * 1.8;
    // 6 or 7 lines is the axis's 2.5 plus the legend's 3.5 or 4.5, matching geometry(); rows are
    // given comfortableRow lines each instead of sharing the height.
    const double legend = layout_.pressures.empty() ? 6 : 7;
    return margin + title + std::max(layout_.rows(), 1) * comfortableRow * line + legend * line +
           notesHeight(width - 2 * margin) + margin;
}

QRectF BlockMap::cellPart(const Geometry& at, const BlockMapLayout::Place& place) const {
    // A cell shared by n readings is split into n equal parts side by side: a 40 px cell shared by
    // 2 gives parts 20 px wide, the second starting 20 px in and drawn 19 px wide after the gap.
    const double part = at.cellWidth / place.shared;
    // A gap between cells where there is room for one, so that neighbours of one colour
    // still read as two.
    const double gap = std::min(1.0, at.cellWidth * 0.1);
    const double rowGap = std::min(1.0, at.cellHeight * 0.1);
    // Every part is at least 0.5 px wide and high, so a crowded cell still draws something.
    return QRectF(at.grid.left() + place.column * at.cellWidth + place.slot * part,
                  at.grid.top() + place.row * at.cellHeight, std::max(part - gap, 0.5),
                  std::max(at.cellHeight - rowGap, 0.5));
}

void BlockMap::paintCells(QPainter* painter, const Geometry& at) const {
    const MapScale scale = mapScale(model_->survey().thresholds);
    const QFontMetricsF metrics(font_);
    const double textWidth = metrics.horizontalAdvance(QStringLiteral("100"));
    // Figures are written only when a row is at least one text line high and the part is wider
    // than "100" plus 2 px.
    const bool figures = at.cellHeight >= metrics.height();
    const QColor hatchColour(0x70, 0x70, 0x70);
    for (std::size_t i = 0; i < layout_.places.size(); ++i) {
        if (!layout_.places[i]) {
            continue;
        }
        const QRectF rect = cellPart(at, *layout_.places[i]);
        const BlockMapLayout::Mark mark = layout_.marks[i];
        QColor colour = mapLeftOutColour();
        // Dry readings are coloured by mapColour at their percent, which stays 0 for them; every
        // other non-Scaled mark gets the left-out colour.
        if (mark == BlockMapLayout::Mark::Scaled || mark == BlockMapLayout::Mark::Dry) {
            colour = mapColour(layout_.percents[i], scale);
        }
        painter->fillRect(rect, colour);
        // The three non-Scaled cases continue past the figure below; only Scaled falls through to
        // it.
        switch (mark) {
        case BlockMapLayout::Mark::Dry: {
            // The cross's pen grows with the row height and is never thinner than 1.
            painter->setPen(QPen(Qt::black, std::max(1.0, at.cellHeight / 12)));
            const QRectF cross = rect.adjusted(rect.width() * 0.2, rect.height() * 0.2,
                                               -rect.width() * 0.2, -rect.height() * 0.2);
            painter->drawLine(cross.topLeft(), cross.bottomRight());
            painter->drawLine(cross.bottomLeft(), cross.topRight());
            continue;
        }
        case BlockMapLayout::Mark::Excluded:
            painter->setPen(QPen(hatchColour, 1));
            hatch(painter, rect, std::max(3.0, metrics.height() / 3));
            continue;
        case BlockMapLayout::Mark::NotUsable:
            continue;
        case BlockMapLayout::Mark::Scaled:
            break;
        }
        if (figures && rect.width() >= textWidth + 2) {
            painter->setPen(mapTextColour(colour));
            painter->drawText(rect, Qt::AlignCenter | Qt::TextSingleLine,
                              percentText(layout_.percents[i], 0));
        }
    }
}

void BlockMap::paintAxes(QPainter* painter, const Geometry& at) const {
    const QFontMetricsF metrics(font_);
    const double line = metrics.height();
    painter->setPen(palette().color(QPalette::Text));
    // The laterals' names, every n-th where the rows are lower than a line.
    const int rowStep = std::max(1, static_cast<int>(std::ceil(line / at.cellHeight - 1e-9)));
    for (int row = 0; row < layout_.rows(); row += rowStep) {
        const QRectF name(margin, at.grid.top() + row * at.cellHeight, at.labelWidth - line / 2,
                          at.cellHeight);
        painter->drawText(QRectF(name.left(), name.center().y() - line / 2, name.width(), line),
                          Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                          metrics.elidedText(layout_.laterals[row], Qt::ElideRight, name.width()));
    }
    // The columns' titles, every n-th where they would run together.
    const QStringList titles = columnTitles();
    double widest = 0;
    for (const QString& title : titles) {
        widest = std::max(widest, metrics.horizontalAdvance(title));
    }
    // Each title gets the widest title's width plus one average character, and step is how many
    // columns that spans, so titles never overlap.
    const double room = widest + metrics.averageCharWidth();
    const int step = std::max(1, static_cast<int>(std::ceil(room / at.cellWidth - 1e-9)));
    for (int column = 0; column < titles.size(); column += step) {
        const double middle = at.grid.left() + (column + 0.5) * at.cellWidth;
        painter->drawText(QRectF(middle - room / 2, at.axis.top() + line / 4, room, line),
                          Qt::AlignCenter | Qt::TextSingleLine, titles[column]);
    }
    // The axis's own title goes on the line under the column titles, starting at the grid and
    // elided to fit.
    painter->drawText(
        QRectF(at.grid.left(), at.axis.top() + line * 1.25,
               std::max(at.axis.right() - at.grid.left(), 1.0), line),
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        metrics.elidedText(positionTitle(), Qt::ElideRight, at.axis.right() - at.grid.left()));
}

void BlockMap::paintLegend(QPainter* painter, const Geometry& at) const {
    const QFontMetricsF metrics(font_);
    const double line = metrics.height();
    const QColor text = palette().color(QPalette::Text);
    const survey::Thresholds& thresholds = model_->survey().thresholds;
    const MapScale scale = mapScale(thresholds);
    const double top = at.legend.top() + line / 2;

    // The scale: a bar from its low end to its high end, the numbers under it.
    const QString caption = tr("Percent of the mean:");
    const double captionWidth = metrics.horizontalAdvance(caption) + line / 2;
    const double left = at.legend.left() + captionWidth;
    // Half the widest number stands beyond the bar's end.
    const double overhang =
        metrics.horizontalAdvance(tr("%1 %").arg(percentText(scale.high, 0))) / 2 + 1;
    // The bar is at most 18 lines long and at least one line, even in a narrow legend.
    const double barWidth =
        std::max(std::min(at.legend.width() - captionWidth - overhang, 18 * line), line);
    painter->setPen(text);
    painter->drawText(QRectF(at.legend.left(), top, captionWidth, line),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption);
    // The bar as steps of solid colour: drawn the same on every device.
    constexpr int steps = 48;
    const QRectF bar(left, top + line * 0.15, barWidth, line * 0.7);
    for (int k = 0; k < steps; ++k) {
        // Each of the 48 steps is filled with the colour at the middle of its share, and widened
        // by 0.5 px so neighbouring steps overlap with no hairline between them.
        const double share = (k + 0.5) / steps;
        const double percent = scale.low + (scale.high - scale.low) * share;
        painter->fillRect(QRectF(bar.left() + bar.width() * k / steps, bar.top(),
                                 bar.width() / steps + 0.5, bar.height()),
                          mapColour(percent, scale));
    }
    painter->setPen(QPen(text, 0));
    painter->drawRect(bar);
    const auto xOf = [&](double percent) {
        // Linear in the percent: with a scale from 50 to 150 on a 200 px bar, 100 % falls 100 px
        // in.
        return bar.left() + bar.width() * (percent - scale.low) / (scale.high - scale.low);
    };
    // The ends, the flags and the mean, each where it falls; a number that would run into
    // the one before it is left out.
    QList<double> marks{scale.low, thresholds.low_percent, 100, thresholds.high_percent,
                        scale.high};
    // The numbers go from left to right, so of two that crowd each other the earlier one is kept;
    // shownUpTo is the right edge of the last one drawn.
    double shownUpTo = -1e9;
    for (const double percent : marks) {
        if (percent < scale.low || percent > scale.high) {
            continue;
        }
        const QString number = tr("%1 %").arg(percentText(percent, 0));
        const double width = metrics.horizontalAdvance(number);
        const double x = xOf(percent);
        if (x - width / 2 < shownUpTo + metrics.averageCharWidth()) {
            continue;
        }
        painter->drawLine(QPointF(x, bar.bottom()), QPointF(x, bar.bottom() + line * 0.2));
        painter->drawText(QRectF(x - width / 2, bar.bottom() + line * 0.2, width + 1, line),
                          Qt::AlignCenter | Qt::TextSingleLine, number);
        shownUpTo = x + width / 2;
    }

    // The marks of readings without a colour of their own, each whole, in a row under.
    double x = at.legend.left();
    const double y = top + 2 * line;
    const double swatch = line * 0.8;
    const auto entry = [&](BlockMapLayout::Mark mark, const QString& name) {
        const QRectF box(x, y + (line - swatch) / 2, swatch * 1.4, swatch);
        if (mark == BlockMapLayout::Mark::Dry) {
            // The No water swatch is coloured for 0 %, crossed like a dry cell on the map.
            painter->fillRect(box, mapColour(0, scale));
            painter->setPen(QPen(Qt::black, std::max(1.0, swatch / 10)));
            const QRectF cross = box.adjusted(box.width() * 0.2, box.height() * 0.15,
                                              -box.width() * 0.2, -box.height() * 0.15);
            painter->drawLine(cross.topLeft(), cross.bottomRight());
            painter->drawLine(cross.bottomLeft(), cross.topRight());
        } else {
            painter->fillRect(box, mapLeftOutColour());
            if (mark == BlockMapLayout::Mark::Excluded) {
                painter->setPen(QPen(QColor(0x70, 0x70, 0x70), 1));
                hatch(painter, box, std::max(3.0, line / 3));
            }
        }
        painter->setPen(text);
        const double width = metrics.horizontalAdvance(name) + 1;
        painter->drawText(QRectF(box.right() + line / 4, y, width, line),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, name);
        x = box.right() + line / 4 + width + line;
    };
    entry(BlockMapLayout::Mark::Dry, tr("No water"));
    entry(BlockMapLayout::Mark::Excluded, tr("Excluded"));
    entry(BlockMapLayout::Mark::NotUsable, tr("Not usable"));
    // With pressures on the map, a sample box drawn from the first pressure's text goes on a line
    // of its own, labelled.
    if (!layout_.pressures.empty()) {
        const QString name = tr("Pressure read there");
        const QString sample = pressureText(layout_.pressures.front());
        QFont small = font_;
        small.setPixelSize(std::max(1, qRound(line * 0.6)));
        const double width = QFontMetricsF(small).horizontalAdvance(sample) +
                             QFontMetricsF(small).averageCharWidth();
        const double start = at.legend.left();
        paintPressure(painter, QPointF(start + width / 2, y + line * 1.2), width + 1, sample);
        painter->setPen(text);
        painter->drawText(
            QRectF(start + width + line / 4, y + line, metrics.horizontalAdvance(name) + 1, line),
            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, name);
    }
}

// The text's box is its width plus one average character; when that is wider than room, a small
// black diamond is drawn instead, so a narrow cell still shows that a pressure was read there.
void BlockMap::paintPressure(QPainter* painter, const QPointF& top, double room,
                             const QString& text) const {
    QFont small = font_;
    small.setPixelSize(std::max(1, qRound(QFontMetricsF(font_).height() * 0.6)));
    const QFontMetricsF metrics(small);
    const double width = metrics.horizontalAdvance(text) + metrics.averageCharWidth();
    painter->setPen(QPen(Qt::black, 0));
    if (width > room) {
        const double side = std::max(3.0, metrics.height() / 2);
        QPainterPath diamond;
        diamond.moveTo(top.x(), top.y());
        diamond.lineTo(top.x() + side / 2, top.y() + side / 2);
        diamond.lineTo(top.x(), top.y() + side);
        diamond.lineTo(top.x() - side / 2, top.y() + side / 2);
        diamond.closeSubpath();
        painter->fillPath(diamond, Qt::black);
        return;
    }
    const QRectF box(top.x() - width / 2, top.y(), width, metrics.height());
    // White box, black text and outline regardless of the palette, so the pressure stands out over
    // any cell colour.
    painter->fillRect(box, Qt::white);
    painter->drawRect(box);
    painter->setFont(small);
    painter->drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text);
    // font_ is set again so the caller keeps drawing in the map's font.
    painter->setFont(font_);
}

void BlockMap::paintPressures(QPainter* painter, const Geometry& at) const {
    for (const BlockMapLayout::Pressure& pressure : layout_.pressures) {
        // Centred across the cell's full width, 1 px below its top; room leaves a pixel on each
        // side.
        const QPointF top(at.grid.left() + (pressure.column + 0.5) * at.cellWidth,
                          at.grid.top() + pressure.row * at.cellHeight + 1);
        paintPressure(painter, top, at.cellWidth - 2, pressureText(pressure));
    }
}

void BlockMap::paint(QPainter* painter, const QRectF& target, const QSizeF& size) const {
    painter->save();
    painter->translate(target.topLeft());
    // Everything is drawn in size's coordinates and scaled onto target, so one drawing serves the
    // widget and any other device of another size.
    painter->scale(target.width() / size.width(), target.height() / size.height());
    painter->setClipRect(QRectF(QPointF(0, 0), size));
    painter->setFont(font_);
    const QColor text = palette().color(QPalette::Text);
    // With no model or no rows, only a wrapped message is drawn and the grid is skipped.
    if (model_ == nullptr || layout_.rows() == 0) {
        painter->setPen(text);
        painter->drawText(QRectF(QPointF(0, 0), size).adjusted(margin, margin, -margin, -margin),
                          Qt::AlignCenter | Qt::TextWordWrap,
                          tr("No reading has a lateral yet. Give the readings their laterals "
                             "and positions, for example from their labels (Edit menu), and "
                             "the map shows the block."));
        painter->restore();
        return;
    }
    const Geometry at = geometry(size);
    if (!title_.isEmpty()) {
        QFont bold = font_;
        bold.setBold(true);
        // The title is bold at 1.2 times the line height, in pixels, and font_ is restored after
        // it.
        bold.setPixelSize(qRound(QFontMetricsF(font_).height() * 1.2));
        painter->setFont(bold);
        painter->setPen(text);
        painter->drawText(at.title, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title_);
        painter->setFont(font_);
    }
    paintCells(painter, at);
    // Pressures are drawn after the cells so their boxes lie on top of the colours.
    paintPressures(painter, at);
    paintAxes(painter, at);
    paintLegend(painter, at);
    painter->setPen(text);
    // Notes are stacked one after another, each taking its own wrapped height.
    double y = at.notes.top();
    const QFontMetricsF metrics(font_);
    for (const QString& note : notes()) {
        const QRectF room(at.notes.left(), y, at.notes.width(), 1e6);
        const QRectF used = metrics.boundingRect(room, Qt::TextWordWrap | Qt::AlignLeft, note);
        painter->drawText(QRectF(room.topLeft(), QSizeF(room.width(), used.height())),
                          Qt::TextWordWrap | Qt::AlignLeft, note);
        y += used.height();
    }
    painter->restore();
}

QSize BlockMap::sizeHint() const {
    return {480, 320};
}

QSize BlockMap::minimumSizeHint() const {
    return {200, 160};
}

void BlockMap::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The widget paints at its own size into its own rect, so the scale in paint() is 1.
    paint(&painter, rect(), size());
}

bool BlockMap::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        // A reading under the pointer takes precedence; only when there is none are pressures
        // tried. With neither, the tip is hidden and the event ignored, though it still counts as
        // handled.
        QString tip = readingToolTip(readingAt(help->pos()));
        if (tip.isEmpty()) {
            tip = pressureToolTip(help->pos());
        }
        if (tip.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), tip, this);
        }
        return true;
    }
    return QWidget::event(event);
}
