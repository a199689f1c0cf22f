// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window and the help window as a person uses them: keys typed into the time
// box and the container box, clicks on the buttons, then the captions, the focus and
// the windows on screen. The windows are the real ones, built from their .ui files.

#include "flow/failure.h"
#include "flow/flow_computation.h"
#include "gui/calculator/help_window.h"
#include "gui/calculator/main_window.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <memory>
#include <tuple>

namespace {

// Texts in the tables are written with "."; the window uses the user's separator.
QString localised(QString text) {
    return text.replace(QLatin1Char('.'), QLocale::system().decimalPoint());
}

std::string separator() {
    return QLocale::system().decimalPoint().toStdString();
}

QString shownText(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        return label->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return button->text();
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
        return edit->text();
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
        return combo->currentText();
    }
    return {};
}

// Positions in the window descriptions are in twips, 15 to a pixel.
int pixels(int twips) {
    return (twips + 7) / 15;
}

// What the message box said, seen by whoever closed it.
struct SeenBox {
    int count = 0;
    QString title;
    QString text;
};

// Closes the next modal message box with its OK button, as a person would, after
// noting what it said. The box runs its own event loop, in which this fires.
void answerNextMessageBox(SeenBox& seen) {
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        ++seen.count;
        seen.title = box->windowTitle();
        seen.text = box->text();
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
}

// Runs the program's event loop until the program ends, as main() does. A fault that
// would leave it running ends it with 99 instead of hanging the test.
int runUntilProgramEnds() {
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(20000);
    return QApplication::exec();
}

// A translation that renames two containers, as a Spanish one does ("1/4 de taza").
class RenamingTranslator : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char* /*disambiguation*/,
                      int /*n*/) const override {
        if (qstrcmp(context, "Containers") == 0 && qstrcmp(source, "1/4 cup") == 0) {
            return QStringLiteral("1/4 de taza");
        }
        if (qstrcmp(context, "Containers") == 0 && qstrcmp(source, "1 cup") == 0) {
            return QStringLiteral("1 taza");
        }
        return {};
    }
    [[nodiscard]] bool isEmpty() const override { return false; }
};

} // namespace

class WindowsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startState();
    void calculate_data();
    void calculate();
    void translatedContainersCalculateAsTheirOwn();
    void unknownContainerKeepsFields_data();
    void unknownContainerKeepsFields();
    void failureShowsMessageAndGoesOn_data();
    void failureShowsMessageAndGoesOn();
    void clearEmptiesFieldsAndTimeBox();
    void tabOrder();
    void screenReaderNames_data();
    void screenReaderNames();
    void enterAndEscapeDoNothing_data();
    void enterAndEscapeDoNothing();
    void controlsStandWhereDescribed_data();
    void controlsStandWhereDescribed();
    void colours();
    void helpTwiceGivesOneWindow();
    void quitWithHelpOpenEndsProgram();
    void closingMainWindowFirstKeepsHelpRunning();

private:
    QLineEdit* timeBox() const { return window_->findChild<QLineEdit*>("Text1"); }
    QComboBox* containerBox() const { return window_->findChild<QComboBox*>("Combo1"); }
    QPushButton* button(const char* name) const { return window_->findChild<QPushButton*>(name); }
    QStringList fields() const;
    void typeInto(QWidget* box, const QString& text);
    void calculateFor(const QString& time, const QString& container);

    std::unique_ptr<MainWindow> window_;
    bool helpOutlivedMain_ = false;
    std::unique_ptr<QTimer> boxWatch_;
    int unexpectedBoxes_ = 0;
};

void WindowsTest::initTestCase() {
    // The run with the other separator proves nothing if the locale did not take.
    const QString expected = qEnvironmentVariable("RIVULOX_EXPECTED_SEPARATOR");
    if (!expected.isEmpty()) {
        QCOMPARE(QLocale::system().decimalPoint(), expected);
    }
}

void WindowsTest::init() {
    // A message box that no test asked for would wait for a click for ever: close it
    // and fail the test instead.
    unexpectedBoxes_ = 0;
    boxWatch_ = std::make_unique<QTimer>();
    connect(boxWatch_.get(), &QTimer::timeout, this, [this] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ++unexpectedBoxes_;
            qWarning("unexpected message box: %s", qPrintable(box->text()));
            box->close();
        }
    });
    boxWatch_->start(200);

    window_ = std::make_unique<MainWindow>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void WindowsTest::cleanup() {
    window_.reset();
}

QStringList WindowsTest::fields() const {
    QStringList texts;
    for (const char* name : {"gal_hr", "gal_min", "L_hr", "cm3_s"}) {
        texts << window_->findChild<QLabel*>(name)->text();
    }
    return texts;
}

// Selects what the box holds and types over it.
void WindowsTest::typeInto(QWidget* box, const QString& text) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

void WindowsTest::calculateFor(const QString& time, const QString& container) {
    typeInto(timeBox(), localised(time));
    typeInto(containerBox(), container);
    QTest::mouseClick(button("calculate"), Qt::LeftButton);
}

void WindowsTest::startState() {
    QCOMPARE(containerBox()->currentText(), QString("1/4 cup"));
    QStringList listed;
    for (int i = 0; i < containerBox()->count(); ++i) {
        listed << containerBox()->itemText(i);
    }
    // The list offers exactly the texts the calculation knows, in its order.
    QStringList known;
    for (const std::string_view text : flow::container_texts) {
        known << QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }
    QCOMPARE(listed, known);
    // The calculation is given each item's data: the same names, whatever the language.
    QStringList given;
    for (int i = 0; i < containerBox()->count(); ++i) {
        given << containerBox()->itemData(i).toString();
    }
    QCOMPARE(given, known);
    QCOMPARE(timeBox()->text(), QString());
    QCOMPARE(fields(), QStringList({"", "", "", ""}));
    QCOMPARE(QApplication::focusWidget(), timeBox());
    QVERIFY(window_->helpWindow() == nullptr);
}

void WindowsTest::calculate_data() {
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("container");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("a cup in 20 s, scaled from the rounded quarter cup")
        << "20"
        << "1 cup" << QStringList{"11.24", "0.188", "42.56", "11.84"};
    QTest::newRow("a third of a cup, a fraction in the time")
        << "12.5"
        << "1/3 cup" << QStringList{"6.00", "0.100", "22.71", "6.31"};
    QTest::newRow("5.625 halfway rounds up")
        << "10"
        << "1/4 cup" << QStringList{"5.63", "0.094", "21.31", "5.92"};
    QTest::newRow("negative time gives negative figures")
        << "-10"
        << "1/4 cup" << QStringList{"-5.63", "-0.094", "-21.31", "-5.92"};
    QTest::newRow("half a cup") << "20"
                                << "1/2 cup" << QStringList{"5.62", "0.094", "21.28", "5.92"};
    QTest::newRow("three quarters") << "60"
                                    << "3/4 cup" << QStringList{"2.82", "0.048", "10.68", "2.97"};
}

void WindowsTest::calculate() {
    QFETCH(QString, time);
    QFETCH(QString, container);
    QFETCH(QStringList, shown);

    calculateFor(time, container);

    QStringList expected;
    for (const QString& text : shown) {
        expected << localised(text);
    }
    QCOMPARE(fields(), expected);
    QCOMPARE(QApplication::focusWidget(), timeBox());
    QCOMPARE(containerBox()->currentText(), container);
}

// The container box shows the containers' names translated, but the calculation gets
// its own names: a translation that renames a container leaves the figures alone, picked
// from the list or typed as shown.
void WindowsTest::translatedContainersCalculateAsTheirOwn() {
    RenamingTranslator renaming;
    QCoreApplication::installTranslator(&renaming);
    window_ = std::make_unique<MainWindow>();
    QCoreApplication::removeTranslator(&renaming);
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QCOMPARE(containerBox()->itemText(0), QString("1/4 de taza"));
    QCOMPARE(containerBox()->itemText(4), QString("1 taza"));

    calculateFor("20", "1 taza");
    QCOMPARE(fields(), QStringList({localised("11.24"), localised("0.188"), localised("42.56"),
                                    localised("11.84")}));

    typeInto(timeBox(), localised("10"));
    containerBox()->setCurrentIndex(0);
    QTest::mouseClick(button("calculate"), Qt::LeftButton);
    QCOMPARE(fields(), QStringList({localised("5.63"), localised("0.094"), localised("21.31"),
                                    localised("5.92")}));
}

void WindowsTest::unknownContainerKeepsFields_data() {
    QTest::addColumn<QString>("container");
    QTest::addColumn<bool>("pressEnter");

    // Qt's editable combo box would pick "1 cup" for "1 Cup" when editing ends, since
    // it matches its list ignoring case; the typed text must stay as typed.
    QTest::newRow("capital C") << "1 Cup" << false;
    QTest::newRow("capital C, Enter in the box") << "1 Cup" << true;
    QTest::newRow("leading blank") << " 1 cup" << false;
    QTest::newRow("not in the list") << "2 cups" << true;
}

void WindowsTest::unknownContainerKeepsFields() {
    QFETCH(QString, container);
    QFETCH(bool, pressEnter);

    calculateFor("20", "1 cup");
    const QStringList before = fields();

    typeInto(containerBox(), container);
    if (pressEnter) {
        QTest::keyClick(containerBox(), Qt::Key_Return);
    }
    QTest::mouseClick(button("calculate"), Qt::LeftButton);

    QCOMPARE(fields(), before);
    QCOMPARE(containerBox()->currentText(), container);
    QCOMPARE(containerBox()->count(), 5);
    QCOMPARE(QApplication::focusWidget(), timeBox());
}

void WindowsTest::failureShowsMessageAndGoesOn_data() {
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("container");
    QTest::addColumn<bool>("calculatedBefore");
    QTest::addColumn<int>("failure");
    QTest::addColumn<int>("fieldsChanged");

    const int conversion = static_cast<int>(flow::Failure::conversion);
    const int floatingPoint = static_cast<int>(flow::Failure::floating_point);
    QTest::newRow("empty time box right after start") << ""
                                                      << "1/4 cup" << false << conversion << 0;
    QTest::newRow("letters keep earlier figures") << "abc"
                                                  << "1 cup" << true << conversion << 0;
    QTest::newRow("zero seconds") << "0"
                                  << "1 cup" << true << floatingPoint << 0;
    // cm3/s times 4 leaves the single range after the other three were shown.
    QTest::newRow("cm3/s overflow keeps the three shown before it")
        << "3e-37"
        << "1 cup" << true << floatingPoint << 3;
}

void WindowsTest::failureShowsMessageAndGoesOn() {
    QFETCH(QString, time);
    QFETCH(QString, container);
    QFETCH(bool, calculatedBefore);
    QFETCH(int, failure);
    QFETCH(int, fieldsChanged);

    if (calculatedBefore) {
        calculateFor("20", "1 cup");
    }
    const QStringList before = fields();

    SeenBox seen;
    answerNextMessageBox(seen);
    calculateFor(time, container);

    QCOMPARE(seen.count, 1);
    QCOMPARE(seen.title, QString("Rivulox"));
    QCOMPARE(seen.text, QString::fromStdString(flow::failure_message(
                            static_cast<flow::Failure>(failure), separator())));
    const QStringList after = fields();
    for (int i = 0; i < 4; ++i) {
        if (i < fieldsChanged) {
            QVERIFY2(!after[i].isEmpty() && after[i] != before[i], qPrintable(after[i]));
        } else {
            QCOMPARE(after[i], before[i]);
        }
    }
    // The command ended at the failure: the focus did not go back to the time box.
    // (The window's own focus child: without a window manager nothing makes the main
    // window active again once the box has closed.)
    QCOMPARE(window_->focusWidget(), button("calculate"));

    // And the program goes on.
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    calculateFor("45", "1/4 cup");
    QCOMPARE(fields(), QStringList({localised("1.25"), localised("0.021"), localised("4.73"),
                                    localised("1.31")}));
    QCOMPARE(seen.count, 1);
}

void WindowsTest::clearEmptiesFieldsAndTimeBox() {
    calculateFor("20", "1/2 cup");
    QVERIFY(!fields().first().isEmpty());

    QTest::mouseClick(button("clear"), Qt::LeftButton);

    QCOMPARE(fields(), QStringList({"", "", "", ""}));
    QCOMPARE(timeBox()->text(), QString());
    QCOMPARE(containerBox()->currentText(), QString("1/2 cup"));
    QCOMPARE(QApplication::focusWidget(), timeBox());
}

void WindowsTest::tabOrder() {
    QCOMPARE(QApplication::focusWidget(), timeBox());
    const QList<QWidget*> order = {containerBox(),     button("calculate"), button("clear"),
                                   button("Command1"), button("CallDesc"),  timeBox()};
    for (QWidget* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        QVERIFY2(focus == next || next->isAncestorOf(focus), qPrintable(next->objectName()));
    }
}

void WindowsTest::screenReaderNames_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("labelled"); // named by a caption beside it

    QTest::newRow("time box by its caption")
        << "Text1"
        << "Enter time that it took to fill container (in seconds)"
        << "20" << true;
    QTest::newRow("container box by its caption") << "Combo1"
                                                  << "Select container size"
                                                  << "1 cup" << true;
    // Units spelled out, as a screen reader would otherwise read "gal/hr" letter by
    // letter; a result field is read by its unit and the figure it shows.
    for (const auto& [caption, field, unit, figure] :
         {std::tuple{"unit1", "gal_hr", "gallons per hour", "11.24"},
          {"unit2", "gal_min", "gallons per minute", "0.188"},
          {"unit3", "L_hr", "litres per hour", "42.56"},
          {"unit4", "cm3_s", "cubic centimetres per second", "11.84"}}) {
        const QString spoken = QStringLiteral("Flow in %1").arg(QLatin1String(unit));
        QTest::addRow("%s caption", caption) << QString(caption) << spoken << QString() << false;
        QTest::addRow("%s field: unit, then figure", field)
            << QString(field) << spoken + QStringLiteral(", ") + QLatin1String(figure)
            << QString(figure) << false;
    }
    for (const auto& [name, text] : {std::pair{"calculate", "Calculate Flow"},
                                     {"clear", "Clear"},
                                     {"Command1", "Quit"},
                                     {"CallDesc", "Help"}}) {
        QTest::addRow("%s button", name) << QString(name) << QString(text) << QString() << false;
    }
}

// What a screen reader reads out for each control that takes input or shows a figure.
void WindowsTest::screenReaderNames() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(bool, labelled);

    calculateFor("20", "1 cup");
    auto* widget = window_->findChild<QWidget*>(control);
    QVERIFY(widget != nullptr);
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(spoken != nullptr);

    if (labelled) {
        const auto labels = spoken->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first().first->text(QAccessible::Name), name);
    }
    // Qt names a combo box on Linux by its text and leaves its caption to the relation
    // above; everywhere else, and for every other control, the name is the caption.
    if (!qobject_cast<QComboBox*>(widget)) {
        QCOMPARE(spoken->text(QAccessible::Name), localised(name));
    }
    if (!value.isEmpty()) {
        QCOMPARE(spoken->text(QAccessible::Value), localised(value));
    }
}

void WindowsTest::enterAndEscapeDoNothing_data() {
    QTest::addColumn<QString>("focused");
    QTest::addColumn<int>("key");

    for (const char* name : {"Text1", "Combo1", "calculate", "clear", "Command1", "CallDesc"}) {
        QTest::addRow("Enter in %s", name) << QString(name) << int(Qt::Key_Return);
        QTest::addRow("keypad Enter in %s", name) << QString(name) << int(Qt::Key_Enter);
        QTest::addRow("Esc in %s", name) << QString(name) << int(Qt::Key_Escape);
    }
}

void WindowsTest::enterAndEscapeDoNothing() {
    QFETCH(QString, focused);
    QFETCH(int, key);

    typeInto(timeBox(), "20");
    QList<std::shared_ptr<QSignalSpy>> clicks;
    for (auto* each : window_->findChildren<QPushButton*>()) {
        clicks << std::make_shared<QSignalSpy>(each, &QAbstractButton::clicked);
    }

    QWidget* target = window_->findChild<QWidget*>(focused);
    target->setFocus();
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));

    for (const auto& spy : clicks) {
        QCOMPARE(spy->count(), 0);
    }
    QVERIFY(window_->isVisible());
    QCOMPARE(fields(), QStringList({"", "", "", ""}));
    QCOMPARE(timeBox()->text(), QString("20"));
    QCOMPARE(containerBox()->currentText(), QString("1/4 cup"));
    QCOMPARE(containerBox()->count(), 5);
    QVERIFY(window_->helpWindow() == nullptr);
}

void WindowsTest::controlsStandWhereDescribed_data() {
    QTest::addColumn<bool>("help");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("family"); // empty: the window font
    QTest::addColumn<int>("pixelSize");  // 15.75 pt is 21 px, 12 pt 16 px, 9.75 pt 13 px
    QTest::addColumn<bool>("centred");

    const auto main = [](const char* name, QRect twips, const QString& text,
                         const QString& family = {}, int pixelSize = 0, bool centred = false) {
        QTest::newRow(name) << false << QString(name) << twips << text << family << pixelSize
                            << centred;
    };
    main("title", {120, 240, 3495, 550}, "Emitter Rivulox ", "Arial", 21, true);
    main("Label2", {3600, 720, 3495, 495}, "www.rivulox.invalid", "Arial", 16, true);
    main("CallDesc", {7320, 240, 735, 495}, "Help");
    main("cont_size", {240, 1440, 3495, 495}, "Select container size", "Arial", 16, true);
    main("Combo1", {4200, 1440, 2535, 315}, "1/4 cup");
    main("Label1", {240, 2280, 3495, 735}, "Enter time that it took to fill container (in seconds)",
         "Arial", 16, true);
    main("Text1", {4440, 2400, 1335, 375}, "");
    main("clear", {480, 3360, 2535, 735}, "Clear");
    main("calculate", {3960, 3360, 2535, 735}, "Calculate Flow");
    main("unit1", {360, 4560, 975, 735}, "Flow in gal/hr", "Arial", 16, true);
    main("unit2", {2040, 4560, 975, 735}, "Flow in gal/min", "Arial", 16, true);
    main("unit3", {3720, 4560, 975, 735}, "Flow in L/hr", "Arial", 16, true);
    main("unit4", {5400, 4560, 975, 735}, "Flow in cm^3/s", "Arial", 16, true);
    main("gal_hr", {480, 5400, 975, 375}, "", "MS Sans Serif", 16);
    main("gal_min", {2040, 5400, 975, 375}, "", "MS Sans Serif", 16);
    main("L_hr", {3720, 5400, 975, 375}, "", "MS Sans Serif", 16);
    main("cm3_s", {5520, 5400, 975, 375}, "", "MS Sans Serif", 16);
    main("Command1", {7200, 5400, 855, 495}, "Quit");
    main("Label3", {6960, 6000, 1335, 255}, "June 2010", "MS Sans Serif", 13);

    const auto help = [](const char* name, QRect twips, const QString& text) {
        QTest::addRow("help %s", name)
            << true << QString(name) << twips << text << QString("Arial") << 13 << false;
    };
    const auto blanks = [](int count) {
        return QString(count, QLatin1Char(' '));
    };
    help("Label1", {240, 240, 4575, 1215},
         "This program determines the flow of water coming out of an irrgation emitter. It "
         "calculates the flow based on the time that it takes to fill a container of known "
         "size (volume).");
    help("Label2", {360, 1440, 4575, 375}, "Procedure:");
    help("Label3", {600, 1800, 3855, 615},
         "1. Select a container of known volume" + blanks(12) + "(1/4, 1/3, 1/2, 3/4, 1cup)");
    help("Label4", {600, 2400, 4575, 375}, "2. Get a stop watch (or a timer with seconds)");
    help("Label5", {600, 2880, 3855, 615},
         "3. Place the container under the emitter" + blanks(6) + "and start timer");
    help("Label6", {600, 3480, 4575, 615},
         "4. When container is full, stop timer. Record" + blanks(11) +
             "time that it took to fill container");
    help("Label7", {600, 4200, 4575, 615},
         "5. Start this program. Select container size" + blanks(13) +
             "and time that it took to fill container");
    help("Label8", {600, 4800, 4575, 375}, "6. Press the \"Calculate\" button");
    help("Label9", {600, 5280, 4575, 375}, "7. Flow rate is given in various units");
}

void WindowsTest::controlsStandWhereDescribed() {
    QFETCH(bool, help);
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    QFETCH(QString, text);
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QFETCH(bool, centred);

    QWidget* form = window_.get();
    QSize client(pixels(8340), pixels(6720));
    if (help) {
        QTest::mouseClick(button("CallDesc"), Qt::LeftButton);
        form = window_->helpWindow();
        client = QSize(pixels(5520), pixels(5850));
    }
    QVERIFY(form != nullptr);
    QCOMPARE(form->size(), client);
    QCOMPARE(form->minimumSize(), client);
    QCOMPARE(form->maximumSize(), client);

    auto* control = form->findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    control->ensurePolished();
    QCOMPARE(control->geometry(), QRect(pixels(twips.x()), pixels(twips.y()), pixels(twips.width()),
                                        pixels(twips.height())));
    QCOMPARE(shownText(control), text);

    if (auto* label = qobject_cast<QLabel*>(control)) {
        // Plain text keeps the runs of blanks; rich text would fold them into one.
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QVERIFY(label->wordWrap());
        QCOMPARE(label->alignment() & Qt::AlignVertical_Mask, Qt::AlignTop);
        QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask,
                 centred ? Qt::AlignHCenter : Qt::AlignLeft);
        QCOMPARE(label->font().family(), family);
        // Sizes are in points, which are pixels at 96 dpi, the offscreen screen's.
        QCOMPARE(label->font().pointSizeF(), pixelSize * 72 / 96.0);
        QCOMPARE(QFontInfo(label->font()).pixelSize(), pixelSize);
        QVERIFY(label->font().bold());
    } else {
        QCOMPARE(control->font(), QApplication::font(control));
    }
    if (auto* pushButton = qobject_cast<QPushButton*>(control)) {
        QVERIFY(!pushButton->autoDefault());
        QVERIFY(!pushButton->isDefault());
        QVERIFY(!text.contains(QLatin1Char('&')));
    }
}

void WindowsTest::colours() {
    auto* title = window_->findChild<QLabel*>("title");
    title->ensurePolished();
    QCOMPARE(title->palette().color(QPalette::WindowText), QColor(0, 128, 0));

    // The result fields are filled with the platform's 3-D light colour: look at a
    // corner of each, where no text is drawn.
    calculateFor("20", "1 cup");
    const QColor light = window_->palette().color(QPalette::Midlight);
    const QImage shot = window_->grab().toImage();
    for (const char* name : {"gal_hr", "gal_min", "L_hr", "cm3_s"}) {
        const QRect field = window_->findChild<QLabel*>(name)->geometry();
        QCOMPARE(QColor(shot.pixel(field.right() - 1, field.bottom() - 1)).rgb(), light.rgb());
    }
    // Other labels keep the window's own text colour.
    auto* caption = window_->findChild<QLabel*>("unit1");
    caption->ensurePolished();
    QCOMPARE(caption->palette().color(QPalette::WindowText),
             QApplication::palette(caption).color(QPalette::WindowText));
}

void WindowsTest::helpTwiceGivesOneWindow() {
    QTest::mouseClick(button("CallDesc"), Qt::LeftButton);
    HelpWindow* first = window_->helpWindow();
    QVERIFY(first != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(first));
    QCOMPARE(first->windowTitle(), QString("Form1"));
    // A window of its own: no owner, not modal, the main window still works beside it.
    QVERIFY(first->parentWidget() == nullptr);
    QCOMPARE(first->windowModality(), Qt::NonModal);

    QTest::mouseClick(button("CallDesc"), Qt::LeftButton);
    QCOMPARE(window_->helpWindow(), first);
    int helpWindows = 0;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        helpWindows += top->objectName() == "HelpForm1" && top->isVisible() ? 1 : 0;
    }
    QCOMPARE(helpWindows, 1);

    calculateFor("20", "1 cup");
    QCOMPARE(fields().first(), localised("11.24"));
    QVERIFY(first->isVisible());

    // Closed by its frame and asked for again: the same window, the same texts.
    const QString procedure = first->findChild<QLabel*>("Label3")->text();
    first->close();
    QVERIFY(!first->isVisible());
    QTest::mouseClick(button("CallDesc"), Qt::LeftButton);
    QCOMPARE(window_->helpWindow(), first);
    QVERIFY(first->isVisible());
    QCOMPARE(first->findChild<QLabel*>("Label3")->text(), procedure);
}

void WindowsTest::quitWithHelpOpenEndsProgram() {
    QTest::mouseClick(button("CallDesc"), Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(window_->helpWindow()));

    QTimer::singleShot(0, this, [this] { QTest::mouseClick(button("Command1"), Qt::LeftButton); });
    QCOMPARE(runUntilProgramEnds(), 0);
    QVERIFY(!window_->isVisible());
    QVERIFY(!window_->helpWindow()->isVisible());
}

void WindowsTest::closingMainWindowFirstKeepsHelpRunning() {
    QTest::mouseClick(button("CallDesc"), Qt::LeftButton);
    HelpWindow* help = window_->helpWindow();
    QVERIFY(QTest::qWaitForWindowExposed(help));

    // Each step is queued behind whatever closing the main window queued: had that
    // ended the program, the loop would be over before the help window is looked at.
    helpOutlivedMain_ = false;
    QTimer::singleShot(0, help, [this, help] {
        window_->close();
        QTimer::singleShot(0, help, [this, help] {
            helpOutlivedMain_ = !window_->isVisible() && help->isVisible();
            help->close();
        });
    });
    QCOMPARE(runUntilProgramEnds(), 0);
    QVERIFY(helpOutlivedMain_);
}

QTEST_MAIN(WindowsTest)
#include "windows_test.moc"
