// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The windows in the user's language: called once in main(), after the application is
// made and before any window is. Installs the windows' own catalogue (rivulox_<language>.qm,
// compiled in) for the user's locale and, when there is one, Qt's in the same language
// (qtbase_<language>.qm, for the standard buttons and dialogs), and sets up the libraries'
// catalogue, so that a window and the sentences the libraries give it are in the same
// language. Under the C locale (LC_ALL=C) everything stays in English, as gettext does
// whatever LANGUAGE says, and so it does in a language with no catalogue of ours; English
// then has its catalogue of plural forms only (rivulox_en.qm: "1 reading", "3 readings").

class QCoreApplication;
class QString;

void loadTranslations(QCoreApplication& application);

// The language of the windows' catalogue that loadTranslations() installed, as its code
// ("es"); empty while the windows stay English. For the pages that come in a language of
// their own, such as the survey guide.
QString windowsLanguage();
