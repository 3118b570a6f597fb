/*
 * Talks to Thunderbird's extension over the local sockets its host listens on. Both public calls
 * list the sockets anew and try them newest first; markInboxRead passes each to exchange, which
 * sends one framed JSON request and reads frames until the matching answer or the deadline. No
 * connection is kept between calls, so a restarted host is found by the next one.
 */
#include "platform/mail/MailCompanion.h"

#include "platform/Logging.h"
#include "platform/browsers/CompanionFrames.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>

#include <atomic>

namespace zarn {

HostThunderbirdCompanion::HostThunderbirdCompanion(QString folder) : m_folder(std::move(folder)) {}

QStringList HostThunderbirdCompanion::sockets(const QString& folder)
{
    QStringList found;
    // Unix sockets are listed only with QDir::System. QDir::Time puts the newest first, so a live
    // host is likely to be tried before sockets left behind by ended ones.
    for (const QFileInfo& entry : QDir(folder).entryInfoList({QStringLiteral("mail.thunderbird.*")},
                                                             QDir::System | QDir::Files, QDir::Time))
        found << entry.absoluteFilePath();
    return found;
}

bool HostThunderbirdCompanion::isConnected() const
{
    for (const QString& path : sockets(m_folder)) {
        QLocalSocket socket;
        socket.connectToServer(path);
        if (socket.waitForConnected(kConnectTimeoutMs))
            return true;
    }
    return false;
}

bool HostThunderbirdCompanion::markInboxRead()
{
    for (const QString& path : sockets(m_folder)) {
        const std::optional<QJsonObject> answer
            = exchange(path, {{QStringLiteral("type"), QStringLiteral("markInboxRead")}}, kMarkTimeoutMs);
        // Only silence moves on to the next socket. Any answer, even a refusal, ends the loop, so
        // a host that reported failure is not followed by a second attempt elsewhere.
        if (!answer) {
            qCInfo(lcPlatform) << "Thunderbird's companion on" << path << "did not answer";
            continue;
        }
        const bool ok = answer->value(QLatin1String("ok")).toBool();
        if (!ok)
            qCInfo(lcPlatform) << "Thunderbird's companion could not mark the Inbox read:"
                               << answer->value(QLatin1String("error")).toString().left(40);
        return ok;
    }
    return false;
}

std::optional<QJsonObject> HostThunderbirdCompanion::exchange(const QString& path, QJsonObject request, int timeoutMs)
{
    // Atomic because calls may come from several threads. Ids start at 1 since an answer without
    // an "id" reads as 0 below and so can't match.
    static std::atomic<qint64> nextID{1};
    const qint64 id = nextID++;
    request.insert(QStringLiteral("id"), id);
    // One deadline covers writing and reading together, and the time spent connecting counts
    // against it.
    QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(kConnectTimeoutMs))
        return std::nullopt;
    socket.write(companion::frame(request));
    while (socket.bytesToWrite() > 0) {
        // At least 1 ms is passed, so an expired deadline gives a short last wait rather than a
        // zero one.
        if (!socket.waitForBytesWritten(int(std::max<qint64>(1, deadline.remainingTime()))))
            return std::nullopt;
    }
    // The extension's answers are a few counts: far less than this.
    companion::FrameReader reader(64 * 1024);
    while (true) {
        QJsonObject message;
        companion::FrameReader::Step step;
        // One read may bring several frames or part of one: complete frames are drained first,
        // those with another id are skipped, and NeedMore leaves the rest for the next read.
        while ((step = reader.next(&message)) != companion::FrameReader::Step::NeedMore) {
            if (step == companion::FrameReader::Step::TooLarge)
                return std::nullopt;
            if (step == companion::FrameReader::Step::Message && message.value(QLatin1String("id")).toDouble() == double(id))
                return message;
        }
        if (deadline.hasExpired() || socket.state() != QLocalSocket::ConnectedState)
            return std::nullopt;
        // A failed wait is final only when nothing is buffered; bytes that arrived before the wait
        // gave up are still handed to the reader.
        if (!socket.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime()))) && socket.bytesAvailable() == 0)
            return std::nullopt;
        reader.append(socket.readAll());
    }
}

} // namespace zarn
