// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The version of the open file that the window last read or wrote: its size and a hash
// of its content. Another program (or another window) changing the file is
// noticed when it happens, through a file system watcher, and again before each save, so
// that the window never overwrites a change it has not seen without asking.
// Does not: ask anything (the window does), or read the file as a survey.

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <string_view>

class DiskVersion : public QObject {
    Q_OBJECT

public:
    explicit DiskVersion(QObject* parent = nullptr);

    // The file at path holds content, as the window has just read or written it; an
    // empty path: the window has no file.
    void record(const QString& path, std::string_view content);
    // Whether the file on disk is other than recorded. A file that is gone is not: it is
    // saved again as if new.
    [[nodiscard]] bool changedOnDisk() const;

signals:
    // The file on disk changed to content other than recorded, once for each content.
    void changed();

private:
    void fileChanged();
    [[nodiscard]] QByteArray diskHash() const;
    void watch();

    QFileSystemWatcher watcher_;
    QString path_;
    qint64 size_ = -1;
    QByteArray hash_;    // of the content recorded
    QByteArray noticed_; // of the last content changed() was sent for
};
