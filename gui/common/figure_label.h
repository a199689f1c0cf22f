// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A result field: a label that never cuts its figure off. A reader takes a clipped
// "225000.00" for the figure "225000", so a text wider than the field is drawn in the
// largest size of the field's font that fits it whole; the field keeps its place, its
// size and its font. Fitting is judged in device pixels, with the font the screen
// draws in, because fonts do not grow in exact proportion to the screen scale.
// main_window.ui makes the result fields of this class.

#include <QFont>
#include <QLabel>
#include <QString>

class FigureLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

    // The font the text is drawn in at the widget's current screen scale: font() when
    // the text fits, else font() at the largest size that fits (in steps of a quarter
    // point), down to smallest_point_size; a text that even then does not fit is drawn
    // at that size, elided with "…" so that it cannot pass for a whole figure.
    [[nodiscard]] QFont shownFont() const;

    static constexpr qreal smallest_point_size = 5;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    [[nodiscard]] int textFlags() const;
    [[nodiscard]] bool fits(const QFont& font) const;

    // The last answer of shownFont, and what it was worked out for.
    struct Fitted {
        QString text;
        QFont font;
        QSize size;
        qreal ratio = 0;
        QFont shown;
    };
    mutable Fitted fitted_;
};
