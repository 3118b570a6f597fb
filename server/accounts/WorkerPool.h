#pragma once

#include "Database.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>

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

    // `workers` threads, each connecting with the connection string under the name; a connection
    // that fails now is tried again by the jobs (Database::retryingOnce).
    WorkerPool(QByteArray connectionString, int workers, QByteArray name);
    // Waits for the jobs running; those still queued are dropped.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Queues the job; it runs on one of the workers. A job `ahead` goes before those waiting.
    void run(Job job, bool ahead = false);
    // Runs `work` on a worker, then `done` with its result on the thread of `context`, unless
    // `context` is gone by then.
    template <typename T>
    void run(std::function<T(Database&)> work, QObject* context, std::function<void(T)> done,
        bool ahead = false)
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
        },
            ahead);
    }

    int size() const { return int(m_threads.size()); }
    // Jobs waiting for a worker.
    qsizetype queued() const;

    // Whether every worker's connection answers: each idle worker asks the database on its own
    // connection (making it again if it was lost, as a request would); a busy worker counts as its
    // connection was after its last job. False when an idle worker did not answer within `patience`.
    bool connectionsAnswer(std::chrono::milliseconds patience);

private:
    // What the pool knows of one worker.
    struct Slot {
        bool busy = false;
        bool connected = false;
        // The last round of connectionsAnswer this worker answered.
        quint64 probed = 0;
    };
    void work(std::size_t index);

    QByteArray m_connectionString;
    QByteArray m_name;
    std::vector<std::thread> m_threads;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_probed;
    std::vector<Slot> m_slots;
    quint64 m_probe = 0;
    std::deque<Job> m_jobs;
    bool m_stopping = false;
};

} // namespace accounts
