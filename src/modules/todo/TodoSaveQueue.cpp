/*
 * Runs pieces of work one at a time on a single worker thread, in the order posted. Callers append
 * to m_work under m_mutex and wake run(), which takes from the front. enqueue returns at once and
 * reports through written, while saveNow and drain block until their own entry has run.
 */
#include "modules/todo/TodoSaveQueue.h"

#include <future>
#include <pthread.h>

namespace zarn {

TodoSaveQueue& TodoSaveQueue::shared()
{
    static TodoSaveQueue queue;
    return queue;
}

TodoSaveQueue::TodoSaveQueue(QObject* parent) : QObject(parent)
{
    qRegisterMetaType<TodoWriteReport>();
}

TodoSaveQueue::~TodoSaveQueue()
{
    {
        // Set under the mutex, or the worker could test the flag, miss the notify and sleep for
        // good.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable())
        m_thread.join();
}

void TodoSaveQueue::run()
{
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_work.empty(); });
            if (m_work.empty())
                return; // stopping, and everything handed over has run
            work = std::move(m_work.front());
            m_work.pop_front();
        }
        // Runs unlocked, so post need not wait for a slow write.
        work();
    }
}

void TodoSaveQueue::post(std::function<void()> work)
{
    {
        std::lock_guard lock(m_mutex);
        m_work.push_back(std::move(work));
        // The thread starts with the first write: a list nobody changes costs no thread.
        if (!m_thread.joinable()) {
            m_thread = std::thread([this] { run(); });
            // Thread names are limited to 15 characters.
            pthread_setname_np(m_thread.native_handle(), "zarnplus.todo");
        }
    }
    m_wake.notify_one();
}

void TodoSaveQueue::sync(const std::function<void()>& work)
{
    std::promise<void> done;
    // The references stay valid because this frame waits for the work. Called from the queue's own
    // thread, it would wait forever.
    post([&] {
        work();
        done.set_value();
    });
    done.get_future().wait();
}

quint64 TodoSaveQueue::enqueue(const TodoPersistence& persistence, const TodoDocument& document)
{
    const quint64 ticket = m_nextTicket++;
    // Captured by value, so later edits do not reach this write.
    post([this, ticket, persistence, document] {
        TodoWriteReport report;
        if (const auto result = persistence.save(document); !result) {
            report.error = result.error();
            const auto kept = persistence.saveFallback(document);
            (kept ? report.fallback : report.fallbackError) = kept ? *kept : kept.error();
        }
        emit written(ticket, report);
    });
    return ticket;
}

std::expected<void, QString> TodoSaveQueue::saveNow(const TodoPersistence& persistence,
                                                    const TodoDocument& document)
{
    std::expected<void, QString> result;
    // Unlike in enqueue, a failure makes no fallback copy and emits no signal; the caller handles
    // the error.
    sync([&] { result = persistence.save(document); });
    return result;
}

void TodoSaveQueue::drain()
{
    sync([] {});
}

} // namespace zarn
