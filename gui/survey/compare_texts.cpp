// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/survey/compare_texts.h"

#include "flow/number_write.h"
#include "survey/words.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace {

// The file's texts, under a context that lupdate reads from the macro.
class Words {
    // Gives this file a static tr() under the ComparisonTexts context.
    Q_DECLARE_TR_FUNCTIONS(ComparisonTexts)
};

// Writes value with a fixed number of decimal places through flow::fixed_text, using separator as
// the decimal mark.
QString fixed(double value, int places, const std::string& separator) {
    return QString::fromStdString(flow::fixed_text(value, places, separator));
}

// "+28.8", "-0.217"; the sign always shown.
QString signedFixed(double value, int places, const std::string& separator) {
    // Writes the absolute value after a sign picked from value; for example, -0.217 gives "-" and
    // then "0.217".
    return (value > 0 ? QStringLiteral("+") : QStringLiteral("-")) +
           fixed(std::abs(value), places, separator);
}

} // namespace

QString statusName(survey::Status status) {
    // There is one case for each status. The empty return after the switch is reached only by a
    // value outside these enumerators.
    switch (status) {
    case survey::Status::fixed:
        return Words::tr("fixed");
    case survey::Status::still_low:
        return Words::tr("still low");
    case survey::Status::still_high:
        return Words::tr("still high");
    case survey::Status::newly_low:
        return Words::tr("newly low");
    case survey::Status::newly_high:
        return Words::tr("newly high");
    case survey::Status::steady:
        return Words::tr("steady");
    case survey::Status::not_comparable:
        return Words::tr("not comparable");
    case survey::Status::only_in_first:
        return Words::tr("only in the first survey");
    case survey::Status::only_in_last:
        return Words::tr("only in the last survey");
    case survey::Status::only_in_between:
        return Words::tr("only in the surveys between");
    case survey::Status::duplicate:
        return Words::tr("given twice in a survey");
    }
    return {};
}

QString flagName(survey::EmitterFlag flag) {
    // none maps to an empty string, so callers can test isEmpty and leave the flag out of a
    // sentence.
    return flag == survey::EmitterFlag::none
               ? QString()
               : QString::fromStdString(survey::emitter_flag_word(flag));
}

ComparisonTexts comparisonTexts(const survey::Comparison& comparison, const QStringList& titles,
                                const std::string& separator) {
    ComparisonTexts texts;
    texts.titles = titles;
    const std::vector<survey::Summary>& summaries = comparison.summaries;
    const survey::ZoneChange& change = comparison.change;
    const int percent = survey::percent_places;
    // Builds one string per summary, in the order of comparison.summaries, so each headline's
    // values line up with titles.
    const auto each = [&summaries](const std::function<QString(const survey::Summary&)>& text) {
        QStringList values;
        for (const survey::Summary& summary : summaries) {
            values.push_back(text(summary));
        }
        return values;
    };
    // A missing value, or one that is NaN or infinite, reads "not defined" instead of a number.
    const auto percentOf = [&](const std::optional<double>& value) {
        return value && std::isfinite(*value)
                   ? Words::tr("%1 %", "a percentage").arg(fixed(*value, percent, separator))
                   : Words::tr("not defined");
    };
    // A change between percentages is written in points. A missing change gives an empty string,
    // which the window turns into "not defined".
    const auto points = [&](const std::optional<double>& value) {
        if (!value) {
            return QString();
        }
        return *value == 0 ? Words::tr("no change")
                           : Words::tr("%1 points", "a change of a percentage")
                                 .arg(signedFixed(*value, percent, separator));
    };
    // Works like points but with no unit and with places decimal places; zero reads "no change".
    const auto plain = [&](const std::optional<double>& value, int places) {
        if (!value) {
            return QString();
        }
        return *value == 0 ? Words::tr("no change") : signedFixed(*value, places, separator);
    };
    // A change in a count reuses plain with no decimals; for example, 2 fewer low emitters gives
    // "-2".
    const auto count = [&](const std::optional<long long>& value) {
        return value ? plain(static_cast<double>(*value), 0) : QString();
    };
    // Each headline holds its name, one value per summary and its change. DU_lq, Us and CU change
    // in points, CV and the counts change as plain signed numbers, and mean flow changes as a
    // signed relative percentage.
    texts.headlines = {
        {Words::tr("DU_lq"), each([&](const survey::Summary& summary) {
             const QString figure = percentOf(summary.du_lq);
             // The rating word is added only when both DU_lq and its rating are present; for
             // example, "60.2 %" with a poor rating becomes "60.2 % poor".
             return summary.du_lq && summary.rating
                        ? Words::tr("%1 %2", "DU_lq and its rating: 60.2 % poor")
                              .arg(figure,
                                   QString::fromStdString(survey::rating_word(*summary.rating)))
                        : figure;
         }),
         points(change.du_lq)},
        {Words::tr("CV"), each([&](const survey::Summary& summary) {
             return summary.cv && std::isfinite(*summary.cv)
                        ? fixed(*summary.cv, survey::cv_places, separator)
                        : Words::tr("not defined");
         }),
         plain(change.cv, survey::cv_places)},
        {Words::tr("Us"),
         each([&](const survey::Summary& summary) { return percentOf(summary.us); }),
         points(change.us)},
        {Words::tr("CU"),
         each([&](const survey::Summary& summary) { return percentOf(summary.cu); }),
         points(change.cu)},
        {Words::tr("Mean flow"), each([&](const survey::Summary& summary) {
             // The flow is shown in gal/hr converted from the L/hr mean, followed by the L/hr
             // figure itself.
             if (!summary.mean_L_hr) {
                 return Words::tr("not defined");
             }
             return Words::tr("%1 gal/hr (%2 L/hr)")
                 .arg(fixed(survey::gal_hr_from_L_hr(*summary.mean_L_hr), survey::flow_places,
                            separator),
                      fixed(*summary.mean_L_hr, survey::flow_places, separator));
         }),
         change.mean_L_hr_percent
             ? (*change.mean_L_hr_percent == 0
                    ? Words::tr("no change")
                    : Words::tr("%1 %", "a percentage")
                          .arg(signedFixed(*change.mean_L_hr_percent, percent, separator)))
             : QString()},
        {Words::tr("Low emitters"),
         each([](const survey::Summary& summary) { return QString::number(summary.low_count); }),
         count(change.low_count)},
        {Words::tr("High emitters"),
         each([](const survey::Summary& summary) { return QString::number(summary.high_count); }),
         count(change.high_count)},
    };

    // The outer loop runs over statuses and the inner one over emitters. Rows therefore come
    // grouped in the order of statuses_in_order and, within one status, in the comparison's order.
    // An emitter whose status is not in that list gets no row.
    for (const survey::Status status : survey::statuses_in_order) {
        for (const survey::EmitterComparison& emitter : comparison.emitters) {
            if (emitter.status != status) {
                continue;
            }
            ComparisonTexts::Emitter row;
            row.label = QString::fromStdString(emitter.label);
            row.status = status;
            // There is one figure per survey; readings and occurrences share the same survey index
            // s.
            for (std::size_t s = 0; s < emitter.readings.size(); ++s) {
                const std::optional<survey::EmitterReading>& reading = emitter.readings[s];
                if (!reading) {
                    // An emitter that is absent from a survey because it was given more than once
                    // there reads "given twice"; otherwise it reads "not in this survey".
                    row.figures.push_back(emitter.occurrences[s] > 1
                                              ? Words::tr("given twice")
                                              : Words::tr("not in this survey"));
                    continue;
                }
                const QString flag = flagName(reading->flag);
                // Without both flows, only the flag word is shown, and that word may be empty.
                if (!reading->flow_L_hr || !reading->flow_gal_hr) {
                    row.figures.push_back(flag);
                    continue;
                }
                const QString gal = fixed(*reading->flow_gal_hr, survey::flow_places, separator);
                // A missing share of the mean reads "not defined", while the flow itself is still
                // shown.
                const QString ofMean = reading->percent_of_mean
                                           ? fixed(*reading->percent_of_mean, percent, separator)
                                           : Words::tr("not defined");
                // The flag is appended only when there is one; for example, "1.00 gal/hr, 104.9 %
                // of the mean, low".
                row.figures.push_back(
                    flag.isEmpty()
                        ? Words::tr("%1 gal/hr, %2 % of the mean").arg(gal, ofMean)
                        : Words::tr("%1 gal/hr, %2 % of the mean, %3").arg(gal, ofMean, flag));
            }
            texts.emitters.push_back(std::move(row));
        }
    }

    for (const survey::LateralComparison& lateral : comparison.laterals) {
        ComparisonTexts::Lateral row;
        row.lateral = QString::fromStdString(lateral.lateral);
        for (std::size_t s = 0; s < lateral.means_L_hr.size(); ++s) {
            // A survey reads "no reading" unless it has both the L/hr and the gal/hr mean for this
            // lateral.
            row.means.push_back(
                lateral.means_L_hr[s] && lateral.means_gal_hr[s]
                    ? Words::tr("%1 gal/hr (%2 L/hr)")
                          .arg(fixed(*lateral.means_gal_hr[s], survey::flow_places, separator),
                               fixed(*lateral.means_L_hr[s], survey::flow_places, separator))
                    : Words::tr("no reading"));
        }
        texts.laterals.push_back(std::move(row));
    }
    return texts;
}
