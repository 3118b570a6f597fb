/*
 * Turns pointer reports, open requests and expired timers into events that all pass through send,
 * which runs the state machine, performs the effects it returns and updates the edge trigger.
 * While the panel is revealed or closing, a watch timer keeps calling tick, which compares the
 * pointer with the hover rectangle and sends enter, exit or dismiss events. Holds decide whether a
 * departure counts and how fast the watch runs. The active screen frame must be set before the
 * event that presents the panel, because presenting reads it.
 */
#include "panel/RevealCoordinator.h"

#include "panel/EdgeTriggerController.h"
#include "panel/Geometry.h"
#include "services/DebugTrace.h"

namespace zarn {

// m_scheduler takes its clock from m_deps, so m_deps must stay declared before it.
RevealCoordinator::RevealCoordinator(Dependencies dependencies, QObject* parent)
    : QObject(parent), trace([](const QString& line) { debugLog(line); }), m_deps(std::move(dependencies)),
      m_scheduler(m_deps.clock)
{
}

// The trigger may still own callbacks that captured this object; lowering the flag first makes
// them return before they touch it.
RevealCoordinator::~RevealCoordinator() { *m_alive = false; }

void RevealCoordinator::write(const QString& line) const
{
    if (trace)
        trace(line);
}

void RevealCoordinator::start()
{
    EdgeTriggering& trigger = m_deps.trigger;
    const std::weak_ptr<bool> alive = m_alive;
    // Each callback does nothing once the coordinator is gone.
    const auto guarded = [alive, this](auto fn) {
        return [alive, this, fn](auto... args) {
            if (const auto lock = alive.lock(); lock && *lock)
                fn(this, args...);
        };
    };
    trigger.onPointerEntered = guarded([](RevealCoordinator* self, QRectF frame) {
        // A state that wrongly claims a shown panel is dismissed first, so this entry is judged
        // against the real situation.
        self->reconcile();
        // A shown or closing panel keeps its screen: touching the edge of another one must not
        // change the frame.
        if (self->state() == RevealState::Hidden || self->state() == RevealState::Armed)
            self->m_activeScreenFrame = frame;
        self->send(RevealEvent::PointerEnteredTrigger);
    });
    trigger.onPointerExited = guarded([](RevealCoordinator* self) { self->send(RevealEvent::PointerExitedTrigger); });
    trigger.onScreensChanged = guarded([](RevealCoordinator* self) { self->send(RevealEvent::DismissRequested); });
    trigger.onPointerPushed = guarded([](RevealCoordinator* self, QRectF frame) { self->reveal(frame); });
    trigger.onEnvironmentChanged = guarded([](RevealCoordinator* self) { self->reconcile(); });
    // Started last, so no report arrives before its callback is installed.
    trigger.start();
}

EdgeIndicatorState RevealCoordinator::indicatorState() const
{
    switch (m_machine.state) {
    case RevealState::Hidden: return m_isLanding ? EdgeIndicatorState::Landing : EdgeIndicatorState::Idle;
    case RevealState::Armed: return EdgeIndicatorState::Armed;
    case RevealState::Revealed:
    case RevealState::Closing: return EdgeIndicatorState::Covered;
    }
    return EdgeIndicatorState::Idle;
}

void RevealCoordinator::send(RevealEvent event)
{
    const RevealState old = m_machine.state;
    const QList<RevealEffect> effects = m_machine.handle(event);
    if (m_machine.state != old) {
        write(QStringLiteral("révélation : %1 → %2 (%3)").arg(toRaw(old), toRaw(m_machine.state), name(event)));
    } else if (old == RevealState::Revealed
               && (event == RevealEvent::RevealRequested || event == RevealEvent::PointerEnteredTrigger)) {
        write(QStringLiteral("révélation : %1 avalé, déjà ouvert (%2)").arg(name(event), m_deps.panel.statusLine()));
    }
    // The machine already holds its new state here. That matters when dismissing ends a hold:
    // restartWatch would start the watch again if the state still read Revealed.
    for (RevealEffect effect : effects)
        perform(effect);
    m_deps.trigger.setPanelScreen(m_panelScreenFrame);
    m_deps.trigger.setIndicatorState(indicatorState());
}

void RevealCoordinator::reveal(const QRectF& screenFrame)
{
    // Without this, a request made while the state claims a vanished panel would count as already
    // open and show nothing.
    reconcile();
    m_activeScreenFrame = screenFrame;
    send(RevealEvent::RevealRequested);
}

void RevealCoordinator::revealAwayFromPointer(const QRectF& screenFrame)
{
    // Must come before the hold is set: a dismissal made here ends the waiting and the hold tied
    // to the panel, and would undo the lines below.
    reconcile();
    setHold(PanelHold::KeyboardShortcut, true);
    holdEndsWithPanel = true;
    m_awaitedClicksCount = false;
    setAwaitingPointer(true);
    // A panel already open only gains the hold and the waiting; it stays on its screen.
    if (m_machine.state == RevealState::Revealed)
        return;
    reveal(screenFrame);
}

void RevealCoordinator::setAwaitingPointer(bool awaiting)
{
    if (m_awaitsPointer == awaiting)
        return;
    m_awaitsPointer = awaiting;
    if (onAwaitingPointerChanged)
        onAwaitingPointerChanged(awaiting);
}

void RevealCoordinator::pointerReachedPanel()
{
    write(QStringLiteral("révélation : le curseur a rejoint le panneau, les règles de départ reprennent"));
    setAwaitingPointer(false);
    // Only a hold tied to the panel is released, and the flag drops with it, so the later
    // dismissal does not release it again.
    if (std::exchange(holdEndsWithPanel, false))
        setHold(PanelHold::KeyboardShortcut, false);
}

void RevealCoordinator::pointerPressed(bool onPanel)
{
    if (!m_awaitsPointer || !m_awaitedClicksCount || onPanel || m_machine.state != RevealState::Revealed)
        return;
    // The hover rectangle counts as the panel here, so a click inside it does not dismiss even
    // when onPanel is false.
    if (geo::contains(m_deps.panel.hoverRect(), m_deps.pointerLocation()))
        return;
    write(QStringLiteral("révélation : clic hors du panneau"));
    send(RevealEvent::DismissRequested);
}

void RevealCoordinator::escapePressed()
{
    if (!m_awaitsPointer || m_machine.state != RevealState::Revealed)
        return;
    write(QStringLiteral("révélation : Échap"));
    send(RevealEvent::DismissRequested);
}

void RevealCoordinator::clearWatchRects()
{
    // These belong to one presentation; kept longer, an old rectangle could count as the panel the
    // next time it opens.
    m_lastHoverRect.reset();
    m_heldHoverRect.reset();
    m_strandedSince.reset();
}

void RevealCoordinator::perform(RevealEffect effect)
{
    switch (effect) {
    case RevealEffect::ScheduleArm:
        m_scheduler.schedule(RevealTimer::Arm, kArmDelay, {}, [this] { send(RevealEvent::ArmTimerFired); });
        break;
    case RevealEffect::CancelArm: m_scheduler.cancel(RevealTimer::Arm); break;
    case RevealEffect::ScheduleClose:
        m_scheduler.schedule(RevealTimer::Close, kCloseDelay, {}, [this] { send(RevealEvent::CloseTimerFired); });
        break;
    case RevealEffect::CancelClose: m_scheduler.cancel(RevealTimer::Close); break;
    case RevealEffect::PresentPanel:
        clearWatchRects();
        // Reopening during the landing must stop this timer, or endLanding would soon erase the
        // screen recorded for the new panel.
        m_scheduler.cancel(RevealTimer::Land);
        m_isLanding = false;
        m_panelScreenFrame = m_activeScreenFrame;
        m_deps.panel.presentPanel(m_activeScreenFrame);
        scheduleWatch();
        break;
    case RevealEffect::DismissPanel: {
        m_scheduler.cancel(RevealTimer::Watch);
        clearWatchRects();
        m_deps.panel.dismissPanel();
        m_isLanding = true;
        const bool reduced = m_deps.reducesMotion && m_deps.reducesMotion();
        // m_panelScreenFrame is kept until this timer ends, 370 ms or 170 ms with reduced motion,
        // so the trigger still knows the panel's screen during the landing.
        m_scheduler.schedule(RevealTimer::Land, reduced ? kReducedLandingPause : kLandingPause, {},
                             [this] { endLanding(); });
        setAwaitingPointer(false);
        if (holdEndsWithPanel) {
            holdEndsWithPanel = false;
            setHold(PanelHold::KeyboardShortcut, false);
        }
        break;
    }
    }
}

void RevealCoordinator::endLanding()
{
    m_isLanding = false;
    m_panelScreenFrame.reset();
    // No event passes through send when the landing ends, so the trigger is updated here directly.
    m_deps.trigger.setPanelScreen(std::nullopt);
    m_deps.trigger.setIndicatorState(indicatorState());
}

bool RevealCoordinator::panelIsMissing() const
{
    const PanelPresenting& panel = m_deps.panel;
    return !panel.hasWindow() || !panel.currentScreenFrame() || !panel.isWindowVisible()
        || panel.isApplicationHidden();
}

void RevealCoordinator::reconcile()
{
    const RevealState state = m_machine.state;
    if (state != RevealState::Revealed && state != RevealState::Closing)
        return;
    if (!panelIsMissing())
        return;
    write(QStringLiteral("révélation : réconciliation — %1 sans panneau à l'écran (%2)")
              .arg(toRaw(state), m_deps.panel.statusLine()));
    send(RevealEvent::DismissRequested);
}

void RevealCoordinator::setHold(PanelHold hold, bool active)
{
    // Holds form a set, not a count: setting one twice and releasing it once frees it.
    if (m_holds.contains(hold) == active)
        return;
    const auto hasStrong = [this] { return std::ranges::any_of(m_holds, [](PanelHold h) { return isStrong(h); }); };
    const bool wasEmpty = m_holds.empty();
    const bool hadStrong = hasStrong();
    if (active)
        m_holds.insert(hold);
    else
        m_holds.erase(hold);
    write(QStringLiteral("tenue : %1 %2 → %3")
              .arg(active ? QStringLiteral("+") : QStringLiteral("\u2212"), description(hold), description(m_holds)));
    // The watch depends only on whether there are holds and whether one is strong. A second weak
    // hold changes neither; losing the last strong one restarts the watch at once instead of
    // waiting out a 250 ms delay.
    if (wasEmpty != m_holds.empty() || hadStrong != hasStrong())
        restartWatch();
}

void RevealCoordinator::restartWatch()
{
    m_isWatchResting = false;
    m_stillTicks = 0;
    m_lastWatchedPointer.reset();
    if (m_machine.state == RevealState::Revealed || m_machine.state == RevealState::Closing)
        scheduleWatch();
}

void RevealCoordinator::releaseWeakHolds(const QString& reason)
{
    // Collected first because setHold erases from m_holds, which must not happen while iterating
    // over it.
    PanelHolds weak;
    for (PanelHold hold : m_holds)
        if (!isStrong(hold))
            weak.insert(hold);
    if (weak.empty())
        return;
    write(QStringLiteral("tenue : %1 levée par %2").arg(description(weak), reason));
    for (PanelHold hold : weak)
        setHold(hold, false);
}

void RevealCoordinator::scheduleWatch()
{
    // Under a strong hold leaving the panel has no effect, so a slow 250 ms watch is enough while
    // revealed. Otherwise the pace is 12 ms, or 48 ms when resting.
    const bool strong = std::ranges::any_of(m_holds, [](PanelHold h) { return isStrong(h); });
    Duration delay = 12ms, tolerance = 4ms;
    if (m_machine.state == RevealState::Revealed && strong) {
        delay = 250ms;
        tolerance = 125ms;
    } else if (m_isWatchResting) {
        delay = 48ms;
        tolerance = 12ms;
    }
    m_scheduler.schedule(RevealTimer::Watch, delay, tolerance, [this] { tick(); });
}

void RevealCoordinator::pointerDidMove()
{
    if (!m_isWatchResting)
        return;
    m_isWatchResting = false;
    m_stillTicks = 0;
    m_lastWatchedPointer.reset();
    if (m_machine.state == RevealState::Revealed || m_machine.state == RevealState::Closing) {
        // tick schedules the next watch itself, so the pending one is cancelled before ticking
        // early.
        m_scheduler.cancel(RevealTimer::Watch);
        tick();
    }
}

// Returns the rectangle that counts as the panel for this tick. Say its depth shrinks from 400 to
// 200 with the pointer at 300: the old rectangle is held and the pointer stays inside. Moving to
// 450 leaves it, and moving to 100 enters the new one; either way the hold on the old rectangle
// ends and 300 no longer counts.
QRectF RevealCoordinator::effectiveHoverRect(const QRectF& current, QPointF pointer)
{
    if (m_heldHoverRect) {
        if (!geo::contains(current, pointer) && geo::contains(*m_heldHoverRect, pointer)) {
            m_lastHoverRect = current;
            return *m_heldHoverRect;
        }
        m_heldHoverRect.reset();
    }
    QRectF effective = current;
    if (m_lastHoverRect && *m_lastHoverRect != current && geo::contains(*m_lastHoverRect, pointer)
        && !geo::contains(current, pointer)) {
        // The panel shrank under the pointer: the former rectangle still counts until it is left.
        m_heldHoverRect = m_lastHoverRect;
        effective = *m_lastHoverRect;
    }
    m_lastHoverRect = current;
    return effective;
}

void RevealCoordinator::tick()
{
    PanelPresenting& panel = m_deps.panel;
    if (panelIsMissing()) {
        write(QStringLiteral("révélation : suivi — panneau absent en %1 (%2)")
                  .arg(toRaw(m_machine.state), panel.statusLine()));
        clearWatchRects();
        send(RevealEvent::DismissRequested);
        return;
    }
    const QRectF current = panel.hoverRect();
    const QPointF pointer = m_deps.pointerLocation();
    const QRectF rect = effectiveHoverRect(current, pointer);
    const bool inside = geo::contains(rect, pointer);
    if (m_awaitsPointer) {
        // Set before the test for reaching the panel, whose release of the hold lets the rest of
        // this same tick follow the ordinary rules.
        m_awaitedClicksCount = true;
        if (inside)
            pointerReachedPanel();
    }

    // The first tick at a position only records it; four more without movement, about 48 ms, put
    // the watch to rest. Any hold or movement starts the count again.
    if (inside && m_holds.empty() && m_machine.state == RevealState::Revealed && m_lastWatchedPointer == pointer) {
        if (++m_stillTicks >= kStillTicksToRest)
            m_isWatchResting = true;
    } else {
        m_stillTicks = 0;
        m_isWatchResting = false;
    }
    m_lastWatchedPointer = pointer;

    const bool anyStrong = std::ranges::any_of(m_holds, [](PanelHold h) { return isStrong(h); });
    if (!m_holds.empty() && !anyStrong)
        panel.auditEditing(!inside);

    if (inside) {
        m_strandedSince.reset();
        send(RevealEvent::PointerEnteredPanel);
    } else if (m_holds.empty()) {
        m_strandedSince.reset();
        // With no hold, a pointer within 40 points of the rectangle is reported as an exit; one
        // farther away, say at 50, asks for dismissal directly.
        if (geo::contains(geo::grown(rect, kFarMargin, kFarMargin), pointer))
            send(RevealEvent::PointerExitedPanel);
        else
            send(RevealEvent::DismissRequested);
    } else if (!anyStrong && !panel.isKeyWindow()) {
        // Weak holds alone cannot keep a panel open forever without the pointer or the keyboard.
        // The first such tick notes the time, and one more than 4 s later lifts the holds and
        // dismisses. The pointer's return clears the noted time.
        const Instant now = m_deps.clock.now();
        if (!m_strandedSince)
            m_strandedSince = now;
        if (now - *m_strandedSince > kStrandedLimit) {
            m_strandedSince.reset();
            releaseWeakHolds(QStringLiteral("le filet des barres abandonnées"));
            send(RevealEvent::DismissRequested);
        }
    }
    // The events sent above may have hidden the panel, so the state is read again before the watch
    // is renewed.
    if (m_machine.state == RevealState::Revealed || m_machine.state == RevealState::Closing)
        scheduleWatch();
}

} // namespace zarn
