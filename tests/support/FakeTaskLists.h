#pragma once

// The system's task lists as a test scripts them: the access they answer, the tasks they hold,
// whether there is a default list and whether saves fail, the change notices they send; and an
// offload whose jobs wait until the test runs them, in any order.
#include "platform/SystemTaskLists.h"
#include "support/LaterTurns.h"

#include <QCoreApplication>
#include <QFuture>
#include <QPromise>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <mutex>

namespace zarn::test {

class FakeTaskLists final : public SystemTaskLists {
public:
    using SystemTaskLists::SystemTaskLists;

    // What the lists answer and hold; each may be changed at any time.
    CalendarAccess accessAnswer{AccessStatus::Authorized, {}};
    QList<SystemTask> tasks;
    // The lists that can't be read: their tasks are not answered, and they are named as unread.
    QStringList unreadLists;
    // The default list's name; empty: there is none.
    QString defaultList = QStringLiteral("Rappels");
    bool savesFail = false;

    // What was asked of them.
    QStringList addedTitles;
    QStringList completedIDs;
    int reads = 0;
    bool watching = false;
    int watchStarts = 0;

    // Sends a change notice, as the lists do when something changed; only while watched.
    void sendChange()
    {
        if (watching)
            emit changed();
    }

    static SystemTask task(const QString& id, const QString& title, std::optional<QDateTime> due = std::nullopt,
                           const QString& list = QStringLiteral("Rappels"))
    {
        return {.identifier = id, .title = title, .due = std::move(due), .listName = list, .listColor = std::nullopt};
    }

    CalendarAccess access() override
    {
        const std::lock_guard lock(m_mutex);
        m_last = accessAnswer.status;
        return accessAnswer;
    }
    TaskReading incompleteTasks() override
    {
        const std::lock_guard lock(m_mutex);
        ++reads;
        if (accessAnswer.status != AccessStatus::Authorized)
            return {};
        TaskReading reading{.tasks = {}, .unreadLists = unreadLists};
        for (const SystemTask& task : std::as_const(tasks)) {
            const auto parts = splitTaskIdentifier(task.identifier);
            if (!parts || !unreadLists.contains(parts->first))
                reading.tasks.append(task);
        }
        return reading;
    }
    TaskAddition add(const QString& title) override
    {
        const std::lock_guard lock(m_mutex);
        if (defaultList.isEmpty())
            return TaskAddition::NoDefaultList;
        addedTitles.append(title);
        if (savesFail)
            return TaskAddition::Failed;
        tasks.append(task(QStringLiteral("added/%1").arg(addedTitles.size()), title, std::nullopt, defaultList));
        return TaskAddition::Saved;
    }
    TaskCompletion complete(const QString& identifier) override
    {
        const std::lock_guard lock(m_mutex);
        completedIDs.append(identifier);
        const auto found = std::find_if(tasks.begin(), tasks.end(),
                                        [&](const SystemTask& task) { return task.identifier == identifier; });
        if (found == tasks.end())
            return TaskCompletion::NotFound;
        if (savesFail)
            return TaskCompletion::Failed;
        tasks.erase(found);
        return TaskCompletion::Completed;
    }
    AccessStatus lastAccess() const override { return m_last; }
    void startWatching() override
    {
        if (!watching)
            ++watchStarts;
        watching = true;
    }
    void stopWatching() override { watching = false; }

private:
    std::mutex m_mutex;
    AccessStatus m_last = AccessStatus::NotDetermined;
};

// Jobs handed off the main thread wait in `pending` until the test runs them, on the main thread;
// with `runsAtOnce` they run as they come. Jobs still waiting when it goes are dropped unrun, and
// their tasks go on on a later turn.
class ManualOffload {
public:
    ManualOffload() = default;
    ManualOffload(const ManualOffload&) = delete;
    ManualOffload& operator=(const ManualOffload&) = delete;
    ~ManualOffload()
    {
        for (const Job& job : std::as_const(m_pending))
            endUnanswered(job.promise);
    }

    bool runsAtOnce = false;

    std::function<QCoro::Task<>(std::function<void()>)> offload()
    {
        return [this](std::function<void()> work) { return hold(std::move(work)); };
    }

    qsizetype pendingCount() const { return m_pending.size(); }

    // Runs the job at `index` of those waiting, then lets its task go on.
    void run(qsizetype index = 0)
    {
        Job job = m_pending.takeAt(index);
        job.work();
        job.promise->finish();
        settle();
    }
    // Runs every job, those that the running ones start included.
    void runAll()
    {
        while (!m_pending.isEmpty())
            run();
    }
    // Lets the tasks that waited on finished jobs go on.
    static void settle()
    {
        for (int turn = 0; turn < 5; ++turn)
            QCoreApplication::processEvents();
    }

private:
    struct Job {
        std::function<void()> work;
        std::shared_ptr<QPromise<void>> promise;
    };

    QCoro::Task<> hold(std::function<void()> work)
    {
        auto promise = std::make_shared<QPromise<void>>();
        QFuture<void> future = promise->future();
        promise->start();
        if (runsAtOnce) {
            work();
            promise->finish();
        } else {
            m_pending.append({std::move(work), promise});
        }
        co_await future;
    }

    QList<Job> m_pending;
};

} // namespace zarn::test
