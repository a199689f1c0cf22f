// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/survey/survey_colours.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

QColor meaningColour(Meaning meaning) {
    switch (meaning) {
    case Meaning::Reading:
        return {0x00, 0x72, 0xb2}; // blue
    case Meaning::Low:
        return {0xd5, 0x5e, 0x00}; // vermillion
    case Meaning::High:
        return {0xcc, 0x79, 0xa7}; // reddish purple
    case Meaning::NoFlow:
        return {0x00, 0x00, 0x00}; // black
    case Meaning::Mean:
        return {0x00, 0x9e, 0x73}; // bluish green
    case Meaning::LowQuarterMean:
        return {0xe6, 0x9f, 0x00}; // orange
    case Meaning::Rated:
        return {0x56, 0xb4, 0xe9}; // sky blue
    }
    return {};
}

QString meaningName(Meaning meaning) {
    switch (meaning) {
    case Meaning::Reading:
        return QCoreApplication::translate("SurveyChart", "Reading");
    case Meaning::Low:
        return QCoreApplication::translate("SurveyChart", "Low");
    case Meaning::High:
        return QCoreApplication::translate("SurveyChart", "High");
    case Meaning::NoFlow:
        return QCoreApplication::translate("SurveyChart", "No flow");
    case Meaning::Mean:
        return QCoreApplication::translate("SurveyChart", "Mean");
    case Meaning::LowQuarterMean:
        return QCoreApplication::translate("SurveyChart", "Low-quarter mean");
    case Meaning::Rated:
        return QCoreApplication::translate("SurveyChart", "Rated");
    }
    return {};
}

QColor meaningTint(Meaning meaning) {
    const QColor colour = meaningColour(meaning);
    // A quarter of the colour over white: dark text stays readable on it.
    auto fade = [](int channel) {
        return 255 - (255 - channel) / 4;
    };
    return {fade(colour.red()), fade(colour.green()), fade(colour.blue())};
}

std::optional<Meaning> readingMeaning(const survey::ReadingFigures& figures) {
    if (!figures.used() || !figures.flow_L_hr) {
        return std::nullopt;
    }
    if (*figures.flow_L_hr == 0) {
        return Meaning::NoFlow;
    }
    switch (figures.flag) {
    case survey::Flag::low:
        return Meaning::Low;
    case survey::Flag::high:
        return Meaning::High;
    case survey::Flag::none:
        break;
    }
    return Meaning::Reading;
}

std::optional<Meaning> flagMeaning(const survey::ReadingFigures& figures) {
    const std::optional<Meaning> meaning = readingMeaning(figures);
    return meaning == Meaning::Reading ? std::nullopt : meaning;
}

MapScale mapScale(const survey::Thresholds& thresholds) {
    const double low = std::min(thresholds.low_percent, 100.0);
    const double high = std::max(thresholds.high_percent, 100.0);
    // Flags at the mean itself leave no room: the ends keep a tenth on each side.
    return {std::max(0.0, 100 - std::max(2 * (100 - low), 10.0)),
            100 + std::max(2 * (high - 100), 10.0)};
}

QColor mapColour(double percent, const MapScale& scale) {
    // Okabe-Ito's vermillion and blue at the ends, darkened a little so that the palest
    // step from white still shows on paper; white at the mean.
    const QColor low(0xb3, 0x4e, 0x00);
    const QColor high(0x00, 0x5f, 0x99);
    const QColor middle(0xf7, 0xf7, 0xf7);
    const bool below = percent < 100;
    const double end = below ? scale.low : scale.high;
    const double share = end == 100 ? 1.0 : std::clamp((percent - 100) / (end - 100), 0.0, 1.0);
    const QColor& far = below ? low : high;
    auto mix = [share](int from, int to) {
        return static_cast<int>(std::lround(from + (to - from) * share));
    };
    return {mix(middle.red(), far.red()), mix(middle.green(), far.green()),
            mix(middle.blue(), far.blue())};
}

QColor mapTextColour(const QColor& behind) {
    // Relative luminance, the sRGB channels taken as linear: near enough to choose.
    const double light =
        0.2126 * behind.redF() + 0.7152 * behind.greenF() + 0.0722 * behind.blueF();
    return light < 0.45 ? QColor(Qt::white) : QColor(Qt::black);
}

QColor mapLeftOutColour() {
    return {0xc8, 0xc8, 0xc8};
}

QColor ratingColour(survey::Rating rating) {
    switch (rating) {
    case survey::Rating::excellent:
        return {0x1b, 0x7a, 0x2e};
    case survey::Rating::good:
        return {0x1b, 0x6a, 0x8a};
    case survey::Rating::fair:
        return {0xa8, 0x5a, 0x00};
    case survey::Rating::poor:
        return {0xb0, 0x1c, 0x1c};
    }
    return {};
}

QColor problemTint() {
    return {0xf8, 0xd0, 0xd0};
}

QColor problemTextColour() {
    return {0xb0, 0x1c, 0x1c};
}

QColor warningBackground() {
    return {0xff, 0xf3, 0xcd};
}

QColor warningTextColour() {
    return {0x3d, 0x2e, 0x00};
}
