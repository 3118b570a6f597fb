#pragma once

#include "modules/todo/TodoPersistence.h"

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace zarn {

// What became of a write handed to the queue.
struct TodoWriteReport {
    QString error;         // why the file was not written; empty when it was
    QString fallback;      // when it was not: where a copy of the document went instead
    QString fallbackError; // when it was not and no copy could be written either: why
};

// The one serial queue on which every write of the to-do file runs, on a thread of its own
// ("zarnplus.todo.save") that starts with the first write. Writes run one at a time in the order
// they were handed over, so the file always ends with the last one. The work is kept outside Qt's event queue: it still runs
// when the application object has gone, and the destructor finishes what was handed over.
class TodoSaveQueue : public QObject {
    Q_OBJECT
public:
    // The process's queue, made on first use.
    static TodoSaveQueue& shared();

    explicit TodoSaveQueue(QObject* parent = nullptr);
    ~TodoSaveQueue() override;

    // Hands a write over without waiting. Gives the ticket that `written` reports it under. A write
    // that fails puts the document in the persistence's fallback copy at once, so that a crash
    // while writes fail loses nothing.
    quint64 enqueue(const TodoPersistence& persistence, const TodoDocument& document);
    // Writes after everything handed over before, and waits for it.
    std::expected<void, QString> saveNow(const TodoPersistence& persistence, const TodoDocument& document);
    // Waits until everything handed over so far has been written.
    void drain();

signals:
    // A handed-over write has run. Emitted on the queue's thread, so receivers on other threads get
    // it queued.
    void written(quint64 ticket, const zarn::TodoWriteReport& report);

private:
    void post(std::function<void()> work);
    void sync(const std::function<void()>& work);
    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_work;
    bool m_stopping = false;
    std::atomic<quint64> m_nextTicket{1};
    std::thread m_thread;
};

} // namespace zarn

Q_DECLARE_METATYPE(zarn::TodoWriteReport)
