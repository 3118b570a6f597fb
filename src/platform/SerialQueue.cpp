#include "platform/SerialQueue.h"

#include <QCoreApplication>
#include <QEvent>

namespace zarn {

SerialQueue::SerialQueue(const QString& label, QObject* parent) : QThread(parent), m_label(label)
{
    setObjectName(label);
    start();
}

SerialQueue::~SerialQueue()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    wait();
}

void SerialQueue::post(std::function<void()> fn)
{
    {
        std::lock_guard lock(m_mutex);
        m_work.push_back(std::move(fn));
    }
    m_wake.notify_one();
}

void SerialQueue::sync(const std::function<void()>& fn)
{
    if (isCurrent()) {
        fn();
        return;
    }
    std::mutex doneMutex;
    std::condition_variable doneSignal;
    bool done = false;
    post([&] {
        fn();
        std::lock_guard lock(doneMutex);
        done = true;
        doneSignal.notify_one();
    });
    std::unique_lock lock(doneMutex);
    doneSignal.wait(lock, [&] { return done; });
}

void SerialQueue::run()
{
    for (;;) {
        std::function<void()> fn;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_work.empty(); });
            if (m_work.empty())
                return;
            fn = std::move(m_work.front());
            m_work.pop_front();
        }
        fn();
        // Objects the work left for deferred deletion go now, not at thread end.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace zarn
