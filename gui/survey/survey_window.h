// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The survey window: a document program around one SurveyModel, holding its files, its
// menus and their actions. The table, the chart, the map of the block (block_map.h), the
// flow along each lateral (lateral_chart.h) and the units beside them are views of the
// model: the details form (details_form.h), the pressures table beside the readings in a
// tab of its own (pressure_model.h), the summary (summary_view.h), the
// Watering time part (watering_panel.h), Copy and
// Paste (survey_clipboard.h), the recovery copies of unsaved work
// (recovery_copies.h) and the stopwatch and catch timer (field_timers.h). A typed
// reading goes table -> model -> undo stack -> survey::analyse, and every view follows
// the model's signals.
// The window itself: the survey document, CSV import and export, the PDF report and
// printing, each written through the survey library's atomic writer; the Edit menu's
// actions; and the preferences it remembers (readSettings, writeSettings).

#include "gui/survey/details_form.h"
#include "gui/survey/pressure_model.h"
#include "gui/survey/summary_view.h"
#include "gui/survey/survey_model.h"
#include "gui/survey/survey_report.h"
#include "survey/csv_columns.h"
#include "ui_survey_window.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class CompareView;
class QProgressDialog;
class RecoveryCopies;
class SurveyClipboard;
class DiskVersion;
class FieldTimers;
class WarningBar;

class SurveyWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit SurveyWindow(QWidget* parent = nullptr);
    ~SurveyWindow() override;

    // What the File menu does once its dialog has a file name. Each says why it failed
    // in a message box and changes nothing then.
    bool loadFile(const QString& path);
    bool saveFile(const QString& path);
    // Where imported readings go: asked (a new survey unless said otherwise, when this
    // one has readings), after this survey's readings, or into a new survey.
    enum class ImportInto { ask, thisSurvey, newSurvey };
    bool importCsv(const QString& path, ImportInto into = ImportInto::ask);
    bool exportCsv(const QString& path);
    bool exportPdf(const QString& path);
    // This survey compared with the surveys in paths, in a window of its own; nullptr when
    // none of them could be read (each failure said in a message box).
    CompareView* compareWith(const QStringList& paths);

    // Offers a recovery copy left by a program that stopped without closing; true when
    // one was restored.
    bool offerRecovery();
    // Where the recovery copies go.
    [[nodiscard]] static QString recoveryFolder();
    // Writes every window's unsaved changes into its recovery copy now, for a program
    // that is about to end without its windows closing (ways_out.h).
    static void keepUnsavedWork();

    [[nodiscard]] SurveyModel* model() const { return model_.get(); }
    [[nodiscard]] PressureModel* pressureModel() const { return pressures_.get(); }
    [[nodiscard]] const Ui::SurveyWindow& ui() const { return ui_; }
    [[nodiscard]] QString currentFile() const { return currentFile_; }
    [[nodiscard]] FieldTimers* timers() const { return timers_; }
    // What the lasting warning at the top of the window says; empty while none shows.
    [[nodiscard]] QString warning() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createActions();
    void setUpTable();
    void setUpPressureTable();
    // Whether Copy, Paste and Clear Cells work on the pressures: their tab shows.
    [[nodiscard]] bool onPressures() const;
    void pastePressures();
    // The Watering time part: the survey's mean flow and DU_lq, and its saved plan.
    void showWateringFigures();
    void showWateringPlan();

    // File
    [[nodiscard]] static QString documentFilter();
    [[nodiscard]] static QString csvFilter();
    void newFile();
    // A new survey of this zone in place of this one, once this one is saved or given up.
    void newSurveyOfZone();
    // A new survey of the rows a block's layout makes (block_layout_dialog.h), once this
    // one is saved or given up.
    void layOutBlock();
    void compareWithAsked();
    void open();
    bool save();
    bool saveAs();
    void importCsvAsked();
    void exportCsvAsked();
    void exportPdfAsked();
    void print();
    void exportFieldSheetAsked();
    void printFieldSheet();
    void about();
    bool maybeSave();
    void startSurvey(survey::Survey survey, const QString& path, bool modified);
    // A CSV file's readings, every row; false (and said why) when there are none to take.
    bool readCsv(const QString& path, std::vector<survey::Reading>& readings,
                 std::vector<survey::PressureReading>& pressures);
    // Says in the status bar, until the next message, which columns of the file read last
    // the survey does not keep; nothing when it kept them all.
    void sayColumnsLeftOut(const QString& path);
    // Imported readings as a new, unsaved survey.
    void startImported(std::vector<survey::Reading> readings,
                       std::vector<survey::PressureReading> pressures, const QString& path);
    // Open on a file that is no survey document: asks to import it as CSV.
    bool offerCsvImport(const QString& path);
    [[nodiscard]] survey::Survey newSurvey() const;
    void setCurrentFile(const QString& path);
    [[nodiscard]] QString exportBase() const;
    // Shows a report's progress in dialog, whose Cancel stops it.
    [[nodiscard]] ReportProgress reportProgress(QProgressDialog& dialog) const;
    void addRecentFile(const QString& path);
    void updateRecentMenu();
    void showFailure(const QString& what, const QString& why);
    bool writeFile(const QString& path, const std::function<std::string()>& content, QString& why);
    // Another program changed the open file: offers its version, or says that saving
    // will ask, when there are changes here.
    void diskChanged();
    // Before a save over a file another program changed: true to save anyway; false when
    // the person cancelled or opened the other version instead.
    bool overwriteChanged(const QString& path);

    // Edit
    void insertReading();
    void clearCells();
    void deleteReadings();
    void excludeReading();
    void placeFromLabels();
    void didNotFill();
    [[nodiscard]] std::vector<int> selectedRows() const;

    // Settings: every key the window keeps in QSettings is read and written here only.
    // The window's place and size:
    void readSettings();
    void writeSettings() const;
    // The method a new survey starts with, the last one chosen:
    [[nodiscard]] static survey::Method rememberedMethod();
    static void rememberMethod(const survey::Method& method);
    // Newest first; read afresh, since another window may have added one:
    [[nodiscard]] static QStringList recentFiles();
    static void setRecentFiles(const QStringList& files);

    Ui::SurveyWindow ui_;
    // Gone before the widgets that show it, while this window is still whole: the undo
    // stack clearing itself marks the window clean.
    std::unique_ptr<SurveyModel> model_;
    // The survey's pressure readings as the Pressures tab shows them; gone before the
    // model whose pressures they are.
    std::unique_ptr<PressureModel> pressures_;
    QString currentFile_;
    survey::OtherColumns columnsLeftOut_; // of the CSV file read last
    // Gone before the model and the table they watch.
    std::unique_ptr<SurveyClipboard> clipboard_;
    std::unique_ptr<RecoveryCopies> recovery_;
    WarningBar* warningBar_;
    DiskVersion* disk_;        // the open file as last read or written here
    FieldTimers* timers_;      // the stopwatch and the catch timer
    bool diskWarning_ = false; // the warning bar says the open file was changed
    bool placed_ = false;      // some reading says where it was taken
};
