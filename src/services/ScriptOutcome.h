#pragma once

#include "platform/ScriptEngine.h"
#include "platform/SerialQueue.h"

#include <QFuture>
#include <QPromise>
#include <QString>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace zarn {

// What one run of a script against an application came to: its result as text, a failure with the
// engine's message, automation refused by the user, or the application not running.
struct ScriptOutcome {
    enum class Kind { Ok, Failed, Denied, NotRunning };

    Kind kind = Kind::Failed;
    // The result (Ok) or the error message (Failed); empty otherwise.
    QString text;

    static ScriptOutcome ok(QString text) { return {Kind::Ok, std::move(text)}; }
    static ScriptOutcome failed(QString message) { return {Kind::Failed, std::move(message)}; }
    static ScriptOutcome denied() { return {Kind::Denied, {}}; }
    static ScriptOutcome notRunning() { return {Kind::NotRunning, {}}; }

    bool isOk() const { return kind == Kind::Ok; }
    bool operator==(const ScriptOutcome&) const = default;

    // The error numbers of a refused automation and of an application that does not run.
    static constexpr int kPermissionDenied = -1743;
    static constexpr int kNotRunning = -600;

    // What a run's result and error mean. A run that gives neither (the engine could not even make a
    // script of the source) failed: it is never taken for an empty answer.
    static ScriptOutcome of(const std::optional<QVariant>& result, const ScriptErrorInfo& error);
};

// The two serial queues of a scripted application: one for reads and one for actions, so that an
// action never waits behind a read. Each is made on first use. Reads that keep nothing on their
// thread between two of them may run on the shared workers (SerialQueue::Workers::Shared).
class ScriptQueues {
public:
    ScriptQueues(QString readLabel, QString actionLabel, SerialQueue::Workers readWorkers = SerialQueue::Workers::Own)
        : m_readLabel(std::move(readLabel)), m_actionLabel(std::move(actionLabel)), m_readWorkers(readWorkers)
    {
    }
    SerialQueue& reads() { return made(m_reads, m_readLabel, m_readWorkers); }
    SerialQueue& actions() { return made(m_actions, m_actionLabel, SerialQueue::Workers::Own); }

private:
    static SerialQueue& made(std::unique_ptr<SerialQueue>& queue, const QString& label, SerialQueue::Workers workers)
    {
        if (!queue)
            queue = std::make_unique<SerialQueue>(label, workers);
        return *queue;
    }
    QString m_readLabel;
    QString m_actionLabel;
    SerialQueue::Workers m_readWorkers;
    std::unique_ptr<SerialQueue> m_reads;
    std::unique_ptr<SerialQueue> m_actions;
};

// A text made safe to stand between double quotes in a script: each backslash doubled, each double
// quote preceded by a backslash, each line feed made a space, in this order. A carriage return and
// every other character pass as they are.
QString escapeForScript(const QString& value);

// A whole decimal number with an optional sign and nothing else (no white space); none otherwise,
// and none when it does not fit in 64 bits.
std::optional<qint64> wholeNumber(const QString& text);

// Runs work on the queue and resumes the caller, on its own thread, with what it returned.
template <typename T>
QCoro::Task<T> onQueue(SerialQueue& queue, std::function<T()> work)
{
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    promise->start();
    queue.post([promise, work = std::move(work)] {
        promise->addResult(work());
        promise->finish();
    });
    const T value = co_await future;
    co_return value;
}

// Runs one script on the queue: `script` returns the result and fills the error, as
// CachedAppleScript's calls do.
QCoro::Task<ScriptOutcome> runScript(SerialQueue& queue,
                                     std::function<std::optional<QVariant>(ScriptErrorInfo*)> script);

} // namespace zarn
