// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/isolate.h"

namespace {

constexpr char16_t firstStrongIsolate = 0x2068;
constexpr char16_t popDirectionalIsolate = 0x2069;

bool opensIsolate(QChar c) {
    return c.unicode() >= 0x2066 && c.unicode() <= 0x2068; // LRI, RLI, FSI
}

} // namespace

QString isolated(const QString& text) {
    // An isolate the text opens and never closes would take this one's end; an end the
    // text has without its start would end this one: each is given its partner inside.
    qsizetype open = 0;
    qsizetype unopened = 0;
    for (const QChar c : text) {
        if (opensIsolate(c)) {
            ++open;
        } else if (c.unicode() == popDirectionalIsolate) {
            if (open > 0) {
                --open;
            } else {
                ++unopened;
            }
        }
    }
    return QString(unopened + 1, QChar(firstStrongIsolate)) + text +
           QString(open + 1, QChar(popDirectionalIsolate));
}

std::string isolated(const std::string& text) {
    return isolated(QString::fromStdString(text)).toStdString();
}
