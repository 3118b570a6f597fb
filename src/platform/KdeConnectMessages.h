#pragma once

#include <QDBusArgument>
#include <QDBusConnection>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <QSet>

#include <expected>
#include <mutex>
#include <optional>

namespace zarn {

// One attachment of a phone's message as KDE Connect describes it; the file stays on the phone.
struct KdeConnectAttachment {
    qint64 partId = 0;
    QString mimeType;
    // A small picture, base64, as the phone sent it; may be empty.
    QString thumbnail;
    QString uniqueIdentifier;
    bool operator==(const KdeConnectAttachment&) const = default;
};

// One text message of the phone, as KDE Connect's conversations interface gives it.
struct KdeConnectMessage {
    qint32 event = 0;
    QString body;
    // The other people of the thread (for a message received, its sender first).
    QStringList addresses;
    // Milliseconds since 1970.
    qint64 dateMs = 0;
    // 1: received; 2: sent.
    qint32 type = 0;
    qint32 read = 0;
    qint64 threadId = 0;
    qint32 uid = 0;
    qint64 subId = 0;
    QList<KdeConnectAttachment> attachments;

    static constexpr qint32 kReceived = 1;
    static constexpr qint32 kSent = 2;
    bool isFromMe() const { return type == kSent; }
    bool operator==(const KdeConnectMessage&) const = default;
};

// Why the phone's messages can't be read: KDE Connect's daemon is not on the session bus, no phone
// is paired with it, or the paired phone is not reachable now (switched off, away from the
// network). A call that failed otherwise is Failed.
enum class KdeConnectProblem { DaemonNotRunning, NoDevicePaired, DeviceUnreachable, Failed };

// The phone's text messages through KDE Connect's daemon (kdeconnectd) on the session bus: the
// paired phone, its threads (the latest message of each), one thread's messages, and replies.
// Every call blocks until the daemon answers (at most kCallTimeoutMs, or kThreadTimeoutMs for a
// thread, which the phone sends): call it from a worker thread. Thread-safe.
class KdeConnectMessages {
public:
    static inline const QString kService = QStringLiteral("org.kde.kdeconnect");
    static inline const QString kDaemonPath = QStringLiteral("/modules/kdeconnect");
    static inline const QString kDaemonInterface = QStringLiteral("org.kde.kdeconnect.daemon");
    static inline const QString kDevicePathPrefix = QStringLiteral("/modules/kdeconnect/devices/");
    static inline const QString kConversationsInterface = QStringLiteral("org.kde.kdeconnect.device.conversations");
    static constexpr int kCallTimeoutMs = 5000;
    static constexpr int kThreadTimeoutMs = 10000;

    explicit KdeConnectMessages(QDBusConnection bus);

    // The paired phone's id (the first that is reachable), or why there is none to read.
    std::expected<QString, KdeConnectProblem> device() const;
    // The latest message of each thread of the phone, as the daemon knows them. The phone is asked
    // for all its threads once it is seen (the answer arrives on the next read), and again when the
    // daemon knows none or after the phone or the daemon went: the phone then sends each new
    // message by itself, so polls don't ask it for everything again.
    std::expected<QList<KdeConnectMessage>, KdeConnectProblem> threads(const QString& device) const;
    // The newest `count` messages of one thread, oldest first.
    std::expected<QList<KdeConnectMessage>, KdeConnectProblem> thread(const QString& device, qint64 threadId,
                                                                        int count) const;
    // Sends a text to an existing thread, or to addresses without one.
    std::optional<KdeConnectProblem> reply(const QString& device, qint64 threadId, const QString& text) const;
    std::optional<KdeConnectProblem> send(const QString& device, const QStringList& addresses, const QString& text) const;

    // One message as the daemon marshals it (a variant holding the structure, or the structure);
    // none when it is not one.
    static std::optional<KdeConnectMessage> parseMessage(const QVariant& value);
    // How a D-Bus error reads: the daemon gone (or never there) is DaemonNotRunning.
    static KdeConnectProblem problemOf(const QString& dbusErrorName);

private:
    QDBusConnection m_bus;
    // The devices whose threads were asked for since they were last seen.
    mutable std::mutex m_mutex;
    mutable QSet<QString> m_asked;
};

// The structure's marshalling, for the tests' stand-in of the daemon: (isasaxiixiia(xsss)).
QDBusArgument& operator<<(QDBusArgument& argument, const KdeConnectMessage& message);
const QDBusArgument& operator>>(const QDBusArgument& argument, KdeConnectMessage& message);
QDBusArgument& operator<<(QDBusArgument& argument, const KdeConnectAttachment& attachment);
const QDBusArgument& operator>>(const QDBusArgument& argument, KdeConnectAttachment& attachment);

} // namespace zarn

Q_DECLARE_METATYPE(zarn::KdeConnectMessage)
Q_DECLARE_METATYPE(zarn::KdeConnectAttachment)
