// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/survey/did_not_fill_dialog.h"

#include "gui/survey/number_validator.h"
#include "survey/entry.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <charconv>
#include <cmath>

namespace {

// Shortest text that reads back as the same double, in the locale's separator.
QString numberText(double value, const QLocale& locale) {
    // std::to_chars with no format writes the shortest text that reads back to the same double, so
    // 300 gives "300" and 12.5 gives "12.5", which a comma locale then shows as "12,5".
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    QString text = QString::fromLatin1(buffer, static_cast<int>(result.ptr - buffer));
    return text.replace(QLatin1Char('.'), locale.decimalPoint());
}

} // namespace

DidNotFillDialog::DidNotFillDialog(const QLocale& locale, double waitedSeconds, double caughtMl,
                                   bool alreadyRecorded, QWidget* parent)
    : QDialog(parent), locale_(locale), seconds_(new QLineEdit(numberText(waitedSeconds, locale))),
      caught_(new QLineEdit(numberText(caughtMl, locale))) {
    // The boxes start with the values passed in, and check() runs last so that OK is enabled or
    // disabled from the start.
    setWindowTitle(tr("Did Not Fill"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(tr("The container did not fill: record what it caught in the time "
                                "waited. A dry cup caught 0 mL; it counts as an emitter that "
                                "gave no water."));
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto* form = new QFormLayout;
    NumberValidator::install(locale, {seconds_, caught_});
    seconds_->setAccessibleName(tr("Seconds waited"));
    caught_->setAccessibleName(tr("mL caught"));
    form->addRow(tr("Seconds &waited:"), seconds_);
    form->addRow(tr("m&L caught:"), caught_);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    if (alreadyRecorded) {
        // It Filled is offered only for a reading already recorded as not filled; it sets filled_
        // and accepts, so the caller sees Accepted with filledAfterAll() true.
        QPushButton* filled = buttons->addButton(tr("It &Filled"), QDialogButtonBox::ResetRole);
        filled->setToolTip(tr("The container filled after all: type its time again"));
        connect(filled, &QPushButton::clicked, this, [this] {
            filled_ = true;
            accept();
        });
    }
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(seconds_, &QLineEdit::textChanged, this, &DidNotFillDialog::check);
    connect(caught_, &QLineEdit::textChanged, this, &DidNotFillDialog::check);
    // Selecting the seconds lets a typed number replace the given one at once.
    seconds_->selectAll();
    check();
}

bool DidNotFillDialog::read(const QLineEdit* box, double& value) const {
    QString text = box->text().trimmed();
    // One trailing unit is dropped before parsing: "300s" reads as 300 and "25mL" as 25. Only a
    // finite number counts as read.
    if (text.endsWith(QLatin1Char('s')) ||
        text.endsWith(QLatin1String("ml"), Qt::CaseInsensitive)) {
        text.chop(text.endsWith(QLatin1Char('s')) ? 1 : 2);
    }
    const bool comma = locale_.decimalPoint() == QLatin1String(",");
    return survey::parse_number(text.toStdString(), comma, value) == survey::Parsed::number &&
           std::isfinite(value);
}

double DidNotFillDialog::waitedSeconds() const {
    double value = 0;
    // An unreadable box gives 0, a value for the seconds that check() never lets OK accept.
    return read(seconds_, value) ? value : 0;
}

double DidNotFillDialog::caughtMl() const {
    double value = 0;
    return read(caught_, value) ? value : 0;
}

void DidNotFillDialog::check() {
    double seconds = 0;
    double caught = 0;
    // Seconds must be above 0 while 0 mL is allowed for a dry cup; the tooltip names the first box
    // that fails, seconds before mL.
    const bool secondsOk = read(seconds_, seconds) && seconds > 0;
    const bool caughtOk = read(caught_, caught) && caught >= 0;
    ok_->setEnabled(secondsOk && caughtOk);
    if (!secondsOk) {
        ok_->setToolTip(tr("Type the seconds waited, more than 0, for example 300"));
    } else if (!caughtOk) {
        ok_->setToolTip(tr("Type the mL caught, 0 for a dry cup"));
    } else {
        ok_->setToolTip({});
    }
}
