#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace zarn::test {

// A media player on a bus, on a connection of its own, as a player process would be: its
// properties, answers and errors are scripted, replies can be delayed, it can vanish in the middle
// of a call, and it records every call it gets. Main thread.
class FakeMprisPlayer final : public QDBusVirtualObject {
    Q_OBJECT
public:
    struct Call {
        QString interface;
        QString member;
        QVariantList arguments;
    };

    // Connects to the bus at address and takes "org.mpris.MediaPlayer2.<suffix>".
    FakeMprisPlayer(const QString& busAddress, const QString& suffix, QObject* parent = nullptr);
    ~FakeMprisPlayer() override;

    bool isValid() const { return m_valid; }
    QString service() const { return m_service; }
    QDBusConnection connection() const { return m_connection; }

    // The properties of "org.mpris.MediaPlayer2.Player" and of "org.mpris.MediaPlayer2".
    QVariantMap player;
    QVariantMap root{{QStringLiteral("Identity"), QStringLiteral("Fake Player")}};
    // Answers every Properties call with this D-Bus error ("org.freedesktop.DBus.Error.AccessDenied").
    std::optional<QString> propertiesError;
    // Holds every reply this long.
    int replyDelayMs = 0;
    // On the next GetAll, leaves the bus without answering, as a player that quits.
    bool vanishOnRead = false;

    QList<Call> calls() const { return m_calls; }
    // The calls to the player's methods (not to its properties' Get and GetAll).
    QStringList commands() const;
    // Tells the bus that these player properties changed.
    void announce(const QVariantMap& changed);
    // Leaves the bus: the name and the connection go.
    void vanish();

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

signals:
    void called();

private:
    void reply(const QDBusMessage& reply);

    QString m_connectionName;
    QDBusConnection m_connection;
    QString m_service;
    bool m_valid = false;
    QList<Call> m_calls;
};

} // namespace zarn::test
