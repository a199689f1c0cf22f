// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Watering time part of the survey window on its own: values typed into its boxes
// give the run time of the watering library, a bad value says why beside its box, a
// unit switched changes what the number means, and the run time is a figure a screen
// reader is told about. Runs under the user's decimal separator ("." or ",").

#include "gui/common/accessibility.h"
#include "gui/survey/watering_panel.h"
#include "watering/run_time.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <map>
#include <memory>

Q_DECLARE_METATYPE(watering::Field)

namespace {

using watering::Field;

// Texts in the tables are written with "."; the panel uses the user's separator.
QString localised(QString text) {
    return text.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

// The boxes a row of a table fills: "plant_spacing=1 et=5" (in the table's ".").
struct Typed {
    Field field;
    QString text;
};

QList<Typed> typedValues(const QString& pairs) {
    static const std::map<QString, Field> names = {
        {"emitters", Field::emitters_per_plant},
        {"emitter_spacing", Field::emitter_spacing},
        {"plant_spacing", Field::plant_spacing},
        {"row_spacing", Field::row_spacing},
        {"canopy", Field::canopy_diameter},
        {"area", Field::area},
        {"et", Field::et},
        {"kc", Field::kc},
        {"cover", Field::cover},
        {"need", Field::need},
        {"leaching", Field::leaching},
        {"days", Field::days},
        {"max_cycle", Field::max_cycle},
    };
    QList<Typed> typed;
    for (const QString& pair : pairs.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList parts = pair.split(QLatin1Char('='));
        typed.push_back({names.at(parts.at(0)), localised(parts.at(1))});
    }
    return typed;
}

} // namespace

class WateringPanelTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<WateringPanel> panel_;
    // Every plan change the panel announced, as (before, after).
    std::vector<std::pair<std::optional<watering::Plan>, std::optional<watering::Plan>>> edits_;

    // Types text into a box as a person does, ending with Enter.
    void type(Field field, const QString& text) {
        QLineEdit* box = panel_->box(field);
        box->setFocus();
        box->selectAll();
        if (text.isEmpty()) {
            QTest::keyClick(box, Qt::Key_Delete);
        } else {
            QTest::keyClicks(box, text);
        }
        QTest::keyClick(box, Qt::Key_Return);
    }
    void chooseUnit(Field field, const QString& shown) {
        QComboBox* unit = panel_->unitBox(field);
        const int index = unit->findText(shown);
        QVERIFY2(index >= 0, qPrintable(shown));
        unit->setCurrentIndex(index);
        emit unit->activated(index); // as a person's choice from the list does
    }

private slots:
    void initTestCase() {
        accessibility::install();
        const QByteArray expected = qgetenv("RIVULOX_EXPECTED_SEPARATOR");
        if (!expected.isEmpty()) {
            QCOMPARE(QLocale().decimalPoint(), QString::fromLatin1(expected));
        }
    }

    void init() {
        // Metric, whatever the test's locale: the tables below are in m, mm and L.
        panel_ = std::make_unique<WateringPanel>(QLocale());
        edits_.clear();
        connect(
            panel_.get(), &WateringPanel::planEdited, this,
            [this](const auto& before, const auto& after) { edits_.emplace_back(before, after); });
        panel_->show();
        QVERIFY(QTest::qWaitForWindowExposed(panel_.get()));
    }
    void cleanup() { panel_.reset(); }

    // Each table row is worked by hand: the need (ET x Kc x cover x area, or as given)
    // over DU and (1 - LF), times the days, over emitters x flow.
    void typedValuesGiveTheRunTime_data() {
        QTest::addColumn<double>("flow");
        QTest::addColumn<double>("du");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("minutes");
        QTest::addColumn<QString>("runTime");
        // 5 mm x 0.8 x 2 m² = 8 L net, 10 L gross at DU 80 %; 2 x 2 L/hr: 2.5 h.
        const QString spaced = "emitters=2 plant_spacing=1 row_spacing=2 et=5 kc=0.8";
        QTest::newRow("spacing and ET")
            << 2.0 << 80.0 << spaced << 150.0 << "Run 2 h 30 min each day";
        QTest::newRow("cycles") << 2.0 << 80.0 << spaced + " max_cycle=60" << 150.0
                                << "3 cycles of 50 min each day";
        QTest::newRow("every 2 days")
            << 2.0 << 80.0 << spaced + " days=2" << 300.0 << "Run 5 h every 2 days";
        // 6 L / 0.8 / (1 - 0.25) = 10 L; plant spacing 1 m / 0.5 m = 2 emitters.
        QTest::newRow("need, leaching, emitter spacing")
            << 2.0 << 80.0 << "emitter_spacing=0.5 plant_spacing=1 need=6 leaching=25" << 150.0
            << "Run 2 h 30 min each day";
        // pi x 2² / 4 m² x 4 mm x 50 % = 6.283 L over 1 x 1.6 L/hr at DU 100 %.
        QTest::newRow("canopy and cover, no DU")
            << 1.6 << -1.0 << "emitters=1 canopy=2 et=4 cover=50" << 6.283185307179586 / 1.6 * 60
            << "Run 3 h 56 min each day";
        QTest::newRow("a short run") << 4.0 << 100.0 << "emitters=2 area=0.5 et=3" << 1.5 / 8 * 60
                                     << localised("Run 11 min each day");
        QTest::newRow("tenths of a minute")
            << 4.0 << 100.0 << "emitters=2 need=0.6" << 4.5 << localised("Run 4.5 min each day");
    }
    void typedValuesGiveTheRunTime() {
        QFETCH(double, flow);
        QFETCH(double, du);
        QFETCH(QString, typed);
        QFETCH(double, minutes);
        QFETCH(QString, runTime);
        panel_->setSurveyFigures(flow, du < 0 ? std::nullopt : std::optional<double>(du), 18);
        for (const Typed& value : typedValues(typed)) {
            type(value.field, value.text);
        }
        const watering::Result& result = panel_->result();
        QVERIFY(result.ok());
        QVERIFY(result.outputs.run_minutes.has_value());
        QVERIFY(qAbs(*result.outputs.run_minutes - minutes) < 1e-9 * minutes);
        QCOMPARE(panel_->runTimeLabel()->text(), runTime);
        // The plan the panel holds is the one the library computed from.
        watering::Inputs inputs{watering::Flow{flow, watering::FlowUnit::L_hr},
                                du < 0 ? std::nullopt : std::optional<double>(du), *panel_->plan()};
        QCOMPARE(*watering::compute(inputs).outputs.run_minutes, *result.outputs.run_minutes);
        QCOMPARE(int(edits_.size()), int(typedValues(typed).size()));
    }

    // A run split into cycles shows the whole run beneath, in the report's words: "3
    // cycles of 50 min" alone left the grower to multiply.
    void cyclesShowTheTotalRunTime_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("total");
        const QString spaced = "emitters=2 plant_spacing=1 row_spacing=2 et=5 kc=0.8";
        QTest::newRow("each day") << spaced + " max_cycle=60"
                                  << "Total run time 2 h 30 min each day";
        QTest::newRow("every 2 days") << spaced + " days=2 max_cycle=120"
                                      << "Total run time 5 h every 2 days";
        QTest::newRow("one cycle") << spaced << QString();
    }
    void cyclesShowTheTotalRunTime() {
        QFETCH(QString, typed);
        QFETCH(QString, total);
        panel_->setSurveyFigures(2, 80, 18);
        for (const Typed& value : typedValues(typed)) {
            type(value.field, value.text);
        }
        QVERIFY(panel_->result().ok());
        const QString rates = panel_->ratesLabel()->text();
        if (total.isEmpty()) {
            QVERIFY2(!rates.contains(QStringLiteral("Total run time")), qPrintable(rates));
        } else {
            QVERIFY2(rates.contains(total), qPrintable(rates));
        }
    }

    void ratesAreShownInTheUserSeparator() {
        panel_->setSurveyFigures(2, 80, 18);
        for (const Typed& value :
             typedValues("emitters=2 plant_spacing=1 row_spacing=2 et=5 kc=0.8")) {
            type(value.field, value.text);
        }
        const QString rates = panel_->ratesLabel()->text();
        QVERIFY2(rates.contains(localised("2 emitters \u00d7 2.00 L/hr give each plant 4.00 L/hr")),
                 qPrintable(rates));
        QVERIFY2(rates.contains(localised("Need 8.0 L a day, 10.0 L gross at DU 80 %")),
                 qPrintable(rates));
        QVERIFY2(rates.contains(localised("Application rate 2.00 mm/hr (0.079 in/hr)")),
                 qPrintable(rates));
        QVERIFY2(rates.contains(localised("17.5 hours a week")), qPrintable(rates));
    }

    // Emitters of 0.01 L/hr once gave "Run 200 h each day": a run longer than the days
    // between irrigations is never shown as one, and the panel says why instead.
    void aRunLongerThanADayIsNoInstruction() {
        panel_->setSurveyFigures(0.01, 100, 18);
        for (const Typed& value : typedValues("emitters=4 need=8")) {
            type(value.field, value.text);
        }
        QCOMPARE(panel_->result().outputs.fits, std::optional<bool>(false));
        QCOMPARE(panel_->runTimeLabel()->text(),
                 localised("These emitters cannot give 8.0 L a day: they would have to run 200 h "
                           "a day"));
        const QString rates = panel_->ratesLabel()->text();
        QVERIFY2(!rates.contains(QStringLiteral("hours a week")), qPrintable(rates));
        QVERIFY2(rates.contains(localised("4 emitters \u00d7 0.01 L/hr give each plant 0.04 L/hr")),
                 qPrintable(rates));
        // Two days give twice the time to run: 200 h of need a day still does not fit.
        type(Field::days, QStringLiteral("2"));
        QVERIFY2(panel_->runTimeLabel()->text().startsWith(QStringLiteral("These emitters cannot")),
                 qPrintable(panel_->runTimeLabel()->text()));
        // Enough emitters, and the run time is an instruction again: 8 L over 40 x 0.01 L/hr.
        type(Field::days, QString());
        type(Field::emitters_per_plant, QStringLiteral("40"));
        QCOMPARE(panel_->runTimeLabel()->text(), QStringLiteral("Run 20 h each day"));
    }

    // A bad value: its reason just below its box and in the box's description, no run
    // time; a text that is no number changes nothing in the plan.
    void aBadValueShowsItsReason_data() {
        QTest::addColumn<Field>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("planChanges");
        QTest::newRow("leaching of 100 %")
            << Field::leaching << "100"
            << "Leaching fraction in percent must be below 100 %" << true;
        // Letters cannot be typed ("1m20"); signs and separators can, in any order.
        QTest::newRow("no number")
            << Field::plant_spacing << "1-20"
            << "Plant spacing: \u2068\"1-20\"\u2069 is not a number" << false;
        QTest::newRow("Kc too large") << Field::kc << "3"
                                      << "Crop coefficient Kc must be more "
                                         "than 0 and at most 2"
                                      << true;
        QTest::newRow("half a day") << Field::days << "1.5"
                                    << "Days between irrigations must be a whole number" << true;
        QTest::newRow("negative spacing") << Field::row_spacing << "-2"
                                          << "Row spacing must be from 1 mm to 100 m" << true;
        QTest::newRow("ET and a need")
            << Field::need << "5"
            << "Give the reference ET or a need per plant, not both" << true;
    }
    void aBadValueShowsItsReason() {
        QFETCH(Field, field);
        QFETCH(QString, text);
        QFETCH(QString, reason);
        QFETCH(bool, planChanges);
        panel_->setSurveyFigures(2, 80, 18);
        for (const Typed& value :
             typedValues("emitters=2 plant_spacing=1 row_spacing=2 et=5 kc=0.8")) {
            type(value.field, value.text);
        }
        const std::optional<watering::Plan> before = panel_->plan();
        const std::size_t edits = edits_.size();
        type(field, localised(text));

        const QLabel* problem = panel_->problemLabel(field);
        QVERIFY(problem->isVisible());
        QVERIFY2(problem->text().startsWith(reason), qPrintable(problem->text()));
        QCOMPARE(panel_->box(field)->accessibleDescription(), problem->text());
        QCOMPARE(panel_->runTimeLabel()->text(),
                 QStringLiteral("No run time: correct the values marked"));
        QCOMPARE(panel_->box(field)->text(), localised(text)); // kept as typed
        QCOMPARE(edits_.size(), edits + (planChanges ? 1 : 0));
        if (!planChanges) {
            QCOMPARE(panel_->plan(), before);
        }
        // Put right, the reason goes and the run time comes back.
        type(field, field == Field::need ? QString() : localised("1"));
        QVERIFY(!problem->isVisible());
        QVERIFY(panel_->runTimeLabel()->text().startsWith(QStringLiteral("Run ")));
    }

    // Switching a unit keeps the number and changes what it means; one undoable change.
    void switchingAUnitChangesTheValue() {
        panel_->setSurveyFigures(2, 100, 18);
        for (const Typed& value : typedValues("emitters=1 plant_spacing=50 row_spacing=2 et=5")) {
            type(value.field, value.text);
        }
        chooseUnit(Field::plant_spacing, "cm");
        QCOMPARE(panel_->plan()->plant_spacing, (watering::Length{50, watering::LengthUnit::cm}));
        // 5 mm x 0.5 m x 2 m = 5 L over 2 L/hr: 150 min.
        QCOMPARE(panel_->runTimeLabel()->text(), QStringLiteral("Run 2 h 30 min each day"));
        const auto& [before, after] = edits_.back();
        QCOMPARE(before->plant_spacing, (watering::Length{50, watering::LengthUnit::m}));
        QCOMPARE(after->plant_spacing, (watering::Length{50, watering::LengthUnit::cm}));

        chooseUnit(Field::need, "gal"); // the need is from ET: its unit shows the volumes
        QVERIFY2(panel_->ratesLabel()->text().contains(localised("Need 1.32 gal a day")),
                 qPrintable(panel_->ratesLabel()->text()));
        chooseUnit(Field::et, "in");
        QCOMPARE(panel_->plan()->et_per_day, (watering::Length{5, watering::LengthUnit::in}));
        QCOMPARE(panel_->result().problems.size(), std::size_t(1)); // 127 mm a day is absurd
        QCOMPARE(panel_->result().problems.front().field, Field::et);
    }

    // Spacings in feet and the ET in inches, in a metric locale: the answer once came in
    // litres and mm/hr, while the companion gave the same plan in gallons.
    void feetAndInchesAnswerInGallons() {
        panel_->setSurveyFigures(2, 100, 18);
        chooseUnit(Field::plant_spacing, "ft");
        chooseUnit(Field::row_spacing, "ft");
        chooseUnit(Field::et, "in");
        QCOMPARE(panel_->unitBox(Field::need)->currentText(), QStringLiteral("L"));
        for (const Typed& value : typedValues("emitters=1 plant_spacing=2 row_spacing=4 et=0.2")) {
            type(value.field, value.text);
        }
        const QString rates = panel_->ratesLabel()->text();
        // 1 emitter x 2 L/hr = 0.53 gal/hr; 0.2 in over 2 ft x 4 ft (0.743 m²) = 1.00 gal a
        // day; 2 L/hr over 0.743 m² = 2.69 mm/hr.
        for (const char* figure : {"gives each plant 0.53 gal/hr", "Need 1.00 gal a day",
                                   "Application rate 0.106 in/hr (2.69 mm/hr)"}) {
            QVERIFY2(rates.contains(localised(QString::fromLatin1(figure))),
                     qPrintable(figure + QStringLiteral(" in ") + rates));
        }
    }

    void firstUnitsFollowTheLocale_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QStringList>("units"); // emitter, plant, row, canopy, ET, area, need
        QTest::newRow("United States") << QLocale(QLocale::English, QLocale::UnitedStates)
                                       << QStringList{"in", "ft", "ft", "ft", "in", "ft²", "gal"};
        QTest::newRow("Germany") << QLocale(QLocale::German, QLocale::Germany)
                                 << QStringList{"m", "m", "m", "m", "mm", "m²", "L"};
        QTest::newRow("United Kingdom") << QLocale(QLocale::English, QLocale::UnitedKingdom)
                                        << QStringList{"m", "m", "m", "m", "mm", "m²", "L"};
    }
    void firstUnitsFollowTheLocale() {
        QFETCH(QLocale, locale);
        QFETCH(QStringList, units);
        const WateringPanel panel(locale);
        const QList<Field> fields = {Field::emitter_spacing,
                                     Field::plant_spacing,
                                     Field::row_spacing,
                                     Field::canopy_diameter,
                                     Field::et,
                                     Field::area,
                                     Field::need};
        for (qsizetype i = 0; i < fields.size(); ++i) {
            QCOMPARE(panel.unitBox(fields[i])->currentText(), units[i]);
        }
    }

    // setPlan shows a saved plan in the user's separator and its units, without a
    // change of its own; the survey's figures alone change the run time.
    void aSetPlanIsShownWithoutAnEdit() {
        watering::Plan plan;
        plan.emitters_per_plant = 2;
        plan.plant_spacing = watering::Length{18, watering::LengthUnit::in};
        plan.row_spacing = watering::Length{5, watering::LengthUnit::ft};
        plan.et_per_day = watering::Length{0.25, watering::LengthUnit::in};
        plan.kc = 0.75;
        plan.unknown_json = R"({"later":true})";
        panel_->setPlan(plan);
        QVERIFY(edits_.empty());
        QCOMPARE(panel_->box(Field::et)->text(), localised("0.25"));
        QCOMPARE(panel_->unitBox(Field::et)->currentText(), QStringLiteral("in"));
        QCOMPARE(panel_->unitBox(Field::row_spacing)->currentText(), QStringLiteral("ft"));
        QCOMPARE(panel_->runTimeLabel()->text(), QStringLiteral("No run time yet"));

        // 6.35 mm x 0.75 x 0.4572 m x 1.524 m = 3.3188 L over 2 x 1 L/hr at DU 50 %.
        panel_->setSurveyFigures(1, 50, 18);
        QCOMPARE(panel_->runTimeLabel()->text(), QStringLiteral("Run 3 h 19 min each day"));
        QVERIFY(edits_.empty());

        // An edit keeps the members this version does not know.
        type(Field::kc, localised("0.5"));
        QCOMPARE(panel_->plan()->unknown_json, plan.unknown_json);
        QCOMPARE(edits_.size(), std::size_t(1));
        QCOMPARE(edits_.back().first, std::optional<watering::Plan>(plan));

        panel_->setPlan(std::nullopt);
        QVERIFY(panel_->box(Field::kc)->text().isEmpty());
        QCOMPARE(edits_.size(), std::size_t(1));
    }

    // The run time is a result field, read by its name and figure; every box is named.
    void theRunTimeIsReadAsAFigure() {
        panel_->setSurveyFigures(2, 80, 18);
        for (const Typed& value : typedValues("emitters=2 need=8")) {
            type(value.field, value.text);
        }
        QVERIFY(panel_->runTimeLabel()->property("readAsFigure").toBool());
        QAccessibleInterface* spoken =
            QAccessible::queryAccessibleInterface(panel_->runTimeLabel());
        QCOMPARE(spoken->text(QAccessible::Name),
                 QStringLiteral("Run time, Run 2 h 30 min each day"));
        for (QLineEdit* box : panel_->findChildren<QLineEdit*>()) {
            QVERIFY(!box->accessibleName().isEmpty());
        }
        for (QComboBox* box : panel_->findChildren<QComboBox*>()) {
            QVERIFY(!box->accessibleName().isEmpty());
        }
    }
};

QTEST_MAIN(WateringPanelTest)
#include "watering_panel_test.moc"
