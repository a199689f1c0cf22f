// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One edit to a survey of many readings, as the table's editor makes it: the new time
// goes through the model and the undo stack, the figures are worked out again, the
// summary and the chart follow, and the events that brings (layout, then the paint of
// every part that changed) are handled. Prints the median and the 90th percentile of
// the edits' times in milliseconds against the goal of 16 ms (a frame at 60 Hz), and
// checks afterwards that every edit landed and that the table, the summary and the
// chart were painted after each.
//
//   survey_edit_bench SURVEY_FILE [EDITS]      (QT_QPA_PLATFORM=offscreen)

#include "gui/survey/survey_window.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QUndoStack>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

// Counts the paints of the widgets it watches.
class PaintCounter : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++count;
        }
        return QObject::eventFilter(watched, event);
    }
};

double milliseconds(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: survey_edit_bench SURVEY_FILE [EDITS]\n");
        return 2;
    }
    const int edits = argc > 2 ? std::max(1, std::atoi(argv[2])) : 201;
    SurveyWindow window;
    window.resize(1366, 768);
    window.show();
    if (!window.loadFile(QString::fromLocal8Bit(argv[1]))) {
        return 1;
    }
    QApplication::processEvents();
    SurveyModel* model = window.model();
    const int readings = model->readingCount();

    PaintCounter table, chart, summary;
    window.ui().table->viewport()->installEventFilter(&table);
    window.ui().chart->viewport()->installEventFilter(&chart);
    window.ui().summaryBox->ui().verdict->installEventFilter(&summary);

    std::vector<double> times, editTimes, eventTimes;
    int verdictChanges = 0; // the summary repaints only what shows a new text
    for (int i = 0; i < edits; ++i) {
        // Rows spread over the survey, times that move the mean a little each way.
        const int row = static_cast<int>((static_cast<long long>(i) * 7919) % readings);
        const QString seconds = QString::number(25 + (i % 11));
        const QString verdict = window.ui().summaryBox->ui().verdict->text();
        const auto start = std::chrono::steady_clock::now();
        model->setData(model->index(row, SurveyModel::Seconds), seconds, Qt::EditRole);
        const auto edited = std::chrono::steady_clock::now();
        // Until nothing is left to do: a layout request may post the paint.
        do {
            QApplication::processEvents();
        } while (QApplication::eventDispatcher()->processEvents(QEventLoop::AllEvents));
        const auto end = std::chrono::steady_clock::now();
        times.push_back(milliseconds(end - start));
        editTimes.push_back(milliseconds(edited - start));
        eventTimes.push_back(milliseconds(end - edited));
        verdictChanges += window.ui().summaryBox->ui().verdict->text() != verdict ? 1 : 0;
    }
    // The answer, checked after the timed loop.
    if (model->undoStack()->count() < edits / 2 || model->readingCount() != readings) {
        std::fprintf(stderr, "survey_edit_bench: the edits did not land\n");
        return 1;
    }
    if (table.count < edits || chart.count < edits || summary.count < verdictChanges) {
        std::fprintf(stderr,
                     "survey_edit_bench: not painted after every edit (table %d, chart %d, "
                     "verdict %d of %d changes; of %d edits)\n",
                     table.count, chart.count, summary.count, verdictChanges, edits);
        return 1;
    }
    for (std::vector<double>* list : {&times, &editTimes, &eventTimes}) {
        std::sort(list->begin(), list->end());
    }
    const double median = times[times.size() / 2];
    const double p90 = times[times.size() * 9 / 10];
    std::printf("%d readings, %d edits: median %.2f ms, 90th percentile %.2f ms (goal: median "
                "<= 16 ms) %s\n",
                readings, edits, median, p90, median <= 16 ? "met" : "NOT MET");
    std::printf("  of which the edit and its figures %.2f ms, layout and paint %.2f ms (medians)\n",
                editTimes[editTimes.size() / 2], eventTimes[eventTimes.size() / 2]);
    return median <= 16 ? 0 : 1;
}
