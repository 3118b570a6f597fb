// The main road's latency on a real X server: from a push's raw pointer event to the reveal
// decision, and from the decision to the first frame of the panel window on screen. xdotool plays
// the mouse; the whole road (XInput 2 monitor, edge trigger, coordinator, controller, window and
// root view) is the application's own. Run it on Xvfb, in a Release build.
#include "panel/EdgeTriggerController.h"
#include "panel/PanelLayout.h"
#include "panel/RevealCoordinator.h"
#include "panel/SidebarPanel.h"
#include "panel/SidebarPanelController.h"
#include "platform/Clock.h"
#include "platform/Screens.h"
#include "platform/X11Connection.h"
#include "platform/X11InputShape.h"
#include "platform/X11PointerMonitor.h"
#include "registry/ModuleRegistry.h"
#include "support/TestDefaults.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlEngine>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace zarn;

namespace {

void xdotool(const QStringList& arguments)
{
    QProcess::execute(QStringLiteral("xdotool"), arguments);
}

// Stamps the pointer events as they arrive, then hands them on.
class StampingMonitor final : public PointerMonitor {
public:
    StampingMonitor(PointerMonitor& inner, QElapsedTimer& timer) : m_inner(inner), m_timer(timer) {}
    void start(PointerEventMask mask, Handler handler) override
    {
        m_inner.start(mask, [this, handler](const PointerEvent& event) {
            lastEvent = m_timer.nsecsElapsed();
            handler(event);
        });
    }
    void stop() override { m_inner.stop(); }
    bool isRunning() const override { return m_inner.isRunning(); }
    qint64 lastEvent = 0;

private:
    PointerMonitor& m_inner;
    QElapsedTimer& m_timer;
};

// Stamps the reveal decision, then lets the real controller present.
class StampingPanel final : public PanelPresenting {
public:
    StampingPanel(SidebarPanelController& inner, QElapsedTimer& timer) : m_inner(inner), m_timer(timer) {}
    void presentPanel(const QRectF& frame) override
    {
        decision = m_timer.nsecsElapsed();
        m_inner.presentPanel(frame);
    }
    void dismissPanel() override { m_inner.dismissPanel(); }
    bool hasWindow() const override { return m_inner.hasWindow(); }
    bool isWindowVisible() const override { return m_inner.isWindowVisible(); }
    bool isKeyWindow() const override { return m_inner.isKeyWindow(); }
    bool isApplicationHidden() const override { return false; }
    std::optional<QRectF> currentScreenFrame() const override { return m_inner.currentScreenFrame(); }
    QRectF hoverRect() override { return m_inner.hoverRect(); }
    void auditEditing(bool away) override { m_inner.auditEditing(away); }
    QString statusLine() const override { return m_inner.statusLine(); }
    qint64 decision = 0;

private:
    SidebarPanelController& m_inner;
    QElapsedTimer& m_timer;
};

class NoIndicator final : public EdgeIndicatorSurface {
public:
    void setIndicatorState(EdgeIndicatorState) override {}
    void setIndicatorPanelScreen(std::optional<QRectF>) override {}
    void setIndicatorAppeared(bool) override {}
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    X11Connection x11;
    if (!x11.isValid()) {
        std::fprintf(stderr, "reveal: needs an X server\n");
        return 1;
    }
    QElapsedTimer timer;
    timer.start();
    SystemClock clock;
    QtScreenSource screens;
    test::TestDefaults defaults;
    X11PointerMonitor pointer(x11, [&] { return screens.mainScreenGeometry(); });
    StampingMonitor monitor(pointer, timer);
    X11InputShape shape(x11);
    NoIndicator indicator;
    ModuleRegistry registry;
    PanelLayout layout(*defaults);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    const auto location = [&] { return pointer.location().value_or(QPointF(-1, -1)); };
    EdgeTriggerController trigger({clock, *defaults, screens, monitor, indicator, location});
    trigger.trace = nullptr;
    const SidebarPanel::Environment environment{clock, screens, &shape};
    SidebarPanelController controller({clock, *defaults, screens, registry, layout,
                                       [&](PanelEdge edge, SidebarPresentation& presentation) {
                                           return SidebarPanel::make(environment, engine, edge, presentation, registry);
                                       }});
    controller.trace = nullptr;
    StampingPanel panel(controller, timer);
    RevealCoordinator coordinator({clock, trigger, panel, location});
    coordinator.trace = nullptr;
    coordinator.start();
    controller.warmUp();

    qint64 firstFrame = 0;
    QObject::connect(static_cast<SidebarPanel*>(controller.window()), &QQuickWindow::frameSwapped, [&] {
        if (!firstFrame && panel.decision)
            firstFrame = timer.nsecsElapsed();
    });

    const QRectF main = screens.mainScreenGeometry();
    const QString midX = QString::number(int(main.width() / 2));
    std::vector<double> toDecision, toFrame;
    for (int round = 0; round < 15; ++round) {
        xdotool({"mousemove", midX, QString::number(int(main.height() / 2))});
        QElapsedTimer away;
        away.start();
        while ((coordinator.state() != RevealState::Hidden || controller.isWindowVisible()) && away.elapsed() < 3000)
            QTest::qWait(10);
        QTest::qWait(100);
        panel.decision = 0;
        firstFrame = 0;
        xdotool({"mousemove", midX, QString::number(int(main.height()) - 3), "mousemove_relative", "0", "2"});
        QTest::qWait(50);
        xdotool({"mousemove_relative", "0", "6", "mousemove_relative", "0", "6"});
        QElapsedTimer wait;
        wait.start();
        while ((!panel.decision || !firstFrame) && wait.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        if (!panel.decision || !firstFrame) {
            std::fprintf(stderr, "reveal: round %d showed no panel\n", round);
            continue;
        }
        // The push is the last raw event before the decision.
        toDecision.push_back((panel.decision - monitor.lastEvent) / 1e6);
        toFrame.push_back((firstFrame - panel.decision) / 1e6);
    }
    std::printf("reveal: %zu pushes; median %.3f ms from the push's raw event to the reveal decision, "
                "median %.1f ms from the decision to the panel's first frame (target 16 ms)\n",
                toDecision.size(), median(toDecision), median(toFrame));
    return toDecision.empty() ? 1 : 0;
}
