// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The map of the block, a view of the SurveyModel: the laterals as rows in the order each
// first appears, the positions along them as columns (every distinct position of the
// survey, ascending), each reading a cell coloured by its percent of the mean on the
// map's scale (survey_colours.h), the readings taken at one place side by side in its
// cell. An emitter that gave no water carries a cross, an excluded reading is grey and
// hatched, one that cannot be used plain grey. A reading's label and figures show on
// hover. Readings on no lateral are left off, and a line under the map says how many;
// readings on a lateral without a position follow the positions on their row, in the
// order measured, and a line says so too. The pressures read on a lateral stand as small
// figures at their places, their laterals and positions among the map's.
//
// Where each reading goes is worked out by layOutBlock, apart from the painting; the
// widget and the printed report paint the same way (paint()), with rectangles, lines and
// texts, never a picture.

#include "survey/analysis.h"
#include "survey/survey.h"

#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <vector>

class SurveyModel;

struct BlockMapLayout {
    // What a reading's cell shows.
    enum class Mark {
        Scaled,    // its percent of the mean, in the scale's colour
        Dry,       // a used reading that gave no water: a cross
        Excluded,  // left out by a person: grey, hatched
        NotUsable, // what was entered gives no flow: grey
    };
    // A reading's cell, and its place among the readings that share the cell (slot from
    // 0, shared of them in all), in the order measured.
    struct Place {
        int row = 0;
        int column = 0;
        int slot = 0;
        int shared = 1;
        friend bool operator==(const Place&, const Place&) = default;
    };
    // A usable pressure reading with a lateral and a position, at its cell, as read.
    struct Pressure {
        int row = 0;
        int column = 0;
        double value = 0;
        survey::PressureUnit unit = survey::PressureUnit::psi;
    };

    QStringList laterals;          // the rows
    std::vector<double> positions; // the columns with a position, ascending
    // After those, the columns of the readings on a lateral without a position: as many
    // as the row with the most of them needs.
    int orderColumns = 0;
    // Each reading's place; none for a reading on no lateral.
    std::vector<std::optional<Place>> places;
    std::vector<Mark> marks;      // each reading's
    std::vector<double> percents; // each reading's percent of the mean, 0 where none
    int unplaced = 0;             // readings on no lateral
    int unpositioned = 0;         // readings on a lateral, without a position
    std::vector<Pressure> pressures;

    [[nodiscard]] int rows() const { return static_cast<int>(laterals.size()); }
    [[nodiscard]] int columns() const { return static_cast<int>(positions.size()) + orderColumns; }
};

// Where each reading of survey stands on the map, and what its cell shows (from
// analysis, the survey's figures).
[[nodiscard]] BlockMapLayout layOutBlock(const survey::Survey& survey,
                                         const survey::Analysis& analysis);

class BlockMap : public QWidget {
    Q_OBJECT

public:
    explicit BlockMap(QWidget* parent = nullptr);

    // Follows model from now on.
    void setModel(const SurveyModel* model);
    [[nodiscard]] const BlockMapLayout& layout() const { return layout_; }

    // Where a reading's part of its cell is painted in the widget; null for a reading
    // off the map.
    [[nodiscard]] QRectF readingRect(int reading) const;
    // The reading whose cell part is under a point of the widget; -1 for none.
    [[nodiscard]] int readingAt(const QPointF& point) const;
    // A reading's label, figures and place: "R3-T07-N: 0.52 gal/hr (1.97 L/hr), 48 % of
    // the mean; lateral R3, position 7 m".
    [[nodiscard]] QString readingToolTip(int reading) const;
    // The pressures read in the cell under a point, as a tooltip shows them: "Pressure
    // 32 psi at lateral R1, position 0"; empty for none.
    [[nodiscard]] QString pressureToolTip(const QPointF& point) const;
    // The lines under the map: the readings it leaves off and where those without a
    // position stand; empty when there are none.
    [[nodiscard]] QStringList notes() const;
    // The column headings as the map shows them: "2", "6", ... then "(1)", "(2)" for the
    // order of the readings without a position.
    [[nodiscard]] QStringList columnTitles() const;
    // The position axis's title, with the survey's unit: "Position along the lateral (m)".
    [[nodiscard]] QString positionTitle() const;
    // A pressure as the map shows it: "32 psi".
    [[nodiscard]] QString pressureText(const BlockMapLayout::Pressure& pressure) const;

    // Every text of the map at this size, in units of the painted area, for a printed
    // map drawn at a known scale; and a title drawn over it (none in the window).
    void setTextPixelSize(int pixels);
    void setTitle(const QString& title) { title_ = title; }
    // The height the map takes at width with rows of a comfortable height, in the same
    // units.
    [[nodiscard]] double preferredHeight(double width) const;
    // Paints the map laid out at size (units of the painted area) into target on
    // painter's device.
    void paint(QPainter* painter, const QRectF& target, const QSizeF& size) const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Where the parts of the map go at a size.
    struct Geometry {
        QRectF title;
        double labelWidth = 0; // the laterals' names at the left of the rows
        QRectF grid;           // the cells
        double cellWidth = 0;
        double cellHeight = 0;
        QRectF axis;   // the columns' titles and the axis's title
        QRectF legend; // the scale and the marks
        QRectF notes;
    };
    void refresh();
    [[nodiscard]] Geometry geometry(const QSizeF& size) const;
    [[nodiscard]] double notesHeight(double width) const;
    [[nodiscard]] QRectF cellPart(const Geometry& at, const BlockMapLayout::Place& place) const;
    void paintCells(QPainter* painter, const Geometry& at) const;
    void paintAxes(QPainter* painter, const Geometry& at) const;
    void paintLegend(QPainter* painter, const Geometry& at) const;
    void paintPressures(QPainter* painter, const Geometry& at) const;
    // A small box with a pressure's figure, its top centred on top; a diamond where
    // the box would be wider than room.
    void paintPressure(QPainter* painter, const QPointF& top, double room,
                       const QString& text) const;
    [[nodiscard]] QString percentText(double percent, int places) const;
    [[nodiscard]] QString summaryText() const;

    const SurveyModel* model_ = nullptr;
    BlockMapLayout layout_;
    QFont font_;
    QString title_;
};
