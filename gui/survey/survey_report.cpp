// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/survey/survey_report.h"

#include "flow/number_write.h"
#include "gui/common/isolate.h"
#include "gui/survey/block_map.h"
#include "gui/survey/summary_view.h"
#include "gui/survey/survey_chart.h"
#include "gui/survey/survey_colours.h"
#include "gui/survey/survey_model.h"
#include "gui/survey/watering_texts.h"
#include "survey/diagnosis.h"
#include "survey/words.h"
#include "watering/words.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QGuiApplication>
#include <QList>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextObjectInterface>
#include <QtMath>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>

namespace {

QString escaped(const std::string& text) {
    return QString::fromStdString(text).toHtmlEscaped();
}

// Where the chart stands in the report's text until the chart object takes its place.
constexpr QLatin1StringView chartPlace("[chart]");
constexpr int chartObjectType = QTextFormat::UserObject + 1;
// The chart's size on paper in points; it fits the text width of A4 and of US Letter
// with 2 cm margins. Where the first page has less room left, it is made lower, down to
// lowestChart, to stay on that page. Its texts are drawn at chartTextPoints.
constexpr QSizeF chartPoints(480, 250);
// (110 keeps a chart on a US Letter page 1 that also holds a table of 5 laterals.)
constexpr double lowestChart = 110;
constexpr int chartTextPoints = 8;

// The chart inside the report's text, painted by a chart of its own straight onto the
// page's painter: lines, bars and texts stay vector graphics in a PDF. The chart is laid
// out at one unit a point, so that its texts come out at chartTextPoints.
class ChartObject : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    explicit ChartObject(const SurveyModel& model) : model_(model) {}

    void setSize(const QSizeF& points) { size_ = points; }
    [[nodiscard]] const QSizeF& size() const { return size_; }

    QSizeF intrinsicSize(QTextDocument* document, int, const QTextFormat&) override {
        // The layout counts in the device's pixels once it has one, else the screen's.
        const QPaintDevice* device = document->documentLayout()->paintDevice();
        const double dpi = device != nullptr ? device->logicalDpiX() : 96.0;
        return size_ * dpi / 72.0;
    }

    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int,
                    const QTextFormat&) override {
        SurveyChart chart;
        chart.setTextPixelSize(chartTextPoints);
        chart.setModel(&model_);
        chart.paint(painter, rect, size_);
    }

private:
    const SurveyModel& model_;
    QSizeF size_ = chartPoints;
};

// Where the map of the block stands, for a survey with laterals; drawn as the chart is.
constexpr QLatin1StringView mapPlace("[map]");
constexpr int mapObjectType = QTextFormat::UserObject + 2;
// The map's width on paper in points, as the chart's; its height follows its rows, up to
// what a page holds.
constexpr double mapWidthPoints = 480;
// Where the page the text ends on has less room, the map is made lower to stay on it,
// down to this share of its height.
constexpr double lowestMapShare = 0.7;

// The map of the block inside the report's text, painted by a map of its own onto the
// page's painter, laid out at one unit a point like the chart. It carries its title, so
// that the title never stands at the foot of a page without the map.
class MapObject : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    explicit MapObject(const SurveyModel& model) : model_(model) {}

    // Makes the map as high as its rows need, at most highest points; returns its height.
    double fitHeight(double highest) {
        BlockMap map;
        prepare(map);
        size_ = QSizeF(mapWidthPoints, std::min(map.preferredHeight(mapWidthPoints), highest));
        return size_.height();
    }

    QSizeF intrinsicSize(QTextDocument* document, int, const QTextFormat&) override {
        const QPaintDevice* device = document->documentLayout()->paintDevice();
        const double dpi = device != nullptr ? device->logicalDpiX() : 96.0;
        return size_ * dpi / 72.0;
    }

    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int,
                    const QTextFormat&) override {
        BlockMap map;
        prepare(map);
        map.paint(painter, rect, size_);
    }

private:
    void prepare(BlockMap& map) const {
        map.setTextPixelSize(chartTextPoints);
        map.setTitle(QObject::tr("Map of the block"));
        map.setModel(&model_);
    }

    const SurveyModel& model_;
    QSizeF size_ = QSizeF(mapWidthPoints, 200);
};

// Whether the survey has a reading on a lateral: the report carries the map then.
bool hasLaterals(const survey::Survey& survey) {
    return std::any_of(survey.readings.begin(), survey.readings.end(),
                       [](const survey::Reading& reading) { return !reading.lateral.empty(); });
}

// Shortest text that reads back as the same double, in the survey's separator.
QString shortest(double value, const std::string& separator) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    QString text = QString::fromLatin1(buffer, static_cast<int>(result.ptr - buffer));
    return text.replace(QLatin1Char('.'), QString::fromStdString(separator));
}

template <typename Quantity>
QString quantityText(const Quantity& quantity, const std::string& separator) {
    return QObject::tr("%1 %2").arg(shortest(quantity.value, separator),
                                    QString::fromUtf8(watering::unit_text(quantity.unit)));
}

// What the run time was worked out from, as the plan gives it (or the value used where
// the plan leaves it to a default): a name and its value a row.
QList<std::pair<QString, QString>> wateringAssumptions(const watering::Plan& plan,
                                                       const watering::Outputs& out,
                                                       const std::string& separator) {
    QList<std::pair<QString, QString>> rows;
    if (plan.emitters_per_plant) {
        rows.append(
            {QObject::tr("Emitters per plant"), shortest(*plan.emitters_per_plant, separator)});
    }
    if (plan.emitter_spacing) {
        rows.append(
            {QObject::tr("Emitter spacing"), quantityText(*plan.emitter_spacing, separator)});
    }
    if (plan.plant_spacing) {
        rows.append({QObject::tr("Plant spacing"), quantityText(*plan.plant_spacing, separator)});
    }
    if (plan.row_spacing) {
        rows.append({QObject::tr("Row spacing"), quantityText(*plan.row_spacing, separator)});
    }
    if (plan.canopy_diameter) {
        rows.append(
            {QObject::tr("Canopy diameter"), quantityText(*plan.canopy_diameter, separator)});
    }
    if (plan.area) {
        rows.append({QObject::tr("Area a plant"), quantityText(*plan.area, separator)});
    }
    if (plan.et_per_day) {
        rows.append({QObject::tr("ET a day"), quantityText(*plan.et_per_day, separator)});
        rows.append({QObject::tr("Kc"), shortest(out.kc.value_or(1), separator)});
        rows.append(
            {QObject::tr("Canopy cover"),
             QObject::tr("%1 %").arg(shortest(out.cover_percent.value_or(100), separator))});
    }
    if (plan.need_per_day) {
        rows.append(
            {QObject::tr("Need a plant a day"), quantityText(*plan.need_per_day, separator)});
    }
    rows.append({QObject::tr("DU used"),
                 QObject::tr("%1 %").arg(QString::fromStdString(
                     flow::fixed_text(out.du_percent, survey::percent_places, separator)))});
    rows.append({QObject::tr("Leaching"),
                 QObject::tr("%1 %").arg(shortest(out.leaching_percent, separator))});
    rows.append({QObject::tr("Days between irrigations"), shortest(out.days, separator)});
    rows.append({QObject::tr("Longest cycle"), out.max_cycle_minutes
                                                   ? QString::fromStdString(watering::duration_text(
                                                         *out.max_cycle_minutes, separator))
                                                   : QObject::tr("none")});
    return rows;
}

// The run time and its figures, when the saved plan and the survey's figures give one:
// the cycles and the total run time, the figures and what they were worked out from.
QString wateringHtml(const SurveyModel& model) {
    const std::optional<watering::Plan> plan = model.wateringPlan();
    if (!plan) {
        return {};
    }
    const survey::Summary& summary = model.analysis().summary;
    if (tooFewForDu(summary.mean_L_hr, summary.du_lq, summary.count)) {
        return {};
    }
    watering::Inputs inputs;
    if (summary.mean_L_hr) {
        inputs.flow = watering::Flow{*summary.mean_L_hr, watering::FlowUnit::L_hr};
    }
    inputs.du_percent = summary.du_lq;
    inputs.plan = *plan;
    const watering::Result result = watering::compute(inputs);
    if (!result.ok() || !result.outputs.run_minutes) {
        return {};
    }
    const watering::Outputs& out = result.outputs;
    // In the units the plan is in, else the locale's.
    const bool us = watering::units_of(inputs) == watering::Units::us ||
                    (!plan->need_per_day && !plan->et_per_day &&
                     model.locale().measurementSystem() == QLocale::ImperialUSSystem);
    const std::string separator = model.separator();
    const WateringTexts texts = wateringTexts(out, us, separator);
    QString html = QStringLiteral("<h2 style=\"font-size: 12pt\">") + QObject::tr("Watering time") +
                   QStringLiteral("</h2><p><b>") + texts.runTime.toHtmlEscaped() +
                   QStringLiteral("</b><br>");
    if (!texts.totalRun.isEmpty()) {
        html += texts.totalRun.toHtmlEscaped() + QStringLiteral("<br>");
    }
    for (const QString& line : texts.figures) {
        html += line.toHtmlEscaped() + QStringLiteral("<br>");
    }
    html += QStringLiteral("</p>");
    for (const QString& note : texts.notes) {
        html += QStringLiteral("<p><i>") + note.toHtmlEscaped() + QStringLiteral("</i></p>");
    }
    html += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"1\"><tr><td colspan=\"3\"><b>") +
            QObject::tr("Worked out from") + QStringLiteral("</b></td></tr>");
    for (const auto& [name, value] : wateringAssumptions(*plan, out, separator)) {
        html += QStringLiteral("<tr><td>") + name.toHtmlEscaped() +
                QStringLiteral("</td><td width=\"16\"></td><td>") + value.toHtmlEscaped() +
                QStringLiteral("</td></tr>");
    }
    html += QStringLiteral("</table>");
    return html;
}

// Where the survey's readings have laterals, before the chart: the figures of each lateral as
// rivulox-calc survey prints them, the spread between them, and the likely cause with
// what is usually done (the library's words, as they are).
QString diagnosisHtml(const survey::Diagnosis& diagnosis, const std::string& separator) {
    const auto figure = [&separator](const std::optional<double>& value, int places) {
        return value ? QString::fromStdString(flow::fixed_text(*value, places, separator))
                     : QStringLiteral("-");
    };
    const QString cell = QStringLiteral("<td align=\"right\">%1</td>");
    // The lateral's name to the left, the figures to the right.
    const QString lateralHeading =
        QStringLiteral("<th align=\"left\">") + QObject::tr("Lateral") + QStringLiteral("</th>");
    QString html = QStringLiteral("<h2 style=\"font-size: 12pt\">") + QObject::tr("By lateral") +
                   QStringLiteral("</h2><table width=\"80%\" cellspacing=\"0\" cellpadding=\"0\" "
                                  "style=\"font-size: 9pt\"><tr>") +
                   lateralHeading;
    for (const QString& heading :
         {QObject::tr("Readings"), QObject::tr("L/hr"), QObject::tr("gal/hr"),
          QObject::tr("% of mean"), QObject::tr("DU_lq"), QObject::tr("Low"),
          QObject::tr("Head to tail")}) {
        html += QStringLiteral("<th align=\"right\">") + heading + QStringLiteral("</th>");
    }
    html += QStringLiteral("</tr>");
    for (const survey::LateralFigures& lateral : diagnosis.laterals) {
        html += QStringLiteral("<tr><td>") + escaped(lateral.lateral) + QStringLiteral("</td>") +
                cell.arg(lateral.count) + cell.arg(figure(lateral.mean_L_hr, survey::flow_places)) +
                cell.arg(figure(lateral.mean_gal_hr, survey::flow_places)) +
                cell.arg(figure(lateral.percent_of_mean, survey::percent_places)) +
                cell.arg(figure(lateral.du_lq, survey::percent_places)) +
                cell.arg(lateral.low_count) +
                cell.arg(lateral.head_to_tail_percent
                             ? QObject::tr("%1 %").arg(
                                   figure(lateral.head_to_tail_percent, survey::percent_places))
                             : QStringLiteral("-")) +
                QStringLiteral("</tr>");
    }
    // The lines under the table at its size, so that page 1 keeps the chart.
    html += QStringLiteral("</table><p style=\"font-size: 9pt\">");
    if (diagnosis.lateral_spread_percent) {
        html += QObject::tr("Spread of the lateral means: %1 % of the zone's mean")
                    .arg(figure(diagnosis.lateral_spread_percent, survey::percent_places)) +
                QStringLiteral("<br>");
    }
    for (const QString& line : SurveySummaryView::splitLines(diagnosis, separator)) {
        html += line.toHtmlEscaped() + QStringLiteral("<br>");
    }
    if (const std::string cause = survey::cause_text(diagnosis, separator); !cause.empty()) {
        html += QObject::tr("<b>Cause:</b> %1").arg(escaped(cause));
        if (const std::string done = survey::usually_done_text(diagnosis.cause); !done.empty()) {
            html += QStringLiteral("<br>") + escaped(done);
        }
    }
    html += QStringLiteral("</p>");
    return html;
}

// The pages before the readings, as a rich text; "[chart]" stands where the chart goes.
QString frontHtml(const SurveyModel& model) {
    const survey::Survey& survey = model.survey();
    const survey::Analysis& analysis = model.analysis();
    const survey::Details& details = survey.details;
    const std::string separator = model.separator();

    QString html =
        QStringLiteral("<html><body style=\"font-family: sans-serif; font-size: 10pt\">");
    const QString name =
        details.name.empty() ? QObject::tr("Unnamed survey") : escaped(details.name);
    html += QStringLiteral("<h1 style=\"font-size: 16pt\">%1</h1>").arg(name);
    html += QStringLiteral("<p>") + QObject::tr("Drip uniformity survey");
    if (!details.place.empty()) {
        html += QStringLiteral(" &mdash; ") + isolated(escaped(details.place));
    }
    if (!details.date.empty()) {
        html += QStringLiteral(", ") + escaped(details.date);
    }
    html += QStringLiteral("</p><p>");
    if (survey.method.kind == survey::MethodKind::catch_) {
        html += QObject::tr("Method: catch");
        if (survey.method.seconds) {
            html += QObject::tr(", %1 s each unless given")
                        .arg(QString::fromStdString(
                            flow::fixed_text(*survey.method.seconds, 1, separator)));
        }
    } else {
        html += QObject::tr("Method: fill time, default container %1")
                    .arg(model
                             .data(model.index(model.readingCount(), SurveyModel::Entry),
                                   Qt::DisplayRole)
                             .toString()
                             .toHtmlEscaped());
    }
    if (details.rated) {
        html +=
            QObject::tr("; rated flow %1 %2")
                .arg(QString::fromStdString(flow::fixed_text(details.rated->value, 2, separator)),
                     QString::fromUtf8(survey::unit_text(details.rated->unit)));
    }
    html += QStringLiteral("</p>");
    if (!details.notes.empty()) {
        html += QStringLiteral("<p>") + escaped(details.notes) + QStringLiteral("</p>");
    }

    const survey::Summary& summary = analysis.summary;
    if (summary.du_lq && summary.rating) {
        html += QStringLiteral("<h2 style=\"font-size: 13pt\">%1</h2>")
                    .arg(QObject::tr("DU_lq %1 % &mdash; %2", "the DU_lq and its rating")
                             .arg(QString::fromStdString(flow::fixed_text(
                                      *summary.du_lq, survey::percent_places, separator)),
                                  QString::fromStdString(survey::rating_word(*summary.rating))));
    } else {
        html += QStringLiteral("<h2 style=\"font-size: 13pt\">%1</h2>")
                    .arg(QObject::tr("DU_lq not defined"));
    }
    const std::optional<survey::Diagnosis> diagnosis = survey::diagnose(survey, analysis);
    // Where the laterals show a cause, what is usually done for it stands under the cause;
    // the rating's general advice beside it would send the reader two ways at once.
    const bool causeAdvised = diagnosis && !survey::usually_done_text(diagnosis->cause).empty();
    html += QStringLiteral("<p>") + escaped(survey::rating_bands_text());
    if (summary.rating && !causeAdvised) {
        html += QStringLiteral("<br>") + escaped(survey::rating_advice(*summary.rating));
    }
    html += QStringLiteral("</p>");
    const std::string toLookAt = survey::to_look_at_text(
        survey, analysis, separator, 12, [](const std::string& label) { return isolated(label); });
    html += QStringLiteral("<p><b>") + escaped(survey::to_look_at_caption(analysis.basis)) +
            QStringLiteral(":</b> ") +
            (toLookAt.empty() ? QObject::tr("none") : escaped(toLookAt)) + QStringLiteral("</p>");
    html += QStringLiteral("<h2 style=\"font-size: 12pt\">") + QObject::tr("Summary") +
            QStringLiteral("</h2><p>");
    QStringList lines;
    for (const std::string& line :
         survey::summary_lines(summary, analysis.basis, survey.thresholds, separator)) {
        lines << escaped(line);
    }
    // No break after the last line, which would leave an empty line on page 1.
    html += lines.join(QStringLiteral("<br>")) + QStringLiteral("</p>");
    if (diagnosis) {
        html += diagnosisHtml(*diagnosis, separator);
    }

    html += QStringLiteral("<p style=\"margin-top: 6px; margin-bottom: 0px\">") +
            QString(chartPlace) + QStringLiteral("</p>");
    // The notes after the chart, which page 1 keeps before them.
    for (const survey::Note& note : analysis.notes) {
        html += QStringLiteral("<p><i>") + escaped(note.text) + QStringLiteral("</i></p>");
    }
    if (diagnosis) {
        for (const std::string& note : survey::diagnosis_notes(*diagnosis, separator)) {
            html += QStringLiteral("<p><i>") + escaped(note) + QStringLiteral("</i></p>");
        }
    }

    html += wateringHtml(model);
    if (hasLaterals(survey)) {
        html += QStringLiteral("<p style=\"margin-top: 12px; margin-bottom: 0px\">") +
                QString(mapPlace) + QStringLiteral("</p>");
    }
    html += QStringLiteral("</body></html>");
    return html;
}

// How the pages are measured: QTextDocument's own way of printing, which the first pages
// keep. Lengths in the text are in pixels of a 96-dpi screen and the margins are 2 cm.
double sourceDpi() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        return std::round(screen->logicalDotsPerInchY());
    }
    return 96;
}

struct PageFrame {
    QRectF body;           // the whole page, in the device's pixels
    double margin = 0;     // on each side, in the device's pixels
    QPointF pageNumberPos; // the right end of the page number's baseline
    QFont pageNumberFont;
};

PageFrame pageFrame(QPagedPaintDevice* device, const QFont& defaultFont) {
    PageFrame frame;
    const double scale = device->logicalDpiY() / sourceDpi();
    frame.margin = int((2 / 2.54) * sourceDpi()) * scale;
    frame.body = QRectF(0, 0, device->width(), device->height());
    frame.pageNumberFont = defaultFont;
    frame.pageNumberPos =
        QPointF(frame.body.width() - frame.margin, frame.body.height() - frame.margin +
                                                       QFontMetrics(defaultFont, device).ascent() +
                                                       5 * device->logicalDpiY() / 72.0);
    return frame;
}

void paintPageNumber(QPainter& painter, const PageFrame& frame, int page) {
    painter.save();
    painter.setClipping(false);
    painter.setFont(frame.pageNumberFont);
    painter.setPen(Qt::black);
    const QString number = QString::number(page);
    painter.drawText(
        qRound(frame.pageNumberPos.x() - painter.fontMetrics().horizontalAdvance(number)),
        qRound(frame.pageNumberPos.y()), number);
    painter.restore();
}

// ---- The readings table

// A cell shows at most this many lines, the last one ending in "…" when the text goes
// on; a label is one line, cut with "…" where its column ends. Texts are cut to a length
// no line could show before they are measured, so that one very long text costs no more
// than a short one.
constexpr int maxCellLines = 4;
constexpr qsizetype longestShownText = 1000;

QString capped(const QString& text) {
    if (text.size() <= longestShownText) {
        return text;
    }
    qsizetype end = longestShownText;
    if (text.at(end - 1).isHighSurrogate()) {
        --end; // never half a character
    }
    return text.left(end) + QChar(0x2026);
}

// The table's columns: the reading's number, then the model's.
constexpr int tableColumns = SurveyModel::ColumnCount + 1;

// The model's column of a table column.
constexpr int modelColumn(int column) {
    return column - 1;
}

bool isNumberColumn(int column) {
    const int shown = modelColumn(column);
    return shown == SurveyModel::Position || shown == SurveyModel::Entry ||
           shown == SurveyModel::Seconds ||
           (shown >= SurveyModel::GalHr && shown <= SurveyModel::PercentOfRated);
}

// Cells that break into lines when their column is too narrow; the others stay on one.
bool wraps(int column) {
    const int shown = modelColumn(column);
    return shown == SurveyModel::Entry || shown == SurveyModel::FlagColumn ||
           shown == SurveyModel::Note;
}

class ReadingsTable {
public:
    ReadingsTable(const SurveyModel& model, QPagedPaintDevice* device, const PageFrame& frame)
        : model_(model), device_(device), frame_(frame), font_(reportFont(9, false)),
          headerFont_(reportFont(9, true)), headingFont_(reportFont(12, true)),
          metrics_(font_, device), headerMetrics_(headerFont_, device),
          headingMetrics_(headingFont_, device) {
        const double px = device->logicalDpiY() / sourceDpi();
        padding_ = 2 * px;
        border_ = std::max(1.0, px);
        // A caption stands on one line where it fits, else on the lines the window shows
        // it on ("% of" over "mean").
        for (int column = 0; column < tableColumns; ++column) {
            natural_[column] = headerMetrics_.horizontalAdvance(header(column).simplified());
            for (const QString& line : header(column).split(QLatin1Char('\n'))) {
                shortest_[column] =
                    std::max(shortest_[column], headerMetrics_.horizontalAdvance(line));
            }
        }
    }

    [[nodiscard]] int rows() const { return model_.readingCount(); }

    // Pass 1, a slice of rows at a time: how wide each column's texts are.
    void measure(int from, int to) {
        for (int row = from; row < to; ++row) {
            for (int column = 0; column < tableColumns; ++column) {
                const QString text = cell(row, column);
                if (text.isEmpty()) {
                    continue;
                }
                used_[column] = true;
                const double width = metrics_.horizontalAdvance(text);
                natural_[column] = std::max(natural_[column], width);
                if (!wraps(column)) {
                    shortest_[column] = std::max(shortest_[column], width); // never cut
                } else {
                    for (const QStringView word : QStringView(text).split(QLatin1Char(' '))) {
                        shortest_[column] = std::max(shortest_[column],
                                                     metrics_.horizontalAdvance(word.toString()));
                    }
                }
            }
        }
    }

    // After pass 1: the columns share the text width as a table of width 100% does.
    void settleWidths() {
        const double width = frame_.body.width() - 2 * frame_.margin;
        const double room = 2 * padding_ + border_;
        QList<double> natural(tableColumns);
        QList<double> shortest(tableColumns);
        for (int column = 0; column < tableColumns; ++column) {
            // A column empty on every row is left out ("% of rated" without a rated flow).
            natural[column] = used_[column] ? natural_[column] + room : 0;
            shortest[column] =
                used_[column] ? std::min(shortest_[column] + room, natural[column]) : 0;
        }
        // A label is cut where its column ends: the column gives up what the others
        // need, down to its caption's width.
        const int emitter = SurveyModel::Emitter + 1; // after the number
        const double others =
            std::accumulate(shortest.begin(), shortest.end(), 0.0) - shortest[emitter];
        shortest[emitter] = std::min(
            natural[emitter],
            std::max(width - others, headerMetrics_.horizontalAdvance(header(emitter)) + room));
        const double naturalSum = std::accumulate(natural.begin(), natural.end(), 0.0);
        const double shortestSum = std::accumulate(shortest.begin(), shortest.end(), 0.0);
        if (naturalSum <= width) {
            // Room to spare: each column grows in proportion to its texts.
            for (int column = 0; column < tableColumns; ++column) {
                widths_[column] = natural[column] * width / naturalSum;
            }
        } else if (shortestSum <= width + 1e-6 * width) { // the label's share is what is left
            // The columns that break into lines (and the labels') give up what the table
            // lacks, in proportion to how much they would break.
            const double lack = naturalSum - width;
            const double give = naturalSum - shortestSum;
            for (int column = 0; column < tableColumns; ++column) {
                widths_[column] =
                    natural[column] - (natural[column] - shortest[column]) * lack / give;
            }
        } else {
            // Even the shortest do not fit: every column but the row's number is cut in
            // proportion.
            widths_[0] = shortest[0];
            const double rest = std::max(1.0, width - shortest[0]);
            for (int column = 1; column < tableColumns; ++column) {
                widths_[column] = shortest[column] * rest / (shortestSum - shortest[0]);
            }
        }
        int headerLines = 1;
        for (int column = 0; column < tableColumns; ++column) {
            if (shown(column)) {
                headerLines = std::max(headerLines, int(headerText(column).count(u'\n')) + 1);
            }
        }
        headerHeight_ = headerLines * headerMetrics_.height() + 2 * padding_ + border_;
        lineHeight_ = metrics_.height();
        heights_.reserve(rows());
    }

    // Pass 2, a slice of rows at a time: how many lines each row takes.
    void lineCounts(int from, int to) {
        for (int row = from; row < to; ++row) {
            int lines = 1;
            for (int column = 0; column < tableColumns; ++column) {
                if (wraps(column)) {
                    const QString text = cell(row, column);
                    if (metrics_.horizontalAdvance(text) > textWidth(column)) {
                        lines = std::max(lines, static_cast<int>(cellLines(text, column).size()));
                    }
                }
            }
            heights_.push_back(static_cast<quint8>(lines));
        }
    }

    // After pass 2: the rows each page holds, the first page under the heading. The
    // table begins at top on the page the text before it ends on (in that page's
    // coordinates) where the heading, the header and a row fit there; on a page of its
    // own otherwise.
    void settlePages(double top) {
        const double bottom = frame_.body.height() - frame_.margin;
        // The heading with the header and a few rows, never alone.
        double first = 0;
        for (int row = 0; row < std::min(rows(), 3); ++row) {
            first += rowHeight(row);
        }
        continues_ = top + headingHeight() + headerHeight_ + first <= bottom;
        top_ = continues_ ? top : frame_.margin;
        double y = top_ + headingHeight() + headerHeight_;
        int firstRow = 0;
        for (int row = 0; row < rows(); ++row) {
            const double height = rowHeight(row);
            if (y + height > bottom && row > firstRow) {
                pages_.push_back(firstRow);
                firstRow = row;
                y = frame_.margin + headerHeight_;
            }
            y += height;
        }
        pages_.push_back(firstRow);
    }

    // Whether the table's first page is the last page of the text before it.
    [[nodiscard]] bool continuesFront() const { return continues_; }

    [[nodiscard]] int pageCount() const { return static_cast<int>(pages_.size()); }

    // Whether a column is in the table: not when it is empty on every row.
    [[nodiscard]] bool shown(int column) const { return used_[column]; }

    // Paints the table's page index (from 0) onto the painter's current page.
    void paintPage(QPainter& painter, int index) const {
        const double left = frame_.margin;
        double y = index == 0 ? top_ : frame_.margin;
        painter.setPen(Qt::black);
        if (index == 0) {
            painter.setFont(headingFont_);
            painter.drawText(QPointF(left, y + headingMetrics_.ascent()), QObject::tr("Readings"));
            y += headingHeight();
        }
        const double top = y;
        QList<double> edges(tableColumns + 1);
        edges[0] = left;
        for (int column = 0; column < tableColumns; ++column) {
            edges[column + 1] = edges[column] + widths_[column];
        }

        painter.setFont(headerFont_);
        for (int column = 0; column < tableColumns; ++column) {
            if (!shown(column)) {
                continue;
            }
            painter.drawText(cellRect(edges[column], y, column, headerHeight_),
                             Qt::AlignHCenter | Qt::AlignBottom, headerText(column));
        }
        y += headerHeight_;

        painter.setFont(font_);
        QPen rule(Qt::black);
        rule.setWidthF(border_);
        QList<QLineF> lines;
        lines.emplace_back(left, top, edges.back(), top);
        lines.emplace_back(left, y, edges.back(), y);
        const int end = index + 1 < pageCount() ? pages_[index + 1] : rows();
        for (int row = pages_[index]; row < end; ++row) {
            const double height = rowHeight(row);
            for (int column = 0; column < tableColumns; ++column) {
                if (!shown(column)) {
                    continue;
                }
                paintCell(painter, cell(row, column), column,
                          cellRect(edges[column], y, column, height));
            }
            y += height;
            lines.emplace_back(left, y, edges.back(), y);
        }
        lines.emplace_back(edges.front(), top, edges.front(), y);
        for (int column = 0; column < tableColumns; ++column) {
            if (shown(column)) {
                lines.emplace_back(edges[column + 1], top, edges[column + 1], y);
            }
        }
        painter.setPen(rule);
        painter.drawLines(lines);
    }

private:
    static QFont reportFont(double points, bool bold) {
        QFont font;
        font.setFamilies({QStringLiteral("sans-serif")});
        font.setStyleHint(QFont::SansSerif);
        font.setPointSizeF(points);
        font.setBold(bold);
        return font;
    }

    [[nodiscard]] QString header(int column) const {
        return column == 0 ? QStringLiteral("#")
                           : model_.headerData(modelColumn(column), Qt::Horizontal, Qt::DisplayRole)
                                 .toString();
    }

    // A caption as its column shows it: on one line where it fits, else on its own lines,
    // each cut with "…" where it does not fit.
    [[nodiscard]] QString headerText(int column) const {
        const double width = textWidth(column);
        const QString line = header(column).simplified();
        if (headerMetrics_.horizontalAdvance(line) <= width) {
            return line;
        }
        QStringList lines = header(column).split(QLatin1Char('\n'));
        for (QString& each : lines) {
            each = headerMetrics_.elidedText(each, Qt::ElideRight, qCeil(width));
        }
        return lines.join(QLatin1Char('\n'));
    }

    [[nodiscard]] QString cell(int row, int column) const {
        if (column == 0) {
            return QString::number(row + 1);
        }
        if (modelColumn(column) == SurveyModel::FlagColumn) {
            // Said in words of its own: why a reading is left out, and an emitter that
            // gave no water, which the window shows by the chart's marker.
            const auto index = static_cast<std::size_t>(row);
            const survey::Reading& reading = model_.survey().readings[index];
            if (!reading.excluded.empty()) {
                return capped(QObject::tr("excluded: %1")
                                  .arg(isolated(QString::fromStdString(reading.excluded))));
            }
            if (readingMeaning(model_.analysis().readings[index]) == Meaning::NoFlow) {
                return QObject::tr("no water");
            }
        }
        return capped(
            model_.data(model_.index(row, modelColumn(column)), Qt::DisplayRole).toString());
    }

    [[nodiscard]] double headingHeight() const { return headingMetrics_.height() * 1.5; }

    [[nodiscard]] double textWidth(int column) const {
        // A hair more than the arithmetic gives: a column as wide as its widest text,
        // padding added and taken away again, still holds that text whole.
        return std::max(1.0, widths_[column] - 2 * padding_ - border_ + 1e-6);
    }

    [[nodiscard]] double rowHeight(int row) const {
        return heights_[row] * lineHeight_ + 2 * padding_ + border_;
    }

    [[nodiscard]] QRectF cellRect(double x, double y, int column, double height) const {
        return QRectF(x + padding_ + border_ / 2, y + padding_ + border_ / 2, textWidth(column),
                      height - 2 * padding_ - border_);
    }

    // The lines a wrapping cell shows in its column, the last one cut with "…".
    [[nodiscard]] QStringList cellLines(const QString& text, int column) const {
        const double width = textWidth(column);
        QTextLayout layout(text, font_, device_);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        QStringList shown;
        layout.beginLayout();
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid()) {
                break;
            }
            line.setLineWidth(width);
            if (shown.size() + 1 == maxCellLines) {
                shown.append(
                    metrics_.elidedText(text.mid(line.textStart()), Qt::ElideRight, qFloor(width)));
                break;
            }
            shown.append(text.mid(line.textStart(), line.textLength()).trimmed());
        }
        layout.endLayout();
        return shown;
    }

    void paintCell(QPainter& painter, const QString& text, int column, const QRectF& rect) const {
        if (text.isEmpty()) {
            return;
        }
        const int flags = Qt::TextSingleLine | Qt::AlignTop |
                          (isNumberColumn(column) ? int(Qt::AlignRight) : int(Qt::AlignLeft));
        const double width = textWidth(column);
        if (metrics_.horizontalAdvance(text) <= width) {
            painter.drawText(rect, flags, text);
        } else if (!wraps(column)) {
            painter.drawText(rect, flags, metrics_.elidedText(text, Qt::ElideRight, qFloor(width)));
        } else {
            QRectF line = rect;
            line.setHeight(lineHeight_);
            for (const QString& shown : cellLines(text, column)) {
                painter.drawText(line, flags, shown);
                line.translate(0, lineHeight_);
            }
        }
    }

    const SurveyModel& model_;
    QPagedPaintDevice* device_;
    const PageFrame& frame_;
    QFont font_, headerFont_, headingFont_;
    QFontMetricsF metrics_, headerMetrics_, headingMetrics_;
    double padding_ = 0;
    double border_ = 0;
    double headerHeight_ = 0;
    double lineHeight_ = 0;
    QList<bool> used_ = QList<bool>(tableColumns);         // a column with text on some row
    QList<double> natural_ = QList<double>(tableColumns);  // the widest text of each column
    QList<double> shortest_ = QList<double>(tableColumns); // the widest word of a wrapping column
    QList<double> widths_ = QList<double>(tableColumns);
    QList<quint8> heights_; // each row's lines
    QList<int> pages_;      // each page's first row
    double top_ = 0;        // where the first page's heading stands
    bool continues_ = false;
};

// The rows a slice of work takes between two calls of progress.
constexpr int sliceRows = 500;

} // namespace

QPageSize reportPageSize(const QLocale& locale) {
    switch (locale.territory()) {
    case QLocale::UnitedStates:
    case QLocale::Canada:
    case QLocale::Mexico:
    case QLocale::Philippines:
        return QPageSize(QPageSize::Letter);
    default:
        break;
    }
    return QPageSize(locale.measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                             : QPageSize::A4);
}

bool printReport(const SurveyModel& model, QPagedPaintDevice* device,
                 const ReportProgress& progress) {
    QTextDocument document;
    ChartObject chart(model);
    document.documentLayout()->registerHandler(chartObjectType, &chart);
    document.setHtml(frontHtml(model));
    QTextCursor place = document.find(QString(chartPlace));
    int chartAt = -1;
    if (!place.isNull()) {
        QTextCharFormat format;
        format.setObjectType(chartObjectType);
        place.insertText(QString(QChar::ObjectReplacementCharacter), format);
        chartAt = place.position() - 1;
    }
    MapObject map(model);
    document.documentLayout()->registerHandler(mapObjectType, &map);
    const QTextCursor mapPlaced = document.find(QString(mapPlace));
    int mapAt = -1;
    if (!mapPlaced.isNull()) {
        QTextCursor cursor = mapPlaced;
        QTextCharFormat format;
        format.setObjectType(mapObjectType);
        cursor.insertText(QString(QChar::ObjectReplacementCharacter), format);
        mapAt = cursor.position() - 1;
    }

    // As QTextDocument::print() lays a document without a page size of its own out: on the
    // device's pages, 2 cm margins, numbered at the foot.
    QPainter painter(device);
    if (!painter.isActive()) {
        return true;
    }
    const PageFrame frame = pageFrame(device, document.defaultFont());
    document.documentLayout()->setPaintDevice(device);
    QTextFrameFormat margins = document.rootFrame()->frameFormat();
    margins.setMargin(int((2 / 2.54) * sourceDpi()));
    document.rootFrame()->setFrameFormat(margins);
    document.setPageSize(frame.body.size());
    const double pageHeight = frame.body.height();
    const double bottom = pageHeight - frame.margin;

    // The chart stays on the first page, made lower where the text before it leaves less
    // than its height, down to lowestChart; lower than that, it goes on the next page.
    if (chartAt >= 0) {
        const QRectF block =
            document.documentLayout()->blockBoundingRect(document.findBlock(chartAt));
        const double points = 72.0 / device->logicalDpiY();
        const double room = (bottom - block.top()) * points - 2; // a point for rounding
        if (block.top() < pageHeight && room < chartPoints.height() && room >= lowestChart) {
            chart.setSize(QSizeF(chartPoints.width(), std::floor(room)));
            document.markContentsDirty(chartAt, 1);
        }
    }
    // The map as high as its rows need, within what a page holds; made lower, down to
    // lowestMapShare of that, to stay on the page the text ends on, else on the next page
    // whole (the text's layout would run it over the page's foot).
    if (mapAt >= 0) {
        const double points = 72.0 / device->logicalDpiY();
        const double highest = map.fitHeight(std::floor((pageHeight - 2 * frame.margin) * points) -
                                             2 * chartTextPoints);
        document.markContentsDirty(mapAt, 1);
        const QTextBlock block = document.findBlock(mapAt);
        const QRectF placed = document.documentLayout()->blockBoundingRect(block);
        const double pageTop = std::floor(placed.top() / pageHeight) * pageHeight;
        const double room = (pageTop + bottom - placed.top()) * points - 2 * chartTextPoints;
        if (room < highest * lowestMapShare) {
            QTextBlockFormat format = block.blockFormat();
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            QTextCursor(block).setBlockFormat(format);
        } else if (room < highest) {
            map.fitHeight(std::floor(room));
            document.markContentsDirty(mapAt, 1);
        }
    }
    // A heading never stands at the foot of a page without the lines it heads.
    const double lines = 3 * QFontMetricsF(document.defaultFont(), device).height();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() == 0) {
            continue;
        }
        const QRectF heading = document.documentLayout()->blockBoundingRect(block);
        const double pageTop = std::floor(heading.top() / pageHeight) * pageHeight;
        if (heading.bottom() + lines > pageTop + bottom) {
            QTextBlockFormat format = block.blockFormat();
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            QTextCursor(block).setBlockFormat(format);
        }
    }
    // Where the text ends: the table goes on from there.
    const QRectF last = document.documentLayout()->blockBoundingRect(document.lastBlock());
    const int frontPages = std::max(1, static_cast<int>(last.bottom() / pageHeight) + 1);
    const double frontEnd = last.bottom() - (frontPages - 1) * pageHeight;

    ReadingsTable table(model, device, frame);
    const int rows = table.rows();
    // Steps: each slice of each pass over the rows, then each page.
    const int slices = (rows + sliceRows - 1) / sliceRows;
    int total = 2 * slices + frontPages + 1;
    int done = 0;
    const auto goOn = [&] {
        return !progress || progress(done, total);
    };
    if (!goOn()) {
        return false;
    }

    for (int page = 1; page <= frontPages; ++page) {
        if (page > 1) {
            device->newPage();
        }
        painter.save();
        const QRectF view(0, (page - 1) * pageHeight, frame.body.width(), pageHeight);
        painter.translate(0, -view.top());
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        context.palette.setColor(QPalette::Text, Qt::black);
        document.documentLayout()->draw(&painter, context);
        painter.restore();
        paintPageNumber(painter, frame, page);
        ++done;
        if (!goOn()) {
            return false;
        }
    }

    for (int row = 0; row < rows; row += sliceRows) {
        table.measure(row, std::min(rows, row + sliceRows));
        ++done;
        if (!goOn()) {
            return false;
        }
    }
    table.settleWidths();
    for (int row = 0; row < rows; row += sliceRows) {
        table.lineCounts(row, std::min(rows, row + sliceRows));
        ++done;
        if (!goOn()) {
            return false;
        }
    }
    // A line's space between the text and the table.
    table.settlePages(frontEnd + QFontMetricsF(document.defaultFont(), device).height());
    total = done + table.pageCount();
    const int shared = table.continuesFront() ? 1 : 0;
    for (int page = 0; page < table.pageCount(); ++page) {
        if (page > 0 || shared == 0) {
            device->newPage();
        }
        table.paintPage(painter, page);
        if (page > 0 || shared == 0) {
            paintPageNumber(painter, frame, frontPages + page + 1 - shared);
        }
        ++done;
        if (!goOn()) {
            return false;
        }
    }
    return true;
}

std::optional<QByteArray> reportPdf(const SurveyModel& model, const ReportProgress& progress) {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(reportPageSize(model.locale()));
        // The 2 mm that QTextDocument::print() gives a device without margins, inside
        // which the report keeps margins of its own, 2 cm.
        writer.setPageMargins(QMarginsF(2, 2, 2, 2), QPageLayout::Millimeter);
        writer.setResolution(300);
        writer.setTitle(QString::fromStdString(model.survey().details.name));
        writer.setCreator(QStringLiteral("Rivulox Survey"));
        if (!printReport(model, &writer, progress)) {
            return std::nullopt;
        }
    } // the writer finishes the file as it goes
    return pdf;
}

#include "survey_report.moc"
