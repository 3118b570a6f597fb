#pragma once

#include "notch/NotchActivityFeed.h"

#include <QPointer>

namespace zarn {

class FocusTimer;
class MusicController;

// The music controller as the notch feed reads it.
class MusicFeedSource final : public NotchMusicSource {
    Q_OBJECT
public:
    explicit MusicFeedSource(MusicController& music, QObject* parent = nullptr);
    QImage artwork() const override;

private:
    QPointer<MusicController> m_music;
};

// The focus timer as the notch feed reads it.
class FocusFeedSource final : public NotchFocusSource {
    Q_OBJECT
public:
    explicit FocusFeedSource(FocusTimer& focus, QObject* parent = nullptr);
    bool hasEndDate() const override;
    bool hasPausedRemaining() const override;
    double currentLength() const override;
    std::optional<double> remainingTime() const override;
    QString clockText(double seconds) const override;
    void setSecondTick(const QUuid& id, std::function<void()> handler) override;
    void removeSecondTick(const QUuid& id) override;

private:
    QPointer<FocusTimer> m_focus;
};

} // namespace zarn
