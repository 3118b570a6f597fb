/*
 * Keeps both controllers in QPointers, so a destroyed one reads as null and the lookup falls
 * through to the other.
 */
#include "facelock/views/FaceLockKey.h"

#include <QJSEngine>
#include <QQmlEngine>

namespace zarn {

FaceLockKey& FaceLockKey::instance()
{
    static FaceLockKey* key = new FaceLockKey;
    return *key;
}

FaceLockKey* FaceLockKey::create(QQmlEngine*, QJSEngine*)
{
    // The engine would otherwise take ownership and could delete the process-wide instance.
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

void FaceLockKey::setInjected(QObject* controller)
{
    if (m_injected == controller)
        return;
    if (m_injected)
        disconnect(m_injected, &QObject::destroyed, this, &FaceLockKey::controllerChanged);
    m_injected = controller;
    // The QPointer is already cleared when destroyed fires, so views re-reading the controller get
    // the shared one.
    if (controller)
        connect(controller, &QObject::destroyed, this, &FaceLockKey::controllerChanged);
    emit controllerChanged();
}

QObject* FaceLockKey::controller() const
{
    return m_injected ? m_injected.data() : m_shared.data();
}

void FaceLockKey::setShared(QObject* controller)
{
    if (m_shared == controller)
        return;
    m_shared = controller;
    // While one is injected, the controller the views see does not change.
    if (!m_injected)
        emit controllerChanged();
}

} // namespace zarn
