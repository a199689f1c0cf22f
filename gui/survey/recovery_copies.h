// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The recovery copies of unsaved work. While the survey has changes that are not saved,
// a copy of it is written every minute (RIVULOX_SURVEY_RECOVERY_SECONDS shortens the
// minute) into the user's data folder, with the path of the file it is a copy of
// beside it, through the survey library's atomic writer. The first copy takes a lock
// file that names this process; remove() takes the copy and the lock away after a save
// or a clean close. A copy whose lock is stale, because its program died, is found and
// offered at the next start, newest first, every one of them; restored or declined, it
// is removed. A copy that cannot be read, or that lies in a folder that cannot be
// written, stays on disk. The folder is this program's own: made with mode 0700, and
// refused, with a warning, when it is a symbolic link, not a folder, or another user's;
// then no copy is written there, and none is offered or removed. Only copies of this
// program's naming (a UUID) with their lock beside them are offered, never a link, and
// removing one removes that file only. When a copy cannot be written, failed() says so and the next
// minute tries again; failureOver() follows once a copy succeeds or none is needed.
// Does not: decide when the survey is saved or closed (the window calls remove()), or
// show the restored survey (offer() hands it to the caller).

#include "gui/survey/survey_model.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

class QLockFile;
class QWidget;

class RecoveryCopies : public QObject {
    Q_OBJECT

public:
    // Copies model's survey while its undo stack is not clean.
    explicit RecoveryCopies(const SurveyModel* model, QObject* parent = nullptr);
    ~RecoveryCopies() override;

    // Where the copies go.
    [[nodiscard]] static QString folder();

    // What folder() is: this program's own, not there yet, or refused.
    enum class Folder { own, missing, cannotBeMade, link, notAFolder, anotherUsers };
    // Makes the folder when make is true and it is not there (mode 0700, and an existing
    // folder of this user's is given that mode), then says what it is.
    [[nodiscard]] static Folder checkFolder(bool make);

    // The file the survey is a copy of, written beside the next copy; empty for a new
    // survey.
    void setSource(const QString& path) { source_ = path; }
    // Writes a copy now when there are changes since the last one.
    void write();
    // This program's copy, its source and its lock, gone; the next change starts anew.
    void remove();

    // Asks, with parent's message boxes, whether to restore each copy no running
    // program holds; restore gets the survey and the file it was a copy of and returns
    // the recovery copies of the window that took it, whose own copy is written before
    // the old one goes (the old one stays while that cannot be written). True when one
    // was restored.
    using Restore = std::function<RecoveryCopies*(survey::Survey, QString)>;
    bool offer(QWidget* parent, const Restore& restore);

signals:
    // A copy could not be written: where and why, until failureOver() follows, once a
    // copy is written or none is needed any more (saved, or closed).
    void failed(const QString& why);
    void failureOver();

private:
    // Takes over a restored copy: writes one of its own, and removes the old one once
    // that succeeded, or keeps writing over the old one when it holds its lock.
    void adopt(const QString& path, const QString& source, std::unique_ptr<QLockFile> lock);
    void fail(const QString& why);
    // Warns of a refused folder; false when the folder may be used.
    bool refused(Folder folder);

    const SurveyModel* model_;
    QTimer timer_;
    QString source_;
    QString path_; // this program's copy, once written
    std::unique_ptr<QLockFile> lock_;
    bool changed_ = false; // since the last copy
    bool failing_ = false; // the last copy could not be written
};
