// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/survey/survey_window.h"

#include "files/atomic_file.h"
#include "files/escape.h"
#include "gui/common/accessibility.h"
#include "gui/common/isolate.h"
#include "gui/survey/block_layout_dialog.h"
#include "gui/survey/compare_chooser.h"
#include "gui/survey/compare_view.h"
#include "gui/survey/did_not_fill_dialog.h"
#include "gui/survey/disk_version.h"
#include "gui/survey/exclude_dialog.h"
#include "gui/survey/field_sheet.h"
#include "gui/survey/field_timers.h"
#include "gui/survey/focus_return.h"
#include "gui/survey/label_fill.h"
#include "gui/survey/recovery_copies.h"
#include "gui/survey/survey_clipboard.h"
#include "gui/survey/survey_guide.h"
#include "gui/survey/survey_report.h"
#include "gui/survey/warning_bar.h"
#include "gui/survey/zone_surveys.h"
#include "rivulox_version.h"
#include "survey/clipboard_table.h"
#include "survey/csv_reader.h"
#include "survey/csv_writer.h"
#include "survey/document.h"
#include "survey/source.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDate>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QStyle>
#include <QTabBar>
#include <QUndoStack>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <set>

namespace {

// addRecentFile cuts the list to this many entries, newest first.
constexpr int maxRecentFiles = 8;

// Library texts, exception messages among them, are read as UTF-8 for the window's messages.
QString fromStd(const std::string& text) {
    return QString::fromStdString(text);
}

// Why path cannot be read as a file, or empty: a pipe or a device would be read until it
// ends, which may be never.
QString notAFile(const QString& path) {
    std::error_code error;
    // The path is encoded the same way the readers open it. status follows symbolic links, so a
    // link to a pipe counts as a pipe.
    const auto type = std::filesystem::status(QFile::encodeName(path).toStdString(), error).type();
    // A path that cannot be examined (missing, no permission), a regular file and a folder all
    // give an empty answer.
    if (error || type == std::filesystem::file_type::regular ||
        type == std::filesystem::file_type::directory) {
        return {}; // said by the reader, with its own words
    }
    return QObject::tr("It is a pipe or a device, not a file. Save what it holds as a file "
                       "and open that.");
}

} // namespace

// The file dialogs' filters, translated when asked for, after the translator is in.
QString SurveyWindow::documentFilter() {
    return tr("Surveys (*.rivulox-survey)");
}

QString SurveyWindow::csvFilter() {
    return tr("CSV files (*.csv *.txt)");
}

SurveyWindow::SurveyWindow(QWidget* parent)
    : QMainWindow(parent), model_(std::make_unique<SurveyModel>(QLocale())),
      pressures_(std::make_unique<PressureModel>(model_.get())) {
    accessibility::install();
    ui_.setupUi(this);
    // This window is not deleted when it closes. Windows made by offerRecovery set the attribute
    // on themselves.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setUpTable();
    setUpPressureTable();
    ui_.detailsBox->setModel(model_.get());
    ui_.summaryBox->setModel(model_.get());
    ui_.chart->setModel(model_.get());
    ui_.map->setModel(model_.get());
    ui_.lateralChart->setModel(model_.get());
    // The pictures show; they take no keyboard focus, which they could not show. The tabs
    // above them do: Tab reaches them, the arrow keys switch.
    for (QWidget* picture :
         {static_cast<QWidget*>(ui_.chart), ui_.chart->viewport(), static_cast<QWidget*>(ui_.map),
          static_cast<QWidget*>(ui_.lateralChart), ui_.lateralChart->viewport()}) {
        picture->setFocusPolicy(Qt::NoFocus);
    }
    // Tab goes from the table through the details, in the details' own order.
    QWidget* previous = ui_.table;
    for (QWidget* box : ui_.detailsBox->boxes()) {
        setTabOrder(previous, box);
        previous = box;
    }
    // The clipboard, recovery and timer helpers all work on the one model. They are created after
    // setupUi because they take the window's table and actions.
    clipboard_ = std::make_unique<SurveyClipboard>(ui_.table, model_.get());
    recovery_ = std::make_unique<RecoveryCopies>(model_.get());
    warningBar_ = new WarningBar(this);
    disk_ = new DiskVersion(this);
    // After any dialog or message the keys go on into the table where they left it.
    new FocusReturn(this, ui_.table);
    createActions();
    timers_ =
        new FieldTimers(this, ui_.table, model_.get(), ui_.actionStopwatch, ui_.actionCatchTimer);

    // The [*] in the title shows exactly when the undo stack is away from its clean state.
    connect(model_->undoStack(), &QUndoStack::cleanChanged, this,
            [this](bool clean) { setWindowModified(!clean); });
    connect(ui_.detailsBox, &SurveyDetailsForm::problem, this,
            [this](const QString& why) { statusBar()->showMessage(why, 8000); });
    connect(ui_.detailsBox, &SurveyDetailsForm::methodChanged, this,
            [this] { rememberMethod(model_->survey().method); });
    // Work without a recovery copy is at risk until one is written: said until then.
    connect(recovery_.get(), &RecoveryCopies::failed, warningBar_, &WarningBar::warn);
    connect(recovery_.get(), &RecoveryCopies::failureOver, warningBar_, &WarningBar::clear);
    connect(disk_, &DiskVersion::changed, this, &SurveyWindow::diskChanged);
    connect(clipboard_.get(), &SurveyClipboard::problem, this,
            [this](const QString& why) { statusBar()->showMessage(why, 15000); });
    // The Watering time part follows the survey's figures and its saved plan; a person's
    // change to the plan is one step on the undo stack. The model receives it itself, so
    // that a box losing the focus as the window goes, after the model, reaches nothing.
    connect(model_.get(), &SurveyModel::analysed, this, &SurveyWindow::showWateringFigures);
    connect(model_.get(), &SurveyModel::wateringPlanChanged, this, &SurveyWindow::showWateringPlan);
    connect(ui_.watering, &WateringPanel::planEdited, model_.get(),
            [model = model_.get()](const std::optional<watering::Plan>&,
                                   const std::optional<watering::Plan>& after) {
                // Only the plan after the edit is passed on; the earlier one is not used here.
                model->changeWateringPlan(after);
            });

    // The settings and the recent menu come first. startSurvey comes last: it uses the remembered
    // method, disk_ and recovery_, all of which exist by now.
    readSettings();
    updateRecentMenu();
    startSurvey(newSurvey(), {}, false);
}

SurveyWindow::~SurveyWindow() = default;

void SurveyWindow::setUpTable() {
    ui_.table->setModel(model_.get());
    QHeaderView* columns = ui_.table->horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Interactive);
    // The width of a four-digit figure with two decimals, plus padding, is the least any column
    // gets.
    const int digits = fontMetrics().horizontalAdvance(QStringLiteral("0000.00")) + 12;
    for (int column = SurveyModel::Emitter; column < SurveyModel::ColumnCount; ++column) {
        int caption = 0;
        // Headers can span several lines, and each line is measured on its own. A two-line caption
        // gets the width of its longer line plus 16, or the digits' width if that is larger.
        const QStringList lines = model_->headerData(column, Qt::Horizontal, Qt::DisplayRole)
                                      .toString()
                                      .split(QLatin1Char('\n'));
        for (const QString& line : lines) {
            caption = std::max(caption, fontMetrics().horizontalAdvance(line) + 16);
        }
        ui_.table->setColumnWidth(column, std::max(caption, digits));
    }
    // Set after the loop, this replaces the Emitter width the loop gave with room for a sample
    // label.
    ui_.table->setColumnWidth(SurveyModel::Emitter,
                              fontMetrics().horizontalAdvance(QStringLiteral("Lateral 12 mid")));
    // The flag's words whole, beside its icon: "not usable", "excluded".
    const int icon = ui_.table->style()->pixelMetric(QStyle::PM_SmallIconSize);
    int flagWords = 0;
    for (const QString& word : SurveyModel::flagWords()) {
        flagWords = std::max(flagWords, fontMetrics().horizontalAdvance(word));
    }
    // Room for the widest flag word, the small icon beside it and 24 pixels of padding.
    ui_.table->setColumnWidth(SurveyModel::FlagColumn, flagWords + icon + 24);
    // Without a rated flow, % of rated is empty: its room goes to the notes.
    connect(model_.get(), &SurveyModel::analysed, this, [this] {
        bool anyRated = false;
        for (const survey::ReadingFigures& figures : model_->analysis().readings) {
            anyRated = anyRated || figures.percent_of_rated.has_value();
        }
        ui_.table->setColumnHidden(SurveyModel::PercentOfRated, !anyRated);
    });
    // The lateral and the position show while Edit > Show Laterals and Positions is checked:
    // it is when a survey comes that says where its readings were taken, and once the
    // first reading of one is placed (typed, pasted, or from the labels).
    for (const int column : {SurveyModel::Lateral, SurveyModel::Position}) {
        ui_.table->setColumnHidden(column, true);
    }
    connect(ui_.actionShowPlaces, &QAction::toggled, this, [this](bool shown) {
        for (const int column : {SurveyModel::Lateral, SurveyModel::Position}) {
            ui_.table->setColumnHidden(column, !shown);
        }
    });
    // placed_ holds the last analysis's answer, so the action is checked only as readings go from
    // unplaced to placed. A person who unchecks it while readings stay placed is not overruled on
    // each analysis.
    connect(model_.get(), &SurveyModel::analysed, this, [this] {
        const bool placed = model_->anyPlaced();
        if (placed && !placed_) {
            ui_.actionShowPlaces->setChecked(true);
        }
        placed_ = placed;
    });
    // The Entry column is wide enough for the library's default container text plus 40 pixels.
    ui_.table->setColumnWidth(
        SurveyModel::Entry,
        fontMetrics().horizontalAdvance(QString::fromUtf8(survey::default_container)) + 40);
    columns->setStretchLastSection(true);
}

// The pressures in a tab beside the readings rather than a part below them: the readings
// table keeps its height but for the tabs' bar, and the few pressures of a survey get a
// table as large as the readings' when they are typed.
void SurveyWindow::setUpPressureTable() {
    SurveyTable* table = ui_.pressureTable;
    table->setModel(pressures_.get());
    // The delegate is parented to the table, which owns it.
    table->setItemDelegateForColumn(PressureModel::Unit, new PressureUnitDelegate(table));
    const int digits = fontMetrics().horizontalAdvance(QStringLiteral("0000.00")) + 12;
    for (int column = 0; column < PressureModel::ColumnCount; ++column) {
        const QString caption =
            pressures_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        table->setColumnWidth(column,
                              std::max(fontMetrics().horizontalAdvance(caption) + 16, digits));
    }
    table->setColumnWidth(PressureModel::Label,
                          fontMetrics().horizontalAdvance(QStringLiteral("Lateral 12 inlet")));
    table->horizontalHeader()->setStretchLastSection(true);
    // Delete empties the pressures' cells while their table has the focus.
    table->addAction(ui_.actionClearCells);
    // The tabs are no stop for Tab, which goes from the table through the details: the
    // keyboard switches them with Edit > Show Pressures or Ctrl+Tab.
    ui_.tables->setFocusPolicy(Qt::NoFocus);
    ui_.tables->tabBar()->setFocusPolicy(Qt::NoFocus);
    // Going to a tab, by Edit > Show Pressures or a click, the keys go on into its table.
    connect(ui_.tables, &QTabWidget::currentChanged, this, [this] {
        const bool pressures = onPressures();
        ui_.actionShowPressures->setChecked(pressures);
        // What works on the current reading waits while the readings are out of sight.
        for (QAction* action : {ui_.actionInsertReading, ui_.actionDeleteReadings,
                                ui_.actionExclude, ui_.actionDidNotFill}) {
            action->setEnabled(!pressures);
        }
        QTableView* shown = pressures ? static_cast<QTableView*>(ui_.pressureTable)
                                      : static_cast<QTableView*>(ui_.table);
        // A table with no current cell starts on the row just past its entries: the pressures'
        // label column, or the readings' entry column.
        if (!shown->currentIndex().isValid()) {
            shown->setCurrentIndex(
                pressures ? pressures_->index(pressures_->pressureCount(), PressureModel::Label)
                          : model_->index(model_->readingCount(), model_->entryColumn()));
        }
        shown->setFocus();
    });
    connect(ui_.actionShowPressures, &QAction::toggled, this, [this](bool shown) {
        ui_.tables->setCurrentWidget(shown ? ui_.pressuresTab : ui_.readingsTab);
    });
}

bool SurveyWindow::onPressures() const {
    return ui_.tables->currentWidget() == ui_.pressuresTab;
}

void SurveyWindow::pastePressures() {
    SurveyTable* table = ui_.pressureTable;
    // Any text still in an open editor reaches the model before the paste writes over cells.
    table->finishEditing();
    QModelIndex at = table->currentIndex();
    if (!at.isValid()) {
        at = pressures_->index(pressures_->pressureCount(), PressureModel::Label);
    }
    QString problem;
    const int pasted =
        pressures_->pasteText(at.row(), at.column(), QApplication::clipboard()->text(), &problem);
    if (!problem.isEmpty()) {
        statusBar()->showMessage(problem, 15000);
    }
    // The cursor moves down past what was pasted, clamped to the last row. For example, pasting 3
    // rows at row 2 leaves it on row 5 when the table has at least 6 rows.
    if (pasted > 0) {
        table->setCurrentIndex(pressures_->index(
            std::min(at.row() + pasted, pressures_->rowCount() - 1), at.column()));
    }
}

void SurveyWindow::createActions() {
    // Undo and Redo head the Edit menu and follow the stack.
    QUndoStack* stack = model_->undoStack();
    QAction* undo = stack->createUndoAction(this, tr("&Undo"));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = stack->createRedoAction(this, tr("&Redo"));
    redo->setShortcut(QKeySequence::Redo);
    // Undo and Redo go before the menu's first action, followed by a separator. If the menu were
    // empty, value(0) would give null and insertAction would add them at the end.
    QAction* first = ui_.menuEdit->actions().value(0);
    ui_.menuEdit->insertAction(first, undo);
    ui_.menuEdit->insertAction(first, redo);
    ui_.menuEdit->insertSeparator(first);
    ui_.actionQuit->setShortcut(QKeySequence::Quit);
    // Two shortcuts, so Insert Reading works with or without the keypad's plus key.
    ui_.actionInsertReading->setShortcuts(
        {QKeySequence(tr("Ctrl++")), QKeySequence(tr("Ctrl+Shift+="))});
    // Delete empties cells only while the table itself has the focus, not in an editor.
    ui_.table->addAction(ui_.actionClearCells);

    connect(ui_.actionNew, &QAction::triggered, this, &SurveyWindow::newFile);
    connect(ui_.actionNewSurveyOfZone, &QAction::triggered, this, &SurveyWindow::newSurveyOfZone);
    connect(ui_.actionLayOutBlock, &QAction::triggered, this, &SurveyWindow::layOutBlock);
    connect(ui_.actionCompareWith, &QAction::triggered, this, &SurveyWindow::compareWithAsked);
    connect(ui_.actionOpen, &QAction::triggered, this, &SurveyWindow::open);
    connect(ui_.actionSave, &QAction::triggered, this, &SurveyWindow::save);
    connect(ui_.actionSaveAs, &QAction::triggered, this, &SurveyWindow::saveAs);
    connect(ui_.actionImportCsv, &QAction::triggered, this, &SurveyWindow::importCsvAsked);
    connect(ui_.actionExportCsv, &QAction::triggered, this, &SurveyWindow::exportCsvAsked);
    connect(ui_.actionExportPdf, &QAction::triggered, this, &SurveyWindow::exportPdfAsked);
    connect(ui_.actionPrint, &QAction::triggered, this, &SurveyWindow::print);
    connect(ui_.actionExportFieldSheet, &QAction::triggered, this,
            &SurveyWindow::exportFieldSheetAsked);
    connect(ui_.actionPrintFieldSheet, &QAction::triggered, this, &SurveyWindow::printFieldSheet);
    connect(ui_.actionQuit, &QAction::triggered, this, &SurveyWindow::close);
    connect(ui_.actionCopy, &QAction::triggered, this, [this] {
        if (!onPressures()) {
            clipboard_->copy();
            return;
        }
        // The pressures' cells as shown, a row a line.
        QModelIndexList cells = ui_.pressureTable->selectionModel()->selectedIndexes();
        if (cells.isEmpty() && ui_.pressureTable->currentIndex().isValid()) {
            cells << ui_.pressureTable->currentIndex();
        }
        // Sorting indexes by row, then column, puts each row's cells together and in order. Cells
        // on the pressures' new row are left out, and unselected cells between selected ones take
        // no place in the text.
        std::sort(cells.begin(), cells.end());
        std::vector<std::vector<std::string>> rows;
        int row = -1;
        for (const QModelIndex& cell : cells) {
            if (cell.row() >= pressures_->pressureCount()) {
                continue;
            }
            if (cell.row() != row) {
                rows.emplace_back();
                row = cell.row();
            }
            rows.back().push_back(pressures_->cellText(cell.row(), cell.column()).toStdString());
        }
        QApplication::clipboard()->setText(QString::fromStdString(survey::write_table(rows)));
    });
    connect(ui_.actionPaste, &QAction::triggered, this, [this] {
        if (onPressures()) {
            pastePressures();
        } else {
            clipboard_->paste();
        }
    });
    connect(ui_.actionInsertReading, &QAction::triggered, this, &SurveyWindow::insertReading);
    connect(ui_.actionClearCells, &QAction::triggered, this, &SurveyWindow::clearCells);
    connect(ui_.actionDeleteReadings, &QAction::triggered, this, &SurveyWindow::deleteReadings);
    connect(ui_.actionExclude, &QAction::triggered, this, &SurveyWindow::excludeReading);
    connect(ui_.actionPlaceFromLabels, &QAction::triggered, this, &SurveyWindow::placeFromLabels);
    connect(ui_.actionDidNotFill, &QAction::triggered, this, &SurveyWindow::didNotFill);
    connect(ui_.actionAbout, &QAction::triggered, this, &SurveyWindow::about);
    connect(ui_.actionSurveyGuide, &QAction::triggered, this, [this] { showSurveyGuide(this); });
}

void SurveyWindow::showWateringFigures() {
    const survey::Summary& summary = model_->analysis().summary;
    // After each analysis the panel gets the survey's mean flow, its low-quarter uniformity and
    // the count of readings.
    ui_.watering->setSurveyFigures(summary.mean_L_hr, summary.du_lq, summary.count);
}

void SurveyWindow::showWateringPlan() {
    QString problem;
    // wateringPlan reports through problem, and the panel receives both the plan and that text.
    ui_.watering->setPlan(model_->wateringPlan(&problem));
    ui_.watering->setSavedPlanProblem(problem);
}

survey::Survey SurveyWindow::newSurvey() const {
    survey::Survey survey;
    // Today's date in ISO form, with the method last chosen in settings.
    survey.details.date = QDate::currentDate().toString(Qt::ISODate).toStdString();
    survey.method = rememberedMethod();
    return survey;
}

void SurveyWindow::startSurvey(survey::Survey survey, const QString& path, bool modified) {
    model_->resetSurvey(std::move(survey));
    // Places show when any reading is placed or a label pattern is kept, and are hidden otherwise.
    ui_.actionShowPlaces->setChecked(model_->anyPlaced() ||
                                     !model_->survey().layout.label_pattern.empty());
    // setCurrentFile marks the stack clean. resetClean below comes after it so that a restored or
    // imported survey stays unsaved.
    setCurrentFile(path);
    if (modified) {
        // A restored copy: unsaved until saved, and undoing cannot make it clean.
        model_->undoStack()->resetClean();
        setWindowModified(true);
    }
    // The cursor starts on the first row's measurement cell, ready for typing.
    ui_.table->setCurrentIndex(model_->index(0, model_->entryColumn()));
    ui_.table->setFocus();
}

void SurveyWindow::setCurrentFile(const QString& path) {
    // disk_ is told the path with no content; the callers that read or write the file record its
    // content right after.
    if (path != currentFile_ || path.isEmpty()) {
        disk_->record(path, {}); // until the file's content is known
    }
    if (diskWarning_) { // read or written here now: the other version is no news
        warningBar_->clear();
        diskWarning_ = false;
    }
    currentFile_ = path;
    recovery_->setSource(path);
    model_->undoStack()->setClean();
    setWindowModified(false);
    const QString shown =
        path.isEmpty() ? tr("untitled.rivulox-survey") : QFileInfo(path).fileName();
    // A plain name is left as it is: window lists and title bars may draw the isolate's
    // marks as boxes, and screen readers and scripts find the window by its plain title.
    const bool plain = std::all_of(shown.cbegin(), shown.cend(), [](QChar c) {
        // Printable ASCII only, from space up to tilde.
        return c.unicode() >= 0x20 && c.unicode() < 0x7F;
    });
    setWindowTitle(tr("%1[*] - Rivulox Survey").arg(plain ? shown : isolated(shown)));
    setWindowFilePath(path);
}

void SurveyWindow::showFailure(const QString& what, const QString& why) {
    // The failure and its reason are shown in one box, separated by a blank line.
    QMessageBox::warning(this, tr("Rivulox Survey"), what + QStringLiteral("\n\n") + why);
}

// Every file the window writes goes whole or not at all, through the survey library.
// Making the content can fail too (out of memory): then nothing is written either.
bool SurveyWindow::writeFile(const QString& path, const std::function<std::string()>& content,
                             QString& why) {
    try {
        // content() is called inside the try, so a throw while producing the text also ends up
        // here before anything is written.
        files::write_file_atomically(QFile::encodeName(path).toStdString(), content());
        return true;
    } catch (const std::exception& error) {
        why = fromStd(error.what());
        return false;
    }
}

// ---- Files

bool SurveyWindow::maybeSave() {
    // True means the caller may go on. A failed or cancelled save returns false, and so do Cancel
    // and closing the box.
    if (!isWindowModified()) {
        return true;
    }
    const QString name = currentFile_.isEmpty()
                             ? tr("The new survey")
                             : tr("\"%1\"").arg(isolated(QFileInfo(currentFile_).fileName()));
    const auto answer = QMessageBox::warning(
        this, tr("Rivulox Survey"), tr("%1 has changes that are not saved. Save them?").arg(name),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Save) {
        return save();
    }
    return answer == QMessageBox::Discard;
}

bool SurveyWindow::loadFile(const QString& path) {
    if (const QString why = notAFile(path); !why.isEmpty()) {
        showFailure(tr("Cannot open \"%1\".").arg(isolated(QDir::toNativeSeparators(path))), why);
        return false;
    }
    survey::Survey survey;
    std::string text;
    try {
        bool isDocument = false;
        { // closed before anything is asked
            // The source is in its own scope so that it is closed before offerCsvImport shows its
            // dialog.
            survey::SourceFile source(QFile::encodeName(path).toStdString());
            isDocument = source.kind() == survey::SourceKind::document;
            if (isDocument) {
                text = source.whole();
            }
        }
        if (!isDocument) {
            // Not a survey document: the answer is whether it was imported as CSV instead.
            return offerCsvImport(path);
        }
        survey = survey::read_document(text);
    } catch (const std::exception& error) {
        showFailure(tr("Cannot open \"%1\".").arg(isolated(QDir::toNativeSeparators(path))),
                    fromStd(error.what()));
        return false;
    }
    startSurvey(std::move(survey), path, false);
    // disk_ gets the text just read, so that a later change by another program can be told from
    // this window's own version.
    disk_->record(path, text);
    addRecentFile(path);
    statusBar()->showMessage(tr("Opened %1").arg(isolated(QFileInfo(path).fileName())), 3000);
    return true;
}

bool SurveyWindow::offerCsvImport(const QString& path) {
    QMessageBox box(QMessageBox::Question, tr("Rivulox Survey"),
                    tr("\"%1\" is not a survey document. If it is a CSV file of readings, "
                       "import them as a new survey?")
                        .arg(QFileInfo(path).fileName()),
                    QMessageBox::NoButton, this);
    // readCsv can show its own warnings after this question. columnsLeftOut_, which it fills, is
    // reported by sayColumnsLeftOut.
    QPushButton* import = box.addButton(tr("&Import as New Survey"), QMessageBox::AcceptRole);
    box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(import);
    box.exec();
    std::vector<survey::Reading> readings;
    std::vector<survey::PressureReading> pressures;
    if (box.clickedButton() != import || !readCsv(path, readings, pressures)) {
        return false;
    }
    startImported(std::move(readings), std::move(pressures), path);
    sayColumnsLeftOut(path);
    return true;
}

bool SurveyWindow::saveFile(const QString& path) {
    // Only saving over the current file checks for changes made on disk since it was read or
    // written. A stop there ends the save with false.
    if (path == currentFile_ && disk_->changedOnDisk() && !overwriteChanged(path)) {
        return false;
    }
    QString why;
    std::string written;
    if (!writeFile(
            path,
            [this, &written] {
                // A copy of the text is kept in written, so disk_ knows exactly what this window
                // put on disk.
                written = survey::write_document(model_->survey());
                return written;
            },
            why)) {
        showFailure(tr("Cannot save \"%1\".").arg(isolated(QDir::toNativeSeparators(path))), why);
        return false;
    }
    // After a successful write the window is clean, the file heads the recent list and the
    // recovery copies are removed.
    setCurrentFile(path);
    disk_->record(path, written);
    addRecentFile(path);
    recovery_->remove();
    statusBar()->showMessage(tr("Saved %1").arg(isolated(QFileInfo(path).fileName())), 3000);
    return true;
}

bool SurveyWindow::overwriteChanged(const QString& path) {
    // Answers true only for Save Anyway; Cancel is the default. Open the Other Version loads the
    // file, discarding the changes here without asking, and answers false so the save stops.
    QMessageBox box(QMessageBox::Warning, tr("Rivulox Survey"),
                    tr("\"%1\" was changed by another program since it was opened or saved "
                       "here. Saving now replaces that version with this one.")
                        .arg(QFileInfo(path).fileName()),
                    QMessageBox::NoButton, this);
    box.setInformativeText(tr("Open the Other Version discards the changes made here."));
    QPushButton* anyway = box.addButton(tr("&Save Anyway"), QMessageBox::AcceptRole);
    QPushButton* other = box.addButton(tr("&Open the Other Version"), QMessageBox::DestructiveRole);
    box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Cancel);
    box.exec();
    if (box.clickedButton() == other) {
        loadFile(path);
        return false;
    }
    return box.clickedButton() == anyway;
}

void SurveyWindow::diskChanged() {
    const QString name = isolated(QFileInfo(currentFile_).fileName());
    diskWarning_ = true;
    // With unsaved changes only a warning shows, and saveFile asks before overwriting.
    if (isWindowModified()) {
        warningBar_->warn(tr("\"%1\" was changed by another program. Saving will ask before "
                             "it replaces that version.")
                              .arg(name));
        return;
    }
    warningBar_->offer(tr("\"%1\" was changed by another program.").arg(name), tr("&Reload"),
                       [this] {
                           // The path and the modified state are read when Reload is clicked,
                           // because edits may have come since the offer appeared.
                           const QString path = currentFile_;
                           if (!isWindowModified() || maybeSave()) {
                               loadFile(path);
                           }
                       });
}

bool SurveyWindow::save() {
    // A survey with no file yet goes through Save As.
    return currentFile_.isEmpty() ? saveAs() : saveFile(currentFile_);
}

bool SurveyWindow::saveAs() {
    QString suggested = currentFile_;
    if (suggested.isEmpty()) {
        // A new survey is suggested under its details' name, or "survey", in the home folder.
        const QString name = fromStd(model_->survey().details.name).trimmed();
        suggested = QDir::home().filePath((name.isEmpty() ? tr("survey") : name) +
                                          QStringLiteral(".rivulox-survey"));
    }
    QString path =
        QFileDialog::getSaveFileName(this, tr("Save Survey"), suggested, documentFilter());
    if (path.isEmpty()) {
        return false;
    }
    // A name typed without the extension gets it, so "zone" becomes "zone.rivulox-survey".
    if (!path.endsWith(QStringLiteral(".rivulox-survey"))) {
        path += QStringLiteral(".rivulox-survey");
    }
    return saveFile(path);
}

bool SurveyWindow::readCsv(const QString& path, std::vector<survey::Reading>& readings,
                           std::vector<survey::PressureReading>& pressures) {
    // The file is read up to the size limit the library sets for documents, and parsed with this
    // survey's method.
    if (const QString why = notAFile(path); !why.isEmpty()) {
        showFailure(tr("Cannot import \"%1\".").arg(isolated(QDir::toNativeSeparators(path))), why);
        return false;
    }
    survey::CsvImport imported;
    try {
        imported = survey::read_csv(
            files::read_file(QFile::encodeName(path).toStdString(), survey::largest_document),
            model_->survey().method);
    } catch (const std::exception& error) {
        showFailure(tr("Cannot import \"%1\".").arg(isolated(QDir::toNativeSeparators(path))),
                    fromStd(error.what()));
        return false;
    }
    if (!imported.skipped.empty()) {
        QString problems;
        // At most 10 problem rows are listed. For example, 14 skipped rows show 10, then "and 4
        // more rows".
        const std::size_t shown = std::min<std::size_t>(imported.skipped.size(), 10);
        for (std::size_t i = 0; i < shown; ++i) {
            problems += fromStd(imported.skipped[i].text()) + QLatin1Char('\n');
        }
        if (shown < imported.skipped.size()) {
            problems += tr("and %1 more rows\n").arg(imported.skipped.size() - shown);
        }
        QMessageBox box(QMessageBox::Warning, tr("Rivulox Survey"),
                        tr("Some rows of \"%1\" cannot be used:\n\n%2\nImport the %3 other "
                           "readings without them?")
                            .arg(QFileInfo(path).fileName(), problems)
                            .arg(imported.readings.size()),
                        QMessageBox::NoButton, this);
        QAbstractButton* importButton =
            box.addButton(tr("Import the Others"), QMessageBox::AcceptRole);
        box.addButton(QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Cancel);
        box.exec();
        // With rows skipped, going on needs Import the Others and at least one reading.
        if (box.clickedButton() != importButton || imported.readings.empty()) {
            return false;
        }
    }
    // A file with no readings and no pressures is refused.
    if (imported.readings.empty() && imported.pressures.empty()) {
        showFailure(tr("Cannot import \"%1\".").arg(isolated(QDir::toNativeSeparators(path))),
                    tr("It holds no readings."));
        return false;
    }
    readings = std::move(imported.readings);
    pressures = std::move(imported.pressures);
    // The columns left out are kept only when the import goes ahead; sayColumnsLeftOut reports
    // them and then clears them.
    columnsLeftOut_ = std::move(imported.other_columns);
    return true;
}

void SurveyWindow::sayColumnsLeftOut(const QString& path) {
    if (columnsLeftOut_.empty()) {
        return;
    }
    QStringList named;
    // Names are cut to 40 characters. Three wordings cover unnamed columns only, named columns
    // only, and both.
    int unnamed = 0;
    for (const std::string& name : columnsLeftOut_.names) {
        if (name.empty()) {
            ++unnamed;
        } else {
            named << QStringLiteral("\"%1\"").arg(fromStd(files::excerpt(name, 40)));
        }
    }
    const QString file = QFileInfo(path).fileName();
    const QString text =
        named.isEmpty()
            ? tr("%n unnamed column(s) of \"%1\" were not imported: a survey keeps only its "
                 "own columns. The CSV file still holds them.",
                 "", unnamed)
                  .arg(file)
        : unnamed == 0
            ? tr("The columns %1 of \"%2\" were not imported: a survey keeps only its own "
                 "columns. The CSV file still holds them.")
                  .arg(QLocale().createSeparatedList(named), file)
            : tr("The columns %1 and %n unnamed column(s) of \"%2\" were not imported: a "
                 "survey keeps only its own columns. The CSV file still holds them.",
                 "", unnamed)
                  .arg(named.join(QStringLiteral(", ")), file);
    // No timeout: the message stays until another one replaces it.
    statusBar()->showMessage(text);
    columnsLeftOut_ = {};
}

void SurveyWindow::startImported(std::vector<survey::Reading> readings,
                                 std::vector<survey::PressureReading> pressures,
                                 const QString& path) {
    // The readings come into a fresh survey with today's date and the remembered method.
    survey::Survey survey = newSurvey();
    survey.readings = std::move(readings);
    survey.pressures = std::move(pressures);
    recovery_->remove();
    // The imported survey has no file and counts as modified, so closing asks to save it and Save
    // asks for a name.
    startSurvey(std::move(survey), {}, true);
    statusBar()->showMessage(tr("Imported %1 readings from %2 as a new survey")
                                 .arg(model_->readingCount())
                                 .arg(isolated(QFileInfo(path).fileName())),
                             5000);
}

bool SurveyWindow::importCsv(const QString& path, ImportInto into) {
    std::vector<survey::Reading> readings;
    std::vector<survey::PressureReading> pressures;
    if (!readCsv(path, readings, pressures)) {
        return false;
    }
    // When this survey has no readings yet, the file's readings go straight into it without
    // asking.
    if (into == ImportInto::ask) {
        into = ImportInto::thisSurvey;
        if (model_->readingCount() > 0) {
            QMessageBox box(QMessageBox::Question, tr("Rivulox Survey"),
                            tr("\"%1\" holds %2 readings. Add them after this survey's %3, or "
                               "open them as a new survey?")
                                .arg(QFileInfo(path).fileName())
                                .arg(readings.size())
                                .arg(model_->readingCount()),
                            QMessageBox::NoButton, this);
            QPushButton* add = box.addButton(tr("&Add to This Survey"), QMessageBox::AcceptRole);
            QPushButton* fresh = box.addButton(tr("Open as &New Survey"), QMessageBox::AcceptRole);
            box.addButton(QMessageBox::Cancel);
            box.setDefaultButton(fresh);
            box.exec();
            // Any answer other than the two import buttons, such as Cancel or closing the box,
            // imports nothing.
            if (box.clickedButton() != add && box.clickedButton() != fresh) {
                return false;
            }
            into = box.clickedButton() == add ? ImportInto::thisSurvey : ImportInto::newSurvey;
        }
    }
    if (into == ImportInto::newSurvey) {
        // The current survey is offered for saving only after the choice is made, just before it
        // is replaced.
        if (!maybeSave()) {
            return false;
        }
        startImported(std::move(readings), std::move(pressures), path);
        sayColumnsLeftOut(path);
        return true;
    }
    // The readings and the file's pressure rows come in as one step.
    model_->undoStack()->beginMacro(tr("Import %1").arg(isolated(QFileInfo(path).fileName())));
    if (!readings.empty()) {
        model_->importReadings(std::move(readings));
    }
    pressures_->append(std::move(pressures), tr("Import Pressures"));
    model_->undoStack()->endMacro();
    sayColumnsLeftOut(path);
    return true;
}

bool SurveyWindow::exportCsv(const QString& path) {
    QString why;
    if (!writeFile(
            path, [this] { return survey::write_csv(model_->survey(), model_->analysis()); },
            why)) {
        showFailure(tr("Cannot export \"%1\".").arg(isolated(QDir::toNativeSeparators(path))), why);
        return false;
    }
    statusBar()->showMessage(tr("Exported %1").arg(isolated(QFileInfo(path).fileName())), 3000);
    return true;
}

// A long report shows its progress and can be stopped; the window answers meanwhile,
// its edits held back by the dialog until the report is written. The report reads the
// survey as it goes, so whatever changes the survey all the same (a file opened again
// from elsewhere) stops it.
ReportProgress SurveyWindow::reportProgress(QProgressDialog& dialog) const {
    // Window-modal, so the window's edits wait while the report is written. The flag is shared
    // between the connected slots and the returned callback.
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setMinimumDuration(500); // a short report comes and goes without it
    // Without these two calls, reaching the maximum would reset or close the dialog on its own.
    // The callers close it themselves.
    dialog.setAutoReset(false);
    dialog.setAutoClose(false);
    auto changed = std::make_shared<bool>(false);
    const auto stop = [changed] {
        *changed = true;
    };
    // Each connection has the dialog as context, so it ends when the dialog is destroyed. The
    // returned callback holds the dialog by reference and is used only while it lives.
    connect(model_.get(), &SurveyModel::modelAboutToBeReset, &dialog, stop);
    connect(model_.get(), &SurveyModel::analysed, &dialog, stop);
    connect(model_.get(), &SurveyModel::headerChanged, &dialog, stop);
    connect(model_.get(), &SurveyModel::wateringPlanChanged, &dialog, stop);
    return [&dialog, changed](int done, int total) {
        // The maximum is set on every call, so the total may change between calls.
        dialog.setMaximum(total);
        dialog.setValue(done); // handles the events that came meanwhile, once it shows
        return !dialog.wasCanceled() && !*changed;
    };
}

bool SurveyWindow::exportPdf(const QString& path) {
    QProgressDialog progress(tr("Writing the report…"), tr("Cancel"), 0, 1, this);
    std::string pdf;
    try {
        // The whole PDF is made in memory first. A stop leaves the file untouched, with only a
        // message in the status bar.
        const std::optional<QByteArray> bytes = reportPdf(*model_, reportProgress(progress));
        progress.close();
        if (!bytes) {
            statusBar()->showMessage(tr("The report was not written."), 3000);
            return false;
        }
        pdf = bytes->toStdString();
    } catch (const std::exception& error) { // out of memory: nothing is written
        progress.close();
        showFailure(tr("Cannot write the report \"%1\".").arg(QDir::toNativeSeparators(path)),
                    fromStd(error.what()));
        return false;
    }
    QString why;
    const bool written = writeFile(
        path, [&pdf] { return std::move(pdf); }, why);
    if (!written) {
        showFailure(
            tr("Cannot write the report \"%1\".").arg(isolated(QDir::toNativeSeparators(path))),
            why);
        return false;
    }
    statusBar()->showMessage(tr("Wrote %1").arg(isolated(QFileInfo(path).fileName())), 3000);
    return true;
}

void SurveyWindow::addRecentFile(const QString& path) {
    QStringList files = recentFiles();
    // Paths are stored absolute, so one file reached by different relative paths is a single
    // entry. An existing entry moves to the front, and past 8 entries the oldest is dropped.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    files.removeAll(absolute);
    files.prepend(absolute);
    while (files.size() > maxRecentFiles) {
        files.removeLast();
    }
    setRecentFiles(files);
    updateRecentMenu();
}

void SurveyWindow::updateRecentMenu() {
    ui_.menuRecent->clear();
    const QStringList files = recentFiles();
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString& path = files[i];
        // Entries are numbered from 1 with an accelerator, and each one asks to save before
        // loading its file.
        QAction* action = ui_.menuRecent->addAction(
            tr("&%1 %2").arg(i + 1).arg(isolated(QFileInfo(path).fileName())), this, [this, path] {
                if (maybeSave()) {
                    loadFile(path);
                }
            });
        action->setToolTip(QDir::toNativeSeparators(path));
    }
    ui_.menuRecent->setEnabled(!files.isEmpty());
}

void SurveyWindow::newFile() {
    if (maybeSave()) {
        // The current survey has been saved or given up, so its recovery copies go.
        recovery_->remove();
        startSurvey(newSurvey(), {}, false);
    }
}

void SurveyWindow::newSurveyOfZone() {
    if (maybeSave()) {
        recovery_->remove();
        // The next survey is made from this one and today's date.
        startSurvey(nextSurveyOfZone(model_->survey(), QDate::currentDate()), {}, false);
    }
}

void SurveyWindow::layOutBlock() {
    BlockLayoutDialog dialog(model_->locale(), this);
    // An accepted layout with an error does nothing. The save question comes after the dialog, and
    // cancelling it drops the layout.
    if (dialog.exec() != QDialog::Accepted || !dialog.laidOut().error.empty() || !maybeSave()) {
        return;
    }
    survey::Survey survey = newSurvey();
    survey.readings = dialog.laidOut().readings;
    survey.layout = dialog.laidOut().layout;
    recovery_->remove();
    // Unsaved work, as an import is: closing asks to save it.
    startSurvey(std::move(survey), {}, true);
    statusBar()->showMessage(tr("Laid out %n reading(s): type each one's measurement and press "
                                "Enter for the next.",
                                "", model_->readingCount()),
                             8000);
}

void SurveyWindow::compareWithAsked() {
    // The recent files of this survey's name first, then the other recent ones.
    const std::string name(survey::matched_label(model_->survey().details.name));
    const QString current =
        currentFile_.isEmpty() ? QString() : QFileInfo(currentFile_).absoluteFilePath();
    QStringList sameZone;
    QStringList others;
    // Each recent file is read once here to sort it, and again in compareWith. The current file is
    // left out.
    for (const QString& path : recentFiles()) {
        if (path == current) {
            continue;
        }
        bool same = false;
        try {
            same = !name.empty() &&
                   survey::matched_label(
                       readZoneSurvey(path, model_->survey()).survey.details.name) == name;
        } catch (const std::exception&) {
            continue; // gone or unreadable: not offered
        }
        (same ? sameZone : others).push_back(path);
    }
    CompareChooser chooser(sameZone, others, this);
    if (chooser.exec() == QDialog::Accepted) {
        compareWith(chooser.chosen());
    }
}

CompareView* SurveyWindow::compareWith(const QStringList& paths) {
    std::vector<ZoneSurvey> others;
    for (const QString& path : paths) {
        // Each path that fails is reported and skipped; the others are still compared.
        if (const QString why = notAFile(path); !why.isEmpty()) {
            showFailure(
                tr("Cannot compare with \"%1\".").arg(isolated(QDir::toNativeSeparators(path))),
                why);
            continue;
        }
        try {
            others.push_back(readZoneSurvey(path, model_->survey()));
        } catch (const std::exception& error) {
            showFailure(tr("Cannot compare with \"%1\".").arg(QDir::toNativeSeparators(path)),
                        fromStd(error.what()));
        }
    }
    if (others.empty()) {
        return nullptr;
    }
    // The view belongs to this window, deletes itself on close, and is also returned to the
    // caller.
    auto* view = new CompareView(model_.get(), std::move(others), this);
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->show();
    return view;
}

void SurveyWindow::open() {
    if (!maybeSave()) {
        return;
    }
    // A CSV file chosen here is offered as an import.
    const QString path = QFileDialog::getOpenFileName(
        this, tr("Open Survey"), {}, documentFilter() + QStringLiteral(";;") + csvFilter());
    // A successful load, CSV import included, replaces the survey, so the earlier recovery copies
    // go.
    if (!path.isEmpty() && loadFile(path)) {
        recovery_->remove();
    }
}

void SurveyWindow::importCsvAsked() {
    const QString path = QFileDialog::getOpenFileName(this, tr("Import CSV"), {}, csvFilter());
    if (!path.isEmpty()) {
        importCsv(path);
    }
}

// Beside the survey's file, or in the home folder for a new survey: "zone" for
// "zone.rivulox-survey".
QString SurveyWindow::exportBase() const {
    // The survey's own folder and base name, without the extension.
    return currentFile_.isEmpty() ? QDir::home().filePath(tr("survey"))
                                  : QFileInfo(currentFile_).path() + QLatin1Char('/') +
                                        QFileInfo(currentFile_).completeBaseName();
}

void SurveyWindow::exportCsvAsked() {
    const QString path = QFileDialog::getSaveFileName(
        this, tr("Export CSV"), exportBase() + QStringLiteral(".csv"), csvFilter());
    if (!path.isEmpty()) {
        exportCsv(path);
    }
}

void SurveyWindow::exportPdfAsked() {
    const QString path = QFileDialog::getSaveFileName(this, tr("Export PDF Report"),
                                                      exportBase() + QStringLiteral(".pdf"),
                                                      tr("PDF files (*.pdf)"));
    if (!path.isEmpty()) {
        exportPdf(path);
    }
}

void SurveyWindow::print() {
    QPrinter printer(QPrinter::HighResolution);
    // The locale's paper is preset, and the person may change it in the print dialog.
    printer.setPageSize(reportPageSize(model_->locale()));
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(tr("Print Survey Report"));
    if (dialog.exec() == QDialog::Accepted) {
        QProgressDialog progress(tr("Printing the report…"), tr("Cancel"), 0, 1, this);
        if (!printReport(*model_, &printer, reportProgress(progress))) {
            // Aborting discards the print run rather than printing the pages painted before the
            // stop.
            printer.abort();
        }
    }
}

void SurveyWindow::exportFieldSheetAsked() {
    const QString path = QFileDialog::getSaveFileName(
        this, tr("Export Field Sheet as PDF"),
        tr("%1-field-sheet.pdf", "the file name offered: the survey's, then this")
            .arg(exportBase()),
        tr("PDF files (*.pdf)"));
    if (path.isEmpty()) {
        return;
    }
    QString why;
    // The field sheet is built from the survey and the locale inside the lambda, so a throw while
    // building it writes nothing.
    if (!writeFile(
            path,
            [this] { return FieldSheet(model_->survey(), model_->locale()).pdf().toStdString(); },
            why)) {
        showFailure(tr("Cannot write the field sheet \"%1\".").arg(QDir::toNativeSeparators(path)),
                    why);
        return;
    }
    statusBar()->showMessage(tr("Wrote %1").arg(isolated(QFileInfo(path).fileName())), 3000);
}

void SurveyWindow::printFieldSheet() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(reportPageSize(model_->locale()));
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(tr("Print Field Sheet"));
    if (dialog.exec() == QDialog::Accepted) {
        // The printer is set up by the dialog with the locale's paper as its start.
        FieldSheet(model_->survey(), model_->locale()).print(&printer);
    }
}

void SurveyWindow::closeEvent(QCloseEvent* event) {
    if (!maybeSave()) {
        event->ignore();
        return;
    }
    // The geometry is saved only when the window really closes. The work has been saved or given
    // up, so its recovery copies go.
    writeSettings();
    recovery_->remove();
    event->accept();
}

void SurveyWindow::about() {
    QMessageBox::about(
        this, tr("About Rivulox Survey"),
        tr("<p><b>Rivulox Survey %1</b></p><p>The uniformity of a drip zone from the readings of "
           "its emitters: distribution uniformity of the low quarter, spread and weak "
           "emitters.</p><p>Licensed under the GNU General Public License, version 3 or "
           "later.</p>")
            .arg(QStringLiteral(RIVULOX_VERSION_TEXT)));
}

// ---- Recovery

QString SurveyWindow::recoveryFolder() {
    return RecoveryCopies::folder();
}

void SurveyWindow::keepUnsavedWork() {
    // Every open survey window writes its own recovery copy.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<SurveyWindow*>(widget)) {
            window->recovery_->write();
        }
    }
}

QString SurveyWindow::warning() const {
    return warningBar_->text();
}

// The first copy restored comes into this window while it holds nothing of its own;
// every other one into a window of its own.
bool SurveyWindow::offerRecovery() {
    return recovery_->offer(
        this, [this](survey::Survey survey, const QString& source) -> RecoveryCopies* {
            SurveyWindow* into = this;
            // This window takes the copy only if it is unmodified, has no file and no readings.
            // Otherwise a new self-deleting window opens.
            if (isWindowModified() || !currentFile_.isEmpty() || model_->readingCount() > 0) {
                into = new SurveyWindow;
                into->setAttribute(Qt::WA_DeleteOnClose);
                into->show();
            }
            into->startSurvey(std::move(survey), source, true);
            // The receiving window's RecoveryCopies is returned, so the restored copy stays tied
            // to that window.
            return into->recovery_.get();
        });
}

// ---- Edit

std::vector<int> SurveyWindow::selectedRows() const {
    // The set drops duplicate rows and sorts them, and the new row is never included. With nothing
    // selected, the current cell's reading is used.
    std::set<int> rows;
    for (const QModelIndex& index : ui_.table->selectionModel()->selectedIndexes()) {
        if (index.row() < model_->readingCount()) {
            rows.insert(index.row());
        }
    }
    const QModelIndex current = ui_.table->currentIndex();
    if (rows.empty() && current.isValid() && current.row() < model_->readingCount()) {
        rows.insert(current.row());
    }
    return {rows.begin(), rows.end()};
}

void SurveyWindow::insertReading() {
    QModelIndex at = ui_.table->currentIndex();
    // The reading goes in before the current row, or at the end when there is no current cell. The
    // cursor moves to the new reading's measurement cell.
    const int row = at.isValid() ? at.row() : model_->readingCount();
    model_->insertReadings(row, 1);
    ui_.table->setCurrentIndex(model_->index(row, model_->entryColumn()));
}

void SurveyWindow::didNotFill() {
    ui_.table->finishEditing();
    const QModelIndex at = ui_.table->currentIndex();
    if (!at.isValid()) {
        return;
    }
    const int row = at.row();
    // The new row past the readings is treated as a blank reading.
    const bool newRow = row >= model_->readingCount();
    const survey::Reading reading =
        newRow ? survey::Reading{} : model_->survey().readings[static_cast<std::size_t>(row)];
    const survey::Method& method = model_->survey().method;
    // The free function of this name, not this member, tells whether the reading is already
    // recorded as not filled.
    const bool recorded = ::didNotFill(reading, method);
    // With the catch method the reading's own seconds and mL are what it caught in; with
    // fill time they are a fill's, and the dialog starts from the give-up time and 0 mL.
    const bool catching = method.kind == survey::MethodKind::catch_;
    survey::Reading asRecorded = reading;
    if (!recorded && !catching) {
        asRecorded.seconds.reset();
        asRecorded.volume_ml.reset();
    }
    // A catch survey without a catch time offers the give-up time, to be changed.
    const double waited = model_->waitedSeconds(asRecorded).value_or(method.give_up_seconds);
    const double caught = asRecorded.volume_ml.value_or(0);
    DidNotFillDialog dialog(model_->locale(), waited, caught, recorded, this);
    dialog.setWindowTitle(tr("Did Not Fill, Reading %1").arg(row + 1));
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    if (dialog.filledAfterAll()) {
        // A reading that filled after all is recorded as such, and the cursor stays on it for its
        // time to be typed.
        model_->recordFilled(row);
        ui_.table->setCurrentIndex(model_->index(row, model_->entryColumn()));
        return;
    }
    model_->recordDidNotFill(row, dialog.caughtMl(), dialog.waitedSeconds());
    // After recording, the cursor goes to the next row's measurement cell, clamped to the last
    // row.
    ui_.table->setCurrentIndex(
        model_->index(std::min(row + 1, model_->rowCount() - 1), model_->entryColumn()));
}

void SurveyWindow::clearCells() {
    // Clears the cells of whichever tab is in front.
    if (onPressures()) {
        pressures_->clearCells(ui_.pressureTable->selectionModel()->selectedIndexes());
        return;
    }
    model_->clearCells(ui_.table->selectionModel()->selectedIndexes());
}

void SurveyWindow::deleteReadings() {
    const std::vector<int> rows = selectedRows();
    if (rows.empty()) {
        return;
    }
    model_->deleteReadings(rows);
    // The cursor goes to where the first deleted row was, clamped to the last row.
    ui_.table->setCurrentIndex(
        model_->index(std::min(rows.front(), model_->rowCount() - 1), model_->entryColumn()));
}

void SurveyWindow::excludeReading() {
    const QModelIndex at = ui_.table->currentIndex();
    if (!at.isValid() || at.row() >= model_->readingCount()) {
        return;
    }
    const int row = at.row();
    const survey::Reading& reading = model_->survey().readings[static_cast<std::size_t>(row)];
    // A reading already excluded is brought back by an empty reason, with no dialog.
    if (!reading.excluded.empty()) {
        model_->excludeReading(row, {});
        return;
    }
    // A reading left out says why.
    ExcludeDialog dialog(row, this);
    // Cancelling the dialog, or giving an empty reason, leaves the reading as it is.
    if (dialog.exec() != QDialog::Accepted || dialog.reason().isEmpty()) {
        return;
    }
    model_->excludeReading(row, dialog.reason());
}

void SurveyWindow::placeFromLabels() {
    const std::string& kept = model_->survey().layout.label_pattern;
    // When no pattern is kept, the dialog offers this example pattern.
    LabelPatternDialog dialog(kept.empty() ? QStringLiteral("R{lateral}-T{position}-*")
                                           : QString::fromStdString(kept),
                              this);
    if (dialog.exec() != QDialog::Accepted || !dialog.pattern()) {
        return;
    }
    // The model places the readings from their labels; the message then summarises what was
    // placed.
    const survey::LabelFill fill = model_->placeFromLabels(*dialog.pattern());
    QMessageBox::information(this, tr("Laterals and Positions from Labels"),
                             labelFillText(*dialog.pattern(), fill, model_->survey()));
}

// ---- Settings

namespace {

// The keys, each the only place its name is written.
constexpr QLatin1StringView geometryKey("geometry");
constexpr QLatin1StringView recentFilesKey("recentFiles");
constexpr QLatin1StringView methodKey("method");
constexpr QLatin1StringView containerKey("container");
constexpr QLatin1StringView volumeMlKey("volumeMl");
constexpr QLatin1StringView catchSecondsKey("catchSeconds");

} // namespace

void SurveyWindow::readSettings() {
    // With no saved geometry, or geometry that cannot be restored, the window opens at 1280 by
    // 720.
    if (!restoreGeometry(QSettings().value(geometryKey).toByteArray())) {
        resize(1280, 720);
    }
}

void SurveyWindow::writeSettings() const {
    QSettings().setValue(geometryKey, saveGeometry());
}

survey::Method SurveyWindow::rememberedMethod() {
    const QSettings settings;
    survey::Method method;
    // An unknown or missing method text gives fill time.
    method.kind = survey::method_from_text(settings.value(methodKey).toString().toStdString())
                      .value_or(survey::MethodKind::fill_time);
    // None chosen yet: the survey library's default, which the summary names.
    method.container = settings.value(containerKey).toString().toStdString();
    if (const QVariant volume = settings.value(volumeMlKey); volume.isValid()) {
        method.volume_ml = volume.toDouble();
    }
    // The catch time defaults to 60 seconds when none was saved.
    method.seconds = settings.value(catchSecondsKey, 60.0).toDouble();
    return method;
}

void SurveyWindow::rememberMethod(const survey::Method& method) {
    QSettings settings;
    settings.setValue(methodKey, fromStd(std::string(survey::method_text(method.kind))));
    settings.setValue(containerKey, fromStd(method.container));
    // A volume that is not set removes the stored one, so later surveys start without it. A catch
    // time that is not set leaves the earlier one in place.
    if (method.volume_ml) {
        settings.setValue(volumeMlKey, *method.volume_ml);
    } else {
        settings.remove(volumeMlKey);
    }
    if (method.seconds) {
        settings.setValue(catchSecondsKey, *method.seconds);
    }
}

QStringList SurveyWindow::recentFiles() {
    // The recent files are stored as a list of absolute paths, newest first.
    return QSettings().value(recentFilesKey).toStringList();
}

void SurveyWindow::setRecentFiles(const QStringList& files) {
    QSettings().setValue(recentFilesKey, files);
}
