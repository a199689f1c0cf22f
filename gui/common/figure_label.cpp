// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/common/figure_label.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <cmath>

namespace {

// The font as the screen draws it at a device pixel ratio.
QFont deviceFont(QFont font, qreal ratio) {
    // A font set in pixels is scaled in whole pixels, and one set in points keeps its fraction: at
    // ratio 1.5, 13 px becomes qRound(19.5) = 20 px and 9 pt becomes 13.5 pt.
    if (font.pixelSize() > 0) {
        font.setPixelSize(qRound(font.pixelSize() * ratio));
    } else {
        font.setPointSizeF(font.pointSizeF() * ratio);
    }
    return font;
}

QRect toDevice(QRect rect, qreal ratio) {
    return {qRound(rect.x() * ratio), qRound(rect.y() * ratio), qRound(rect.width() * ratio),
            qRound(rect.height() * ratio)};
}

} // namespace

// These are the flags QLabel lays its text out with, the alignment mirrored for a right-to-left
// layout and word wrap added when set, so that fits() measures the same box that gets drawn.
int FigureLabel::textFlags() const {
    return int(QStyle::visualAlignment(layoutDirection(), alignment())) |
           (wordWrap() ? int(Qt::TextWordWrap) : 0);
}

bool FigureLabel::fits(const QFont& font) const {
    const qreal ratio = devicePixelRatio();
    const QRect room = toDevice(contentsRect(), ratio);
    const QFontMetrics metrics(deviceFont(font, ratio));
    // The text fits when its bounding rectangle, laid out with those flags inside the contents
    // rectangle, stays wholly within it, both measured in device pixels.
    return room.contains(metrics.boundingRect(room, textFlags(), text()));
}

QFont FigureLabel::shownFont() const {
    const QFont own = font();
    // The cached answer is reused only while the text, font, widget size and device pixel ratio
    // are all unchanged, since any one of them changes what fits.
    if (fitted_.text == text() && fitted_.font == own && fitted_.size == size() &&
        fitted_.ratio == devicePixelRatio()) {
        return fitted_.shown;
    }
    QFont shown = own;
    if (!text().isEmpty() && !fits(own)) {
        // 12 pt, 11.75 pt, ... : the first size that fits is the largest.
        const bool inPixels = own.pixelSize() > 0;
        const qreal step = inPixels ? 1 : 0.25;
        // The pixel floor is smallest_point_size converted at the widget's logical DPI: at 96 dpi,
        // ceil(5 * 96 / 72) = ceil(6.67) = 7 px.
        const qreal smallest =
            inPixels ? std::ceil(smallest_point_size * logicalDpiY() / 72) : smallest_point_size;
        qreal size = inPixels ? own.pixelSize() : own.pointSizeF();
        do {
            // std::max makes the last try land exactly on the floor, and the loop stops there even
            // if the text still overflows; paintEvent then elides it.
            size = std::max(size - step, smallest);
            if (inPixels) {
                shown.setPixelSize(int(size));
            } else {
                shown.setPointSizeF(size);
            }
        } while (size > smallest && !fits(shown));
    }
    fitted_ = {text(), own, size(), devicePixelRatio(), shown};
    return shown;
}

void FigureLabel::paintEvent(QPaintEvent* event) {
    const QFont shown = shownFont();
    // When nothing had to shrink, QLabel paints as usual; only a shrunk font takes the drawing
    // below, which puts the frame first and the text after it, with the same flags fits() used.
    if (shown == font()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    painter.setFont(shown);
    const QRect room = contentsRect();
    QString drawn = text();
    if (!fits(shown)) {
        // "2250000000000…": plainly not the whole figure.
        drawn = painter.fontMetrics().elidedText(drawn, Qt::ElideRight, room.width());
    }
    style()->drawItemText(&painter, room, textFlags(), palette(), isEnabled(), drawn,
                          foregroundRole());
}
