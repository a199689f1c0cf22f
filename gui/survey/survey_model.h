// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The survey as the window holds it: one table model that owns the survey::Survey and
// its survey::Analysis. A person's edit takes the path
//   the table's editor -> setData -> a command on undoStack() -> splice() or setHeader()
//   -> survey::analyse -> dataChanged for the figures -> analysed()
// and the table, the summary and the chart, all views of this model, refresh from those
// signals. Nothing else changes the survey, so every change can be undone.
// The row after the last reading is always there and empty: typing into it adds one.

#include "survey/analysis.h"
#include "survey/label_pattern.h"
#include "survey/survey.h"
#include "watering/run_time.h"

#include <QAbstractTableModel>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

class QUndoStack;

// The parts of a survey that are not its readings: what the details beside the table
// edit, as one value, so that a change to any of them is one undoable step.
struct SurveyHeader {
    survey::Details details;
    survey::Method method;
    survey::Thresholds thresholds;
    survey::Layout layout; // the position unit and the label pattern last used

    friend bool operator==(const SurveyHeader&, const SurveyHeader&) = default;
};

class SurveyModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column {
        Emitter,
        Lateral,  // the lateral's name
        Position, // along the lateral, from its inlet
        Entry,    // fill time: the container or its mL; catch: the mL caught
        Seconds,
        GalHr,
        LHr,
        PercentOfMean,
        PercentOfRated,
        FlagColumn,
        Note,
        ColumnCount
    };

    // locale: whose decimal separator numbers are shown and typed with.
    explicit SurveyModel(const QLocale& locale = QLocale(), QObject* parent = nullptr);
    ~SurveyModel() override;

    [[nodiscard]] const survey::Survey& survey() const { return survey_; }
    [[nodiscard]] const survey::Analysis& analysis() const { return analysis_; }
    [[nodiscard]] SurveyHeader header() const;
    [[nodiscard]] QUndoStack* undoStack() const { return undo_; }
    [[nodiscard]] int readingCount() const { return static_cast<int>(survey_.readings.size()); }
    // The column a person types each reading's measurement into: the seconds for the
    // fill-time method, the mL caught for the catch method.
    [[nodiscard]] int entryColumn() const;
    [[nodiscard]] const QLocale& locale() const { return locale_; }
    // "." or ",".
    [[nodiscard]] std::string separator() const;

    // Whether any reading says where it was taken: a lateral, or a position (one typed
    // that is no number too).
    [[nodiscard]] bool anyPlaced() const;

    // Every word the Flag column shows on its own ("not usable", "low"), for a view to
    // make room for the widest.
    [[nodiscard]] static QStringList flagWords();

    // A new survey or one read from a file: the undo history starts again.
    void resetSurvey(survey::Survey survey);

    // The reading as it becomes when text is typed into column: numbers in the user's
    // separator or ".", an empty text for "none" (the method's default). A text that is
    // no number is kept as typed, so the cell shows it and says why it is not used.
    [[nodiscard]] survey::Reading withText(survey::Reading reading, int column,
                                           const QString& text) const;
    // What a cell shows, as copied to a spreadsheet: the entered text for the entered
    // columns, the rounded figure for the computed ones.
    [[nodiscard]] QString cellText(int row, int column) const;

    // Every change a person makes, each one step on undoStack() (undo_commands.h), named
    // in the Edit menu; setData() is one too. Nothing else pushes on the stack.
    // The details, method or thresholds; false when they are as they were.
    bool changeHeader(const SurveyHeader& header);
    // block replaces the readings from row on, and may run past the last reading.
    void pasteReadings(int row, std::vector<survey::Reading> block);
    void insertReadings(int row, int count);
    // The readings from row on replaced by after, the same number, as "text".
    void replaceReadings(int row, std::vector<survey::Reading> after, const QString& text);
    // The editable cells of readings among cells emptied, as a spreadsheet's Delete does;
    // no step when they were empty already.
    void clearCells(const QModelIndexList& cells);
    // rows in ascending order, any gaps between them.
    void deleteReadings(const std::vector<int>& rows);
    // reason empty: the reading is used again.
    void excludeReading(int row, const QString& reason);
    // A reading whose container did not fill: caughtMl in waitedSeconds. With the catch
    // method, waited seconds equal to the survey's catch time follow that time.
    void recordDidNotFill(int row, double caughtMl, double waitedSeconds);
    // It filled after all: with fill time, its time to be typed again; with the catch
    // method, the mL caught stays.
    void recordFilled(int row);
    // The seconds a reading recorded as did not fill waited: its own, or the catch time
    // (catch method) or the give-up time (fill time); nullopt for a catch survey
    // without a catch time.
    [[nodiscard]] std::optional<double> waitedSeconds(const survey::Reading& reading) const;
    // The laterals and positions of the readings whose labels match, and the pattern kept
    // in the survey: one step to undo.
    survey::LabelFill placeFromLabels(const survey::LabelPattern& pattern);
    // readings added after the last one.
    void importReadings(std::vector<survey::Reading> readings);
    // The watering plan saved with the survey (nullopt: none); false when it is as it
    // was.
    bool changeWateringPlan(const std::optional<watering::Plan>& plan);

    // The watering plan the survey holds, in its document's "watering" member; nullopt
    // when there is none, or when the member is damaged: then problem (if given) says
    // why, and the member is kept as it is until a plan replaces it.
    [[nodiscard]] std::optional<watering::Plan> wateringPlan(QString* problem = nullptr) const;

    // QAbstractTableModel
    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Pushes the edit on the undo stack; an edit that changes nothing is no step.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    // The figures were worked out again: after every change.
    void analysed();
    // The details, method or thresholds changed.
    void headerChanged();
    // The watering plan changed, or a survey with its own came.
    void wateringPlanChanged();

private:
    // The commands on the undo stack change the survey through these, and nothing else
    // does: each change is a step that can be undone.
    friend class ChangeReadingsCommand;
    friend class ChangeHeaderCommand;
    friend class ChangeWateringCommand;
    // The pressures table (pressure_model.h) changes the survey's pressures through
    // setPressures, from its own commands on this model's undo stack.
    friend class PressureModel;
    // Replace the removeCount readings from row with inserted.
    void splice(int row, int removeCount, const std::vector<survey::Reading>& inserted);
    void setHeader(const SurveyHeader& header);
    // The pressure readings replaced, and the figures worked out again.
    void setPressures(std::vector<survey::PressureReading> pressures);
    // The document's members the survey library does not know (the watering plan among
    // them), as a JSON object text.
    void setOtherMembers(const std::string& members);

    // After analysis_ was worked out again: the figures' cells and analysed().
    void figuresChanged();
    // After a splice of removed readings from row by inserted ones: the figures' cells of
    // the readings whose figures differ from previous, and analysed().
    void figuresChanged(const survey::Analysis& previous, int row, int removed, int inserted);
    [[nodiscard]] QString number(double value) const;
    [[nodiscard]] QString figure(const std::optional<double>& value, int places) const;
    // What the positions count, for the Position column's caption.
    [[nodiscard]] QString positionUnitText() const;
    [[nodiscard]] QString entryText(const survey::Reading& reading, int column) const;
    [[nodiscard]] QString defaultText(int row, int column) const;
    [[nodiscard]] QString problem(int row, int column) const;
    // data(), one role each:
    [[nodiscard]] bool isNewRow(int row) const;
    [[nodiscard]] QString shownText(int row, int column) const;
    [[nodiscard]] QVariant toolTip(int row, int column) const;
    [[nodiscard]] QVariant decoration(int row, int column) const;
    [[nodiscard]] QVariant background(int row, int column) const;
    [[nodiscard]] QVariant foreground(int row, int column) const;
    [[nodiscard]] QVariant font(int row, int column) const;
    [[nodiscard]] static QVariant alignment(int column);

    QLocale locale_;
    survey::Survey survey_;
    survey::Analysis analysis_;
    QUndoStack* undo_;
    int settlingRow_ = -1; // the new row that became a reading, while rows are announced
};

// A reading whose container did not fill, timed or caught (not read from a meter):
// volume_ml is the mL caught and seconds the seconds waited.
[[nodiscard]] bool didNotFill(const survey::Reading& reading, const survey::Method& method);
// The entered text of a number cell that is no number ("1m20"), kept with the reading
// (and in its file) so that nothing typed is lost; empty when there is none.
[[nodiscard]] QString unparsedText(const survey::Reading& reading, int column);
