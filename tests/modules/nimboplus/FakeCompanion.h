#pragma once

// The companion desktop-scene application as a peer on a bus: a connection of its own that owns
// "com.skyloom.app" while it runs, writes its suite file, posts "changed" and records every "apply"
// it hears.
#include "platform/SuiteDefaults.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QObject>
#include <QUuid>

namespace zarn::test {

class FakeCompanion : public QObject {
    Q_OBJECT
public:
    FakeCompanion(const QString& busAddress, const QString& suitePath)
        : m_connection(QDBusConnection::connectToBus(busAddress, QUuid::createUuid().toString())),
          m_suite(suitePath)
    {
        m_connection.connect(QString(), QStringLiteral("/com/skyloom/app"), QStringLiteral("com.skyloom.app"),
                             QStringLiteral("apply"), this, SLOT(heardApply()));
    }
    ~FakeCompanion() override { QDBusConnection::disconnectFromBus(m_connection.name()); }

    bool isConnected() const { return m_connection.isConnected(); }
    // The companion starts and quits: its name comes and goes.
    bool start() { return m_connection.registerService(QStringLiteral("com.skyloom.app")); }
    bool quit() { return m_connection.unregisterService(QStringLiteral("com.skyloom.app")); }
    // Another application taking a name of its own.
    bool startOther(const QString& name) { return m_connection.registerService(name); }

    SuiteDefaults& suite() { return m_suite; }
    // Writes to the suite and says so.
    void change(const QString& key, const QJsonValue& value)
    {
        m_suite.set(key, value);
        m_connection.send(QDBusMessage::createSignal(QStringLiteral("/com/skyloom/app"), QStringLiteral("com.skyloom.app"),
                                                     QStringLiteral("changed")));
    }

    int applies = 0;

private slots:
    void heardApply() { ++applies; }

private:
    QDBusConnection m_connection;
    SuiteDefaults m_suite;
};

} // namespace zarn::test
