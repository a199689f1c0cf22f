// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/survey/recovery_copies.h"

#include "files/atomic_file.h"
#include "gui/common/isolate.h"
#include "survey/document.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QLockFile>
#include <QMessageBox>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUndoStack>
#include <QUuid>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Each copy's source file sits beside it with this suffix appended, as
// "<UUID>.rivulox-survey.source", and holds the path of the survey file the copy was made from.
constexpr QLatin1StringView sourceSuffix(".source");
constexpr QLatin1StringView lockSuffix(".lock");

// The whole file into the survey library's writer; why it failed, or empty.
QString writeWhole(const QString& path, const std::string& content) {
    // Errors from the survey library reach the caller as text, so every write can be reported
    // through fail() without an exception crossing into the Qt timer slot.
    try {
        files::write_file_atomically(QFile::encodeName(path).toStdString(), content);
        return {};
    } catch (const std::exception& error) {
        return QString::fromStdString(error.what());
    }
}

QString lockProblem(const QLockFile& lock) {
    // Only two lock errors get their own wording; any other error is taken to mean no file could
    // be created in the folder.
    switch (lock.error()) {
    case QLockFile::PermissionError:
        return QObject::tr("the folder cannot be written");
    case QLockFile::LockFailedError:
        return QObject::tr("another program holds its lock");
    default:
        return QObject::tr("no file can be written there (is the disk full?)");
    }
}

// Whether a program that is still running holds the lock file at path. A lock whose
// program is gone, but which cannot be removed because its folder cannot be written,
// holds nothing.
bool heldByRunningProgram(const QString& path) {
    QLockFile lock(path);
    qint64 pid = 0;
    QString host;
    QString application;
    // A lock file that cannot be read counts as not held, so its copy can still be offered.
    if (!lock.getLockInfo(&pid, &host, &application)) {
        return false;
    }
    if (!host.isEmpty() && host != QSysInfo::machineHostName()) {
        return true; // another computer's program: cannot tell, so leave it
    }
#if defined(Q_OS_UNIX)
    // Signal 0 only tests whether the process exists; EPERM means it exists but belongs to another
    // user, so it still counts as running.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
#else
    return true;
#endif
}

// A file this program wrote there: its own naming, "<UUID>.rivulox-survey", a regular file
// and not a link, with the lock it took beside it (a program that stopped leaves it).
bool ownCopy(const QFileInfo& copy) {
    // The lock sits at the copy's full path plus ".lock"; requiring it filters out copies left by
    // anything that never took one.
    const QFileInfo lock(copy.absoluteFilePath() + lockSuffix);
    return !copy.isSymLink() && copy.isFile() &&
           !QUuid::fromString(copy.completeBaseName()).isNull() && !lock.isSymLink() &&
           lock.isFile();
}

} // namespace

RecoveryCopies::RecoveryCopies(const SurveyModel* model, QObject* parent)
    : QObject(parent), model_(model) {
    // Any push, undo or redo marks the survey as changed, so the next tick writes a fresh copy.
    connect(model_->undoStack(), &QUndoStack::indexChanged, this, [this] { changed_ = true; });
    bool valid = false;
    const int seconds = qEnvironmentVariableIntValue("RIVULOX_SURVEY_RECOVERY_SECONDS", &valid);
    // The interval comes in seconds from the environment: unset, unparsable, zero or negative
    // gives 60 s (60000 ms), while "30" gives 30000 ms.
    timer_.setInterval((valid && seconds > 0 ? seconds : 60) * 1000);
    connect(&timer_, &QTimer::timeout, this, &RecoveryCopies::write);
    timer_.start();
}

RecoveryCopies::~RecoveryCopies() = default;

QString RecoveryCopies::folder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/recovery");
}

// lstat looks at the path itself rather than a link's target, so a symbolic link is reported as a
// link instead of as the folder it points to.
RecoveryCopies::Folder RecoveryCopies::checkFolder(bool make) {
    const QString path = folder();
#if defined(Q_OS_UNIX)
    const QByteArray native = QFile::encodeName(path);
    struct stat status {};
    if (::lstat(native.constData(), &status) != 0) {
        if (!make) {
            return Folder::missing;
        }
        // Made by this program for itself alone; the folders above it as any program's.
        if (!QDir().mkpath(QFileInfo(path).absolutePath()) ||
            (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) ||
            ::lstat(native.constData(), &status) != 0) {
            return Folder::cannotBeMade;
        }
    }
    if (S_ISLNK(status.st_mode)) {
        return Folder::link;
    }
    if (!S_ISDIR(status.st_mode)) {
        return Folder::notAFolder;
    }
    if (status.st_uid != ::geteuid()) {
        return Folder::anotherUsers;
    }
    // An existing folder that others can read is narrowed to 0700; if chmod fails it is still
    // reported as own.
    if ((status.st_mode & 077) != 0 && ::chmod(native.constData(), 0700) != 0) {
        // an earlier version's folder, readable by others: left as it is
    }
    return Folder::own;
#else
    if (QFileInfo(path).isSymLink()) {
        return Folder::link;
    }
    if (QFileInfo::exists(path)) {
        return QFileInfo(path).isDir() ? Folder::own : Folder::notAFolder;
    }
    if (!make) {
        return Folder::missing;
    }
    return QDir().mkpath(path) ? Folder::own : Folder::cannotBeMade;
#endif
}

// Returns true whenever copies must not be written or offered; an unmakeable folder goes through
// fail() and its retry message, while a link, a non-folder or another user's folder gets a warning
// asking the user to remove it.
bool RecoveryCopies::refused(Folder folder) {
    const QString path = QDir::toNativeSeparators(RecoveryCopies::folder());
    QString warning;
    switch (folder) {
    case Folder::own:
    case Folder::missing:
        return false;
    case Folder::cannotBeMade:
        fail(tr("the folder cannot be made"));
        return true;
    case Folder::link:
        warning = tr("Recovery copies are off: %1 is a symbolic link, and Rivulox Survey keeps "
                     "its recovery copies only in a folder of its own. Remove the link; until "
                     "then no copy of your changes is written there, and no file there is "
                     "offered or removed.")
                      .arg(isolated(path));
        break;
    case Folder::notAFolder:
        warning = tr("Recovery copies are off: %1 is not a folder. Remove or rename it; until "
                     "then no copy of your changes is written there, and no file there is "
                     "offered or removed.")
                      .arg(isolated(path));
        break;
    case Folder::anotherUsers:
        warning = tr("Recovery copies are off: the folder %1 belongs to another user. Remove "
                     "it; until then no copy of your changes is written there, and no file "
                     "there is offered or removed.")
                      .arg(isolated(path));
        break;
    }
    failing_ = true;
    emit failed(warning);
    return true;
}

void RecoveryCopies::fail(const QString& why) {
    failing_ = true;
    emit failed(tr("Your changes have no recovery copy: none can be written into %1 (%2). "
                   "Trying again each minute; save the survey to keep it.")
                    .arg(isolated(QDir::toNativeSeparators(folder())), why));
}

void RecoveryCopies::write() {
    // Nothing is written while the survey matches its saved state, or when nothing has changed
    // since the last successful write.
    if (model_->undoStack()->isClean() || !changed_) {
        return;
    }
    if (refused(checkFolder(true))) {
        return;
    }
    const QString into = folder();
    // The first write picks a new UUID name and takes its lock; later writes reuse that path, so
    // each window keeps overwriting one copy.
    if (path_.isEmpty()) {
        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        const QString path = into + QStringLiteral("/") + id + QStringLiteral(".rivulox-survey");
        auto lock = std::make_unique<QLockFile>(path + lockSuffix);
        lock->setStaleLockTime(0);
        // A single attempt with no waiting; on failure path_ stays empty, and the next tick tries
        // again with a new UUID.
        if (!lock->tryLock(0)) {
            fail(lockProblem(*lock));
            return;
        }
        lock_ = std::move(lock);
        path_ = path;
    }
    std::string document;
    try {
        document = survey::write_document(model_->survey());
    } catch (const std::exception& error) {
        fail(QString::fromStdString(error.what()));
        return;
    }
    // Beside the copy, the file it is a copy of, so that a restore saves back there.
    QString why = writeWhole(path_ + sourceSuffix, source_.toStdString());
    if (why.isEmpty()) {
        why = writeWhole(path_, document);
    }
    if (!why.isEmpty()) {
        fail(why);
        return;
    }
    // changed_ is cleared only after both files are written, so a failed write is retried on the
    // next tick.
    changed_ = false;
    if (failing_) {
        failing_ = false;
        emit failureOver();
    }
}

void RecoveryCopies::remove() {
    if (failing_) {
        failing_ = false;
        emit failureOver();
    }
    if (path_.isEmpty()) {
        return;
    }
    QFile::remove(path_);
    QFile::remove(path_ + sourceSuffix);
    lock_.reset(); // unlocks and removes the lock file
    path_.clear();
    // If unsaved changes remain, the next tick writes them again under a new UUID.
    changed_ = !model_->undoStack()->isClean();
}

void RecoveryCopies::adopt(const QString& path, const QString& source,
                           std::unique_ptr<QLockFile> lock) {
    const bool hadOwn = !path_.isEmpty();
    source_ = source;
    changed_ = true;
    // write() runs with changed_ forced true; afterwards changed_ is false exactly when this
    // window's own copy was written.
    write(); // this program's own copy, before the old one goes
    if (!lock) {
        return; // its folder cannot be written: it stays
    }
    // After a successful write, the restored copy and its source file are no longer needed.
    if (!changed_) {
        QFile::remove(path);
        QFile::remove(path + sourceSuffix);
    } else if (!hadOwn) {
        // No copy of its own could be written: the old one, which holds this very
        // survey, becomes this program's, written over from now on.
        QFile::remove(path_);
        QFile::remove(path_ + sourceSuffix);
        lock_ = std::move(lock);
        path_ = path;
    }
}

bool RecoveryCopies::offer(QWidget* parent, const Restore& restore) {
    if (refused(checkFolder(false))) {
        return false;
    }
    const QString folderPath = folder();
    const QDir from(folderPath);
    // Only regular files that are not links are listed, sorted by modification time, and each is
    // asked about in turn.
    const QFileInfoList copies = from.entryInfoList({QStringLiteral("*.rivulox-survey")},
                                                    QDir::Files | QDir::NoSymLinks, QDir::Time);
    bool restoredAny = false;
    for (const QFileInfo& copy : copies) {
        if (!ownCopy(copy)) {
            continue; // not this program's: never offered, never removed
        }
        const QString path = copy.absoluteFilePath();
        auto lock = std::make_unique<QLockFile>(path + lockSuffix);
        lock->setStaleLockTime(0);
        // A lock that cannot be taken is skipped only when a running program on this computer, or
        // on another one, holds it; otherwise the copy is still offered, just without a lock.
        if (!lock->tryLock(0)) {
            if (lock->error() == QLockFile::LockFailedError &&
                heldByRunningProgram(path + lockSuffix)) {
                continue; // another window is still working on it
            }
            lock.reset(); // a folder that cannot be written: offered, and left there
        }
        QFile sourceFile(path + sourceSuffix);
        QString source;
        if (!QFileInfo(sourceFile).isSymLink() && sourceFile.open(QIODevice::ReadOnly)) {
            // At most 64 KiB is read; an unreadable or linked source file leaves the copy
            // described as a new survey.
            source = QString::fromUtf8(sourceFile.read(64 * 1024));
        }
        QString question =
            tr("Rivulox Survey stopped on %1 with changes to %2 that were not saved. "
               "Restore them?")
                .arg(QLocale().toString(copy.lastModified(), QLocale::ShortFormat),
                     source.isEmpty() ? tr("a new survey")
                                      : tr("\"%1\"").arg(isolated(QFileInfo(source).fileName())));
        if (!lock) {
            question += QStringLiteral("\n\n") +
                        tr("The copy stays on disk in %1 either way: that folder cannot be "
                           "written, so it cannot be removed.")
                            .arg(isolated(QDir::toNativeSeparators(folderPath)));
        }
        const auto answer =
            QMessageBox::question(parent, tr("Rivulox Survey"), question,
                                  QMessageBox::Yes | QMessageBox::Discard, QMessageBox::Yes);
        // Discard, or closing the box, deletes the copy only when its lock was taken; the lock is
        // dropped when the loop moves on.
        if (answer != QMessageBox::Yes) {
            if (lock) {
                QFile::remove(path);
                QFile::remove(path + sourceSuffix);
            }
            continue;
        }
        survey::Survey restored;
        try {
            // A copy that fails to load stays on disk and keeps its lock file, so it is offered
            // again next time.
            restored = survey::load_document(QFile::encodeName(path).toStdString());
        } catch (const std::exception& error) {
            QMessageBox::warning(parent, tr("Rivulox Survey"),
                                 tr("Cannot restore the recovery copy \"%1\"; it stays there.")
                                         .arg(isolated(QDir::toNativeSeparators(path))) +
                                     QStringLiteral("\n\n") + QString::fromStdString(error.what()));
            continue;
        }
        // The callback returns the RecoveryCopies of the window that took the survey, or null when
        // none did; adopt() then receives the lock, which may be null when the folder cannot be
        // written.
        RecoveryCopies* into = restore(std::move(restored), source);
        if (into != nullptr) {
            into->adopt(path, source, std::move(lock));
            restoredAny = true;
        }
    }
    return restoredAny;
}
