// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A long session on the main window, played from a seeded random sequence of what a
// person can do: type anything into the time box (numbers, signs, both separators,
// exponents, letters, blanks, very long texts, digits of other scripts), pick or type a
// container, press "Calculate Flow", "Clear" or "Help", close the help window. After
// every "Calculate Flow" the four fields must hold what the calculation gives for the
// texts in the boxes, or, where it fails, what they held before (the three fields
// before cm3/s keep their new texts when only the cm3/s scaling fails), with one
// message box. There is never more than one help window.
//
// RIVULOX_SOAK_ACTIONS (default 10000) and RIVULOX_SOAK_SEED (default 2010) set the
// length and the sequence; a failure prints its seed and the last actions before it.

#include "flow/failure.h"
#include "flow/flow_computation.h"
#include "gui/calculator/help_window.h"
#include "gui/calculator/main_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <array>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <random>

namespace {

quint64 settingOr(const char* name, quint64 fallback) {
    bool ok = false;
    const quint64 value = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? value : fallback;
}

// Digits of other scripts and look-alikes of the signs and the separators: a person may
// type them with another keyboard layout, or paste them.
const std::array<QString, 4> foreignDigits = {
    QString::fromUtf8("０１２３４５６７８９"), // full-width
    QString::fromUtf8("٠١٢٣٤٥٦٧٨٩"),           // Arabic-Indic
    QString::fromUtf8("۰۱۲۳۴۵۶۷۸۹"),           // extended Arabic-Indic
    QString::fromUtf8("०१२३४५६७८९"),           // Devanagari
};
const QString lookAlikes = QString::fromUtf8("−－＋٫٬．，\u00a0\u2009\u202f");
const QString asciiJunk = QStringLiteral("abcxyzEeINFinfNaNnan0x+-.,;:/'\"!?()#%&*_= ");

// A text for the log: short, and with every character outside printable ASCII spelled
// as \uXXXX.
QString shown(const QString& text) {
    QString out;
    for (const QChar ch : text.left(48)) {
        if (ch.unicode() >= 0x20 && ch.unicode() < 0x7f) {
            out += ch;
        } else {
            out += QStringLiteral("\\u%1").arg(ch.unicode(), 4, 16, QLatin1Char('0'));
        }
    }
    if (text.size() > 48) {
        out += QStringLiteral("... (%1 characters)").arg(text.size());
    }
    return '"' + out + '"';
}

// Makes the texts a person might enter, from one seeded generator.
class Texts {
public:
    Texts(quint64 seed, QString separator)
        : random_(seed), separator_(std::move(separator)),
          otherSeparator_(separator_ == "." ? QStringLiteral(",") : QStringLiteral(".")) {}

    template <typename Bound> int below(Bound bound) {
        return std::uniform_int_distribution<int>(0, static_cast<int>(bound) - 1)(random_);
    }
    bool chance(int percent) { return below(100) < percent; }

    QString digits(int count) {
        QString text;
        for (int i = 0; i < count; ++i) {
            text += QChar('0' + below(10));
        }
        return text;
    }

    // "12.5", "-0.04", "+7", " 20 ": most of them spell a number.
    QString plainNumber() {
        QString text = chance(12) ? "-" : chance(4) ? "+" : "";
        text += digits(1 + below(chance(80) ? 3 : 7));
        if (chance(65)) {
            text += separator_ + digits(below(5));
        }
        if (chance(8)) {
            text = " " + text + (chance(50) ? " " : "");
        }
        return text;
    }

    // Tiny exponents reach the overflow of a quarter-cup figure and of the cm3/s
    // scaling; large ones the conversion's own overflow.
    QString exponentNumber() {
        QString text = digits(1 + below(2));
        if (chance(50)) {
            text += separator_ + digits(1 + below(3));
        }
        text += chance(50) ? "e" : "E";
        switch (below(4)) {
        case 0:
            return text + "-" + QString::number(30 + below(16));
        case 1:
            return text + QString::number(300 + below(110));
        case 2:
            return text + "-" + QString::number(300 + below(40));
        default:
            return text + (chance(50) ? "-" : "+") + QString::number(below(6));
        }
    }

    QString zero() {
        const std::array<QString, 6> zeros = {"0",   "-0", "0" + separator_ + "000",
                                              "0e7", "+0", "0" + separator_};
        return zeros[static_cast<std::size_t>(below(zeros.size()))];
    }

    // "1,5" where "." is the separator, "1.2.3", "1 000".
    QString misshapenNumber() {
        switch (below(4)) {
        case 0:
            return digits(1 + below(3)) + otherSeparator_ + digits(1 + below(3));
        case 1:
            return digits(1) + separator_ + digits(1) + separator_ + digits(1);
        case 2:
            return digits(1 + below(2)) + " " + digits(3);
        default:
            return separator_ + digits(1 + below(3));
        }
    }

    QString junk(int length) {
        QString text;
        for (int i = 0; i < length; ++i) {
            text += asciiJunk[below(asciiJunk.size())];
        }
        return text;
    }

    // "２０", "−10" (Unicode minus), "1٥": conversion failures unless the calculation
    // learns to read them, which this does not assume.
    QString foreignNumber() {
        const QString& set = foreignDigits[static_cast<std::size_t>(below(foreignDigits.size()))];
        QString text;
        switch (below(3)) {
        case 0:
            for (int i = 1 + below(3); i > 0; --i) {
                text += set[below(10)];
            }
            return chance(30) ? lookAlikes[0] + text : text;
        case 1:
            return lookAlikes[below(lookAlikes.size())] + digits(1 + below(3));
        default:
            return digits(1 + below(2)) + set[below(10)] + digits(below(2));
        }
    }

    // Pasted rather than typed: thousands of characters.
    QString longText() {
        const int length = 100 + below(chance(10) ? 20000 : 2000);
        switch (below(5)) {
        case 0: // a plain time behind a run of zeros
            return QString(length, '0') + digits(1 + below(2));
        case 1: // a long fraction
            return digits(1) + separator_ + digits(length);
        case 2: // a huge number of seconds, or a number beyond the double range
            return "1" + digits(length);
        case 3:
            return QString(length, ' ') + plainNumber() + QString(below(3), ' ');
        default:
            return junk(length);
        }
    }

    QString timeText() {
        const int kind = below(100);
        if (kind < 40) {
            return plainNumber();
        }
        if (kind < 52) {
            return exponentNumber();
        }
        if (kind < 56) {
            // "3e-37" for a cup: the cm3/s figure leaves the single range only when scaled.
            return QString::number(2 + below(4)) + "e-37";
        }
        if (kind < 60) {
            return zero();
        }
        if (kind < 67) {
            return misshapenNumber();
        }
        if (kind < 76) {
            return junk(1 + below(12));
        }
        if (kind < 86) {
            return foreignNumber();
        }
        if (kind < 92) {
            return chance(50) ? QString() : QString(1 + below(3), ' ');
        }
        return longText();
    }

    // Mostly the five listed texts, else what a slip of the finger makes of them.
    QString containerText() {
        const std::string_view entry =
            flow::container_texts[static_cast<std::size_t>(below(flow::container_texts.size()))];
        const QString listed =
            QString::fromUtf8(entry.data(), static_cast<qsizetype>(entry.size()));
        switch (below(10)) {
        case 0:
            return listed.toUpper();
        case 1:
            return chance(50) ? " " + listed : listed + " ";
        case 2: {
            const std::array<QString, 6> others = {
                "", "2 cups", "1/4", "1/4 cups", "1 Cup", QString::fromUtf8("１ cup")};
            return others[static_cast<std::size_t>(below(others.size()))];
        }
        case 3:
            return junk(1 + below(10));
        default:
            return listed;
        }
    }

private:
    std::mt19937_64 random_;
    QString separator_;
    QString otherSeparator_;
};

// How a press of "Calculate Flow" should end, worked out from the calculation itself.
struct Outcome {
    QStringList fields;
    std::optional<flow::Failure> failure;
    QString kind; // for the tally
};

Outcome expectedOutcome(const QString& time, const QString& container, QStringList fields,
                        const std::string& separator) {
    Outcome outcome{std::move(fields), std::nullopt, "figures"};
    int delivered = 0;
    try {
        const flow::QuarterCupFigures figures =
            flow::compute_quarter_cup(time.toStdString(), separator);
        const bool matched =
            flow::flow_for_container(figures, container.toStdString(), separator,
                                     [&](flow::FlowField field, const std::string& text) {
                                         outcome.fields[static_cast<int>(field)] =
                                             QString::fromStdString(text);
                                         ++delivered;
                                     });
        if (!matched) {
            outcome.kind = "unknown container";
        }
    } catch (const flow::FlowError& error) {
        outcome.failure = error.kind();
        outcome.kind = QString::fromUtf8(flow::failure_name(error.kind()).data()) +
                       (delivered > 0 ? " after three fields" : "");
    }
    return outcome;
}

// The offscreen platform says so each time a window is raised or a popup grabs the
// keyboard; thousands of times, that would bury every other message.
QtMessageHandler passOn = nullptr;

void dropPlatformNotices(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && text.startsWith(QLatin1String("This plugin does not support"))) {
        return;
    }
    passOn(type, context, text);
}

} // namespace

class SoakTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void randomSession();

private:
    QLineEdit* timeBox() const { return window_->findChild<QLineEdit*>("Text1"); }
    QComboBox* containerBox() const { return window_->findChild<QComboBox*>("Combo1"); }
    QPushButton* button(const char* name) const { return window_->findChild<QPushButton*>(name); }
    QStringList fields() const;
    void log(const QString& action);

    void type(QWidget* box, const QString& text);
    void press(QPushButton* button);
    void replaceTime();
    void editTime();
    void pickContainer();
    void typeContainer();
    void calculate();
    void clear();
    void help();
    void closeHelp();
    void checkHelpWindows();

    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<Texts> texts_;
    std::string separator_;
    quint64 seed_ = 0;
    qint64 action_ = 0;
    std::deque<QString> recent_;
    std::map<QString, int> tally_;

    // What the boxes should hold, as the person typed it.
    QString time_;
    QString container_;
    HelpWindow* firstHelp_ = nullptr;
};

void SoakTest::initTestCase() {
    passOn = qInstallMessageHandler(dropPlatformNotices);
    // The run with the other separator proves nothing if the locale did not take.
    const QString expected = qEnvironmentVariable("RIVULOX_EXPECTED_SEPARATOR");
    if (!expected.isEmpty()) {
        QCOMPARE(QLocale::system().decimalPoint(), expected);
    }
}

void SoakTest::init() {
    separator_ = QLocale::system().decimalPoint().toStdString();
    seed_ = settingOr("RIVULOX_SOAK_SEED", 2010);
    texts_ = std::make_unique<Texts>(seed_, QString::fromStdString(separator_));
    window_ = std::make_unique<MainWindow>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    time_ = timeBox()->text();
    container_ = containerBox()->currentText();
}

void SoakTest::cleanup() {
    if (QTest::currentTestFailed()) {
        qInfo("replay with RIVULOX_SOAK_SEED=%llu; failed at action %lld after:",
              static_cast<unsigned long long>(seed_), static_cast<long long>(action_));
        for (const QString& action : recent_) {
            qInfo("  %s", qPrintable(action));
        }
    }
    window_.reset();
}

QStringList SoakTest::fields() const {
    QStringList texts;
    for (const char* name : {"gal_hr", "gal_min", "L_hr", "cm3_s"}) {
        texts << window_->findChild<QLabel*>(name)->text();
    }
    return texts;
}

void SoakTest::log(const QString& action) {
    recent_.push_back(QStringLiteral("%1: %2").arg(action_).arg(action));
    if (recent_.size() > 16) {
        recent_.pop_front();
    }
}

// Key by key, each character with its own text as a keyboard layout would send it;
// long texts are pasted.
void SoakTest::type(QWidget* box, const QString& text) {
    if (text.size() > 64) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        return;
    }
    for (const QChar ch : text) {
        const bool latin = ch.unicode() < 0x7f && ch.isLetterOrNumber();
        const auto key = ch == ' ' ? Qt::Key_Space
                         : latin   ? static_cast<Qt::Key>(ch.toUpper().unicode())
                                   : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, box, key, QString(ch), Qt::NoModifier);
    }
}

// With the mouse, or with the space bar on the button after tabbing to it.
void SoakTest::press(QPushButton* target) {
    if (texts_->chance(75)) {
        QTest::mouseClick(target, Qt::LeftButton);
    } else {
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Space);
    }
}

void SoakTest::replaceTime() {
    const QString text = texts_->timeText();
    log("time box := " + shown(text));
    timeBox()->setFocus();
    QTest::keyClick(timeBox(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(timeBox(), Qt::Key_Delete);
    type(timeBox(), text);
    time_ = text;
    QCOMPARE(timeBox()->text(), time_);
}

// A few characters more at the end, or a few less.
void SoakTest::editTime() {
    timeBox()->setFocus();
    QTest::keyClick(timeBox(), Qt::Key_End);
    if (texts_->chance(50)) {
        const int count = 1 + texts_->below(3);
        log(QStringLiteral("time box: backspace %1").arg(count));
        for (int i = 0; i < count; ++i) {
            QTest::keyClick(timeBox(), Qt::Key_Backspace);
        }
        time_.chop(count);
    } else {
        const QString more =
            texts_->chance(50) ? texts_->digits(1 + texts_->below(2)) : texts_->timeText().left(4);
        log("time box += " + shown(more));
        type(timeBox(), more);
        time_ += more;
    }
    QCOMPARE(timeBox()->text(), time_);
}

// Opens the list with F4 and clicks an entry.
void SoakTest::pickContainer() {
    const int row = texts_->below(containerBox()->count());
    log("pick " + containerBox()->itemText(row));
    containerBox()->setFocus();
    QTest::keyClick(containerBox(), Qt::Key_F4);
    QAbstractItemView* list = containerBox()->view();
    QVERIFY(list->isVisible());
    const QRect entry = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry.center());
    QVERIFY(!list->isVisible());
    container_ = containerBox()->itemText(row);
    QCOMPARE(containerBox()->currentText(), container_);
}

void SoakTest::typeContainer() {
    const QString text = texts_->containerText();
    log("container box := " + shown(text));
    containerBox()->setFocus();
    QTest::keyClick(containerBox(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(containerBox(), Qt::Key_Delete);
    type(containerBox(), text);
    container_ = text;
    QCOMPARE(containerBox()->currentText(), container_);
    QCOMPARE(containerBox()->count(), 5);
}

void SoakTest::calculate() {
    log("Calculate Flow");
    const Outcome expected = expectedOutcome(time_, container_, fields(), separator_);
    ++tally_[expected.kind];

    // The message box runs its own event loop, in which this timer fires; it is read
    // and dismissed as a person would: OK clicked, Enter or Esc.
    int boxes = 0;
    QString said;
    QTimer dismiss;
    dismiss.setInterval(0);
    connect(&dismiss, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        ++boxes;
        said = box->text();
        switch (texts_->below(3)) {
        case 0:
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            break;
        case 1:
            QTest::keyClick(box, Qt::Key_Return);
            break;
        default:
            QTest::keyClick(box, Qt::Key_Escape);
            break;
        }
    });
    dismiss.start();
    press(button("calculate"));
    dismiss.stop();

    QCOMPARE(fields(), expected.fields);
    QCOMPARE(timeBox()->text(), time_);
    QCOMPARE(containerBox()->currentText(), container_);
    if (expected.failure) {
        QCOMPARE(boxes, 1);
        QCOMPARE(said,
                 QString::fromStdString(flow::failure_message(*expected.failure, separator_)));
        // The command ended at the failure, before it gave the time box the focus.
        QCOMPARE(window_->focusWidget(), button("calculate"));
    } else {
        QCOMPARE(boxes, 0);
        QCOMPARE(window_->focusWidget(), timeBox());
    }
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void SoakTest::clear() {
    log("Clear");
    press(button("clear"));
    QCOMPARE(fields(), QStringList({"", "", "", ""}));
    time_.clear();
    QCOMPARE(timeBox()->text(), time_);
    QCOMPARE(containerBox()->currentText(), container_);
    QCOMPARE(window_->focusWidget(), timeBox());
}

void SoakTest::help() {
    log("Help");
    press(button("CallDesc"));
    HelpWindow* shownHelp = window_->helpWindow();
    QVERIFY(shownHelp != nullptr);
    if (firstHelp_ == nullptr) {
        firstHelp_ = shownHelp;
    }
    QCOMPARE(shownHelp, firstHelp_);
    QVERIFY(shownHelp->isVisible());
}

// By its frame, when it is open.
void SoakTest::closeHelp() {
    if (firstHelp_ == nullptr || !firstHelp_->isVisible()) {
        return;
    }
    log("close the help window");
    QVERIFY(firstHelp_->close());
    QVERIFY(!firstHelp_->isVisible());
}

void SoakTest::checkHelpWindows() {
    int helpWindows = 0;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        helpWindows += qobject_cast<HelpWindow*>(top) != nullptr ? 1 : 0;
    }
    QVERIFY2(helpWindows <= 1, qPrintable(QString::number(helpWindows)));
}

void SoakTest::randomSession() {
    const qint64 actions = static_cast<qint64>(settingOr("RIVULOX_SOAK_ACTIONS", 10000));
    for (action_ = 1; action_ <= actions; ++action_) {
        const int pick = texts_->below(100);
        if (pick < 24) {
            replaceTime();
        } else if (pick < 32) {
            editTime();
        } else if (pick < 39) {
            pickContainer();
        } else if (pick < 46) {
            typeContainer();
        } else if (pick < 84) {
            calculate();
        } else if (pick < 90) {
            clear();
        } else if (pick < 95) {
            help();
        } else {
            closeHelp();
        }
        if (QTest::currentTestFailed()) {
            return;
        }
        checkHelpWindows();
        if (QTest::currentTestFailed()) {
            return;
        }
    }

    QString counts;
    for (const auto& [kind, count] : tally_) {
        counts += QStringLiteral(" %1: %2;").arg(kind).arg(count);
    }
    qInfo("%lld actions, seed %llu; Calculate Flow ended in%s", static_cast<long long>(actions),
          static_cast<unsigned long long>(seed_), qPrintable(counts));

    // A full-length session must have reached every way a calculation can end, or the
    // texts above have stopped making some of them.
    if (actions >= 10000) {
        for (const char* kind : {"figures", "unknown container", "conversion", "overflow",
                                 "floating-point", "floating-point after three fields"}) {
            QVERIFY2(tally_[kind] > 0, kind);
        }
    }
}

QTEST_MAIN(SoakTest)
#include "soak_test.moc"
