#include "panel/EdgeTriggerController.h"

#include "panel/Geometry.h"
#include "platform/Defaults.h"
#include "platform/DesktopEvents.h"
#include "platform/EnergyEvents.h"
#include "platform/Screens.h"
#include "services/DebugTrace.h"

#include <QPointer>

#include <cmath>

namespace zarn {

namespace {
constexpr PointerEventMask kTriggerMask = PointerEventType::LeftDown | PointerEventType::RightDown
    | PointerEventType::Moved | PointerEventType::LeftDragged | PointerEventType::RightDragged
    | PointerEventType::OtherDragged;
}

std::optional<EdgeTriggerState::Event> EdgeTriggerState::advance(std::optional<QRectF> hit, double delta,
                                                                 double threshold)
{
    if (!hit) {
        if (isSuppressed) {
            isSuppressed = false;
            return std::nullopt;
        }
        if (isInsideBand) {
            isInsideBand = false;
            accumulatedPush = 0;
            return Exited{};
        }
        return std::nullopt;
    }
    if (isSuppressed)
        return std::nullopt;
    if (isInsideBand) {
        accumulatedPush += std::abs(delta);
        if (accumulatedPush >= threshold) {
            accumulatedPush = 0;
            return Pushed{*hit};
        }
        return std::nullopt;
    }
    isInsideBand = true;
    accumulatedPush = 0;
    return Entered{*hit};
}

QString name(SystemNotification notification)
{
    switch (notification) {
    case SystemNotification::ActiveSpaceDidChange: return QStringLiteral("bureau actif changé");
    case SystemNotification::ScreensDidWake: return QStringLiteral("écrans réveillés");
    case SystemNotification::DidWake: return QStringLiteral("réveil");
    case SystemNotification::SessionDidBecomeActive: return QStringLiteral("session active");
    case SystemNotification::DidActivateApplication: return QStringLiteral("application activée");
    case SystemNotification::ApplicationDidHide: return QStringLiteral("application masquée");
    }
    return {};
}

EdgeTriggerController::EdgeTriggerController(Dependencies dependencies, QObject* parent)
    : QObject(parent), trace([](const QString& line) { debugLog(line); }),
      traceEnabled([] { return debugTraceEnabled(); }), m_deps(std::move(dependencies))
{
}

EdgeTriggerController::~EdgeTriggerController() { stop(); }

PanelEdge EdgeTriggerController::edge() const { return triggerEdge(m_deps.defaults); }

void EdgeTriggerController::write(const QString& line) const
{
    if (trace)
        trace(line);
}

std::optional<SystemReaction> EdgeTriggerController::reaction(SystemNotification notification, PanelEdge edge)
{
    const bool top = edge == PanelEdge::Top;
    switch (notification) {
    case SystemNotification::ActiveSpaceDidChange:
    case SystemNotification::ScreensDidWake:
    case SystemNotification::DidWake:
    case SystemNotification::SessionDidBecomeActive: return SystemReaction{top, true, false};
    case SystemNotification::DidActivateApplication: return SystemReaction{};
    case SystemNotification::ApplicationDidHide: return SystemReaction{false, false, true};
    }
    return std::nullopt;
}

void EdgeTriggerController::start()
{
    if (m_started)
        return;
    m_started = true;
    rebuildBands();
    startMonitor();
    observeSystem();
    m_screensConnection = connect(&m_deps.screens, &ScreenSource::screensChanged, this,
                                  &EdgeTriggerController::screensReconfigured);
    if (EdgeIndicatorDisplay* display = m_deps.display) {
        QPointer<EdgeTriggerController> self(this);
        display->onWingsToShowChanged = [self] {
            if (self && self->m_started && self->m_deps.display)
                self->placeWings(self->m_deps.display->wingsToShow());
        };
    }
}

// The six notifications of the system, each from the facility that reports it here. No desktop
// hides a whole application, so that one never comes.
void EdgeTriggerController::observeSystem()
{
    const auto notify = [this](SystemNotification notification) {
        return [this, notification] { handleSystemNotification(notification); };
    };
    if (DesktopEvents* desktop = m_deps.desktop) {
        m_systemObservers << connect(desktop, &DesktopEvents::currentDesktopChanged, this,
                                     notify(SystemNotification::ActiveSpaceDidChange));
        m_systemObservers << connect(desktop, &DesktopEvents::activeWindowChanged, this,
                                     notify(SystemNotification::DidActivateApplication));
        desktop->start();
    }
    if (EnergyEvents* energy = m_deps.energy) {
        m_systemObservers << connect(energy, &EnergyEvents::screensDidWake, this,
                                     notify(SystemNotification::ScreensDidWake));
        m_systemObservers << connect(energy, &EnergyEvents::didWake, this, notify(SystemNotification::DidWake));
        m_systemObservers << connect(energy, &EnergyEvents::sessionDidBecomeActive, this,
                                     notify(SystemNotification::SessionDidBecomeActive));
    }
}

void EdgeTriggerController::startMonitor()
{
    QPointer<EdgeTriggerController> self(this);
    m_deps.monitor.start(kTriggerMask, [self](const PointerEvent& event) {
        if (self)
            self->handlePointerEvent(event);
    });
}

void EdgeTriggerController::stop()
{
    if (!m_started)
        return;
    m_started = false;
    disconnect(m_screensConnection);
    for (const QMetaObject::Connection& observer : std::exchange(m_systemObservers, {}))
        disconnect(observer);
    m_deps.monitor.stop();
    m_appearTurn.cancel();
    m_bands.clear();
    m_screenFrames.clear();
    m_placements.clear();
    if (EdgeIndicatorDisplay* display = m_deps.display) {
        display->onWingsToShowChanged = nullptr;
        display->removeIndicators();
        display->stopFeed();
    }
    m_fusedScreens.clear();
    for (const auto& target : m_wingTargets)
        target->empty();
    m_wingTargets.clear();
    m_placedWings.reset();
}

void EdgeTriggerController::rebuildBands()
{
    const QList<ScreenInfo> screens = m_deps.screens.screens();
    const PanelEdge edge = this->edge();
    m_screenFrames.clear();
    for (const ScreenInfo& screen : screens)
        m_screenFrames << screen.frame;
    m_bands = layoutBands(m_screenFrames, edge);
    m_fusedScreens.clear();
    if (edge == PanelEdge::Top)
        for (const ScreenInfo& screen : screens)
            if (const auto camera = ScreenTools::notchSize(screens, screen.frame))
                m_fusedScreens << FusedScreen{screen.frame, *camera, ScreenTools::wingRoom(screens, screen.frame)};
    m_isFused = !m_fusedScreens.isEmpty();
    m_placements.clear();
    for (const ScreenInfo& screen : screens)
        m_placements << EdgeIndicatorPlacement::make(screens, screen.frame, edge);
    if (EdgeIndicatorDisplay* display = m_deps.display) {
        display->showIndicators(m_placements);
        m_placedWings.reset();
        placeWings(display->wingsToShow());
    }
}

void EdgeTriggerController::placeWings(const NotchWings& wings)
{
    EdgeIndicatorDisplay* display = m_deps.display;
    if (!display || m_placedWings == wings)
        return;
    m_placedWings = wings;
    if (display->hoveredWing())
        display->setHoveredWing(std::nullopt);
    for (const auto& target : m_wingTargets)
        target->resetHover();
    std::size_t used = 0;
    bool showsTimer = false;
    QPointer<EdgeTriggerController> self(this);
    for (const FusedScreen& screen : m_fusedScreens) {
        const NotchSilhouette silhouette = NotchSilhouette::make(screen.camera, wings, screen.room);
        showsTimer = showsTimer || silhouette.wings.left == NotchWingContent::Timer
            || silhouette.wings.right == NotchWingContent::Timer;
        const double middle = geo::midX(screen.screenFrame);
        const double gap = (screen.camera.width() + 20) / 2;
        const double y = geo::maxY(screen.screenFrame) - silhouette.band;
        for (const NotchWingSide side : {NotchWingSide::Left, NotchWingSide::Right}) {
            const auto content = side == NotchWingSide::Left ? silhouette.wings.left : silhouette.wings.right;
            if (!content)
                continue;
            const QRectF frame = side == NotchWingSide::Right
                ? QRectF(middle + gap, y, silhouette.right, silhouette.band)
                : QRectF(middle - gap - silhouette.left, y, silhouette.left, silhouette.band);
            if (used == m_wingTargets.size())
                m_wingTargets.push_back(display->makeWingTarget());
            WingTarget& target = *m_wingTargets[used++];
            const QRectF screenFrame = screen.screenFrame;
            target.onClick = [self, screenFrame](NotchWingContent clicked) {
                if (self && self->onWingClicked)
                    self->onWingClicked(clicked, screenFrame);
            };
            target.onHover = [self, side](bool inside) {
                if (!self || !self->m_deps.display)
                    return;
                EdgeIndicatorDisplay& shown = *self->m_deps.display;
                if (inside && shown.hoveredWing() != side)
                    shown.setHoveredWing(side);
                else if (!inside && shown.hoveredWing() == side)
                    shown.setHoveredWing(std::nullopt);
            };
            target.place(*content, frame);
        }
    }
    for (std::size_t i = used; i < m_wingTargets.size(); ++i)
        m_wingTargets[i]->empty();
    display->setTimerWingShown(showsTimer);
}

std::optional<QRectF> EdgeTriggerController::bandHit(QPointF point) const
{
    for (const EdgeBand& band : m_bands)
        if (geo::contains(band.band, point))
            return band.screenFrame;
    return std::nullopt;
}

void EdgeTriggerController::dispatch(const std::optional<EdgeTriggerState::Event>& event)
{
    if (!event)
        return;
    if (const auto* entered = std::get_if<EdgeTriggerState::Entered>(&*event)) {
        write(QStringLiteral("bande : entrée"));
        if (onPointerEntered)
            onPointerEntered(entered->screenFrame);
    } else if (const auto* pushed = std::get_if<EdgeTriggerState::Pushed>(&*event)) {
        write(QStringLiteral("bande : poussée"));
        if (onPointerPushed)
            onPointerPushed(pushed->screenFrame);
    } else {
        write(QStringLiteral("bande : sortie"));
        if (onPointerExited)
            onPointerExited();
    }
}

void EdgeTriggerController::handlePointerEvent(const PointerEvent& event)
{
    using Kind = PointerEvent::Kind;
    if (event.kind == Kind::LeftDown || event.kind == Kind::RightDown) {
        if (m_state.isInsideBand)
            handleEdgeClick(event.window);
        if (onPointerPressed)
            onPointerPressed(event.window && isApplicationWindow && isApplicationWindow(event.window));
        return;
    }
    if (onPointerActivity)
        onPointerActivity();
    if (m_trustsEventLocation && !m_state.isInsideBand && !m_state.isSuppressed && !event.window
        && event.location) {
        const bool near = std::any_of(m_bands.begin(), m_bands.end(), [&](const EdgeBand& band) {
            return geo::contains(band.watchZone, *event.location);
        });
        if (!near && shouldSkipFarEvent(event, *event.location))
            return;
    }
    const double delta = m_isFused ? std::abs(event.deltaX) + std::abs(event.deltaY) : event.deltaY;
    dispatch(m_state.advance(bandHit(m_deps.pointerLocation()), delta, kPushThreshold));
}

// Far from every band the event's own location decides, without asking where the pointer is. Every
// 64th such event is checked against the window system. One that disagrees by more than a point is
// handled on the pointer's real place, and the estimate of the places is anchored again on the
// server's answer (asking it does that), so the shortcut goes on: a single warp of the pointer (a
// window manager's on a focus change, a remote desktop's absolute move) used to turn it off for the
// rest of the session, and every move then cost a round trip.
bool EdgeTriggerController::shouldSkipFarEvent(const PointerEvent& event, QPointF location)
{
    if (m_farMoves++ % 64 != 0)
        return true;
    const auto system = m_deps.systemLocation ? m_deps.systemLocation(event) : std::nullopt;
    if (!system)
        return true;
    const double difference = std::max(std::abs(system->x() - location.x()), std::abs(system->y() - location.y()));
    if (difference <= 1)
        return true;
    write(QStringLiteral("bande : position des événements démentie de %1 pt — estimation recalée")
              .arg(qint64(difference)));
    return false;
}

void EdgeTriggerController::handleEdgeClick(QWindow* window)
{
    const QPointF pointer = m_deps.pointerLocation();
    bool forApplication = window && isApplicationWindow && isApplicationWindow(window);
    for (const FusedScreen& screen : m_fusedScreens) {
        const QRectF housing(geo::midX(screen.screenFrame) - screen.camera.width() / 2,
                             geo::maxY(screen.screenFrame) - screen.camera.height(), screen.camera.width(),
                             screen.camera.height());
        forApplication = forApplication || geo::contains(housing, pointer);
    }
    if (!m_state.isInsideBand)
        return;
    if (forApplication) {
        write(QStringLiteral("bande : clic pour Zarn+, la bande reste à l'écoute"));
        return;
    }
    m_state = {false, true, 0};
    write(QStringLiteral("bande : clic au bord, silence jusqu'au départ du curseur"));
    dispatch(EdgeTriggerState::Exited{});
}

void EdgeTriggerController::retestPointer(bool clearsSuppression)
{
    const auto hit = bandHit(m_deps.pointerLocation());
    m_state.accumulatedPush = 0;
    if (m_state.isSuppressed && !clearsSuppression && hit)
        return;
    m_state.isSuppressed = false;
    const bool wasInside = m_state.isInsideBand;
    m_state.isInsideBand = hit.has_value();
    if (wasInside && !hit)
        dispatch(EdgeTriggerState::Exited{});
}

void EdgeTriggerController::screensReconfigured()
{
    write(QStringLiteral("système : écrans reconfigurés"));
    if (onScreensChanged)
        onScreensChanged();
    rebuildBands();
    retestPointer(edge() == PanelEdge::Top);
}

void EdgeTriggerController::handleSystemNotification(SystemNotification notification)
{
    const auto reaction = EdgeTriggerController::reaction(notification, edge());
    if (!reaction)
        return;
    if (reaction->unhidesApplication && unhideApplication)
        unhideApplication();
    if (reaction->restartsMonitor && m_started) {
        m_deps.monitor.stop();
        startMonitor();
    }
    QList<QRectF> frames;
    for (const ScreenInfo& screen : m_deps.screens.screens())
        frames << screen.frame;
    if (!frames.isEmpty() && frames != m_screenFrames) {
        write(QStringLiteral("système : écrans changés sans notification, bandes refaites"));
        if (onScreensChanged)
            onScreensChanged();
        rebuildBands();
    }
    retestPointer(reaction->clearsSuppression);
    if (onEnvironmentChanged)
        onEnvironmentChanged();
    if (traceEnabled && traceEnabled())
        write(QStringLiteral("système : %1 — dans la bande %2, silence %3")
                  .arg(name(notification), m_state.isInsideBand ? "true" : "false",
                       m_state.isSuppressed ? "true" : "false"));
}

void EdgeTriggerController::edgeDidChange()
{
    m_deps.indicator.setIndicatorAppeared(false);
    rebuildBands();
    retestPointer(true);
    // Two turns later, so the indicator appears afresh at the new edge.
    m_appearTurn = m_deps.clock.schedule(0s, [this] {
        m_appearTurn = m_deps.clock.schedule(0s, [this] { m_deps.indicator.setIndicatorAppeared(true); });
    });
}

void EdgeTriggerController::setIndicatorState(EdgeIndicatorState state) { m_deps.indicator.setIndicatorState(state); }

void EdgeTriggerController::setPanelScreen(std::optional<QRectF> frame)
{
    m_deps.indicator.setIndicatorPanelScreen(frame);
}

} // namespace zarn
