// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Keeps letters out of a number box as they are typed: a box takes digits, signs,
// blanks, "." and the locale's decimal and group separators, so "2,5" is typed where the
// comma is the separator. Whether the text is a usable number is still the reader's to
// say (survey::parse_number), with its reason: every text of those characters is
// acceptable here, so the box still reports each finished edit ("1.2.3" is not a number,
// said beside the box). A paste holding anything else is refused whole.

#include <QLocale>
#include <QValidator>

class QLineEdit;

class NumberValidator : public QValidator {
    Q_OBJECT

public:
    explicit NumberValidator(const QLocale& locale, QObject* parent = nullptr);

    State validate(QString& input, int& position) const override;

    // Sets a NumberValidator with locale on each box.
    static void install(const QLocale& locale, std::initializer_list<QLineEdit*> boxes);

private:
    QString separators_;
};
