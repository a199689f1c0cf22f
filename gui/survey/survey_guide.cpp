// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/survey/survey_guide.h"

#include "gui/common/translations.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The page in the windows' language where there is one (survey_guide_es.html), else the
// English page.
QUrl guidePage() {
    const QString language = windowsLanguage();
    if (!language.isEmpty()) {
        const QString page = QStringLiteral(":/help/survey_guide_%1.html").arg(language);
        if (QFile::exists(page)) {
            return QUrl(QStringLiteral("qrc") + page);
        }
    }
    return QUrl(QStringLiteral("qrc:/help/survey_guide.html"));
}

} // namespace

QDialog* showSurveyGuide(QWidget* parent) {
    auto* guide = parent->findChild<QDialog*>(QStringLiteral("surveyGuide"));
    if (guide == nullptr) {
        guide = new QDialog(parent);
        guide->setObjectName(QStringLiteral("surveyGuide"));
        guide->setWindowTitle(QDialog::tr("Survey Guide"));
        auto* text = new QTextBrowser(guide);
        text->setAccessibleName(QDialog::tr("Survey guide"));
        text->setOpenExternalLinks(true);
        text->setSource(guidePage());
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, guide);
        QObject::connect(buttons, &QDialogButtonBox::rejected, guide, &QDialog::close);
        auto* layout = new QVBoxLayout(guide);
        layout->addWidget(text);
        layout->addWidget(buttons);
        guide->resize(560, 640);
    }
    guide->show();
    guide->raise();
    guide->activateWindow();
    return guide;
}
