// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up's catalogues as the programs load them: in Spanish the survey window's own
// texts, Qt's standard buttons and the library's sentences are Spanish; under the C
// locale every one of them stays English, even with LANGUAGE asking for Spanish, and so
// in a language with no catalogue of ours, Qt's buttons too. The survey guide is the
// Spanish page only in Spanish.
// RIVULOX_EXPECTED_LANGUAGE (es or en) says which the run expects.

#include "gui/common/translations.h"
#include "gui/survey/survey_guide.h"
#include "gui/survey/survey_window.h"
#include "survey/words.h"
#include "text/translate.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

namespace {

bool spanish() {
    return qEnvironmentVariable("RIVULOX_EXPECTED_LANGUAGE") == QStringLiteral("es");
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
};

QTEST_MAIN(TranslationTest)
#include "translation_test.moc"
