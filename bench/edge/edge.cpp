// The cost of one raw pointer event through the edge trigger's reduction and the reveal
// coordinator's wake-up, and a check that nothing is armed while the pointer is away and the panel
// hidden.
#include "panel/EdgeTriggerController.h"
#include "panel/RevealCoordinator.h"
#include "platform/Clock.h"
#include "platform/Screens.h"
#include "support/TestDefaults.h"

#include <QGuiApplication>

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
class Panel final : public PanelPresenting {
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
    const bool ok = near < 2000 && far < 2000 && armed == 0;
    std::printf("edge: target under 2 µs per event and no timer when idle: %s\n", ok ? "met" : "missed");
    return ok ? 0 : 1;
}
