// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/survey/details_form.h"

#include "gui/common/containers.h"
#include "gui/survey/number_validator.h"
#include "survey/analysis.h"
#include "survey/entry.h"

#include <QDate>
#include <QSignalBlocker>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// The emitters' list: the types in survey::EmitterType's order, then an exponent given.
constexpr int exponentGiven = 3;

QString fromStd(const std::string& text) {
    return QString::fromStdString(text);
}

// What a flow or seconds box holds: a number in the user's separator or ".", or none.
survey::Parsed boxNumber(const QString& text, const QLocale& locale, double& value) {
    // Only a locale whose decimal point is a comma asks parse_number to take "," as the separator;
    // every other locale passes false, and the Parsed result is left for the caller to judge.
    const bool comma = locale.decimalPoint() == QLatin1String(",");
    return survey::parse_number(text.toStdString(), comma, value);
}

} // namespace

SurveyDetailsForm::SurveyDetailsForm(QWidget* parent) : QGroupBox(parent) {
    ui_.setupUi(this);
    addContainers(*ui_.containerCombo);
    // Each finished edit is one step on the undo stack.
    connect(ui_.nameEdit, &QLineEdit::editingFinished, this, &SurveyDetailsForm::edited);
    connect(ui_.placeEdit, &QLineEdit::editingFinished, this, &SurveyDetailsForm::edited);
    connect(ui_.dateEdit, &QDateEdit::editingFinished, this, &SurveyDetailsForm::edited);
    connect(ui_.methodCombo, &QComboBox::activated, this, &SurveyDetailsForm::edited);
    // The container combo is editable, so a typed volume ends with its line edit's editingFinished
    // and a size picked from the list with activated; both reach edited().
    connect(ui_.containerCombo->lineEdit(), &QLineEdit::editingFinished, this,
            &SurveyDetailsForm::edited);
    connect(ui_.containerCombo, &QComboBox::activated, this, &SurveyDetailsForm::edited);
    connect(ui_.catchSecondsEdit, &QLineEdit::editingFinished, this, &SurveyDetailsForm::edited);
    connect(ui_.giveUpEdit, &QLineEdit::editingFinished, this, &SurveyDetailsForm::edited);
    connect(ui_.ratedEdit, &QLineEdit::editingFinished, this, &SurveyDetailsForm::edited);
    connect(ui_.ratedUnitCombo, &QComboBox::activated, this, &SurveyDetailsForm::edited);
    connect(ui_.lowSpin, &QDoubleSpinBox::editingFinished, this, &SurveyDetailsForm::edited);
    connect(ui_.highSpin, &QDoubleSpinBox::editingFinished, this, &SurveyDetailsForm::edited);
    connect(ui_.emittersCombo, &QComboBox::activated, this, [this](int chosen) {
        // Picking the exponent-given entry with the box still empty changes nothing yet: the focus
        // goes to the box, and its own editingFinished hands the edit over once x is typed.
        if (chosen == exponentGiven && ui_.exponentEdit->text().trimmed().isEmpty()) {
            ui_.exponentEdit->setFocus(); // nothing to change until x is typed
            return;
        }
        if (chosen != exponentGiven) {
            // The blocker keeps the clearing from sending the box's own signals; edited() then
            // reads the box as empty and resets the header's exponent, so the picked type's x
            // applies.
            const QSignalBlocker quiet(ui_.exponentEdit);
            ui_.exponentEdit->clear(); // a type picked takes its own x
        }
        edited();
    });
    connect(ui_.exponentEdit, &QLineEdit::editingFinished, this, &SurveyDetailsForm::edited);
    // An empty date shows as blank: the earliest date stands for it.
    ui_.dateEdit->setMinimumDate(QDate(1900, 1, 1));
    ui_.dateEdit->setSpecialValueText(QStringLiteral(" "));
}

void SurveyDetailsForm::setModel(SurveyModel* model) {
    // Only the old model's signals to this form are cut, so a form given another survey stops
    // following the first; model must not be null, as it is used at once below.
    if (model_) {
        disconnect(model_, nullptr, this, nullptr);
    }
    model_ = model;
    NumberValidator::install(
        model_->locale(), {ui_.catchSecondsEdit, ui_.giveUpEdit, ui_.ratedEdit, ui_.exponentEdit});
    connect(model_, &SurveyModel::headerChanged, this, &SurveyDetailsForm::showHeader);
    showHeader();
}

QList<QWidget*> SurveyDetailsForm::boxes() const {
    // showHeader() blocks the signals of exactly these boxes while it fills them.
    return {ui_.nameEdit,       ui_.placeEdit,        ui_.dateEdit,   ui_.methodCombo,
            ui_.containerCombo, ui_.catchSecondsEdit, ui_.ratedEdit,  ui_.ratedUnitCombo,
            ui_.lowSpin,        ui_.highSpin,         ui_.giveUpEdit, ui_.emittersCombo,
            ui_.exponentEdit};
}

void SurveyDetailsForm::showHeader() {
    const SurveyHeader header = model_->header();
    const QLocale& locale = model_->locale();
    // Each blocker lives until the vector is destroyed when this method returns, so no box filled
    // below reaches edited() or any other listener, and showing the header never counts as an
    // edit.
    std::vector<std::unique_ptr<QSignalBlocker>> quiet;
    for (QWidget* box : boxes()) {
        quiet.push_back(std::make_unique<QSignalBlocker>(box));
    }
    // A long name or place shows its start.
    ui_.nameEdit->setText(fromStd(header.details.name));
    ui_.nameEdit->setCursorPosition(0);
    ui_.placeEdit->setText(fromStd(header.details.place));
    ui_.placeEdit->setCursorPosition(0);
    const QDate date = QDate::fromString(fromStd(header.details.date), Qt::ISODate);
    ui_.dateEdit->setDate(date.isValid() ? date : ui_.dateEdit->minimumDate());
    const bool catching = header.method.kind == survey::MethodKind::catch_;
    // Index 1 is the catch method and 0 fill time, the same mapping edited() reads back.
    ui_.methodCombo->setCurrentIndex(catching ? 1 : 0);
    if (header.method.volume_ml) {
        // Fifteen significant digits with 'g' show a stored number without float noise: a volume
        // of 250 shows as "250 mL", and 0.1 as "0.1" rather than 0.10000000000000001.
        ui_.containerCombo->setEditText(locale.toString(*header.method.volume_ml, 'g', 15) +
                                        QStringLiteral(" mL"));
    } else {
        // No container given: the one the readings use, the default.
        ui_.containerCombo->setEditText(containerName(survey::container_in_use(header.method)));
    }
    ui_.giveUpEdit->setText(locale.toString(header.method.give_up_seconds, 'g', 15));
    ui_.catchSecondsEdit->setText(
        header.method.seconds ? locale.toString(*header.method.seconds, 'g', 15) : QString());
    // The catch method shows its catch time and hides the container and give-up boxes; fill time
    // shows the reverse. Hidden boxes still hold values, and edited() reads them all.
    ui_.containerLabel->setVisible(!catching);
    ui_.containerCombo->setVisible(!catching);
    ui_.catchSecondsLabel->setVisible(catching);
    ui_.catchSecondsEdit->setVisible(catching);
    for (QWidget* giveUp :
         {static_cast<QWidget*>(ui_.giveUpLabel), static_cast<QWidget*>(ui_.giveUpEdit),
          static_cast<QWidget*>(ui_.giveUpUnitLabel)}) {
        giveUp->setVisible(!catching);
    }
    const auto& rated = header.details.rated;
    ui_.ratedEdit->setText(rated ? locale.toString(rated->value, 'g', 15) : QString());
    ui_.ratedUnitCombo->setCurrentIndex(rated && rated->unit == survey::FlowUnit::L_hr ? 1 : 0);
    ui_.lowSpin->setValue(header.thresholds.low_percent);
    ui_.highSpin->setValue(header.thresholds.high_percent);
    // A given exponent wins over the type's; without one, the box shows the type's.
    const survey::Layout& layout = header.layout;
    // This cast relies on the combo listing the emitter types in EmitterType's order, as the
    // constant at the top says.
    ui_.emittersCombo->setCurrentIndex(layout.exponent ? exponentGiven
                                                       : static_cast<int>(layout.emitter_type));
    ui_.exponentEdit->setText(layout.exponent ? locale.toString(*layout.exponent, 'g', 15)
                                              : QString());
    // A layout holding only the type asks emitter_exponent() without the given x, so the
    // placeholder in an empty box is the type's own exponent, or "optional" when the type has
    // none.
    survey::Layout typeOnly;
    typeOnly.emitter_type = layout.emitter_type;
    const std::optional<double> typeExponent = typeOnly.emitter_exponent();
    ui_.exponentEdit->setPlaceholderText(typeExponent ? locale.toString(*typeExponent, 'g', 15)
                                                      : tr("optional"));
}

void SurveyDetailsForm::edited() {
    // The boxes are connected in the constructor, so their signals can arrive before setModel().
    if (!model_) {
        return;
    }
    // The edit starts from the model's header, so any field not shown here keeps its value; every
    // box is read again, not only the one that finished.
    SurveyHeader header = model_->header();
    const QLocale& locale = model_->locale();
    header.details.name = ui_.nameEdit->text().toStdString();
    header.details.place = ui_.placeEdit->text().toStdString();
    header.details.date = ui_.dateEdit->date() == ui_.dateEdit->minimumDate()
                              ? std::string()
                              : ui_.dateEdit->date().toString(Qt::ISODate).toStdString();
    header.method.kind = ui_.methodCombo->currentIndex() == 1 ? survey::MethodKind::catch_
                                                              : survey::MethodKind::fill_time;

    QString why;
    const QString container = ui_.containerCombo->currentText().trimmed();
    const std::string chosen = chosenContainer(*ui_.containerCombo, container);
    double value = 0;
    // asBefore: the container picked is the one already in use. When the header names no container
    // and no volume and the pick is that default, nothing is stored, so the default stays
    // implicit.
    const bool asBefore = !chosen.empty() && chosen == survey::container_in_use(header.method);
    if (asBefore && header.method.container.empty() && !header.method.volume_ml) {
        // Still no container given: the default stays a default.
    } else if (survey::container_volume_ml(chosen)) {
        header.method.container = chosen;
        header.method.volume_ml.reset();
    } else {
        // Otherwise the text is read as a volume after one trailing "ml", in any case, is chopped:
        // "250mL" gives 250, while zero, a negative or unreadable text sets why.
        QString volume = container;
        if (volume.endsWith(QLatin1String("ml"), Qt::CaseInsensitive)) {
            volume.chop(2);
        }
        if (boxNumber(volume, locale, value) == survey::Parsed::number && value > 0) {
            header.method.volume_ml = value;
        } else {
            why = tr("\"%1\" is no container: pick a cup size or type a volume in mL, for "
                     "example 250 mL.")
                      .arg(container);
        }
    }
    // An empty catch time clears it and a number above 0 sets it; a number of 0 or below falls
    // through to the same message as text that is no number.
    switch (boxNumber(ui_.catchSecondsEdit->text(), locale, value)) {
    case survey::Parsed::number:
        if (value > 0) {
            header.method.seconds = value;
            break;
        }
        [[fallthrough]];
    case survey::Parsed::not_a_number:
    case survey::Parsed::too_large:
    case survey::Parsed::ambiguous:
        why = tr("\"%1\" is not a catch time: type the seconds, for example 60.")
                  .arg(ui_.catchSecondsEdit->text());
        break;
    case survey::Parsed::empty:
        header.method.seconds.reset();
        break;
    }
    // The give-up time has no empty case: a blank box, 0 or any unreadable text is a problem.
    if (boxNumber(ui_.giveUpEdit->text(), locale, value) == survey::Parsed::number && value > 0) {
        header.method.give_up_seconds = value;
    } else {
        why = tr("\"%1\" is not a give-up time: type the seconds to wait for a container, for "
                 "example 300.")
                  .arg(ui_.giveUpEdit->text());
    }
    // The unit is read first, since the bounds checked and named in the message depend on it.
    const survey::FlowUnit ratedUnit =
        ui_.ratedUnitCombo->currentIndex() == 1 ? survey::FlowUnit::L_hr : survey::FlowUnit::gal_hr;
    switch (boxNumber(ui_.ratedEdit->text(), locale, value)) {
    case survey::Parsed::number:
        if (survey::rated_in_bounds(survey::Flow{value, ratedUnit})) {
            header.details.rated = survey::Flow{value, ratedUnit};
            break;
        }
        [[fallthrough]];
    case survey::Parsed::not_a_number:
    case survey::Parsed::too_large:
    case survey::Parsed::ambiguous: {
        const survey::RatedBounds bounds = survey::rated_bounds_shown(ratedUnit);
        why = tr("\"%1\" is not a rated flow: type the emitters' flow from %2 to %3 %4, for "
                 "example 1, or leave it empty.")
                  .arg(ui_.ratedEdit->text(), locale.toString(bounds.low, 'g', 15),
                       locale.toString(bounds.high, 'g', 15),
                       QString::fromUtf8(survey::unit_text(ratedUnit)));
        break;
    }
    case survey::Parsed::empty:
        header.details.rated.reset();
        break;
    }
    header.thresholds.low_percent = ui_.lowSpin->value();
    header.thresholds.high_percent = ui_.highSpin->value();
    // The type chosen (the exponent given keeps the type there was), then x.
    switch (ui_.emittersCombo->currentIndex()) {
    case exponentGiven:
        break;
    case static_cast<int>(survey::EmitterType::compensating):
        header.layout.emitter_type = survey::EmitterType::compensating;
        break;
    case static_cast<int>(survey::EmitterType::non_compensating):
        header.layout.emitter_type = survey::EmitterType::non_compensating;
        break;
    default:
        header.layout.emitter_type = survey::EmitterType::unstated;
        break;
    }
    switch (boxNumber(ui_.exponentEdit->text(), locale, value)) {
    case survey::Parsed::number:
        if (survey::exponent_in_bounds(value)) {
            header.layout.exponent = value;
            break;
        }
        [[fallthrough]];
    case survey::Parsed::not_a_number:
    case survey::Parsed::too_large:
    case survey::Parsed::ambiguous:
        why =
            tr("\"%1\" is not an emitters' exponent: type x from 0 to %2, for example 0.5, or "
               "leave it empty for the type's.")
                .arg(ui_.exponentEdit->text(), locale.toString(survey::largest_exponent, 'g', 15));
        break;
    case survey::Parsed::empty:
        header.layout.exponent.reset();
        break;
    }

    // why keeps only the last problem found, since each check overwrites it; when set, no part of
    // this edit reaches the model, and showHeader() puts every box back, the valid ones too.
    if (!why.isEmpty()) {
        showHeader(); // back to what the survey holds
        emit this->problem(why);
        return;
    }
    // The method is compared before changeHeader(), since afterwards the model's header already
    // holds it; methodChanged() follows only when changeHeader() returns true and the method
    // differs.
    const bool newMethod = header.method != model_->header().method;
    if (model_->changeHeader(header) && newMethod) {
        emit methodChanged();
    }
}
