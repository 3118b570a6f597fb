#include "platform/SerialQueue.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThreadPool>

#include <limits>
#include <utility>

#include <pthread.h>

namespace zarn {

namespace {

// The queue whose work the current thread runs.
thread_local const SerialQueue* t_current = nullptr;

// The workers of the queues that share them: a piece starts at once (each queue needs one worker at
// the most, so the pool never makes one wait), and a worker ends as soon as no piece is left, in the
// same wake as its last one (one ending after an idle while would wake the process again). Never
// deleted: queues made static may still post while the process ends.
QThreadPool& sharedWorkers()
{
    static QThreadPool* const pool = [] {
        auto* made = new QThreadPool;
        made->setMaxThreadCount(std::numeric_limits<int>::max());
        made->setExpiryTimeout(0);
        return made;
    }();
    return *pool;
}

} // namespace

SerialQueue::SerialQueue(const QString& label, Workers workers, QObject* parent)
    : QThread(parent), m_label(label), m_workers(workers)
{
    setObjectName(label);
}

SerialQueue::~SerialQueue()
{
    std::unique_lock lock(m_mutex);
    m_stopping = true;
    if (m_workers == Workers::Own) {
        lock.unlock();
        m_wake.notify_one();
        wait();
        return;
    }
    // The shared workers run what is queued; the queue goes once they have left it.
    m_wake.wait(lock, [this] { return !m_started; });
}

bool SerialQueue::isCurrent() const { return t_current == this; }

void SerialQueue::post(std::function<void()> fn)
{
    bool start = false;
    {
        std::lock_guard lock(m_mutex);
        m_work.push_back(std::move(fn));
        start = !m_started;
        m_started = true;
        // The thread takes the mutex before its first piece, so it waits until this post is done.
        if (start && m_workers == Workers::Own)
            QThread::start();
    }
    if (m_workers == Workers::Own) {
        m_wake.notify_one();
    } else if (start) {
        sharedWorkers().start([this] { runOnShared(); });
    }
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

std::function<void()> SerialQueue::next()
{
    std::unique_lock lock(m_mutex);
    if (m_workers == Workers::Own)
        m_wake.wait(lock, [this] { return m_stopping || !m_work.empty(); });
    if (m_work.empty()) {
        if (m_workers == Workers::Shared) {
            // Leaves the shared workers; the next post sends the queue to them again.
            m_started = false;
            m_wake.notify_all();
        }
        return {};
    }
    std::function<void()> fn = std::move(m_work.front());
    m_work.pop_front();
    return fn;
}

void SerialQueue::runPiece(const std::function<void()>& fn)
{
    const SerialQueue* const outer = std::exchange(t_current, this);
    fn();
    t_current = outer;
    // Objects the work left for deferred deletion go now, not at thread end.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void SerialQueue::run()
{
    while (std::function<void()> fn = next())
        runPiece(fn);
}

void SerialQueue::runOnShared()
{
    // Named for what it does now, as a thread of its own would be.
    pthread_setname_np(pthread_self(), "zarnplus.worker");
    while (std::function<void()> fn = next())
        runPiece(fn);
}

} // namespace zarn
