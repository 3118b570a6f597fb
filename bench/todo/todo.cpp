// The to-do file: load and save of documents of 10,000 and 100,000 tasks, over several runs, and
// the memory the loaded document takes. Prints the medians.
#include "BenchFigures.h"
#include "modules/todo/TodoPersistence.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <vector>

using namespace zarn;
using zarn::bench::median;

// Picks the VmRSS line out of the kernel's status text for this process and turns its kB into
// megabytes: 20480 kB gives 20.0. If the file can't be opened or the line isn't found the result
// is 0, so a failed reading shows up in the printed figures instead of stopping the run.
static double residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const auto match = QRegularExpression(QStringLiteral("VmRSS:\\s+(\\d+) kB")).match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toDouble() / 1024.0 : 0;
}

// Tasks as people write them: short titles, some notes, stars, due days and completions.
static TodoDocument sampleDocument(int lists, int tasksPerList)
{
    // A fixed start keeps the sample's times the same from run to run, whatever the clock says.
    const QDateTime start = QDateTime::fromSecsSinceEpoch(1'900'000'000, Qt::UTC);
    TodoDocument document;
    for (int l = 0; l < lists; ++l) {
        TodoList list = TodoList::make(QStringLiteral("Liste %1").arg(l));
        for (int t = 0; t < tasksPerList; ++t) {
            TodoTask task = TodoTask::make(QStringLiteral("Tâche numéro %1 de la liste %2").arg(t).arg(l),
                                           start.addSecs(t * 60));
            if (t % 4 == 0)
                task.note = QStringLiteral("Une note plus longue, avec des détails « utiles ».\nSur deux lignes.");
            task.isImportant = t % 7 == 0;
            // The day stays within 1 to 28, so the date exists in every month. For t = 27 this
            // gives month 4, day 28.
            if (t % 3 == 0)
                task.due = TodoDay{2030, 1 + t % 12, 1 + t % 28};
            // Ninety seconds a task against the sixty passed to make keeps a completion from
            // falling before that time: task 2 gets 120 s and 180 s.
            if (t % 2 == 0)
                task.completedAt = start.addSecs(t * 90);
            list.tasks.append(task);
        }
        document.lists.append(list);
    }
    // Needs at least one list, since first() must not be called on an empty one.
    document.selectedListID = document.lists.first().id;
    return document;
}

// Saves and loads a document of lists × tasksPerList tasks; prints the medians. Also times a save
// that first finds the file replaced by another program's copy and moves that aside.
static bool measure(const QString& folder, int lists, int tasksPerList, int runs)
{
    const TodoPersistence persistence(folder + QStringLiteral("/Zarn+/todo.json"));
    const TodoDocument document = sampleDocument(lists, tasksPerList);
    std::vector<double> saveMs, loadMs, conflictMs;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        if (!persistence.save(document)) {
            std::fprintf(stderr, "save failed\n");
            return false;
        }
        saveMs.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        const TodoLoadResult result = persistence.load();
        // The time is taken before the comparison below, so checking the result doesn't count as
        // loading.
        loadMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        // The type is tested first because std::get throws on any other alternative. The
        // comparison is with the normalized document, as that is the form expected back from a
        // load.
        if (!std::holds_alternative<TodoLoaded>(result)
            || std::get<TodoLoaded>(result).decoded.document != document.normalized()) {
            std::fprintf(stderr, "load did not give the saved document back\n");
            return false;
        }
    }
    const QByteArray theirs = todoJson::encode(sampleDocument(lists, tasksPerList));
    for (int run = 0; run < runs; ++run) {
        // Done again before each save, and outside the timer: the previous save has put our own
        // document back, so without this only the first run would meet a replaced file.
        if (!files::replaceFile(persistence.file(), theirs)) // another program's copy
            return false;
        QElapsedTimer timer;
        timer.start();
        if (!persistence.save(document))
            return false;
        conflictMs.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::printf("todo.json of %d tasks in %d lists: %.1f MB\n", lists * tasksPerList, lists,
                double(QFile(persistence.file()).size()) / (1024.0 * 1024.0));
    std::printf("  save (check, encode, atomic write):        median %8.2f ms over %d runs\n", median(saveMs), runs);
    std::printf("  load (read, decode, repair):               median %8.2f ms over %d runs\n", median(loadMs), runs);
    std::printf("  save over a replaced file (moved aside):   median %8.2f ms over %d runs\n", median(conflictMs), runs);
    return true;
}

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir folder;
    // 50 × 200 makes 10,000 tasks and 100 × 1000 makes 100,000. The larger size gets fewer runs,
    // and a failure in the first skips the second.
    if (!measure(folder.filePath(QStringLiteral("small")), 50, 200, 15)
        || !measure(folder.filePath(QStringLiteral("large")), 100, 1000, 5))
        return 1;

    // Must match the path measure builds from its folder, since this loads the file left there by
    // the last save of the small run.
    const TodoPersistence persistence(folder.filePath(QStringLiteral("small/Zarn+/todo.json")));
    // Hands freed heap pages left over from the measurements back to the system. Otherwise the
    // load could reuse them and the difference would come out too small.
    malloc_trim(0);
    const double before = residentMegabytes();
    // Has to stay alive until the second reading, or the document's memory would not be in it.
    const TodoLoadResult kept = persistence.load();
    // Gives back what the load used only in passing, so that the difference is closer to the
    // document alone.
    malloc_trim(0);
    const double after = residentMegabytes();
    std::printf("memory: %.1f MB resident after a load of 10000 tasks, of which %.1f MB for the loaded document\n",
                after, after - before);
    return std::holds_alternative<TodoLoaded>(kept) ? 0 : 1;
}
