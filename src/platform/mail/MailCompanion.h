#pragma once

#include "platform/mail/ThunderbirdMail.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace zarn {

// Thunderbird's companion extension, reached through our native-messaging host. Thunderbird starts
// the host when the extension connects and ends it when the extension or Thunderbird goes; while
// it runs it listens on "mail.thunderbird.<starter>.<pid>" in the companion's socket folder. Only
// counts come back: the extension never sends a subject or a sender.
class HostThunderbirdCompanion final : public ThunderbirdCompanion {
public:
    // A host that runs accepts at once; a socket left by one that ended refuses at once.
    static constexpr int kConnectTimeoutMs = 500;
    // Marking a large Inbox read takes Thunderbird a while, one message after another.
    static constexpr int kMarkTimeoutMs = 60'000;

    // `folder`: where the host's sockets are (see companion::socketFolder()).
    explicit HostThunderbirdCompanion(QString folder);

    // Whether a host that Thunderbird started for the extension takes a connection now. Quick:
    // may be asked on the main thread.
    bool isConnected() const override;
    // Asks the extension to mark the Inbox read and waits for its answer; false when no host
    // answered, or the extension says it failed. Blocks: a worker thread.
    bool markInboxRead() override;

    // The hosts' sockets for Thunderbird in `folder`, most recent first.
    static QStringList sockets(const QString& folder);
    // Sends one request (its "id" set here) on a socket and waits for the answer with that id;
    // none when the socket refuses, an answer over the size cap or none comes in time. Blocks.
    static std::optional<QJsonObject> exchange(const QString& socket, QJsonObject request, int timeoutMs);

private:
    QString m_folder;
};

} // namespace zarn
