/*
 * Turns D-Bus messages from the power profiles service, logind and the screen saver into energy
 * signals. `start` subscribes, then asks two questions without waiting: the profile in force, and
 * this process's session, whose path is needed before its changes can be watched. Two sources feed
 * one screen state, so a screen signal goes out only when their combination changes. `stop` undoes
 * the subscriptions, and replies that come while stopped are not applied.
 */
#include "platform/EnergyEvents.h"

#include "platform/Logging.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QPointer>

#include <unistd.h>

namespace zarn {

namespace {

const QString kLogin1 = QStringLiteral("org.freedesktop.login1");
const QString kLogin1Path = QStringLiteral("/org/freedesktop/login1");
const QString kLogin1Manager = QStringLiteral("org.freedesktop.login1.Manager");
const QString kLogin1Session = QStringLiteral("org.freedesktop.login1.Session");
const QString kProfiles = QStringLiteral("net.hadess.PowerProfiles");
const QString kProfilesPath = QStringLiteral("/net/hadess/PowerProfiles");
const QString kScreenSaver = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kScreenSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kPropertiesChanged = QStringLiteral("PropertiesChanged");

} // namespace

LinuxEnergyEvents::LinuxEnergyEvents(QDBusConnection systemBus, QDBusConnection sessionBus, QObject* parent)
    : EnergyEvents(parent), m_system(std::move(systemBus)), m_session(std::move(sessionBus))
{
}

LinuxEnergyEvents::~LinuxEnergyEvents() { stop(); }

void LinuxEnergyEvents::start()
{
    if (std::exchange(m_started, true))
        return;
    // The slots are named by text: a change to a handler's name or parameter types must be
    // repeated here and in `stop`, and the compiler won't point it out.
    m_system.connect(kLogin1, kLogin1Path, kLogin1Manager, QStringLiteral("PrepareForSleep"), this,
                     SLOT(onPrepareForSleep(bool)));
    m_system.connect(kProfiles, kProfilesPath, kProperties, kPropertiesChanged, this,
                     SLOT(onProfilePropertiesChanged(QString, QVariantMap, QStringList)));
    m_session.connect(kScreenSaver, kScreenSaverPath, kScreenSaver, QStringLiteral("ActiveChanged"), this,
                      SLOT(onScreenSaverActiveChanged(bool)));

    // The profile in force now, so that power saving already on at launch counts.
    QDBusMessage get = QDBusMessage::createMethodCall(kProfiles, kProfilesPath, kProperties, QStringLiteral("Get"));
    get << kProfiles << QStringLiteral("ActiveProfile");
    // Asked after the subscription above, so a profile change made in between still arrives as a
    // signal. The watcher belongs to this object and goes with it if no reply has come.
    auto* profile = new QDBusPendingCallWatcher(m_system.asyncCall(get), this);
    connect(profile, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *call;
        // On an error the profile keeps its value, empty at first, which reads as not saving
        // power.
        if (reply.isError())
            qCInfo(lcPlatform) << "power profiles:" << kProfiles << reply.error().message();
        else if (m_started)
            setActiveProfile(reply.value().variant().toString());
    });

    QDBusMessage find = QDBusMessage::createMethodCall(kLogin1, kLogin1Path, kLogin1Manager,
                                                       QStringLiteral("GetSessionByPID"));
    // The method takes an unsigned 32-bit number; a plain int would be sent as another D-Bus type.
    find << quint32(::getpid());
    auto* session = new QDBusPendingCallWatcher(m_system.asyncCall(find), this);
    connect(session, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *call;
        if (reply.isError())
            qCInfo(lcPlatform) << "login session:" << kLogin1 << reply.error().message();
        else if (m_started)
            watchSession(reply.value().path());
    });
}

void LinuxEnergyEvents::stop()
{
    if (!std::exchange(m_started, false))
        return;
    m_system.disconnect(kLogin1, kLogin1Path, kLogin1Manager, QStringLiteral("PrepareForSleep"), this,
                        SLOT(onPrepareForSleep(bool)));
    m_system.disconnect(kProfiles, kProfilesPath, kProperties, kPropertiesChanged, this,
                        SLOT(onProfilePropertiesChanged(QString, QVariantMap, QStringList)));
    m_session.disconnect(kScreenSaver, kScreenSaverPath, kScreenSaver, QStringLiteral("ActiveChanged"), this,
                         SLOT(onScreenSaverActiveChanged(bool)));
    // The path is known only if logind replied while started; `stop` must name the same path that
    // `watchSession` subscribed to.
    if (!m_sessionPath.isEmpty())
        m_system.disconnect(kLogin1, m_sessionPath, kProperties, kPropertiesChanged, this,
                            SLOT(onSessionPropertiesChanged(QString, QVariantMap, QStringList)));
    m_sessionPath.clear();
}

void LinuxEnergyEvents::watchSession(const QString& path)
{
    m_sessionPath = path;
    m_system.connect(kLogin1, path, kProperties, kPropertiesChanged, this,
                     SLOT(onSessionPropertiesChanged(QString, QVariantMap, QStringList)));
}

void LinuxEnergyEvents::onPrepareForSleep(bool sleeping)
{
    // The screens are settled first, so `screensDidWake`, if due, comes before `didWake`. With the
    // screen saver still on, only `didWake` goes out.
    setScreenAsleep(m_sleeping, sleeping);
    if (!sleeping)
        emit didWake();
}

void LinuxEnergyEvents::onScreenSaverActiveChanged(bool active) { setScreenAsleep(m_screenSaverActive, active); }

// `source` is one of the two flags combined below and must be written before they are. Example:
// saver on sends `screensDidSleep`; sleep begins, nothing new; sleep ends, still asleep through
// the saver; saver off sends `screensDidWake`.
void LinuxEnergyEvents::setScreenAsleep(bool& source, bool asleep)
{
    source = asleep;
    const bool screensAsleep = m_sleeping || m_screenSaverActive;
    if (std::exchange(m_screensAsleep, screensAsleep) == screensAsleep)
        return;
    if (screensAsleep)
        emit screensDidSleep();
    else
        emit screensDidWake();
}

// The third argument names properties that changed without giving their values; only a value in
// `changed` is used.
void LinuxEnergyEvents::onProfilePropertiesChanged(const QString& interface, const QVariantMap& changed,
                                                   const QStringList&)
{
    if (interface == kProfiles && changed.contains(QStringLiteral("ActiveProfile")))
        setActiveProfile(changed.value(QStringLiteral("ActiveProfile")).toString());
}

void LinuxEnergyEvents::onSessionPropertiesChanged(const QString& interface, const QVariantMap& changed,
                                                   const QStringList&)
{
    const QString active = QStringLiteral("Active");
    if (interface != kLogin1Session || !changed.contains(active))
        return;
    if (changed.value(active).toBool())
        emit sessionDidBecomeActive();
    else
        emit sessionDidResignActive();
}

void LinuxEnergyEvents::setActiveProfile(const QString& profile)
{
    // The profile starts empty, so a first reply of "balanced" sends a signal, and the same
    // profile again sends none. A move from "balanced" to "performance" signals too, so listeners
    // must read `isLowPowerModeEnabled` for the answer.
    if (m_activeProfile == profile)
        return;
    m_activeProfile = profile;
    emit powerStateChanged();
}

} // namespace zarn
