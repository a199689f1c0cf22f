// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/survey/survey_window.h"
#include "rivulox_version.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Rivulox"));
    QApplication::setApplicationName(QStringLiteral("rivulox-survey"));
    QApplication::setApplicationDisplayName(QStringLiteral("Rivulox Survey"));
    QApplication::setApplicationVersion(QStringLiteral(RIVULOX_VERSION_TEXT));
    QApplication::setDesktopFileName(QStringLiteral("invalid.rivulox.rivulox-survey"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Drip uniformity survey of one zone."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A survey to open."),
                                 QStringLiteral("[FILE]"));
    parser.process(app);

    SurveyWindow window;
    if (!parser.positionalArguments().isEmpty()) {
        window.loadFile(parser.positionalArguments().constFirst());
    }
    window.show();
    window.offerRecovery();
    return QApplication::exec();
}
