/*
 * Sizes the notch's views and paints an equalizer and a centred square image. The free functions
 * hold the arithmetic, and the QML singleton converts integers, names and maps before calling
 * them. The equalizer turns its window, visibility, session and motion settings into one decision,
 * and a running timer holds the result. Ticks only request a repaint; painting reads a wall clock
 * shared by the equalizers and derives glow and bars from that one reading.
 */
#include "notch/NotchViews.h"

#include "notch/EdgeNotchPresentation.h"

#include <QQmlEngine>

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QRadialGradient>

#include <cmath>
#include <numeric>

namespace zarn {

namespace notchViews {

QSizeF bandSize(PanelEdge edge) { return edge == PanelEdge::Top ? QSizeF(200, 2) : QSizeF(300, 6); }

double badgeOffset(PanelEdge edge) { return bandSize(edge).width() / 2 + 9; }

QSizeF wingContentSize(std::optional<NotchWingContent> content, double band)
{
    if (!content)
        return QSizeF(0, band);
    switch (*content) {
    case NotchWingContent::Artwork: {
        double side = band - 12;
        // The square is 12 less than the band, kept between 14 and 24: a band of 32 gives 20, one
        // of 24 gives 14, one of 40 gives 24. The negated test also sends a NaN side to 14.
        if (!(side >= 14))
            side = 14;
        side = std::min(side, 24.0);
        return QSizeF(side, side);
    }
    case NotchWingContent::Equalizer: return QSizeF(23, band);
    case NotchWingContent::Timer: return QSizeF(55, band);
    }
    return QSizeF(0, band);
}

// A slot of 40 with content 23 wide leaves 40 - 8 - 23 = 9; a slot too narrow for its content
// gives 0, not a negative padding.
double wingPadding(double slotWidth, double contentWidth) { return std::max(0.0, slotWidth - 8 - contentWidth); }

// With a 200 × 32 housing and slots of 40, the width is 200 + 20 + 40 + 40 = 300, and the height
// is 32 with a wing or 37 without. The height doesn't depend on appeared.
QSizeF fusedSize(const NotchSilhouette& silhouette, bool appeared)
{
    const bool hasWings = silhouette.wings.left || silhouette.wings.right;
    const double width = appeared ? silhouette.camera.width() + 20 + silhouette.left + silhouette.right : 0;
    return QSizeF(width, silhouette.camera.height() + (hasWings ? 0 : 5));
}

QString dropTitle(qint64 droppedCount, bool targeted)
{
    if (droppedCount <= 0)
        return targeted ? QCoreApplication::translate("DropTarget", "Lâchez pour déposer")
                        : QCoreApplication::translate("DropTarget", "Déposez vos fichiers");
    if (droppedCount == 1)
        return QCoreApplication::translate("DropTarget", "Déposé");
    return QCoreApplication::translate("DropTarget", "%1 fichiers déposés").arg(droppedCount);
}

} // namespace notchViews

// MARK: - NotchLayout

namespace {
// An integer that isn't the top edge, left and right included, is treated as the bottom edge.
PanelEdge layoutEdge(int edge) { return edge == int(PanelEdge::Top) ? PanelEdge::Top : PanelEdge::Bottom; }
} // namespace

QSizeF NotchLayout::bandSize(int edge) const { return notchViews::bandSize(layoutEdge(edge)); }
double NotchLayout::badgeOffset(int edge) const { return notchViews::badgeOffset(layoutEdge(edge)); }

QVariantMap NotchLayout::silhouette(QSizeF camera, const QString& leftWing, const QString& rightWing,
                                    const QVariant& room) const
{
    std::optional<NotchWingRoom> wingRoom;
    // A null or undefined room leaves the optional empty, which differs from passing a map: a key
    // the map lacks reads as 0.
    if (room.isValid() && !room.isNull()) {
        const QVariantMap map = room.toMap();
        wingRoom = NotchWingRoom{map.value(QStringLiteral("left")).toDouble(),
                                 map.value(QStringLiteral("right")).toDouble(),
                                 map.value(QStringLiteral("height")).toDouble()};
    }
    const NotchSilhouette s = NotchSilhouette::make(
        camera, NotchWings{notchWingContentFromRaw(leftWing), notchWingContentFromRaw(rightWing)}, wingRoom);
    return {{QStringLiteral("left"), s.left},
            {QStringLiteral("right"), s.right},
            {QStringLiteral("band"), s.band},
            {QStringLiteral("leftWing"), s.wings.left ? toRaw(*s.wings.left) : QString()},
            {QStringLiteral("rightWing"), s.wings.right ? toRaw(*s.wings.right) : QString()}};
}

QSizeF NotchLayout::wingContentSize(const QString& content, double band) const
{
    return notchViews::wingContentSize(notchWingContentFromRaw(content), band);
}

double NotchLayout::wingPadding(double slotWidth, double contentWidth) const
{
    return notchViews::wingPadding(slotWidth, contentWidth);
}

QSizeF NotchLayout::fusedSize(QSizeF camera, double left, double right, bool hasWings, bool appeared) const
{
    NotchSilhouette s;
    s.camera = camera;
    s.left = left;
    s.right = right;
    // The size depends only on whether a wing exists, so any content will do as the marker; the
    // slot widths come from left and right.
    if (hasWings)
        s.wings.left = NotchWingContent::Artwork;
    return notchViews::fusedSize(s, appeared);
}

QString NotchLayout::dropTitle(qint64 droppedCount, bool targeted) const
{
    return notchViews::dropTitle(droppedCount, targeted);
}

// MARK: - NotchSession

NotchSession& NotchSession::instance()
{
    static NotchSession* session = new NotchSession;
    return *session;
}

NotchSession* NotchSession::create(QQmlEngine*, QJSEngine*)
{
    // Without C++ ownership the QML engine could delete the object while equalizers keep using it
    // through instance().
    QQmlEngine::setObjectOwnership(&instance(), QQmlEngine::CppOwnership);
    return &instance();
}

void NotchSession::setSessionActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    emit isSessionActiveChanged();
}

// MARK: - NotchEqualizer

namespace {
// At most 30 frames a second.
constexpr int kEqualizerFrameMs = 34;
std::function<double()>& equalizerWallTime()
{
    static std::function<double()> source = &equalizer::wallSecondsNow;
    return source;
}
const QColor kEqualizerInk(255, 255, 255, 235); // white at 0.92

// The alpha replaces the ink's own: inkAt(0.65) has 0.92 × 0.65 = 0.598. A share of 0 stays white,
// so gradients fade without darkening.
QColor inkAt(double share)
{
    QColor c = kEqualizerInk;
    c.setAlphaF(float(0.92 * share));
    return c;
}
} // namespace

// An empty function brings the real clock back, so the stored source can be called without a
// check. No repaint is requested here.
void NotchEqualizer::setWallTime(std::function<double()> source)
{
    equalizerWallTime() = source ? std::move(source) : std::function<double()>(&equalizer::wallSecondsNow);
}

NotchEqualizer::NotchEqualizer(QQuickItem* parent) : PaintedItem(parent)
{
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
    connect(&NotchSession::instance(), &NotchSession::isSessionActiveChanged, this, &NotchEqualizer::syncAnimation);
    // Made with a parent item, the item is already in a window: the base class said so before
    // this class could hear it.
    connect(this, &QQuickItem::windowChanged, this, [this](QQuickWindow* window) {
        watchWindow(window);
        syncAnimation();
    });
    // shouldMove reads the watched window, so the window must be recorded before the first sync.
    watchWindow(window());
    syncAnimation();
}

NotchEqualizer::~NotchEqualizer()
{
    if (m_window)
        m_window->removeEventFilter(this);
}

void NotchEqualizer::setStyleName(const QString& name)
{
    if (name == m_styleName)
        return;
    m_styleName = name;
    m_style = name == QLatin1String("wing") ? EqualizerStyle::wing() : EqualizerStyle::indicator();
    emit styleChanged();
    update();
}

void NotchEqualizer::setReduceMotion(bool on)
{
    if (on == m_reduceMotion)
        return;
    m_reduceMotion = on;
    emit reduceMotionChanged();
    syncAnimation();
}

void NotchEqualizer::setStill(bool still)
{
    if (still == m_still)
        return;
    m_still = still;
    emit stillChanged();
    syncAnimation();
    // Needed besides syncAnimation, which repaints only when the timer starts or stops: an item
    // already frozen must still switch to or from its still frame.
    update();
}

void NotchEqualizer::setStillTime(double time)
{
    if (time == m_stillTime)
        return;
    m_stillTime = time;
    emit stillChanged();
    update();
}

// All the conditions must hold. isVisible also covers hidden ancestors, and an item without a
// window never moves.
bool NotchEqualizer::shouldMove() const
{
    return !m_still && m_window && m_window->isExposed() && NotchSession::instance().isSessionActive()
        && !m_reduceMotion && isVisible();
}

void NotchEqualizer::syncAnimation()
{
    const bool should = shouldMove();
    // The timer itself is the record of movement. Returning here avoids restarting a running
    // timer, which would put off its next tick.
    if (should == m_timer.isActive())
        return;
    if (should)
        m_timer.start(kEqualizerFrameMs, Qt::PreciseTimer, this);
    else
        m_timer.stop();
    emit isMovingChanged();
    // Frozen or resumed at the clock's phase: one frame either way.
    update();
}

// A tick advances no state. The frame comes from the clock, so late ticks cost frames but don't
// slow the loop.
void NotchEqualizer::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_timer.timerId())
        update();
    else
        PaintedItem::timerEvent(event);
}

void NotchEqualizer::watchWindow(QQuickWindow* window)
{
    if (m_window == window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (window)
        window->installEventFilter(this);
}

// The filter sees an event before the window handles it, so the check is queued to run afterwards.
// Returning false lets the window have the event.
bool NotchEqualizer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && (event->type() == QEvent::Expose || event->type() == QEvent::Show
                                || event->type() == QEvent::Hide))
        QMetaObject::invokeMethod(this, &NotchEqualizer::syncAnimation, Qt::QueuedConnection);
    return false;
}

void NotchEqualizer::itemChange(ItemChange change, const ItemChangeData& value)
{
    PaintedItem::itemChange(change, value);
    if (change == ItemVisibleHasChanged) {
        syncAnimation();
    }
}

// The still case comes first, since a still item has no running timer and would otherwise be drawn
// at rest. Only the moving case uses wallSeconds, and its heights are taken as heightAt gives
// them, with no minimum applied here.
QList<double> NotchEqualizer::barHeights(double wallSeconds) const
{
    QList<double> heights;
    for (int i = 0; i < equalizer::kBars; ++i) {
        if (m_still)
            heights << std::max(m_style.maxHeight * equalizer::level(i, m_stillTime), equalizer::kMinBarHeight);
        else if (isMoving())
            heights << equalizer::heightAt(equalizer::keyframesFor(m_style), i, equalizer::phaseOf(wallSeconds));
        else
            heights << std::max(equalizer::kRestingShare * m_style.maxHeight, equalizer::kMinBarHeight);
    }
    return heights;
}

double NotchEqualizer::glowOpacity(double wallSeconds) const
{
    if (m_still) {
        double sum = 0;
        for (int i = 0; i < equalizer::kBars; ++i)
            sum += equalizer::level(i, m_stillTime);
        // Follows the bars' mean level: seven levels adding up to 2.8 average 0.4, giving 0.15 +
        // 0.25 × 0.4 = 0.25.
        return 0.15 + 0.25 * sum / equalizer::kBars;
    }
    if (isMoving())
        return equalizer::glowAt(equalizer::keyframesFor(m_style), equalizer::phaseOf(wallSeconds));
    return equalizer::kRestingGlow;
}

void NotchEqualizer::paint(QPainter* painter)
{
    ++m_frames;
    emit framesChanged();
    const double now = equalizerWallTime()();
    const double w = width();
    const double h = height();
    painter->setRenderHint(QPainter::Antialiasing);

    // The glow: an ellipse of a radial gradient, under the bars.
    const QRectF halo((w - m_style.haloWidth) / 2, (h - m_style.haloHeight) / 2, m_style.haloWidth, m_style.haloHeight);
    QRadialGradient glow(halo.center(), m_style.haloWidth / 2);
    glow.setColorAt(0, inkAt(m_style.haloIntensity));
    glow.setColorAt(1, inkAt(0));
    // The glow's opacity must not carry over to the bars.
    painter->save();
    painter->setOpacity(glowOpacity(now));
    painter->setPen(Qt::NoPen);
    painter->setBrush(glow);
    painter->drawEllipse(halo);
    painter->restore();

    const double scale = window() ? window()->effectiveDevicePixelRatio() : 1;
    const QList<double> heights = barHeights(now);
    for (int i = 0; i < heights.size(); ++i) {
        const double bh = heights[i];
        // Bars grow and shrink about their vertical centre; their left edges on whole pixels.
        const QRectF bar(equalizer::barLeft(m_style, w, scale, i), (h - bh) / 2, m_style.barWidth, bh);
        QLinearGradient fill(bar.topLeft(), bar.bottomLeft());
        fill.setColorAt(0, inkAt(0.65));
        fill.setColorAt(1, inkAt(0.35));
        painter->setPen(Qt::NoPen);
        painter->setBrush(fill);
        // Half the smaller side, so a bar shorter than it is wide keeps round ends: 3 wide and 2
        // high gives a radius of 1.
        const double r = std::min(m_style.barWidth, bh) / 2;
        painter->drawRoundedRect(bar, r, r);
    }
}

// MARK: - NotchImage

NotchImage::NotchImage(QQuickItem* parent) : PaintedItem(parent) {}

void NotchImage::setImage(const QImage& image)
{
    // Compares identity, not pixels: copies sharing data have the same key, while equal pixels in
    // a separate image count as a change.
    if (image.cacheKey() == m_image.cacheKey())
        return;
    m_image = image;
    emit imageChanged();
    update();
}

void NotchImage::paint(QPainter* painter)
{
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const int s = std::min(m_image.width(), m_image.height());
    // The square takes the shorter side and is centred: a 300 × 200 image is cropped from x = 50,
    // y = 0, 200 on a side.
    const QRect crop((m_image.width() - s) / 2, (m_image.height() - s) / 2, s, s);
    painter->drawImage(QRectF(0, 0, width(), height()), m_image, crop);
}

} // namespace zarn
