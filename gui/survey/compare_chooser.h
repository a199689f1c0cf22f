// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// File > Compare With…: the other surveys of the zone to compare the open one with. The
// recent files of the same survey name come first, the newest of them ticked, then the
// other recent files; Other File… adds any document or CSV file.

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;

class CompareChooser : public QDialog {
    Q_OBJECT

public:
    // sameZone and otherRecent: paths, newest first.
    CompareChooser(const QStringList& sameZone, const QStringList& otherRecent,
                   QWidget* parent = nullptr);

    // The files ticked, in the list's order.
    [[nodiscard]] QStringList chosen() const;
    [[nodiscard]] QListWidget* list() const { return list_; }

private:
    void addFile(const QString& path, bool ticked);
    void addOther();
    void updateOk();

    QListWidget* list_;
    QPushButton* ok_;
};
