// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The survey model's announcements, without a window: after each change, the cells its
// dataChanged names are exactly the cells whose shown data changed, and rowsInserted and
// rowsRemoved name exactly the rows that came and went. A view re-reads only what it is
// told about, so a cell left out shows stale text; a cell named without cause is read
// again for nothing, which a survey of many readings feels.

#include "gui/survey/survey_model.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>
#include <functional>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace {

using Cell = std::pair<int, int>; // row, column
using Snapshot = std::vector<std::vector<QString>>;

// Everything a view may show of a cell, as one text to compare.
QString cellState(const SurveyModel& model, int row, int column) {
    const QModelIndex index = model.index(row, column);
    const QVariant decoration = model.data(index, Qt::DecorationRole);
    const QString mark = decoration.typeId() == QMetaType::QColor
                             ? decoration.value<QColor>().name()
                             : QString::fromLatin1(decoration.typeName());
    return QStringList{model.data(index, Qt::DisplayRole).toString(),
                       model.data(index, Qt::EditRole).toString(),
                       model.data(index, Qt::ToolTipRole).toString(),
                       model.data(index, Qt::BackgroundRole).value<QBrush>().color().name(),
                       model.data(index, Qt::ForegroundRole).value<QBrush>().color().name(),
                       model.data(index, Qt::FontRole).value<QFont>().toString(),
                       model.data(index, Qt::TextAlignmentRole).toString(),
                       mark}
        .join(QChar(0x1f));
}

Snapshot snapshot(const SurveyModel& model) {
    Snapshot cells(static_cast<std::size_t>(model.rowCount()));
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int column = 0; column < model.columnCount(); ++column) {
            cells[static_cast<std::size_t>(row)].push_back(cellState(model, row, column));
        }
    }
    return cells;
}

survey::Reading timed(const char* emitter, double seconds) {
    survey::Reading reading;
    reading.emitter = emitter;
    reading.seconds = seconds;
    return reading;
}

// Four fill times of the default container, every one used, so that a change to any
// flow moves every reading's % of the mean.
survey::Survey fourReadings() {
    survey::Survey survey;
    survey.readings = {timed("A1", 30), timed("A2", 31), timed("A3", 29), timed("A4", 40)};
    return survey;
}

struct Change {
    const char* name;
    std::function<void(SurveyModel&)> before; // done before the signals are watched
    std::function<void(SurveyModel&)> change;
    std::optional<std::pair<int, int>> inserted; // first and last row
    std::optional<std::pair<int, int>> removed;
};

void editCell(SurveyModel& model, int row, int column, const QString& text) {
    QVERIFY(model.setData(model.index(row, column), text, Qt::EditRole));
}

std::vector<survey::Reading> pastedBlock() {
    return {timed("P3", 28), timed("P4", 33), timed("P5", 30)};
}

const std::vector<Change>& changes() {
    static const std::vector<Change> table = {
        {"a time typed over",
         {},
         [](SurveyModel& m) { editCell(m, 1, SurveyModel::Seconds, "35"); },
         {},
         {}},
        {"that edit undone",
         [](SurveyModel& m) { editCell(m, 1, SurveyModel::Seconds, "35"); },
         [](SurveyModel& m) { m.undoStack()->undo(); },
         {},
         {}},
        {"a label typed over: no figure moves",
         {},
         [](SurveyModel& m) { editCell(m, 2, SurveyModel::Emitter, "B3"); },
         {},
         {}},
        {"a lateral typed: no figure moves",
         {},
         [](SurveyModel& m) { editCell(m, 1, SurveyModel::Lateral, "R2"); },
         {},
         {}},
        {"a position typed: no figure moves",
         {},
         [](SurveyModel& m) { editCell(m, 1, SurveyModel::Position, "12"); },
         {},
         {}},
        {"a position typed that is no number, said on its cell",
         [](SurveyModel& m) { editCell(m, 1, SurveyModel::Position, "12"); },
         [](SurveyModel& m) { editCell(m, 1, SurveyModel::Position, "far end"); },
         {},
         {}},
        {"a note typed: no figure moves",
         {},
         [](SurveyModel& m) { editCell(m, 0, SurveyModel::Note, "wet"); },
         {},
         {}},
        {"a block pasted over the last rows and past them",
         {},
         [](SurveyModel& m) { m.pasteReadings(2, pastedBlock()); },
         std::pair{4, 4},
         {}},
        {"that paste undone",
         [](SurveyModel& m) { m.pasteReadings(2, pastedBlock()); },
         [](SurveyModel& m) { m.undoStack()->undo(); },
         {},
         std::pair{4, 4}},
        {"a reading excluded",
         {},
         [](SurveyModel& m) { m.excludeReading(1, "cup knocked over"); },
         {},
         {}},
        {"a reading deleted",
         {},
         [](SurveyModel& m) { m.deleteReadings({1}); },
         {},
         std::pair{1, 1}},
    };
    return table;
}

// The new row that was row old before, or none for a row that came: one insertion or
// one removal at most.
std::optional<int> previousRow(int row, const std::optional<std::pair<int, int>>& inserted,
                               const std::optional<std::pair<int, int>>& removed) {
    if (inserted) {
        const auto [first, last] = *inserted;
        if (row < first) {
            return row;
        }
        return row > last ? std::optional(row - (last - first + 1)) : std::nullopt;
    }
    if (removed && row >= removed->first) {
        return row + (removed->second - removed->first + 1);
    }
    return row;
}

QString describe(const std::set<Cell>& cells) {
    QStringList names;
    for (const auto& [row, column] : cells) {
        names << QStringLiteral("(%1, %2)").arg(row).arg(column);
    }
    return names.join(QLatin1Char(' '));
}

std::optional<std::pair<int, int>> rangeOf(const QSignalSpy& spy) {
    if (spy.isEmpty()) {
        return std::nullopt;
    }
    return std::pair{spy.first().at(1).toInt(), spy.first().at(2).toInt()};
}

} // namespace

class SurveyModelTest : public QObject {
    Q_OBJECT

private slots:
    // An excluded reading's Flag says excluded, with its reason, whatever its value: one
    // with no time once read "not usable" there. Its Flag cell carries no warning.
    void excludedReadingsShowAsExcluded_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("a time") << 0;
        QTest::newRow("no time") << 1;
        QTest::newRow("a time that is no number") << 2;
    }
    void excludedReadingsShowAsExcluded() {
        QFETCH(int, kind);
        survey::Survey survey = fourReadings();
        survey::Reading& reading = survey.readings[1];
        if (kind != 0) {
            reading.seconds.reset();
        }
        if (kind == 2) {
            reading.entered_text[survey::EnteredField::seconds] = "1:20";
        }
        reading.excluded = "cup knocked over";
        SurveyModel model;
        model.resetSurvey(survey);
        const QModelIndex flag = model.index(1, SurveyModel::FlagColumn);
        QCOMPARE(model.data(flag, Qt::DisplayRole).toString(),
                 QStringLiteral("excluded: \u2068cup knocked over\u2069"));
        QCOMPARE(model.data(flag, Qt::EditRole).toString(), QStringLiteral("excluded"));
        QCOMPARE(model.data(flag, Qt::ToolTipRole).toString(),
                 QStringLiteral("Excluded: \u2068cup knocked over\u2069"));
        QVERIFY(!model.data(flag, Qt::DecorationRole).isValid());
        QVERIFY(!model.data(flag, Qt::BackgroundRole).isValid());
    }

    void signalsNameWhatChanged_data() {
        QTest::addColumn<int>("change");
        for (std::size_t i = 0; i < changes().size(); ++i) {
            QTest::newRow(changes()[i].name) << static_cast<int>(i);
        }
    }

    void signalsNameWhatChanged() {
        QFETCH(int, change);
        const Change& c = changes()[static_cast<std::size_t>(change)];
        SurveyModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
        model.resetSurvey(fourReadings());
        if (c.before) {
            c.before(model);
        }
        const Snapshot before = snapshot(model);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        c.change(model);

        QVERIFY(inserted.size() <= 1 && removed.size() <= 1);
        QCOMPARE(rangeOf(inserted), c.inserted);
        QCOMPARE(rangeOf(removed), c.removed);

        std::set<Cell> signalled;
        for (const QList<QVariant>& arguments : changed) {
            const auto topLeft = arguments.at(0).value<QModelIndex>();
            const auto bottomRight = arguments.at(1).value<QModelIndex>();
            for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
                for (int column = topLeft.column(); column <= bottomRight.column(); ++column) {
                    signalled.insert({row, column});
                }
            }
        }

        // What is right: every cell that shows something else; the container or mL and
        // the seconds as one measurement, since either explains the other (a default, a
        // did-not-fill text, where a problem is shown); and a row's figures together.
        const Snapshot after = snapshot(model);
        std::set<Cell> expected;
        for (int row = 0; row < model.rowCount(); ++row) {
            const std::optional<int> old = previousRow(row, c.inserted, c.removed);
            if (!old) {
                continue; // announced by rowsInserted
            }
            bool measurement = false;
            bool figures = false;
            for (int column = 0; column < model.columnCount(); ++column) {
                if (after[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] ==
                    before[static_cast<std::size_t>(*old)][static_cast<std::size_t>(column)]) {
                    continue;
                }
                expected.insert({row, column});
                measurement =
                    measurement || column == SurveyModel::Entry || column == SurveyModel::Seconds;
                figures =
                    figures || (column >= SurveyModel::GalHr && column <= SurveyModel::FlagColumn);
            }
            if (measurement) {
                expected.insert({row, SurveyModel::Entry});
                expected.insert({row, SurveyModel::Seconds});
            }
            for (int column = SurveyModel::GalHr; figures && column <= SurveyModel::FlagColumn;
                 ++column) {
                expected.insert({row, column});
            }
        }
        QVERIFY(!expected.empty());

        std::set<Cell> stale;
        std::ranges::set_difference(expected, signalled, std::inserter(stale, stale.end()));
        std::set<Cell> needless;
        std::ranges::set_difference(signalled, expected, std::inserter(needless, needless.end()));
        QVERIFY2(stale.empty(),
                 qPrintable(QStringLiteral("changed, never announced: ") + describe(stale)));
        QVERIFY2(needless.empty(),
                 qPrintable(QStringLiteral("announced, unchanged: ") + describe(needless)));
    }
};

QTEST_MAIN(SurveyModelTest)
#include "survey_model_test.moc"
