#pragma once

#include <QString>
#include <QThread>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace zarn {

// A serial queue with a label: one thread that runs posted work in order, one piece at a time.
// Work may spin a local event loop (the thread has an event dispatcher); queued work is kept
// outside Qt's event queue, so such a nested loop never starts the next piece early.
class SerialQueue final : public QThread {
    Q_OBJECT
public:
    explicit SerialQueue(const QString& label, QObject* parent = nullptr);
    // Runs what is already queued, then ends the thread.
    ~SerialQueue() override;

    QString label() const { return m_label; }

    // Queues fn and returns at once.
    void post(std::function<void()> fn);
    // Queues fn and waits until it has run; on the queue's own thread it runs at once.
    void sync(const std::function<void()>& fn);
    // Waits until everything queued before this call has run.
    void drain() { sync([] {}); }

    bool isCurrent() const { return QThread::currentThread() == this; }

protected:
    void run() override;

private:
    const QString m_label;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_work;
    bool m_stopping = false;
};

} // namespace zarn
