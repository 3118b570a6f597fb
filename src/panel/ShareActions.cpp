#include "panel/ShareActions.h"

#include "platform/Pasteboard.h"

#include <QCoreApplication>
#include <QFileInfo>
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
    if (!m_center)
        return;
    if (const auto* text = std::get_if<Shareable::Text>(&item.item)) {
        if (m_pasteboard)
            m_pasteboard->writeString(text->text);
        m_center->announce(QCoreApplication::translate("QuickActions", "Copié"));
        return;
    }
    const QUrl& url = std::get<Shareable::File>(item.item).url;
    if (m_pasteboard)
        m_pasteboard->writeFile(url);
    const QString name = QFileInfo(url.toLocalFile()).fileName();
    m_center->announce(QCoreApplication::translate("QuickActions", "« %@ » copié").replace(QStringLiteral("%@"), name));
}

void ShareEnvironment::share(const Shareable& item)
{
    if (m_center)
        m_center->setPendingShare(item);
}

} // namespace zarn
