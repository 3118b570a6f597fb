/*
 * Sends texts and files by building AppleScript source and running it on a serial queue. sendText
 * and sendFile prepare the source and hand it to run, which answers at once with a failure when
 * the engine reports itself unavailable; otherwise it posts a job and awaits the job's future.
 * resultOf turns the error information into the outcome the caller receives.
 */
#include "services/MessagesBridge.h"

#include "platform/SerialQueue.h"
#include "services/CachedAppleScript.h"
#include "services/ScriptOutcome.h"

#include <QCoreApplication>
#include <QFuture>
#include <QPromise>

#include <qcoro/qcorofuture.h>

namespace zarn {

namespace {

// verb goes in unescaped and must end with the opening quotation mark, since only the closing one
// is added here. handle and value are escaped here, so callers pass them raw. Example: the verb of
// fileScript with the value /tmp/a.txt gives: send POSIX file "/tmp/a.txt" to targetBuddy.
QString script(const QString& handle, const QString& verb, const QString& value)
{
    return QStringLiteral("tell application \"Messages\"\n"
                          "    set targetService to 1st account whose service type = iMessage\n"
                          "    set targetBuddy to participant \"")
        + MessagesBridge::escaped(handle) + QStringLiteral("\" of targetService\n    ") + verb
        + MessagesBridge::escaped(value) + QStringLiteral("\" to targetBuddy\nend tell");
}

} // namespace

MessagesBridge::MessagesBridge(std::shared_ptr<ScriptEngine> engine)
    : m_engine(std::move(engine))
{
}

MessagesBridge::~MessagesBridge() = default;

std::optional<QString> MessagesBridge::sendUnavailability() const
{
    if (!m_engine || !m_engine->unavailability())
        return std::nullopt;
    return QCoreApplication::translate("Messages", "Messages ne peut pas envoyer de message depuis cet ordinateur.");
}

QString MessagesBridge::escaped(const QString& value) { return escapeForScript(value); }

QString MessagesBridge::textScript(const QString& text, const QString& handle)
{
    return script(handle, QStringLiteral("send \""), text);
}

QString MessagesBridge::fileScript(const QString& path, const QString& handle)
{
    return script(handle, QStringLiteral("send POSIX file \""), path);
}

MessagesBridge::SendResult MessagesBridge::resultOf(const ScriptErrorInfo& error)
{
    if (!error)
        return SendResult::sent();
    // A refused permission gets its own result, so callers can tell it from other failures, which
    // carry only the engine's message.
    if (error->number == kPermissionDenied)
        return SendResult::denied();
    return SendResult::failed(error->message);
}

// The scripts are made before any co_await: temporaries inside an awaited expression are not safe
// with this compiler's coroutines.
QCoro::Task<MessagesBridge::SendResult> MessagesBridge::sendText(QString text, QString handle)
{
    QCoro::Task<SendResult> running = run(textScript(text, handle));
    const SendResult result = co_await running;
    co_return result;
}

QCoro::Task<MessagesBridge::SendResult> MessagesBridge::sendFile(QUrl file, QString handle)
{
    // A URL without the file scheme, such as a bare /tmp/a.txt, is not a local file to QUrl; its
    // path is used instead.
    const QString path = file.isLocalFile() ? file.toLocalFile() : file.path();
    QCoro::Task<SendResult> running = run(fileScript(path, handle));
    const SendResult result = co_await running;
    co_return result;
}

QCoro::Task<MessagesBridge::SendResult> MessagesBridge::run(QString source)
{
    // Said in Messages' terms rather than the engine's: the quick actions show it as it is.
    if (const std::optional<QString> why = sendUnavailability())
        co_return SendResult::failed(*why);
    // Shared because a QPromise can't be copied, yet both this coroutine and the posted job hold
    // it.
    auto promise = std::make_shared<QPromise<SendResult>>();
    QFuture<SendResult> future = promise->future();
    promise->start();
    // The queue's thread starts with the first send.
    if (!m_queue)
        m_queue
            = std::make_unique<SerialQueue>(QStringLiteral("com.zarnplus.messages.applescript"));
    // The job captures the engine, source and promise by value and not this, so the queue's thread
    // touches no member of the bridge.
    m_queue->post([engine = m_engine, source = std::move(source), promise] {
        ScriptErrorInfo error;
        const std::optional<QVariant> result
            = CachedAppleScript::executeSource(*engine, source, &error);
        // A failure the engine did not explain is still a failure.
        if (!result && !error)
            error = ScriptError{0, QString()};
        // Judged by the error, not by the returned value. A run with neither has just been given
        // error number 0 and an empty text, so it ends as failed with no message instead of sent.
        promise->addResult(resultOf(error));
        promise->finish();
    });
    const SendResult result = co_await future;
    co_return result;
}

} // namespace zarn
