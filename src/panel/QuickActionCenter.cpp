#include "panel/QuickActionCenter.h"

namespace zarn {

QuickActionCenter::QuickActionCenter(Clock& clock, QObject* parent) : QObject(parent), m_clock(clock) {}

void QuickActionCenter::announce(const QString& text)
{
    m_announcement.cancel();
    setLastResult(text);
    if (onAnnounce)
        onAnnounce(text);
    m_announcement = m_clock.schedule(kAnnouncementTime, [this] { setLastResult(std::nullopt); });
}

void QuickActionCenter::setLastResult(std::optional<QString> result)
{
    if (result == m_lastResult)
        return;
    m_lastResult = std::move(result);
    emit lastResultChanged();
}

void QuickActionCenter::setPendingShare(std::optional<Shareable> share)
{
    if (share == m_pendingShare)
        return;
    m_pendingShare = std::move(share);
    emit pendingShareChanged();
}

} // namespace zarn
