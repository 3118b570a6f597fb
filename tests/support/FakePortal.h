#pragma once

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QVariantMap>

namespace zarn::test {

// An object of the desktop portal as xdg-desktop-portal serves it: a call returns its Request
// object's path (made from the caller's bus name and the call's "handle_token"), and the results
// come afterwards in that object's Response signal.
class FakePortalObject : public QDBusVirtualObject {
public:
    static inline const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
    static inline const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");

    QString introspect(const QString&) const override { return {}; }

protected:
    // The caller's unique name as a path element (":1.42" → "1_42").
    static QString callerPart(const QDBusMessage& call)
    {
        QString caller = call.service().mid(1);
        caller.replace(u'.', u'_');
        return caller;
    }
    // Answers `call` with its Request's path, then sends the Response with `code` and `results`.
    static void respond(const QDBusMessage& call, const QDBusConnection& connection, const QVariantMap& options,
                        uint code, const QVariantMap& results)
    {
        const QString path = requestPath(call, options);
        connection.send(call.createReply(QVariant::fromValue(QDBusObjectPath(path))));
        QDBusMessage signal = QDBusMessage::createSignal(path, QStringLiteral("org.freedesktop.portal.Request"),
                                                         QStringLiteral("Response"));
        signal << code << results;
        // After the call's own answer, as the real portal sends it.
        connection.send(signal);
    }
    static QString requestPath(const QDBusMessage& call, const QVariantMap& options)
    {
        return QStringLiteral("%1/request/%2/%3")
            .arg(kPath, callerPart(call), options.value(QStringLiteral("handle_token")).toString());
    }
};

// A portal on a connection of its own to a bus: it owns the portal's name and serves `object` at
// the portal's path until it is destroyed (or `leave` is called), as a portal process that exits.
class PortalOnBus {
public:
    PortalOnBus(const QString& address, const QString& connectionName, QDBusVirtualObject& object)
        : m_name(connectionName), bus(QDBusConnection::connectToBus(address, connectionName))
    {
        m_valid = bus.registerVirtualObject(FakePortalObject::kPath, &object)
                  && bus.registerService(FakePortalObject::kService);
    }
    ~PortalOnBus() { leave(); }
    PortalOnBus(const PortalOnBus&) = delete;
    PortalOnBus& operator=(const PortalOnBus&) = delete;

    bool isValid() const { return m_valid; }
    void leave()
    {
        if (m_name.isEmpty())
            return;
        bus.unregisterService(FakePortalObject::kService);
        bus.unregisterObject(FakePortalObject::kPath);
        QDBusConnection::disconnectFromBus(std::exchange(m_name, QString()));
    }

private:
    QString m_name;
    bool m_valid = false;

public:
    QDBusConnection bus;
};

// The portal's Screenshot interface as far as the colour pick goes: its version (PickColor from
// 2; 0 for a portal without the interface at all), and PickColor answering `answer` with `results`,
// or not at all while `answers` is false (a user still choosing).
class FakeScreenshotPortal final : public FakePortalObject {
public:
    static inline const QString kInterface = QStringLiteral("org.freedesktop.portal.Screenshot");

    uint version = 2;
    uint answer = 0;
    QVariantMap results = picked(30 / 255.0, 144 / 255.0, 1.0);
    bool answers = true;
    int picks = 0;

    // Results carrying a colour as the portal sends it: three doubles in a structure.
    static QVariantMap picked(double red, double green, double blue)
    {
        QDBusArgument colour;
        colour.beginStructure();
        colour << red << green << blue;
        colour.endStructure();
        return {{QStringLiteral("color"), QVariant::fromValue(colour)}};
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        const QList<QVariant> arguments = message.arguments();
        if (message.interface() == QLatin1String("org.freedesktop.DBus.Properties")
            && message.member() == QLatin1String("Get") && arguments.size() == 2) {
            if (version == 0 || arguments.at(0).toString() != kInterface)
                connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownInterface"),
                                                         QStringLiteral("No such interface")));
            else
                connection.send(message.createReply(QVariant::fromValue(QDBusVariant(version))));
            return true;
        }
        if (message.interface() != kInterface || version < 2 || message.member() != QLatin1String("PickColor")
            || arguments.size() != 2)
            return false;
        ++picks;
        const QVariantMap options = qdbus_cast<QVariantMap>(arguments.at(1));
        if (answers) {
            respond(message, connection, options, answer, results);
        } else {
            connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(requestPath(message, options)))));
        }
        return true;
    }
};

} // namespace zarn::test
