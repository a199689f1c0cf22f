// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up's catalogues as the programs load them: in Spanish the survey window's own
// texts, Qt's standard buttons and the library's sentences are Spanish; under the C
// locale every one of them stays English, even with LANGUAGE asking for Spanish, and so
// in a language with no catalogue of ours, Qt's buttons too. The survey guide is the
// Spanish page only in Spanish. The survey window in Spanish is no wider than in English,
// and in either language its labels and menus each take an Alt key of their own, with
// either method's boxes in sight.
// RIVULOX_EXPECTED_LANGUAGE (es or en) says which the run expects.

#include "gui/common/translations.h"
#include "gui/survey/block_map.h"
#include "gui/survey/field_sheet.h"
#include "gui/survey/survey_guide.h"
#include "gui/survey/survey_model.h"
#include "gui/survey/survey_window.h"
#include "survey/words.h"
#include "text/translate.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTranslator>
#include <string>

namespace {

bool spanish() {
    return qEnvironmentVariable("RIVULOX_EXPECTED_LANGUAGE") == QStringLiteral("es");
}

// The letter after a text's single "&", in upper case; none for a text without one.
QChar altKey(const QString& text) {
    for (qsizetype at = text.indexOf(QLatin1Char('&')); at >= 0 && at + 1 < text.size();
         at = text.indexOf(QLatin1Char('&'), at + 2)) {
        if (text.at(at + 1) != QLatin1Char('&')) {
            return text.at(at + 1).toUpper();
        }
    }
    return {};
}

// The survey window shown, with the details' method chosen as a person chooses it: 0 fill
// time, 1 catch, which shows the catch time's box in place of the container's.
bool showWithMethod(SurveyWindow& window, int method) {
    auto* combo = window.findChild<QComboBox*>(QStringLiteral("methodCombo"));
    const auto* catchTime = window.findChild<QLabel*>(QStringLiteral("catchSecondsLabel"));
    if (combo == nullptr || catchTime == nullptr) {
        return false;
    }
    combo->setCurrentIndex(method);
    emit combo->activated(method);
    window.show();
    return QTest::qWaitForWindowExposed(&window) && catchTime->isVisible() == (method == 1);
}

// The least width the survey window's columns leave it, in the language loaded.
int leastWidth(int method) {
    SurveyWindow window;
    return showWithMethod(window, method) ? window.minimumSizeHint().width() : -1;
}

// The same in English: the catalogues taken out for a moment, then put back in the order
// they were looked in.
int englishLeastWidth(int method) {
    const QList<QTranslator*> installed =
        QCoreApplication::instance()->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly);
    for (QTranslator* translator : installed) {
        QCoreApplication::removeTranslator(translator);
    }
    const int width = leastWidth(method);
    for (auto translator = installed.rbegin(); translator != installed.rend(); ++translator) {
        QCoreApplication::installTranslator(*translator);
    }
    return width;
}

} // namespace

class TranslationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        loadTranslations(*QCoreApplication::instance());
        if (spanish() && text::messages_untranslated()) {
            QSKIP("locale es_ES.UTF-8 is not installed; scripts/test makes it");
        }
    }

    void texts_data() {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("spanish");

        SurveyWindow window;
        const auto* file = window.findChild<QMenu*>(QStringLiteral("menuFile"));
        const auto* open = window.findChild<QAction*>(QStringLiteral("actionOpen"));
        QVERIFY(file != nullptr && open != nullptr);
        QTest::newRow("window menu") << file->title() << "&File"
                                     << "&Archivo";
        QTest::newRow("window action") << open->text() << "&Open…"
                                       << "&Abrir…";

        const QDialogButtonBox buttons(QDialogButtonBox::Cancel);
        QTest::newRow("Qt's button") << buttons.button(QDialogButtonBox::Cancel)->text() << "Cancel"
                                     << "Cancelar";

        QTest::newRow("library sentence, one")
            << QString::fromStdString(survey::no_flow_text(1)) << "1 emitter gave no water"
            << "1 emisor no dio agua";
        QTest::newRow("library sentence, more")
            << QString::fromStdString(survey::no_flow_text(3)) << "3 emitters gave no water"
            << "3 emisores no dieron agua";

        // The greyed container of a reading without its own, as the details' box names it.
        SurveyModel model;
        model.resetSurvey(survey::Survey{});
        QTest::newRow("survey's default container")
            << model.data(model.index(0, SurveyModel::Entry), Qt::DisplayRole).toString()
            << "1/4 cup"
            << "1/4 de taza";
        QTest::newRow("field sheet's container")
            << FieldSheet(survey::Survey{}, QLocale()).detailLines().constLast()
            << "Method: fill time, the seconds to fill a 1/4 cup"
            << "Método: tiempo de llenado, los segundos que tarda en llenarse: 1/4 de taza";
    }

    void texts() {
        QFETCH(QString, shown);
        QFETCH(QString, english);
        QFETCH(QString, spanish);
        QCOMPARE(shown, ::spanish() ? spanish : english);
    }

    // Help > Survey Guide opens the Spanish page only when the windows are in Spanish.
    void guide() {
        SurveyWindow window;
        const QDialog* guide = showSurveyGuide(&window);
        const auto* page = guide->findChild<QTextBrowser*>();
        QVERIFY(page != nullptr);
        QCOMPARE(page->source().toString(), spanish()
                                                ? QStringLiteral("qrc:/help/survey_guide_es.html")
                                                : QStringLiteral("qrc:/help/survey_guide.html"));
        QCOMPARE(page->documentTitle(), spanish() ? QStringLiteral("Guía de la evaluación")
                                                  : QStringLiteral("Survey Guide"));
        QVERIFY(page->toPlainText().contains(spanish() ? QStringLiteral("al menos 12 emisores")
                                                       : QStringLiteral("at least 12 emitters")));
    }

    void surveyWindow_data() {
        QTest::addColumn<int>("method");
        QTest::newRow("fill time") << 0;
        QTest::newRow("catch") << 1;
    }

    void surveyWindow() {
        QFETCH(int, method);
        // The window is as wide as its three columns' labels make it: at 1280 pixels
        // the Spanish ones, a third longer if worded as the English, push the watering
        // part off the screen's right edge.
        if (spanish()) {
            const int shown = leastWidth(method);
            const int english = englishLeastWidth(method);
            QVERIFY(english > 0);
            QVERIFY2(
                shown > 0 && shown <= english,
                qPrintable(QStringLiteral("%1 pixels, in English %2").arg(shown).arg(english)));
        }

        // Alt and a letter reaches one place only: the menus' titles and the labels of
        // the boxes in sight.
        SurveyWindow window;
        QVERIFY(showWithMethod(window, method));
        QMap<QChar, QString> taken;
        QStringList clashes;
        QStringList keyed;
        const auto take = [&](const QString& text) {
            const QChar key = altKey(text);
            if (key.isNull()) {
                return;
            }
            if (taken.contains(key)) {
                clashes << taken.value(key) + QStringLiteral(" / ") + text;
            }
            taken.insert(key, text);
            keyed << text;
        };
        for (const QAction* menu : window.menuBar()->actions()) {
            take(menu->text());
        }
        for (const QLabel* label : window.findChildren<QLabel*>()) {
            if (label->buddy() != nullptr && label->isVisible()) {
                take(label->text());
            }
        }
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QStringLiteral(", "))));
        QVERIFY2(taken.size() >= 25, qPrintable(keyed.join(u' ')));
    }

    // English has a catalogue of its own plural forms: a window's "%n reading(s)" reads
    // "1 reading" and "3 readings", never "(s)", in English, the C locale and a language
    // with no catalogue of ours.
    void englishPlurals() {
        if (spanish()) {
            QSKIP("English only: the Spanish forms are the translators'");
        }
        survey::Survey block;
        for (const char* lateral : {"R1", "R1", "R1", "R1", ""}) {
            survey::Reading reading;
            reading.emitter = "E" + std::to_string(block.readings.size() + 1);
            reading.lateral = lateral;
            reading.seconds = 30;
            block.readings.push_back(reading);
        }
        block.readings[0].position = 2;
        SurveyModel model;
        model.resetSurvey(block);
        BlockMap map;
        map.setModel(&model);
        QCOMPARE(map.notes(),
                 (QStringList{QStringLiteral("3 readings on a lateral without a position: after "
                                             "the positions on their row, in the order "
                                             "measured, numbered in brackets."),
                              QStringLiteral("1 reading without a lateral, not on the map.")}));
    }
};

QTEST_MAIN(TranslationTest)
#include "translation_test.moc"
