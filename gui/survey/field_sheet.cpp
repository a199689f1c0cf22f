// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/survey/field_sheet.h"

#include "gui/common/containers.h"
#include "gui/common/isolate.h"
#include "gui/survey/survey_report.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <array>
#include <charconv>
#include <span>

namespace {

// Lengths in points; the painter is scaled so that one unit is a point, and fonts are
// given in those units.
constexpr double margin = 36;    // inside the device's own margins
constexpr double rowHeight = 24; // room to write in by hand
constexpr double textSize = 11;  // the details, instructions and rows
constexpr double titleSize = 16;
constexpr double footSize = 10;
constexpr double lineGap = 4;
constexpr double bulletIndent = 14; // an instruction's lines after its bullet
// The columns' shares of the table's width after the number's: the label, the entry and
// the note; with the lateral and the position after the label when the survey has them.
constexpr double numberWidth = 30;
constexpr std::array<double, 3> shares{0.28, 0.2, 0.52};
constexpr std::array<double, 5> placedShares{0.22, 0.1, 0.1, 0.18, 0.4};

// Formats with std::to_chars's shortest form that reads back as the same double, then swaps the
// point for the locale's decimal point. For example, 2.5 gives "2.5", or "2,5" where the comma is
// the decimal point, and 250.0 gives "250" with no trailing zeros.
QString shortest(double value, const QLocale& locale) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    QString text = QString::fromLatin1(buffer, static_cast<int>(result.ptr - buffer));
    return text.replace(QLatin1Char('.'), locale.decimalPoint());
}

// The size is set as a pixel size. Because print scales the painter so that one unit is a point,
// 11 here draws 11 pt at any device resolution. The size is rounded to whole units.
QFont sheetFont(double size, bool bold = false) {
    QFont font;
    font.setFamilies({QStringLiteral("sans-serif")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(qRound(size));
    font.setBold(bold);
    return font;
}

// Whether a reading gives anything measured: then the survey was taken, and the sheet
// is for the next one.
bool measured(const survey::Reading& reading) {
    // A reading counts as measured when seconds, volume_ml or flow is set, or when filled is
    // false. So a cup marked as not filling counts even with no numbers in it.
    return reading.seconds || reading.volume_ml || reading.flow || !reading.filled;
}

// A reading is placed when it names a lateral or has a position. One such reading is enough for
// hasPlaces to add both columns for every row.
bool placed(const survey::Reading& reading) {
    return !reading.lateral.empty() || reading.position;
}

} // namespace

// survey_ is held by reference, so the Survey must outlive this sheet. labels_ copies each
// reading's emitter in the survey's order, so labels_[i] and survey.readings[i] are the same
// reading, which rowCells relies on.
FieldSheet::FieldSheet(const survey::Survey& survey, const QLocale& locale)
    : survey_(survey), locale_(locale) {
    labels_.reserve(static_cast<qsizetype>(survey.readings.size()));
    for (const survey::Reading& reading : survey.readings) {
        labels_ << QString::fromStdString(reading.emitter);
    }
}

// An empty name gives the bare title. Otherwise the name, passed through isolated, follows the
// colon.
QString FieldSheet::title() const {
    return survey_.details.name.empty()
               ? tr("Field sheet")
               : tr("Field sheet: %1").arg(isolated(QString::fromStdString(survey_.details.name)));
}

// Always gives three lines (place, date and method), and print reserves 3 * line for them above
// the table. A missing place or date becomes a line of 20 underscores to fill in by hand.
QStringList FieldSheet::detailLines() const {
    const QString blank(20, QLatin1Char('_'));
    const survey::Details& details = survey_.details;
    QStringList lines;
    lines << tr("Place: %1")
                 .arg(details.place.empty() ? blank
                                            : isolated(QString::fromStdString(details.place)));
    // A survey already taken gives the labels for the next one, on a day of its own.
    const bool taken = std::any_of(survey_.readings.begin(), survey_.readings.end(), measured);
    // Example: a survey with a date and one reading of 31.4 s prints the date as underscores. The
    // same survey with no measured reading prints its own date.
    lines << tr("Date: %1")
                 .arg(details.date.empty() || taken ? blank : QString::fromStdString(details.date));
    const survey::Method& method = survey_.method;
    // The catch method states its catch time, or a blank to fill in when none is set.
    if (method.kind == survey::MethodKind::catch_) {
        lines << (method.seconds ? tr("Method: catch, the mL caught in %1 s")
                                       .arg(shortest(*method.seconds, locale_))
                                 : tr("Method: catch, the mL caught in %1 s").arg(blank));
    } else {
        // A set volume_ml names the cup by its size, as in "250 mL cup". Otherwise containerName
        // names what container_in_use picks from the method.
        const QString container = method.volume_ml
                                      ? tr("%1 mL cup").arg(shortest(*method.volume_ml, locale_))
                                      : containerName(survey::container_in_use(method));
        lines << tr("Method: fill time, the seconds to fill a %1").arg(container);
    }
    return lines;
}

QStringList FieldSheet::instructions() const {
    QStringList lines;
    lines << tr("Run the zone until the pressure has settled (a few minutes) before the first "
                "reading.");
    lines << tr("Use the same cup for every reading.");
    // Only the two middle lines depend on the method. The first two and the last are shared, so
    // the list has five lines for either method.
    if (survey_.method.kind == survey::MethodKind::catch_) {
        lines << tr("Leave each cup under its emitter for the catch time, then write the mL "
                    "caught.");
        lines << tr("An emitter that gave no water: write 0 mL. Never leave it out.");
    } else {
        lines << tr("Time each cup from when it goes under the emitter until it is full, then "
                    "write the seconds.");
        // give_up_seconds goes through shortest, like every number on the sheet, so it uses the
        // locale's decimal point.
        lines << tr("An emitter that gave no water: wait %1 s, write the mL caught (0 for a dry "
                    "cup) and \"did not fill\" in the note. Never leave it out.")
                     .arg(shortest(survey_.method.give_up_seconds, locale_));
    }
    lines << tr("A reading that went wrong (a cup knocked over): take it again, or write why in "
                "the note.");
    return lines;
}

bool FieldSheet::hasPlaces() const {
    return std::any_of(survey_.readings.begin(), survey_.readings.end(), placed);
}

// Gives four headers, or six when there are places. print builds one more edge than there are
// headers (numberWidth plus three or five shares), so each header gets its own column.
QStringList FieldSheet::columnHeaders() const {
    QStringList headers{tr("#"), tr("Emitter")};
    if (hasPlaces()) {
        headers << tr("Lateral") << tr("Position");
    }
    headers << (survey_.method.kind == survey::MethodKind::catch_ ? tr("mL caught") : tr("Seconds"))
            << tr("Note");
    return headers;
}

// Returns an empty list for a row outside the readings. The cells fill the columns right after the
// number, so at most three are given and the entry and note columns stay blank. A missing position
// still gives an empty cell, keeping the lateral and position in their columns.
QStringList FieldSheet::rowCells(int row) const {
    QStringList cells;
    const bool places = hasPlaces();
    if (row < 0 || row >= labels_.size()) {
        return cells;
    }
    cells << labels_[row];
    if (places) {
        const survey::Reading& reading = survey_.readings[static_cast<std::size_t>(row)];
        cells << QString::fromStdString(reading.lateral)
              << (reading.position ? shortest(*reading.position, locale_) : QString());
    }
    return cells;
}

// Paints nothing if the painter cannot begin on the device. The layout is measured first and then
// painted page by page. The height estimated for page one must add up exactly as the painting
// below does, or the table runs into the foot.
void FieldSheet::print(QPagedPaintDevice* device) const {
    QPainter painter(device);
    if (!painter.isActive()) {
        return;
    }
    // Dividing the logical dots per inch by 72 makes one unit a point. At 300 dpi a unit is about
    // 4.17 device pixels, so a page 2480 pixels wide is 595.2 units wide, and 523.2 after the two
    // 36-unit margins.
    const double scale = device->logicalDpiY() / 72.0;
    painter.scale(device->logicalDpiX() / 72.0, scale);
    const QRectF page(margin, margin, device->width() / (device->logicalDpiX() / 72.0) - 2 * margin,
                      device->height() / scale - 2 * margin);
    const QFont title = sheetFont(titleSize, true);
    const QFont text = sheetFont(textSize);
    const QFont bold = sheetFont(textSize, true);
    const QFont foot = sheetFont(footSize);
    const QFontMetricsF textMetrics(text, device);
    // The pitch of one text line: the font's height plus lineGap. It is used for the details, the
    // heading and the title on later pages.
    const double line = textMetrics.height() + lineGap;
    QPen pen(Qt::black);
    pen.setWidthF(0.75);
    painter.setPen(pen);

    // The instructions wrap in the page's width: their height decides where the table
    // starts on the first page.
    const QStringList steps = instructions();
    QList<QRectF> stepRects;
    double stepsHeight = 0;
    // Each step is wrapped at the width left beside its bullet, in a box 1000 units tall so its
    // measured height is never clipped. The rects are kept so that the painting below uses the
    // same heights.
    for (const QString& step : steps) {
        const QRectF bounds = textMetrics.boundingRect(
            QRectF(0, 0, page.width() - bulletIndent, 1000), Qt::TextWordWrap, step);
        stepRects << bounds;
        stepsHeight += bounds.height() + lineGap / 2;
    }
    const double footHeight = QFontMetricsF(foot, device).height() + lineGap;
    // Adds up what page one draws above the table, in the same order: the title, three detail
    // lines, a gap, the heading, the steps and two gaps.
    const double headerTop = page.top() + QFontMetricsF(title, device).height() + lineGap +
                             3 * line + lineGap + line + stepsHeight + 2 * lineGap;
    const double bottom = page.bottom() - footHeight;
    // The rows that fit under the table, less one for the header row. For example, 500 units of
    // room gives 20 rows, so 19 readings. At least one row is kept, so the page count below always
    // ends.
    const int firstRows = std::max(1, static_cast<int>((bottom - headerTop) / rowHeight) - 1);
    // Later pages lose only the one-line title above the table.
    const int laterRows =
        std::max(1, static_cast<int>((bottom - page.top() - line) / rowHeight) - 1);
    // A row for each reading, then blank ones to the foot of the last page.
    const int readings = static_cast<int>(labels_.size());
    // Adds pages until the rows hold every reading. With 19 first rows, 28 later rows and 40
    // readings, rows goes from 19 to 47 and the sheet has two pages. With no readings there is
    // still one page of blank rows.
    int pages = 1;
    int rows = firstRows;
    while (rows < readings) {
        rows += laterRows;
        ++pages;
    }

    // The column edges: a fixed number column, then the rest of the width split by shares that sum
    // to 1. With a width of 523.2 the rest is 493.2, and the three plain shares give columns of
    // about 138.1, 98.6 and 256.5.
    QList<double> edges{page.left(), page.left() + numberWidth};
    const bool places = hasPlaces();
    for (const double share :
         places ? std::span<const double>(placedShares) : std::span<const double>(shares)) {
        edges << edges.back() + share * (page.width() - numberWidth);
    }
    // Five edges give four columns and seven give six, matching columnHeaders.
    const int columns = static_cast<int>(edges.size()) - 1;
    const QStringList headers = columnHeaders();
    // row carries on across pages, so the row numbers continue from one page to the next.
    int row = 0;
    for (int index = 0; index < pages; ++index) {
        if (index > 0) {
            // The painter begins the first page itself; each later page is asked for here.
            device->newPage();
        }
        double y = page.top();
        if (index == 0) {
            painter.setFont(title);
            // The title's box is two lines tall because its font is taller than the text's. It is
            // cut with an ellipsis rather than wrapped, which keeps headerTop's estimate of one
            // title line true.
            painter.drawText(QRectF(page.left(), y, page.width(), line * 2),
                             Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                             QFontMetricsF(title, device)
                                 .elidedText(this->title(), Qt::ElideRight, page.width()));
            y += QFontMetricsF(title, device).height() + lineGap;
            painter.setFont(text);
            for (const QString& detail : detailLines()) {
                painter.drawText(QRectF(page.left(), y, page.width(), line),
                                 Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                                 textMetrics.elidedText(detail, Qt::ElideRight, page.width()));
                y += line;
            }
            y += lineGap;
            painter.setFont(bold);
            painter.drawText(QRectF(page.left(), y, page.width(), line),
                             Qt::AlignLeft | Qt::AlignTop, tr("Before you start"));
            y += line;
            painter.setFont(text);
            for (qsizetype k = 0; k < steps.size(); ++k) {
                // The bullet is drawn on the baseline of the step's first line, 4 units in. The
                // step itself sits at bulletIndent, in the height measured earlier.
                painter.drawText(QPointF(page.left() + 4, y + textMetrics.ascent()),
                                 QStringLiteral("\u2022"));
                painter.drawText(QRectF(page.left() + bulletIndent, y, page.width() - bulletIndent,
                                        stepRects[k].height()),
                                 Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, steps[k]);
                y += stepRects[k].height() + lineGap / 2;
            }
            y += 2 * lineGap;
        } else {
            painter.setFont(text);
            painter.drawText(QRectF(page.left(), y, page.width(), line),
                             Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                             textMetrics.elidedText(this->title(), Qt::ElideRight, page.width()));
            y += line;
        }

        // Each page fills its own row count, so the table always ends above the foot, with blank
        // rows after the last reading.
        const int count = index == 0 ? firstRows : laterRows;
        const double top = y;
        painter.setFont(bold);
        for (int column = 0; column < columns; ++column) {
            painter.drawText(
                QRectF(edges[column] + 4, y, edges[column + 1] - edges[column] - 8, rowHeight),
                Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, headers[column]);
        }
        y += rowHeight;
        painter.setFont(text);
        // The rules are gathered and drawn in one call: the top line, the bottom of the header,
        // the bottom of each row and then, once the table's bottom is known, a vertical line at
        // each edge.
        QList<QLineF> rules{{edges.front(), top, edges.back(), top},
                            {edges.front(), y, edges.back(), y}};
        for (int k = 0; k < count; ++k, ++row) {
            const QRectF number(edges[0] + 4, y, numberWidth - 8, rowHeight);
            painter.drawText(number, Qt::AlignRight | Qt::AlignVCenter, QString::number(row + 1));
            // Rows past the last reading get only their number, left blank for readings added in
            // the field.
            const QStringList cells = row < readings ? rowCells(row) : QStringList();
            for (qsizetype cell = 0; cell < cells.size(); ++cell) {
                // Cell c fills the column between edges c + 1 and c + 2, just after the number
                // column. It has 4 units of padding on each side and is cut with an ellipsis when
                // too long.
                const double width = edges[cell + 2] - edges[cell + 1] - 8;
                painter.drawText(QRectF(edges[cell + 1] + 4, y, width, rowHeight),
                                 Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                                 textMetrics.elidedText(cells[cell], Qt::ElideRight, width));
            }
            y += rowHeight;
            rules.append({edges.front(), y, edges.back(), y});
        }
        for (const double x : edges) {
            rules.append({x, top, x, y});
        }
        painter.drawLines(rules);

        painter.setFont(foot);
        // The foot is aligned to the bottom right of the strip kept free below the table.
        painter.drawText(
            QRectF(page.left(), page.bottom() - footHeight + lineGap, page.width(), footHeight),
            Qt::AlignRight | Qt::AlignBottom, tr("Page %1 of %2").arg(index + 1).arg(pages));
    }
}

QByteArray FieldSheet::pdf() const {
    QByteArray pdf;
    // The PDF is written into the byte array through this buffer, in memory.
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer lives only inside this block, so it is destroyed before the bytes are
        // returned.
        QPdfWriter writer(&buffer);
        writer.setPageSize(reportPageSize(locale_));
        // With no page margins, print's own 36-unit margin is measured from the paper's edge.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        // 300 dpi becomes the logical resolution that print divides by 72 to scale to points.
        writer.setResolution(300);
        writer.setTitle(title());
        writer.setCreator(QStringLiteral("Rivulox Survey"));
        print(&writer);
    } // the writer finishes the file as it goes
    return pdf;
}
