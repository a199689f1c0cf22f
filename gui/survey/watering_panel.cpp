// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/survey/watering_panel.h"

#include "files/escape.h"
#include "gui/common/accessibility.h"
#include "gui/common/isolate.h"
#include "gui/survey/number_validator.h"
#include "gui/survey/survey_colours.h"
#include "gui/survey/watering_texts.h"
#include "survey/entry.h"
#include "watering/words.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <span>

namespace {

using watering::Field;

QString fromStd(const std::string& text) {
    return QString::fromStdString(text);
}

// The units a box offers: what it shows (UTF-8) and what the plan's files call it.
struct UnitChoice {
    const char* shown;
    const char* saved;
};

// shown is what the box lists and saved is the name stored with the plan; the area units differ,
// with "m²" shown and "m2" saved.
constexpr std::array<UnitChoice, 5> lengthUnits = {
    {{"m", "m"}, {"cm", "cm"}, {"mm", "mm"}, {"in", "in"}, {"ft", "ft"}}};
constexpr std::array<UnitChoice, 2> depthUnits = {{{"mm", "mm"}, {"in", "in"}}};
constexpr std::array<UnitChoice, 2> areaUnits = {{{"m\u00b2", "m2"}, {"ft\u00b2", "ft2"}}};
constexpr std::array<UnitChoice, 2> volumeUnits = {{{"L", "L"}, {"gal", "gal"}}};

// A problem from compute() after the name of its value: "Plant spacing must be from 1
// mm to 100 m (328 ft)"; one that is a sentence of its own ("give the reference ET or a
// need per plant, not both") stands alone.
QString problemText(const QString& name, const watering::Problem& problem) {
    const QString text = fromStd(problem.message);
    // A problem that follows its value's name is joined to it with a space; any other problem only
    // has its first letter raised, so "give the reference ET…" becomes "Give the reference ET…".
    if (problem.after_name) {
        return name + QLatin1Char(' ') + text;
    }
    return text.left(1).toUpper() + text.mid(1);
}

void setUnit(QComboBox* box, std::string_view saved) {
    // Matched on the saved name; a name that no item carries leaves the current choice as it is.
    const int index = box->findData(QString::fromUtf8(saved.data(), qsizetype(saved.size())));
    if (index >= 0) {
        box->setCurrentIndex(index);
    }
}

} // namespace

WateringPanel::WateringPanel(const QLocale& locale, QWidget* parent)
    : QWidget(parent), locale_(locale) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    // The plan's values first, one a row as caption, box and unit; beneath them what of
    // the saved plan could not be read, while that lasts, the answer, large, the
    // figures, the values' problems and the notes. What comes and goes
    // as the person types is all below the boxes, which stay where they are.
    grid_ = new QGridLayout;
    grid_->setHorizontalSpacing(6);
    grid_->setVerticalSpacing(4);
    layout->addLayout(grid_);
    problems_ = new QVBoxLayout;
    problems_->setSpacing(2);

    // The locale's measurement system picks each box's first unit: feet, inches and gallons for
    // the US, otherwise metres, millimetres and litres.
    const bool us = locale_.measurementSystem() == QLocale::ImperialUSSystem;
    const QStringList none;
    const QString percent = QStringLiteral("%");
    const QString length = us ? QStringLiteral("ft") : QStringLiteral("m");
    // The order of these calls sets the grid rows, and also the order of the problem labels
    // stacked beneath.
    addInput(Field::emitters_per_plant, tr("Emi&tters per plant:"), tr("Emitters per plant"), none);
    addInput(Field::emitter_spacing, tr("or em&itter spacing:"), tr("Emitter spacing"),
             {us ? QStringLiteral("in") : QStringLiteral("m")});
    addInput(Field::plant_spacing, tr("Plant spacin&g:"), tr("Plant spacing"), {length});
    addInput(Field::row_spacing, tr("Row &spacing:"), tr("Row spacing"), {length});
    addInput(Field::canopy_diameter, tr("or canopy si&ze (diameter):"), tr("Canopy diameter"),
             {length});
    addInput(Field::area, tr("&or area per plant:"), tr("Area per plant"),
             {us ? QStringLiteral("ft2") : QStringLiteral("m2")});
    addInput(Field::et, tr("Reference ET a da&y:"), tr("Reference evapotranspiration a day"),
             {us ? QStringLiteral("in") : QStringLiteral("mm")});
    addInput(Field::kc, tr("&Kc (crop factor):"), tr("Crop coefficient Kc"), none);
    addInput(Field::cover, tr("Canopy co&ver:"), tr("Canopy cover in percent"), {percent});
    addInput(Field::need, tr("or need a &plant a day:"), tr("Water need a plant a day"),
             {us ? QStringLiteral("gal") : QStringLiteral("L")});
    addInput(Field::leaching, tr("Leaching re&quirement:"), tr("Leaching fraction in percent"),
             {percent});
    addInput(Field::days, tr("Days &between:"), tr("Days between irrigations"), {tr("days")});
    addInput(Field::max_cycle, tr("Longest cycle (ma&x):"), tr("Longest cycle in minutes"),
             {tr("min")});
    // Only the box column takes spare width; captions and units keep their size.
    grid_->setColumnStretch(1, 1);

    savedProblem_ = new QLabel(this);
    savedProblem_->setObjectName(QStringLiteral("wateringSavedProblem"));
    savedProblem_->setWordWrap(true);
    savedProblem_->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                           Qt::TextSelectableByKeyboard);
    QPalette warning = savedProblem_->palette();
    warning.setColor(QPalette::Window, warningBackground());
    warning.setColor(QPalette::WindowText, warningTextColour());
    savedProblem_->setPalette(warning);
    savedProblem_->setAutoFillBackground(true);
    savedProblem_->setMargin(4);
    savedProblem_->hide();
    layout->addWidget(savedProblem_);

    runTime_ = new QLabel(this);
    runTime_->setObjectName(QStringLiteral("wateringRunTime"));
    // A figure before it has a name: the name's first use makes its accessible interface.
    runTime_->setProperty("readAsFigure", true);
    runTime_->setAccessibleName(tr("Run time"));
    runTime_->setWordWrap(true);
    runTime_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QFont large = runTime_->font();
    // The answer shows at one and a half times the normal size, in bold.
    large.setPointSizeF(large.pointSizeF() * 1.5);
    large.setBold(true);
    runTime_->setFont(large);
    layout->addWidget(runTime_);

    rates_ = new QLabel(this);
    rates_->setObjectName(QStringLiteral("wateringRates"));
    rates_->setProperty("readAsFigure", true);
    rates_->setAccessibleName(tr("Watering figures"));
    rates_->setWordWrap(true);
    rates_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    layout->addWidget(rates_);

    layout->addLayout(problems_);

    notes_ = new QLabel(this);
    notes_->setObjectName(QStringLiteral("wateringNotes"));
    notes_->setProperty("readAsFigure", true);
    notes_->setAccessibleName(tr("Watering notes"));
    notes_->setWordWrap(true);
    layout->addWidget(notes_);
    layout->addStretch(1);
    refresh();
}

WateringPanel::~WateringPanel() {
    // The boxes go after this panel's own members: a box losing the focus as the window
    // closes must no longer reach them.
    for (const Input& in : inputs_) {
        // Without these disconnects, editingFinished sent as a box loses focus could call edited()
        // on a panel already being destroyed.
        disconnect(in.box, nullptr, this, nullptr);
        if (in.unit != nullptr) {
            disconnect(in.unit, nullptr, this, nullptr);
        }
    }
}

void WateringPanel::addInput(Field field, const QString& caption, const QString& accessibleName,
                             const QStringList& units) {
    QGridLayout* grid = grid_;
    // Each call adds one row, numbered by how many inputs came before it.
    const int row = static_cast<int>(inputs_.size());
    Input in;
    in.field = field;
    in.box = new QLineEdit(this);
    in.box->setAccessibleName(accessibleName);
    NumberValidator::install(locale_, {in.box});
    in.box->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000.0")) + 12);
    auto* label = new QLabel(caption, this);
    label->setBuddy(in.box);
    grid->addWidget(label, row, 0);
    grid->addWidget(in.box, row, 1);
    // An empty unit list gives no unit column. Fields with a unit table get a combo box; the
    // others, such as cover, days and the longest cycle, get a fixed label showing units.front().
    if (!units.isEmpty()) {
        std::span<const UnitChoice> choices;
        switch (field) {
        case Field::emitter_spacing:
        case Field::plant_spacing:
        case Field::row_spacing:
        case Field::canopy_diameter:
            choices = lengthUnits;
            break;
        case Field::et:
            choices = depthUnits;
            break;
        case Field::area:
            choices = areaUnits;
            break;
        case Field::need:
            choices = volumeUnits;
            break;
        default:
            break;
        }
        if (!choices.empty()) {
            in.unit = new QComboBox(this);
            for (const UnitChoice& choice : choices) {
                in.unit->addItem(QString::fromUtf8(choice.shown),
                                 QString::fromLatin1(choice.saved));
            }
            // The first unit is chosen by its saved name, so an area box in the US starts on
            // "ft2", shown as "ft²".
            in.unit->setCurrentIndex(in.unit->findData(units.front()));
            in.unit->setAccessibleName(tr("Unit of %1").arg(accessibleName.toLower()));
            grid->addWidget(in.unit, row, 2);
            connect(in.unit, &QComboBox::activated, this, &WateringPanel::edited);
        } else {
            grid->addWidget(new QLabel(units.front(), this), row, 2);
        }
    }
    in.problem = new QLabel(this);
    in.problem->setWordWrap(true);
    in.problem->setVisible(false);
    QPalette palette = in.problem->palette();
    palette.setColor(QPalette::WindowText, problemTextColour());
    in.problem->setPalette(palette);
    problems_->addWidget(in.problem);
    // editingFinished fires on Enter or when the box loses focus, not on each keystroke, so the
    // plan changes once per finished entry.
    connect(in.box, &QLineEdit::editingFinished, this, &WateringPanel::edited);
    inputs_.push_back(in);
}

const WateringPanel::Input* WateringPanel::input(Field field) const {
    // A linear search; returns nullptr for a field with no box, such as the survey's flow or DU.
    const auto found = std::find_if(inputs_.begin(), inputs_.end(),
                                    [field](const Input& in) { return in.field == field; });
    return found == inputs_.end() ? nullptr : &*found;
}

WateringPanel::Input* WateringPanel::input(Field field) {
    // Reuses the const lookup; casting const away is sound because the Input belongs to this
    // non-const panel.
    return const_cast<Input*>(std::as_const(*this).input(field));
}

QLineEdit* WateringPanel::box(Field field) const {
    const Input* in = input(field);
    return in != nullptr ? in->box : nullptr;
}

QComboBox* WateringPanel::unitBox(Field field) const {
    const Input* in = input(field);
    return in != nullptr ? in->unit : nullptr;
}

QLabel* WateringPanel::problemLabel(Field field) const {
    const Input* in = input(field);
    return in != nullptr ? in->problem : nullptr;
}

std::string WateringPanel::separator() const {
    return locale_.decimalPoint().toStdString();
}

void WateringPanel::setSurveyFigures(std::optional<double> meanLHr, std::optional<double> duPercent,
                                     std::size_t usableReadings) {
    // When nothing changed, the compute and the redraw are skipped.
    if (meanLHr == meanLHr_ && duPercent == duPercent_ && usableReadings == usableReadings_) {
        return;
    }
    meanLHr_ = meanLHr;
    duPercent_ = duPercent;
    usableReadings_ = usableReadings;
    refresh();
}

void WateringPanel::setSavedPlanProblem(const QString& problem) {
    savedProblem_->setText(problem);
    savedProblem_->setAccessibleName(problem);
    // An empty text hides the warning.
    savedProblem_->setVisible(!problem.isEmpty());
}

void WateringPanel::setPlan(const std::optional<watering::Plan>& plan) {
    if (plan == plan_) {
        return; // the boxes already show it, and may hold a text that is no number
    }
    plan_ = plan;
    // With no plan, every box is emptied.
    const watering::Plan shown = plan.value_or(watering::Plan{});
    const auto number = [this](const std::optional<double>& value) {
        // Uses up to 15 significant digits in the locale's own format, so 0.8 shows as "0,8" where
        // the decimal point is a comma; no value gives an empty box.
        return value ? locale_.toString(*value, 'g', 15) : QString();
    };
    const auto put = [&](Field field, const std::optional<double>& value) {
        Input* in = input(field);
        // The box's text is replaced, so any complaint about what was typed there no longer
        // applies.
        in->typingProblem.clear();
        in->box->setText(number(value));
    };
    const auto putQuantity = [&](Field field, const auto& quantity) {
        put(field, quantity ? std::optional<double>(quantity->value) : std::nullopt);
        if (quantity) {
            // The unit is set only when there is a quantity; an empty box keeps whatever unit was
            // chosen before.
            setUnit(input(field)->unit, watering::unit_text(quantity->unit));
        }
    };
    put(Field::emitters_per_plant, shown.emitters_per_plant);
    putQuantity(Field::emitter_spacing, shown.emitter_spacing);
    putQuantity(Field::plant_spacing, shown.plant_spacing);
    putQuantity(Field::row_spacing, shown.row_spacing);
    putQuantity(Field::canopy_diameter, shown.canopy_diameter);
    putQuantity(Field::area, shown.area);
    putQuantity(Field::et, shown.et_per_day);
    put(Field::kc, shown.kc);
    put(Field::cover, shown.cover_percent);
    putQuantity(Field::need, shown.need_per_day);
    put(Field::leaching, shown.leaching_percent);
    put(Field::days, shown.days);
    put(Field::max_cycle, shown.max_cycle_minutes);
    refresh();
}

std::optional<watering::Plan> WateringPanel::readBoxes() {
    // The plan as last accepted, whose values any box that cannot be read keeps.
    const watering::Plan before = plan_.value_or(watering::Plan{});
    watering::Plan plan;
    // Members the panel does not show are carried over untouched.
    plan.unknown_json = before.unknown_json;
    // A locale whose decimal point is a comma makes parse_number read a comma as that point.
    const bool comma = locale_.decimalPoint() == QLatin1String(",");
    // The number in a box; a text that is no number keeps the value the plan had.
    const auto read = [&](Field field, std::optional<double>& value,
                          const std::optional<double>& had) {
        Input* in = input(field);
        const QString text = in->box->text().trimmed();
        in->typingProblem.clear();
        double number = 0;
        switch (survey::parse_number(text.toStdString(), comma, number)) {
        case survey::Parsed::number:
            value = number;
            return;
        case survey::Parsed::empty:
            value.reset();
            return;
        // Text such as "1.000" may be a thousands separator or a decimal point. When
        // thousands_or_decimal gives both readings, the message offers each without grouping, and
        // the value stays as it was.
        case survey::Parsed::ambiguous:
            if (const auto two = survey::thousands_or_decimal(text.toStdString())) {
                QLocale plain = locale_; // "1000", never "1.000" again
                plain.setNumberOptions(QLocale::OmitGroupSeparator);
                in->typingProblem =
                    tr("%1: %2 could be %3 or %4: type %3 or %4, without a thousands "
                       "separator.")
                        .arg(in->box->accessibleName(),
                             isolated(fromStd(
                                 files::excerpt(text.toStdString(), 40, files::Quotes::added))),
                             plain.toString(two->thousands, 'g', 15),
                             plain.toString(two->decimal, 'g', 15));
                value = had;
                return;
            }
            // An ambiguous text with no two readings falls through to the not-a-number message
            // below.
            break;
        case survey::Parsed::too_large:
        case survey::Parsed::not_a_number:
            break;
        }
        in->typingProblem =
            tr("%1: %2 is not a number: type one, for example %3, or leave the box empty.")
                .arg(
                    in->box->accessibleName(),
                    isolated(fromStd(files::excerpt(text.toStdString(), 40, files::Quotes::added))),
                    locale_.toString(field == Field::kc ? 0.8 : 2.0, 'g', 15));
        value = had;
    };
    // The unit chosen beside the box, as the library names it.
    const auto unitOf = [this](Field field) {
        return input(field)->unit->currentData().toString().toStdString();
    };
    // Empty box: no quantity. Text that cannot be read: the old quantity, unit included. Otherwise
    // the new value with the unit chosen now; the dereference relies on the combo's data coming
    // from the unit tables above.
    const auto readQuantity = [&](Field field, auto& quantity, const auto& had, auto unitFromText) {
        std::optional<double> value;
        read(field, value, had ? std::optional<double>(had->value) : std::nullopt);
        if (!value) {
            quantity.reset();
        } else if (!input(field)->typingProblem.isEmpty()) {
            quantity = had;
        } else {
            quantity.emplace();
            quantity->value = *value;
            quantity->unit = *unitFromText(unitOf(field));
        }
    };
    read(Field::emitters_per_plant, plan.emitters_per_plant, before.emitters_per_plant);
    readQuantity(Field::emitter_spacing, plan.emitter_spacing, before.emitter_spacing,
                 watering::length_unit);
    readQuantity(Field::plant_spacing, plan.plant_spacing, before.plant_spacing,
                 watering::length_unit);
    readQuantity(Field::row_spacing, plan.row_spacing, before.row_spacing, watering::length_unit);
    readQuantity(Field::canopy_diameter, plan.canopy_diameter, before.canopy_diameter,
                 watering::length_unit);
    readQuantity(Field::area, plan.area, before.area, watering::area_unit);
    // ET is a depth a day, so its mm or in are read as lengths.
    readQuantity(Field::et, plan.et_per_day, before.et_per_day, watering::length_unit);
    read(Field::kc, plan.kc, before.kc);
    read(Field::cover, plan.cover_percent, before.cover_percent);
    readQuantity(Field::need, plan.need_per_day, before.need_per_day, watering::volume_unit);
    read(Field::leaching, plan.leaching_percent, before.leaching_percent);
    read(Field::days, plan.days, before.days);
    read(Field::max_cycle, plan.max_cycle_minutes, before.max_cycle_minutes);
    // A plan equal to the default, with every box empty and no other members, counts as no plan at
    // all.
    if (plan == watering::Plan{}) {
        return std::nullopt;
    }
    return plan;
}

void WateringPanel::edited() {
    std::optional<watering::Plan> after = readBoxes();
    // Only a real change is sent on. The panel refreshes first, so it already shows the new plan
    // when listeners get both the old and the new one.
    if (after != plan_) {
        std::optional<watering::Plan> before = std::move(plan_);
        plan_ = std::move(after);
        refresh();
        emit planEdited(before, plan_);
        return;
    }
    // Refreshes even without a change, since what was typed may have raised or cleared a problem.
    refresh();
}

// The units the grower gave, as the companion decides (feet and inches: gallons,
// gal/hr and in/hr), or gallons chosen beside the need, given or worked out from ET.
bool WateringPanel::usUnits(const watering::Inputs& inputs) const {
    // Gallons chosen beside the need count as US units even when the other inputs would not.
    return watering::units_of(inputs) == watering::Units::us ||
           input(Field::need)->unit->currentData().toString() == QLatin1String("gal");
}

void WateringPanel::showProblems() {
    for (Input& in : inputs_) {
        // A typing problem in a box takes the place of compute()'s problems for that field;
        // otherwise its problems are joined one to a line.
        QString text = in.typingProblem;
        if (text.isEmpty()) {
            QStringList found;
            for (const watering::Problem& problem : result_.problems) {
                if (problem.field == in.field) {
                    found << problemText(in.box->accessibleName(), problem);
                }
            }
            text = found.join(QLatin1Char('\n'));
        }
        in.problem->setText(text);
        in.problem->setVisible(!text.isEmpty());
        // The box's accessible description carries its problem, so a screen reader reads both
        // together.
        in.box->setAccessibleDescription(text);
    }
}

void WateringPanel::refresh() {
    watering::Inputs inputs;
    // The survey's mean flow goes in as L/hr only when there is one; without it, no flow is given.
    if (meanLHr_) {
        inputs.flow = watering::Flow{*meanLHr_, watering::FlowUnit::L_hr};
    }
    inputs.du_percent = duPercent_;
    inputs.plan = plan_.value_or(watering::Plan{});
    result_ = watering::compute(inputs);
    showProblems();

    QStringList notes;
    // Any box with a typing problem, or any compute problem on a plan field, marks the plan;
    // problems with the flow or the DU go to the notes instead.
    bool marked = std::any_of(inputs_.begin(), inputs_.end(),
                              [](const Input& in) { return !in.typingProblem.isEmpty(); });
    for (const watering::Problem& problem : result_.problems) {
        if (problem.field == Field::flow) {
            notes << problemText(tr("The survey's mean flow"), problem);
        } else if (problem.field == Field::du) {
            notes << problemText(tr("The survey's DU_lq"), problem);
        } else {
            marked = true;
        }
    }

    QString runTime;
    QStringList rates;
    // Checked in this order: marked values, too few usable readings, no plan, a failed result, and
    // only then the figures. So an empty plan with too few readings shows the readings message,
    // not "No run time yet".
    if (marked) {
        runTime = tr("No run time: correct the values marked");
    } else if (tooFewForDu(meanLHr_, duPercent_, usableReadings_)) {
        runTime = tr("No run time: the survey needs at least %n usable readings for a DU", "",
                     static_cast<int>(readingsForDu));
        notes << tr("Usable readings so far: %1. Measure more emitters to see how long the zone "
                    "runs.")
                     .arg(usableReadings_);
    } else if (!plan_) {
        runTime = tr("No run time yet");
        notes << tr("Give the emitters per plant and the plant's need (the reference ET with "
                    "the spacing, or a need per plant) to see how long the zone runs.");
    } else if (!result_.ok()) {
        runTime = tr("No run time");
    } else {
        // The figures use US units when usUnits() says so, and the locale's decimal point.
        WateringTexts texts = wateringTexts(result_.outputs, usUnits(inputs), separator());
        runTime = texts.runTime;
        if (!texts.totalRun.isEmpty()) {
            rates << texts.totalRun;
        }
        rates << texts.figures;
        notes << texts.notes;
    }
    accessibility::showFigure(runTime_, runTime);
    accessibility::showFigure(rates_, rates.join(QLatin1Char('\n')));
    accessibility::showFigure(notes_, notes.join(QLatin1Char('\n')));
    // Empty figures and notes are hidden, so they leave no blank gap.
    rates_->setVisible(!rates.isEmpty());
    notes_->setVisible(!notes.isEmpty());
}
