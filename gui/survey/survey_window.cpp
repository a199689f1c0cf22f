// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/survey/survey_window.h"

#include "gui/common/accessibility.h"
#include "gui/survey/survey_guide.h"
#include "gui/survey/survey_report.h"
#include "gui/survey/undo_commands.h"
#include "rivulox_version.h"
#include "survey/atomic_file.h"
#include "survey/document.h"
#include "survey/survey_csv.h"
#include "survey/words.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLockFile>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QUndoStack>
#include <QUuid>
#include <algorithm>
#include <set>

namespace {

constexpr int maxRecentFiles = 8;
const QString documentFilter = QObject::tr("Surveys (*.rivulox-survey)");
const QString csvFilter = QObject::tr("CSV files (*.csv *.txt)");

QString fromStd(const std::string& text) {
    return QString::fromStdString(text);
}

// What a flow or seconds box holds: a number in the user's separator or ".", or none.
survey::Parsed boxNumber(const QString& text, const QLocale& locale, double& value) {
    const bool comma = locale.decimalPoint() == QLatin1String(",");
    return survey::parse_number(text.toStdString(), comma, value);
}

// Splits tab-separated text as spreadsheets copy it: rows end in a line break, cells
// end in a tab, and a cell holding a tab, a line break or a quote comes in quotes.
std::vector<QStringList> tabRows(const QString& text) {
    std::vector<QStringList> rows;
    QStringList row;
    QString cell;
    bool quoted = false;
    bool cellStarted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                cell += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                cell += c;
            }
            continue;
        }
        if (c == QLatin1Char('"') && !cellStarted) {
            quoted = true;
            cellStarted = true;
        } else if (c == QLatin1Char('\t')) {
            row << cell;
            cell.clear();
            cellStarted = false;
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) {
                ++i;
            }
            row << cell;
            rows.push_back(row);
            row.clear();
            cell.clear();
            cellStarted = false;
        } else {
            cell += c;
            cellStarted = true;
        }
    }
    if (cellStarted || !row.isEmpty()) {
        row << cell;
        rows.push_back(row);
    }
    return rows;
}

QString tabCell(QString text) {
    if (text.contains(QLatin1Char('\t')) || text.contains(QLatin1Char('\n')) ||
        text.contains(QLatin1Char('"'))) {
        text.replace(QLatin1String("\""), QLatin1String("\"\""));
        return QLatin1Char('"') + text + QLatin1Char('"');
    }
    return text;
}

// The column a header cell names, by the table's captions or the CSV file's names;
// -1 for a name of no column (ignored), -2 for no name at all.
int namedColumn(const QString& name, const SurveyModel& model) {
    const QString key = name.trimmed().toLower();
    if (key.isEmpty()) {
        return -2;
    }
    for (int column = 0; column < SurveyModel::ColumnCount; ++column) {
        if (model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString().toLower() == key) {
            return column;
        }
    }
    static const std::vector<std::pair<QString, int>> csvNames = {
        {QStringLiteral("emitter"), SurveyModel::Emitter},
        {QStringLiteral("container"), SurveyModel::Entry},
        {QStringLiteral("volume_ml"), SurveyModel::Entry},
        {QStringLiteral("ml"), SurveyModel::Entry},
        {QStringLiteral("seconds"), SurveyModel::Seconds},
        {QStringLiteral("note"), SurveyModel::Note},
        {QStringLiteral("flow_gal_hr"), SurveyModel::GalHr},
        {QStringLiteral("flow_l_hr"), SurveyModel::LHr},
        {QStringLiteral("percent_of_mean"), SurveyModel::PercentOfMean},
        {QStringLiteral("percent_of_rated"), SurveyModel::PercentOfRated},
        {QStringLiteral("flag"), SurveyModel::FlagColumn},
    };
    for (const auto& [csvName, column] : csvNames) {
        if (csvName == key) {
            return column;
        }
    }
    return -1;
}

QColor ratingColour(survey::Rating rating) {
    switch (rating) {
    case survey::Rating::excellent:
        return {0x1b, 0x7a, 0x2e};
    case survey::Rating::good:
        return {0x1b, 0x6a, 0x8a};
    case survey::Rating::fair:
        return {0xa8, 0x5a, 0x00};
    case survey::Rating::poor:
        return {0xb0, 0x1c, 0x1c};
    }
    return {};
}

} // namespace

SurveyWindow::SurveyWindow(QWidget* parent)
    : QMainWindow(parent), model_(new SurveyModel(QLocale(), this)) {
    accessibility::install();
    ui_.setupUi(this);
    // Delete empties cells only while the table itself has the focus, not in an editor.
    ui_.table->addAction(ui_.actionClearCells);
    setAttribute(Qt::WA_DeleteOnClose, false);

    ui_.table->setModel(model_);
    QHeaderView* columns = ui_.table->horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Interactive);
    const int digits = fontMetrics().horizontalAdvance(QStringLiteral("0000.00")) + 12;
    for (int column = SurveyModel::Emitter; column < SurveyModel::ColumnCount; ++column) {
        const int caption =
            fontMetrics().horizontalAdvance(
                model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString()) +
            16;
        ui_.table->setColumnWidth(column, std::max(caption, digits));
    }
    ui_.table->setColumnWidth(SurveyModel::Emitter,
                              fontMetrics().horizontalAdvance(QStringLiteral("Lateral 12 middle")));
    ui_.table->setColumnWidth(SurveyModel::Entry,
                              fontMetrics().horizontalAdvance(QStringLiteral("Container or mL")) +
                                  20);
    columns->setStretchLastSection(true);
    ui_.chart->setModel(model_);

    QFont verdictFont = ui_.verdict->font();
    verdictFont.setPointSizeF(verdictFont.pointSizeF() * 1.8);
    verdictFont.setBold(true);
    ui_.verdict->setFont(verdictFont);

    // Undo and Redo head the Edit menu and follow the stack.
    QUndoStack* stack = model_->undoStack();
    QAction* undo = stack->createUndoAction(this, tr("&Undo"));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = stack->createRedoAction(this, tr("&Redo"));
    redo->setShortcut(QKeySequence::Redo);
    QAction* first = ui_.menuEdit->actions().value(0);
    ui_.menuEdit->insertAction(first, undo);
    ui_.menuEdit->insertAction(first, redo);
    ui_.menuEdit->insertSeparator(first);
    ui_.actionQuit->setShortcut(QKeySequence::Quit);
    ui_.actionInsertReading->setShortcuts(
        {QKeySequence(tr("Ctrl++")), QKeySequence(tr("Ctrl+Shift+="))});

    connect(stack, &QUndoStack::cleanChanged, this,
            [this](bool clean) { setWindowModified(!clean); });
    connect(stack, &QUndoStack::indexChanged, this, [this] { changedSinceCopy_ = true; });
    connect(model_, &SurveyModel::analysed, this, &SurveyWindow::showSummary);
    connect(model_, &SurveyModel::headerChanged, this, &SurveyWindow::detailsToWidgets);

    // The details: each finished edit is one step on the undo stack.
    connect(ui_.nameEdit, &QLineEdit::editingFinished, this, &SurveyWindow::detailsEdited);
    connect(ui_.placeEdit, &QLineEdit::editingFinished, this, &SurveyWindow::detailsEdited);
    connect(ui_.dateEdit, &QDateEdit::editingFinished, this, &SurveyWindow::detailsEdited);
    connect(ui_.methodCombo, &QComboBox::activated, this, &SurveyWindow::detailsEdited);
    connect(ui_.containerCombo->lineEdit(), &QLineEdit::editingFinished, this,
            &SurveyWindow::detailsEdited);
    connect(ui_.containerCombo, &QComboBox::activated, this, &SurveyWindow::detailsEdited);
    connect(ui_.catchSecondsEdit, &QLineEdit::editingFinished, this, &SurveyWindow::detailsEdited);
    connect(ui_.ratedEdit, &QLineEdit::editingFinished, this, &SurveyWindow::detailsEdited);
    connect(ui_.ratedUnitCombo, &QComboBox::activated, this, &SurveyWindow::detailsEdited);
    connect(ui_.lowSpin, &QDoubleSpinBox::editingFinished, this, &SurveyWindow::detailsEdited);
    connect(ui_.highSpin, &QDoubleSpinBox::editingFinished, this, &SurveyWindow::detailsEdited);
    // An empty date shows as blank: the earliest date stands for it.
    ui_.dateEdit->setMinimumDate(QDate(1900, 1, 1));
    ui_.dateEdit->setSpecialValueText(QStringLiteral(" "));

    QSettings settings;
    if (!restoreGeometry(settings.value(QStringLiteral("geometry")).toByteArray())) {
        resize(1280, 720);
    }
    updateRecentMenu();

    bool valid = false;
    const int seconds = qEnvironmentVariableIntValue("RIVULOX_SURVEY_RECOVERY_SECONDS", &valid);
    recoveryTimer_.setInterval((valid && seconds > 0 ? seconds : 60) * 1000);
    connect(&recoveryTimer_, &QTimer::timeout, this, &SurveyWindow::writeRecoveryCopy);
    recoveryTimer_.start();

    startSurvey(newSurvey(), {}, false);
}

SurveyWindow::~SurveyWindow() {
    // The children go after this window's own members: the undo stack clearing itself,
    // or a details box losing the focus, must no longer reach them.
    for (QObject* child : findChildren<QObject*>()) {
        disconnect(child, nullptr, this, nullptr);
    }
}

survey::Survey SurveyWindow::newSurvey() const {
    QSettings settings;
    survey::Survey survey;
    survey.details.date = QDate::currentDate().toString(Qt::ISODate).toStdString();
    const bool catching =
        settings.value(QStringLiteral("method")).toString() == QLatin1String("catch");
    survey.method.kind = catching ? survey::MethodKind::catch_ : survey::MethodKind::fill_time;
    survey.method.container = settings.value(QStringLiteral("container"), QStringLiteral("1/4 cup"))
                                  .toString()
                                  .toStdString();
    if (const QVariant volume = settings.value(QStringLiteral("volumeMl")); volume.isValid()) {
        survey.method.volume_ml = volume.toDouble();
    }
    survey.method.seconds = settings.value(QStringLiteral("catchSeconds"), 60.0).toDouble();
    return survey;
}

void SurveyWindow::startSurvey(survey::Survey survey, const QString& path, bool modified) {
    model_->resetSurvey(std::move(survey));
    setCurrentFile(path);
    if (modified) {
        // A restored copy: unsaved until saved, and undoing cannot make it clean.
        model_->undoStack()->resetClean();
        setWindowModified(true);
    }
    ui_.table->setCurrentIndex(model_->index(0, model_->entryColumn()));
    ui_.table->setFocus();
}

void SurveyWindow::setCurrentFile(const QString& path) {
    currentFile_ = path;
    model_->undoStack()->setClean();
    setWindowModified(false);
    const QString shown =
        path.isEmpty() ? tr("untitled.rivulox-survey") : QFileInfo(path).fileName();
    setWindowTitle(tr("%1[*] - Rivulox Survey").arg(shown));
    setWindowFilePath(path);
}

void SurveyWindow::showFailure(const QString& what, const QString& why) {
    QMessageBox::warning(this, tr("Rivulox Survey"), what + QStringLiteral("\n\n") + why);
}

bool SurveyWindow::writeText(const QString& path, const std::string& content, QString& why) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        why = file.errorString();
        return false;
    }
    const auto size = static_cast<qint64>(content.size());
    if (file.write(content.data(), size) != size || !file.commit()) {
        why = file.errorString();
        return false;
    }
    return true;
}

// ---- Files

bool SurveyWindow::maybeSave() {
    if (!isWindowModified()) {
        return true;
    }
    const QString name = currentFile_.isEmpty()
                             ? tr("The new survey")
                             : tr("\"%1\"").arg(QFileInfo(currentFile_).fileName());
    const auto answer = QMessageBox::warning(
        this, tr("Rivulox Survey"), tr("%1 has changes that are not saved. Save them?").arg(name),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Save) {
        return save();
    }
    return answer == QMessageBox::Discard;
}

bool SurveyWindow::loadFile(const QString& path) {
    survey::Survey survey;
    try {
        survey = survey::load_document(QFile::encodeName(path).toStdString());
    } catch (const std::exception& error) {
        showFailure(tr("Cannot open \"%1\".").arg(QDir::toNativeSeparators(path)),
                    fromStd(error.what()));
        return false;
    }
    startSurvey(std::move(survey), path, false);
    addRecentFile(path);
    statusBar()->showMessage(tr("Opened %1").arg(QFileInfo(path).fileName()), 3000);
    return true;
}

bool SurveyWindow::saveFile(const QString& path) {
    QString why;
    if (!writeText(path, survey::write_document(model_->survey()), why)) {
        showFailure(tr("Cannot save \"%1\".").arg(QDir::toNativeSeparators(path)), why);
        return false;
    }
    setCurrentFile(path);
    addRecentFile(path);
    removeRecoveryCopy();
    statusBar()->showMessage(tr("Saved %1").arg(QFileInfo(path).fileName()), 3000);
    return true;
}

bool SurveyWindow::save() {
    return currentFile_.isEmpty() ? saveAs() : saveFile(currentFile_);
}

bool SurveyWindow::saveAs() {
    QString suggested = currentFile_;
    if (suggested.isEmpty()) {
        const QString name = fromStd(model_->survey().details.name).trimmed();
        suggested = QDir::home().filePath((name.isEmpty() ? tr("survey") : name) +
                                          QStringLiteral(".rivulox-survey"));
    }
    QString path = QFileDialog::getSaveFileName(this, tr("Save Survey"), suggested, documentFilter);
    if (path.isEmpty()) {
        return false;
    }
    if (!path.endsWith(QStringLiteral(".rivulox-survey"))) {
        path += QStringLiteral(".rivulox-survey");
    }
    return saveFile(path);
}

bool SurveyWindow::importCsv(const QString& path) {
    survey::CsvImport imported;
    try {
        imported = survey::read_csv(survey::read_file(QFile::encodeName(path).toStdString()),
                                    model_->survey().method);
    } catch (const std::exception& error) {
        showFailure(tr("Cannot import \"%1\".").arg(QDir::toNativeSeparators(path)),
                    fromStd(error.what()));
        return false;
    }
    if (!imported.skipped.empty()) {
        QString problems;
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
        if (box.clickedButton() != importButton || imported.readings.empty()) {
            return false;
        }
    }
    if (imported.readings.empty()) {
        showFailure(tr("Cannot import \"%1\".").arg(QDir::toNativeSeparators(path)),
                    tr("It holds no readings."));
        return false;
    }
    model_->undoStack()->push(
        ChangeReadingsCommand::import(model_, std::move(imported.readings)).release());
    return true;
}

bool SurveyWindow::exportCsv(const QString& path) {
    QString why;
    if (!writeText(path, survey::write_csv(model_->survey(), model_->analysis()), why)) {
        showFailure(tr("Cannot export \"%1\".").arg(QDir::toNativeSeparators(path)), why);
        return false;
    }
    statusBar()->showMessage(tr("Exported %1").arg(QFileInfo(path).fileName()), 3000);
    return true;
}

bool SurveyWindow::exportPdf(const QString& path) {
    QString why;
    if (!writeReportPdf(*model_, path, why)) {
        showFailure(tr("Cannot write the report \"%1\".").arg(QDir::toNativeSeparators(path)), why);
        return false;
    }
    statusBar()->showMessage(tr("Wrote %1").arg(QFileInfo(path).fileName()), 3000);
    return true;
}

void SurveyWindow::addRecentFile(const QString& path) {
    QSettings settings;
    QStringList files = settings.value(QStringLiteral("recentFiles")).toStringList();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    files.removeAll(absolute);
    files.prepend(absolute);
    while (files.size() > maxRecentFiles) {
        files.removeLast();
    }
    settings.setValue(QStringLiteral("recentFiles"), files);
    updateRecentMenu();
}

void SurveyWindow::updateRecentMenu() {
    ui_.menuRecent->clear();
    const QStringList files = QSettings().value(QStringLiteral("recentFiles")).toStringList();
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString& path = files[i];
        QAction* action = ui_.menuRecent->addAction(
            tr("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()), this, [this, path] {
                if (maybeSave()) {
                    loadFile(path);
                }
            });
        action->setToolTip(QDir::toNativeSeparators(path));
    }
    ui_.menuRecent->setEnabled(!files.isEmpty());
}

void SurveyWindow::on_actionNew_triggered() {
    if (maybeSave()) {
        removeRecoveryCopy();
        startSurvey(newSurvey(), {}, false);
    }
}

void SurveyWindow::on_actionOpen_triggered() {
    if (!maybeSave()) {
        return;
    }
    const QString path = QFileDialog::getOpenFileName(this, tr("Open Survey"), {}, documentFilter);
    if (!path.isEmpty() && loadFile(path)) {
        removeRecoveryCopy();
    }
}

void SurveyWindow::on_actionSave_triggered() {
    save();
}

void SurveyWindow::on_actionSaveAs_triggered() {
    saveAs();
}

void SurveyWindow::on_actionImportCsv_triggered() {
    const QString path = QFileDialog::getOpenFileName(this, tr("Import CSV"), {}, csvFilter);
    if (!path.isEmpty()) {
        importCsv(path);
    }
}

void SurveyWindow::on_actionExportCsv_triggered() {
    QString base = currentFile_.isEmpty() ? QDir::home().filePath(tr("survey"))
                                          : QFileInfo(currentFile_).path() + QLatin1Char('/') +
                                                QFileInfo(currentFile_).completeBaseName();
    const QString path = QFileDialog::getSaveFileName(this, tr("Export CSV"),
                                                      base + QStringLiteral(".csv"), csvFilter);
    if (!path.isEmpty()) {
        exportCsv(path);
    }
}

void SurveyWindow::on_actionExportPdf_triggered() {
    QString base = currentFile_.isEmpty() ? QDir::home().filePath(tr("survey"))
                                          : QFileInfo(currentFile_).path() + QLatin1Char('/') +
                                                QFileInfo(currentFile_).completeBaseName();
    const QString path = QFileDialog::getSaveFileName(
        this, tr("Export PDF Report"), base + QStringLiteral(".pdf"), tr("PDF files (*.pdf)"));
    if (!path.isEmpty()) {
        exportPdf(path);
    }
}

void SurveyWindow::on_actionPrint_triggered() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(reportPageSize(model_->locale()));
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(tr("Print Survey Report"));
    if (dialog.exec() == QDialog::Accepted) {
        printReport(*model_, &printer);
    }
}

void SurveyWindow::on_actionQuit_triggered() {
    close();
}

void SurveyWindow::closeEvent(QCloseEvent* event) {
    if (!maybeSave()) {
        event->ignore();
        return;
    }
    QSettings().setValue(QStringLiteral("geometry"), saveGeometry());
    removeRecoveryCopy();
    event->accept();
}

void SurveyWindow::on_actionSurveyGuide_triggered() {
    showSurveyGuide(this);
}

void SurveyWindow::on_actionAbout_triggered() {
    QMessageBox::about(
        this, tr("About Rivulox Survey"),
        tr("<p><b>Rivulox Survey %1</b></p><p>The uniformity of a drip zone from the readings of "
           "its emitters: distribution uniformity of the low quarter, spread and weak "
           "emitters.</p><p>Licensed under the GNU General Public License, version 3 or "
           "later.</p>")
            .arg(QStringLiteral(RIVULOX_VERSION_TEXT)));
}

// ---- Details

void SurveyWindow::detailsToWidgets() {
    const SurveyHeader header = model_->header();
    const QLocale& locale = model_->locale();
    const QList<QWidget*> boxes{ui_.nameEdit,    ui_.placeEdit,      ui_.dateEdit,
                                ui_.methodCombo, ui_.containerCombo, ui_.catchSecondsEdit,
                                ui_.ratedEdit,   ui_.ratedUnitCombo, ui_.lowSpin,
                                ui_.highSpin};
    std::vector<std::unique_ptr<QSignalBlocker>> quiet;
    for (QWidget* box : boxes) {
        quiet.push_back(std::make_unique<QSignalBlocker>(box));
    }
    ui_.nameEdit->setText(fromStd(header.details.name));
    ui_.placeEdit->setText(fromStd(header.details.place));
    const QDate date = QDate::fromString(fromStd(header.details.date), Qt::ISODate);
    ui_.dateEdit->setDate(date.isValid() ? date : ui_.dateEdit->minimumDate());
    const bool catching = header.method.kind == survey::MethodKind::catch_;
    ui_.methodCombo->setCurrentIndex(catching ? 1 : 0);
    if (header.method.volume_ml) {
        ui_.containerCombo->setEditText(locale.toString(*header.method.volume_ml, 'g', 15) +
                                        QStringLiteral(" mL"));
    } else {
        ui_.containerCombo->setEditText(fromStd(header.method.container));
    }
    ui_.catchSecondsEdit->setText(
        header.method.seconds ? locale.toString(*header.method.seconds, 'g', 15) : QString());
    ui_.containerLabel->setVisible(!catching);
    ui_.containerCombo->setVisible(!catching);
    ui_.catchSecondsLabel->setVisible(catching);
    ui_.catchSecondsEdit->setVisible(catching);
    const auto& rated = header.details.rated;
    ui_.ratedEdit->setText(rated ? locale.toString(rated->value, 'g', 15) : QString());
    ui_.ratedUnitCombo->setCurrentIndex(rated && rated->unit == survey::FlowUnit::L_hr ? 1 : 0);
    ui_.lowSpin->setValue(header.thresholds.low_percent);
    ui_.highSpin->setValue(header.thresholds.high_percent);
}

void SurveyWindow::detailsEdited() {
    SurveyHeader header = model_->header();
    const QLocale& locale = model_->locale();
    header.details.name = ui_.nameEdit->text().toStdString();
    header.details.place = ui_.placeEdit->text().toStdString();
    header.details.date = ui_.dateEdit->date() == ui_.dateEdit->minimumDate()
                              ? std::string()
                              : ui_.dateEdit->date().toString(Qt::ISODate).toStdString();
    header.method.kind = ui_.methodCombo->currentIndex() == 1 ? survey::MethodKind::catch_
                                                              : survey::MethodKind::fill_time;

    QString problem;
    const QString container = ui_.containerCombo->currentText().trimmed();
    double value = 0;
    if (survey::container_volume_ml(container.toStdString())) {
        header.method.container = container.toStdString();
        header.method.volume_ml.reset();
    } else {
        QString volume = container;
        if (volume.endsWith(QLatin1String("ml"), Qt::CaseInsensitive)) {
            volume.chop(2);
        }
        if (boxNumber(volume, locale, value) == survey::Parsed::number && value > 0) {
            header.method.volume_ml = value;
        } else {
            problem = tr("\"%1\" is no container: pick a cup size or type a volume in mL, for "
                         "example 250 mL.")
                          .arg(container);
        }
    }
    switch (boxNumber(ui_.catchSecondsEdit->text(), locale, value)) {
    case survey::Parsed::number:
        if (value > 0) {
            header.method.seconds = value;
            break;
        }
        [[fallthrough]];
    case survey::Parsed::not_a_number:
    case survey::Parsed::too_large:
        problem = tr("\"%1\" is not a catch time: type the seconds, for example 60.")
                      .arg(ui_.catchSecondsEdit->text());
        break;
    case survey::Parsed::empty:
        header.method.seconds.reset();
        break;
    }
    switch (boxNumber(ui_.ratedEdit->text(), locale, value)) {
    case survey::Parsed::number:
        if (value > 0) {
            header.details.rated = survey::Flow{value, ui_.ratedUnitCombo->currentIndex() == 1
                                                           ? survey::FlowUnit::L_hr
                                                           : survey::FlowUnit::gal_hr};
            break;
        }
        [[fallthrough]];
    case survey::Parsed::not_a_number:
    case survey::Parsed::too_large:
        problem = tr("\"%1\" is not a rated flow: type the emitters' flow, for example 1, or "
                     "leave it empty.")
                      .arg(ui_.ratedEdit->text());
        break;
    case survey::Parsed::empty:
        header.details.rated.reset();
        break;
    }
    header.thresholds.low_percent = ui_.lowSpin->value();
    header.thresholds.high_percent = ui_.highSpin->value();

    if (!problem.isEmpty()) {
        statusBar()->showMessage(problem, 8000);
        detailsToWidgets(); // back to what the survey holds
        return;
    }
    if (header == model_->header()) {
        return;
    }
    const bool methodChanged = header.method != model_->header().method;
    model_->undoStack()->push(new ChangeHeaderCommand(
        model_, header, methodChanged ? tr("Change Method") : tr("Change Details")));
    if (methodChanged) {
        rememberMethod();
    }
}

void SurveyWindow::rememberMethod() {
    const survey::Method& method = model_->survey().method;
    QSettings settings;
    settings.setValue(QStringLiteral("method"),
                      fromStd(std::string(survey::method_text(method.kind))));
    settings.setValue(QStringLiteral("container"), fromStd(method.container));
    if (method.volume_ml) {
        settings.setValue(QStringLiteral("volumeMl"), *method.volume_ml);
    } else {
        settings.remove(QStringLiteral("volumeMl"));
    }
    if (method.seconds) {
        settings.setValue(QStringLiteral("catchSeconds"), *method.seconds);
    }
}

// ---- Summary

void SurveyWindow::showSummary() {
    const survey::Analysis& analysis = model_->analysis();
    const survey::Summary& summary = analysis.summary;
    const std::string separator = model_->separator();
    auto flowText = [&](const std::optional<double>& L_hr) {
        if (!L_hr) {
            return tr("not defined");
        }
        return tr("%1 gal/hr (%2 L/hr)")
            .arg(fromStd(survey::fixed(survey::gal_hr_from_L_hr(*L_hr), survey::flow_places,
                                       separator)),
                 fromStd(survey::fixed(*L_hr, survey::flow_places, separator)));
    };
    auto percentText = [&](const std::optional<double>& percent) {
        return percent ? fromStd(survey::fixed(*percent, survey::percent_places, separator)) +
                             QStringLiteral(" %")
                       : tr("not defined");
    };

    if (summary.du_lq && summary.rating) {
        accessibility::showFigure(
            ui_.verdict,
            tr("DU_lq %1 % \u2014 %2")
                .arg(fromStd(survey::fixed(*summary.du_lq, survey::percent_places, separator)),
                     fromStd(std::string(survey::rating_text(*summary.rating)))));
        QPalette palette = ui_.verdict->palette();
        palette.setColor(QPalette::WindowText, ratingColour(*summary.rating));
        ui_.verdict->setPalette(palette);
    } else {
        accessibility::showFigure(ui_.verdict, tr("DU_lq not defined"));
        ui_.verdict->setPalette(QPalette());
    }
    accessibility::showFigure(
        ui_.lowQuarter,
        summary.low_quarter_count
            ? tr("Distribution uniformity of the low quarter: %1")
                  .arg(fromStd(survey::low_quarter_text(*summary.low_quarter_count, summary.count)))
            : tr("Distribution uniformity of the low quarter"));

    QString count = QString::number(summary.count);
    if (summary.excluded_count > 0) {
        count += tr(", %1 excluded").arg(summary.excluded_count);
    }
    if (summary.unusable_count > 0) {
        count += tr(", %1 not usable").arg(summary.unusable_count);
    }
    accessibility::showFigure(ui_.count, count);
    accessibility::showFigure(ui_.mean, flowText(summary.mean_L_hr));
    accessibility::showFigure(ui_.lowest, flowText(summary.min_L_hr));
    accessibility::showFigure(ui_.highest, flowText(summary.max_L_hr));
    accessibility::showFigure(
        ui_.cv, summary.cv ? fromStd(survey::fixed(*summary.cv, survey::cv_places, separator))
                           : tr("not defined"));
    accessibility::showFigure(ui_.us, percentText(summary.us));
    accessibility::showFigure(ui_.cu, percentText(summary.cu));
    accessibility::showFigure(ui_.lowCount, QString::number(summary.low_count));
    accessibility::showFigure(ui_.highCount, QString::number(summary.high_count));
    accessibility::showFigure(ui_.meanRated, percentText(summary.mean_percent_of_rated));

    QStringList notes;
    for (const survey::Note& note : analysis.notes) {
        if (note.kind != survey::NoteKind::no_rated) {
            notes << fromStd(note.text);
        }
    }
    const std::string toLookAt = survey::to_look_at_text(model_->survey(), analysis, separator);
    accessibility::showFigure(
        ui_.toLookAt, fromStd(survey::to_look_at_caption(analysis.basis) + ": " + toLookAt));
    ui_.toLookAt->setVisible(!toLookAt.empty());
    accessibility::showFigure(ui_.notes, notes.join(QLatin1Char('\n')));
    ui_.notes->setVisible(!notes.isEmpty());
}

// ---- Edit

std::vector<int> SurveyWindow::selectedRows() const {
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

QString SurveyWindow::selectionText() const {
    QModelIndexList indexes = ui_.table->selectionModel()->selectedIndexes();
    if (indexes.isEmpty() && ui_.table->currentIndex().isValid()) {
        indexes << ui_.table->currentIndex();
    }
    if (indexes.isEmpty()) {
        return {};
    }
    int top = INT_MAX, bottom = -1, left = INT_MAX, right = -1;
    for (const QModelIndex& index : indexes) {
        top = std::min(top, index.row());
        bottom = std::max(bottom, index.row());
        left = std::min(left, index.column());
        right = std::max(right, index.column());
    }
    QString text;
    for (int row = top; row <= bottom; ++row) {
        QStringList cells;
        for (int column = left; column <= right; ++column) {
            cells << tabCell(model_->cellText(row, column));
        }
        text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

void SurveyWindow::on_actionCopy_triggered() {
    QApplication::clipboard()->setText(selectionText());
}

void SurveyWindow::on_actionPaste_triggered() {
    pasteText(QApplication::clipboard()->text());
}

void SurveyWindow::pasteText(const QString& text) {
    std::vector<QStringList> rows = tabRows(text);
    if (rows.empty()) {
        return;
    }
    QModelIndex at = ui_.table->currentIndex();
    if (!at.isValid()) {
        at = model_->index(model_->readingCount(), model_->entryColumn());
    }
    // The block's columns: named by a header row, or the table's from the cursor on.
    // The first row is a header when it names a column and holds no number.
    std::vector<int> columns;
    bool anyNamed = false;
    bool anyNumber = false;
    for (const QString& cell : rows.front()) {
        const int column = namedColumn(cell, *model_);
        double value = 0;
        anyNamed = anyNamed || column >= 0;
        anyNumber = anyNumber || boxNumber(cell, model_->locale(), value) == survey::Parsed::number;
        columns.push_back(column);
    }
    const bool header = anyNamed && !anyNumber;
    if (header) {
        rows.erase(rows.begin());
    } else {
        columns.clear();
        const int widest =
            static_cast<int>(std::max_element(rows.begin(), rows.end(),
                                              [](const QStringList& a, const QStringList& b) {
                                                  return a.size() < b.size();
                                              })
                                 ->size());
        for (int i = 0; i < widest; ++i) {
            columns.push_back(at.column() + i);
        }
    }
    const int first = at.row();
    std::vector<survey::Reading> block;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = first + static_cast<int>(i);
        survey::Reading reading = row < model_->readingCount()
                                      ? model_->survey().readings[static_cast<std::size_t>(row)]
                                      : survey::Reading{};
        const QStringList& cells = rows[i];
        for (qsizetype j = 0; j < cells.size() && j < static_cast<qsizetype>(columns.size()); ++j) {
            const int column = columns[static_cast<std::size_t>(j)];
            if (column >= 0 && column < SurveyModel::ColumnCount &&
                (model_->flags(model_->index(0, column)) & Qt::ItemIsEditable)) {
                reading = model_->withText(std::move(reading), column, cells[j]);
            }
        }
        block.push_back(std::move(reading));
    }
    if (block.empty()) {
        return;
    }
    model_->undoStack()->push(
        ChangeReadingsCommand::pasteBlock(model_, first, std::move(block)).release());
    const int last = first + static_cast<int>(rows.size()) - 1;
    ui_.table->setCurrentIndex(
        model_->index(std::min(last + 1, model_->rowCount() - 1), at.column()));
}

void SurveyWindow::on_actionInsertReading_triggered() {
    QModelIndex at = ui_.table->currentIndex();
    const int row = at.isValid() ? at.row() : model_->readingCount();
    model_->undoStack()->push(ChangeReadingsCommand::insertRows(model_, row, 1).release());
    ui_.table->setCurrentIndex(model_->index(row, model_->entryColumn()));
}

void SurveyWindow::on_actionClearCells_triggered() {
    // The selected cells emptied, as a spreadsheet's Delete does; one step to undo.
    const QModelIndexList cells = ui_.table->selectionModel()->selectedIndexes();
    int first = model_->readingCount();
    int last = -1;
    for (const QModelIndex& cell : cells) {
        if (cell.row() < model_->readingCount() && (model_->flags(cell) & Qt::ItemIsEditable)) {
            first = std::min(first, cell.row());
            last = std::max(last, cell.row());
        }
    }
    if (last < first) {
        return;
    }
    const auto& readings = model_->survey().readings;
    std::vector<survey::Reading> before(readings.begin() + first, readings.begin() + last + 1);
    std::vector<survey::Reading> after = before;
    for (const QModelIndex& cell : cells) {
        if (cell.row() >= first && cell.row() <= last &&
            (model_->flags(cell) & Qt::ItemIsEditable)) {
            auto& reading = after[static_cast<std::size_t>(cell.row() - first)];
            reading = model_->withText(std::move(reading), cell.column(), QString());
        }
    }
    if (after == before) {
        return;
    }
    model_->undoStack()->push(new ChangeReadingsCommand(model_, first, std::move(before),
                                                        std::move(after), tr("Clear Cells")));
}

void SurveyWindow::on_actionDeleteReadings_triggered() {
    const std::vector<int> rows = selectedRows();
    if (rows.empty()) {
        return;
    }
    // Contiguous runs, deleted from the bottom so that row numbers hold; one step.
    QUndoStack* stack = model_->undoStack();
    stack->beginMacro(rows.size() == 1 ? tr("Delete Reading %1").arg(rows.front() + 1)
                                       : tr("Delete %1 Readings").arg(rows.size()));
    std::size_t end = rows.size();
    while (end > 0) {
        std::size_t start = end - 1;
        while (start > 0 && rows[start - 1] == rows[start] - 1) {
            --start;
        }
        stack->push(
            ChangeReadingsCommand::deleteRows(model_, rows[start], static_cast<int>(end - start))
                .release());
        end = start;
    }
    stack->endMacro();
    ui_.table->setCurrentIndex(
        model_->index(std::min(rows.front(), model_->rowCount() - 1), model_->entryColumn()));
}

void SurveyWindow::on_actionExclude_triggered() {
    const QModelIndex at = ui_.table->currentIndex();
    if (!at.isValid() || at.row() >= model_->readingCount()) {
        return;
    }
    const int row = at.row();
    const survey::Reading& reading = model_->survey().readings[static_cast<std::size_t>(row)];
    if (!reading.excluded.empty()) {
        model_->undoStack()->push(ChangeReadingsCommand::exclude(model_, row, {}).release());
        return;
    }
    bool ok = false;
    const QString reason =
        QInputDialog::getText(this, tr("Exclude Reading %1").arg(row + 1),
                              tr("Why is this reading left out? (for example: cup knocked over)"),
                              QLineEdit::Normal, {}, &ok);
    if (!ok) {
        return;
    }
    const QString given = reason.trimmed().isEmpty() ? tr("excluded") : reason;
    model_->undoStack()->push(ChangeReadingsCommand::exclude(model_, row, given).release());
}

// ---- Recovery

QString SurveyWindow::recoveryFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/recovery");
}

void SurveyWindow::writeRecoveryCopy() {
    if (!isWindowModified() || !changedSinceCopy_) {
        return;
    }
    const QString folder = recoveryFolder();
    if (!QDir().mkpath(folder)) {
        statusBar()->showMessage(tr("Cannot write a recovery copy into %1").arg(folder), 5000);
        return;
    }
    if (recoveryPath_.isEmpty()) {
        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        const QString path = folder + QStringLiteral("/") + id + QStringLiteral(".rivulox-survey");
        auto lock = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
        lock->setStaleLockTime(0);
        if (!lock->tryLock(0)) {
            return;
        }
        recoveryLock_ = std::move(lock);
        recoveryPath_ = path;
    }
    QString why;
    // Beside the copy, the file it is a copy of, so that a restore saves back there.
    if (!writeText(recoveryPath_ + QStringLiteral(".source"), currentFile_.toStdString(), why) ||
        !writeText(recoveryPath_, survey::write_document(model_->survey()), why)) {
        statusBar()->showMessage(tr("Cannot write a recovery copy: %1").arg(why), 5000);
        return;
    }
    changedSinceCopy_ = false;
}

void SurveyWindow::removeRecoveryCopy() {
    if (recoveryPath_.isEmpty()) {
        return;
    }
    QFile::remove(recoveryPath_);
    QFile::remove(recoveryPath_ + QStringLiteral(".source"));
    recoveryLock_.reset(); // unlocks and removes the lock file
    recoveryPath_.clear();
    changedSinceCopy_ = isWindowModified();
}

bool SurveyWindow::offerRecovery() {
    const QDir folder(recoveryFolder());
    const QFileInfoList copies =
        folder.entryInfoList({QStringLiteral("*.rivulox-survey")}, QDir::Files, QDir::Time);
    for (const QFileInfo& copy : copies) {
        const QString path = copy.absoluteFilePath();
        QLockFile lock(path + QStringLiteral(".lock"));
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0)) {
            continue; // another window is still working on it
        }
        QFile sourceFile(path + QStringLiteral(".source"));
        QString source;
        if (sourceFile.open(QIODevice::ReadOnly)) {
            source = QString::fromUtf8(sourceFile.readAll());
        }
        const bool restore =
            qEnvironmentVariable("RIVULOX_SURVEY_TEST_RESTORE") == QLatin1String("yes") ||
            QMessageBox::question(
                this, tr("Rivulox Survey"),
                tr("Rivulox Survey stopped on %1 with changes to %2 that were not saved. "
                   "Restore them?")
                    .arg(QLocale().toString(copy.lastModified(), QLocale::ShortFormat),
                         source.isEmpty() ? tr("a new survey")
                                          : tr("\"%1\"").arg(QFileInfo(source).fileName())),
                QMessageBox::Yes | QMessageBox::Discard, QMessageBox::Yes) == QMessageBox::Yes;
        bool restored = false;
        if (restore) {
            try {
                survey::Survey survey =
                    survey::load_document(QFile::encodeName(path).toStdString());
                startSurvey(std::move(survey), source, true);
                changedSinceCopy_ = true;
                writeRecoveryCopy(); // this window's own copy, before the old one goes
                restored = true;
            } catch (const std::exception& error) {
                showFailure(tr("Cannot restore the recovery copy."), fromStd(error.what()));
            }
        }
        QFile::remove(path);
        QFile::remove(path + QStringLiteral(".source"));
        lock.unlock();
        if (restored) {
            return true;
        }
    }
    return false;
}

void SurveyWindow::typeKeys(const QString& keys) {
    if (keys.isEmpty()) {
        return;
    }
    // Not before the window has the keyboard, and each key after the events of the one
    // before, so that an editor opened by one key is there for the next.
    if (QApplication::activeWindow() != this) {
        QTimer::singleShot(20, this, [this, keys] { typeKeys(keys); });
        return;
    }
    const QChar c = keys.front();
    QWidget* target = QApplication::focusWidget();
    if (target != nullptr) {
        const bool enter = c == QLatin1Char('\n');
        const int key = enter ? int(Qt::Key_Return) : int(c.toUpper().unicode());
        const QString text = enter ? QStringLiteral("\r") : QString(c);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
    }
    QTimer::singleShot(20, this, [this, rest = keys.mid(1)] { typeKeys(rest); });
}
