/*
 * Stores what the notch draws and derives from it which marks and wings are to be seen. Each
 * setter goes through store(), which signals only a differing value; setters whose value decides
 * the wings then call settleWings(), which sends its own signal when the outcome changes. The
 * indicator's rules are computed on reading, and one shared signal tells QML to read them again.
 */
#include "notch/EdgeNotchPresentation.h"

namespace zarn {

QString toRaw(NotchWingContent content)
{
    switch (content) {
    case NotchWingContent::Artwork: return QStringLiteral("artwork");
    case NotchWingContent::Equalizer: return QStringLiteral("equalizer");
    case NotchWingContent::Timer: return QStringLiteral("timer");
    }
    // Reached only by a value outside the enum.
    return {};
}

std::optional<NotchWingContent> notchWingContentFromRaw(const QString& raw)
{
    // Searching through toRaw() keeps both directions on one set of names. A new content must be
    // added to this list too, or its name won't be recognised.
    for (const auto content : {NotchWingContent::Artwork, NotchWingContent::Equalizer, NotchWingContent::Timer}) {
        if (toRaw(content) == raw)
            return content;
    }
    return std::nullopt;
}

namespace {
// An empty optional becomes an invalid QVariant, which keeps "no value" apart from a real 0.
template<typename T>
QVariant variantOf(const std::optional<T>& value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}
} // namespace

EdgeNotchPresentation::EdgeNotchPresentation(QObject* parent) : QObject(parent)
{
    // These are the values the rules read, and a rule that reads another one needs its signal
    // added here. Playing and focus use their on/off signals, so a mere step in progress doesn't
    // make the views read every rule again.
    for (const auto changed : {&EdgeNotchPresentation::stateChanged, &EdgeNotchPresentation::isReadyChanged,
                               &EdgeNotchPresentation::hasAppearedChanged, &EdgeNotchPresentation::isPlayingChanged,
                               &EdgeNotchPresentation::unreadCountChanged, &EdgeNotchPresentation::hasFocusSessionChanged,
                               &EdgeNotchPresentation::updatePendingChanged})
        connect(this, changed, this, &EdgeNotchPresentation::rulesChanged);
}

namespace {
QString wingName(std::optional<NotchWingContent> content) { return content ? toRaw(*content) : QString(); }
} // namespace

// The names come from the wings last announced, so they change together with wingsChanged.
QString EdgeNotchPresentation::leftWingName() const { return wingName(m_shownWings.left); }
QString EdgeNotchPresentation::rightWingName() const { return wingName(m_shownWings.right); }

QString EdgeNotchPresentation::hoveredWingName() const
{
    if (!m_hoveredWing)
        return {};
    return *m_hoveredWing == NotchWingSide::Left ? QStringLiteral("left") : QStringLiteral("right");
}

bool EdgeNotchPresentation::coversScreen(const QVariant& screenFrame) const
{
    // An invalid or null variant means an unknown screen, which isCovering() treats as covered.
    const std::optional<QRectF> frame =
        screenFrame.isValid() && !screenFrame.isNull() ? std::optional<QRectF>(screenFrame.toRectF()) : std::nullopt;
    return isCovering(frame);
}

// The comparison has to come before the move, which overwrites the old value. The signal comes
// last, so a slot already reads the new one.
template<typename T>
bool EdgeNotchPresentation::store(T& field, T value, void (EdgeNotchPresentation::*changed)())
{
    // An equal value is still stored: an artwork of the same generation may carry a new image.
    const bool differs = !(field == value);
    field = std::move(value);
    if (differs)
        emit(this->*changed)();
    return differs;
}

// Called after a setter has stored its value, so one call announces at most one change. A timer
// starting while music plays turns the right wing from equalizer to timer in a single signal.
void EdgeNotchPresentation::settleWings()
{
    const NotchWings now = wings();
    if (now == m_shownWings)
        return;
    m_shownWings = now;
    emit wingsChanged();
}

void EdgeNotchPresentation::setState(EdgeIndicatorState state)
{
    // Read before store() overwrites it; the swell rule needs the state being left.
    const EdgeIndicatorState previous = m_state;
    store(m_state, state, &EdgeNotchPresentation::stateChanged);
    // A swell begun while armed is held through covered; covered reached any other way starts none.
    const bool holds = state == EdgeIndicatorState::Covered
        && (m_holdsSwell || previous == EdgeIndicatorState::Armed);
    // Armed to covered gives true, and covered again keeps it. Landing, or any other state, gives
    // false, so idle to covered afterwards starts without a swell.
    store(m_holdsSwell, holds, &EdgeNotchPresentation::holdsSwellChanged);
}

QVariant EdgeNotchPresentation::panelScreenValue() const { return variantOf(m_panelScreen); }
void EdgeNotchPresentation::setPanelScreen(std::optional<QRectF> frame)
{
    store(m_panelScreen, frame, &EdgeNotchPresentation::panelScreenChanged);
}

void EdgeNotchPresentation::setHasAppeared(bool appeared)
{
    store(m_hasAppeared, appeared, &EdgeNotchPresentation::hasAppearedChanged);
    settleWings();
}

void EdgeNotchPresentation::setReady(bool ready)
{
    store(m_isReady, ready, &EdgeNotchPresentation::isReadyChanged);
    settleWings();
}

QVariant EdgeNotchPresentation::progressValue() const { return variantOf(m_progress); }
void EdgeNotchPresentation::setProgress(std::optional<double> progress)
{
    // Playing means that a progress exists, not that it is above zero: none to 0.0 sends both
    // signals, 0.4 to 0.5 only progressChanged.
    const bool wasPlaying = isPlaying();
    store(m_progress, progress, &EdgeNotchPresentation::progressChanged);
    if (isPlaying() != wasPlaying)
        emit isPlayingChanged();
    settleWings();
}

void EdgeNotchPresentation::setUnreadCount(qint64 count)
{
    store(m_unreadCount, count, &EdgeNotchPresentation::unreadCountChanged);
}

void EdgeNotchPresentation::setConserving(bool conserving)
{
    store(m_isConserving, conserving, &EdgeNotchPresentation::isConservingChanged);
    settleWings();
}

QVariant EdgeNotchPresentation::focusProgressValue() const { return variantOf(m_focusProgress); }
void EdgeNotchPresentation::setFocusProgress(std::optional<double> progress)
{
    // The session flag follows the same pattern as playing, but no wing depends on it, so the
    // wings aren't settled.
    const bool hadSession = hasFocusSession();
    store(m_focusProgress, progress, &EdgeNotchPresentation::focusProgressChanged);
    if (hasFocusSession() != hadSession)
        emit hasFocusSessionChanged();
}

void EdgeNotchPresentation::setArtwork(std::optional<NotchArtwork> artwork)
{
    // The left wing depends on playing and not on the artwork, so it can show while there is no
    // image yet.
    store(m_artwork, std::move(artwork), &EdgeNotchPresentation::artworkChanged);
}

void EdgeNotchPresentation::setTimer(std::optional<NotchTimerReading> timer)
{
    // A new label or fraction in a running timer sends timerChanged alone; only starting or ending
    // changes the flag and can change the wings.
    const bool wasRunning = isTimerRunning();
    store(m_timer, std::move(timer), &EdgeNotchPresentation::timerChanged);
    if (isTimerRunning() != wasRunning)
        emit isTimerRunningChanged();
    settleWings();
}

void EdgeNotchPresentation::setHoveredWing(std::optional<NotchWingSide> side)
{
    store(m_hoveredWing, side, &EdgeNotchPresentation::hoveredWingChanged);
}

void EdgeNotchPresentation::setUpdatePending(bool pending)
{
    store(m_updatePending, pending, &EdgeNotchPresentation::updatePendingChanged);
}

void EdgeNotchPresentation::setAcknowledgements(qint64 count)
{
    store(m_acknowledgements, count, &EdgeNotchPresentation::acknowledgementsChanged);
}

bool EdgeNotchPresentation::isCovering(std::optional<QRectF> screenFrame) const
{
    // In the idle and armed states no screen is covered, whatever the frames are.
    if (m_state != EdgeIndicatorState::Covered && m_state != EdgeIndicatorState::Landing)
        return false;
    return !m_panelScreen || !screenFrame || *m_panelScreen == *screenFrame;
}

// Loading shows only while idle; an armed or covering indicator doesn't show it even before launch
// has settled.
bool EdgeNotchPresentation::isLoading() const { return !m_isReady && m_state == EdgeIndicatorState::Idle; }

bool EdgeNotchPresentation::showsPlaying() const
{
    return isPlaying() && m_state == EdgeIndicatorState::Idle && m_isReady;
}

bool EdgeNotchPresentation::showsUnread() const
{
    return m_unreadCount > 0 && m_state == EdgeIndicatorState::Idle && m_isReady;
}

bool EdgeNotchPresentation::showsFocus() const
{
    return hasFocusSession() && m_state == EdgeIndicatorState::Idle && m_isReady;
}

bool EdgeNotchPresentation::showsUpdateBadge() const
{
    // Unlike the marks above, the badge also waits until the indicator has appeared.
    return m_updatePending && m_state == EdgeIndicatorState::Idle && m_isReady && m_hasAppeared;
}

bool EdgeNotchPresentation::showsWings() const
{
    // Looks at the state alone and may be true with no wing to show; what the wings hold comes
    // from wings(), which in turn ignores the state.
    return m_state == EdgeIndicatorState::Idle || m_state == EdgeIndicatorState::Armed;
}

NotchWings EdgeNotchPresentation::wings() const
{
    if (!m_isReady || !m_hasAppeared)
        return {};
    NotchWings wings;
    if (isPlaying())
        wings.left = NotchWingContent::Artwork;
    // The timer takes the right wing even while music plays, and conserving energy doesn't remove
    // it. With music, no timer and energy being conserved, the left wing has artwork and the right
    // stays empty.
    if (isTimerRunning())
        wings.right = NotchWingContent::Timer;
    else if (isPlaying() && !m_isConserving)
        wings.right = NotchWingContent::Equalizer;
    return wings;
}

} // namespace zarn
