#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QUuid>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace zarn {

class EdgeNotchPresentation;
class ScreenSource;
struct NotchTimerReading;

// What the feed reads of the music controller: the current track's artwork. A new artwork is a new
// shared image; an empty image is no artwork.
class NotchMusicSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual QImage artwork() const = 0;

signals:
    void artworkChanged();
};

// What the feed reads of the focus timer. `timingChanged` comes whenever the end date, the paused
// remainder or the phase length may have changed.
class NotchFocusSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // The timer counts down (it has an end date); it is paused (it keeps a remainder).
    virtual bool hasEndDate() const = 0;
    virtual bool hasPausedRemaining() const = 0;
    // Seconds of the current phase, and seconds left (none while idle).
    virtual double currentLength() const = 0;
    virtual std::optional<double> remainingTime() const = 0;
    // Seconds as "mm:ss".
    virtual QString clockText(double seconds) const = 0;
    // The per-second handlers; the timer re-plans its ticker when a handler comes or goes.
    virtual void setSecondTick(const QUuid& id, std::function<void()> handler) = 0;
    virtual void removeSecondTick(const QUuid& id) = 0;

signals:
    void timingChanged();
};

// Fills the wings' two values of the notch presentation: the square thumbnail of the music
// controller's artwork, rendered off the main thread at the size of the screens' camera housings,
// and the focus timer's reading, refreshed every second only while the timer wing shows, somebody
// watches the screen and the timer counts down. Main thread only.
class NotchActivityFeed final : public QObject {
    Q_OBJECT
public:
    NotchActivityFeed(EdgeNotchPresentation& notch, ScreenSource* screens, QObject* parent = nullptr);
    ~NotchActivityFeed() override;

    // Renders a thumbnail off the main thread; the thumbnail below by default. Tests count calls.
    std::function<std::optional<QImage>(const QImage& image, int side)> render;

    // Follows both sources (either may be null) until stop.
    void follow(NotchMusicSource* music, NotchFocusSource* focus);
    // Stops following and drops the running decode; the presentation keeps its values.
    void stop();

    bool isUnwatched() const { return m_isUnwatched; }
    void setUnwatched(bool unwatched);
    bool isTimerWingShown() const { return m_isTimerWingShown; }
    void setTimerWingShown(bool shown);
    bool isFollowing() const { return m_isFollowing; }
    bool isTickingSeconds() const { return m_isTickingSeconds; }
    qint64 artworkGeneration() const { return m_artworkGeneration; }

    // The thumbnail's side in pixels for the current screens.
    int thumbnailSide() const;
    // A side of `side` pixels of the image's centre square; none for no image or no side.
    static std::optional<QImage> thumbnail(const QImage& image, int side);
    // The remaining time and fraction of the focus timer; none while it is idle.
    static std::optional<NotchTimerReading> timerReading(const NotchFocusSource& focus);

private:
    void loadArtwork(const QImage& image);
    void followFocus();
    void pushTimer(const std::optional<NotchTimerReading>& reading);
    void updateSecondTicks();
    void secondTick();
    // The largest backing scale the artwork is drawn at.
    double thumbnailScale() const;

    EdgeNotchPresentation& m_notch;
    QPointer<ScreenSource> m_screens;
    QPointer<NotchMusicSource> m_music;
    QPointer<NotchFocusSource> m_focus;
    std::optional<qint64> m_artworkSource;
    std::shared_ptr<std::atomic<bool>> m_artworkTask;
    qint64 m_artworkGeneration = 0;
    bool m_isUnwatched = false;
    bool m_isTimerWingShown = false;
    bool m_isCounting = false;
    bool m_isTickingSeconds = false;
    QUuid m_tickID = QUuid::createUuid();
    bool m_isFollowing = false;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace zarn
