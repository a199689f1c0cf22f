// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/survey/recovery_copies.h"

#include "survey/atomic_file.h"
#include "survey/document.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QLockFile>
#include <QMessageBox>
#include <QStandardPaths>
#include <QUndoStack>
#include <QUuid>

namespace {

constexpr QLatin1StringView sourceSuffix(".source");
constexpr QLatin1StringView lockSuffix(".lock");

// The whole file into the survey library's writer; why it failed, or empty.
QString writeWhole(const QString& path, const std::string& content) {
    try {
        survey::write_file_atomically(QFile::encodeName(path).toStdString(), content);
        return {};
    } catch (const survey::FileError& error) {
        return QString::fromStdString(error.what());
    }
}

} // namespace

RecoveryCopies::RecoveryCopies(const SurveyModel* model, QObject* parent)
    : QObject(parent), model_(model) {
    connect(model_->undoStack(), &QUndoStack::indexChanged, this, [this] { changed_ = true; });
    bool valid = false;
    const int seconds = qEnvironmentVariableIntValue("RIVULOX_SURVEY_RECOVERY_SECONDS", &valid);
    timer_.setInterval((valid && seconds > 0 ? seconds : 60) * 1000);
    connect(&timer_, &QTimer::timeout, this, &RecoveryCopies::write);
    timer_.start();
}

RecoveryCopies::~RecoveryCopies() = default;

QString RecoveryCopies::folder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/recovery");
}

void RecoveryCopies::write() {
    if (model_->undoStack()->isClean() || !changed_) {
        return;
    }
    const QString into = folder();
    if (!QDir().mkpath(into)) {
        emit failed(tr("Cannot write a recovery copy into %1").arg(into));
        return;
    }
    if (path_.isEmpty()) {
        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        const QString path = into + QStringLiteral("/") + id + QStringLiteral(".rivulox-survey");
        auto lock = std::make_unique<QLockFile>(path + lockSuffix);
        lock->setStaleLockTime(0);
        if (!lock->tryLock(0)) {
            return;
        }
        lock_ = std::move(lock);
        path_ = path;
    }
    // Beside the copy, the file it is a copy of, so that a restore saves back there.
    QString why = writeWhole(path_ + sourceSuffix, source_.toStdString());
    if (why.isEmpty()) {
        why = writeWhole(path_, survey::write_document(model_->survey()));
    }
    if (!why.isEmpty()) {
        emit failed(tr("Cannot write a recovery copy: %1").arg(why));
        return;
    }
    changed_ = false;
}

void RecoveryCopies::remove() {
    if (path_.isEmpty()) {
        return;
    }
    QFile::remove(path_);
    QFile::remove(path_ + sourceSuffix);
    lock_.reset(); // unlocks and removes the lock file
    path_.clear();
    changed_ = !model_->undoStack()->isClean();
}

bool RecoveryCopies::offer(QWidget* parent,
                           const std::function<void(survey::Survey, QString)>& restore) {
    const QDir from(folder());
    const QFileInfoList copies =
        from.entryInfoList({QStringLiteral("*.rivulox-survey")}, QDir::Files, QDir::Time);
    for (const QFileInfo& copy : copies) {
        const QString path = copy.absoluteFilePath();
        QLockFile lock(path + lockSuffix);
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0)) {
            continue; // another window is still working on it
        }
        QFile sourceFile(path + sourceSuffix);
        QString source;
        if (sourceFile.open(QIODevice::ReadOnly)) {
            source = QString::fromUtf8(sourceFile.readAll());
        }
        const auto answer = QMessageBox::question(
            parent, tr("Rivulox Survey"),
            tr("Rivulox Survey stopped on %1 with changes to %2 that were not saved. "
               "Restore them?")
                .arg(QLocale().toString(copy.lastModified(), QLocale::ShortFormat),
                     source.isEmpty() ? tr("a new survey")
                                      : tr("\"%1\"").arg(QFileInfo(source).fileName())),
            QMessageBox::Yes | QMessageBox::Discard, QMessageBox::Yes);
        bool restored = false;
        if (answer == QMessageBox::Yes) {
            try {
                restore(survey::load_document(QFile::encodeName(path).toStdString()), source);
                source_ = source;
                changed_ = true;
                write(); // this program's own copy, before the old one goes
                restored = true;
            } catch (const std::exception& error) {
                QMessageBox::warning(parent, tr("Rivulox Survey"),
                                     tr("Cannot restore the recovery copy.") +
                                         QStringLiteral("\n\n") +
                                         QString::fromStdString(error.what()));
            }
        }
        QFile::remove(path);
        QFile::remove(path + sourceSuffix);
        lock.unlock();
        if (restored) {
            return true;
        }
    }
    return false;
}
