// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/containers.h"

#include "flow/flow_computation.h"

#include <QComboBox>
#include <QCoreApplication>
#include <array>

namespace {

// flow's names, spelt out here so that lupdate collects them; the assertion below keeps
// them flow's.
constexpr std::array<const char*, flow::containers.size()> names = {
    QT_TRANSLATE_NOOP("Containers", "1/4 cup"), QT_TRANSLATE_NOOP("Containers", "1/3 cup"),
    QT_TRANSLATE_NOOP("Containers", "1/2 cup"), QT_TRANSLATE_NOOP("Containers", "3/4 cup"),
    QT_TRANSLATE_NOOP("Containers", "1 cup")};

// Compares each translatable name with flow::container_texts at the same index while compiling, so
// a mistyped, renamed or reordered name stops the build instead of giving a box item whose data
// flow would not recognise.
constexpr bool namesAreFlows() {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (std::string_view(names[i]) != flow::container_texts[i]) {
            return false;
        }
    }
    return true;
}
static_assert(namesAreFlows(), "the container boxes list flow::containers");

} // namespace

QString containerName(std::string_view flowName) {
    for (const char* name : names) {
        if (flowName == name) {
            // The untranslated English name is the key that translate() looks up, which is why
            // flowName is matched against names before anything is translated.
            return QCoreApplication::translate("Containers", name);
        }
    }
    // A name the boxes do not list comes back unchanged; the length is passed explicitly because a
    // string_view need not end in a null.
    return QString::fromUtf8(flowName.data(), static_cast<qsizetype>(flowName.size()));
}

void addContainers(QComboBox& box) {
    for (const char* name : names) {
        // Only the shown text is translated; the item's data under Qt::UserRole keeps flow's own
        // name, and chosenContainer() returns that data.
        box.addItem(QCoreApplication::translate("Containers", name), QString::fromUtf8(name));
    }
}

std::string chosenContainer(const QComboBox& box, const QString& text) {
    // The text is matched first, exactly and with case, against the shown translated texts, and
    // then against the items' data, so flow's English name is accepted in every language; with
    // neither match, the result is an empty string.
    int item = box.findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (item < 0) {
        item = box.findData(text, Qt::UserRole, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    }
    return item < 0 ? std::string() : box.itemData(item).toString().toStdString();
}
