// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/translations.h"

#include "text/translate.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Installs <name>_<language>.qm from the folder when there is one for the locale.
void install(QCoreApplication& application, const QLocale& locale, const QString& name,
             const QString& folder) {
    auto* translator = new QTranslator(&application);
    if (translator->load(locale, name, QStringLiteral("_"), folder)) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

} // namespace

void loadTranslations(QCoreApplication& application) {
    Q_INIT_RESOURCE(rivulox_translations);
    text::set_up_catalogue(text::catalogue_folder());
    if (text::messages_untranslated()) {
        return;
    }
    const QLocale locale = QLocale::system();
    // The one installed last is asked first: the windows' own words before Qt's.
    install(application, locale, QStringLiteral("qtbase"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    install(application, locale, QStringLiteral("rivulox"), QStringLiteral(":/i18n"));
}
