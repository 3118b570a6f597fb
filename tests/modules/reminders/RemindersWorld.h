#pragma once

// The reminders store in fake time over scripted task lists, at 18:00 on 10 March 2026 in Paris,
// its reads and writes held until the test runs them.
#include "modules/reminders/RemindersStore.h"
#include "support/FakeTaskLists.h"

#include <memory>

namespace zarn::test {

inline const QTimeZone kParis("Europe/Paris");

// A moment of March 2026 in Paris.
inline QDateTime march(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2026, 3, day), QTime(hour, minute), kParis);
}

struct RemindersWorld {
    ManualClock clock;
    FakeTaskLists lists;
    ManualOffload offload;
    std::unique_ptr<RemindersStore> store;

    // With `runsAtOnce`, reads and writes finish as they begin.
    explicit RemindersWorld(bool runsAtOnce = false)
    {
        clock.setWallTime(march(10, 18));
        offload.runsAtOnce = runsAtOnce;
        store = std::make_unique<RemindersStore>(RemindersStore::Dependencies{
            .clock = clock, .lists = lists, .offload = offload.offload(), .timeZone = [] { return kParis; }});
    }

    // The lists hold `tasks` with this access, and the store has read them.
    void read(QList<SystemTask> tasks, AccessStatus status = AccessStatus::Authorized)
    {
        lists.tasks = std::move(tasks);
        lists.accessAnswer = {status, status == AccessStatus::Unavailable ? taskListsUnavailableReason() : QString()};
        store->refresh();
        offload.runAll();
    }

    QStringList titles() const
    {
        QStringList found;
        for (const ReminderItem& item : store->items())
            found.append(item.title);
        return found;
    }
};

} // namespace zarn::test
