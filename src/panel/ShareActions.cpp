/*
 * Gives QML rows one shared object that forwards copy and share requests to the quick-action
 * centre, and does nothing while a needed target is absent. Targets are held weakly, so a
 * destroyed one reads as null.
 */
#include "panel/ShareActions.h"

#include "platform/Pasteboard.h"

#include <QQmlEngine>

namespace zarn {

ShareEnvironment& ShareEnvironment::instance()
{
    static ShareEnvironment* shared = new ShareEnvironment;
    return *shared;
}

ShareEnvironment* ShareEnvironment::create(QQmlEngine*, QJSEngine*)
{
    ShareEnvironment* shared = &instance();
    // Keeps the QML engine from deleting the object that instance() hands to C++ callers too.
    QQmlEngine::setObjectOwnership(shared, QQmlEngine::CppOwnership);
    return shared;
}

void ShareEnvironment::setCenter(QuickActionCenter* center)
{
    if (center == m_center)
        return;
    m_center = center;
    emit availabilityChanged();
}

void ShareEnvironment::setPasteboard(Pasteboard* pasteboard)
{
    m_pasteboard = pasteboard;
}

void ShareEnvironment::copy(const Shareable& item)
{
    if (m_center && m_pasteboard)
        m_center->announce(m_center->copy(item, *m_pasteboard));
}

void ShareEnvironment::share(const Shareable& item)
{
    if (m_center)
        m_center->beginShare(item);
}

} // namespace zarn
