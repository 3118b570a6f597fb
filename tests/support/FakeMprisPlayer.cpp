/*
 * Plays a media player on its own bus connection, so a client meets it through real D-Bus traffic.
 * Method calls arrive in handleMessage(), which records them, emits called() and answers from the
 * scripted public fields through reply(), at once or after the delay. Changing a property tells
 * nobody: a test that wants clients to hear of it calls announce() as well. vanish() takes the
 * object off the bus for good.
 */
#include "support/FakeMprisPlayer.h"

#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QTimer>
#include <QUuid>

namespace zarn::test {

namespace {

const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kRoot = QStringLiteral("org.mpris.MediaPlayer2");
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");

} // namespace

// connectToBus() hands back the existing connection when a name is reused, so the random part
// keeps two players in one process on separate connections.
FakeMprisPlayer::FakeMprisPlayer(const QString& busAddress, const QString& suffix, QObject* parent)
    : QDBusVirtualObject(parent)
    , m_connectionName(QStringLiteral("fake-player-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    , m_connection(QDBusConnection::connectToBus(busAddress, m_connectionName))
    , m_service(QStringLiteral("org.mpris.MediaPlayer2.") + suffix)
{
    // The object is registered before the service name is taken, so a client that reacts to the
    // name already finds something to answer it.
    m_valid = m_connection.isConnected() && m_connection.registerVirtualObject(kPath, this)
        && m_connection.registerService(m_service);
}

FakeMprisPlayer::~FakeMprisPlayer() { vanish(); }

void FakeMprisPlayer::vanish()
{
    if (!m_connection.isConnected())
        return;
    m_connection.unregisterObject(kPath);
    m_connection.unregisterService(m_service);
    QDBusConnection::disconnectFromBus(m_connectionName);
    // The link stays open as long as a QDBusConnection refers to it, so the member is replaced by
    // an unconnected one. That also makes a second vanish(), as from the destructor, return at
    // once.
    m_connection = QDBusConnection(QString());
}

QStringList FakeMprisPlayer::commands() const
{
    QStringList names;
    for (const Call& call : m_calls) {
        if (call.interface != kProperties)
            names << call.member;
        else if (call.member == QLatin1String("Set"))
            names << QStringLiteral("Set ") + call.arguments.value(1).toString();
    }
    return names;
}

void FakeMprisPlayer::announce(const QVariantMap& changed)
{
    QDBusMessage signal = QDBusMessage::createSignal(kPath, kProperties, QStringLiteral("PropertiesChanged"));
    signal.setArguments({kPlayer, changed, QStringList()});
    m_connection.send(signal);
}

QString FakeMprisPlayer::introspect(const QString&) const
{
    return QStringLiteral("<interface name=\"org.mpris.MediaPlayer2.Player\"/>"
                          "<interface name=\"org.mpris.MediaPlayer2\"/>");
}

void FakeMprisPlayer::reply(const QDBusMessage& answer)
{
    if (replyDelayMs <= 0) {
        m_connection.send(answer);
        return;
    }
    // The player may leave the bus while an answer waits, and the check then drops it. With this
    // as context, the timer dies with the object.
    QTimer::singleShot(replyDelayMs, this, [this, answer] {
        if (m_connection.isConnected())
            m_connection.send(answer);
    });
}

bool FakeMprisPlayer::handleMessage(const QDBusMessage& message, const QDBusConnection&)
{
    QVariantList arguments = message.arguments();
    // Variants come wrapped; record what they hold.
    for (QVariant& argument : arguments) {
        if (argument.canConvert<QDBusVariant>() && argument.userType() == qMetaTypeId<QDBusVariant>())
            argument = argument.value<QDBusVariant>().variant();
    }
    m_calls << Call{message.interface(), message.member(), arguments};
    // Emitted before the answer is chosen, so a directly connected slot can still change what this
    // call gets.
    emit called();
    message.setDelayedReply(true);

    if (message.interface() == kProperties) {
        if (message.member() == QLatin1String("GetAll") && vanishOnRead) {
            vanishOnRead = false;
            vanish();
            return true;
        }
        if (propertiesError) {
            reply(message.createErrorReply(*propertiesError, QStringLiteral("scripted error")));
            return true;
        }
        const QVariantMap& values = arguments.value(0).toString() == kRoot ? root : player;
        if (message.member() == QLatin1String("GetAll")) {
            reply(message.createReply(QVariant::fromValue(values)));
        } else if (message.member() == QLatin1String("Get")) {
            const QString name = arguments.value(1).toString();
            if (values.contains(name))
                reply(message.createReply(QVariant::fromValue(QDBusVariant(values.value(name)))));
            else
                reply(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"), name));
        } else if (message.member() == QLatin1String("Set")) {
            // The value was unwrapped above, so player holds it plain and a later Get wraps it
            // again.
            player.insert(arguments.value(1).toString(), arguments.value(2));
            reply(message.createReply());
        } else {
            reply(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"), message.member()));
        }
        return true;
    }
    if (message.interface() == kPlayer || message.interface() == kRoot) {
        reply(message.createReply());
        return true;
    }
    return false;
}

} // namespace zarn::test
