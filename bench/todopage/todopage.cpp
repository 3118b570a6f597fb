// The task column of a list of 1,000 open and 1,000 completed tasks after one completion: building
// the lines, and updating the lines model with them (with motion, the line moves; under reduced
// motion, it is removed and inserted). Prints the medians over many runs.
#include "BenchFigures.h"
#include "modules/todo/TodoLines.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace zarn;
using zarn::bench::median;

static TodoList sampleList(int open, int done)
{
    const QDateTime start = QDateTime::fromSecsSinceEpoch(1'900'000'000, Qt::UTC);
    TodoList list = TodoList::make(QStringLiteral("Liste"));
    for (int t = 0; t < open + done; ++t) {
        TodoTask task = TodoTask::make(QStringLiteral("Tâche numéro %1").arg(t), start.addSecs(t));
        if (t % 4 == 0)
            task.note = QStringLiteral("Une note");
        task.isImportant = t % 7 == 0;
        if (t % 3 == 0)
            task.due = TodoDay{2030, 1 + t % 12, 1 + t % 28};
        if (t >= open)
            task.completedAt = start.addSecs(t * 90);
        list.tasks.append(task);
    }
    return list;
}

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    constexpr int kRuns = 200;
    const TodoList before = sampleList(1000, 1000);

    for (bool usesTranslation : {true, false}) {
        std::vector<double> linesTimes, modelTimes, totalTimes;
        for (int run = 0; run < kRuns; ++run) {
            TodoLinesModel model;
            model.update(todoLines(before, usesTranslation), {});
            TodoList after = before;
            // A task in the middle of the open ones is completed.
            after.tasks[500].completedAt = QDateTime::fromSecsSinceEpoch(2'000'000'000, Qt::UTC);

            QElapsedTimer timer;
            timer.start();
            QList<TodoLine> lines = todoLines(after, usesTranslation);
            const qint64 built = timer.nsecsElapsed();
            model.update(std::move(lines), {});
            const qint64 total = timer.nsecsElapsed();
            if (model.rowCount() != 2001)
                qFatal("unexpected line count %d", model.rowCount());
            linesTimes.push_back(built / 1e6);
            modelTimes.push_back((total - built) / 1e6);
            totalTimes.push_back(total / 1e6);
        }
        std::printf("%s: lines %.3f ms, model update %.3f ms, together %.3f ms (target < 2 ms)\n",
                    usesTranslation ? "motion" : "reduced motion", median(linesTimes), median(modelTimes),
                    median(totalTimes));
    }
    return 0;
}
