/*
 * Holds the one environment that C++ and the QML engine share, announcing a replaced catalog or
 * clock only when the pointer differs.
 */
#include "ui/ViewEnvironment.h"

#include "platform/Clock.h"

#include <QQmlEngine>

namespace zarn {

ViewEnvironment& ViewEnvironment::instance()
{
    static auto* environment = new ViewEnvironment;
    return *environment;
}

ViewEnvironment* ViewEnvironment::create(QQmlEngine*, QJSEngine*)
{
    // Without this, the engine would own the singleton and delete it on teardown.
    QQmlEngine::setObjectOwnership(&instance(), QQmlEngine::CppOwnership);
    return &instance();
}

void ViewEnvironment::setAppCatalog(QObject* catalog)
{
    if (catalog == m_appCatalog)
        return;
    m_appCatalog = catalog;
    emit appCatalogChanged();
}

Clock* ViewEnvironment::clock()
{
    // Also replaces a destroyed clock, since the QPointer then reads null.
    if (!m_clock)
        m_clock = new SystemClock(this);
    return m_clock;
}

void ViewEnvironment::setClock(Clock* clock)
{
    if (clock == m_clock)
        return;
    m_clock = clock;
    emit clockChanged();
}

void ViewEnvironment::openModule(const QString& id) const
{
    if (onOpenModule)
        onOpenModule(id);
}

} // namespace zarn
