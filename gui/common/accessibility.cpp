// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QLabel>
#include <QString>
#include <QWidget>
#include <utility>

namespace accessibility {
namespace {

const char* const figureProperty = "readAsFigure";

bool isFigure(const QObject* object) {
    return qobject_cast<const QLabel*>(object) != nullptr &&
           object->property(figureProperty).toBool();
}

// A figure as it is spoken: its units in words, which a screen reader would otherwise
// spell out letter by letter ("gal slash H R").
QString spokenUnits(QString figure) {
    static const std::pair<QLatin1String, const char*> units[] = {
        {QLatin1String("gal/hr"), QT_TRANSLATE_NOOP("Accessibility", "gallons per hour")},
        {QLatin1String("L/hr"), QT_TRANSLATE_NOOP("Accessibility", "litres per hour")},
        {QLatin1String(" %"), QT_TRANSLATE_NOOP("Accessibility", "percent")},
    };
    for (const auto& [shown, spoken] : units) {
        // " %" -> " percent": the blank before it kept.
        const QString words = QCoreApplication::translate("Accessibility", spoken);
        figure.replace(shown,
                       shown.startsWith(QLatin1Char(' ')) ? QLatin1Char(' ') + words : words);
    }
    return figure;
}

// A result field: a label read by its caption and its figure, whose figure is also its
// text, read-only, one line, without caret or selection.
class Figure : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit Figure(QLabel* field) : QAccessibleWidget(field, QAccessible::StaticText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    [[nodiscard]] QString text(QAccessible::Text kind) const override {
        switch (kind) {
        case QAccessible::Name: {
            // "Flow in gallons per hour, 11.24"; "Flow in gallons per hour, empty";
            // "Mean flow, 1.84 gallons per hour (6.97 litres per hour)".
            const QString shown = figure().isEmpty()
                                      ? QCoreApplication::translate("Accessibility", "empty")
                                      : spokenUnits(figure());
            const QString name = widget()->accessibleName();
            return name.isEmpty()
                       ? shown
                       : QCoreApplication::translate("Accessibility", "%1, %2",
                                                     "a result field's name, then its figure")
                             .arg(name, shown);
        }
        case QAccessible::Value:
            return figure();
        default:
            return QAccessibleWidget::text(kind);
        }
    }

    // QAccessibleTextInterface
    [[nodiscard]] QString text(int startOffset, int endOffset) const override {
        const QString shown = figure();
        if (endOffset < 0 || endOffset > shown.size()) {
            endOffset = static_cast<int>(shown.size());
        }
        startOffset = qBound(0, startOffset, endOffset);
        return shown.mid(startOffset, endOffset - startOffset);
    }
    [[nodiscard]] int characterCount() const override { return static_cast<int>(figure().size()); }
    [[nodiscard]] int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    [[nodiscard]] int selectionCount() const override { return 0; }
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = 0;
    }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    [[nodiscard]] QRect characterRect(int) const override { return {}; }
    [[nodiscard]] int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    [[nodiscard]] QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = offset;
        *endOffset = offset;
        return {};
    }

private:
    [[nodiscard]] QString figure() const { return static_cast<const QLabel*>(widget())->text(); }
};

QAccessibleInterface* interfaceFor(const QString& className, QObject* object) {
    if (isFigure(object)) {
        return new Figure(static_cast<QLabel*>(object));
    }
    // A window whose class derives straight from QWidget, asked for by that class's
    // name (a QDialog or a QMainWindow has its own interface with its own role).
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget != nullptr && widget->isWindow() &&
        className == QLatin1String(widget->metaObject()->className()) &&
        widget->metaObject()->superClass() == &QWidget::staticMetaObject) {
        return new QAccessibleWidget(widget, QAccessible::Window);
    }
    return nullptr;
}

} // namespace

void install() {
    static const bool installed = [] {
        QAccessible::installFactory(interfaceFor);
        return true;
    }();
    Q_UNUSED(installed);
}

void showFigure(QLabel* field, const QString& figure) {
    const QString old = field->text();
    if (old == figure) {
        return;
    }
    field->setText(figure);
    if (!old.isEmpty()) {
        QAccessibleTextRemoveEvent removed(field, 0, old);
        QAccessible::updateAccessibility(&removed);
    }
    if (!figure.isEmpty()) {
        QAccessibleTextInsertEvent inserted(field, 0, figure);
        QAccessible::updateAccessibility(&inserted);
    }
    // A field with an accessible name (all of them) sends no name change of its own.
    QAccessibleEvent renamed(field, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
}

} // namespace accessibility
