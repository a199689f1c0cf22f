// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The containers of known size (flow::containers) as both windows' container boxes offer
// them: each item shows the container's name translated in the context "Containers"
// ("1/4 cup" reads "1/4 de taza" in Spanish) and keeps flow's own name as its data, which
// is what the calculation and a survey's file are given. Nothing reads the shown name
// back but to find the item it belongs to.

#include <QString>
#include <string>
#include <string_view>

class QComboBox;

// flow's name translated: "1/4 cup" -> "1/4 de taza". A name flow does not know is
// returned as it is.
[[nodiscard]] QString containerName(std::string_view flowName);

// Appends flow's containers to the box in their order, each shown translated with flow's
// name as its data.
void addContainers(QComboBox& box);

// flow's name of the container that the text names: the text of one of the box's items
// exactly ("1 Cup" names none), or flow's own name as typed ("1/4 cup" in a window in
// Spanish too). Empty when it names none.
[[nodiscard]] std::string chosenContainer(const QComboBox& box, const QString& text);
