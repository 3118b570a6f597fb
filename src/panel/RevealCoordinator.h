#pragma once

#include "panel/DelayScheduler.h"
#include "panel/PanelTypes.h"
#include "panel/RevealStateMachine.h"
#include "platform/Clock.h"

#include <QObject>
#include <QPointF>
#include <QRectF>

#include <functional>
#include <memory>
#include <optional>

namespace zarn {

class EdgeTriggering;

// How the reveal coordinator sees the panel controller.
class PanelPresenting {
public:
    virtual ~PanelPresenting() = default;
    virtual void presentPanel(const QRectF& screenFrame) = 0;
    virtual void dismissPanel() = 0;
    virtual bool hasWindow() const = 0;
    virtual bool isWindowVisible() const = 0;
    virtual bool isKeyWindow() const = 0;
    virtual bool isApplicationHidden() const = 0;
    // The frame of the screen the panel is presented on; none while no panel is placed.
    virtual std::optional<QRectF> currentScreenFrame() const = 0;
    // The hover rectangle of the current screen, from the controller's memo when it has one.
    virtual QRectF hoverRect() = 0;
    // One audit tick of the editing hold.
    virtual void auditEditing(bool pointerAway) = 0;
    // One line describing the window, for the traces.
    virtual QString statusLine() const = 0;
};

// Decides when the panel is shown and hidden: turns the edge trigger's reports, explicit requests
// and its own timers into events for the reveal state machine, carries out the effects, watches
// the pointer while the panel is shown and keeps the holds. Main thread only.
class RevealCoordinator final : public QObject {
    Q_OBJECT
public:
    static constexpr Duration kArmDelay = 200ms;
    static constexpr Duration kCloseDelay = 80ms;
    static constexpr Duration kLandingPause = 370ms;
    static constexpr Duration kReducedLandingPause = 170ms;
    static constexpr Duration kStrandedLimit = 4s;
    static constexpr double kFarMargin = 40;
    static constexpr int kStillTicksToRest = 4;

    struct Dependencies {
        Clock& clock;
        EdgeTriggering& trigger;
        PanelPresenting& panel;
        // The pointer's location (y-up).
        std::function<QPointF()> pointerLocation;
        // Whether the desktop asks to reduce motion.
        std::function<bool()> reducesMotion = {};
    };
    explicit RevealCoordinator(Dependencies dependencies, QObject* parent = nullptr);
    ~RevealCoordinator() override;

    // Writes one trace line; the debug trace by default.
    std::function<void(const QString&)> trace;

    // Installs the edge trigger's callbacks and starts it.
    void start();
    // The single entry into the state machine.
    void send(RevealEvent event);
    // An explicit open on a screen: the status menu, the hot key, a wing click, a file drag.
    void reveal(const QRectF& screenFrame);
    // An open asked for away from the panel (the tray menu, a second launch): the pointer is
    // elsewhere, at the tray perhaps, so the panel is held (keyboardShortcut, ending with the panel)
    // until the pointer first reaches it, a click lands outside it or Escape is pressed. Once the
    // pointer has reached it, the ordinary leave rules hold.
    void revealAwayFromPointer(const QRectF& screenFrame);
    // A button went down anywhere on the desktop; onPanel: on the panel or a wing of ours.
    void pointerPressed(bool onPanel);
    // Escape was pressed while the panel waits for the pointer.
    void escapePressed();
    // The panel was opened away from the pointer and the pointer has not reached it yet.
    bool awaitsPointer() const { return m_awaitsPointer; }
    // Told when the panel starts and stops waiting for the pointer.
    std::function<void(bool)> onAwaitingPointerChanged;
    // Dismisses a state that claims a panel which is not on screen.
    void reconcile();
    void setHold(PanelHold hold, bool active);
    void releaseWeakHolds(const QString& reason);
    // Any pointer event: wakes a resting watch.
    void pointerDidMove();

    RevealState state() const { return m_machine.state; }
    EdgeIndicatorState indicatorState() const;
    const PanelHolds& holds() const { return m_holds; }
    bool isLanding() const { return m_isLanding; }
    bool isWatchResting() const { return m_isWatchResting; }
    std::optional<QRectF> panelScreenFrame() const { return m_panelScreenFrame; }
    QRectF activeScreenFrame() const { return m_activeScreenFrame; }
    void setActiveScreenFrame(const QRectF& frame) { m_activeScreenFrame = frame; }
    // The keyboardShortcut hold is to end with the panel; the hot key sets it before a reveal.
    bool holdEndsWithPanel = false;
    const TaskDelayScheduler& scheduler() const { return m_scheduler; }

private:
    void perform(RevealEffect effect);
    void scheduleWatch();
    void restartWatch();
    void tick();
    QRectF effectiveHoverRect(const QRectF& current, QPointF pointer);
    void endLanding();
    void setAwaitingPointer(bool awaiting);
    // The pointer reached a panel opened away from it: the hold of that open ends.
    void pointerReachedPanel();
    bool panelIsMissing() const;
    void clearWatchRects();
    void write(const QString& line) const;

    Dependencies m_deps;
    RevealStateMachine m_machine;
    TaskDelayScheduler m_scheduler;
    QRectF m_activeScreenFrame;
    std::optional<QRectF> m_panelScreenFrame;
    PanelHolds m_holds;
    bool m_isLanding = false;
    std::optional<QPointF> m_lastWatchedPointer;
    int m_stillTicks = 0;
    bool m_isWatchResting = false;
    std::optional<Instant> m_strandedSince;
    std::optional<QRectF> m_lastHoverRect;
    std::optional<QRectF> m_heldHoverRect;
    bool m_awaitsPointer = false;
    // Clicks close a panel that waits for the pointer only from its first watch tick on: the click
    // that chose the menu entry comes on a connection of its own and may be read after the open.
    bool m_awaitedClicksCount = false;
    // Trigger callbacks check it, so they do nothing once the coordinator is gone.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace zarn
