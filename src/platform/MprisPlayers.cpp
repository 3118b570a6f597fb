/*
 * Reads, commands and watches media players over D-Bus. Readings are coroutines that send an
 * asynchronous call and turn its reply into names or a property map, while commands are static and
 * touch no member, so they need only the caller's connection. Bus signals end in playerChanged:
 * learnOwners() records the players already running, nameOwnerChanged() keeps m_owners current,
 * and propertiesChanged() uses that table to name the player. The readings share m_failing, so
 * that a lasting failure is logged once.
 */
#include "platform/MprisPlayers.h"

#include "platform/Logging.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusPendingCall>
#include <QDBusReply>
#include <QDBusVariant>
#include <QPointer>

#include <qcoro/qcorodbuspendingcall.h>

#include <algorithm>

namespace zarn {

namespace {

const QString kBusService = QStringLiteral("org.freedesktop.DBus");
const QString kBusPath = QStringLiteral("/org/freedesktop/DBus");
const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

QDBusMessage busCall(const QString& method, const QVariantList& arguments = {})
{
    QDBusMessage message = QDBusMessage::createMethodCall(kBusService, kBusPath, kBusService, method);
    message.setArguments(arguments);
    return message;
}

} // namespace

MprisPlayers::MprisPlayers(QDBusConnection connection, QObject* parent)
    : QObject(parent), m_connection(std::move(connection))
{
    // Signals name their sender by its unique name; the owners table turns it into the player's.
    m_connection.connect(QString(), kPath, kPropertiesInterface, QStringLiteral("PropertiesChanged"), this,
                         SLOT(propertiesChanged(QDBusMessage)));
    m_connection.connect(kBusService, kBusPath, kBusService, QStringLiteral("NameOwnerChanged"), this,
                         SLOT(nameOwnerChanged(QString, QString, QString)));
    // Called after both subscriptions, so a player that appears while the answers are on their way
    // is still recorded. The task is not awaited: QCoro starts it at once and it finishes on its
    // own.
    learnOwners();
}

QCoro::Task<> MprisPlayers::learnOwners()
{
    // The object may be destroyed while the coroutine waits, so the guard is tested after each
    // wait, before any member is touched.
    QPointer<MprisPlayers> self(this);
    // Awaited values are named: GCC 12 destroys a temporary awaited in an initialiser twice.
    auto listing = playerNames();
    const QStringList names = co_await listing;
    for (const QString& name : names) {
        if (!self)
            co_return;
        QDBusPendingCall asking = m_connection.asyncCall(busCall(QStringLiteral("GetNameOwner"), {name}), kReadTimeoutMs);
        const QDBusMessage reply = co_await asking;
        if (!self)
            co_return;
        // A name whose owner quit since the listing gets an error reply and is simply passed over.
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
            QStringList& owned = m_owners[reply.arguments().constFirst().toString()];
            // nameOwnerChanged() may have recorded the same name during the wait; a second copy
            // would announce each change of that player twice.
            if (!owned.contains(name))
                owned << name;
        }
    }
}

QCoro::Task<QStringList> MprisPlayers::playerNames()
{
    QPointer<MprisPlayers> self(this);
    QDBusPendingCall listing = m_connection.asyncCall(busCall(QStringLiteral("ListNames")), kReadTimeoutMs);
    const QDBusMessage reply = co_await listing;
    QStringList players;
    if (!self)
        co_return players;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        if (startsFailing(QString()))
            qCWarning(lcPlatform) << "the session bus did not list its names:" << reply.errorMessage();
        co_return players;
    }
    if (endsFailing(QString()))
        qCInfo(lcPlatform) << "the session bus lists its names again";
    for (const QString& name : reply.arguments().constFirst().toStringList()) {
        // The size test drops a name that is the bare prefix, with no player after it.
        if (name.startsWith(kPrefix) && name.size() > kPrefix.size())
            players << name;
    }
    std::sort(players.begin(), players.end());
    co_return players;
}

QCoro::Task<bool> MprisPlayers::hasOwner(const QString& service)
{
    QDBusPendingCall asking = m_connection.asyncCall(busCall(QStringLiteral("NameHasOwner"), {service}), kReadTimeoutMs);
    const QDBusMessage reply = co_await asking;
    // No guard is needed here, since no member is used after the wait. An error reply or a
    // time-out gives false, just like a name without an owner.
    co_return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
        && reply.arguments().constFirst().toBool();
}

QCoro::Task<MprisProperties> MprisPlayers::properties(const QString& service, const QString& interface)
{
    QDBusMessage get = QDBusMessage::createMethodCall(service, kPath, kPropertiesInterface, QStringLiteral("GetAll"));
    get.setArguments({interface});
    // A player that isn't there must not be started by the bus for a mere reading.
    get.setAutoStartService(false);
    QPointer<MprisPlayers> self(this);
    QDBusPendingCall reading = m_connection.asyncCall(get, kReadTimeoutMs);
    const QDBusMessage reply = co_await reading;
    MprisProperties result;
    if (reply.type() != QDBusMessage::ReplyMessage) {
        result.error = errorOf(reply.errorName());
        // Only Failed is logged and remembered. NotRunning and Denied go back to the caller
        // silently and leave m_failing as it is.
        if (result.error == MprisError::Failed && self && self->startsFailing(service))
            qCWarning(lcPlatform) << "reading" << service << "failed:" << reply.errorName() << reply.errorMessage();
        co_return result;
    }
    // value(0) gives an invalid variant when the reply has no arguments, so an empty answer ends
    // in the last branch as Failed instead of reading out of range.
    const QVariant first = reply.arguments().value(0);
    // Qt hands over a received a{sv} still packed in a QDBusArgument; the signature is checked
    // first because unpacking another shape into the map would not work. A ready-made map is taken
    // as it is.
    if (first.canConvert<QDBusArgument>() && first.value<QDBusArgument>().currentSignature() == QLatin1String("a{sv}")) {
        first.value<QDBusArgument>() >> result.values;
    } else if (first.typeId() == QMetaType::QVariantMap) {
        result.values = first.toMap();
    } else {
        if (self && self->startsFailing(service))
            qCWarning(lcPlatform) << service << "answered GetAll with" << first.metaType().name();
        result.error = MprisError::Failed;
        co_return result;
    }
    if (self && self->endsFailing(service))
        qCInfo(lcPlatform) << "reading" << service << "works again";
    co_return result;
}

bool MprisPlayers::startsFailing(const QString& what)
{
    // With endsFailing(), this turns repeated results into changes of state: of three failed reads
    // in a row only the first returns true, and the next good read makes endsFailing() return true
    // once.
    if (m_failing.contains(what))
        return false;
    m_failing.insert(what);
    return true;
}

bool MprisPlayers::endsFailing(const QString& what) { return m_failing.remove(what); }

void MprisPlayers::call(QDBusConnection connection, const QString& service, const QString& interface,
                        const QString& method, const QVariantList& arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(service, kPath, interface, method);
    message.setArguments(arguments);
    // Without this, a command sent to a player that has quit could make the bus start it again.
    message.setAutoStartService(false);
    connection.call(message, QDBus::Block, kCommandTimeoutMs);
}

void MprisPlayers::send(QDBusConnection connection, const QString& service, const QString& interface,
                        const QString& method, const QVariantList& arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(service, kPath, interface, method);
    message.setArguments(arguments);
    message.setAutoStartService(false);
    // A method call sent this way goes out flagged as expecting no reply.
    connection.send(message);
}

void MprisPlayers::setProperty(QDBusConnection connection, const QString& service, const QString& interface,
                               const QString& name, const QVariant& value)
{
    // Set takes its value as a D-Bus variant, hence the QDBusVariant: a bare 0.5 would go out as a
    // double, with the signature "ssd" instead of "ssv".
    call(std::move(connection), service, kPropertiesInterface, QStringLiteral("Set"), {interface, name, QVariant::fromValue(QDBusVariant(value))});
}

MprisError MprisPlayers::errorOf(const QString& dbusErrorName)
{
    // A player that quits in the middle of a call leaves it unanswered (NoReply, also a time-out's
    // name): the caller's test of whether it still runs tells the two apart.
    if (dbusErrorName == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown")
        || dbusErrorName == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner")
        || dbusErrorName == QLatin1String("org.freedesktop.DBus.Error.NoReply"))
        return MprisError::NotRunning;
    if (dbusErrorName == QLatin1String("org.freedesktop.DBus.Error.AccessDenied"))
        return MprisError::Denied;
    return MprisError::Failed;
}

void MprisPlayers::propertiesChanged(const QDBusMessage& message)
{
    // The signal's first argument is the interface whose properties changed. Other interfaces on
    // the same path are dropped, as is a message without arguments, which gives an empty string
    // here.
    const QString interface = message.arguments().value(0).toString();
    if (interface != kPlayerInterface && interface != kRootInterface)
        return;
    const QString sender = message.service();
    if (sender.startsWith(kPrefix)) {
        emit playerChanged(sender);
        return;
    }
    // One connection can own several player names, and each is announced. value() gives a copy, so
    // a receiver that leads to a change of m_owners does not disturb the loop, and an unknown
    // sender adds no entry.
    for (const QString& name : m_owners.value(sender))
        emit playerChanged(name);
}

void MprisPlayers::nameOwnerChanged(const QString& name, const QString& oldOwner, const QString& newOwner)
{
    if (!name.startsWith(kPrefix))
        return;
    // The old owner is empty when a name appears, the new one when it vanishes, and neither when
    // it passes from one connection to another. Moving from :1.42 to :1.57, the name leaves the
    // first list and joins the second, with a single playerChanged. Emptied lists are erased so
    // that closed connections do not pile up.
    if (!oldOwner.isEmpty()) {
        auto owned = m_owners.find(oldOwner);
        if (owned != m_owners.end()) {
            owned->removeAll(name);
            if (owned->isEmpty())
                m_owners.erase(owned);
        }
    }
    if (!newOwner.isEmpty()) {
        QStringList& owned = m_owners[newOwner];
        if (!owned.contains(name))
            owned << name;
    }
    emit playerChanged(name);
}

} // namespace zarn
