// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/survey/compare_report.h"

#include "gui/common/isolate.h"
#include "gui/survey/survey_colours.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QTextDocument>
#include <algorithm>

namespace {

// The file's texts, under a context that lupdate reads from the macro.
class Words {
    // Gives this file a static tr() under the ComparisonReport context, apart from the
    // ComparisonTexts context of the words file.
    Q_DECLARE_TR_FUNCTIONS(ComparisonReport)
};

// Wraps text in one tag; for example, cell("A<B") gives "<td>A&lt;B</td>". The text is
// HTML-escaped, but style goes in as it stands, and only styles built in this file are passed.
QString cell(const QString& text, const QString& tag = QStringLiteral("td"),
             const QString& style = {}) {
    return QStringLiteral("<%1%2>%3</%1>")
        .arg(tag, style.isEmpty() ? QString() : QStringLiteral(" style=\"%1\"").arg(style),
             text.toHtmlEscaped());
}

} // namespace

QString comparisonReportHtml(const ComparisonTexts& texts, const QString& zone) {
    QString html = QStringLiteral("<html><body style=\"font-size: 9pt\">");
    // The zone is put into the sentence before escaping, so the whole heading is escaped once; an
    // empty zone gives the plain title.
    html += QStringLiteral("<h2>%1</h2>")
                .arg((zone.isEmpty() ? Words::tr("Surveys compared")
                                     : Words::tr("%1: surveys compared").arg(isolated(zone)))
                         .toHtmlEscaped());
    // One opening tag, reused for both tables so that they look alike.
    const QString table =
        QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">");
    html += table + QStringLiteral("<tr>") + cell(Words::tr("Figure"), QStringLiteral("th"));
    for (const QString& title : texts.titles) {
        html += cell(title, QStringLiteral("th"));
    }
    // The columns are the figure's name, one per title, and then the change; each headline is
    // expected to hold one value per title.
    html +=
        cell(Words::tr("Change, first to last"), QStringLiteral("th")) + QStringLiteral("</tr>");
    for (const ComparisonTexts::Headline& headline : texts.headlines) {
        html += QStringLiteral("<tr>") + cell(headline.figure);
        for (const QString& value : headline.values) {
            html += cell(value);
        }
        html += cell(headline.change) + QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");

    // Every emitter whose status is anything but steady counts here, including statuses such as
    // not comparable, duplicate or only in the first survey.
    const auto changed = static_cast<int>(std::count_if(
        texts.emitters.begin(), texts.emitters.end(), [](const ComparisonTexts::Emitter& emitter) {
            return emitter.status != survey::Status::steady;
        }));
    // %n picks the plural form from changed; for example, 1 gives the singular sentence.
    html += QStringLiteral("<h3>%1</h3>")
                .arg(Words::tr("%n emitter(s) changed from the first survey to the last.", nullptr,
                               changed)
                         .toHtmlEscaped());
    // With no changed emitter, only the sentence is written and no empty table follows.
    if (changed > 0) {
        html += table + QStringLiteral("<tr>") + cell(Words::tr("Emitter"), QStringLiteral("th")) +
                cell(Words::tr("Status"), QStringLiteral("th"));
        for (const QString& title : texts.titles) {
            html += cell(title, QStringLiteral("th"));
        }
        html += QStringLiteral("</tr>");
        for (const ComparisonTexts::Emitter& emitter : texts.emitters) {
            if (emitter.status == survey::Status::steady) {
                continue;
            }
            // These are the same colours as the window's emitter table: the status is drawn in the
            // good rating's colour when fixed, and on the low tint when newly low. Other statuses
            // stay unstyled.
            QString style;
            if (emitter.status == survey::Status::fixed) {
                style = QStringLiteral("color: %1").arg(ratingColour(survey::Rating::good).name());
            } else if (emitter.status == survey::Status::newly_low) {
                style =
                    QStringLiteral("background-color: %1").arg(meaningTint(Meaning::Low).name());
            }
            html += QStringLiteral("<tr>") + cell(emitter.label) +
                    cell(statusName(emitter.status), QStringLiteral("td"), style);
            for (const QString& figure : emitter.figures) {
                html += cell(figure);
            }
            html += QStringLiteral("</tr>");
        }
        html += QStringLiteral("</table>");
    }
    return html + QStringLiteral("</body></html>");
}

// QTextDocument lays the HTML out into pages of the device's page size and margins, then paints
// them.
void printComparison(const ComparisonTexts& texts, const QString& zone, QPagedPaintDevice* device) {
    QTextDocument document;
    document.setHtml(comparisonReportHtml(texts, zone));
    document.print(device);
}

QByteArray comparisonPdf(const ComparisonTexts& texts, const QString& zone,
                         const QPageSize& pageSize) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(pageSize);
        // The margins are 15 mm on each side, and the layout uses 300 dots per inch.
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        writer.setResolution(300);
        // The PDF's title metadata uses the same words as the report's heading.
        writer.setTitle(zone.isEmpty() ? Words::tr("Surveys compared")
                                       : Words::tr("%1: surveys compared").arg(isolated(zone)));
        writer.setCreator(QStringLiteral("Rivulox Survey"));
        printComparison(texts, zone, &writer);
    }
    return bytes;
}
