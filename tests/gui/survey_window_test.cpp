// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The survey window as a person uses it: times typed into the table, blocks pasted from
// a spreadsheet, undo and redo, files saved, opened and imported, the unsaved-changes
// prompt and the PDF report. The window is the real one, built from its .ui, and runs
// under the user's decimal separator ("." or ",", as the test's locale sets).

#include "flow/flow_computation.h"
#include "flow/number_write.h"
#include "gui/common/isolate.h"
#include "gui/common/translations.h"
#include "gui/survey/block_layout_dialog.h"
#include "gui/survey/details_form.h"
#include "gui/survey/did_not_fill_dialog.h"
#include "gui/survey/pressure_model.h"
#include "gui/survey/summary_view.h"
#include "gui/survey/survey_chart.h"
#include "gui/survey/survey_colours.h"
#include "gui/survey/survey_model.h"
#include "gui/survey/survey_report.h"
#include "gui/survey/survey_window.h"
#include "gui/survey/watering_panel.h"
#include "rivulox_version.h"
#include "survey/diagnosis.h"
#include "survey/document.h"
#include "survey/label_pattern.h"
#include "survey/words.h"
#include "watering/words.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSet>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStatusBar>
#include <QSysInfo>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QTranslator>
#include <QUndoStack>
#include <QUuid>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Texts in the tables are written with "."; the window uses the user's separator.
QString localised(QString text) {
    return text.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

// The 18 fill times of a 1/4 cup used below, in the order measured: two slow emitters
// (rows 8 and 13) and a fast one (row 15).
const QStringList eighteenTimes = {"30", "31", "29", "30", "32", "28", "30", "40", "30",
                                   "29", "31", "30", "45", "30", "24", "30", "29", "31"};

// Types text into whatever has the keyboard, key by key, as a person would: the first
// key on a table cell opens its editor, and the rest go to the editor.
void typeKeys(const QString& text) {
    for (const QChar c : text) {
        QWidget* target = QApplication::focusWidget();
        QVERIFY(target != nullptr);
        QTest::keyClick(target, c.toLatin1());
    }
}

// The editor hands its text to the table once the key's event is done, as it is before
// a person's next key.
void pressEnter() {
    QWidget* target = QApplication::focusWidget();
    QVERIFY2(target != nullptr, "nothing has the keyboard focus");
    QTest::keyClick(target, Qt::Key_Return);
    QApplication::processEvents();
}

// Presses a key on whatever has the keyboard, as a person does; fails when nothing has it
// (a window left inactive after a dialog swallows every key).
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    QVERIFY2(target != nullptr, "nothing has the keyboard focus");
    QTest::keyClick(target, Qt::Key(key), modifiers);
    QApplication::processEvents();
}

// Once the next modal dialog has the keyboard, runs keys on it (which type as a person
// does, through press and typeKeys).
void onNextDialog(std::function<void()> keys) {
    auto* timer = new QTimer;
    auto waited = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, waited, keys = std::move(keys)] {
        QWidget* dialog = QApplication::activeModalWidget();
        QWidget* focus = QApplication::focusWidget();
        const bool ready = dialog != nullptr && focus != nullptr && focus->window() == dialog;
        if (!ready && ++*waited < 200) {
            return;
        }
        timer->stop();
        timer->deleteLater();
        if (ready) {
            keys();
        } else if (dialog != nullptr) {
            dialog->close(); // and the test finds the keys it should have typed missing
        }
    });
    timer->start(10);
}

// What is wrong with the Alt keys of a window or dialog: a box (line edit, combo box, spin
// box) that shows without a label whose Alt key brings it, or two of the shown controls
// (labels, buttons, group boxes, the menu bar's menus) that take the same key. A unit's
// box ("Unit of ...") is reached with Tab from the box it belongs to, and so is the
// emitters' exponent ("Exponent of ..."), the value of their type's last choice.
// The items of one menu that share an Alt key, in that menu and each of its submenus:
// "Open &Recent" and "Export PDF &Report" once both took Alt+R in the File menu.
QStringList menuMnemonicProblems(const QMenu* menu) {
    QStringList problems;
    QMap<QString, QString> taken;
    for (const QAction* item : menu->actions()) {
        if (item->isSeparator() || !item->isVisible()) {
            continue;
        }
        const QKeySequence key = QKeySequence::mnemonic(item->text());
        const QString name = key.toString(QKeySequence::PortableText).toUpper();
        if (!key.isEmpty() && taken.contains(name)) {
            problems << QStringLiteral("%1 is taken in \"%2\" by \"%3\" and by \"%4\"")
                            .arg(name, menu->title(), taken.value(name), item->text());
        } else if (!key.isEmpty()) {
            taken.insert(name, item->text());
        }
        if (item->menu() != nullptr) {
            problems << menuMnemonicProblems(item->menu());
        }
    }
    return problems;
}

QStringList mnemonicProblems(QWidget* window) {
    QStringList problems;
    QMap<QString, QString> taken; // "Alt+H" -> "&Help"
    const auto take = [&](const QString& text) {
        const QKeySequence key = QKeySequence::mnemonic(text);
        if (key.isEmpty()) {
            return false;
        }
        const QString name = key.toString(QKeySequence::PortableText).toUpper();
        if (taken.contains(name)) {
            problems << QStringLiteral("%1 is taken by \"%2\" and by \"%3\"")
                            .arg(name, taken.value(name), text);
        } else {
            taken.insert(name, text);
        }
        return true;
    };
    const auto shows = [window](const QWidget* widget) {
        return widget->isVisibleTo(window);
    };
    for (const QMenuBar* bar : window->findChildren<QMenuBar*>()) {
        for (const QAction* menu : bar->actions()) {
            take(menu->text());
            if (menu->menu() != nullptr) {
                problems << menuMnemonicProblems(menu->menu());
            }
        }
    }
    QSet<const QWidget*> reached;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (shows(label) && label->buddy() != nullptr && take(label->text())) {
            reached.insert(label->buddy());
        }
    }
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (shows(button)) {
            take(button->text());
        }
    }
    for (const QTabBar* bar : window->findChildren<QTabBar*>()) {
        for (int tab = 0; shows(bar) && tab < bar->count(); ++tab) {
            take(bar->tabText(tab));
        }
    }
    for (const QGroupBox* group : window->findChildren<QGroupBox*>()) {
        if (shows(group)) {
            take(group->title());
        }
    }
    for (const QWidget* box : window->findChildren<QWidget*>()) {
        const bool isBox = qobject_cast<const QLineEdit*>(box) != nullptr ||
                           qobject_cast<const QComboBox*>(box) != nullptr ||
                           qobject_cast<const QAbstractSpinBox*>(box) != nullptr;
        const QWidget* parent = box->parentWidget();
        if (!isBox || !shows(box) || qobject_cast<const QComboBox*>(parent) != nullptr ||
            qobject_cast<const QAbstractSpinBox*>(parent) != nullptr ||
            box->accessibleName().startsWith(QLatin1String("Unit of")) ||
            box->accessibleName().startsWith(QLatin1String("Exponent of"))) {
            continue;
        }
        if (!reached.contains(box)) {
            problems << QStringLiteral("\"%1\" has no Alt key").arg(box->accessibleName());
        }
    }
    return problems;
}

// What the message box said, seen by whoever answered it.
struct SeenBox {
    int count = 0;
    QString text;
};

// Answers the next modal message box with the button of the given role (or the first
// button whose text contains buttonText), after noting what it said.
void answerNextBox(SeenBox& seen, QMessageBox::StandardButton button,
                   const QString& buttonText = {}) {
    QTimer::singleShot(0, [&seen, button, buttonText] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        ++seen.count;
        seen.text = box->text();
        QAbstractButton* target = box->button(button);
        if (!buttonText.isEmpty()) {
            for (QAbstractButton* candidate : box->buttons()) {
                if (candidate->text().contains(buttonText)) {
                    target = candidate;
                }
            }
        }
        QTest::mouseClick(target, Qt::LeftButton);
    });
}

// Answers every modal message box with button until count of them were answered.
void answerBoxes(SeenBox& seen, int count, QMessageBox::StandardButton button) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, &seen, count, button] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box != nullptr && box->isVisible()) {
            ++seen.count;
            seen.text += box->text() + QLatin1Char('\n');
            box->button(button)->click();
        }
        if (seen.count >= count) {
            timer->deleteLater();
            timer->stop();
        }
    });
    timer->start(20);
}

// While it lives, a file cannot grow past a few bytes (a lock file fits in 100): write() fails with
// EFBIG, as it fails with ENOSPC on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes = 8) : previous_(std::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        const rlimit limit{bytes, saved_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int);
};

// EFBIG in the user's language, as the messages give it.
QString fileTooLarge() {
    return QString::fromLocal8Bit(std::strerror(EFBIG));
}

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A recovery copy that a program which stopped left in folder: the program's naming, and
// the lock of a process that is gone beside it.
QString leaveCopy(const QDir& folder, const survey::Survey& survey) {
    const QString copy = folder.filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) +
                                         QStringLiteral(".rivulox-survey"));
    QFile file(copy);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QByteArray::fromStdString(survey::write_document(survey)));
    }
    QFile lock(copy + QStringLiteral(".lock"));
    if (lock.open(QIODevice::WriteOnly)) {
        lock.write("999999999\nrivulox-survey\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    }
    return copy;
}

// No recovery folder, whatever a test that failed left there: a link is removed, not
// what it leads to.
void removeRecoveryFolder() {
    const QString recovery = SurveyWindow::recoveryFolder();
    if (QFileInfo(recovery).isSymLink()) {
        QFile::remove(recovery);
    }
    QDir(recovery).removeRecursively();
}

// Every file in folder with its content.
QMap<QString, QByteArray> contentsOf(const QDir& folder) {
    QMap<QString, QByteArray> contents;
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        contents[name] = contentOf(folder.filePath(name));
    }
    return contents;
}

// Answers every message box with button while it lives, noting what each said.
class BoxAnswerer {
public:
    BoxAnswerer(SeenBox& seen, QMessageBox::StandardButton button) {
        QObject::connect(&timer_, &QTimer::timeout, [&seen, button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box != nullptr && box->isVisible()) {
                ++seen.count;
                seen.text += box->text() + QLatin1Char('\n');
                box->button(button)->click();
            }
        });
        timer_.start(20);
    }

private:
    QTimer timer_;
};

// A translation that renames a container, as a Spanish one does ("1 taza").
class RenamingTranslator : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char* /*disambiguation*/,
                      int /*n*/) const override {
        if (qstrcmp(context, "Containers") == 0 && qstrcmp(source, "1 cup") == 0) {
            return QStringLiteral("1 taza");
        }
        return {};
    }
    [[nodiscard]] bool isEmpty() const override { return false; }
};

} // namespace

class SurveyWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<SurveyWindow> window_;
    std::unique_ptr<QTemporaryDir> folder_;

    SurveyModel* model() const { return window_->model(); }

    // A new window, its model watched by Qt's model checker: a signal out of order, or a
    // row announced before its figures exist, stops the test where it happens.
    void newWindow() {
        window_ = std::make_unique<SurveyWindow>();
        new QAbstractItemModelTester(window_->model(),
                                     QAbstractItemModelTester::FailureReportingMode::Fatal,
                                     window_->model());
        new QAbstractItemModelTester(window_->pressureModel(),
                                     QAbstractItemModelTester::FailureReportingMode::Fatal,
                                     window_->pressureModel());
    }
    PressureModel* pressures() const { return window_->pressureModel(); }
    QTableView* pressureTable() const { return window_->ui().pressureTable; }
    QString pressureCell(int row, int column) const {
        return pressures()->index(row, column).data(Qt::DisplayRole).toString();
    }
    // The pressures' tab shown as a person shows it, by Edit > Show Pressures's keys.
    void showPressures() {
        QApplication::setActiveWindow(window_.get());
        press(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(window_->ui().tables->currentWidget() == window_->ui().pressuresTab);
        QCOMPARE(QApplication::focusWidget(), pressureTable());
    }
    QTableView* table() const { return window_->ui().table; }
    const Ui::SurveyDetailsForm& detailsBoxes() const { return window_->ui().detailsBox->ui(); }
    const Ui::SurveySummaryView& summaryLabels() const { return window_->ui().summaryBox->ui(); }

    void typeTimes(const QStringList& times) {
        // A closed message box may leave no window active, and so no keyboard focus.
        QApplication::setActiveWindow(window_.get());
        for (const QString& time : times) {
            typeKeys(localised(time));
            pressEnter();
        }
    }
    QString cell(int row, int column) const {
        return model()->data(model()->index(row, column), Qt::DisplayRole).toString();
    }
    QString path(const QString& name) const { return folder_->filePath(name); }
    // Types a value into a box of the Watering time part, as a person does.
    void typeWatering(watering::Field field, const QString& text) {
        QLineEdit* box = window_->ui().watering->box(field);
        box->setFocus();
        box->selectAll();
        if (text.isEmpty()) {
            QTest::keyClick(box, Qt::Key_Delete);
        } else {
            QTest::keyClicks(box, localised(text));
        }
        QTest::keyClick(box, Qt::Key_Return);
    }
    // The run time the watering library gives the window's plan and survey, in words.
    QString expectedRunTime(const SurveyWindow& window) const {
        const survey::Summary& summary = window.model()->analysis().summary;
        watering::Inputs inputs{watering::Flow{*summary.mean_L_hr, watering::FlowUnit::L_hr},
                                summary.du_lq, window.model()->wateringPlan().value()};
        const watering::Result result = watering::compute(inputs);
        if (!result.outputs.run_minutes) {
            return {};
        }
        return QStringLiteral("Run ") +
               QString::fromStdString(watering::duration_text(
                   *result.outputs.run_minutes, QLocale().decimalPoint().toStdString())) +
               QStringLiteral(" each day");
    }
    void writeFile(const QString& name, const QByteArray& content) const {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

private slots:
    void initTestCase() {
        // The window's catalogues as the program loads them: English's plural forms.
        loadTranslations(*QCoreApplication::instance());
        QStandardPaths::setTestModeEnabled(true);
        QApplication::setOrganizationName(QStringLiteral("Rivulox"));
        QApplication::setApplicationName(QStringLiteral("rivulox-survey-test"));
        QSettings().clear();
        QDir(SurveyWindow::recoveryFolder()).removeRecursively(); // left by an earlier run
        const QByteArray expected = qgetenv("RIVULOX_EXPECTED_SEPARATOR");
        if (!expected.isEmpty()) {
            QCOMPARE(QLocale().decimalPoint(), QString::fromLatin1(expected));
        }
    }

    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
        QSettings().clear();
        newWindow();
        window_->show();
        if (qEnvironmentVariableIsSet("RIVULOX_SURVEY_SCREENSHOT")) {
            // On an X server without a window manager nothing becomes active.
            QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
            return;
        }
        QApplication::setActiveWindow(window_.get());
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }

    void cleanup() {
        if (window_ && window_->isWindowModified()) {
            // Leave without the prompt.
            window_->model()->undoStack()->setClean();
        }
        window_.reset();
    }

    void newSurveyWaitsInTheFirstTimeCell() {
        QCOMPARE(table()->currentIndex(), model()->index(0, SurveyModel::Seconds));
        QCOMPARE(QApplication::focusWidget(), table());
        QCOMPARE(cell(0, SurveyModel::Entry), QStringLiteral("1/4 cup"));
        QVERIFY(window_->windowTitle().contains(QStringLiteral("untitled")));
        QVERIFY(!window_->isWindowModified());
        // The default container offers the calculator's, its default first.
        QComboBox* containers = detailsBoxes().containerCombo;
        QCOMPARE(containers->count(), static_cast<int>(flow::container_texts.size()));
        for (int i = 0; i < containers->count(); ++i) {
            QCOMPARE(containers->itemText(i),
                     QString::fromUtf8(flow::container_texts[static_cast<std::size_t>(i)]));
        }
        QCOMPARE(containers->currentText(), QString::fromUtf8(survey::default_container));
    }

    // The container box shows the containers' names translated; the survey keeps the
    // name the file and the calculation know, picked or typed as shown.
    void translatedContainerIsKeptByItsOwnName() {
        RenamingTranslator renaming;
        QCoreApplication::installTranslator(&renaming);
        const auto removed =
            qScopeGuard([&renaming] { QCoreApplication::removeTranslator(&renaming); });
        SurveyModel model;
        SurveyDetailsForm form;
        form.setModel(&model);
        QComboBox* containers = form.ui().containerCombo;
        QCOMPARE(containers->itemText(4), QStringLiteral("1 taza"));

        containers->setEditText(QStringLiteral("1 taza"));
        emit containers->lineEdit()->editingFinished();
        QCOMPARE(model.header().method.container, std::string("1 cup"));
        QCOMPARE(containers->currentText(), QStringLiteral("1 taza"));
    }

    void eighteenTimesGiveTheSummaryAndFlags() {
        typeTimes(eighteenTimes);
        QCOMPARE(model()->readingCount(), 18);
        // Enter after the last time leaves the cursor in the new row's time cell.
        QCOMPARE(table()->currentIndex(), model()->index(18, SurveyModel::Seconds));
        QCOMPARE(cell(0, SurveyModel::GalHr), localised("1.88"));
        QCOMPARE(cell(12, SurveyModel::LHr), localised("4.73"));
        QCOMPARE(cell(14, SurveyModel::PercentOfMean), localised("127.2"));

        const Ui::SurveySummaryView& ui = summaryLabels();
        QCOMPARE(ui.verdict->text(), localised("DU_lq 87.3 % \u2014 good"));
        QVERIFY(ui.lowQuarter->text().contains(QStringLiteral("the 5 lowest of 18")));
        QCOMPARE(ui.count->text(), QStringLiteral("18"));
        QCOMPARE(ui.mean->text(), localised("1.84 gal/hr (6.97 L/hr)"));
        QCOMPARE(ui.lowest->text(), localised("1.25 gal/hr (4.73 L/hr)"));
        QCOMPARE(ui.highest->text(), localised("2.34 gal/hr (8.87 L/hr)"));
        QCOMPARE(ui.cv->text(), localised("0.123"));
        QCOMPARE(ui.us->text(), localised("87.7 %"));
        QCOMPARE(ui.cu->text(), localised("92.8 %"));
        QCOMPARE(ui.lowCount->text(), QStringLiteral("2"));
        QCOMPARE(ui.highCount->text(), QStringLiteral("1"));
        QCOMPARE(ui.meanRated->text(), QStringLiteral("not defined"));
        // No container chosen: the default, said as the companion says it.
        QVERIFY2(ui.notes->text().contains(QStringLiteral("default container 1/4 cup")),
                 qPrintable(ui.notes->text()));
        QCOMPARE(
            ui.toLookAt->text(),
            QStringLiteral("Emitters to look at (%% of the mean): \u2068#13\u2069 68 %% \u00b7 "
                           "\u2068#8\u2069 76 %%; high: \u2068#15\u2069 127 %%")
                .replace(QStringLiteral("%%"), QStringLiteral("%")));
        // The screen reader hears the figure with its caption and its units in words.
        QCOMPARE(QAccessible::queryAccessibleInterface(ui.mean)->text(QAccessible::Name),
                 localised("Mean flow, 1.84 gallons per hour (6.97 litres per hour)"));

        for (int row = 0; row < 18; ++row) {
            const QString expected = row == 7 || row == 12 ? "low" : row == 14 ? "high" : "";
            QCOMPARE(cell(row, SurveyModel::FlagColumn), expected);
            // A flag is marked by more than its colour: its word and an icon.
            const bool marked =
                !model()
                     ->data(model()->index(row, SurveyModel::FlagColumn), Qt::DecorationRole)
                     .isNull();
            QCOMPARE(marked, !expected.isEmpty());
        }
        // The chart follows: the low and high bars in their own sets, lines at the means.
        const SurveyChart* chart = window_->ui().chart;
        QCOMPARE(chart->barCount(), 18);
        QCOMPARE(chart->bar(SurveyChart::Low, 7),
                 model()->analysis().readings[7].flow_gal_hr.value());
        QCOMPARE(chart->bar(SurveyChart::Normal, 7), 0.0);
        QCOMPARE(chart->bar(SurveyChart::High, 14),
                 model()->analysis().readings[14].flow_gal_hr.value());
        QCOMPARE(chart->bar(SurveyChart::Normal, 0),
                 model()->analysis().readings[0].flow_gal_hr.value());
        QVERIFY(window_->ui().chart->meanLine()->isVisible());
        QVERIFY(!window_->ui().chart->ratedLine()->isVisible());
        QVERIFY(window_->isWindowModified());
    }

    // What a person types into the new row, "\t" for Tab and "\b" for Shift+Tab, makes
    // one reading: the cursor stays on the reading it is typing.
    void tabStaysInTheNewReading_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("emitter");
        QTest::addColumn<QString>("seconds");
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("clicked");
        QTest::newRow("label, Tab, time") << int(SurveyModel::Emitter) << "A1\t30\n"
                                          << "A1"
                                          << "30"
                                          << "" << false;
        QTest::newRow("time, Shift+Tab, label") << int(SurveyModel::Seconds) << "31\bB2\n"
                                                << "B2"
                                                << "31"
                                                << "" << false;
        QTest::newRow("Shift+Tab wraps to the note") << int(SurveyModel::Emitter) << "C3\bwet\n"
                                                     << "C3"
                                                     << ""
                                                     << "wet" << false;
        QTest::newRow("label, Tab, Tab past the container, note")
            << int(SurveyModel::Emitter) << "D4\t32\t\tleaks\n"
            << "D4"
            << "32"
            << "leaks" << false;
        // A click selects a cell without opening it: Tab and Shift+Tab still go through
        // the row, never swallowed, so the next text lands in the cell they reach.
        QTest::newRow("clicked time, Shift+Tab, label") << int(SurveyModel::Seconds) << "\bE5\t33\n"
                                                        << "E5"
                                                        << "33"
                                                        << "" << true;
        QTest::newRow("clicked label, Tab, time") << int(SurveyModel::Emitter) << "\t34\bF6\n"
                                                  << "F6"
                                                  << "34"
                                                  << "" << true;
        QTest::newRow("clicked note, Shift+Tab twice past the container, time")
            << int(SurveyModel::Note) << "\b\b35\n"
            << ""
            << "35"
            << "" << true;
        QTest::newRow("label typed, note clicked, Shift+Tab twice, time")
            << int(SurveyModel::Emitter) << "G7@\b\b36\n"
            << "G7"
            << "36"
            << "" << false;
    }
    void tabStaysInTheNewReading() {
        QFETCH(int, column);
        QFETCH(QString, keys);
        QFETCH(bool, clicked);
        if (clicked) {
            table()->setCurrentIndex(model()->index(0, SurveyModel::Seconds));
            const QRect place = table()->visualRect(model()->index(0, column));
            QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, place.center());
            QCOMPARE(table()->currentIndex(), model()->index(0, column));
            QVERIFY(table()->indexWidget(table()->currentIndex()) == nullptr); // not open
        } else {
            table()->setCurrentIndex(model()->index(0, column));
        }
        for (const QChar key : keys) {
            if (key == QLatin1Char('\t')) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            } else if (key == QLatin1Char('\b')) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            } else if (key == QLatin1Char('\n')) {
                pressEnter();
            } else if (key == QLatin1Char('@')) {
                const QRect place = table()->visualRect(model()->index(0, SurveyModel::Note));
                QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, place.center());
            } else {
                typeKeys(key);
            }
            QApplication::processEvents();
        }
        QCOMPARE(model()->readingCount(), 1);
        QTEST(cell(0, SurveyModel::Emitter), "emitter");
        QTEST(cell(0, SurveyModel::Seconds), "seconds");
        QTEST(cell(0, SurveyModel::Note), "note");
        QCOMPARE(table()->currentIndex(), model()->index(1, SurveyModel::Seconds));
    }

    // A reading typed from the keyboard into the new row: Shift+Tab to the label, Tab to
    // the time, Enter to the next reading.
    void typeReading(const QString& label, const QString& time) {
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        typeKeys(label);
        press(Qt::Key_Tab);
        typeKeys(localised(time));
        pressEnter();
    }

    // After Exclude, Did Not Fill, the import question and a warning box, the keys go on
    // into the readings table where they left it: once, the labels typed after Exclude's
    // dialog went into the Watering time part's "Longest cycle" box and were lost.
    void keyboardGoesThroughDialogsAndBackToTheTable() {
        writeFile(QStringLiteral("three.csv"), "emitter,seconds\nB1,30\nB2,31\nB3,29\n");
        table()->setFocus();
        for (const QString& label :
             {QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3")}) {
            typeReading(label, QStringLiteral("30"));
        }
        // The window may become active a moment after the dialog closes, as a person sees.
        const auto inTheTable = [this](int row) {
            QTRY_VERIFY2_WITH_TIMEOUT(QApplication::focusWidget() == table(),
                                      QApplication::focusWidget() != nullptr
                                          ? QApplication::focusWidget()->metaObject()->className()
                                          : "no focus",
                                      2000);
            QCOMPARE(table()->currentIndex(), model()->index(row, SurveyModel::Seconds));
        };

        // Exclude A3, its reason typed and Enter.
        press(Qt::Key_Up);
        onNextDialog([] {
            typeKeys(QStringLiteral("cup knocked over"));
            press(Qt::Key_Return);
        });
        press(Qt::Key_E, Qt::ControlModifier);
        inTheTable(2);
        if (QTest::currentTestFailed()) {
            return;
        }
        QCOMPARE(model()->survey().readings[2].excluded, "cup knocked over");
        press(Qt::Key_Down);
        typeReading(QStringLiteral("A4"), QStringLiteral("31"));

        // A4 did not fill: the dialog's figures taken with Enter.
        press(Qt::Key_Up);
        onNextDialog([] { press(Qt::Key_Return); });
        press(Qt::Key_D, Qt::ControlModifier);
        QVERIFY(!model()->survey().readings[3].filled);
        inTheTable(4);
        if (QTest::currentTestFailed()) {
            return;
        }
        typeReading(QStringLiteral("A5"), QStringLiteral("29"));

        // The import question answered with its mnemonic, and on after the readings added.
        onNextDialog([] { press(Qt::Key_A, Qt::AltModifier); });
        QVERIFY(window_->importCsv(path(QStringLiteral("three.csv"))));
        QCOMPARE(model()->readingCount(), 8);
        inTheTable(5);
        if (QTest::currentTestFailed()) {
            return;
        }
        for (int row = 5; row < 8; ++row) {
            press(Qt::Key_Down);
        }
        typeReading(QStringLiteral("A6"), QStringLiteral("30"));

        // A warning box, closed with Enter.
        onNextDialog([] { press(Qt::Key_Return); });
        QVERIFY(!window_->loadFile(path(QStringLiteral("missing.rivulox-survey"))));
        inTheTable(9);
        if (QTest::currentTestFailed()) {
            return;
        }
        typeReading(QStringLiteral("A7"), QStringLiteral("32"));

        const QStringList labels = {"A1", "A2", "A3", "A4", "A5", "B1", "B2", "B3", "A6", "A7"};
        QCOMPARE(model()->readingCount(), int(labels.size()));
        for (int row = 0; row < labels.size(); ++row) {
            QCOMPARE(cell(row, SurveyModel::Emitter), labels[row]);
        }
        QCOMPARE(window_->ui().watering->box(watering::Field::max_cycle)->text(), QString());
    }

    void eachMeaningHasItsColourInChartLegendAndTable() {
        // The seven meanings, seven colours.
        QSet<QRgb> colours;
        for (const Meaning meaning : allMeanings) {
            colours.insert(meaningColour(meaning).rgb());
            QCOMPARE(window_->ui().chart->legendColour(meaning), meaningColour(meaning));
        }
        QCOMPARE(colours.size(), qsizetype(allMeanings.size()));

        // Labelled readings: a low one, a high one, a dry cup (0 mL) and one excluded.
        QString block;
        for (int i = 0; i < eighteenTimes.size(); ++i) {
            block += QStringLiteral("L%1-E%2\t%3\t%4\n")
                         .arg(i / 6 + 1)
                         .arg(i % 6 + 1)
                         .arg(i == 2 ? QStringLiteral("0") : QString())
                         .arg(eighteenTimes[i]);
        }
        table()->setCurrentIndex(model()->index(0, SurveyModel::Emitter));
        QApplication::clipboard()->setText(block);
        window_->ui().actionPaste->trigger();
        survey::Survey changed = model()->survey();
        changed.readings[4].excluded = QStringLiteral("cup knocked over").toStdString();
        model()->resetSurvey(changed);

        const SurveyChart* chart = window_->ui().chart;
        const std::vector<std::pair<int, std::optional<Meaning>>> marks{{0, Meaning::Reading},
                                                                        {2, Meaning::NoFlow},
                                                                        {4, std::nullopt},
                                                                        {12, Meaning::Low},
                                                                        {14, Meaning::High}};
        for (const auto& [row, meaning] : marks) {
            QCOMPARE(chart->mark(row), meaning);
            const QModelIndex flag = model()->index(row, SurveyModel::FlagColumn);
            if (meaning && *meaning != Meaning::Reading) {
                QCOMPARE(flag.data(Qt::DecorationRole).value<QColor>(), meaningColour(*meaning));
                QCOMPARE(flag.data(Qt::BackgroundRole).value<QBrush>().color(),
                         meaningTint(*meaning));
            }
        }
        QCOMPARE(model()->index(12, SurveyModel::FlagColumn).data(Qt::ToolTipRole).toString(),
                 localised("72 % of the mean, below 85 %"));
        QCOMPARE(
            chart->readingToolTip(12),
            localised("\u2068L3-E1\u2069: 1.25 gal/hr (4.73 L/hr), low: 72 % of the mean, below "
                      "85 %"));
        QCOMPARE(chart->readingToolTip(4), QString()); // a gap
        // 18 readings: the axis names them by their labels, every n-th where the chart is
        // too narrow for all (survey_chart_test.cpp).
        const QStringList labels = chart->axisLabels();
        QVERIFY(!labels.isEmpty());
        const qsizetype step = (18 + labels.size() - 1) / labels.size();
        for (qsizetype k = 0; k < labels.size(); ++k) {
            QCOMPARE(labels[k], QString::fromStdString(
                                    model()->survey().readings[std::size_t(k * step)].emitter));
        }
    }

    void guideOpensAndAboutGivesTheVersion() {
        window_->ui().actionSurveyGuide->trigger();
        auto* guide = window_->findChild<QTextBrowser*>();
        QVERIFY(guide != nullptr && guide->isVisible());
        const QString text = guide->toPlainText();
        QVERIFY2(text.contains(QStringLiteral("Did Not Fill")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("11.24 gal/hr")));
        // The low quarter as the library counts it, and how the watering time is worked.
        QVERIFY2(text.contains(QStringLiteral("\u2308n/4\u2309 lowest")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("\nWatering time\n")), qPrintable(text));

        SeenBox seen;
        answerNextBox(seen, QMessageBox::Ok);
        window_->ui().actionAbout->trigger();
        QCOMPARE(seen.count, 1);
        QVERIFY2(seen.text.contains(QStringLiteral(RIVULOX_VERSION_TEXT)), qPrintable(seen.text));
    }

    void aCellThatCannotBeUsedSaysWhy_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("reason");
        QTest::newRow("seconds that are no number") << int(SurveyModel::Seconds) << "1m20"
                                                    << "\"1m20\" is not a number of seconds";
        QTest::newRow("zero seconds") << int(SurveyModel::Seconds) << "0"
                                      << "record an emitter that gave no water as did not fill";
        QTest::newRow("a container of no size") << int(SurveyModel::Entry) << "mug"
                                                << "\"mug\" is not a container";
    }
    void aCellThatCannotBeUsedSaysWhy() {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, reason);
        typeTimes({"30", "31"});
        table()->setCurrentIndex(model()->index(0, column));
        typeKeys(typed);
        pressEnter();
        const QModelIndex bad = model()->index(0, column);
        QCOMPARE(bad.data(Qt::DisplayRole).toString(), typed);
        QVERIFY2(bad.data(Qt::ToolTipRole).toString().contains(reason),
                 qPrintable(bad.data(Qt::ToolTipRole).toString()));
        QVERIFY(!bad.data(Qt::DecorationRole).isNull());
        QVERIFY(!bad.data(Qt::BackgroundRole).isNull());
        QCOMPARE(cell(0, SurveyModel::FlagColumn), QStringLiteral("not usable"));
        QCOMPARE(summaryLabels().count->text(), QStringLiteral("1, 1 not usable"));
        // Nothing typed is lost: the text survives a save and an open.
        QVERIFY(window_->saveFile(path("bad.rivulox-survey")));
        QVERIFY(window_->loadFile(path("bad.rivulox-survey")));
        QCOMPARE(model()->index(0, column).data(Qt::DisplayRole).toString(), typed);
    }

    void pastedBlockLandsAtTheCursor_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("block");
        QTest::addColumn<QStringList>("emitters");
        QTest::addColumn<QStringList>("seconds");
        QTest::newRow("times at the time cell")
            << 0 << int(SurveyModel::Seconds) << "20\n21.5\n22\n"
            << QStringList{"", "", ""} << QStringList{"20", "21.5", "22"};
        QTest::newRow("no header, from the emitter column")
            << 0 << int(SurveyModel::Emitter) << "A1\t\t20\r\nA2\t1/2 cup\t21\r\n"
            << QStringList{"A1", "A2"} << QStringList{"20", "21"};
        QTest::newRow("header with the file's names, in its own order")
            << 0 << int(SurveyModel::Seconds) << "seconds\tEMITTER\tgal_hr\n20\tA1\t9\n21\tA2\t9\n"
            << QStringList{"A1", "A2"} << QStringList{"20", "21"};
        QTest::newRow("header with the table's captions")
            << 0 << int(SurveyModel::Emitter) << "Emitter\tSeconds\nB1\t25\n"
            << QStringList{"B1"} << QStringList{"25"};
        QTest::newRow("over the second reading, past the end")
            << 1 << int(SurveyModel::Seconds) << "40\n41\n42" << QStringList{"", "", "", ""}
            << QStringList{"30", "40", "41", "42"};
        QTest::newRow("a quoted cell with a tab")
            << 0 << int(SurveyModel::Emitter) << "\"lateral\t3\"\t\t20\n"
            << QStringList{"lateral\t3"} << QStringList{"20"};
    }
    void pastedBlockLandsAtTheCursor() {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, block);
        QFETCH(QStringList, emitters);
        QFETCH(QStringList, seconds);
        if (row > 0) {
            typeTimes({"30", "31"});
        }
        table()->setCurrentIndex(model()->index(row, column));
        QApplication::clipboard()->setText(localised(block));
        window_->ui().actionPaste->trigger();
        QCOMPARE(model()->readingCount(), emitters.size());
        for (int i = 0; i < emitters.size(); ++i) {
            QCOMPARE(cell(i, SurveyModel::Emitter), emitters[i]);
            QCOMPARE(cell(i, SurveyModel::Seconds), localised(seconds[i]));
        }
        // One paste, one step back.
        window_->model()->undoStack()->undo();
        QCOMPARE(model()->readingCount(), row > 0 ? 2 : 0);
    }

    void copyGivesThePastedFormBack() {
        const QString block = localised("A1\t\t20.5\nA2\t1/2 cup\t21\n\"x\ty\"\t250\t22\n");
        table()->setCurrentIndex(model()->index(0, SurveyModel::Emitter));
        QApplication::clipboard()->setText(block);
        window_->ui().actionPaste->trigger();
        table()->selectionModel()->select(QItemSelection(model()->index(0, SurveyModel::Emitter),
                                                         model()->index(2, SurveyModel::Seconds)),
                                          QItemSelectionModel::ClearAndSelect);
        QApplication::clipboard()->clear();
        QTest::keySequence(table(), QKeySequence::Copy);
        QCOMPARE(QApplication::clipboard()->text(), block);
    }

    // A 0 typed as a time says how to record an emitter that gave no water; Edit > Did
    // Not Fill records it, counted as a zero flow, and undoes as one step.
    void didNotFillRecordsAnEmitterThatGaveNoWater() {
        QStringList times = eighteenTimes;
        times[1] = QStringLiteral("0");
        typeTimes(times);
        const QModelIndex zero = model()->index(1, SurveyModel::Seconds);
        QVERIFY2(zero.data(Qt::ToolTipRole).toString().contains(QStringLiteral("Did Not Fill")),
                 qPrintable(zero.data(Qt::ToolTipRole).toString()));
        QCOMPARE(model()->analysis().summary.unusable_count, 1U);
        QVERIFY2(summaryLabels().verdict->text().contains(
                     QStringLiteral("provisional: 1 reading not usable")),
                 qPrintable(summaryLabels().verdict->text()));

        // On the reading, the action is one key away.
        table()->setCurrentIndex(zero);
        bool okWhenEmpty = true;
        QTimer::singleShot(0, [&okWhenEmpty] {
            auto* dialog = qobject_cast<DidNotFillDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            QCOMPARE(dialog->secondsBox()->text(), QStringLiteral("300"));
            QCOMPARE(dialog->caughtBox()->text(), QStringLiteral("0"));
            dialog->secondsBox()->clear();
            okWhenEmpty = dialog->okButton()->isEnabled();
            dialog->secondsBox()->setText(QStringLiteral("300"));
            QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        });
        QTest::keySequence(window_.get(), QKeySequence(QStringLiteral("Ctrl+D")));
        QVERIFY(!okWhenEmpty);
        QCOMPARE(cell(1, SurveyModel::Entry), QStringLiteral("did not fill \u2014 0 mL in 300 s"));
        const survey::Summary& summary = model()->analysis().summary;
        QCOMPARE(summary.count, 18U);
        QCOMPARE(summary.no_flow_count, 1U);
        QCOMPARE(summary.unusable_count, 0U);
        QCOMPARE(model()->analysis().readings[1].flag, survey::Flag::low);
        QVERIFY2(summaryLabels().count->text().contains(QStringLiteral("1 emitter gave no water")),
                 qPrintable(summaryLabels().count->text()));
        QVERIFY(!summaryLabels().verdict->text().contains(QStringLiteral("provisional")));
        QCOMPARE(model()->undoStack()->undoText(), QStringLiteral("Did Not Fill, Reading 2"));
        model()->undoStack()->undo();
        QCOMPARE(cell(1, SurveyModel::Seconds), QStringLiteral("0"));
        QCOMPARE(model()->analysis().summary.no_flow_count, 0U);
    }

    // With the catch method, Edit > Did Not Fill is there too (it was disabled, though
    // the guide sends the user to it): it asks the mL caught with the catch time as the
    // time waited. Typing 0 mL stays a dry reading, and a CSV row that did not fill takes
    // the catch time, not the give-up time.
    void didNotFillWithTheCatchMethod() {
        QComboBox* method = detailsBoxes().methodCombo;
        method->setCurrentIndex(1);
        emit method->activated(1);
        detailsBoxes().catchSecondsEdit->setText(QStringLiteral("120"));
        emit detailsBoxes().catchSecondsEdit->editingFinished();
        QCOMPARE(model()->survey().method.seconds, 120.0);
        QVERIFY(window_->ui().actionDidNotFill->isEnabled());

        table()->setFocus();
        table()->setCurrentIndex(model()->index(0, model()->entryColumn()));
        typeTimes({"40", "0", "41"});
        QCOMPARE(model()->analysis().summary.no_flow_count, 1U); // typed 0 mL: dry
        QCOMPARE(model()->analysis().summary.unusable_count, 0U);

        QString waited;
        QString caught;
        const auto answer = [&waited, &caught](const QString& ml) {
            onNextDialog([&waited, &caught, ml] {
                auto* dialog = qobject_cast<DidNotFillDialog*>(QApplication::activeModalWidget());
                QVERIFY(dialog != nullptr);
                waited = dialog->secondsBox()->text();
                caught = dialog->caughtBox()->text();
                dialog->caughtBox()->setText(ml);
                QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
            });
        };
        // A reading of 41 mL that did not fill after all gave 5.
        table()->setCurrentIndex(model()->index(2, SurveyModel::Entry));
        answer(QStringLiteral("5"));
        press(Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(waited, QStringLiteral("120"));
        QCOMPARE(caught, QStringLiteral("41"));
        const survey::Reading& dribble = model()->survey().readings[2];
        QVERIFY(!dribble.filled);
        QCOMPARE(dribble.volume_ml, 5.0);
        QCOMPARE(dribble.seconds, std::nullopt); // the catch time
        QCOMPARE(cell(2, SurveyModel::Entry), localised("did not fill \u2014 5 mL in 120 s"));
        QCOMPARE(model()->analysis().readings[2].flow_L_hr, 0.15);
        // The new row: a dry cup.
        QCOMPARE(table()->currentIndex(), model()->index(3, SurveyModel::Entry));
        answer(QStringLiteral("0"));
        press(Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(caught, QStringLiteral("0"));
        QCOMPARE(model()->readingCount(), 4);
        QCOMPARE(model()->analysis().summary.no_flow_count, 2U);

        writeFile(QStringLiteral("dribble.csv"), "emitter,volume_ml,seconds,filled\nA9,5,,no\n");
        onNextDialog([] { press(Qt::Key_A, Qt::AltModifier); });
        QVERIFY(window_->importCsv(path(QStringLiteral("dribble.csv"))));
        QCOMPARE(model()->readingCount(), 5);
        QCOMPARE(model()->analysis().readings[4].flow_L_hr, 0.15);
        QCOMPARE(cell(4, SurveyModel::Entry), localised("did not fill \u2014 5 mL in 120 s"));
    }

    // The figures that must agree, in words: a mismatch shows which.
    QString figures() const {
        const survey::Summary& summary = model()->analysis().summary;
        return QStringLiteral("%1 used, %2 excluded, %3 not usable, %4 no water, DU_lq %5, "
                              "CV %6, mean %7 L/hr")
            .arg(summary.count)
            .arg(summary.excluded_count)
            .arg(summary.unusable_count)
            .arg(summary.no_flow_count)
            .arg(summary.du_lq.value_or(-1), 0, 'g', 15)
            .arg(summary.cv.value_or(-1), 0, 'g', 15)
            .arg(summary.mean_L_hr.value_or(-1), 0, 'g', 15);
    }

    // The 36-emitter zone surveyed in the field (4 laterals of 9: a dead emitter, two
    // partial clogs, a knocked-over cup) gives the same figures typed, pasted from a
    // spreadsheet, imported, and copied into a new survey, the dead emitter counted.
    void fieldZoneAgreesTypedPastedImportedAndCopied() {
        QFile file(QStringLiteral(RIVULOX_SURVEY_DATA "/zone36.csv"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString csv = QString::fromUtf8(file.readAll());

        QVERIFY(window_->importCsv(file.fileName()));
        QCOMPARE(model()->readingCount(), 36);
        const QString imported = figures();
        QVERIFY2(
            imported.startsWith(QStringLiteral("35 used, 1 excluded, 0 not usable, 1 no water, "
                                               "DU_lq 79.70240029491")),
            qPrintable(imported));
        QVERIFY2(summaryLabels().verdict->text().contains(localised("79.7")),
                 qPrintable(summaryLabels().verdict->text()));
        QVERIFY(summaryLabels().count->text().contains(QStringLiteral("1 emitter gave no water")));

        // Copied whole, pasted into a new survey.
        table()->selectAll();
        window_->ui().actionCopy->trigger();
        const QString copied = QApplication::clipboard()->text();
        QVERIFY(copied.startsWith(QStringLiteral("Emitter\t")));
        QCOMPARE(copied.count(QLatin1Char('\n')), 37); // a header and 36 readings, no new row
        model()->undoStack()->setClean();
        window_->ui().actionNew->trigger();
        table()->setCurrentIndex(model()->index(0, SurveyModel::Seconds));
        window_->ui().actionPaste->trigger();
        QCOMPARE(model()->readingCount(), 36);
        QCOMPARE(figures(), imported);
        QCOMPARE(model()->survey().readings[7].excluded, std::string("cup knocked over"));

        // Pasted from a spreadsheet with the file's header, in the user's separator.
        model()->undoStack()->setClean();
        window_->ui().actionNew->trigger();
        table()->setCurrentIndex(model()->index(0, SurveyModel::Emitter));
        QApplication::clipboard()->setText(
            localised(QString(csv).replace(QLatin1Char(','), QLatin1Char('\t'))));
        window_->ui().actionPaste->trigger();
        QCOMPARE(figures(), imported);

        // Typed: label, Tab, time, Enter; the dead emitter with Did Not Fill, the knocked
        // cup excluded with its reason.
        model()->undoStack()->setClean();
        window_->ui().actionNew->trigger();
        QApplication::setActiveWindow(window_.get());
        const QStringList lines = csv.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(1);
        for (const QString& line : lines) {
            const QStringList cells = line.trimmed().split(QLatin1Char(','));
            // A closed dialog may leave no window active, and so no keyboard focus.
            QApplication::setActiveWindow(window_.get());
            table()->setFocus();
            table()->setCurrentIndex(model()->index(model()->readingCount(), SurveyModel::Emitter));
            typeKeys(cells[0]);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            const bool dead = cells[2] == QLatin1String("no");
            if (!cells[1].isEmpty() && !dead) {
                typeKeys(localised(cells[1]));
            }
            pressEnter();
            const int row = model()->readingCount() - 1;
            table()->setCurrentIndex(model()->index(row, SurveyModel::Seconds));
            if (dead) {
                QTimer::singleShot(0, [] {
                    auto* dialog =
                        qobject_cast<DidNotFillDialog*>(QApplication::activeModalWidget());
                    QVERIFY(dialog != nullptr);
                    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
                });
                QTest::keySequence(window_.get(), QKeySequence(QStringLiteral("Ctrl+D")));
            }
            if (!cells[4].isEmpty()) {
                QTimer::singleShot(0, [reason = cells[4]] {
                    QWidget* dialog = QApplication::activeModalWidget();
                    QVERIFY(dialog != nullptr);
                    dialog->findChild<QLineEdit*>()->setText(reason);
                    QTest::mouseClick(
                        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                        Qt::LeftButton);
                });
                window_->ui().actionExclude->trigger();
            }
        }
        QCOMPARE(model()->readingCount(), 36);
        QCOMPARE(figures(), imported);
    }

    // A header's column of nothing is named in one message; the rest is pasted.
    void pasteNamesTheColumnsItCannotPlace() {
        QApplication::clipboard()->setText(
            QStringLiteral("Emitter\tTime (s)\tComment\tSECONDS\nA1\t9\tdry\t30\n"));
        table()->setCurrentIndex(model()->index(0, SurveyModel::Emitter));
        window_->ui().actionPaste->trigger();
        QCOMPARE(model()->readingCount(), 1);
        QCOMPARE(cell(0, SurveyModel::Seconds), QStringLiteral("30"));
        const QString said = window_->statusBar()->currentMessage();
        QVERIFY2(said.contains(QStringLiteral("\"\u2068Time (s)\u2069\"")) &&
                     said.contains(QStringLiteral("\"\u2068Comment\u2069\"")),
                 qPrintable(said));
    }

    void undoAndRedoEveryChange() {
        typeTimes({"30", "31", "29"});
        table()->setCurrentIndex(model()->index(1, SurveyModel::Seconds));
        typeKeys(localised("45.5"));
        pressEnter();
        QCOMPARE(cell(1, SurveyModel::Seconds), localised("45.5"));
        QUndoStack* stack = model()->undoStack();
        QCOMPARE(stack->undoText(), QStringLiteral("Edit Reading 2"));
        const QString verdictAfter = summaryLabels().verdict->text();

        QTest::keySequence(window_.get(), QKeySequence::Undo);
        QCOMPARE(cell(1, SurveyModel::Seconds), QStringLiteral("31"));
        QTest::keySequence(window_.get(), QKeySequence::Redo);
        QCOMPARE(cell(1, SurveyModel::Seconds), localised("45.5"));
        QCOMPARE(summaryLabels().verdict->text(), verdictAfter);

        // Delete empties the selected cells, as in a spreadsheet, and undoes as one step.
        table()->setFocus();
        table()->selectionModel()->select(QItemSelection(model()->index(0, SurveyModel::Seconds),
                                                         model()->index(1, SurveyModel::Seconds)),
                                          QItemSelectionModel::ClearAndSelect);
        QTest::keyClick(table(), Qt::Key_Delete);
        QCOMPARE(model()->readingCount(), 3);
        QCOMPARE(cell(0, SurveyModel::Seconds), QString());
        QCOMPARE(cell(1, SurveyModel::Seconds), QString());
        QCOMPARE(stack->undoText(), QStringLiteral("Clear Cells"));
        stack->undo();
        QCOMPARE(cell(0, SurveyModel::Seconds), QStringLiteral("30"));
        QCOMPARE(cell(1, SurveyModel::Seconds), localised("45.5"));

        // Insert, delete, exclude and a details change each undo as one step.
        table()->setCurrentIndex(model()->index(1, SurveyModel::Seconds));
        window_->ui().actionInsertReading->trigger();
        QCOMPARE(model()->readingCount(), 4);
        QCOMPARE(cell(1, SurveyModel::Seconds), QString());
        stack->undo();
        QCOMPARE(model()->readingCount(), 3);

        table()->selectionModel()->select(
            QItemSelection(model()->index(0, 0), model()->index(1, 0)),
            QItemSelectionModel::ClearAndSelect);
        window_->ui().actionDeleteReadings->trigger();
        QCOMPARE(model()->readingCount(), 1);
        QCOMPARE(cell(0, SurveyModel::Seconds), QStringLiteral("29"));
        stack->undo();
        QCOMPARE(model()->readingCount(), 3);
        QCOMPARE(cell(1, SurveyModel::Seconds), localised("45.5"));

        table()->setCurrentIndex(model()->index(2, SurveyModel::Seconds));
        const QString flag = cell(2, SurveyModel::FlagColumn);
        // An exclusion needs its reason: OK waits for one.
        bool okWithoutReason = true;
        QTimer::singleShot(0, [&okWithoutReason] {
            QWidget* dialog = QApplication::activeModalWidget();
            QVERIFY(dialog != nullptr);
            auto* reason = dialog->findChild<QLineEdit*>();
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            QVERIFY(reason != nullptr && buttons != nullptr);
            QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
            QTest::keyClicks(reason, QStringLiteral("  "));
            okWithoutReason = ok->isEnabled();
            reason->setText(QStringLiteral("cup knocked over"));
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        window_->ui().actionExclude->trigger();
        QVERIFY(!okWithoutReason);
        QCOMPARE(cell(2, SurveyModel::FlagColumn),
                 QStringLiteral("excluded: \u2068cup knocked over\u2069"));
        QVERIFY(summaryLabels().count->text().contains(QStringLiteral("1 excluded")));
        stack->undo();
        QCOMPARE(cell(2, SurveyModel::FlagColumn), flag);

        QLineEdit* name = detailsBoxes().nameEdit;
        name->setFocus();
        QTest::keyClicks(name, QStringLiteral("North block"));
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(model()->survey().details.name, std::string("North block"));
        stack->undo();
        QCOMPARE(model()->survey().details.name, std::string());
        QCOMPARE(name->text(), QString());

        // Back to the start, the survey is as it was: nothing to save.
        while (stack->canUndo()) {
            stack->undo();
        }
        QCOMPARE(model()->readingCount(), 0);
        QVERIFY(!window_->isWindowModified());
    }

    void methodChangeMovesTheEntryColumn() {
        QComboBox* method = detailsBoxes().methodCombo;
        method->setCurrentIndex(1);
        emit method->activated(1);
        QCOMPARE(model()->survey().method.kind, survey::MethodKind::catch_);
        QCOMPARE(
            model()->headerData(SurveyModel::Entry, Qt::Horizontal, Qt::DisplayRole).toString(),
            QStringLiteral("mL caught"));
        QVERIFY(detailsBoxes().catchSecondsEdit->isVisibleTo(window_.get()));
        QVERIFY(!detailsBoxes().containerCombo->isVisibleTo(window_.get()));
        table()->setFocus();
        table()->setCurrentIndex(model()->index(0, SurveyModel::Entry));
        for (const char* ml : {"120", "118", "60"}) {
            typeKeys(QString::fromLatin1(ml));
            pressEnter();
        }
        QCOMPARE(table()->currentIndex(), model()->index(3, SurveyModel::Entry));
        QCOMPARE(cell(0, SurveyModel::Seconds), QStringLiteral("60")); // the default catch time
        QCOMPARE(cell(0, SurveyModel::LHr), localised("7.20"));
        // The next new survey starts with the method last used.
        QCOMPARE(QSettings().value(QStringLiteral("method")).toString(), QStringLiteral("catch"));
    }

    // A rated flow of 1e-320 gal/hr was taken (any number above 0), and the summary read
    // "not defined \u2014 poor": the box holds an emitter's rated flow or nothing.
    void aRatedFlowOutOfBoundsIsRefused() {
        typeTimes(eighteenTimes.mid(0, 5));
        QSignalSpy problems(window_->ui().detailsBox, &SurveyDetailsForm::problem);
        QLineEdit* rated = detailsBoxes().ratedEdit;
        for (const char* typed : {"1e-320", "1e308", "265"}) {
            rated->setFocus();
            rated->selectAll();
            QTest::keyClicks(rated, localised(typed));
            QTest::keyClick(rated, Qt::Key_Return);
            QVERIFY2(!model()->survey().details.rated.has_value(), typed);
            QVERIFY2(!problems.isEmpty() && problems.takeLast().at(0).toString().contains(
                                                localised("from 0.003 to 264 gal/hr")),
                     typed);
        }
        rated->selectAll();
        QTest::keyClicks(rated, localised("264"));
        QTest::keyClick(rated, Qt::Key_Return);
        QCOMPARE(model()->survey().details.rated, (survey::Flow{264, survey::FlowUnit::gal_hr}));
    }

    void saveAndReopenGiveTheSameSurvey() {
        typeTimes(eighteenTimes.mid(0, 5));
        QLineEdit* name = detailsBoxes().nameEdit;
        name->setFocus();
        QTest::keyClicks(name, QStringLiteral("Zone 3"));
        QTest::keyClick(name, Qt::Key_Tab);
        QLineEdit* rated = detailsBoxes().ratedEdit;
        rated->setFocus();
        QTest::keyClicks(rated, localised("1.5"));
        QTest::keyClick(rated, Qt::Key_Return);
        QVERIFY(model()->survey().details.rated.has_value());
        QVERIFY(window_->ui().chart->ratedLine()->isVisible());

        const QString file = path("zone3.rivulox-survey");
        QVERIFY(window_->saveFile(file));
        QVERIFY(!window_->isWindowModified());
        QCOMPARE(window_->windowTitle(),
                 QStringLiteral("zone3.rivulox-survey[*] - Rivulox Survey"));
        const survey::Survey saved = model()->survey();

        SurveyWindow reopened;
        QVERIFY(reopened.loadFile(file));
        QCOMPARE(reopened.model()->survey(), saved);
        QCOMPARE(reopened.ui().detailsBox->ui().nameEdit->text(), QStringLiteral("Zone 3"));
        QCOMPARE(reopened.ui().summaryBox->ui().verdict->text(), summaryLabels().verdict->text());
        QVERIFY(!reopened.isWindowModified());
        QCOMPARE(QSettings().value(QStringLiteral("recentFiles")).toStringList().value(0),
                 QFileInfo(file).absoluteFilePath());
        QVERIFY(!reopened.ui().menuRecent->actions().isEmpty());
    }

    // A plan typed beside the summary gives the library's run time, follows the survey
    // as readings change, is saved in the document and comes back with it, and each
    // change to it is one undo step.
    // A saved plan with one value this version cannot read opens with the rest, says so
    // in the Watering time part, and keeps that value through an edit of another.
    void damagedWateringValueIsShownAndKept() {
        writeFile(
            QStringLiteral("acre.rivulox-survey"),
            R"({"format": "rivulox-survey", "version": 1, "readings": [],)"
            R"( "watering": {"emitters_per_plant": 2, "area": {"value": 1, "unit": "acre"}}})");
        QVERIFY(window_->loadFile(path("acre.rivulox-survey")));
        const auto* said = window_->findChild<QLabel*>(QStringLiteral("wateringSavedProblem"));
        QVERIFY(said != nullptr && !said->isHidden());
        QVERIFY2(said->text().contains(QStringLiteral("\"area\"")), qPrintable(said->text()));
        QCOMPARE(window_->ui().watering->box(watering::Field::emitters_per_plant)->text(),
                 QStringLiteral("2"));

        typeWatering(watering::Field::kc, QStringLiteral("0.5"));
        const std::string& members = model()->survey().unknown_json;
        QVERIFY2(members.find(R"("area":{"value":1,"unit":"acre"})") != std::string::npos &&
                     members.find(R"("emitters_per_plant":2)") != std::string::npos,
                 members.c_str());
        QVERIFY(!said->isHidden());
    }

    void wateringPlanIsSavedAndUndone() {
        typeTimes(eighteenTimes);
        const QLabel* runTime = window_->ui().watering->runTimeLabel();
        typeWatering(watering::Field::emitters_per_plant, QStringLiteral("2"));
        typeWatering(watering::Field::need, QStringLiteral("8.5"));
        QCOMPARE(model()->wateringPlan()->need_per_day,
                 (watering::Volume{8.5, watering::VolumeUnit::L}));
        const QString first = runTime->text();
        QVERIFY2(first.startsWith(QStringLiteral("Run ")), qPrintable(first));
        QCOMPARE(first, expectedRunTime(*window_));

        // A slower emitter lowers the mean and the DU: the run time follows.
        table()->setCurrentIndex(model()->index(model()->readingCount(), model()->entryColumn()));
        table()->setFocus();
        typeTimes({QStringLiteral("60")});
        QCOMPARE(model()->readingCount(), 19);
        QVERIFY(runTime->text() != first);
        QCOMPARE(runTime->text(), expectedRunTime(*window_));

        const QString file = path("watered.rivulox-survey");
        QVERIFY(window_->saveFile(file));
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray text = saved.readAll();
        QVERIFY2(text.contains("\"watering\"") && text.contains("\"version\": 1"),
                 text.constData());
        SurveyWindow reopened;
        QVERIFY(reopened.loadFile(file));
        QCOMPARE(reopened.model()->survey(), model()->survey());
        QCOMPARE(reopened.ui().watering->plan(), model()->wateringPlan());
        QCOMPARE(reopened.ui().watering->box(watering::Field::need)->text(), localised("8.5"));
        QCOMPARE(reopened.ui().watering->runTimeLabel()->text(), runTime->text());
        QVERIFY(!reopened.isWindowModified());

        // Undo: the reading, then the need, then the emitters.
        QUndoStack* stack = model()->undoStack();
        stack->undo();
        QCOMPARE(runTime->text(), first);
        QCOMPARE(stack->undoText(), QStringLiteral("Change Watering Plan"));
        stack->undo();
        QVERIFY(!model()->wateringPlan()->need_per_day.has_value());
        QVERIFY(window_->ui().watering->box(watering::Field::need)->text().isEmpty());
        stack->undo();
        QVERIFY(!model()->wateringPlan().has_value());
        QVERIFY(model()->survey().unknown_json.find("watering") == std::string::npos);
        QVERIFY(window_->ui().watering->box(watering::Field::emitters_per_plant)->text().isEmpty());
        stack->redo();
        QCOMPARE(window_->ui().watering->box(watering::Field::emitters_per_plant)->text(),
                 QStringLiteral("2"));
    }

    // Three readings once gave a run time in the Watering time part worked from DU 100 %,
    // as if every emitter gave the same: it now says the survey needs 4 for a DU, where
    // the run time stands, and the run time comes with the fourth reading.
    void noRunTimeFromTooFewReadingsForADu() {
        typeTimes({QStringLiteral("30"), QStringLiteral("40"), QStringLiteral("20")});
        const WateringPanel* panel = window_->ui().watering;
        typeWatering(watering::Field::emitters_per_plant, QStringLiteral("2"));
        typeWatering(watering::Field::need, QStringLiteral("8"));
        QVERIFY(!model()->analysis().summary.du_lq.has_value());
        QCOMPARE(
            panel->runTimeLabel()->text(),
            QStringLiteral("No run time: the survey needs at least 4 usable readings for a DU"));
        QCOMPARE(panel->notesLabel()->text(),
                 QStringLiteral("Usable readings so far: 3. Measure more emitters to see how long "
                                "the zone runs."));
        QVERIFY(!panel->ratesLabel()->isVisible());
        // Nor does the report give one.
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (!pdftotext.isEmpty()) {
            QVERIFY(window_->exportPdf(path("report.pdf")));
            QProcess text;
            text.start(pdftotext, {path("report.pdf"), QStringLiteral("-")});
            QVERIFY(text.waitForFinished(60000));
            const QString report = QString::fromUtf8(text.readAllStandardOutput());
            QVERIFY2(report.contains(QStringLiteral("DU_lq")) && !report.contains("Run "),
                     qPrintable(report));
        }

        table()->setCurrentIndex(model()->index(model()->readingCount(), model()->entryColumn()));
        table()->setFocus();
        typeTimes({QStringLiteral("30")});
        QVERIFY(model()->analysis().summary.du_lq.has_value());
        const QString runTime = panel->runTimeLabel()->text();
        QVERIFY2(runTime.startsWith(QStringLiteral("Run ")), qPrintable(runTime));
        QCOMPARE(runTime, expectedRunTime(*window_));
    }

    // A damaged plan in a document is said so in the Watering time part, kept through a
    // save, and comes back exactly when a typed plan that replaced it is undone.
    void aDamagedPlanIsKeptUntilReplaced() {
        typeTimes(eighteenTimes.mid(0, 4));
        const QString file = path("damaged.rivulox-survey");
        QVERIFY(window_->saveFile(file));
        QFile document(file);
        QVERIFY(document.open(QIODevice::ReadOnly));
        QByteArray text = document.readAll();
        document.close();
        const qsizetype brace = text.indexOf('{');
        QVERIFY(brace >= 0);
        text.insert(brace + 1, "\"watering\": {\"kc\": \"high\"},");
        writeFile(QStringLiteral("damaged.rivulox-survey"), text);

        QVERIFY(window_->loadFile(file));
        const auto* said = window_->findChild<QLabel*>(QStringLiteral("wateringSavedProblem"));
        QVERIFY2(!said->isHidden() && said->text().contains(QStringLiteral("\"kc\"")),
                 qPrintable(said->text()));
        QVERIFY(!window_->ui().watering->plan().value_or(watering::Plan{}).kc.has_value());
        const std::string damaged = model()->survey().unknown_json;
        QVERIFY(damaged.find("high") != std::string::npos);
        QVERIFY(window_->saveFile(file));
        QVERIFY(document.open(QIODevice::ReadOnly));
        QVERIFY(document.readAll().contains("\"high\""));
        document.close();

        typeWatering(watering::Field::emitters_per_plant, QStringLiteral("2"));
        QCOMPARE(model()->wateringPlan()->emitters_per_plant, std::optional<double>(2));
        model()->undoStack()->undo();
        QCOMPARE(model()->survey().unknown_json, damaged);
    }

    void failedOpenChangesNothing_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        QTest::newRow("not JSON") << QByteArray("{\"format\": \"rivulox-survey\", \"version\": 1,")
                                  << "";
        QTest::newRow("a newer version")
            << QByteArray("{\"format\": \"rivulox-survey\", \"version\": 99, \"readings\": []}")
            << "version";
        QTest::newRow("another format") << QByteArray("{\"format\": \"spreadsheet\"}") << "";
        QTest::newRow("not UTF-8")
            << QByteArray("{\"format\": \"rivulox-survey\", \"version\": 1, \"details\": "
                          "{\"name\": \"Zone \xe9\"}, \"readings\": []}")
            << "UTF-8";
    }
    void failedOpenChangesNothing() {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        typeTimes({"30", "31"});
        const survey::Survey before = model()->survey();
        writeFile(QStringLiteral("bad.rivulox-survey"), content);
        SeenBox seen;
        answerNextBox(seen, QMessageBox::Ok);
        QVERIFY(!window_->loadFile(path("bad.rivulox-survey")));
        QCOMPARE(seen.count, 1);
        QVERIFY(seen.text.startsWith(QStringLiteral("Cannot open")));
        QVERIFY2(seen.text.contains(reason), qPrintable(seen.text));
        QCOMPARE(model()->survey(), before);
        QVERIFY(window_->isWindowModified());
        QVERIFY(window_->currentFile().isEmpty());
    }

    void failedImportChangesNothingAndSaysWhere() {
        typeTimes({"30"});
        const survey::Survey before = model()->survey();
        SeenBox seen;

        writeFile(QStringLiteral("nothing.csv"), "flow;pressure\n1;2\n");
        answerNextBox(seen, QMessageBox::Ok);
        QVERIFY(!window_->importCsv(path("nothing.csv")));
        QCOMPARE(seen.count, 1);
        QVERIFY2(seen.text.contains(QStringLiteral("seconds")), qPrintable(seen.text));
        QCOMPARE(model()->survey(), before);

        // A quote never closed leaves the rest of the file out: asked first.
        writeFile(QStringLiteral("rows.csv"), "emitter,seconds\nA1,30\n\"A2,1m20\nA3,29\n");
        answerNextBox(seen, QMessageBox::Cancel);
        QVERIFY(!window_->importCsv(path("rows.csv")));
        QCOMPARE(seen.count, 2);
        QVERIFY2(seen.text.contains(QStringLiteral("line 3: a quote opened here is never closed")),
                 qPrintable(seen.text));
        QCOMPARE(model()->survey(), before);

        // A row that cannot be used comes in with the rest, kept with what was typed.
        writeFile(QStringLiteral("rows.csv"), "emitter,seconds\nA1,30\nA2,1m20\nA3,29\n");
        QVERIFY(window_->importCsv(path("rows.csv"), SurveyWindow::ImportInto::thisSurvey));
        QCOMPARE(seen.count, 2);
        QCOMPARE(model()->readingCount(), 4);
        QCOMPARE(cell(2, SurveyModel::Seconds), QStringLiteral("1m20"));
        QCOMPARE(cell(2, SurveyModel::FlagColumn), QStringLiteral("not usable"));
        QCOMPARE(cell(3, SurveyModel::Emitter), QStringLiteral("A3"));
    }

    // Every way the window writes a file, failing for real part way: the file there keeps
    // its bytes, nothing is left beside it, the box says what and why, and the survey is
    // still unsaved.
    void failedWriteKeepsTheFileAndTheChanges_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("said");
        QTest::newRow("Save") << "save"
                              << "zone.rivulox-survey"
                              << "Cannot save";
        QTest::newRow("Save As") << "saveAs"
                                 << "other.rivulox-survey"
                                 << "Cannot save";
        QTest::newRow("CSV export") << "csv"
                                    << "zone.csv"
                                    << "Cannot export";
        QTest::newRow("PDF report") << "pdf"
                                    << "zone.pdf"
                                    << "Cannot write the report";
    }
    void failedWriteKeepsTheFileAndTheChanges() {
        QFETCH(QString, way);
        QFETCH(QString, name);
        QFETCH(QString, said);
        typeTimes({"30", "31"});
        QVERIFY(window_->saveFile(path(QStringLiteral("zone.rivulox-survey"))));
        typeTimes({"29"});
        // Save replaces the window's own last version (another program's would be asked
        // about first); the others, a file that was there.
        QByteArray old = "the old file, byte for byte\n";
        if (way == QStringLiteral("save")) {
            old = contentOf(path(name));
        } else {
            writeFile(name, old);
        }
        const QStringList before = QDir(folder_->path()).entryList(QDir::Files);

        SeenBox seen;
        answerNextBox(seen, QMessageBox::Ok);
        bool written = true;
        {
            const FileSizeLimit full;
            if (way == QStringLiteral("save")) {
                window_->ui().actionSave->trigger();
                written = !window_->isWindowModified();
            } else if (way == QStringLiteral("saveAs")) {
                written = window_->saveFile(path(name));
            } else if (way == QStringLiteral("csv")) {
                written = window_->exportCsv(path(name));
            } else {
                written = window_->exportPdf(path(name));
            }
        }
        QVERIFY(!written);
        QCOMPARE(seen.count, 1);
        QVERIFY2(seen.text.startsWith(said), qPrintable(seen.text));
        QVERIFY2(seen.text.contains(name), qPrintable(seen.text));
        QVERIFY2(seen.text.contains(fileTooLarge()), qPrintable(seen.text));
        QCOMPARE(contentOf(path(name)), old);
        QCOMPARE(QDir(folder_->path()).entryList(QDir::Files), before);
        QVERIFY(window_->isWindowModified());
        QCOMPARE(window_->currentFile(), path(QStringLiteral("zone.rivulox-survey")));
        QCOMPARE(model()->readingCount(), 3);
    }

    // Saved through a symbolic link, the file it leads to is replaced and the link stays.
    void saveThroughALinkKeepsTheLink() {
        typeTimes({"30"});
        writeFile(QStringLiteral("real.rivulox-survey"), "old");
        QVERIFY(QFile::link(path(QStringLiteral("real.rivulox-survey")),
                            path(QStringLiteral("link.rivulox-survey"))));
        QVERIFY(window_->saveFile(path(QStringLiteral("link.rivulox-survey"))));
        QVERIFY(QFileInfo(path(QStringLiteral("link.rivulox-survey"))).isSymLink());
        QCOMPARE(survey::load_document(path(QStringLiteral("real.rivulox-survey")).toStdString()),
                 model()->survey());
    }

    // Files that would never end, or would take the memory or the stack, are refused
    // with a reason, at once, by Open and by Import.
    void openingWhatIsNoSurveySaysWhy_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("import");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a device") << "/dev/zero" << false << "pipe or a device";
        QTest::newRow("a FIFO") << "fifo" << false << "pipe or a device";
        QTest::newRow("a FIFO imported") << "fifo" << true << "pipe or a device";
        QTest::newRow("nested too deep") << "deep.rivulox-survey" << false << "nested";
        QTest::newRow("too large") << "large.rivulox-survey" << false << "larger than";
        QTest::newRow("too large imported") << "large.csv" << true << "larger than";
    }
    void openingWhatIsNoSurveySaysWhy() {
        QFETCH(QString, file);
        QFETCH(bool, import);
        QFETCH(QString, reason);
        QString target = file;
        if (file == QStringLiteral("fifo")) {
            target = path(file);
            QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
        } else if (file.startsWith(QStringLiteral("deep"))) {
            target = path(file);
            writeFile(file, "{\"format\": \"rivulox-survey\", \"version\": 1, \"more\": " +
                                QByteArray(70000, '[') + QByteArray(70000, ']') + "}");
        } else if (file.startsWith(QStringLiteral("large"))) {
            target = path(file);
            QFile large(target);
            QVERIFY(large.open(QIODevice::WriteOnly));
            QVERIFY(large.write("{") == 1);          // a document by what it holds
            QVERIFY(large.resize(qint64{65} << 20)); // sparse: takes no disk
        }
        typeTimes({"30"});
        const survey::Survey before = model()->survey();
        SeenBox seen;
        answerNextBox(seen, QMessageBox::Ok);
        QVERIFY(!(import ? window_->importCsv(target) : window_->loadFile(target)));
        QCOMPARE(seen.count, 1);
        QVERIFY2(seen.text.startsWith(import ? QStringLiteral("Cannot import")
                                             : QStringLiteral("Cannot open")),
                 qPrintable(seen.text));
        QVERIFY2(seen.text.contains(reason), qPrintable(seen.text));
        QCOMPARE(model()->survey(), before);
        QVERIFY(window_->isWindowModified());
    }

    // Import asks where the readings go, a new survey first when this one has readings;
    // Open on a CSV file offers to import it.
    void importAsksAddOrNewAndOpenTakesCsv() {
        writeFile(QStringLiteral("three.csv"), "emitter;seconds\nA1;30\nA2;31,5\nA3;29\n");
        QVERIFY(window_->importCsv(path("three.csv"))); // an empty survey: nothing to ask
        QCOMPARE(model()->readingCount(), 3);

        QString defaultButton;
        const auto answer = [&defaultButton](const QString& buttonText) {
            QTimer::singleShot(0, [&defaultButton, buttonText] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(box != nullptr);
                defaultButton = box->defaultButton()->text();
                for (QAbstractButton* button : box->buttons()) {
                    if (button->text().contains(buttonText)) {
                        QTest::mouseClick(button, Qt::LeftButton);
                        return;
                    }
                }
                QFAIL("no such button");
            });
        };
        answer(QStringLiteral("Add"));
        QVERIFY(window_->importCsv(path("three.csv")));
        QVERIFY(defaultButton.contains(QStringLiteral("New Survey")));
        QCOMPARE(model()->readingCount(), 6);

        QVERIFY(window_->saveFile(path("six.rivulox-survey")));
        answer(QStringLiteral("New Survey"));
        QVERIFY(window_->importCsv(path("three.csv")));
        QCOMPARE(model()->readingCount(), 3);
        QVERIFY(window_->currentFile().isEmpty());
        QVERIFY(window_->isWindowModified());
        QCOMPARE(model()->survey().readings[1].seconds, 31.5);

        model()->undoStack()->setClean();
        answer(QStringLiteral("Import"));
        QVERIFY(window_->loadFile(path("three.csv")));
        QCOMPARE(model()->readingCount(), 3);
        QVERIFY(window_->currentFile().isEmpty());
    }

    // A CSV file's pressure rows come in with its readings, into a new survey or after
    // this one's, as one undo step; a file of pressure rows alone imports too.
    void importKeepsThePressureRows() {
        writeFile(QStringLiteral("block.csv"), "emitter,seconds,lateral,position,pressure_psi\n"
                                               "R1 inlet,,R1,0,22\n"
                                               "R1-2,30,R1,2,\n"
                                               "R1-6,31,R1,6,21\n"
                                               "R1 end,,R1,8,18\n");
        QVERIFY(window_->importCsv(path("block.csv"), SurveyWindow::ImportInto::newSurvey));
        QCOMPARE(model()->readingCount(), 2);
        QCOMPARE(window_->pressureModel()->pressureCount(), 2);
        QCOMPARE(model()->survey().pressures[1].value, 18.0);
        QVERIFY(model()->survey().readings[1].pressure.has_value());

        QVERIFY(window_->importCsv(path("block.csv"), SurveyWindow::ImportInto::thisSurvey));
        QCOMPARE(model()->readingCount(), 4);
        QCOMPARE(window_->pressureModel()->pressureCount(), 4);
        model()->undoStack()->undo();
        QCOMPARE(model()->readingCount(), 2);
        QCOMPARE(window_->pressureModel()->pressureCount(), 2);

        writeFile(QStringLiteral("gauges.csv"), "seconds,lateral,position,pressure,pressure_unit\n"
                                                ",R2,0,150,kPa\n,R2,8,120,kPa\n");
        QVERIFY(window_->importCsv(path("gauges.csv"), SurveyWindow::ImportInto::thisSurvey));
        QCOMPARE(model()->readingCount(), 2);
        QCOMPARE(window_->pressureModel()->pressureCount(), 4);
        QCOMPARE(model()->survey().pressures[3].unit, survey::PressureUnit::kPa);
    }

    // A survey keeps only its own columns: the window says which of the file's it left.
    void importSaysWhichColumnsItLeaves() {
        writeFile(QStringLiteral("more.csv"),
                  "emitter,valve,seconds,block\nA1,25,30,R1\nA2,24,31,R1,past\n");
        QVERIFY(window_->importCsv(path("more.csv")));
        QCOMPARE(model()->readingCount(), 2);
        const QString said = window_->statusBar()->currentMessage();
        QVERIFY2(said.contains(QStringLiteral("\"valve\", \"block\" and 1 unnamed")),
                 qPrintable(said));
    }

    // Another program's change to the open file is never overwritten unasked; with nothing
    // unsaved here, its version is offered; a file that is gone is simply saved again.
    void changedOnDiskIsNotOverwrittenUnasked() {
        const auto answer = [](const QString& buttonText) {
            QTimer::singleShot(0, [buttonText] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(box != nullptr);
                for (QAbstractButton* button : box->buttons()) {
                    if (button->text().remove(QLatin1Char('&')) == buttonText) {
                        QTest::mouseClick(button, Qt::LeftButton);
                        return;
                    }
                }
                QFAIL("no such button");
            });
        };
        const auto onDisk = [this] {
            QFile file(path("shared.rivulox-survey"));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        typeTimes(eighteenTimes.mid(0, 2));
        QVERIFY(window_->saveFile(path("shared.rivulox-survey")));
        survey::Survey theirs;
        theirs.readings.resize(1);
        theirs.readings[0].emitter = "theirs";
        theirs.readings[0].seconds = 20;
        const QByteArray other = QByteArray::fromStdString(survey::write_document(theirs));

        // Nothing unsaved here: their version is offered, and taken on Reload.
        writeFile(QStringLiteral("shared.rivulox-survey"), other);
        QTRY_VERIFY(window_->warning().contains(QStringLiteral("changed by another program")));
        auto* reload =
            window_->findChild<QWidget*>(QStringLiteral("warningBar"))->findChild<QPushButton*>();
        QVERIFY(reload != nullptr && reload->isVisible());
        QTest::mouseClick(reload, Qt::LeftButton);
        QCOMPARE(model()->readingCount(), 1);
        QCOMPARE(model()->survey().readings[0].emitter, "theirs");

        // Changes here and there: Save asks, and Cancel leaves their version.
        QVERIFY(model()->setData(model()->index(0, SurveyModel::Emitter), QStringLiteral("mine"),
                                 Qt::EditRole));
        const QByteArray again = other + "\n";
        writeFile(QStringLiteral("shared.rivulox-survey"), again);
        answer(QStringLiteral("Cancel"));
        QVERIFY(!window_->saveFile(path("shared.rivulox-survey")));
        QCOMPARE(onDisk(), again);
        QVERIFY(window_->isWindowModified());
        answer(QStringLiteral("Open the Other Version"));
        QVERIFY(!window_->saveFile(path("shared.rivulox-survey")));
        QCOMPARE(model()->survey().readings[0].emitter, "theirs");
        QVERIFY(!window_->isWindowModified());

        QVERIFY(model()->setData(model()->index(0, SurveyModel::Emitter), QStringLiteral("mine"),
                                 Qt::EditRole));
        writeFile(QStringLiteral("shared.rivulox-survey"), other);
        answer(QStringLiteral("Save Anyway"));
        QVERIFY(window_->saveFile(path("shared.rivulox-survey")));
        QVERIFY(onDisk().contains("mine"));

        // Saved here, then gone: saved again without a question.
        QVERIFY(QFile::remove(path("shared.rivulox-survey")));
        QVERIFY(model()->setData(model()->index(0, SurveyModel::Emitter), QStringLiteral("again"),
                                 Qt::EditRole));
        QVERIFY(window_->saveFile(path("shared.rivulox-survey")));
        QVERIFY(onDisk().contains("again"));
    }

    void exportedCsvReadsBack() {
        typeTimes(eighteenTimes.mid(0, 4));
        QVERIFY(window_->exportCsv(path("out.csv")));
        QFile file(path("out.csv"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY(text.startsWith("emitter,"));
        QCOMPARE(text.count("\r\n"), 5);
    }

    void unsavedChangesPrompt() {
        typeTimes({"30"});
        SeenBox seen;
        answerNextBox(seen, QMessageBox::Cancel);
        QVERIFY(!window_->close());
        QCOMPARE(seen.count, 1);
        QVERIFY(seen.text.contains(QStringLiteral("not saved")));
        QVERIFY(window_->isVisible());
        QCOMPARE(model()->readingCount(), 1);

        answerNextBox(seen, QMessageBox::Cancel);
        window_->ui().actionNew->trigger();
        QCOMPARE(seen.count, 2);
        QCOMPARE(model()->readingCount(), 1);

        answerNextBox(seen, QMessageBox::Discard);
        window_->ui().actionNew->trigger();
        QCOMPARE(seen.count, 3);
        QCOMPARE(model()->readingCount(), 0);
        QVERIFY(!window_->isWindowModified());

        // Save, with a file already: saved, then closed.
        typeTimes({"30"});
        const QString file = path("kept.rivulox-survey");
        QVERIFY(window_->saveFile(file));
        typeTimes({"31"});
        answerNextBox(seen, QMessageBox::Save);
        QVERIFY(window_->close());
        QCOMPARE(seen.count, 4);
        QCOMPARE(survey::load_document(file.toStdString()).readings.size(), std::size_t{2});

        // Nothing changed: no question.
        window_->show();
        QVERIFY(window_->close());
        QCOMPARE(seen.count, 4);
    }

    void recoveryCopyComesAndGoes() {
        qputenv("RIVULOX_SURVEY_RECOVERY_SECONDS", "1");
        newWindow();
        qunsetenv("RIVULOX_SURVEY_RECOVERY_SECONDS");
        window_->show();
        QApplication::setActiveWindow(window_.get());
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        QDir folder(SurveyWindow::recoveryFolder());
        const QStringList copies{QStringLiteral("*.rivulox-survey")};
        QVERIFY(folder.entryList(copies, QDir::Files).isEmpty());

        typeTimes({"30", "31"});
        QTRY_COMPARE_WITH_TIMEOUT(folder.entryList(copies, QDir::Files).size(), 1, 5000);
        const QString copy = folder.filePath(folder.entryList(copies, QDir::Files).front());
        QCOMPARE(survey::load_document(copy.toStdString()), model()->survey());

        // Closed without saving: the copy goes with the changes.
        SeenBox seen;
        answerNextBox(seen, QMessageBox::Discard);
        QVERIFY(window_->close());
        QVERIFY(!QFile::exists(copy));

        // A copy no running program holds is offered at the next start.
        survey::Survey left;
        left.readings.resize(2);
        left.readings[1].seconds = 33;
        QVERIFY(QDir().mkpath(folder.path()));
        const QString leftCopy = leaveCopy(folder, left);
        newWindow();
        answerNextBox(seen, QMessageBox::Yes);
        QVERIFY(window_->offerRecovery());
        QCOMPARE(seen.count, 2);
        QVERIFY(seen.text.contains(QStringLiteral("Restore")));
        QCOMPARE(model()->survey(), left);
        QVERIFY(window_->isWindowModified());
        QVERIFY(!QFile::exists(leftCopy));
    }

    // A copy that cannot be written is said above the table until one is, and is tried
    // again each minute; a failed copy leaves the last good one whole.
    void recoveryCopyThatCannotBeWrittenIsWarnedAndRetried() {
        qputenv("RIVULOX_SURVEY_RECOVERY_SECONDS", "1");
        newWindow();
        qunsetenv("RIVULOX_SURVEY_RECOVERY_SECONDS");
        window_->show();
        QApplication::setActiveWindow(window_.get());
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        const QDir folder(SurveyWindow::recoveryFolder());
        QDir(folder).removeRecursively(); // copies earlier windows left
        const auto files = [&folder] {
            return folder.entryList(QDir::Files);
        };
        QVERIFY(window_->warning().isEmpty());

        auto full = std::make_unique<FileSizeLimit>();
        typeTimes({"30", "31"});
        QTRY_VERIFY_WITH_TIMEOUT(!window_->warning().isEmpty(), 5000);
        QVERIFY2(window_->warning().contains(QDir::toNativeSeparators(folder.path())),
                 qPrintable(window_->warning()));
        full.reset();
        QTRY_VERIFY_WITH_TIMEOUT(window_->warning().isEmpty(), 5000);
        const QStringList copies = folder.entryList({QStringLiteral("*.rivulox-survey")});
        QCOMPARE(copies.size(), 1);
        const QString copy = folder.filePath(copies.front());
        QCOMPARE(survey::load_document(copy.toStdString()), model()->survey());
        const QByteArray good = contentOf(copy);
        const QStringList written = files();

        full = std::make_unique<FileSizeLimit>();
        typeTimes({"29"});
        QTRY_VERIFY_WITH_TIMEOUT(window_->warning().contains(fileTooLarge()), 5000);
        QCOMPARE(contentOf(copy), good);
        QCOMPARE(files(), written);
        full.reset();
        QVERIFY(window_->saveFile(path(QStringLiteral("zone.rivulox-survey"))));
        QVERIFY(window_->warning().isEmpty()); // no copy needed once saved
        QVERIFY(!QFile::exists(copy));
        typeTimes({"28"});
        const QStringList pattern{QStringLiteral("*.rivulox-survey")};
        QTRY_COMPARE_WITH_TIMEOUT(folder.entryList(pattern).size(), 1, 5000);
        QCOMPARE(
            survey::load_document(folder.filePath(folder.entryList(pattern).front()).toStdString()),
            model()->survey());
    }

    // Two programs stopped with work unsaved: both copies are offered, the second
    // restored into a window of its own.
    void everyLeftoverCopyIsOffered() {
        const QDir folder(SurveyWindow::recoveryFolder());
        QDir(folder).removeRecursively(); // copies earlier windows left
        QVERIFY(folder.mkpath(QStringLiteral(".")));
        std::vector<survey::Survey> left(2);
        QStringList copies;
        for (std::size_t i = 0; i < left.size(); ++i) {
            left[i].readings.resize(i + 1);
            left[i].readings[i].seconds = 30.0 + static_cast<double>(i);
            copies.append(leaveCopy(folder, left[i]));
        }
        SeenBox seen;
        answerBoxes(seen, 2, QMessageBox::Yes);
        QVERIFY(window_->offerRecovery());
        QCOMPARE(seen.count, 2);
        std::vector<survey::Survey> restored{model()->survey()};
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* other = qobject_cast<SurveyWindow*>(widget);
            if (other != nullptr && other != window_.get()) {
                restored.push_back(other->model()->survey());
                QVERIFY(other->isWindowModified());
                other->model()->undoStack()->setClean();
                other->close();
            }
        }
        QCOMPARE(restored.size(), std::size_t{2});
        QVERIFY(std::is_permutation(restored.begin(), restored.end(), left.begin()));
        QVERIFY(!QFile::exists(copies[0]));
        QVERIFY(!QFile::exists(copies[1]));
        window_->model()->undoStack()->setClean();
        QVERIFY(window_->close()); // and its own copy goes
    }

    // Restored while no copy of its own can be written, the old copy stays, and is the
    // window's own from then on.
    void restoredCopyStaysUntilItsOwnIsWritten() {
        const QDir folder(SurveyWindow::recoveryFolder());
        QDir(folder).removeRecursively(); // copies earlier windows left
        QVERIFY(folder.mkpath(QStringLiteral(".")));
        survey::Survey left;
        left.readings.resize(3);
        left.readings[2].seconds = 35;
        const QString copy = leaveCopy(folder, left);
        const QByteArray content = contentOf(copy);
        SeenBox seen;
        answerNextBox(seen, QMessageBox::Yes);
        {
            const FileSizeLimit full(100);
            QVERIFY(window_->offerRecovery());
        }
        QCOMPARE(model()->survey(), left);
        QVERIFY(!window_->warning().isEmpty());
        QCOMPARE(contentOf(copy), content);
        QCOMPARE(folder.entryList({QStringLiteral("*.rivulox-survey")}),
                 QStringList{QFileInfo(copy).fileName()});
        window_->model()->undoStack()->setClean();
        QVERIFY(window_->close());
        QVERIFY(!QFile::exists(copy));
    }

    // Copies in a folder that cannot be written are offered all the same, and stay.
    void copyInAFolderThatCannotBeWrittenIsOffered() {
        if (::geteuid() == 0) {
            QSKIP("Run as root, where a read-only folder can still be written.");
        }
        const QDir folder(SurveyWindow::recoveryFolder());
        QVERIFY(folder.mkpath(QStringLiteral(".")));
        survey::Survey left;
        left.readings.resize(1);
        left.readings[0].seconds = 44;
        // With the lock of the program that stopped, which cannot be removed either.
        const QString copy = leaveCopy(folder, left);
        QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));
        SeenBox seen;
        answerNextBox(seen, QMessageBox::Yes);
        const bool restored = window_->offerRecovery();
        QVERIFY(QFile::setPermissions(folder.path(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(restored);
        QVERIFY2(seen.text.contains(QStringLiteral("stays on disk")), qPrintable(seen.text));
        QCOMPARE(model()->survey(), left);
        QVERIFY(QFile::exists(copy));
        QVERIFY(!window_->warning().isEmpty());
        QFile::remove(copy);
        QFile::remove(copy + QStringLiteral(".lock"));
    }

    // Saving through a link to a named pipe replaced the pipe with a regular file (and,
    // for root, a link to /dev/null would replace /dev/null): refused in the error box.
    void savingOverAPipeIsRefused() {
        const QString pipe = path(QStringLiteral("pipe.rivulox-survey"));
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const QString link = path(QStringLiteral("zone.rivulox-survey"));
        QVERIFY(QFile::link(pipe, link));
        typeTimes({"30"});
        SeenBox seen;
        answerNextBox(seen, QMessageBox::Ok);
        QVERIFY(!window_->saveFile(link));
        QCOMPARE(seen.count, 1);
        QVERIFY2(seen.text.contains(QStringLiteral("not a regular file")), qPrintable(seen.text));
        struct stat status {};
        QCOMPARE(::stat(QFile::encodeName(link).constData(), &status), 0);
        QVERIFY(S_ISFIFO(status.st_mode));
        QVERIFY(QFileInfo(link).isSymLink());
        QVERIFY(window_->isWindowModified());
    }

    // A recovery folder that was a link to a folder of real documents: Discard removed a
    // real document there, and the copies went among them. One of another user's could be
    // read, or filled, by that user. Either is refused with a warning, and nothing there is
    // offered, written or removed.
    void recoveryFolderNotItsOwnIsRefused_data() {
        QTest::addColumn<bool>("link");
        QTest::newRow("a link to a folder of documents") << true;
        QTest::newRow("another user's folder") << false;
    }
    void recoveryFolderNotItsOwnIsRefused() {
        QFETCH(bool, link);
        if (!link && ::geteuid() != 0) {
            QSKIP("Only root can give a folder to another user.");
        }
        const QString recovery = SurveyWindow::recoveryFolder();
        removeRecoveryFolder();
        QVERIFY(QDir().mkpath(QFileInfo(recovery).absolutePath()));
        const QDir documents(link ? path(QStringLiteral("documents")) : recovery);
        QVERIFY(documents.mkpath(QStringLiteral(".")));
        survey::Survey left;
        left.readings.resize(1);
        left.readings[0].seconds = 30;
        leaveCopy(documents, left); // even one of this program's naming stays
        const QString field = documents.filePath(QStringLiteral("field.rivulox-survey"));
        survey::save_document(field.toStdString(), left);
        if (link) {
            QVERIFY(QFile::link(documents.path(), recovery));
        } else {
            constexpr uid_t nobody = 65534;
            for (const QString& name : documents.entryList(QDir::Files)) {
                QCOMPARE(::chown(QFile::encodeName(documents.filePath(name)).constData(), nobody,
                                 static_cast<gid_t>(-1)),
                         0);
            }
            QCOMPARE(
                ::chown(QFile::encodeName(recovery).constData(), nobody, static_cast<gid_t>(-1)),
                0);
        }
        const QMap<QString, QByteArray> before = contentsOf(documents);

        SeenBox seen;
        {
            const BoxAnswerer discard(seen, QMessageBox::Discard);
            QVERIFY(!window_->offerRecovery());
            QTest::qWait(100);
        }
        QCOMPARE(seen.count, 0);
        QVERIFY2(window_->warning().contains(QStringLiteral("Recovery copies are off")),
                 qPrintable(window_->warning()));
        QVERIFY2(window_->warning().contains(QDir::toNativeSeparators(recovery)),
                 qPrintable(window_->warning()));

        // Changes are not copied there either.
        qputenv("RIVULOX_SURVEY_RECOVERY_SECONDS", "1");
        newWindow();
        qunsetenv("RIVULOX_SURVEY_RECOVERY_SECONDS");
        window_->show();
        QApplication::setActiveWindow(window_.get());
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        typeTimes({"30", "31"});
        QTRY_VERIFY_WITH_TIMEOUT(
            window_->warning().contains(QStringLiteral("Recovery copies are off")), 5000);
        QTest::qWait(1500);
        QCOMPARE(contentsOf(documents), before);
        window_->model()->undoStack()->setClean();
        QVERIFY(window_->close());
        QCOMPARE(contentsOf(documents), before);
        removeRecoveryFolder();
    }

    // The recovery folder was made with the mode every new folder gets (0755): anyone could
    // read the unsaved surveys in it.
    void recoveryFolderIsPrivate() {
        const QString recovery = SurveyWindow::recoveryFolder();
        removeRecoveryFolder();
        const auto mode = [&recovery] {
            struct stat status {};
            return ::lstat(QFile::encodeName(recovery).constData(), &status) == 0
                       ? status.st_mode & 07777
                       : 0U;
        };
        qputenv("RIVULOX_SURVEY_RECOVERY_SECONDS", "1");
        newWindow();
        qunsetenv("RIVULOX_SURVEY_RECOVERY_SECONDS");
        window_->show();
        QApplication::setActiveWindow(window_.get());
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        const QDir folder(recovery);
        const QStringList copies{QStringLiteral("*.rivulox-survey")};
        typeTimes({"30"});
        QTRY_COMPARE_WITH_TIMEOUT(folder.entryList(copies, QDir::Files).size(), 1, 5000);
        QCOMPARE(mode(), 0700U);

        // One an earlier version made open to all becomes private at the next copy.
        window_->model()->undoStack()->setClean();
        QVERIFY(window_->close());
        QVERIFY(QFile::setPermissions(
            recovery, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                          QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
        qputenv("RIVULOX_SURVEY_RECOVERY_SECONDS", "1");
        newWindow();
        qunsetenv("RIVULOX_SURVEY_RECOVERY_SECONDS");
        window_->show();
        QApplication::setActiveWindow(window_.get());
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        typeTimes({"31"});
        QTRY_COMPARE_WITH_TIMEOUT(folder.entryList(copies, QDir::Files).size(), 1, 5000);
        QCOMPARE(mode(), 0700U);
    }

    // Only what this program wrote is offered and removed: a copy of its naming with its
    // lock. Another file, a copy without a lock, and a link (to a real document) stay.
    void onlyItsOwnCopiesAreOffered() {
        const QDir folder(SurveyWindow::recoveryFolder());
        removeRecoveryFolder();
        QVERIFY(folder.mkpath(QStringLiteral(".")));
        survey::Survey left;
        left.readings.resize(1);
        left.readings[0].seconds = 30;
        const QString own = leaveCopy(folder, left);
        const QString named = folder.filePath(QStringLiteral("field.rivulox-survey"));
        QVERIFY(QFile::copy(own, named));
        QVERIFY(QFile::copy(own + QStringLiteral(".lock"), named + QStringLiteral(".lock")));
        const QString unlocked = leaveCopy(folder, left);
        QVERIFY(QFile::remove(unlocked + QStringLiteral(".lock")));
        const QString document = path(QStringLiteral("field.rivulox-survey"));
        survey::save_document(document.toStdString(), left);
        const QString linked = leaveCopy(folder, left);
        QVERIFY(QFile::remove(linked));
        QVERIFY(QFile::link(document, linked));

        SeenBox seen;
        {
            const BoxAnswerer discard(seen, QMessageBox::Discard);
            QVERIFY(!window_->offerRecovery());
            QTest::qWait(100);
        }
        QCOMPARE(seen.count, 1);
        QVERIFY(!QFile::exists(own));
        QVERIFY(QFile::exists(named));
        QVERIFY(QFile::exists(unlocked));
        QVERIFY(QFileInfo(linked).isSymLink());
        QCOMPARE(survey::load_document(document.toStdString()), left);
        QDir(folder).removeRecursively();
    }

    // Every number box refuses letters as they are typed and takes the locale's
    // separator: "A15" typed into "Longest cycle" once vanished into a box that dropped
    // it. The boxes of the Watering time part, of the details and of Did Not Fill.
    void numberBoxesTakeNumbersOnly() {
        QList<QLineEdit*> boxes = {detailsBoxes().catchSecondsEdit, detailsBoxes().giveUpEdit,
                                   detailsBoxes().ratedEdit};
        for (int field = int(watering::Field::emitters_per_plant);
             field <= int(watering::Field::max_cycle); ++field) {
            boxes << window_->ui().watering->box(watering::Field(field));
        }
        DidNotFillDialog dialog(QLocale(), 300, 0, false);
        boxes << dialog.secondsBox() << dialog.caughtBox();
        const QString typed =
            QStringLiteral("A1") + QLocale().decimalPoint() + QStringLiteral("5s");
        const QString kept = QStringLiteral("1") + QLocale().decimalPoint() + QStringLiteral("5");
        for (QLineEdit* box : boxes) {
            box->clear();
            QTest::keyClicks(box, typed);
            QVERIFY2(box->text() == kept, qPrintable(box->accessibleName() + ": " + box->text()));
        }
    }

    // Every box of the window has an Alt key, and no two controls of the window or of a
    // dialog share one, nor with the menu bar, nor two items of one menu: "Flag high
    // above" once took Alt+H from the Help menu, and the Watering time part's boxes had
    // none. The window in each method,
    // then each dialog and message it opens.
    void everyBoxHasItsOwnAltKey() {
        QStringList problems;
        int checked = 0;
        const auto check = [&problems, &checked](QWidget* window, const QString& what) {
            ++checked;
            for (const QString& problem : mnemonicProblems(window)) {
                problems << what + QStringLiteral(": ") + problem;
            }
        };
        check(window_.get(), QStringLiteral("fill time"));
        QComboBox* method = detailsBoxes().methodCombo;
        method->setCurrentIndex(1);
        emit method->activated(1);
        QCOMPARE(model()->survey().method.kind, survey::MethodKind::catch_);
        check(window_.get(), QStringLiteral("catch"));
        model()->undoStack()->undo();

        const auto checkNext = [&check](const QString& what) {
            onNextDialog([&check, what] {
                QWidget* dialog = QApplication::activeModalWidget();
                check(dialog, what);
                dialog->close();
                if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
                    box->reject();
                }
            });
        };
        typeTimes({"30", "31"});
        checkNext(QStringLiteral("Exclude"));
        table()->setCurrentIndex(model()->index(0, SurveyModel::Seconds));
        window_->ui().actionExclude->trigger();
        DidNotFillDialog didNotFill(QLocale(), 300, 0, true, window_.get());
        didNotFill.show();
        check(&didNotFill, QStringLiteral("Did Not Fill"));
        didNotFill.close();
        BlockLayoutDialog layOut(QLocale(), window_.get());
        layOut.show();
        check(&layOut, QStringLiteral("Lay Out Block, positions listed"));
        layOut.spreadButton()->setChecked(true);
        check(&layOut, QStringLiteral("Lay Out Block, positions spread"));
        layOut.close();

        writeFile(QStringLiteral("two.csv"), "emitter,seconds\nB1,30\nB2,x\n");
        checkNext(QStringLiteral("rows that cannot be used"));
        window_->importCsv(path(QStringLiteral("two.csv")));
        writeFile(QStringLiteral("one.csv"), "emitter,seconds\nB1,30\n");
        checkNext(QStringLiteral("import question"));
        window_->importCsv(path(QStringLiteral("one.csv")));
        checkNext(QStringLiteral("CSV to open"));
        window_->loadFile(path(QStringLiteral("one.csv")));
        checkNext(QStringLiteral("unsaved changes"));
        window_->ui().actionNew->trigger();
        checkNext(QStringLiteral("About"));
        window_->ui().actionAbout->trigger();
        window_->ui().actionSurveyGuide->trigger();
        auto* guide = window_->findChild<QDialog*>(QStringLiteral("surveyGuide"));
        QVERIFY(guide != nullptr);
        check(guide, QStringLiteral("guide"));
        guide->close();
        QCOMPARE(checked, 12);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // Edit > Laterals and Positions from Labels: a pattern that is no pattern is refused
    // in the dialog with its reason; a good one places the readings whose labels match
    // (literal parts in any case, leading zeros), says how many matched and which did
    // not, keeps the pattern in the survey, and is one step to undo.
    void lateralsAndPositionsComeFromLabels() {
        survey::Survey taken;
        for (const char* label : {"R1-T02-N", "r1-t06-s", "R2-T10-N", "gate", "R3-T7"}) {
            survey::Reading reading;
            reading.emitter = label;
            reading.seconds = 30;
            taken.readings.push_back(reading);
        }
        model()->resetSurvey(taken);
        QString said;
        bool refused = false;
        onNextDialog([&said, &refused] {
            QWidget* dialog = QApplication::activeModalWidget();
            auto* problem = dialog->findChild<QLabel*>(QStringLiteral("labelPatternProblem"));
            press(Qt::Key_A, Qt::ControlModifier);
            typeKeys(QStringLiteral("R{lane}"));
            press(Qt::Key_Return);
            refused = dialog->isVisible() && problem->isVisible() && !problem->text().isEmpty();
            press(Qt::Key_A, Qt::ControlModifier);
            typeKeys(QStringLiteral("R{lateral}-T{position}-*"));
            onNextDialog([&said] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(box != nullptr);
                said = box->text();
                box->accept();
            });
            press(Qt::Key_Return);
        });
        window_->ui().actionPlaceFromLabels->trigger();
        QTRY_VERIFY(!said.isEmpty());
        QVERIFY(refused);
        QVERIFY2(said.contains(QStringLiteral("3 of 5 labels matched R{lateral}-T{position}-*")),
                 qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("\"gate\", \"R3-T7\"")), qPrintable(said));
        const survey::Survey& placed = model()->survey();
        QCOMPARE(placed.layout.label_pattern, std::string("R{lateral}-T{position}-*"));
        const std::vector<std::pair<std::string, std::optional<double>>> expected = {
            {"1", 2.0}, {"1", 6.0}, {"2", 10.0}, {"", std::nullopt}, {"", std::nullopt}};
        for (std::size_t i = 0; i < expected.size(); ++i) {
            QCOMPARE(placed.readings[i].lateral, expected[i].first);
            QCOMPARE(placed.readings[i].position, expected[i].second);
        }
        model()->undoStack()->undo();
        QCOMPARE(model()->survey(), taken);
    }

    // The Lateral and Position columns: hidden while no reading says where it was taken;
    // shown once a pasted block places one, pasted by their captions; typed into as every
    // cell is, Enter going on down, a position that is no number kept as typed and said
    // why on its cell while the reading stays in the figures; copied with the rest, and
    // left out of a copy, and out of a paste without a header, while hidden.
    void lateralAndPositionColumnsShowOnceReadingsArePlaced() {
        QAction* shown = window_->ui().actionShowPlaces;
        QVERIFY(!shown->isChecked());
        QVERIFY(table()->isColumnHidden(SurveyModel::Lateral));
        QVERIFY(table()->isColumnHidden(SurveyModel::Position));

        table()->setCurrentIndex(model()->index(0, SurveyModel::Emitter));
        QApplication::clipboard()->setText(localised(
            "Emitter\tLateral\tPosition\tSeconds\nR1-T02\tR1\t2.5\t30\nR1-T06\tR1\t6\t31\n"));
        window_->ui().actionPaste->trigger();
        QCOMPARE(model()->readingCount(), 2);
        QVERIFY(shown->isChecked());
        QVERIFY(!table()->isColumnHidden(SurveyModel::Lateral));
        QVERIFY(!table()->isColumnHidden(SurveyModel::Position));
        QCOMPARE(model()->survey().readings[0].lateral, std::string("R1"));
        QCOMPARE(model()->survey().readings[0].position, 2.5);
        QCOMPARE(cell(0, SurveyModel::Position), localised("2.5"));
        QCOMPARE(model()
                     ->headerData(SurveyModel::Position, Qt::Horizontal, Qt::AccessibleTextRole)
                     .toString(),
                 QStringLiteral("Position along the lateral"));

        // Typed: a lateral, then a position that is no number; Enter goes on down.
        QApplication::setActiveWindow(window_.get());
        table()->setFocus();
        table()->setCurrentIndex(model()->index(1, SurveyModel::Lateral));
        typeKeys(QStringLiteral("R2"));
        pressEnter();
        QCOMPARE(table()->currentIndex().row(), 2);
        table()->setCurrentIndex(model()->index(1, SurveyModel::Position));
        typeKeys(QStringLiteral("far end"));
        pressEnter();
        const survey::Reading& typed = model()->survey().readings[1];
        QCOMPARE(typed.lateral, std::string("R2"));
        QVERIFY(!typed.position);
        QCOMPARE(cell(1, SurveyModel::Position), QStringLiteral("far end"));
        const QString why =
            model()->data(model()->index(1, SurveyModel::Position), Qt::ToolTipRole).toString();
        QVERIFY2(why.contains(QStringLiteral("not placed along its lateral")), qPrintable(why));
        QCOMPARE(model()->analysis().summary.count, 2U); // still in the figures
        model()->undoStack()->undo();
        QCOMPARE(cell(1, SurveyModel::Position), localised("6"));

        // Copied with the captions; pasted back into a new survey, the same places.
        table()->selectAll();
        window_->ui().actionCopy->trigger();
        const QString copied = QApplication::clipboard()->text();
        QVERIFY2(copied.startsWith(QStringLiteral("Emitter\tLateral\tPosition\t")),
                 qPrintable(copied));
        const std::vector<survey::Reading> before = model()->survey().readings;
        model()->undoStack()->setClean();
        window_->ui().actionNew->trigger();
        QVERIFY(!shown->isChecked());
        table()->setCurrentIndex(model()->index(0, SurveyModel::Seconds));
        window_->ui().actionPaste->trigger();
        QCOMPARE(model()->readingCount(), 2);
        for (std::size_t i = 0; i < before.size(); ++i) {
            QCOMPARE(model()->survey().readings[i].lateral, before[i].lateral);
            QCOMPARE(model()->survey().readings[i].position, before[i].position);
        }

        // Hidden, they are left out of a copy, and a paste without a header passes them by.
        shown->trigger();
        QVERIFY(table()->isColumnHidden(SurveyModel::Lateral));
        table()->selectAll();
        window_->ui().actionCopy->trigger();
        QVERIFY2(QApplication::clipboard()->text().startsWith(QStringLiteral("Emitter\tContainer")),
                 qPrintable(QApplication::clipboard()->text()));
        table()->setCurrentIndex(model()->index(0, SurveyModel::Emitter));
        QApplication::clipboard()->setText(QStringLiteral("A9\t\t40\n"));
        window_->ui().actionPaste->trigger();
        QCOMPARE(cell(0, SurveyModel::Emitter), QStringLiteral("A9"));
        QCOMPARE(cell(0, SurveyModel::Seconds), QStringLiteral("40"));
        QCOMPARE(model()->survey().readings[0].lateral, before[0].lateral);
    }

    // File > Lay Out Block, typed as a person does: a range that counts down keeps the
    // dialog from creating anything and says why; a good layout asks about the unsaved
    // survey first, then becomes a new unsaved one whose rows are labelled in walking
    // order with their laterals and positions (the columns showing), its label pattern
    // kept so that Laterals and Positions from Labels gives the same places, nothing
    // measured, and the cursor in the first time cell, waiting for it.
    void layOutBlockMakesTheReadingsToMeasure() {
        typeTimes({"30"});
        QString refused;
        bool disabled = false;
        onNextDialog([&refused, &disabled] {
            auto* dialog = qobject_cast<BlockLayoutDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            QCOMPARE(QApplication::focusWidget(), dialog->lateralsBox());
            typeKeys(QStringLiteral("R3-R1"));
            refused = dialog->summaryLabel()->text();
            disabled = !dialog->okButton()->isEnabled();
            press(Qt::Key_Return); // refused: the dialog stays
            press(Qt::Key_A, Qt::ControlModifier);
            typeKeys(QStringLiteral("R1-R3"));
            press(Qt::Key_M, Qt::AltModifier);
            typeKeys(QStringLiteral("N, S"));
            press(Qt::Key_Return);
        });
        SeenBox asked;
        {
            const BoxAnswerer discard(asked, QMessageBox::Discard);
            window_->ui().actionLayOutBlock->trigger();
            QTest::qWait(100);
        }
        QVERIFY2(refused.contains(QStringLiteral("counts down")), qPrintable(refused));
        QVERIFY(disabled);
        QCOMPARE(asked.count, 1);

        const survey::Survey& laid = model()->survey();
        QCOMPARE(model()->readingCount(), 30); // 3 laterals, 5 positions, 2 emitters
        const std::vector<std::tuple<int, const char*, const char*, double>> rows = {
            {0, "R1-T02-N", "R1", 2},
            {1, "R1-T02-S", "R1", 2},
            {9, "R1-T18-S", "R1", 18},
            {10, "R2-T18-N", "R2", 18}, // back up the second lateral
            {29, "R3-T18-S", "R3", 18}};
        for (const auto& [row, label, lateral, position] : rows) {
            const survey::Reading& reading = laid.readings[static_cast<std::size_t>(row)];
            QCOMPARE(reading.emitter, std::string(label));
            QCOMPARE(reading.lateral, std::string(lateral));
            QCOMPARE(reading.position, position);
            QVERIFY(!reading.seconds && !reading.volume_ml && !reading.flow);
        }
        QCOMPARE(laid.layout.position_unit, survey::PositionUnit::m);
        QCOMPARE(laid.layout.label_pattern, std::string("{lateral}-T{position}-*"));
        QVERIFY(window_->isWindowModified());
        QVERIFY(window_->currentFile().isEmpty());
        QVERIFY(!table()->isColumnHidden(SurveyModel::Position));

        const std::vector<survey::Reading> readings = laid.readings;
        model()->placeFromLabels(*survey::read_label_pattern(laid.layout.label_pattern).pattern);
        QVERIFY(model()->survey().readings == readings);
        model()->undoStack()->undo();

        QCOMPARE(table()->currentIndex(), model()->index(0, SurveyModel::Seconds));
        typeTimes({"31"});
        QCOMPARE(model()->survey().readings[0].seconds, 31.0);
        QCOMPARE(table()->currentIndex(), model()->index(1, SurveyModel::Seconds));
    }

    // Positions spread evenly: whole numbers for the emitters' or trees' numbers, tenths
    // for metres, from the inlet box to the end box in the user's separator.
    void layOutBlockSpreadsPositionsEvenly() {
        BlockLayoutDialog dialog{QLocale()};
        dialog.spreadButton()->setChecked(true);
        dialog.lateralsBox()->setText(QStringLiteral("A"));
        dialog.countBox()->setValue(4);
        dialog.inletBox()->setText(QStringLiteral("1"));
        dialog.endBox()->setText(QStringLiteral("100"));
        dialog.unitBox()->setCurrentIndex(int(survey::PositionUnit::number));
        const auto positions = [&dialog] {
            std::vector<double> found;
            for (const survey::Reading& reading : dialog.laidOut().readings) {
                found.push_back(reading.position.value_or(-1));
            }
            return found;
        };
        QCOMPARE(positions(), (std::vector<double>{1, 34, 67, 100}));
        dialog.unitBox()->setCurrentIndex(int(survey::PositionUnit::m));
        dialog.inletBox()->setText(localised("0.5"));
        QCOMPARE(positions(), (std::vector<double>{0.5, 33.7, 66.8, 100}));
        dialog.endBox()->clear();
        QVERIFY(!dialog.okButton()->isEnabled());
        QVERIFY2(dialog.summaryLabel()->text().contains(QStringLiteral("end position")),
                 qPrintable(dialog.summaryLabel()->text()));
    }

    // The summary's table by lateral shows the survey library's figures, as
    // rivulox-calc survey prints them for the same file, and the cause with what is
    // usually done; it follows each change, and hides when no reading has a lateral.
    void lateralTableAgreesWithTheLibraryAndTheCompanion() {
        // Three laterals, the end getting less on R2 and R3; one reading on none.
        writeFile(QStringLiteral("laterals.csv"), "emitter,seconds,lateral,position\n"
                                                  "R1-T01,30,R1,1\nR1-T02,30.5,R1,2\n"
                                                  "R1-T03,29.5,R1,3\nR1-T04,30,R1,4\n"
                                                  "R2-T01,30,R2,1\nR2-T02,32,R2,2\n"
                                                  "R2-T03,35,R2,3\nR2-T04,38,R2,4\n"
                                                  "R3-T01,31,R3,1\nR3-T02,34,R3,2\n"
                                                  "R3-T03,38,R3,3\nR3-T04,42,R3,4\n"
                                                  "gate,33,,\n");
        QVERIFY(window_->importCsv(path(QStringLiteral("laterals.csv")),
                                   SurveyWindow::ImportInto::newSurvey));
        const Ui::SurveySummaryView& summary = summaryLabels();
        const std::string separator = model()->separator();
        const auto figure = [&separator](const std::optional<double>& value, int places) {
            return value ? QString::fromStdString(flow::fixed_text(*value, places, separator))
                         : QStringLiteral("-");
        };
        // The table and the cause against the library's figures for the survey as it is.
        const auto agrees = [&] {
            QApplication::processEvents();
            const std::optional<survey::Diagnosis> diagnosis =
                survey::diagnose(model()->survey(), model()->analysis());
            QVERIFY(diagnosis);
            QVERIFY(summary.lateralSection->isVisibleTo(window_.get()));
            const QTableWidget* table = summary.lateralTable;
            QCOMPARE(table->rowCount(), static_cast<int>(diagnosis->laterals.size()));
            for (int row = 0; row < table->rowCount(); ++row) {
                const survey::LateralFigures& lateral =
                    diagnosis->laterals[static_cast<std::size_t>(row)];
                const QStringList expected = {
                    QString::fromStdString(lateral.lateral),
                    QString::number(lateral.count),
                    figure(lateral.mean_gal_hr, survey::flow_places),
                    figure(lateral.percent_of_mean, survey::percent_places),
                    figure(lateral.du_lq, survey::percent_places),
                    QString::number(lateral.low_count),
                    lateral.head_to_tail_percent
                        ? figure(lateral.head_to_tail_percent, survey::percent_places) +
                              QStringLiteral(" %")
                        : QStringLiteral("-")};
                for (int column = 0; column < expected.size(); ++column) {
                    QCOMPARE(table->item(row, column)->text(), expected[column]);
                }
            }
            QCOMPARE(summary.cause->text(),
                     QStringLiteral("Cause: ") +
                         QString::fromStdString(survey::cause_text(*diagnosis, separator)) +
                         QLatin1Char('\n') +
                         QString::fromStdString(survey::usually_done_text(diagnosis->cause)));
            for (const std::string& note : survey::diagnosis_notes(*diagnosis, separator)) {
                QVERIFY2(summary.notes->text().contains(QString::fromStdString(note)),
                         note.c_str());
            }
            QVERIFY(summary.lateralSpread->text().contains(
                figure(diagnosis->lateral_spread_percent, survey::percent_places)));
        };
        agrees();
        if (QTest::currentTestFailed()) {
            return;
        }
        const QTableWidget* table = summary.lateralTable;
        QCOMPARE(table->rowCount(), 3);
        QVERIFY(summary.cause->text().contains(QStringLiteral("laterals R2 and R3")));
        QVERIFY(summary.notes->text().contains(QStringLiteral("1 reading has no lateral")));

        // The companion's text for the same file, figure for figure.
        QProcess calc;
        calc.start(QStringLiteral(RIVULOX_CALC_PROGRAM),
                   {QStringLiteral("survey"), path(QStringLiteral("laterals.csv"))});
        QVERIFY(calc.waitForFinished(30000));
        const QStringList printed =
            QString::fromUtf8(calc.readAllStandardOutput()).split(QLatin1Char('\n'));
        const qsizetype heading = printed.indexOf(QStringLiteral("By lateral:"));
        QVERIFY2(heading >= 0, qPrintable(printed.join(QLatin1Char('\n'))));
        for (int row = 0; row < table->rowCount(); ++row) {
            // Lateral, readings, L/hr, gal/hr, % of mean, DU_lq, low, head to tail.
            const QStringList cells =
                printed[heading + 2 + row].split(QLatin1Char(' '), Qt::SkipEmptyParts);
            QVERIFY2(cells.size() >= 8, qPrintable(printed[heading + 2 + row]));
            const auto shown = [table, row](int column) {
                return table->item(row, column)->text();
            };
            QCOMPARE(shown(SurveySummaryView::LateralName), cells[0]);
            QCOMPARE(shown(SurveySummaryView::LateralCount), cells[1]);
            QCOMPARE(shown(SurveySummaryView::LateralGalHr), cells[3]);
            QCOMPARE(shown(SurveySummaryView::LateralPercent), cells[4]);
            QCOMPARE(shown(SurveySummaryView::LateralDu), cells[5]);
            QCOMPARE(shown(SurveySummaryView::LateralLow), cells[6]);
            QCOMPARE(shown(SurveySummaryView::LateralHeadToTail).remove(QStringLiteral(" %")),
                     cells[7]);
        }
        const QStringList cause = summary.cause->text().split(QLatin1Char('\n'));
        QVERIFY2(printed.contains(cause[0]), qPrintable(cause[0]));
        QVERIFY2(printed.contains(cause[1]), qPrintable(cause[1]));

        // A reading changed: the table and the cause follow.
        QVERIFY(model()->setData(model()->index(3, SurveyModel::Seconds), localised("45"),
                                 Qt::EditRole));
        agrees();
        if (QTest::currentTestFailed()) {
            return;
        }

        // Pressures at the inlet and the end of each lateral, emitters not compensating:
        // the split and its cause, as the companion gives them for the same document.
        QVERIFY(!summary.pressureSplit->isVisibleTo(window_.get()));
        survey::Survey pressed = model()->survey();
        pressed.layout.emitter_type = survey::EmitterType::non_compensating;
        for (const char* lateral : {"R1", "R2", "R3"}) {
            for (const auto& [position, psi] : {std::pair{1.0, 20.0}, std::pair{4.0, 8.0}}) {
                survey::PressureReading pressure;
                pressure.lateral = lateral;
                pressure.position = position;
                pressure.value = psi;
                pressed.pressures.push_back(pressure);
            }
        }
        model()->resetSurvey(pressed);
        agrees();
        if (QTest::currentTestFailed()) {
            return;
        }
        writeFile(QStringLiteral("pressed.rivulox-survey"),
                  QByteArray::fromStdString(survey::write_document(pressed)));
        QProcess pressedCalc;
        pressedCalc.start(
            QStringLiteral(RIVULOX_CALC_PROGRAM),
            {QStringLiteral("survey"), path(QStringLiteral("pressed.rivulox-survey"))});
        QVERIFY(pressedCalc.waitForFinished(30000));
        const QStringList pressedPrinted =
            QString::fromUtf8(pressedCalc.readAllStandardOutput()).split(QLatin1Char('\n'));
        QVERIFY(summary.pressureSplit->isVisibleTo(window_.get()));
        const QStringList split = summary.pressureSplit->text().split(QLatin1Char('\n'));
        QCOMPARE(split.size(), 4);
        for (const QString& line : split) {
            QVERIFY2(pressedPrinted.contains(line), qPrintable(line));
        }
        QVERIFY2(pressedPrinted.contains(summary.cause->text().split(QLatin1Char('\n'))[0]),
                 qPrintable(summary.cause->text()));

        // No reading on a lateral: no table, no cause.
        survey::Survey unplaced = model()->survey();
        for (survey::Reading& reading : unplaced.readings) {
            reading.lateral.clear();
            reading.position.reset();
        }
        model()->resetSurvey(unplaced);
        QApplication::processEvents();
        QVERIFY(!summary.lateralSection->isVisibleTo(window_.get()));
        QVERIFY(!summary.notes->text().contains(QStringLiteral("no lateral")));
    }

    // Pressures typed down their column as a gauge is read, Enter between: each a row in
    // the unit of the one before, each one step to undo, the figures worked out again
    // each time; a text that is no pressure (or a pressure of 0) is kept as typed, marked
    // and said why, and leaves the reading's pressure unused.
    void pressuresAreTypedWithEnterBetween() {
        QSignalSpy analysed(model(), &SurveyModel::analysed);
        typeTimes({"30"});
        table()->setCurrentIndex(model()->index(0, SurveyModel::Seconds));
        showPressures();
        // Nothing done to a reading out of sight.
        press(Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(model()->readingCount(), 1);
        QVERIFY(!window_->ui().actionDeleteReadings->isEnabled());
        QCOMPARE(pressureTable()->currentIndex(), pressures()->index(0, PressureModel::Label));
        typeKeys(QStringLiteral("R1 inlet"));
        press(Qt::Key_Tab);
        typeKeys(QStringLiteral("R1"));
        press(Qt::Key_Tab);
        typeKeys(QStringLiteral("0"));
        press(Qt::Key_Tab);
        typeKeys(localised("20.5"));
        pressEnter();
        QCOMPARE(pressureTable()->currentIndex(),
                 pressures()->index(1, PressureModel::PressureColumn));
        pressures()->setData(pressures()->index(0, PressureModel::Unit), QStringLiteral("kPa"),
                             Qt::EditRole);
        for (const QString& typed : {QStringLiteral("19"), QStringLiteral("abc"),
                                     QStringLiteral("0"), QStringLiteral("18")}) {
            typeKeys(localised(typed));
            pressEnter();
        }
        QCOMPARE(pressures()->pressureCount(), 5);
        QCOMPARE(pressureTable()->currentIndex(),
                 pressures()->index(5, PressureModel::PressureColumn));
        const std::vector<survey::PressureReading>& held = model()->survey().pressures;
        QCOMPARE(held.size(), std::size_t(5));
        QCOMPARE(held[0].label, std::string("R1 inlet"));
        QCOMPARE(held[0].lateral, std::string("R1"));
        QCOMPARE(held[0].position, std::optional<double>(0));
        QCOMPARE(held[0].value, 20.5);
        QCOMPARE(held[1].value, 19.0);
        QCOMPARE(held[4].value, 18.0);
        for (const survey::PressureReading& reading : held) {
            QCOMPARE(reading.unit, survey::PressureUnit::kPa); // the unit of the one before
        }
        QVERIFY(survey::usable_pressure(held[1]));
        for (const int row : {2, 3}) {
            QVERIFY(!survey::usable_pressure(held[static_cast<std::size_t>(row)]));
            const QModelIndex bad = pressures()->index(row, PressureModel::PressureColumn);
            QCOMPARE(bad.data(Qt::DisplayRole).toString(), row == 2 ? "abc" : "0");
            QVERIFY2(bad.data(Qt::ToolTipRole).toString().contains(QStringLiteral("above 0")),
                     qPrintable(bad.data(Qt::ToolTipRole).toString()));
            QVERIFY(!bad.data(Qt::DecorationRole).isNull());
            QVERIFY(!bad.data(Qt::BackgroundRole).isNull());
        }
        QVERIFY(
            pressures()->index(1, PressureModel::PressureColumn).data(Qt::DecorationRole).isNull());
        QVERIFY(analysed.count() >= 7);
        QVERIFY(window_->isWindowModified());
        // The unit picked from its list, as a person does.
        pressureTable()->setCurrentIndex(pressures()->index(4, PressureModel::Unit));
        press(Qt::Key_F2);
        auto* units = qobject_cast<QComboBox*>(QApplication::focusWidget());
        QVERIFY(units != nullptr);
        QCOMPARE(units->currentText(), QStringLiteral("kPa"));
        units->setCurrentIndex(units->findText(QStringLiteral("bar")));
        pressEnter();
        QCOMPARE(model()->survey().pressures[4].unit, survey::PressureUnit::bar);
        // Each edit one step back, to none.
        int steps = 0;
        while (model()->undoStack()->canUndo()) {
            model()->undoStack()->undo();
            ++steps;
        }
        QCOMPARE(steps, 11);
        QCOMPARE(pressures()->pressureCount(), 0);
        QVERIFY(!window_->isWindowModified());
        // Back to the readings by the same keys.
        press(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(window_->ui().tables->currentWidget() == window_->ui().readingsTab);
        QCOMPARE(QApplication::focusWidget(), table());
        QVERIFY(window_->ui().actionDeleteReadings->isEnabled());
    }

    // Rows pasted from a spreadsheet land at the cursor, in the table's columns from there
    // on or in those a header names (the captions or a CSV file's names, a unit in the
    // column's name too), each cell read as if typed; the paste is one step to undo.
    void pastedPressuresLandAtTheCursor_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("block");
        QTest::addColumn<QStringList>("expected"); // label|lateral|position|pressure|unit a row
        QTest::newRow("two rows from the label on")
            << int(PressureModel::Label) << "R1 inlet\tR1\t0\t20.5\tpsi\nR1 end\tR1\t100\t16\tPSI\n"
            << QStringList{"R1 inlet|R1|0|20.5|psi", "R1 end|R1|100|16|psi"};
        QTest::newRow("pressures at the pressure cell, a bad one kept")
            << int(PressureModel::PressureColumn) << "20\t bar\n1O\tatm\n"
            << QStringList{"|||20|bar", "|||1O|atm"};
        QTest::newRow("a header of the file's names, the unit in one")
            << int(PressureModel::Note) << "lateral\tpressure_kpa\temitter\nR2\t140\tR2 end\n"
            << QStringList{"R2 end|R2||140|kPa"};
        QTest::newRow("a header of the table's captions")
            << int(PressureModel::Label) << "Pressure\tUnit\tLateral\n2.5\tbar\tR4\n"
            << QStringList{"|R4||2.5|bar"};
    }
    void pastedPressuresLandAtTheCursor() {
        QFETCH(int, column);
        QFETCH(QString, block);
        QFETCH(QStringList, expected);
        showPressures();
        pressureTable()->setCurrentIndex(pressures()->index(0, column));
        QApplication::clipboard()->setText(localised(block));
        window_->ui().actionPaste->trigger();
        QCOMPARE(pressures()->pressureCount(), expected.size());
        QCOMPARE(model()->readingCount(), 0);
        for (int row = 0; row < expected.size(); ++row) {
            const QStringList cells = expected[row].split(QLatin1Char('|'));
            for (const int c : {int(PressureModel::Label), int(PressureModel::Lateral),
                                int(PressureModel::Position), int(PressureModel::PressureColumn),
                                int(PressureModel::Unit)}) {
                QCOMPARE(pressureCell(row, c), localised(cells.value(c)));
            }
        }
        QCOMPARE(pressureTable()->currentIndex(), pressures()->index(int(expected.size()), column));
        model()->undoStack()->undo();
        QCOMPARE(pressures()->pressureCount(), 0);
    }

    // A header naming a column the pressures have not says which; Delete empties the
    // selected cells, one step; Copy gives the cells as shown, a row a line.
    void pressureCellsAreClearedCopiedAndSaidWhenUnknown() {
        showPressures();
        pressureTable()->setCurrentIndex(pressures()->index(0, PressureModel::Label));
        QApplication::clipboard()->setText(
            localised("Label\tGauge\tPressure\nR1 inlet\tred\t20.5\nR1 end\tred\t16\n"));
        window_->ui().actionPaste->trigger();
        QCOMPARE(pressures()->pressureCount(), 2);
        const QString said = window_->statusBar()->currentMessage();
        QVERIFY2(said.contains(QStringLiteral("\"\u2068Gauge\u2069\"")), qPrintable(said));
        // A pressure beyond any drip zone's is marked as one not used.
        const QModelIndex high = pressures()->index(0, PressureModel::PressureColumn);
        pressures()->setData(high, QStringLiteral("2000"), Qt::EditRole);
        QVERIFY2(high.data(Qt::ToolTipRole).toString().contains(QStringLiteral("100 bar")),
                 qPrintable(high.data(Qt::ToolTipRole).toString()));
        QVERIFY(!high.data(Qt::DecorationRole).isNull());
        model()->undoStack()->undo();
        QVERIFY(high.data(Qt::DecorationRole).isNull());
        pressureTable()->selectionModel()->select(
            QItemSelection(pressures()->index(0, PressureModel::Label),
                           pressures()->index(1, PressureModel::PressureColumn)),
            QItemSelectionModel::ClearAndSelect);
        QApplication::clipboard()->clear();
        window_->ui().actionCopy->trigger();
        QCOMPARE(QApplication::clipboard()->text(),
                 localised("R1 inlet\t\t\t20.5\nR1 end\t\t\t16\n"));
        pressureTable()->setFocus();
        pressureTable()->setCurrentIndex(pressures()->index(1, PressureModel::PressureColumn));
        pressureTable()->selectionModel()->select(
            QItemSelection(pressures()->index(1, PressureModel::Label),
                           pressures()->index(1, PressureModel::PressureColumn)),
            QItemSelectionModel::ClearAndSelect);
        const int before = model()->undoStack()->index();
        press(Qt::Key_Delete);
        QCOMPARE(pressures()->pressureCount(), 2);
        QCOMPARE(pressureCell(1, PressureModel::Label), QString());
        QCOMPARE(pressureCell(1, PressureModel::PressureColumn), QString());
        QCOMPARE(pressureCell(0, PressureModel::PressureColumn), localised("20.5"));
        QCOMPARE(model()->undoStack()->index(), before + 1);
        model()->undoStack()->undo();
        QCOMPARE(pressureCell(1, PressureModel::Label), QStringLiteral("R1 end"));
        QCOMPARE(pressureCell(1, PressureModel::PressureColumn), QStringLiteral("16"));
    }

    // The emitters' type from its list, or an exponent typed, each one step; an exponent
    // out of 0 to 1.2 is refused and said why; a type picked takes its own exponent.
    void emittersTypeAndExponentAreDetails_data() {
        QTest::addColumn<int>("chosen"); // -1: none chosen
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("exponent"); // -1: none given
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("refused");
        QTest::newRow("compensating")
            << 1 << "" << int(survey::EmitterType::compensating) << -1.0 << 1 << false;
        QTest::newRow("non-compensating")
            << 2 << "" << int(survey::EmitterType::non_compensating) << -1.0 << 2 << false;
        QTest::newRow("exponent given")
            << 3 << "0.42" << int(survey::EmitterType::unstated) << 0.42 << 3 << false;
        QTest::newRow("exponent typed alone")
            << -1 << "1.2" << int(survey::EmitterType::unstated) << 1.2 << 3 << false;
        QTest::newRow("exponent too large, back to what the survey holds")
            << 3 << "1.3" << int(survey::EmitterType::unstated) << -1.0 << 0 << true;
        QTest::newRow("no exponent given yet")
            << 3 << "" << int(survey::EmitterType::unstated) << -1.0 << 3 << false;
    }
    void emittersTypeAndExponentAreDetails() {
        QFETCH(int, chosen);
        QFETCH(QString, typed);
        QFETCH(int, type);
        QFETCH(double, exponent);
        QFETCH(int, shown);
        QFETCH(bool, refused);
        QComboBox* emitters = detailsBoxes().emittersCombo;
        QLineEdit* box = detailsBoxes().exponentEdit;
        const int before = model()->undoStack()->count();
        if (chosen >= 0) {
            emitters->setCurrentIndex(chosen);
            emit emitters->activated(chosen);
        }
        if (!typed.isEmpty()) {
            box->setFocus();
            QTest::keyClicks(box, localised(typed));
            QTest::keyClick(box, Qt::Key_Return);
        }
        const survey::Layout& layout = model()->survey().layout;
        QCOMPARE(int(layout.emitter_type), type);
        QCOMPARE(layout.exponent, exponent < 0 ? std::nullopt : std::optional<double>(exponent));
        QCOMPARE(emitters->currentIndex(), shown);
        const bool changed = type != int(survey::EmitterType::unstated) || exponent >= 0;
        QCOMPARE(model()->undoStack()->count(), before + (changed ? 1 : 0));
        QCOMPARE(window_->statusBar()->currentMessage().contains(QStringLiteral("exponent")),
                 refused);
        if (changed) {
            // Another type picked takes its own exponent.
            const bool compensating = type == int(survey::EmitterType::non_compensating);
            const int other = compensating ? 1 : 2;
            emitters->setCurrentIndex(other);
            emit emitters->activated(other);
            QCOMPARE(model()->survey().layout.exponent, std::nullopt);
            QCOMPARE(int(model()->survey().layout.emitter_type), other);
            QCOMPARE(box->text(), QString());
            QCOMPARE(box->placeholderText(), localised(compensating ? "0" : "0.5"));
            model()->undoStack()->undo();
            QCOMPARE(int(model()->survey().layout.emitter_type), type);
            QCOMPARE(emitters->currentIndex(), shown);
        }
    }

    // Pressures (a bad one among them) and the emitters' type come back from the saved
    // survey as they were, in both tables and the details.
    void pressuresAndEmittersTypeAreSavedAndReopened() {
        showPressures();
        pressureTable()->setCurrentIndex(pressures()->index(0, PressureModel::Label));
        QApplication::clipboard()->setText(
            localised("R1 inlet\tR1\t0\t20.5\tpsi\tnew gauge\nR1 end\tR1\t1O0\t2O\tatm\n"));
        window_->ui().actionPaste->trigger();
        QComboBox* emitters = detailsBoxes().emittersCombo;
        emitters->setCurrentIndex(1);
        emit emitters->activated(1);
        QLineEdit* box = detailsBoxes().exponentEdit;
        box->setFocus();
        QTest::keyClicks(box, localised("0.1"));
        QTest::keyClick(box, Qt::Key_Return);
        const survey::Survey saved = model()->survey();
        QCOMPARE(saved.pressures.size(), std::size_t(2));
        QCOMPARE(saved.layout.emitter_type, survey::EmitterType::compensating);
        QCOMPARE(saved.layout.exponent, std::optional<double>(0.1));

        const QString file = path("pressures.rivulox-survey");
        QVERIFY(window_->saveFile(file));
        SurveyWindow reopened;
        QVERIFY(reopened.loadFile(file));
        QCOMPARE(reopened.model()->survey(), saved);
        const PressureModel* again = reopened.pressureModel();
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < PressureModel::ColumnCount; ++column) {
                QCOMPARE(again->index(row, column).data(Qt::DisplayRole).toString(),
                         pressureCell(row, column));
            }
        }
        QCOMPARE(again->index(1, PressureModel::Unit).data(Qt::DisplayRole).toString(),
                 QStringLiteral("atm"));
        QVERIFY(!again->index(1, PressureModel::Position).data(Qt::DecorationRole).isNull());
        const Ui::SurveyDetailsForm& details = reopened.ui().detailsBox->ui();
        QCOMPARE(details.emittersCombo->currentIndex(), 3);
        QCOMPARE(details.exponentEdit->text(), localised("0.1"));
        // A new survey has none.
        reopened.model()->resetSurvey({});
        QCOMPARE(again->rowCount(), 1);
    }

    void everyInputHasAName() {
        const QList<QWidget*> inputs = window_->findChildren<QWidget*>();
        for (QWidget* widget : inputs) {
            const bool input =
                widget->focusPolicy() != Qt::NoFocus && widget->isVisibleTo(window_.get()) &&
                (qobject_cast<QLineEdit*>(widget) || qobject_cast<QComboBox*>(widget) ||
                 qobject_cast<QAbstractSpinBox*>(widget) ||
                 qobject_cast<QAbstractItemView*>(widget));
            if (!input || qobject_cast<QComboBox*>(widget->parentWidget()) ||
                qobject_cast<QAbstractSpinBox*>(widget->parentWidget())) {
                continue; // a combo box's or spin box's own editor
            }
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
            QVERIFY(accessible != nullptr);
            QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(),
                     qPrintable(widget->objectName()));
        }
    }

    // Tab goes from the table through the details as they read, left to right and down.
    void tabGoesFromTheTableThroughTheDetails() {
        QStringList stops;
        QWidget* widget = table();
        while ((widget = widget->nextInFocusChain()) != table() && stops.size() < 12) {
            if (!(widget->focusPolicy() & Qt::TabFocus) || !widget->isVisible() ||
                !widget->isEnabled() || widget->window() != window_.get()) {
                continue;
            }
            // A combo box's or a spin box's own line edit stands for its box.
            const QString name = widget->objectName();
            const QWidget* box = name.isEmpty() || name.startsWith(QLatin1String("qt_"))
                                     ? widget->parentWidget()
                                     : widget;
            if (stops.isEmpty() || stops.last() != box->objectName()) {
                stops << box->objectName();
            }
        }
        QCOMPARE(stops, QStringList({"nameEdit", "placeEdit", "dateEdit", "methodCombo",
                                     "containerCombo", "ratedEdit", "ratedUnitCombo", "lowSpin",
                                     "highSpin", "giveUpEdit", "emittersCombo", "exponentEdit"}));
    }

    // Tab reaches only what shows its focus and has a name: no stop without a box.
    void everyTabStopShows() {
        QWidget* widget = table();
        do {
            widget = widget->nextInFocusChain();
            const bool stop = (widget->focusPolicy() & Qt::TabFocus) && widget->isVisible() &&
                              widget->isEnabled() && widget->window() == window_.get();
            if (!stop) {
                continue;
            }
            // An input that shows its focus, named (a spin box's line edit by its box, the
            // pictures' tabs by their tab widget).
            const bool input =
                qobject_cast<QLineEdit*>(widget) || qobject_cast<QComboBox*>(widget) ||
                qobject_cast<QAbstractSpinBox*>(widget) || qobject_cast<QAbstractButton*>(widget) ||
                qobject_cast<QAbstractItemView*>(widget) || qobject_cast<QTabBar*>(widget) ||
                qobject_cast<QTabWidget*>(widget);
            const QWidget* named =
                widget->accessibleName().isEmpty() ? widget->parentWidget() : widget;
            QVERIFY2(input && !named->accessibleName().isEmpty(),
                     widget->metaObject()->className());
        } while (widget != table());
    }

    // At 1280 x 720 the table shows every column it keeps, the notes too, and the flag's
    // words whole.
    void notesAndFlagsShowAt1280By720() {
        typeTimes({"30", "0", "31"});
        model()->setData(model()->index(0, SurveyModel::Note), QStringLiteral("wet"), Qt::EditRole);
        window_->resize(1280, 720);
        QApplication::processEvents();
        const int note = table()->columnViewportPosition(SurveyModel::Note);
        QVERIFY2(note >= 0 && note + 60 <= table()->viewport()->width(),
                 qPrintable(QString::number(note)));
        const QString flag = cell(1, SurveyModel::FlagColumn);
        QCOMPARE(flag, QStringLiteral("not usable"));
        QVERIFY(table()->columnWidth(SurveyModel::FlagColumn) >
                table()->fontMetrics().horizontalAdvance(QStringLiteral("not usable")) + 16);
    }

    void verdictShowsOnASmallLaptopScreen() {
        typeTimes(eighteenTimes);
        window_->resize(1366, 768 - 60); // less a panel and the title bar
        QApplication::processEvents();
        const QLabel* verdict = summaryLabels().verdict;
        const QRect shown(verdict->mapTo(window_.get(), QPoint(0, 0)), verdict->size());
        QVERIFY(window_->rect().contains(shown));
        QVERIFY(verdict->height() >= verdict->heightForWidth(verdict->width()));
        QVERIFY(window_->ui().table->height() > 200);
    }

    // The whole Watering time part, its run time first, without scrolling.
    // The Watering time part's boxes stay where they are while the person types: the run
    // time, its figures, a box's problem and the notes appear in space kept beneath
    // them. Once, each message pushed the boxes below it down under the pointer.
    void wateringBoxesStayStillWhileTyping() {
        window_->resize(1366, 768 - 60);
        typeTimes(eighteenTimes);
        const WateringPanel* panel = window_->ui().watering;
        const auto places = [this, panel] {
            QApplication::processEvents();
            QList<QPoint> found;
            for (int field = int(watering::Field::emitters_per_plant);
                 field <= int(watering::Field::max_cycle); ++field) {
                found << panel->box(watering::Field(field))->mapTo(window_.get(), QPoint(0, 0));
            }
            return found;
        };
        const QList<QPoint> before = places();
        const std::pair<watering::Field, const char*> steps[] = {
            {watering::Field::emitters_per_plant, "2"}, // a note asks for the need
            {watering::Field::need, "8"},               // the run time and its figures
            {watering::Field::max_cycle, "10"},         // in cycles
            {watering::Field::plant_spacing, "1-2"},    // no number
            {watering::Field::leaching, "100"},         // out of range
            {watering::Field::plant_spacing, ""},
            {watering::Field::leaching, ""},
        };
        for (const auto& [field, text] : steps) {
            typeWatering(field, QString::fromLatin1(text));
            QVERIFY2(places() == before,
                     qPrintable(panel->box(field)->accessibleName() + QStringLiteral(" ") + text));
        }
        QVERIFY(panel->runTimeLabel()->text().contains(QStringLiteral("cycles of")));
    }

    void wateringShowsOnASmallLaptopScreen() {
        typeTimes(eighteenTimes);
        typeWatering(watering::Field::emitters_per_plant, QStringLiteral("2"));
        typeWatering(watering::Field::need, QStringLiteral("8"));
        typeWatering(watering::Field::max_cycle, QStringLiteral("10"));
        window_->resize(1366, 768 - 60); // less a panel and the title bar
        QApplication::processEvents();
        const WateringPanel* panel = window_->ui().watering;
        for (const QWidget* shown :
             {static_cast<const QWidget*>(panel->runTimeLabel()),
              static_cast<const QWidget*>(panel->ratesLabel()),
              static_cast<const QWidget*>(panel->box(watering::Field::max_cycle))}) {
            const QRect place(shown->mapTo(window_.get(), QPoint(0, 0)), shown->size());
            QVERIFY2(window_->rect().contains(place), qPrintable(shown->objectName()));
            QVERIFY(shown->isVisible());
        }
        const QLabel* runTime = panel->runTimeLabel();
        QVERIFY(runTime->text().contains(QStringLiteral("cycles of")));
        QVERIFY(runTime->height() >= runTime->heightForWidth(runTime->width()));
        QVERIFY(window_->ui().table->height() > 200);
    }

    // RIVULOX_SURVEY_SCREENSHOT=FILE.png: the README's picture of the window, taken from
    // the screen it is shown on (run under Xvfb, with only this test function).
    void screenshot() {
        const QString shot = qEnvironmentVariable("RIVULOX_SURVEY_SCREENSHOT");
        if (shot.isEmpty()) {
            QSKIP("only makes the README's screenshot, when RIVULOX_SURVEY_SCREENSHOT names it");
        }
        window_->move(0, 0);
        window_->resize(1366, 768);
        table()->setCurrentIndex(model()->index(0, SurveyModel::Emitter));
        QString block;
        for (int i = 0; i < eighteenTimes.size(); ++i) {
            block += QStringLiteral("L%1 %2\t\t%3\n")
                         .arg(i / 6 + 1)
                         .arg(QStringList{"head", "middle", "tail"}[i % 3])
                         .arg(localised(eighteenTimes[i]));
        }
        QApplication::clipboard()->setText(block);
        window_->ui().actionPaste->trigger();
        detailsBoxes().nameEdit->setText(QStringLiteral("Block 4, zone 3"));
        emit detailsBoxes().nameEdit->editingFinished();
        detailsBoxes().placeEdit->setText(QStringLiteral("North orchard"));
        emit detailsBoxes().placeEdit->editingFinished();
        const std::pair<watering::Field, const char*> plan[] = {
            {watering::Field::emitters_per_plant, "2"},
            {watering::Field::plant_spacing, "0.9"},
            {watering::Field::row_spacing, "3"},
            {watering::Field::et, "6"},
            {watering::Field::kc, "0.8"},
            {watering::Field::max_cycle, "45"},
        };
        for (const auto& [field, value] : plan) {
            typeWatering(field, QString::fromLatin1(value));
        }
        table()->setCurrentIndex(model()->index(18, SurveyModel::Seconds));
        QTest::qWait(500);
        QVERIFY(window_->screen()->grabWindow(window_->winId()).save(shot));
    }

    // Two labels that read as one emitter, though one holds a space of no width, are
    // named in the summary's notes, escaped, as the companion names them.
    void labelsThatLookTheSameAreSaid() {
        table()->setCurrentIndex(model()->index(0, SurveyModel::Emitter));
        QApplication::clipboard()->setText(
            QStringLiteral("L1-E07\t\t30\nL2-E08\t\t31\nL1-E07\u200B\t\t29\n"));
        window_->ui().actionPaste->trigger();
        QCOMPARE(model()->readingCount(), 3);
        const QString notes = summaryLabels().notes->text();
        QVERIFY2(notes.contains(QStringLiteral("Labels that look the same but differ by characters "
                                               "that cannot be seen: \"L1-E07\" and "
                                               "\"L1-E07\\u200B\".")),
                 qPrintable(notes));
    }

    // A label holding U+202E RIGHT-TO-LEFT OVERRIDE read "% 201 70E-1L" around the figures
    // after it: wherever a label stands among other text it is in its own direction
    // isolate, and the table's cell, which shows it alone, and the saved file have none.
    void aLabelAmongOtherTextIsIsolated() {
        // An isolate of the label's own can neither end this one nor leave it open.
        QCOMPARE(isolated(QStringLiteral("L1-E07\u202E")),
                 QStringLiteral("\u2068L1-E07\u202E\u2069"));
        QCOMPARE(isolated(QStringLiteral("a\u2069\u202Eb")),
                 QStringLiteral("\u2068\u2068a\u2069\u202Eb\u2069"));
        QCOMPARE(isolated(QStringLiteral("\u2067a")), QStringLiteral("\u2068\u2067a\u2069\u2069"));

        table()->setCurrentIndex(model()->index(0, SurveyModel::Emitter));
        QApplication::clipboard()->setText(QStringLiteral(
            "L1-E07\u202E\t\t40\nL2-E08\t\t30\nL3\t\t30\nL4\t\t30\nL5\t\t30\nL6\t\t24\n"));
        window_->ui().actionPaste->trigger();
        QCOMPARE(model()->readingCount(), 6);
        const QString label = QStringLiteral("L1-E07\u202E");
        const QString toLookAt = summaryLabels().toLookAt->text();
        QVERIFY2(toLookAt.contains(QStringLiteral("\u2068") + label + QStringLiteral("\u2069 ")),
                 qPrintable(toLookAt));
        QVERIFY2(toLookAt.contains(QStringLiteral("\u2068L6\u2069 ")), qPrintable(toLookAt));
        const QString tip = window_->ui().chart->readingToolTip(0);
        QVERIFY2(tip.startsWith(QStringLiteral("\u2068") + label + QStringLiteral("\u2069: ")),
                 qPrintable(tip));
        QCOMPARE(cell(0, SurveyModel::Emitter), label);
        model()->excludeReading(5, QStringLiteral("cup \u202Eknocked"));
        QCOMPARE(cell(5, SurveyModel::FlagColumn),
                 QStringLiteral("excluded: \u2068cup \u202Eknocked\u2069"));

        const QString file = path("\u202Ezone.rivulox-survey");
        QVERIFY(window_->saveFile(file));
        QVERIFY2(window_->windowTitle().startsWith(QStringLiteral("\u2068\u202Ezone")),
                 qPrintable(window_->windowTitle()));
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray text = saved.readAll();
        QVERIFY(text.contains(label.toUtf8()));
        QVERIFY(!text.contains(QStringLiteral("\u2068").toUtf8()));
        const QString recent = window_->ui().menuRecent->actions().value(0)->text();
        QVERIFY2(recent.endsWith(QStringLiteral("\u2068\u202Ezone.rivulox-survey\u2069")),
                 qPrintable(recent));
    }

    void pdfReportHasTheNameTheFigureAndEveryLabel() {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty()) {
            QSKIP("pdftotext is not installed (Debian package poppler-utils)");
        }
        table()->setCurrentIndex(model()->index(0, SurveyModel::Emitter));
        QString block;
        for (int i = 0; i < eighteenTimes.size(); ++i) {
            block += QStringLiteral("Lateral %1 / %2\t\t%3\n")
                         .arg(i / 6 + 1)
                         .arg(QStringList{"head", "middle", "tail"}[i % 3])
                         .arg(eighteenTimes[i]);
        }
        QApplication::clipboard()->setText(block);
        window_->ui().actionPaste->trigger();
        QLineEdit* name = detailsBoxes().nameEdit;
        name->setFocus();
        QTest::keyClicks(name, QStringLiteral("Blueberry block 7"));
        QTest::keyClick(name, Qt::Key_Return);
        typeWatering(watering::Field::emitters_per_plant, QStringLiteral("2"));
        typeWatering(watering::Field::need, QStringLiteral("8"));
        const QString runTime = window_->ui().watering->runTimeLabel()->text();
        QVERIFY(runTime.startsWith(QStringLiteral("Run ")));

        const QString pdf = path("report.pdf");
        QVERIFY(window_->exportPdf(pdf));
        // A picture of the first page, to look at.
        const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        if (const QString keep = qEnvironmentVariable("RIVULOX_SURVEY_REPORT_PNG");
            !keep.isEmpty() && !pdftoppm.isEmpty()) {
            QFile::copy(pdf, keep + QStringLiteral(".pdf"));
            QProcess picture;
            picture.start(pdftoppm, {QStringLiteral("-png"), QStringLiteral("-r"),
                                     QStringLiteral("60"), pdf, keep});
            QVERIFY(picture.waitForFinished(60000));
            QCOMPARE(picture.exitCode(), 0);
        }
        QProcess text;
        text.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(60000));
        QCOMPARE(text.exitCode(), 0);
        const QString report = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY(report.contains(QStringLiteral("Blueberry block 7")));
        QVERIFY2(report.contains(localised("DU_lq 87.3 %")), qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("Watering time")) && report.contains(runTime),
                 qPrintable(report));
        for (int row = 0; row < model()->readingCount(); ++row) {
            QVERIFY2(report.contains(cell(row, SurveyModel::Emitter)),
                     qPrintable(cell(row, SurveyModel::Emitter)));
        }
        // Pages numbered at their foot.
        QVERIFY(report.contains(QLatin1Char('1')));
        // Page 1 names the emitters to fix and says what the ratings mean.
        const QString flat = report.simplified();
        QVERIFY2(flat.contains(QStringLiteral("Emitters to look at (% of the mean): Lateral 3 / "
                                              "head 68 % \u00b7 Lateral 2 / middle 76 %; high: "
                                              "Lateral 3 / tail 127 %")),
                 qPrintable(flat));
        QVERIFY(flat.contains(QStringLiteral("Ratings: DU_lq \u2265 90 % excellent, \u2265 80 % "
                                             "good, \u2265 70 % fair, below 70 % poor.")));
        // The chart is drawn, not pasted as a picture: its texts are text, and the file
        // holds no image.
        QVERIFY(report.contains(QStringLiteral("Reading, in the order measured")));
        QVERIFY(report.contains(QStringLiteral("Low-quarter mean")));
        const QString pdfimages = QStandardPaths::findExecutable(QStringLiteral("pdfimages"));
        if (!pdfimages.isEmpty()) {
            QProcess images;
            images.start(pdfimages, {QStringLiteral("-list"), pdf});
            QVERIFY(images.waitForFinished(60000));
            const QStringList rows = QString::fromUtf8(images.readAllStandardOutput())
                                         .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            QCOMPARE(rows.size(), 2); // the heading and its rule: no image
        }
    }

    // A long report shows its progress while the window goes on answering, and Cancel
    // stops it with nothing written.
    void longReportCanBeCancelled() {
        survey::Survey big;
        for (int i = 0; i < 10000; ++i) {
            survey::Reading reading;
            reading.emitter = "E" + std::to_string(i + 1);
            reading.seconds = 25 + i % 11;
            big.readings.push_back(reading);
        }
        model()->resetSurvey(big);
        int shownAt = -1;
        QTimer cancel;
        cancel.setInterval(20);
        connect(&cancel, &QTimer::timeout, this, [&] {
            for (QProgressDialog* dialog : window_->findChildren<QProgressDialog*>()) {
                if (dialog->isVisible() && shownAt < 0) {
                    shownAt = dialog->value();
                    QPushButton* button = dialog->findChild<QPushButton*>();
                    QVERIFY(button != nullptr);
                    QTest::mouseClick(button, Qt::LeftButton);
                }
            }
        });
        cancel.start();
        const QString pdf = path(QStringLiteral("big.pdf"));
        QVERIFY(!window_->exportPdf(pdf));
        QVERIFY(shownAt >= 0);
        QVERIFY(!QFileInfo::exists(pdf));
        QCOMPARE(window_->statusBar()->currentMessage(),
                 QStringLiteral("The report was not written."));
        QCOMPARE(model()->readingCount(), 10000);
    }

    void reportPaperFollowsTheLocale_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<int>("paper");
        QTest::newRow("United States")
            << QLocale(QLocale::English, QLocale::UnitedStates) << int(QPageSize::Letter);
        QTest::newRow("Canada") << QLocale(QLocale::French, QLocale::Canada)
                                << int(QPageSize::Letter);
        QTest::newRow("Germany") << QLocale(QLocale::German, QLocale::Germany)
                                 << int(QPageSize::A4);
        QTest::newRow("United Kingdom")
            << QLocale(QLocale::English, QLocale::UnitedKingdom) << int(QPageSize::A4);
        QTest::newRow("C") << QLocale::c() << int(QPageSize::A4);
    }
    void reportPaperFollowsTheLocale() {
        QFETCH(QLocale, locale);
        QFETCH(int, paper);
        QCOMPARE(int(reportPageSize(locale).id()), paper);
    }
};

QTEST_MAIN(SurveyWindowTest)
#include "survey_window_test.moc"
