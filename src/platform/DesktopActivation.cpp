#include "platform/DesktopActivation.h"

#include "platform/Logging.h"

#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusReply>

namespace zarn {

QString DesktopActivation::objectPath()
{
    return u'/' + QString::fromLatin1(kApplicationId).replace(u'.', u'/');
}

DesktopActivation::DesktopActivation(QDBusConnection bus, QObject* parent) : QObject(parent), m_bus(std::move(bus)) {}

DesktopActivation::~DesktopActivation()
{
    if (!m_published)
        return;
    m_bus.unregisterService(QString::fromLatin1(kApplicationId));
    m_bus.unregisterObject(objectPath());
}

bool DesktopActivation::publish()
{
    if (m_published)
        return true;
    if (!m_bus.isConnected()) {
        m_problem = QStringLiteral("no session bus: %1").arg(m_bus.lastError().message());
        return false;
    }
    if (!m_bus.registerObject(objectPath(), this, QDBusConnection::ExportScriptableSlots)) {
        m_problem = QStringLiteral("%1 is taken on the session bus").arg(objectPath());
        return false;
    }
    // Never queued behind another holder: a launcher would then hand our callback to it.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = m_bus.interface()->registerService(
        QString::fromLatin1(kApplicationId), QDBusConnectionInterface::DontQueueService,
        QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceRegistered) {
        m_problem = reply.isValid() ? QStringLiteral("another program holds %1 on the session bus").arg(QLatin1String(kApplicationId))
                                    : reply.error().message();
        m_bus.unregisterObject(objectPath());
        return false;
    }
    m_published = true;
    return true;
}

void DesktopActivation::Activate(const QVariantMap&) { emit activated(); }

void DesktopActivation::Open(const QStringList& uris, const QVariantMap&)
{
    for (const QString& uri : uris)
        emit opened(uri);
}

void DesktopActivation::ActivateAction(const QString& name, const QVariantList&, const QVariantMap&)
{
    // The desktop entry declares no action.
    if (calledFromDBus())
        sendErrorReply(QDBusError::NotSupported, QStringLiteral("no action named \"%1\"").arg(name));
}

} // namespace zarn
