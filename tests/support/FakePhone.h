#pragma once

// A phone as KDE Connect's daemon meets one on the network, for tests that drive the real daemon:
// it connects to the daemon's port, says who it is (protocol version 7: an identity packet in clear
// JSON), then speaks TLS with a certificate made by the test, in which the phone is the TLS server
// because the daemon accepted the connection. It accepts the daemon's pairing, answers the SMS
// plugin's requests from its own messages (every thread's latest, then one thread's), and keeps
// the texts the desktop asks it to send.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTemporaryDir>

#include <memory>

namespace zarn::test {

class FakePhone {
public:
    struct Message {
        qint64 threadId = 0;
        qint32 uid = 0;
        qint64 dateMs = 0;
        // 1: received; 2: sent.
        qint32 type = 1;
        QString body;
        QStringList addresses;
        bool read = true;
    };

    // `deviceId`: the daemon takes it as the object path's last part and the certificate's name.
    explicit FakePhone(QString deviceId, QString name = QStringLiteral("Téléphone de test"))
        : m_deviceId(std::move(deviceId)), m_name(std::move(name))
    {
        // A self-signed certificate as KDE Connect makes its own: its common name is the id.
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                       QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("30"), QStringLiteral("-subj"),
                       QStringLiteral("/O=KDE/OU=Kde connect/CN=") + m_deviceId, QStringLiteral("-keyout"),
                       m_folder.filePath(QStringLiteral("key.pem")), QStringLiteral("-out"),
                       m_folder.filePath(QStringLiteral("certificate.pem"))});
        if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
            return;
        QFile key(m_folder.filePath(QStringLiteral("key.pem")));
        QFile certificate(m_folder.filePath(QStringLiteral("certificate.pem")));
        if (!key.open(QIODevice::ReadOnly) || !certificate.open(QIODevice::ReadOnly))
            return;
        m_key = QSslKey(key.readAll(), QSsl::Rsa);
        m_certificate = QSslCertificate(certificate.readAll());
    }
    ~FakePhone() { disconnect(); }

    bool isValid() const { return !m_key.isNull() && !m_certificate.isNull(); }
    QString deviceId() const { return m_deviceId; }
    void setMessages(QList<Message> messages) { m_messages = std::move(messages); }

    // Connects to the daemon listening on `port` of this machine.
    void connectTo(quint16 port)
    {
        disconnect();
        m_socket = std::make_unique<QSslSocket>();
        QSslSocket* socket = m_socket.get();
        QObject::connect(socket, &QSslSocket::connected, socket, [this, socket] {
            socket->write(packet(QStringLiteral("kdeconnect.identity"), identity()));
            QSslConfiguration tls = socket->sslConfiguration();
            tls.setLocalCertificate(m_certificate);
            tls.setPrivateKey(m_key);
            // The daemon's certificate is its own, self-signed: pairing is what trusts it.
            tls.setPeerVerifyMode(QSslSocket::QueryPeer);
            socket->setSslConfiguration(tls);
            socket->startServerEncryption();
        });
        QObject::connect(socket, &QSslSocket::sslErrors, socket, [socket] { socket->ignoreSslErrors(); });
        QObject::connect(socket, &QSslSocket::encrypted, socket, [this] { m_encrypted = true; });
        QObject::connect(socket, &QSslSocket::readyRead, socket, [this, socket] {
            m_buffer += socket->readAll();
            qsizetype end;
            while ((end = m_buffer.indexOf('\n')) >= 0) {
                const QByteArray line = m_buffer.left(end);
                m_buffer.remove(0, end + 1);
                if (!line.trimmed().isEmpty())
                    received(QJsonDocument::fromJson(line).object());
            }
        });
        socket->connectToHost(QStringLiteral("127.0.0.1"), port);
    }
    // The phone leaves the network.
    void disconnect()
    {
        if (m_socket) {
            m_socket->abort();
            m_socket.reset();
        }
        m_encrypted = false;
        m_buffer.clear();
    }

    bool isEncrypted() const { return m_encrypted; }
    bool isPaired() const { return m_paired; }
    // The types of the packets the daemon sent, in order.
    QStringList receivedTypes() const { return m_receivedTypes; }
    // Their bodies, as compact JSON, for a test's failure message.
    QStringList receivedBodies() const { return m_receivedBodies; }
    // The texts the desktop asked the phone to send, with the addresses it named.
    QList<std::pair<QStringList, QString>> sentTexts() const { return m_sentTexts; }

private:
    QJsonObject identity() const
    {
        return {{"deviceId", m_deviceId},
                {"deviceName", m_name},
                {"deviceType", "phone"},
                {"protocolVersion", 7},
                {"incomingCapabilities",
                 QJsonArray{"kdeconnect.sms.request", "kdeconnect.sms.request_conversations",
                            "kdeconnect.sms.request_conversation"}},
                {"outgoingCapabilities", QJsonArray{"kdeconnect.sms.messages"}}};
    }
    static QByteArray packet(const QString& type, const QJsonObject& body)
    {
        const QJsonObject object{{"id", QDateTime::currentMSecsSinceEpoch()}, {"type", type}, {"body", body}};
        return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
    }
    void send(const QString& type, const QJsonObject& body)
    {
        if (m_socket && m_encrypted)
            m_socket->write(packet(type, body));
    }
    static QJsonObject json(const Message& message)
    {
        QJsonArray addresses;
        for (const QString& address : message.addresses)
            addresses.append(QJsonObject{{"address", address}});
        return {{"event", 1},          {"body", message.body},        {"addresses", addresses},
                {"date", message.dateMs}, {"type", message.type},     {"read", message.read ? 1 : 0},
                {"thread_id", message.threadId}, {"_id", message.uid}, {"sub_id", -1},
                {"attachments", QJsonArray()}};
    }
    void sendMessages(const QList<Message>& messages)
    {
        QJsonArray list;
        for (const Message& message : messages)
            list.append(json(message));
        send(QStringLiteral("kdeconnect.sms.messages"), {{"messages", list}});
    }
    void received(const QJsonObject& packet)
    {
        const QString type = packet.value("type").toString();
        const QJsonObject body = packet.value("body").toObject();
        m_receivedTypes << type;
        m_receivedBodies << QString::fromUtf8(QJsonDocument(body).toJson(QJsonDocument::Compact));
        if (type == u"kdeconnect.pair") {
            m_paired = body.value("pair").toBool();
            if (m_paired)
                send(type, {{"pair", true}});
        } else if (type == u"kdeconnect.sms.request_conversations") {
            QMap<qint64, Message> latest;
            for (const Message& message : m_messages) {
                if (!latest.contains(message.threadId) || latest.value(message.threadId).dateMs < message.dateMs)
                    latest.insert(message.threadId, message);
            }
            sendMessages(latest.values());
        } else if (type == u"kdeconnect.sms.request_conversation") {
            const qint64 threadId = body.value("threadID").toInteger();
            QList<Message> thread;
            for (const Message& message : m_messages) {
                if (message.threadId == threadId)
                    thread << message;
            }
            sendMessages(thread);
        } else if (type == u"kdeconnect.sms.request") {
            QStringList addresses;
            for (const QJsonValue& address : body.value("addresses").toArray())
                addresses << address.toObject().value("address").toString();
            if (addresses.isEmpty() && body.contains("phoneNumber"))
                addresses << body.value("phoneNumber").toString();
            m_sentTexts.append({addresses, body.value("messageBody").toString()});
        }
    }

    QString m_deviceId;
    QString m_name;
    QTemporaryDir m_folder;
    QSslKey m_key;
    QSslCertificate m_certificate;
    QList<Message> m_messages;
    std::unique_ptr<QSslSocket> m_socket;
    QByteArray m_buffer;
    bool m_encrypted = false;
    bool m_paired = false;
    QStringList m_receivedTypes;
    QStringList m_receivedBodies;
    QList<std::pair<QStringList, QString>> m_sentTexts;
};

} // namespace zarn::test
