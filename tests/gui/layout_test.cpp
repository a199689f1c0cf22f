// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The windows at the screen scale they run under (QT_SCALE_FACTOR, checked against
// RIVULOX_EXPECTED_SCALE): every control stands at that many times its place and size
// at scale 1, in device pixels, and every fixed text fits its control, measured with
// the font the screen draws it in. Fonts do not grow in exact proportion (hinting,
// rounding), so a text that just fits at one scale can be cut off at another.
// RIVULOX_EXPECTED_LANGUAGE=es runs them with the Spanish catalogue loaded, whose texts
// must fit the same places.

#include "gui/calculator/help_window.h"
#include "gui/calculator/main_window.h"
#include "gui/common/figure_label.h"
#include "gui/common/translations.h"
#include "text/translate.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <cmath>
#include <memory>

namespace {

// Positions in the window descriptions are in twips, 15 to a pixel at scale 1.
int pixels(int twips) {
    return (twips + 7) / 15;
}

QRect pixels(QRect twips) {
    return {pixels(twips.x()), pixels(twips.y()), pixels(twips.width()), pixels(twips.height())};
}

QRect scaled(QRect rect, int scale) {
    return {rect.x() * scale, rect.y() * scale, rect.width() * scale, rect.height() * scale};
}

// The font the screen draws with: the control's font at the scale's size.
QFont deviceFont(QFont font, qreal scale) {
    if (font.pixelSize() > 0) {
        font.setPixelSize(qRound(font.pixelSize() * scale));
    } else {
        font.setPointSizeF(font.pointSizeF() * scale);
    }
    return font;
}

} // namespace

class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowsScale();
    void controlsScaleInProportion_data();
    void controlsScaleInProportion();
    void textsFit_data();
    void textsFit();
    void figuresShownWhole_data();
    void figuresShownWhole();
    void figureTooLongForAnySizeIsMarked();

private:
    QWidget* form(bool help) const;

    int scale_ = 1;
    std::unique_ptr<MainWindow> window_;
};

void LayoutTest::initTestCase() {
    bool ok = false;
    scale_ = qEnvironmentVariableIntValue("RIVULOX_EXPECTED_SCALE", &ok);
    if (!ok) {
        scale_ = 1;
    }
    loadTranslations(*QCoreApplication::instance());
    if (qEnvironmentVariable("RIVULOX_EXPECTED_LANGUAGE") == QStringLiteral("es")) {
        if (text::messages_untranslated()) {
            QSKIP("locale es_ES.UTF-8 is not installed; scripts/test makes it");
        }
        // A run that silently stayed English would prove nothing about the Spanish.
        QVERIFY(QCoreApplication::translate("Rivulox", "Calculate Flow") !=
                QStringLiteral("Calculate Flow"));
    }
}

void LayoutTest::init() {
    window_ = std::make_unique<MainWindow>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    window_->findChild<QPushButton*>("CallDesc")->click();
    QVERIFY(QTest::qWaitForWindowExposed(window_->helpWindow()));
}

void LayoutTest::cleanup() {
    window_.reset();
}

QWidget* LayoutTest::form(bool help) const {
    return help ? static_cast<QWidget*>(window_->helpWindow()) : window_.get();
}

// The run at scale 2 proves nothing if the scale did not take.
void LayoutTest::windowsScale() {
    for (const bool help : {false, true}) {
        QWidget* shown = form(help);
        QCOMPARE(shown->devicePixelRatio(), qreal(scale_));
        const QSize client =
            help ? QSize(pixels(5520), pixels(5850)) : QSize(pixels(8340), pixels(6720));
        QCOMPARE(shown->size(), client);
        QCOMPARE(shown->grab().size(), client * scale_);
    }
}

void LayoutTest::controlsScaleInProportion_data() {
    QTest::addColumn<bool>("help");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");

    const auto main = [](const char* name, QRect twips) {
        QTest::newRow(name) << false << QString(name) << twips;
    };
    main("title", {120, 240, 3495, 550});
    main("Label2", {3600, 720, 3495, 495});
    main("CallDesc", {7320, 240, 735, 495});
    main("cont_size", {240, 1440, 3495, 495});
    main("Combo1", {4200, 1440, 2535, 315});
    main("Label1", {240, 2280, 3495, 735});
    main("Text1", {4440, 2400, 1335, 375});
    main("clear", {480, 3360, 2535, 735});
    main("calculate", {3960, 3360, 2535, 735});
    main("unit1", {360, 4560, 975, 735});
    main("unit2", {2040, 4560, 975, 735});
    main("unit3", {3720, 4560, 975, 735});
    main("unit4", {5400, 4560, 975, 735});
    main("gal_hr", {480, 5400, 975, 375});
    main("gal_min", {2040, 5400, 975, 375});
    main("L_hr", {3720, 5400, 975, 375});
    main("cm3_s", {5520, 5400, 975, 375});
    main("Command1", {7200, 5400, 855, 495});
    main("Label3", {6960, 6000, 1335, 255});

    const auto help = [](const char* name, QRect twips) {
        QTest::addRow("help %s", name) << true << QString(name) << twips;
    };
    help("Label1", {240, 240, 4575, 1215});
    help("Label2", {360, 1440, 4575, 375});
    help("Label3", {600, 1800, 3855, 615});
    help("Label4", {600, 2400, 4575, 375});
    help("Label5", {600, 2880, 3855, 615});
    help("Label6", {600, 3480, 4575, 615});
    help("Label7", {600, 4200, 4575, 615});
    help("Label8", {600, 4800, 4575, 375});
    help("Label9", {600, 5280, 4575, 375});
}

// In device pixels: where the control is drawn in its window's picture, and how big.
void LayoutTest::controlsScaleInProportion() {
    QFETCH(bool, help);
    QFETCH(QString, name);
    QFETCH(QRect, twips);

    auto* control = form(help)->findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    const qreal ratio = control->devicePixelRatio();
    const QRect logical = control->geometry();
    const QRect device(QPoint(qRound(logical.x() * ratio), qRound(logical.y() * ratio)),
                       control->grab().size());
    QCOMPARE(device, scaled(pixels(twips), scale_));
}

void LayoutTest::textsFit_data() {
    QTest::addColumn<bool>("help");
    QTest::addColumn<QString>("name");

    for (const char* name : {"title", "Label2", "cont_size", "Label1", "unit1", "unit2", "unit3",
                             "unit4", "Label3", "CallDesc", "clear", "calculate", "Command1",
                             "Combo1", "gal_hr", "gal_min", "L_hr", "cm3_s"}) {
        QTest::newRow(name) << false << QString(name);
    }
    for (int i = 1; i <= 9; ++i) {
        QTest::addRow("help Label%d", i) << true << QStringLiteral("Label%1").arg(i);
    }
}

// Each text laid out as its control lays it out, in the device font and the device
// rectangle, lies inside that rectangle. The result fields hold the widest figures of
// a cup (the last container) in 20 s.
void LayoutTest::textsFit() {
    QFETCH(bool, help);
    QFETCH(QString, name);

    window_->findChild<QLineEdit*>("Text1")->setText("20");
    auto* containers = window_->findChild<QComboBox*>("Combo1");
    containers->setCurrentIndex(containers->count() - 1);
    window_->findChild<QPushButton*>("calculate")->click();

    auto* control = form(help)->findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    control->ensurePolished();
    const qreal ratio = control->devicePixelRatio();
    const QFontMetrics metrics(deviceFont(control->font(), ratio));
    const auto toDevice = [ratio](QRect rect) {
        return QRect(qRound(rect.x() * ratio), qRound(rect.y() * ratio),
                     qRound(rect.width() * ratio), qRound(rect.height() * ratio));
    };

    QRect room;
    QRect needed;
    if (auto* label = qobject_cast<QLabel*>(control)) {
        QVERIFY(!label->text().isEmpty());
        room = toDevice(label->contentsRect());
        needed =
            metrics.boundingRect(room, int(label->alignment()) | Qt::TextWordWrap, label->text());
    } else if (auto* button = qobject_cast<QPushButton*>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        room = toDevice(
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button));
        needed = metrics.boundingRect(room, Qt::AlignCenter, button->text());
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        room = toDevice(combo->lineEdit()->contentsRect());
        for (int i = 0; i < combo->count(); ++i) {
            const QRect entry =
                metrics.boundingRect(room, Qt::AlignLeft | Qt::AlignVCenter, combo->itemText(i));
            needed = needed.isNull() || entry.width() > needed.width() ? entry : needed;
        }
    }
    QVERIFY2(room.contains(needed),
             qPrintable(QStringLiteral("needs %1x%2 at (%3,%4), has %5x%6 at (%7,%8)")
                            .arg(needed.width())
                            .arg(needed.height())
                            .arg(needed.x())
                            .arg(needed.y())
                            .arg(room.width())
                            .arg(room.height())
                            .arg(room.x())
                            .arg(room.y())));
}

void LayoutTest::figuresShownWhole_data() {
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("container");
    QTest::addColumn<bool>("shrunk"); // whether some figure needs a smaller size

    QTest::newRow("a cup in 20 s: every figure in the field's own size") << "20"
                                                                         << "1 cup" << false;
    QTest::newRow("a cup in 0.001 s: 225000.00, 3750.000") << "0.001"
                                                           << "1 cup" << true;
    QTest::newRow("negative: -225000.00") << "-0.001"
                                          << "1 cup" << true;
    QTest::newRow("1/3 cup in 0.00001 s: 2838750.00") << "0.00001"
                                                      << "1/3 cup" << true;
    QTest::newRow("a cup in 1e-6 s: 225000000.00") << "1e-6"
                                                   << "1 cup" << true;
}

// A figure wider than its field is drawn whole, in the field's font at the largest
// size (in quarter points) that fits; the field keeps its place and size. The field
// must look exactly like a plain label in that font, so the size found is the size
// drawn.
void LayoutTest::figuresShownWhole() {
    QFETCH(QString, time);
    QFETCH(QString, container);
    QFETCH(bool, shrunk);

    window_->findChild<QLineEdit*>("Text1")->setText(time);
    window_->findChild<QComboBox*>("Combo1")->setCurrentText(container);
    window_->findChild<QPushButton*>("calculate")->click();

    bool anyShrunk = false;
    for (const char* name : {"gal_hr", "gal_min", "L_hr", "cm3_s"}) {
        auto* field = window_->findChild<FigureLabel*>(name);
        QVERIFY(field != nullptr);
        QVERIFY(!field->text().isEmpty());
        const QFont own = field->font();
        const QFont shown = field->shownFont();
        QCOMPARE(shown.family(), own.family());
        QCOMPARE(shown.bold(), own.bold());
        QVERIFY(shown.pointSizeF() <= own.pointSizeF());
        QVERIFY(shown.pointSizeF() >= FigureLabel::smallest_point_size);
        anyShrunk = anyShrunk || shown != own;

        const qreal ratio = field->devicePixelRatio();
        const QRect room(QPoint(0, 0), field->contentsRect().size() * ratio);
        const auto needed = [&](qreal points) {
            QFont font = own;
            font.setPointSizeF(points * ratio);
            return QFontMetrics(font).boundingRect(room, int(field->alignment()) | Qt::TextWordWrap,
                                                   field->text());
        };
        const QRect whole = needed(shown.pointSizeF());
        QVERIFY2(room.contains(whole), qPrintable(QStringLiteral("%1 \"%2\" needs %3 px of %4")
                                                      .arg(name, field->text())
                                                      .arg(whole.width())
                                                      .arg(room.width())));
        if (shown != own) {
            QVERIFY2(!room.contains(needed(shown.pointSizeF() + 0.25)),
                     qPrintable(QStringLiteral("%1 \"%2\" would fit in %3 pt")
                                    .arg(name, field->text())
                                    .arg(shown.pointSizeF() + 0.25)));
        }

        QLabel plain(field->text(), window_.get());
        plain.setGeometry(field->geometry());
        plain.setFont(shown);
        plain.setAlignment(field->alignment());
        plain.setWordWrap(field->wordWrap());
        plain.setTextFormat(field->textFormat());
        plain.setAutoFillBackground(field->autoFillBackground());
        plain.setBackgroundRole(field->backgroundRole());
        plain.show();
        QCOMPARE(field->grab().toImage(), plain.grab().toImage());
    }
    QCOMPARE(anyShrunk, shrunk);
}

// A figure that does not fit even the smallest size (a cup in 1e-20 s: 26 characters)
// is drawn at that size, cut before the field's edge and ended with "…": plainly not
// the whole figure, never a different number.
void LayoutTest::figureTooLongForAnySizeIsMarked() {
    window_->findChild<QLineEdit*>("Text1")->setText("1e-20");
    window_->findChild<QComboBox*>("Combo1")->setCurrentText("1 cup");
    window_->findChild<QPushButton*>("calculate")->click();

    auto* field = window_->findChild<FigureLabel*>("gal_hr");
    QVERIFY(field != nullptr);
    QCOMPARE(field->text(), QStringLiteral("22500000000000000000000.00"));
    const QFont shown = field->shownFont();
    QCOMPARE(shown.pointSizeF(), FigureLabel::smallest_point_size);

    const QString drawn = QFontMetrics(shown).elidedText(field->text(), Qt::ElideRight,
                                                         field->contentsRect().width());
    QVERIFY2(drawn.endsWith(QChar(0x2026)) && field->text().startsWith(drawn.chopped(1)),
             qPrintable(drawn));
    QLabel plain(drawn, window_.get());
    plain.setGeometry(field->geometry());
    plain.setFont(shown);
    plain.setAlignment(field->alignment());
    plain.setWordWrap(field->wordWrap());
    plain.setAutoFillBackground(field->autoFillBackground());
    plain.setBackgroundRole(field->backgroundRole());
    plain.show();
    QCOMPARE(field->grab().toImage(), plain.grab().toImage());
}

QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
