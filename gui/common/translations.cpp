// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/translations.h"

#include "text/translate.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>

namespace {

QString& loadedLanguage() {
    static QString language;
    return language;
}

// English's plural forms ("1 reading", "3 readings" for "%n reading(s)"): the windows'
// texts are written in English, but a plural needs a catalogue to choose its form.
void loadEnglishPlurals(QCoreApplication& application) {
    auto* english = new QTranslator(&application);
    if (english->load(QStringLiteral(":/i18n/english/rivulox_en.qm"))) {
        QCoreApplication::installTranslator(english);
    } else {
        delete english;
    }
}

} // namespace

void loadTranslations(QCoreApplication& application) {
    Q_INIT_RESOURCE(rivulox_translations);
    text::set_up_catalogue(text::catalogue_folder());
    if (text::messages_untranslated()) {
        loadEnglishPlurals(application);
        return;
    }
    // A language the windows are not translated into stays English throughout: Qt's
    // buttons in it around English texts would read as a mistake.
    auto* own = new QTranslator(&application);
    if (!own->load(QLocale::system(), QStringLiteral("rivulox"), QStringLiteral("_"),
                   QStringLiteral(":/i18n"))) {
        delete own;
        loadEnglishPlurals(application);
        return;
    }
    // Qt's catalogue in the language found for the windows (LANGUAGE=de:es finds "es"),
    // installed first: the one installed last is asked first.
    auto* qt = new QTranslator(&application);
    if (qt->load(QLocale(own->language()), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt);
    } else {
        delete qt;
    }
    QCoreApplication::installTranslator(own);
    loadedLanguage() = QLocale::languageToCode(QLocale(own->language()).language());
}

QString windowsLanguage() {
    return loadedLanguage();
}
