// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/survey/number_validator.h"

#include <QLineEdit>

NumberValidator::NumberValidator(const QLocale& locale, QObject* parent)
    : QValidator(parent),
      separators_(QStringLiteral(".+-") + locale.decimalPoint() + locale.groupSeparator()) {
    setLocale(locale);
}

QValidator::State NumberValidator::validate(QString& input, int& /*position*/) const {
    for (const QChar c : input) {
        if (!c.isDigit() && !c.isSpace() && !separators_.contains(c)) {
            return Invalid; // "A15", "12s": the key is refused, nothing is typed
        }
    }
    return Acceptable;
}

void NumberValidator::install(const QLocale& locale, std::initializer_list<QLineEdit*> boxes) {
    for (QLineEdit* box : boxes) {
        box->setValidator(new NumberValidator(locale, box));
    }
}
