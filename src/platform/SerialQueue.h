#pragma once

#include <QString>
#include <QThread>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace zarn {

// A serial queue with a label: posted work runs in order, one piece at a time. Work may spin a
// local event loop (the thread has an event dispatcher); queued work is kept outside Qt's event
// queue, so such a nested loop never starts the next piece early.
//
// By default the queue has a thread of its own, started with the first piece of work (a queue
// nobody uses costs no thread). A queue whose work is rare and keeps nothing on its thread between
// pieces (no object of the thread's, no thread-default context) runs on workers shared by such
// queues instead ("zarnplus.worker"), which end once no such queue has work: the process holds no
// thread for them between bursts.
class SerialQueue final : public QThread {
    Q_OBJECT
public:
    enum class Workers { Own, Shared };

    explicit SerialQueue(const QString& label, QObject* parent = nullptr)
        : SerialQueue(label, Workers::Own, parent)
    {
    }
    SerialQueue(const QString& label, Workers workers, QObject* parent = nullptr);
    // Runs what is already queued, then ends the thread (or leaves the shared workers).
    ~SerialQueue() override;

    QString label() const { return m_label; }

    // Queues fn and returns at once.
    void post(std::function<void()> fn);
    // Queues fn and waits until it has run; from the queue's own work it runs at once.
    void sync(const std::function<void()>& fn);
    // Waits until everything queued before this call has run.
    void drain() { sync([] {}); }

    // Whether the caller is this queue's work.
    bool isCurrent() const;

protected:
    void run() override;

private:
    // Takes the next piece, or nothing once the queue is empty (and, on its own thread, stopping:
    // that thread waits for work, the shared workers do not).
    std::function<void()> next();
    void runPiece(const std::function<void()>& fn);
    void runOnShared();

    const QString m_label;
    const Workers m_workers;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_work;
    bool m_stopping = false;
    bool m_started = false; // own thread: started; shared: a piece is running or about to
};

} // namespace zarn
