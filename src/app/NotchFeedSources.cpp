#include "app/NotchFeedSources.h"

#include "modules/focus/FocusTimer.h"
#include "modules/music/MusicController.h"

namespace zarn {

MusicFeedSource::MusicFeedSource(MusicController& music, QObject* parent) : NotchMusicSource(parent), m_music(&music)
{
    connect(&music, &MusicController::artworkChanged, this, &NotchMusicSource::artworkChanged);
}

QImage MusicFeedSource::artwork() const { return m_music ? m_music->artwork() : QImage(); }

FocusFeedSource::FocusFeedSource(FocusTimer& focus, QObject* parent) : NotchFocusSource(parent), m_focus(&focus)
{
    connect(&focus, &FocusTimer::timingChanged, this, &NotchFocusSource::timingChanged);
}

bool FocusFeedSource::hasEndDate() const { return m_focus && m_focus->endDate().has_value(); }
bool FocusFeedSource::hasPausedRemaining() const { return m_focus && m_focus->pausedRemaining().has_value(); }
double FocusFeedSource::currentLength() const { return m_focus ? m_focus->currentLength() : 0; }

std::optional<double> FocusFeedSource::remainingTime() const
{
    return m_focus ? m_focus->remainingTime() : std::nullopt;
}

QString FocusFeedSource::clockText(double seconds) const { return FocusTimer::clockText(seconds); }

void FocusFeedSource::setSecondTick(const QUuid& id, std::function<void()> handler)
{
    if (m_focus)
        m_focus->setSecondTick(id, std::move(handler));
}

void FocusFeedSource::removeSecondTick(const QUuid& id)
{
    if (m_focus)
        m_focus->removeSecondTick(id);
}

} // namespace zarn
