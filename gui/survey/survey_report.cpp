// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/survey/survey_report.h"

#include "flow/number_write.h"
#include "gui/survey/survey_chart.h"
#include "gui/survey/survey_model.h"
#include "gui/survey/watering_texts.h"
#include "survey/words.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextObjectInterface>

namespace {

QString escaped(const std::string& text) {
    return QString::fromStdString(text).toHtmlEscaped();
}

// Where the chart stands in the report's text until the chart object takes its place.
constexpr QLatin1StringView chartPlace("[chart]");
constexpr int chartObjectType = QTextFormat::UserObject + 1;
// The chart's size on paper in points; it fits the text width of A4 and of US Letter
// with 2 cm margins. Its texts are drawn at chartTextPoints.
constexpr QSizeF chartPoints(480, 250);
constexpr int chartTextPoints = 8;

// The chart inside the report's text, painted by a chart of its own straight onto the
// page's painter: lines, bars and texts stay vector graphics in a PDF. The chart is laid
// out at one unit a point, so that its texts come out at chartTextPoints.
class ChartObject : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    explicit ChartObject(const SurveyModel& model) : model_(model) {}

    QSizeF intrinsicSize(QTextDocument* document, int, const QTextFormat&) override {
        // The layout counts in the device's pixels once it has one, else the screen's.
        const QPaintDevice* device = document->documentLayout()->paintDevice();
        const double dpi = device != nullptr ? device->logicalDpiX() : 96.0;
        return chartPoints * dpi / 72.0;
    }

    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int,
                    const QTextFormat&) override {
        SurveyChart chart;
        chart.setTextPixelSize(chartTextPoints);
        chart.setModel(&model_);
        chart.paint(painter, rect, chartPoints);
    }

private:
    const SurveyModel& model_;
};

// The run time and its figures, when the saved plan and the survey's figures give one.
QString wateringHtml(const SurveyModel& model) {
    const std::optional<watering::Plan> plan = model.wateringPlan();
    if (!plan) {
        return {};
    }
    const survey::Summary& summary = model.analysis().summary;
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
    // In the units the plan's need is in, else the locale's.
    const bool us = plan->need_per_day
                        ? plan->need_per_day->unit == watering::VolumeUnit::gal
                        : model.locale().measurementSystem() == QLocale::ImperialUSSystem;
    const WateringTexts texts = wateringTexts(result.outputs, us, model.separator());
    QString html = QStringLiteral("<h2 style=\"font-size: 12pt\">") + QObject::tr("Watering time") +
                   QStringLiteral("</h2><p><b>") + texts.runTime.toHtmlEscaped() +
                   QStringLiteral("</b><br>");
    for (const QString& line : texts.figures) {
        html += line.toHtmlEscaped() + QStringLiteral("<br>");
    }
    html += QStringLiteral("</p>");
    for (const QString& note : texts.notes) {
        html += QStringLiteral("<p><i>") + note.toHtmlEscaped() + QStringLiteral("</i></p>");
    }
    return html;
}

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

QString reportHtml(const SurveyModel& model) {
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
        html += QStringLiteral(" &mdash; ") + escaped(details.place);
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
        html += QStringLiteral("<h2 style=\"font-size: 13pt\">DU_lq %1 % &mdash; %2</h2>")
                    .arg(QString::fromStdString(
                             flow::fixed_text(*summary.du_lq, survey::percent_places, separator)),
                         QString::fromUtf8(survey::rating_text(*summary.rating)));
    } else {
        html += QStringLiteral("<h2 style=\"font-size: 13pt\">DU_lq ") +
                QObject::tr("not defined") + QStringLiteral("</h2>");
    }
    html += QStringLiteral("<p>") + escaped(survey::rating_bands_text());
    if (summary.rating) {
        html += QStringLiteral("<br>") + escaped(survey::rating_advice(*summary.rating));
    }
    html += QStringLiteral("</p>");
    const std::string toLookAt = survey::to_look_at_text(survey, analysis, separator);
    html += QStringLiteral("<p><b>") + escaped(survey::to_look_at_caption(analysis.basis)) +
            QStringLiteral(":</b> ") +
            (toLookAt.empty() ? QObject::tr("none") : escaped(toLookAt)) + QStringLiteral("</p>");
    html += QStringLiteral("<h2 style=\"font-size: 12pt\">") + QObject::tr("Summary") +
            QStringLiteral("</h2><p>");
    for (const std::string& line :
         survey::summary_lines(summary, analysis.basis, survey.thresholds, separator)) {
        html += escaped(line) + QStringLiteral("<br>");
    }
    html += QStringLiteral("</p>");
    for (const survey::Note& note : analysis.notes) {
        html += QStringLiteral("<p><i>") + escaped(note.text) + QStringLiteral("</i></p>");
    }

    html += wateringHtml(model);

    html += QStringLiteral("<p>") + QString(chartPlace) + QStringLiteral("</p>");

    html += QStringLiteral("<h2 style=\"font-size: 12pt; page-break-before: always\">") +
            QObject::tr("Readings") +
            QStringLiteral("</h2><table width=\"100%\" border=\"1\" cellspacing=\"0\" "
                           "cellpadding=\"2\" style=\"border-collapse: collapse; font-size: "
                           "9pt\"><thead><tr><th>#</th>");
    for (int column = 0; column < SurveyModel::ColumnCount; ++column) {
        // A header too narrow for its words would be broken inside them.
        html +=
            QStringLiteral("<th style=\"white-space: nowrap\">") +
            model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString().toHtmlEscaped() +
            QStringLiteral("</th>");
    }
    html += QStringLiteral("</tr></thead>");
    for (int row = 0; row < model.readingCount(); ++row) {
        html += QStringLiteral("<tr><td>%1</td>").arg(row + 1);
        for (int column = 0; column < SurveyModel::ColumnCount; ++column) {
            const QString text = model.data(model.index(row, column), Qt::DisplayRole).toString();
            const bool number =
                column == SurveyModel::Entry || column == SurveyModel::Seconds ||
                (column >= SurveyModel::GalHr && column <= SurveyModel::PercentOfRated);
            html += number ? QStringLiteral("<td align=\"right\">")
                    : column == SurveyModel::Emitter
                        ? QStringLiteral("<td style=\"white-space: nowrap\">")
                        : QStringLiteral("<td>");
            html += text.toHtmlEscaped() + QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table></body></html>");
    return html;
}

void printReport(const SurveyModel& model, QPagedPaintDevice* device) {
    QTextDocument document;
    ChartObject chart(model);
    document.documentLayout()->registerHandler(chartObjectType, &chart);
    document.setHtml(reportHtml(model));
    QTextCursor place = document.find(QString(chartPlace));
    if (!place.isNull()) {
        QTextCharFormat format;
        format.setObjectType(chartObjectType);
        place.insertText(QString(QChar::ObjectReplacementCharacter), format);
    }
    // A document without a page size of its own is laid out on the device's pages, and
    // print() numbers them at the foot.
    document.print(device);
}

QByteArray reportPdf(const SurveyModel& model) {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(reportPageSize(model.locale()));
        // QTextDocument::print() keeps margins of its own, 2 cm.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        writer.setResolution(300);
        writer.setTitle(QString::fromStdString(model.survey().details.name));
        writer.setCreator(QStringLiteral("Rivulox Survey"));
        printReport(model, &writer);
    } // the writer finishes the file as it goes
    return pdf;
}

#include "survey_report.moc"
