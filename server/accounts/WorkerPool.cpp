#include "WorkerPool.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcAccounts)

namespace accounts {

WorkerPool::WorkerPool(QByteArray connectionString, int workers)
    : m_connectionString(std::move(connectionString))
{
    for (int i = 0; i < std::max(1, workers); ++i)
        m_threads.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_jobs.clear();
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

void WorkerPool::run(Job job)
{
    {
        const std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

qsizetype WorkerPool::queued() const
{
    const std::lock_guard lock(m_mutex);
    return qsizetype(m_jobs.size());
}

void WorkerPool::work()
{
    Database database;
    QString error;
    if (!database.open(m_connectionString, &error))
        qCWarning(lcAccounts).noquote() << "a worker could not connect to the database:" << error;
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            if (m_stopping)
                return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        job(database);
    }
}

} // namespace accounts
