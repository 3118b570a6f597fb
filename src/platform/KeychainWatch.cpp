#include "platform/KeychainWatch.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

namespace zarn {

namespace {

const QString kSecrets = QStringLiteral("org.freedesktop.secrets");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

} // namespace

SecretServiceUnlockWatch::SecretServiceUnlockWatch(QObject* parent) : KeychainUnlockWatch(parent)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // Any collection's properties, and the service's own word that a collection changed.
    bus.connect(kSecrets, QString(), kProperties, QStringLiteral("PropertiesChanged"), this,
                SLOT(collectionChanged()));
    bus.connect(kSecrets, QStringLiteral("/org/freedesktop/secrets"), QStringLiteral("org.freedesktop.Secret.Service"),
                QStringLiteral("CollectionChanged"), this, SLOT(collectionChanged()));
    // A keyring that starts, or starts again, may hold the token a reader could not get.
    auto* watcher = new QDBusServiceWatcher(kSecrets, bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& newOwner) {
                if (newOwner.isEmpty())
                    return;
                m_locked = false;
                emit unlocked();
                readLocked();
            });
    readLocked();
}

void SecretServiceUnlockWatch::collectionChanged() { readLocked(); }

void SecretServiceUnlockWatch::readLocked()
{
    QDBusMessage get = QDBusMessage::createMethodCall(kSecrets, QStringLiteral("/org/freedesktop/secrets/aliases/default"),
                                                      kProperties, QStringLiteral("Get"));
    get << QStringLiteral("org.freedesktop.Secret.Collection") << QStringLiteral("Locked");
    // Only a keyring that runs is asked: the question alone would start one at every launch, before
    // anything needs a secret. One that starts later is seen by the owner's watch above.
    get.setAutoStartService(false);
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(get, 5000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *call;
        if (reply.isError())
            return;
        const bool locked = reply.value().variant().toBool();
        const bool wasLocked = std::exchange(m_locked, locked);
        if (wasLocked && !locked)
            emit unlocked();
    });
}

} // namespace zarn
