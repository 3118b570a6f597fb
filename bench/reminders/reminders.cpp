// The reminders: the sections of 2,000 reminders, which the page asks for at each evaluation; the
// page's lines made from them (due texts and headers included); and the sort a load runs once.
// Prints medians in milliseconds.
#include "BenchFigures.h"
#include "modules/reminders/RemindersModule.h"
#include "modules/reminders/RemindersStore.h"
#include "platform/Clock.h"
#include "platform/SystemTaskLists.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <qcoro/qcorotask.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace zarn;
using zarn::bench::median;

namespace {

// 2,000 reminders of three lists: a fifth undated, the rest due over two months around now, some
// at midnight, with titles that share words and numbers.
QList<SystemTask> manyTasks(int count, const QDateTime& now)
{
    const QStringList lists{QStringLiteral("Maison"), QStringLiteral("Travail"), QStringLiteral("Courses")};
    QList<SystemTask> tasks;
    // Everything follows from the index, so two runs differ only by the current time.
    for (int i = 0; i < count; ++i) {
        SystemTask task;
        task.identifier = QStringLiteral("list-%1/task-%2@example.com").arg(i % 3).arg(i);
        task.title = QStringLiteral("Rappel %1 : appeler le service n°%2").arg(i % 97).arg(i);
        if (i % 5 != 0) {
            // Hours from -720 to 719 around now, 30 days each way. As 37 shares no factor with
            // 1440, the offsets repeat only after 1440 tasks, and they jump about instead of
            // rising: task 21 is due in 57 hours, task 22 in 94. Task 21, a multiple of 3, is then
            // moved to midnight of its day.
            const QDateTime due = now.addSecs(3600LL * ((i * 37) % 1440 - 720));
            task.due = i % 3 == 0 ? QDateTime(due.date(), QTime(0, 0)) : due;
        }
        task.listName = lists.at(i % 3);
        // The hue follows the list (0, 120 or 240), so tasks of one list share one colour.
        task.listColor = QColor::fromHsv((i % 3) * 120, 160, 200);
        tasks.append(task);
    }
    return tasks;
}

// Answers from memory with access granted. The bench only reads, so adding and completing are
// simply refused.
class ReadyTaskLists final : public SystemTaskLists {
public:
    QList<SystemTask> tasks;
    CalendarAccess access() override { return {AccessStatus::Authorized, {}}; }
    TaskReading incompleteTasks() override { return {tasks, {}}; }
    TaskAddition add(const QString&) override { return TaskAddition::NoDefaultList; }
    TaskCompletion complete(const QString&) override { return TaskCompletion::NotFound; }
    AccessStatus lastAccess() const override { return AccessStatus::Authorized; }
    void startWatching() override {}
    void stopWatching() override {}
};

// Stands in for the store's offloading: the work runs on the calling thread, before the task is
// returned.
QCoro::Task<> onTheSpot(std::function<void()> work)
{
    work();
    co_return;
}

// The time covers the whole of `run`, including the release of temporaries such as the list that
// sections() returns.
template<typename F>
double medianMs(int rounds, F&& run)
{
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        run();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return median(times);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    // Set before anything asks for a locale, so the QLocale() given to linesOf is French on any
    // machine.
    QLocale::setDefault(QLocale(QStringLiteral("fr_FR")));
    ManualClock clock;
    const QDateTime now = QDateTime::currentDateTime();
    // The store's clock and the due dates start from the same instant, which keeps the spread of
    // overdue and coming tasks as built.
    clock.setWallTime(now);
    ReadyTaskLists lists;
    lists.tasks = manyTasks(2000, now);
    RemindersStore store({.clock = clock, .lists = lists, .offload = &onTheSpot});
    QCoro::waitFor(store.refresh());
    if (store.items().size() != 2000) {
        std::fprintf(stderr, "expected 2000 reminders, have %lld\n", qlonglong(store.items().size()));
        return 1;
    }

    // Adds up the sizes of the results, so that they are used and the measured work cannot be
    // optimised away; the exit status depends on it.
    qsizetype sink = 0;
    const double sections = medianMs(200, [&] { sink += store.sections().size(); });
    // The sections are made again in each run, so this figure contains their cost as well.
    const double lines = medianMs(50, [&] {
        sink += RemindersModule::linesOf(store.sections(), now, QLocale(), QTimeZone::systemTimeZone()).size();
    });
    const double sort = medianMs(20, [&] {
        // A copy, reversed: each round sorts the same reversed order, never the result of the
        // round before, and the store's own list is untouched. The copy and the reversal are part
        // of the time.
        QList<ReminderItem> items = store.items();
        std::reverse(items.begin(), items.end());
        ReminderOrder(now).sort(items);
        sink += items.size();
    });
    std::printf("reminders: sections of 2000 items   %.3f ms (target < 2 ms)\n", sections);
    std::printf("reminders: page lines of 2000 items %.3f ms\n", lines);
    std::printf("reminders: load sort of 2000 items  %.3f ms\n", sort);
    return sink > 0 ? 0 : 1;
}
