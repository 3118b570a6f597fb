#pragma once

#include "panel/EdgeIndicatorDisplay.h"
#include "panel/NotchGeometry.h"
#include "panel/PanelTypes.h"
#include "panel/ScreenTools.h"
#include "platform/Clock.h"
#include "platform/PointerMonitor.h"

#include <QObject>
#include <QRectF>

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace zarn {

class Defaults;
class DesktopEvents;
class EnergyEvents;
class ScreenSource;

// The pointer's state against the bands: inside one, silenced by a click, and the movement
// accumulated towards the next push.
struct EdgeTriggerState {
    bool isInsideBand = false;
    bool isSuppressed = false;
    double accumulatedPush = 0;
    bool operator==(const EdgeTriggerState&) const = default;

    struct Entered { QRectF screenFrame; bool operator==(const Entered&) const = default; };
    struct Pushed { QRectF screenFrame; bool operator==(const Pushed&) const = default; };
    struct Exited { bool operator==(const Exited&) const = default; };
    using Event = std::variant<Entered, Pushed, Exited>;

    // One pointer event: `hit` is the screen frame of the band under the pointer, `delta` its
    // movement. A push comes after every `threshold` points of movement inside a band, whichever
    // the direction; the move that enters does not count.
    std::optional<Event> advance(std::optional<QRectF> hit, double delta, double threshold = 10);
};

// What the edge indicator draws, as the edge trigger and the reveal coordinator set it. The notch
// presentation implements it; setters change nothing when the value is the same.
class EdgeIndicatorSurface {
public:
    virtual ~EdgeIndicatorSurface() = default;
    virtual void setIndicatorState(EdgeIndicatorState state) = 0;
    virtual void setIndicatorPanelScreen(std::optional<QRectF> frame) = 0;
    virtual void setIndicatorAppeared(bool appeared) = 0;
};

// How the reveal coordinator sees the edge trigger.
class EdgeTriggering {
public:
    virtual ~EdgeTriggering() = default;
    std::function<void(QRectF)> onPointerEntered;
    std::function<void()> onPointerExited;
    std::function<void()> onScreensChanged;
    std::function<void(QRectF)> onPointerPushed;
    std::function<void()> onEnvironmentChanged;

    virtual void start() = 0;
    virtual void setIndicatorState(EdgeIndicatorState state) = 0;
    virtual void setPanelScreen(std::optional<QRectF> frame) = 0;
};

// What the desktop reports that the edge trigger reacts to.
enum class SystemNotification {
    ActiveSpaceDidChange, // the current desktop changed
    ScreensDidWake,
    DidWake,
    SessionDidBecomeActive,
    DidActivateApplication,
    ApplicationDidHide,
};
QString name(SystemNotification notification);

struct SystemReaction {
    bool clearsSuppression = false;
    bool restartsMonitor = false;
    bool unhidesApplication = false;
    bool operator==(const SystemReaction&) const = default;
};

// Watches the pointer against the trigger edge of every screen and reports that it entered a band,
// pushed against the edge inside it, or left it. Main thread only.
class EdgeTriggerController final : public QObject, public EdgeTriggering {
    Q_OBJECT
public:
    static constexpr double kPushThreshold = 10;

    struct Dependencies {
        Clock& clock;
        Defaults& defaults;
        ScreenSource& screens;
        PointerMonitor& monitor;
        EdgeIndicatorSurface& indicator;
        // Where the pointer is now (y-up).
        std::function<QPointF()> pointerLocation;
        // Where the window system itself puts an event; none when it can't say.
        std::function<std::optional<QPointF>(const PointerEvent&)> systemLocation = {};
        // What the system reports while the trigger watches: wakes and the session's return, and
        // the desktop's switches and activations. Either may be absent; it then reports nothing.
        EnergyEvents* energy = nullptr;
        DesktopEvents* desktop = nullptr;
        // What is drawn at the edge: indicator windows, wing targets, the notch's wings and feed.
        // Absent: nothing is drawn.
        EdgeIndicatorDisplay* display = nullptr;
    };
    explicit EdgeTriggerController(Dependencies dependencies, QObject* parent = nullptr);
    ~EdgeTriggerController() override;

    // Any pointer movement or drag arrived.
    std::function<void()> onPointerActivity;
    // A left or right button went down anywhere; the argument: whether on the panel or a wing.
    std::function<void(bool)> onPointerPressed;
    // A wing was clicked: its content and the frame of its screen.
    std::function<void(NotchWingContent, QRectF)> onWingClicked;
    // Whether a window belongs to the panel or a wing (clicks there are for the application).
    std::function<bool(QWindow*)> isApplicationWindow;
    // Shows the application again without activating it.
    std::function<void()> unhideApplication;
    // Writes one trace line; the debug trace by default.
    std::function<void(const QString&)> trace;
    std::function<bool()> traceEnabled;

    void start() override;
    void stop();
    // The stored panel edge has just changed.
    void edgeDidChange();
    void setIndicatorState(EdgeIndicatorState state) override;
    void setPanelScreen(std::optional<QRectF> frame) override;

    // The system reported something; screens changed.
    void handleSystemNotification(SystemNotification notification);
    void screensReconfigured();
    static std::optional<SystemReaction> reaction(SystemNotification notification, PanelEdge edge);

    // One pointer event, as the monitor delivers it.
    void handlePointerEvent(const PointerEvent& event);

    const EdgeTriggerState& state() const { return m_state; }
    const QList<EdgeBand>& bands() const { return m_bands; }
    bool isFused() const { return m_isFused; }
    bool trustsEventLocation() const { return m_trustsEventLocation; }
    PanelEdge edge() const;

    // The fused screens: those with a camera housing while the edge is top.
    struct FusedScreen {
        QRectF screenFrame;
        QSizeF camera;
        std::optional<NotchWingRoom> room;
    };
    const QList<FusedScreen>& fusedScreens() const { return m_fusedScreens; }
    // The indicator windows' placements, one per screen, as last shown.
    const QList<EdgeIndicatorPlacement>& placements() const { return m_placements; }
    // The wing click targets, reused in order; and the pair last placed.
    const std::vector<std::unique_ptr<WingTarget>>& wingTargets() const { return m_wingTargets; }
    const std::optional<NotchWings>& placedWings() const { return m_placedWings; }
    // Places one target per wing shown beside every housing; the rest are emptied.
    void placeWings(const NotchWings& wings);

private:
    void rebuildBands();
    void retestPointer(bool clearsSuppression);
    std::optional<QRectF> bandHit(QPointF point) const;
    void dispatch(const std::optional<EdgeTriggerState::Event>& event);
    void handleEdgeClick(QWindow* window);
    bool shouldSkipFarEvent(const PointerEvent& event, QPointF location);
    void startMonitor();
    void observeSystem();
    void write(const QString& line) const;

    Dependencies m_deps;
    EdgeTriggerState m_state;
    QList<EdgeBand> m_bands;
    QList<QRectF> m_screenFrames;
    QList<FusedScreen> m_fusedScreens;
    QList<EdgeIndicatorPlacement> m_placements;
    std::vector<std::unique_ptr<WingTarget>> m_wingTargets;
    std::optional<NotchWings> m_placedWings;
    bool m_isFused = false;
    bool m_trustsEventLocation = true;
    qint64 m_farMoves = 0;
    bool m_started = false;
    Scheduled m_appearTurn;
    QMetaObject::Connection m_screensConnection;
    QList<QMetaObject::Connection> m_systemObservers;
};

} // namespace zarn
