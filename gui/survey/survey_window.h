// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The survey window: a document program around one SurveyModel. The details beside the
// table, the readings table, the summary and the chart are all views of the model; a
// typed reading goes table -> model -> undo stack -> survey::analyse, and the summary
// and the chart follow the model's analysed() signal. The window itself only wires:
// files (the survey document, CSV, the PDF report), the Edit menu, the preferences it
// remembers (QSettings) and the recovery copy of unsaved work.
//
// Recovery: while the survey has unsaved changes, a copy is written every minute into
// the user's data folder, guarded by a lock file that names this process. A clean close
// or a save removes it; a copy whose lock is stale (its program died) is offered at the
// next start. For the tests, RIVULOX_SURVEY_RECOVERY_SECONDS shortens the minute and
// RIVULOX_SURVEY_TEST_RESTORE=yes accepts the offer without asking.

#include "gui/survey/survey_model.h"
#include "ui_survey_window.h"

#include <QMainWindow>
#include <QString>
#include <QTimer>
#include <memory>

class QLockFile;

class SurveyWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit SurveyWindow(QWidget* parent = nullptr);
    ~SurveyWindow() override;

    // What the File menu does once its dialog has a file name. Each says why it failed
    // in a message box and changes nothing then.
    bool loadFile(const QString& path);
    bool saveFile(const QString& path);
    bool importCsv(const QString& path);
    bool exportCsv(const QString& path);
    bool exportPdf(const QString& path);

    // Offers a recovery copy left by a program that stopped without closing; true when
    // one was restored.
    bool offerRecovery();
    // Where the recovery copies go.
    [[nodiscard]] static QString recoveryFolder();
    // Posts key presses to whatever has the focus, as if typed: "\n" is Enter. For the
    // crash test, which enters readings in a program it then kills.
    void typeKeys(const QString& keys);

    [[nodiscard]] SurveyModel* model() const { return model_; }
    [[nodiscard]] const Ui::SurveyWindow& ui() const { return ui_; }
    [[nodiscard]] QString currentFile() const { return currentFile_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void on_actionNew_triggered();
    void on_actionOpen_triggered();
    void on_actionSave_triggered();
    void on_actionSaveAs_triggered();
    void on_actionImportCsv_triggered();
    void on_actionExportCsv_triggered();
    void on_actionExportPdf_triggered();
    void on_actionPrint_triggered();
    void on_actionQuit_triggered();
    void on_actionCopy_triggered();
    void on_actionPaste_triggered();
    void on_actionInsertReading_triggered();
    void on_actionClearCells_triggered();
    void on_actionDeleteReadings_triggered();
    void on_actionExclude_triggered();
    void on_actionSurveyGuide_triggered();
    void on_actionAbout_triggered();

private:
    bool save();
    bool saveAs();
    bool maybeSave();
    void startSurvey(survey::Survey survey, const QString& path, bool modified);
    [[nodiscard]] survey::Survey newSurvey() const;
    void setCurrentFile(const QString& path);
    void addRecentFile(const QString& path);
    void updateRecentMenu();
    void showFailure(const QString& what, const QString& why);
    bool writeText(const QString& path, const std::string& content, QString& why);

    void detailsToWidgets();
    void detailsEdited();
    void rememberMethod();
    void showSummary();
    void pasteText(const QString& text);
    [[nodiscard]] QString selectionText() const;
    [[nodiscard]] std::vector<int> selectedRows() const;

    void writeRecoveryCopy();
    void removeRecoveryCopy();

    Ui::SurveyWindow ui_;
    SurveyModel* model_;
    QString currentFile_;
    QTimer recoveryTimer_;
    QString recoveryPath_; // this window's copy, once written
    std::unique_ptr<QLockFile> recoveryLock_;
    bool changedSinceCopy_ = false;
};
