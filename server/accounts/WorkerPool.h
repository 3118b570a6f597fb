#pragma once

#include "Database.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace accounts {

// Threads that each hold a connection of their own to PostgreSQL and run jobs on it, so that slow
// statements (a password's hash, a large row) never hold up the thread that reads requests.
class WorkerPool {
public:
    using Job = std::function<void(Database&)>;

    // `workers` threads, each connecting with the connection string; a connection that fails now is
    // tried again by the jobs (Database::ensureConnected).
    WorkerPool(QByteArray connectionString, int workers);
    // Waits for the jobs running; those still queued are dropped.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Queues the job; it runs on one of the workers.
    void run(Job job);
    // Runs `work` on a worker, then `done` with its result on the thread of `context`, unless
    // `context` is gone by then.
    template <typename T>
    void run(std::function<T(Database&)> work, QObject* context, std::function<void(T)> done)
    {
        run([work = std::move(work), context = QPointer<QObject>(context),
                done = std::move(done)](Database& database) mutable {
            T result = work(database);
            if (QObject* target = context.data())
                QMetaObject::invokeMethod(
                    target,
                    [done = std::move(done), result = std::move(result)]() mutable {
                        done(std::move(result));
                    },
                    Qt::QueuedConnection);
        });
    }

    int size() const { return int(m_threads.size()); }
    // Jobs waiting for a worker.
    qsizetype queued() const;

private:
    void work();

    QByteArray m_connectionString;
    std::vector<std::thread> m_threads;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    bool m_stopping = false;
};

} // namespace accounts
