// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/survey/label_fill.h"

#include "files/escape.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QVBoxLayout>

LabelPatternDialog::LabelPatternDialog(const QString& pattern, QWidget* parent)
    : QDialog(parent), box_(new QLineEdit(pattern)), problem_(new QLabel) {
    setWindowTitle(tr("Laterals and Positions from Labels"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(tr("&Label pattern:"));
    label->setBuddy(box_);
    box_->setAccessibleName(tr("Label pattern"));
    auto* help =
        new QLabel(tr("{lateral} takes the lateral's name, {position} the number along it from the "
                      "inlet, * anything. For labels such as R3-T07-N: R{lateral}-T{position}-*"));
    help->setWordWrap(true);
    problem_->setWordWrap(true);
    problem_->setObjectName(QStringLiteral("labelPatternProblem"));
    problem_->hide();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    layout->addWidget(label);
    layout->addWidget(box_);
    layout->addWidget(help);
    layout->addWidget(problem_);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // textEdited fires only for the user's own typing, not for setText, so the reason beneath the
    // box goes away as soon as the pattern is changed and never stands beside text it was not
    // about.
    connect(box_, &QLineEdit::textEdited, problem_, &QLabel::hide);
}

void LabelPatternDialog::accept() {
    survey::LabelPatternRead read = survey::read_label_pattern(box_->text().toStdString());
    // A pattern that cannot be read keeps the dialog open: the reason is shown, the box gets the
    // keyboard back, and pattern_ is left as it was, so pattern() holds a value only after an
    // accepted, readable pattern.
    if (!read.pattern) {
        problem_->setText(QString::fromStdString(read.error));
        problem_->show();
        box_->setFocus();
        return;
    }
    pattern_ = std::move(read.pattern);
    QDialog::accept();
}

QString labelFillText(const survey::LabelPattern& pattern, const survey::LabelFill& fill,
                      const survey::Survey& survey, std::size_t listed) {
    const std::size_t total = survey.readings.size();
    // %n takes the count of every reading, %1 the matched ones and %2 the pattern's text: 12
    // matched out of 14 readings gives "12 of 14 labels matched R{lateral}-T{position}-*.".
    QString text = QObject::tr("%1 of %n labels matched %2.", "", static_cast<int>(total))
                       .arg(fill.matched)
                       .arg(QString::fromStdString(pattern.text));
    if (fill.unmatched.empty()) {
        return text;
    }
    QStringList labels;
    // At most listed labels are named, each cut to 30 characters with quotes added; with 8
    // unmatched and listed 5, five are named and the sentence below says 3 more.
    for (std::size_t i = 0; i < fill.unmatched.size() && i < listed; ++i) {
        const survey::Reading& reading = survey.readings[fill.unmatched[i]];
        labels << QString::fromStdString(files::excerpt(reading.emitter, 30, files::Quotes::added));
    }
    text += QLatin1Char('\n') +
            QObject::tr("These did not: %1.").arg(labels.join(QStringLiteral(", ")));
    if (fill.unmatched.size() > listed) {
        text += QLatin1Char(' ') + QObject::tr("%n more did not either.", "",
                                               static_cast<int>(fill.unmatched.size() - listed));
    }
    return text;
}
