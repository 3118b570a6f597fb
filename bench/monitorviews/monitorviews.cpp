// The monitor views: the cost of rebuilding the sparkline's path for a minute of history (31
// points), which happens on every frame while the curve slides, and the monitor page's first frame
// on a full snapshot, offscreen with the software renderer. Prints medians.
#include "BenchFigures.h"
#include "modules/system/MonitorModule.h"
#include "modules/system/MonitorProbe.h"
#include "modules/system/MonitorViewMath.h"
#include "support/QmlFixture.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

using namespace zarn;
using zarn::bench::median;

// A machine with every figure, its eight processors busy at a steady share.
class FullSource final : public MonitorSource {
public:
    explicit FullSource(const Clock& clock) : m_clock(clock) {}
    QCoro::Task<MonitorReading> sample() override
    {
        m_step += 1;
        MonitorReading reading;
        reading.date = m_clock.wallNow();
        for (int core = 0; core < 8; ++core) {
            reading.ticks.append({quint64(m_step * 40), 0, quint64(m_step * 60), 0});
            reading.coreKinds.append(core < 4 ? CoreKind::Performance : CoreKind::Efficiency);
        }
        reading.memory = MemoryUsage{17'179'869'184, 5'000'000'000, 1'800'000'000, 700'000'000, 3'000'000'000};
        reading.pressure = MemoryPressure::Normal;
        reading.swap = SwapUsage{300'000'000, 2'000'000'000};
        reading.sensors = SensorSummary{52, 68, 6};
        reading.battery = BatteryReading{72, BatteryReading::State::OnBattery};
        reading.disk = DiskUsage{245'000'000'000, 500'000'000'000};
        reading.uptime = 3 * 86400 + 5 * 3600;
        reading.fans = {1234};
        co_return reading;
    }
    QCoro::Task<> suspend() override { co_return; }

private:
    const Clock& m_clock;
    int m_step = 0;
};

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);

    // The path of 31 points, one every 2 s, at every frame of a slide.
    QList<monitorview::SparkSample> samples;
    for (int i = 0; i < 31; ++i)
        samples.append({double(i * 2), 0.5 + 0.4 * std::sin(i * 0.7)});
    const QRectF rect(0, 0, 186, 34);
    std::vector<double> paths;
    double sink = 0;
    for (int run = 0; run < 2000; ++run) {
        QElapsedTimer timer;
        timer.start();
        const QPainterPath line = monitorview::sparklinePath(samples, 60 + run % 60 / 30.0, 60, 0.75, false, rect);
        const QPainterPath area = monitorview::sparklinePath(samples, 60 + run % 60 / 30.0, 60, 0.75, true, rect);
        paths.push_back(timer.nsecsElapsed() / 1000.0);
        sink += line.elementCount() + area.elementCount();
    }
    std::printf("sparkline line and area paths, 31 points: %.2f µs (median of %zu)\n", median(paths), paths.size());

    // The page's first frame on a full snapshot.
    ManualClock clock;
    auto source = std::make_unique<FullSource>(clock);
    MonitorModule module(std::make_unique<MonitorStore>(MonitorStore::Dependencies{.clock = clock,
                                                                                   .source = std::move(source)}));
    module.store().viewerAppeared(WidgetViewer::Page);
    module.activate();
    for (int i = 0; i < 3; ++i) {
        clock.advance(MonitorStore::kPrimingDelay);
        QCoreApplication::processEvents();
    }
    // One engine and window, as in the panel: only the page's creation and its frame are timed.
    test::QmlFixture host(QByteArray("import QtQuick\nItem { width: 560; height: 300 }"));
    QQmlComponent component(&host.engine(), QUrl(QStringLiteral("qrc:/qt/qml/Zarn/System/MonitorPage.qml")));
    std::vector<double> frames;
    for (int run = 0; run < 30; ++run) {
        QElapsedTimer timer;
        timer.start();
        QObject* object = component.createWithInitialProperties({{"module", QVariant::fromValue(&module)}});
        auto* item = qobject_cast<QQuickItem*>(object);
        if (!item) {
            std::printf("the page did not load: %s\n", qPrintable(component.errorString()));
            return 1;
        }
        item->setParentItem(host.root());
        item->setSize({560, 300});
        const QImage frame = host.window().grabWindow();
        frames.push_back(timer.nsecsElapsed() / 1e6);
        sink += frame.width();
        delete item;
    }
    std::printf("monitor page, first frame with a full snapshot: %.1f ms (median of %zu; the first run %.1f ms)\n",
                median(frames), frames.size(), frames.front());
    return sink > 0 ? 0 : 1;
}
