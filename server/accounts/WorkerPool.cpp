#include "WorkerPool.h"

#include <QLoggingCategory>

#include <algorithm>

Q_DECLARE_LOGGING_CATEGORY(lcAccounts)

namespace accounts {

WorkerPool::WorkerPool(QByteArray connectionString, int workers, QByteArray name)
    : m_connectionString(std::move(connectionString))
    , m_name(std::move(name))
    , m_slots(std::size_t(std::max(1, workers)))
{
    for (std::size_t i = 0; i < m_slots.size(); ++i)
        m_threads.emplace_back([this, i] { work(i); });
}

WorkerPool::~WorkerPool()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_jobs.clear();
    }
    m_wake.notify_all();
    m_probed.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

void WorkerPool::run(Job job, bool ahead)
{
    {
        const std::lock_guard lock(m_mutex);
        if (ahead)
            m_jobs.push_front(std::move(job));
        else
            m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

qsizetype WorkerPool::queued() const
{
    const std::lock_guard lock(m_mutex);
    return qsizetype(m_jobs.size());
}

bool WorkerPool::connectionsAnswer(std::chrono::milliseconds patience)
{
    std::unique_lock lock(m_mutex);
    const quint64 round = ++m_probe;
    m_wake.notify_all();
    const bool settled = m_probed.wait_for(lock, patience, [this, round] {
        return m_stopping
            || std::all_of(m_slots.begin(), m_slots.end(),
                [round](const Slot& slot) { return slot.busy || slot.probed == round; });
    });
    return settled && !m_stopping
        && std::all_of(
            m_slots.begin(), m_slots.end(), [](const Slot& slot) { return slot.connected; });
}

void WorkerPool::work(std::size_t index)
{
    Database database;
    QString error;
    const bool opened = database.open(m_connectionString, &error, m_name);
    if (!opened)
        qCWarning(lcAccounts).noquote() << "a worker could not connect to the database:" << error;
    std::unique_lock lock(m_mutex);
    Slot& slot = m_slots[index];
    slot.connected = opened;
    for (;;) {
        m_wake.wait(lock,
            [this, &slot] { return m_stopping || !m_jobs.empty() || slot.probed != m_probe; });
        if (m_stopping)
            return;
        if (!m_jobs.empty()) {
            Job job = std::move(m_jobs.front());
            m_jobs.pop_front();
            slot.busy = true;
            // A health check waiting for this worker's answer goes on with its last one.
            m_probed.notify_all();
            lock.unlock();
            job(database);
            lock.lock();
            slot.busy = false;
            slot.connected = database.isConnected();
        } else {
            const quint64 round = m_probe;
            lock.unlock();
            const bool answers = database.answers();
            lock.lock();
            slot.connected = answers;
            slot.probed = round;
        }
        m_probed.notify_all();
    }
}

} // namespace accounts
