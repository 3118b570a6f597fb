#pragma once

#include "platform/ScriptEngine.h"

#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace zarn {

class SerialQueue;

// Sends a text or a file to a Messages recipient through the script engine, on Messages' own
// serial queue. This desktop has no Messages to drive: its engine fails every script with its
// reason, which a send reports as its message.
class MessagesBridge {
public:
    // The outcome of one send.
    struct SendResult {
        enum class Outcome { Sent, Denied, Failed };
        Outcome outcome = Outcome::Failed;
        // The script's error message when it failed; may be empty.
        QString message;
        bool operator==(const SendResult&) const = default;

        static SendResult sent() { return {Outcome::Sent, {}}; }
        static SendResult denied() { return {Outcome::Denied, {}}; }
        static SendResult failed(QString message) { return {Outcome::Failed, std::move(message)}; }
    };
    // The error number of an automation permission the user refused.
    static constexpr int kPermissionDenied = -1743;

    explicit MessagesBridge(std::shared_ptr<ScriptEngine> engine = ScriptEngine::standard());
    ~MessagesBridge();

    // Why no send can reach Messages from this computer, in this desktop's words; none while the
    // engine can run scripts.
    std::optional<QString> sendUnavailability() const;

    QCoro::Task<SendResult> sendText(QString text, QString handle);
    QCoro::Task<SendResult> sendFile(QUrl file, QString handle);

    // A value as it goes between double quotes of a script: backslashes doubled, double quotes
    // escaped and line feeds made spaces, so no text can end the string early. A carriage return
    // stays.
    static QString escaped(const QString& value);
    // The script that sends `text` (or the file at the path) to `handle` over the iMessage account.
    static QString textScript(const QString& text, const QString& handle);
    static QString fileScript(const QString& path, const QString& handle);
    // What a run that ended with `error` (none when it succeeded) means.
    static SendResult resultOf(const ScriptErrorInfo& error);

private:
    QCoro::Task<SendResult> run(QString source);

    std::shared_ptr<ScriptEngine> m_engine;
    std::unique_ptr<SerialQueue> m_queue;
};

} // namespace zarn
