// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/survey/block_layout_dialog.h"

#include "gui/common/isolate.h"
#include "gui/survey/number_validator.h"
#include "survey/entry.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The most lateral names said beside the box; more are said first ones, "…", last ones.
constexpr int namesSaid = 6;

// Up to namesSaid names are listed whole; with more, the first three, "…" and the last two are
// shown, so R1 to R10 reads "R1, R2, R3, …, R9, R10". Each name is isolated so that a
// right-to-left name cannot reorder the commas around it.
QString namesText(const std::vector<std::string>& names) {
    QStringList said;
    const auto add = [&said](const std::string& name) {
        said << isolated(QString::fromStdString(name));
    };
    if (names.size() <= namesSaid) {
        std::for_each(names.begin(), names.end(), add);
    } else {
        std::for_each(names.begin(), names.begin() + 3, add);
        said << QStringLiteral("\u2026");
        std::for_each(names.end() - 2, names.end(), add);
    }
    return said.join(QStringLiteral(", "));
}

} // namespace

// The boxes start with a worked example (R1-R5 at 2, 6, 10, 14, 18, or 5 positions from 0 to 100),
// and the update() call at the end reads it once, so the summary and OK's state are right before
// any typing.
BlockLayoutDialog::BlockLayoutDialog(const QLocale& locale, QWidget* parent)
    : QDialog(parent), locale_(locale), laterals_(new QLineEdit(QStringLiteral("R1-R5"))),
      lateralsSaid_(new QLabel), listed_(new QRadioButton(tr("Li&sted"))),
      spread_(new QRadioButton(tr("E&venly spread"))),
      positions_(new QLineEdit(QStringLiteral("2, 6, 10, 14, 18"))), count_(new QSpinBox),
      inlet_(new QLineEdit(QStringLiteral("0"))), end_(new QLineEdit(QStringLiteral("100"))),
      unit_(new QComboBox), emitters_(new QLineEdit), summary_(new QLabel), form_(new QFormLayout) {
    setWindowTitle(tr("Lay Out Block"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(tr("A new survey with one reading for each emitter to measure, "
                                "labelled, with its lateral and its position along it."));
    intro->setWordWrap(true);
    layout->addWidget(intro);

    // The form is kept in form_ because update() shows and hides its rows to match the chosen way
    // of giving positions.
    auto* form = form_;
    laterals_->setAccessibleName(tr("Laterals"));
    laterals_->setToolTip(tr("A range such as R1-R5, names such as North, South, or both"));
    form->addRow(tr("&Laterals:"), laterals_);
    lateralsSaid_->setWordWrap(true);
    form->addRow(QString(), lateralsSaid_);

    // Positions listed, or spread evenly: the boxes of the one chosen show.
    auto* choice = new QHBoxLayout;
    choice->addWidget(listed_);
    choice->addWidget(spread_);
    choice->addStretch();
    // The group makes Listed and Evenly spread exclusive; Listed starts checked, so the positions
    // box shows first.
    auto* group = new QButtonGroup(this);
    group->addButton(listed_);
    group->addButton(spread_);
    listed_->setChecked(true);
    form->addRow(tr("Positions along each lateral, from its inlet:"), choice);
    positions_->setAccessibleName(tr("Positions"));
    positions_->setToolTip(tr("Numbers separated by commas, semicolons or spaces"));
    form->addRow(tr("&Positions:"), positions_);
    // The count runs from 1 up to survey::most_laid_out_readings, so spreading always asks for at
    // least one position.
    count_->setRange(1, static_cast<int>(survey::most_laid_out_readings));
    count_->setValue(5);
    count_->setAccessibleName(tr("Number of positions"));
    form->addRow(tr("&Number of positions:"), count_);
    NumberValidator::install(locale, {inlet_, end_});
    inlet_->setAccessibleName(tr("Inlet position"));
    inlet_->setToolTip(tr("The first position, nearest the lateral's inlet"));
    form->addRow(tr("&Inlet position:"), inlet_);
    end_->setAccessibleName(tr("End position"));
    end_->setToolTip(tr("The last position, nearest the lateral's end"));
    form->addRow(tr("En&d position:"), end_);

    // In the order of survey::PositionUnit.
    unit_->addItems({tr("not stated"), tr("metres"), tr("feet"), tr("emitter or tree number")});
    // unit() casts the combo index straight to survey::PositionUnit, so the items above must keep
    // that enum's order; metres is the starting choice.
    unit_->setCurrentIndex(static_cast<int>(survey::PositionUnit::m));
    unit_->setAccessibleName(tr("Position unit"));
    form->addRow(tr("Position uni&t:"), unit_);
    emitters_->setAccessibleName(tr("Emitters at each position"));
    emitters_->setPlaceholderText(tr("one"));
    emitters_->setToolTip(tr("Names such as N, S for two emitters at each position; empty for "
                             "one"));
    form->addRow(tr("E&mitters at each position:"), emitters_);
    layout->addLayout(form);

    summary_->setObjectName(QStringLiteral("layoutSummary"));
    summary_->setWordWrap(true);
    layout->addWidget(summary_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // The OK button is kept so that update() can disable it while the boxes give an error.
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setText(tr("Create Survey"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Every box re-runs update() on each change, so the summary follows each keystroke.
    for (QLineEdit* box : {laterals_, positions_, inlet_, end_, emitters_}) {
        connect(box, &QLineEdit::textChanged, this, &BlockLayoutDialog::update);
    }
    connect(count_, &QSpinBox::valueChanged, this, &BlockLayoutDialog::update);
    connect(unit_, &QComboBox::currentIndexChanged, this, &BlockLayoutDialog::update);
    // Only spread_'s toggled signal is connected; because the two buttons are exclusive, checking
    // Listed unchecks Evenly spread and so fires it as well.
    connect(spread_, &QRadioButton::toggled, this, &BlockLayoutDialog::update);
    // The example laterals are selected, so the first thing typed replaces them.
    laterals_->selectAll();
    update();
}

survey::PositionUnit BlockLayoutDialog::unit() const {
    // The combo's index is taken as the enum value, which relies on the items' order matching
    // survey::PositionUnit.
    return static_cast<survey::PositionUnit>(unit_->currentIndex());
}

// Reads laterals, then positions, then emitters, returning at the first error. lateralsText is set
// only once the laterals read cleanly, so an error there leaves it empty and update() hides the
// line beneath the box.
survey::LaidOut BlockLayoutDialog::layOut(QString& lateralsText) const {
    survey::LaidOut failed;
    const survey::NamesRead laterals = survey::read_lateral_names(laterals_->text().toStdString());
    if (!laterals.error.empty()) {
        failed.error = laterals.error;
        return failed;
    }
    lateralsText = tr("%n lateral(s): %1", "", static_cast<int>(laterals.names.size()))
                       .arg(namesText(laterals.names));
    // Numbers take a decimal comma exactly when the dialog's locale writes one; the same flag is
    // passed to parse_number and read_positions.
    const bool comma = locale_.decimalPoint() == QLatin1String(",");
    survey::PositionsRead positions;
    if (spread_->isChecked()) {
        double inlet = 0;
        double end = 0;
        // Both the inlet and the end must read as a number; any other Parsed result, including an
        // empty box, gives the one message below.
        if (survey::parse_number(inlet_->text().toStdString(), comma, inlet) !=
                survey::Parsed::number ||
            survey::parse_number(end_->text().toStdString(), comma, end) !=
                survey::Parsed::number) {
            failed.error = tr("Give the inlet and the end position as numbers, for example 0 "
                              "and 100.")
                               .toStdString();
            return failed;
        }
        // Whole numbers for the emitters' or trees' numbers, tenths of a metre or foot.
        positions = survey::spread_positions(static_cast<std::size_t>(count_->value()), inlet, end,
                                             unit() == survey::PositionUnit::number ? 0 : 1);
    } else {
        // Listed positions come from the positions box alone; the count, inlet and end boxes are
        // not read in this branch.
        positions = survey::read_positions(positions_->text().toStdString(), comma);
    }
    if (!positions.error.empty()) {
        failed.error = positions.error;
        return failed;
    }
    const survey::NamesRead emitters = survey::read_emitter_names(emitters_->text().toStdString());
    if (!emitters.error.empty()) {
        failed.error = emitters.error;
        return failed;
    }
    // The lateral and emitter names and the unit are passed in, and the positions are moved, since
    // nothing here reads them after this call.
    return survey::lay_out_block(
        {laterals.names, std::move(positions.positions), emitters.names, unit()});
}

void BlockLayoutDialog::update() {
    const bool spread = spread_->isChecked();
    // setRowVisible hides a row's label together with its field: the positions row shows for
    // Listed, and the count, inlet and end rows show for Evenly spread.
    form_->setRowVisible(positions_, !spread);
    for (QWidget* box : std::initializer_list<QWidget*>{count_, inlet_, end_}) {
        form_->setRowVisible(box, spread);
    }
    QString lateralsText;
    // laidOut_ is replaced on every update, so laidOut() always matches the boxes as they now
    // read.
    laidOut_ = layOut(lateralsText);
    lateralsSaid_->setText(lateralsText);
    lateralsSaid_->setVisible(!lateralsText.isEmpty());
    if (!laidOut_.error.empty()) {
        summary_->setText(QString::fromStdString(laidOut_.error));
    } else {
        // A layout without an error is taken to hold readings; front() and back() give the first
        // and last labels in walking order.
        const auto& readings = laidOut_.readings;
        summary_->setText(
            tr("%n reading(s) to measure, in walking order: down the first lateral from its "
               "inlet, back up the second from its end, and so on. The labels run from %1 to "
               "%2.",
               "", static_cast<int>(readings.size()))
                .arg(isolated(QString::fromStdString(readings.front().emitter)),
                     isolated(QString::fromStdString(readings.back().emitter))));
    }
    // OK is enabled exactly when the boxes give a layout without an error.
    ok_->setEnabled(laidOut_.error.empty());
}
