#pragma once

// KDE Connect's daemon as its D-Bus interface describes it, on a bus of the test's own, served from
// a thread of its own (the client under test blocks on its calls): the devices it knows, and one
// phone's conversations interface, which answers a thread's request with the thread's messages
// as signals, then how many it loaded, as the daemon does. It records the replies and sends.
#include "platform/KdeConnectMessages.h"

#include <QDBusConnection>
#include <QDBusVariant>
#include <QThread>

#include <functional>
#include <mutex>

namespace zarn::test {

// 2026-12-12 10:00 UTC, in ms: the stand-in phone's messages are dated from it.
inline constexpr qint64 kPhoneMorning = 1'797'069'600'000;

// One text message of the stand-in phone, `minutes` after kPhoneMorning.
inline KdeConnectMessage sms(qint64 threadId, qint32 uid, qint64 minutes, qint32 type, const QString& body,
                             QStringList addresses = {QStringLiteral("+33612345678")}, qint32 read = 1)
{
    KdeConnectMessage message;
    message.event = 1;
    message.body = body;
    message.addresses = std::move(addresses);
    message.dateMs = kPhoneMorning + minutes * 60'000;
    message.type = type;
    message.read = read;
    message.threadId = threadId;
    message.uid = uid;
    return message;
}

class FakeConversations : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.kdeconnect.device.conversations")
public:
    struct Sent {
        qint64 threadId = -1;
        QStringList addresses;
        QString text;
        bool operator==(const Sent&) const = default;
    };

    void setMessages(QList<KdeConnectMessage> messages)
    {
        const std::lock_guard lock(m_mutex);
        m_messages = std::move(messages);
    }
    // Whether the phone answers a thread's request.
    void setAnswering(bool answering)
    {
        const std::lock_guard lock(m_mutex);
        m_answering = answering;
    }
    QList<Sent> sent() const
    {
        const std::lock_guard lock(m_mutex);
        return m_sent;
    }
    int threadRequests() const
    {
        const std::lock_guard lock(m_mutex);
        return m_threadRequests;
    }
    // A value of activeConversations that is no message, as a damaged daemon could answer.
    void addJunkThread()
    {
        const std::lock_guard lock(m_mutex);
        m_junk = true;
    }

public slots:
    QVariantList activeConversations()
    {
        const std::lock_guard lock(m_mutex);
        QHash<qint64, KdeConnectMessage> latest;
        for (const KdeConnectMessage& message : m_messages) {
            if (!latest.contains(message.threadId) || latest[message.threadId].dateMs < message.dateMs)
                latest[message.threadId] = message;
        }
        QVariantList out;
        for (const KdeConnectMessage& message : latest)
            out << QVariant::fromValue(message);
        if (m_junk)
            out << QVariant(QStringLiteral("not a message"));
        return out;
    }
    void requestAllConversationThreads()
    {
        const std::lock_guard lock(m_mutex);
        ++m_threadRequests;
    }
    void requestConversation(qint64 threadId, int start, int end)
    {
        QList<KdeConnectMessage> messages;
        bool answering = false;
        {
            const std::lock_guard lock(m_mutex);
            answering = m_answering;
            for (const KdeConnectMessage& message : m_messages) {
                if (message.threadId == threadId)
                    messages << message;
            }
            std::sort(messages.begin(), messages.end(),
                      [](const auto& a, const auto& b) { return a.dateMs > b.dateMs; });
            messages = messages.mid(start, end - start);
        }
        if (!answering)
            return;
        // Another thread's message goes by meanwhile, as it would when the phone receives one.
        KdeConnectMessage other;
        other.threadId = threadId + 1000;
        other.body = QStringLiteral("d'un autre fil");
        emit conversationUpdated(QDBusVariant(QVariant::fromValue(other)));
        for (const KdeConnectMessage& message : messages)
            emit conversationUpdated(QDBusVariant(QVariant::fromValue(message)));
        emit conversationLoaded(threadId, quint64(messages.size()));
    }
    void replyToConversation(qint64 threadId, const QString& text, const QVariantList&)
    {
        const std::lock_guard lock(m_mutex);
        m_sent.append({threadId, {}, text});
    }
    void sendWithoutConversation(const QVariantList& addresses, const QString& text, const QVariantList&)
    {
        QStringList plain;
        for (const QVariant& address : addresses) {
            // Each address is a structure of one text.
            const QVariant inner = address.metaType() == QMetaType::fromType<QDBusVariant>()
                ? address.value<QDBusVariant>().variant()
                : address;
            const QDBusArgument argument = inner.value<QDBusArgument>();
            QString one;
            argument.beginStructure();
            argument >> one;
            argument.endStructure();
            plain << one;
        }
        const std::lock_guard lock(m_mutex);
        m_sent.append({-1, plain, text});
    }

signals:
    void conversationCreated(const QDBusVariant& message);
    void conversationUpdated(const QDBusVariant& message);
    void conversationRemoved(qint64 threadId);
    void conversationLoaded(qint64 threadId, quint64 count);

private:
    mutable std::mutex m_mutex;
    QList<KdeConnectMessage> m_messages;
    QList<Sent> m_sent;
    bool m_answering = true;
    bool m_junk = false;
    int m_threadRequests = 0;
};

class FakeKdeConnectDaemon : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.kdeconnect.daemon")
public:
    void setDevices(QStringList paired, QStringList reachable)
    {
        const std::lock_guard lock(m_mutex);
        m_paired = std::move(paired);
        m_reachable = std::move(reachable);
    }

public slots:
    QStringList devices(bool onlyReachable, bool onlyPaired)
    {
        const std::lock_guard lock(m_mutex);
        Q_UNUSED(onlyPaired);
        return onlyReachable ? m_reachable : m_paired;
    }

private:
    std::mutex m_mutex;
    QStringList m_paired;
    QStringList m_reachable;
};

// The daemon on the bus at `address`, with one phone "phone_1" paired and reachable.
class FakeKdeConnect {
public:
    static inline const QString kPhone = QStringLiteral("phone_1");

    explicit FakeKdeConnect(const QString& address)
        : m_bus(QDBusConnection::connectToBus(address, QStringLiteral("fake-kdeconnect")))
    {
        m_thread.start();
        m_threadAnchor = new QObject;
        m_threadAnchor->moveToThread(&m_thread);
        daemon.moveToThread(&m_thread);
        phone.moveToThread(&m_thread);
        daemon.setDevices({kPhone}, {kPhone});
        start();
    }
    ~FakeKdeConnect()
    {
        stop();
        // Gone on their own thread, while the connection that exported them is still there.
        onOwnThread([this] {
            delete &phone;
            delete &daemon;
            return true;
        });
        m_thread.quit();
        m_thread.wait();
        delete m_threadAnchor;
        QDBusConnection::disconnectFromBus(m_bus.name());
    }

    bool start()
    {
        return onOwnThread([this] {
            return m_bus.registerObject(KdeConnectMessages::kDaemonPath, &daemon, QDBusConnection::ExportAllSlots)
                && registerPhone() && m_bus.registerService(KdeConnectMessages::kService);
        });
    }
    // The daemon quits: its name and objects go.
    void stop()
    {
        onOwnThread([this] {
            m_bus.unregisterService(KdeConnectMessages::kService);
            m_bus.unregisterObject(KdeConnectMessages::kDaemonPath);
            m_bus.unregisterObject(KdeConnectMessages::kDevicePathPrefix + kPhone);
            return true;
        });
    }
    bool plugPhone()
    {
        return onOwnThread([this] { return registerPhone(); });
    }
    // The phone's object goes, as when the daemon forgets a device.
    void unplugPhone()
    {
        onOwnThread([this] {
            m_bus.unregisterObject(KdeConnectMessages::kDevicePathPrefix + kPhone);
            return true;
        });
    }

    FakeKdeConnectDaemon& daemon = *new FakeKdeConnectDaemon;
    FakeConversations& phone = *new FakeConversations;

private:
    // Objects are exported from the thread they live on: QtDBus gives each a helper object of
    // theirs, which must live there too.
    bool onOwnThread(std::function<bool()> fn)
    {
        bool result = false;
        QMetaObject::invokeMethod(m_threadAnchor, [&] { result = fn(); }, Qt::BlockingQueuedConnection);
        return result;
    }
    bool registerPhone()
    {
        return m_bus.registerObject(KdeConnectMessages::kDevicePathPrefix + kPhone, &phone,
                                    QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals);
    }

    QDBusConnection m_bus;
    QThread m_thread;
    // Lives on the thread, to run work there.
    QObject* m_threadAnchor = nullptr;
};

} // namespace zarn::test
