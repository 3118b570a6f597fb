/*
 * Turns the desktop's animation switch into a reduce-motion flag and signals its changes. The
 * constructor subscribes to the portal's change signal and sends one asynchronous read; both paths
 * end in apply, which unwraps the value, inverts it and emits only on a real change. Without a
 * session bus neither happens and the flag stays off.
 */
#include "ui/ReduceMotion.h"

#include "platform/Logging.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace zarn {

namespace {
const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kGroup = QStringLiteral("org.gnome.desktop.interface");
const QString kKey = QStringLiteral("enable-animations");

// The portal wraps the value in one or two variants depending on its version.
QVariant unwrap(QVariant value)
{
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}
} // namespace

void FixedReduceMotion::setOn(bool on)
{
    if (m_on == on)
        return;
    m_on = on;
    emit changed();
}

DesktopReduceMotion::DesktopReduceMotion(QObject* parent) : ReduceMotionSource(parent)
{
    auto bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // Subscribed before the read is sent, so a change made between the two is not missed.
    bus.connect(kPortalService, kPortalPath, kSettingsInterface, QStringLiteral("SettingChanged"), this,
                SLOT(onSettingChanged(QString, QString, QDBusVariant)));
    auto message = QDBusMessage::createMethodCall(kPortalService, kPortalPath, kSettingsInterface,
                                                  QStringLiteral("Read"));
    message << kGroup << kKey;
    // The constructor does not wait for the answer; none within 2000 ms arrives as an error, and
    // the flag then keeps its value.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(message, 2000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        QDBusPendingReply<QDBusVariant> reply = *call;
        if (reply.isError()) {
            qCDebug(lcUi) << "reduce motion: the settings portal did not answer:" << reply.error().message();
            return;
        }
        apply(reply.value().variant());
    });
}

void DesktopReduceMotion::onSettingChanged(const QString& group, const QString& key, const QDBusVariant& value)
{
    // The signal also reports other settings, so they are filtered out here.
    if (group == kGroup && key == kKey)
        apply(value.variant());
}

void DesktopReduceMotion::apply(const QVariant& enableAnimations)
{
    const QVariant value = unwrap(enableAnimations);
    // Anything but a bool, such as an invalid variant, leaves the flag as it was.
    if (value.typeId() != QMetaType::Bool)
        return;
    // Inverted: enable-animations = false gives on = true.
    const bool on = !value.toBool();
    if (on == m_on)
        return;
    m_on = on;
    emit changed();
}

} // namespace zarn
