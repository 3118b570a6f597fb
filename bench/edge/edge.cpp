// The cost of one raw pointer event through the edge trigger's reduction and the reveal
// coordinator's wake-up, a check that nothing is armed while the pointer is away and the panel
// hidden, and, on an X server, the round trips to the server that 1,000 mouse moves far from every
// band and 100 near one cost through the real pointer monitor, and 1,000 far moves while the
// application falls behind them (busy on its own, or showing and hiding the panel with the hot key)
// or the pointer is warped in the middle of them.
#include "panel/EdgeTriggerController.h"
#include "panel/RevealCoordinator.h"
#include "platform/Clock.h"
#include "platform/Screens.h"
#include "platform/X11Connection.h"
#include "platform/X11PointerMonitor.h"
#include "support/TestDefaults.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace zarn;

namespace {
class Screens final : public ScreenSource {
public:
    QList<ScreenInfo> screens() const override
    {
        return {{QRectF(0, 0, 1920, 1080), QRectF(0, 0, 1920, 1050)}, {QRectF(1920, 0, 2560, 1440), {}}};
    }
    QRectF mainScreenGeometry() const override { return QRectF(0, 0, 1920, 1080); }
};
class Monitor final : public PointerMonitor {
public:
    void start(PointerEventMask, Handler h) override { handler = std::move(h); }
    void stop() override { handler = nullptr; }
    bool isRunning() const override { return bool(handler); }
    Handler handler;
};
class Indicator final : public EdgeIndicatorSurface {
public:
    void setIndicatorState(EdgeIndicatorState) override {}
    void setIndicatorPanelScreen(std::optional<QRectF>) override {}
    void setIndicatorAppeared(bool) override {}
};
class Panel : public PanelPresenting {
public:
    void presentPanel(const QRectF&) override {}
    void dismissPanel() override {}
    bool hasWindow() const override { return true; }
    bool isWindowVisible() const override { return true; }
    bool isKeyWindow() const override { return false; }
    bool isApplicationHidden() const override { return false; }
    std::optional<QRectF> currentScreenFrame() const override { return std::nullopt; }
    QRectF hoverRect() override { return {}; }
    void auditEditing(bool) override {}
    QString statusLine() const override { return {}; }
};

double medianNanoseconds(int rounds, int perRound, const std::function<void(int)>& work)
{
    std::vector<double> samples;
    for (int r = 0; r < rounds; ++r) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < perRound; ++i)
            work(i);
        samples.push_back(std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count()
                          / perRound);
    }
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}
struct RoundTrips {
    long long far = 0;
    long long near = 0;
    // Far moves while the application fell behind the stream, as when the panel is shown or hidden
    // in the middle of it: with the check judged on the latest move only, and, for comparison, with
    // the pointer's place now compared with a move already past.
    long long lagged = 0;
    long long laggedAgainstNow = 0;
    // Far moves while the hot key shows the panel and hides it again in the middle of them.
    long long toggled = 0;
    // Far moves with the pointer warped once in the middle of them (a window manager's warp on a
    // focus change), which the raw moves never report.
    long long warped = 0;
};

// Sends `count` relative moves of a mouse through the X test extension, in one xdotool run.
bool moveMouse(int count, int dx, int dy)
{
    QStringList arguments;
    for (int i = 0; i < count; ++i)
        arguments << "mousemove_relative" << "--" << QString::number(i % 2 ? -dx : dx) << QString::number(i % 2 ? -dy : dy);
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    return xdotool.waitForFinished(60000) && xdotool.exitCode() == 0;
}

// The edge trigger on the real pointer monitor, the pointer read as the application reads it. Far
// moves are checked against the server's pointer on the latest move only, as the application
// does, or, as it once did, against the pointer now, however far behind the stream the reader is.
struct RealTrigger {
    RealTrigger(X11PointerMonitor& monitor, ScreenSource& screens, bool judgedOnLatest)
        : trigger({.clock = clock, .defaults = *defaults, .screens = screens, .monitor = monitor,
                   .indicator = indicator,
                   .pointerLocation = [&monitor] { return monitor.location().value_or(QPointF()); },
                   .systemLocation = [&monitor, judgedOnLatest](const PointerEvent&) {
                       return judgedOnLatest ? monitor.locationOfLatestMove() : monitor.location();
                   }})
    {
        trigger.trace = nullptr;
    }
    ManualClock clock;
    test::TestDefaults defaults;
    Indicator indicator;
    EdgeTriggerController trigger;
};

// A panel whose showing and hiding keep the application as busy as the real window's do (its
// first frame, the views let go), so that the moves go on arriving meanwhile.
class BusyPanel final : public Panel {
public:
    void presentPanel(const QRectF&) override
    {
        QThread::msleep(150);
        shown = true;
        ++calls;
    }
    void dismissPanel() override
    {
        QThread::msleep(150);
        shown = false;
        ++calls;
    }
    bool isWindowVisible() const override { return shown; }
    bool shown = false;
    int calls = 0;
};

enum class Stream {
    // Busy for 150 ms twice on the way, far moves judged on the latest move only.
    Busy,
    // The same, with the pointer's place now compared with a move already past, as once done.
    BusyAgainstNow,
    // The hot key shows the panel on the way and hides it again, through the reveal coordinator
    // as the application wires it. The coordinator's own clock does not run here: the reads of the
    // shown panel's watch are the watch's, not the far moves'.
    Toggled,
    // The pointer warped by 100 points on the way, far moves judged on the latest move only.
    Warped,
};

// Sends 1,000 relative moves in runs of 20 one way and 20 back, so that a reader behind the stream
// sees the pointer well away from the move it handles; the application falls behind twice on the
// way. The round trips those moves cost.
std::optional<long long> roundTripsBehindTheStream(X11Connection& x11, X11PointerMonitor& monitor, Stream stream)
{
    QtScreenSource screens;
    RealTrigger real(monitor, screens, stream != Stream::BusyAgainstNow);
    EdgeTriggerController& trigger = real.trigger;
    BusyPanel panel;
    RevealCoordinator coordinator({real.clock, trigger, panel, [&monitor] { return monitor.location().value_or(QPointF()); }});
    coordinator.trace = nullptr;
    const QRectF main = screens.mainScreenGeometry();
    int events = 0;
    trigger.onPointerActivity = [&] {
        ++events;
        if (stream == Stream::Warped) {
            if (events == 200) {
                const QPointF at = monitor.location().value_or(QPointF());
                xcb_warp_pointer(x11.get(), XCB_NONE, x11.root(), 0, 0, 0, 0, int16_t(at.x() + 100),
                                 int16_t(main.height() - at.y() - 100));
                x11.flush();
            }
            return;
        }
        if (stream != Stream::Toggled) {
            if (events == 200 || events == 600)
                QThread::msleep(150);
            return;
        }
        coordinator.pointerDidMove();
        // What the hot key does: a reveal held until the panel goes, then a dismissal.
        if (events == 200) {
            coordinator.setHold(PanelHold::KeyboardShortcut, true);
            coordinator.holdEndsWithPanel = true;
            coordinator.reveal(main);
        } else if (events == 600) {
            coordinator.send(RevealEvent::DismissRequested);
            coordinator.setHold(PanelHold::KeyboardShortcut, false);
        }
    };
    if (stream == Stream::Toggled)
        coordinator.start();
    else
        trigger.start();
    QProcess::execute(QStringLiteral("xdotool"), {"mousemove", QString::number(int(main.width() / 2)),
                                                  QString::number(int(main.height() / 2))});
    QCoreApplication::processEvents();
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 200)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    events = 0;
    const qint64 before = monitor.roundTrips();
    QStringList arguments;
    for (int i = 0; i < 1000; ++i)
        arguments << "mousemove_relative" << "--" << QString::number((i / 20) % 2 ? -4 : 4) << "0";
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    waited.restart();
    while ((events < 1000 || xdotool.state() != QProcess::NotRunning) && waited.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const qint64 trips = monitor.roundTrips() - before;
    trigger.stop();
    if (events < 1000 || (stream == Stream::Toggled && panel.calls != 2))
        return std::nullopt;
    return trips;
}

// The real pointer monitor and the edge trigger on the X server.
std::optional<RoundTrips> roundTripsOfRealMoves()
{
    X11Connection x11;
    QtScreenSource screens;
    X11PointerMonitor monitor(x11, [&] { return screens.mainScreenGeometry(); });
    if (!monitor.isAvailable())
        return std::nullopt;
    RealTrigger real(monitor, screens, true);
    EdgeTriggerController& trigger = real.trigger;
    int events = 0;
    trigger.onPointerActivity = [&] { ++events; };
    trigger.start();
    const QRectF main = screens.mainScreenGeometry();
    const auto settle = [&](int expected) {
        QElapsedTimer waited;
        waited.start();
        while (events < expected && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return events >= expected;
    };
    RoundTrips result;
    // Far: the middle of the screen, moving back and forth.
    QProcess::execute(QStringLiteral("xdotool"), {"mousemove", QString::number(int(main.width() / 2)),
                                                  QString::number(int(main.height() / 2))});
    QCoreApplication::processEvents();
    events = 0;
    qint64 before = monitor.roundTrips();
    if (!moveMouse(1000, 3, 2) || !settle(1000))
        return std::nullopt;
    result.far = monitor.roundTrips() - before;
    // Near: a few points above the bottom edge.
    QProcess::execute(QStringLiteral("xdotool"), {"mousemove", QString::number(int(main.width() / 2)),
                                                  QString::number(int(main.height()) - 40)});
    QCoreApplication::processEvents();
    settle(1);
    events = 0;
    before = monitor.roundTrips();
    if (!moveMouse(100, 3, 2) || !settle(100))
        return std::nullopt;
    result.near = monitor.roundTrips() - before;
    trigger.stop();
    const auto lagged = roundTripsBehindTheStream(x11, monitor, Stream::Busy);
    const auto againstNow = roundTripsBehindTheStream(x11, monitor, Stream::BusyAgainstNow);
    const auto toggled = roundTripsBehindTheStream(x11, monitor, Stream::Toggled);
    const auto warped = roundTripsBehindTheStream(x11, monitor, Stream::Warped);
    if (!lagged || !againstNow || !toggled || !warped)
        return std::nullopt;
    result.warped = *warped;
    result.lagged = *lagged;
    result.laggedAgainstNow = *againstNow;
    result.toggled = *toggled;
    return result;
}
} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    ManualClock clock;
    test::TestDefaults defaults;
    Screens screens;
    Monitor monitor;
    Indicator indicator;
    Panel panel;
    QPointF pointer(900, 600);
    EdgeTriggerController trigger({clock, *defaults, screens, monitor, indicator, [&] { return pointer; }});
    trigger.trace = nullptr;
    RevealCoordinator coordinator({clock, trigger, panel, [&] { return pointer; }});
    coordinator.trace = nullptr;
    trigger.onPointerActivity = [&] { coordinator.pointerDidMove(); };
    coordinator.start();

    // Moves near the bottom band (inside its watch zone, read and reduced in full), then pinned in it.
    const double near = medianNanoseconds(31, 20000, [&](int i) {
        pointer = QPointF(900 + i % 50, 100 + i % 7);
        monitor.handler({PointerEvent::Kind::Moved, 1, 1, pointer});
    });
    const double far = medianNanoseconds(31, 20000, [&](int i) {
        pointer = QPointF(100 + i % 50, 900);
        monitor.handler({PointerEvent::Kind::Moved, 1, 1, pointer});
    });
    std::printf("edge: one pointer event near a band: %.0f ns (median)\n", near);
    std::printf("edge: one pointer event far from every band: %.0f ns (median)\n", far);
    const int armed = clock.pendingCount();
    std::printf("edge: timers armed with the pointer away and the panel hidden: %d\n", armed);
    bool ok = near < 2000 && far < 2000 && armed == 0;
    std::printf("edge: target under 2 µs per event and no timer when idle: %s\n", ok ? "met" : "missed");

    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        const auto moves = roundTripsOfRealMoves();
        if (moves) {
            std::printf("edge: X round trips per 1,000 far moves: %lld; per near move: %.2f\n", moves->far,
                        double(moves->near) / 100);
            // The one read left far from the bands is the check of the event locations against the
            // server's, made for one far move in 64.
            const bool met = moves->far <= 1000 / 64 + 2 && moves->near <= 100;
            std::printf("edge: target no round trip for a far move but the check of one in 64, at most one per "
                        "move near a band: %s\n",
                        met ? "met" : "missed");
            ok = ok && met;
            std::printf("edge: X round trips per 1,000 far moves with the application behind the stream: %lld "
                        "(the pointer's place now compared with a move already past: %lld)\n",
                        moves->lagged, moves->laggedAgainstNow);
            std::printf("edge: X round trips per 1,000 far moves with the panel shown and hidden by the hot key "
                        "during them: %lld\n",
                        moves->toggled);
            std::printf("edge: X round trips per 1,000 far moves with the pointer warped once during them: %lld\n",
                        moves->warped);
            const bool laggedMet = moves->lagged <= 20 && moves->toggled <= 20 && moves->warped <= 20;
            std::printf("edge: target at most 20 round trips for each, as when idle: %s\n", laggedMet ? "met" : "missed");
            ok = ok && laggedMet;
        } else {
            std::printf("edge: X round trips not measured (no XInput 2 or no xdotool)\n");
        }
    }
    return ok ? 0 : 1;
}
