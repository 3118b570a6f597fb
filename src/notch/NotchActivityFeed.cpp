/*
 * Feeds a notch presentation with an artwork thumbnail and a focus timer reading. follow()
 * connects to the two sources and loads their present values. Artwork goes through loadArtwork()
 * to a pool thread and comes back to the main thread, where a cancel flag and a generation number
 * weed out stale results. Timer changes go through followFocus() to pushTimer(), and
 * updateSecondTicks() adds or removes the per-second handler whenever one of its conditions
 * changes.
 */
#include "notch/NotchActivityFeed.h"

#include "notch/EdgeNotchPresentation.h"
#include "panel/ScreenTools.h"
#include "platform/Screens.h"

#include <QCoreApplication>
#include <QPainter>
#include <QRunnable>
#include <QThread>
#include <QThreadPool>

#include <cmath>

namespace zarn {

NotchActivityFeed::NotchActivityFeed(EdgeNotchPresentation& notch, ScreenSource* screens, QObject* parent)
    : QObject(parent), render(&NotchActivityFeed::thumbnail), m_notch(notch), m_screens(screens)
{
}

NotchActivityFeed::~NotchActivityFeed() { stop(); }

void NotchActivityFeed::follow(NotchMusicSource* music, NotchFocusSource* focus)
{
    for (const auto& connection : std::exchange(m_connections, {}))
        disconnect(connection);
    m_music = music;
    m_focus = focus;
    m_isFollowing = true;
    if (music) {
        // Queued: the change handler reads the artwork again on its own turn of the loop.
        m_connections << connect(
            music, &NotchMusicSource::artworkChanged, this,
            [this] {
                // A queued call posted before a disconnect can still arrive, so the handler checks
                // that the feed still follows a living source.
                if (m_music && m_isFollowing)
                    loadArtwork(m_music->artwork());
            },
            Qt::QueuedConnection);
        loadArtwork(music->artwork());
    }
    if (focus)
        m_connections << connect(
            focus, &NotchFocusSource::timingChanged, this, [this] { followFocus(); }, Qt::QueuedConnection);
    followFocus();
}

void NotchActivityFeed::stop()
{
    // Cleared first: updateSecondTicks() below reads it and then takes the second handler away.
    m_isFollowing = false;
    for (const auto& connection : std::exchange(m_connections, {}))
        disconnect(connection);
    if (m_artworkTask)
        m_artworkTask->store(true);
    m_artworkTask.reset();
    updateSecondTicks();
}

// MARK: - Artwork

double NotchActivityFeed::thumbnailScale() const
{
    const QList<ScreenInfo> screens = m_screens ? m_screens->screens() : QList<ScreenInfo>{};
    if (screens.isEmpty())
        return 2;
    // Screens with a camera housing take precedence: with a housed screen at scale 2 and a plain
    // one at 3 the result is 2. Without a housed screen the largest scale counts.
    std::optional<double> housed;
    double largest = 0;
    for (const ScreenInfo& screen : screens) {
        largest = std::max(largest, screen.scale);
        if (ScreenTools::notchSize(screens, screen.frame))
            housed = std::max(housed.value_or(0), screen.scale);
    }
    return housed.value_or(largest);
}

int NotchActivityFeed::thumbnailSide() const
{
    const QList<ScreenInfo> screens = m_screens ? m_screens->screens() : QList<ScreenInfo>{};
    std::optional<double> housing;
    for (const ScreenInfo& screen : screens)
        if (const auto size = ScreenTools::notchSize(screens, screen.frame))
            housing = std::max(housing.value_or(0), size->height());
    // Points, kept within 14 … 24; the negated test also catches NaN. Without a housing 32 - 12
    // gives 20, or 40 pixels at scale 2; a housing 38 high gives 26, cut to 24, or 48 pixels.
    double side = housing.value_or(32) - 12;
    if (!(side >= 14))
        side = 14;
    side = std::min(side, 24.0);
    return int(std::ceil(side * thumbnailScale()));
}

std::optional<QImage> NotchActivityFeed::thumbnail(const QImage& image, int side)
{
    if (side <= 0 || image.width() <= 0 || image.height() <= 0)
        return std::nullopt;
    QImage result(side, side, QImage::Format_ARGB32_Premultiplied);
    if (result.isNull())
        return std::nullopt;
    // A new QImage has undefined pixels, which would show through transparent parts of the
    // artwork.
    result.fill(Qt::transparent);
    const int s = std::min(image.width(), image.height());
    // The centre square: an image of 300 x 200 is cropped to 200 x 200 from x = 50, so nothing is
    // stretched.
    const QRect crop((image.width() - s) / 2, (image.height() - s) / 2, s, s);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(0, 0, side, side), image, crop);
    painter.end();
    return result;
}

void NotchActivityFeed::loadArtwork(const QImage& image)
{
    // The shared image's key is its identity: a copy of the same artwork keeps it, a new one does not.
    const std::optional<qint64> identity = image.isNull() ? std::nullopt : std::optional<qint64>(image.cacheKey());
    if (identity == m_artworkSource)
        return;
    // Remembered before rendering, so a repeated signal for the same image starts no second job.
    m_artworkSource = identity;
    if (m_artworkTask)
        m_artworkTask->store(true);
    m_artworkTask.reset();
    // Raised for an empty image too, so that a result still on its way cannot bring back the old
    // artwork.
    const qint64 generation = ++m_artworkGeneration;
    if (!identity) {
        if (m_notch.artwork())
            m_notch.setArtwork(std::nullopt);
        return;
    }
    // Size and scale are read here, on the main thread, and the job gets copies of all it needs.
    // It carries the guarded pointer along without looking into the feed.
    const int side = thumbnailSide();
    const double scale = thumbnailScale();
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    m_artworkTask = cancelled;
    QPointer<NotchActivityFeed> self(this);
    auto renderer = render;
    QThreadPool::globalInstance()->start([self, renderer, image, side, scale, generation, cancelled] {
        QThread::currentThread()->setPriority(QThread::LowPriority);
        // The flag spares the work only if it is set before rendering begins; a render already
        // running finishes and its result is dropped below.
        std::optional<QImage> thumbnail = cancelled->load() || !renderer ? std::nullopt : renderer(image, side);
        // Pool threads are reused, so the lowered priority must not stay for the next job.
        QThread::currentThread()->setPriority(QThread::NormalPriority);
        // Back on the main thread; the feed is looked for there, where it may have gone meanwhile.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, thumbnail = std::move(thumbnail), scale, generation, cancelled] {
                // A newer artwork or a stop since: this result is stale.
                if (!self || cancelled->load() || self->m_artworkGeneration != generation)
                    return;
                self->m_artworkTask.reset();
                // A failed render clears the artwork, so the previous track's image does not stay.
                if (thumbnail)
                    self->m_notch.setArtwork(NotchArtwork{generation, *thumbnail, scale});
                else
                    self->m_notch.setArtwork(std::nullopt);
            },
            Qt::QueuedConnection);
    });
}

// MARK: - Timer

std::optional<NotchTimerReading> NotchActivityFeed::timerReading(const NotchFocusSource& focus)
{
    if (!focus.hasEndDate() && !focus.hasPausedRemaining())
        return std::nullopt;
    const std::optional<double> remaining = focus.remainingTime();
    if (!remaining)
        return std::nullopt;
    const double length = focus.currentLength();
    double progress = 0;
    if (length > 0) {
        // The fraction left, not the fraction elapsed: 300 of 1500 seconds gives 0.2. A phase
        // length of zero leaves it at 0, and a negative or NaN result becomes 0.
        progress = std::min(*remaining / length, 1.0);
        if (!(progress >= 0))
            progress = 0;
    }
    return NotchTimerReading{focus.clockText(*remaining), progress};
}

void NotchActivityFeed::followFocus()
{
    if (!m_isFollowing || !m_focus)
        return;
    const bool counting = m_focus->hasEndDate();
    const std::optional<NotchTimerReading> reading = timerReading(*m_focus);
    if (m_isTimerWingShown && !m_isUnwatched) {
        pushTimer(reading);
    } else if (m_notch.timer().has_value() != reading.has_value()) {
        // Unseen, only the wing's coming and going is written; a new text waits.
        pushTimer(reading);
    }
    // Must be set before updateSecondTicks(), which decides by it; a paused timer has a reading
    // but needs no ticks.
    m_isCounting = counting;
    updateSecondTicks();
}

void NotchActivityFeed::pushTimer(const std::optional<NotchTimerReading>& reading)
{
    const auto& current = m_notch.timer();
    if (!current && !reading)
        return;
    // The label alone decides: a reading whose text is unchanged is not written, even if its
    // fraction has moved.
    if (current && reading && current->label == reading->label)
        return;
    m_notch.setTimer(reading);
}

void NotchActivityFeed::updateSecondTicks()
{
    if (!m_focus)
        return;
    const bool wanted = m_isFollowing && m_isTimerWingShown && !m_isUnwatched && m_isCounting;
    // The source is called only on a real change, since it plans its ticker anew when a handler
    // comes or goes.
    if (wanted == m_isTickingSeconds)
        return;
    m_isTickingSeconds = wanted;
    if (wanted) {
        // The handler is held by the focus source and may be called after the feed is gone, hence
        // the guarded pointer.
        QPointer<NotchActivityFeed> self(this);
        m_focus->setSecondTick(m_tickID, [self] {
            if (self)
                self->secondTick();
        });
    } else {
        m_focus->removeSecondTick(m_tickID);
    }
}

void NotchActivityFeed::secondTick()
{
    if (m_isFollowing && m_isTimerWingShown && !m_isUnwatched && m_focus)
        pushTimer(timerReading(*m_focus));
}

void NotchActivityFeed::setUnwatched(bool unwatched)
{
    if (unwatched == m_isUnwatched)
        return;
    m_isUnwatched = unwatched;
    // Texts were held back while nobody watched, so the reading is caught up at once. A paused
    // timer has no tick that would do it later.
    if (!unwatched && m_isTimerWingShown && m_isFollowing && m_focus)
        pushTimer(timerReading(*m_focus));
    updateSecondTicks();
}

void NotchActivityFeed::setTimerWingShown(bool shown)
{
    if (shown == m_isTimerWingShown)
        return;
    m_isTimerWingShown = shown;
    // Catches up in the same way as setUnwatched(), as followFocus() writes no new texts while the
    // wing is hidden.
    if (shown && !m_isUnwatched && m_isFollowing && m_focus)
        pushTimer(timerReading(*m_focus));
    updateSecondTicks();
}

} // namespace zarn
