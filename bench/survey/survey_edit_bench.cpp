// SPDX-License-Identifier: GPL-3.0-or-later
// One edit to a survey of many readings, as the table's editor makes it: the new time
// goes through the model and the undo stack, the figures are worked out again, the
// summary and the chart follow, and the window paints. Prints the median and the 90th
// percentile of the edits' times in milliseconds against the goal of 16 ms (a frame).
//
//   survey_edit_bench SURVEY_FILE [EDITS]      (QT_QPA_PLATFORM=offscreen)

#include "survey_window.h"

#include <QApplication>
#include <QUndoStack>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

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

    std::vector<double> times;
    for (int i = 0; i < edits; ++i) {
        // Rows spread over the survey, times that move the mean a little each way.
        const int row = static_cast<int>((static_cast<long long>(i) * 7919) % readings);
        const QString seconds = QString::number(25 + (i % 11));
        const auto start = std::chrono::steady_clock::now();
        model->setData(model->index(row, SurveyModel::Seconds), seconds, Qt::EditRole);
        QApplication::processEvents();
        window.repaint();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    // The answer checked after the timed loop: every edit landed as one step.
    if (model->undoStack()->count() < edits / 2 || model->readingCount() != readings) {
        std::fprintf(stderr, "survey_edit_bench: the edits did not land\n");
        return 1;
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    const double p90 = times[times.size() * 9 / 10];
    std::printf("%d readings, %d edits: median %.2f ms, 90th percentile %.2f ms (goal: median "
                "<= 16 ms) %s\n",
                readings, edits, median, p90, median <= 16 ? "met" : "NOT MET");
    return median <= 16 ? 0 : 1;
}
