// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/survey/disk_version.h"

#include "survey/document.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace {

QByteArray hashOf(QByteArrayView content) {
    return QCryptographicHash::hash(content, QCryptographicHash::Sha256);
}

} // namespace

DiskVersion::DiskVersion(QObject* parent) : QObject(parent) {
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &DiskVersion::fileChanged);
}

void DiskVersion::record(const QString& path, std::string_view content) {
    if (!path_.isEmpty() && path_ != path) {
        watcher_.removePath(path_);
    }
    path_ = path;
    hash_ = hashOf(QByteArrayView(content.data(), static_cast<qsizetype>(content.size())));
    noticed_ = hash_;
    size_ = QFileInfo(path).size();
    watch();
}

// The hash of what the file holds now; empty when it is gone or cannot be read, or is
// larger than any survey document (another program's file, then, and changed).
QByteArray DiskVersion::diskHash() const {
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    if (file.size() > static_cast<qint64>(survey::largest_document)) {
        return QByteArrayLiteral("too large");
    }
    return hashOf(file.readAll());
}

bool DiskVersion::changedOnDisk() const {
    const QFileInfo info(path_);
    if (path_.isEmpty() || !info.exists()) {
        return false;
    }
    // Another size tells at once; the same size needs the content, as does the same time
    // (a program that writes within one tick of the clock, or keeps the time).
    if (info.size() != size_) {
        return true;
    }
    const QByteArray now = diskHash();
    return !now.isEmpty() && now != hash_;
}

void DiskVersion::fileChanged() {
    // A file replaced whole (as careful programs save, and this one) is watched no longer.
    watch();
    const QByteArray now = diskHash();
    if (now.isEmpty() || now == hash_ || now == noticed_) {
        return;
    }
    noticed_ = now;
    emit changed();
}

void DiskVersion::watch() {
    if (!path_.isEmpty() && !watcher_.files().contains(path_) && QFileInfo::exists(path_)) {
        watcher_.addPath(path_);
    }
}
