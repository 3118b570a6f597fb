// The system monitor: one full sample of this machine, the main-thread cost of applying a reading
// to the store, and the timers the store leaves armed while nothing looks at it. Prints medians.
#include "BenchFigures.h"
#include "modules/system/MonitorProbe.h"
#include "modules/system/MonitorStore.h"
#include "platform/Clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace zarn;
using zarn::bench::median;

// Hands out one reading of this machine, already taken, so that only the store's work is timed.
class ReadySource final : public MonitorSource {
public:
    ReadySource(MonitorReading reading, const Clock& clock)
        : m_reading(std::move(reading))
        , m_clock(clock)
    {
    }
    QCoro::Task<MonitorReading> sample() override
    {
        MonitorReading reading = m_reading;
        reading.date = m_clock.wallNow();
        for (CPUTicks& ticks : reading.ticks)
            ticks.user += ++m_step, ticks.idle += m_step;
        co_return reading;
    }
    QCoro::Task<> suspend() override { co_return; }

private:
    MonitorReading m_reading;
    const Clock& m_clock;
    quint64 m_step = 0;
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    SystemClock systemClock;

    // One full sample, as the probe's queue takes it.
    MonitorSampler sampler(
        QStringLiteral("/"), systemClock, std::make_unique<UnavailableSmcTransport>());
    MonitorReading reading = sampler.sample();
    std::vector<double> samples;
    for (int run = 0; run < 300; ++run) {
        if (run % 5 == 0)
            sampler.suspend(); // every fifth sample reads the slow figures too, as after a pause
        QElapsedTimer timer;
        timer.start();
        reading = sampler.sample();
        samples.push_back(double(timer.nsecsElapsed()) / 1000.0);
    }
    std::printf("monitor: one sample of this machine: median %.1f µs (%lld processors, sensors %s, "
                "battery %s)\n",
        median(samples), qlonglong(reading.ticks.size()), reading.sensors ? "yes" : "none",
        reading.battery ? "yes" : "none");

    // Applying: each step of the loop on the main thread (snapshot, history, the next pause).
    ManualClock clock;
    clock.setWallTime(QDateTime::currentDateTimeUtc());
    MonitorStore store({.clock = clock, .source = std::make_unique<ReadySource>(reading, clock)});
    store.viewerAppeared(WidgetViewer::Card);
    store.setPanelOpen(true);
    clock.advance(500ms);
    clock.advance(120s); // a full minute of history
    std::vector<double> applies;
    for (int run = 0; run < 2000; ++run) {
        QElapsedTimer timer;
        timer.start();
        clock.advance(2s);
        applies.push_back(double(timer.nsecsElapsed()) / 1000.0);
    }
    std::printf(
        "monitor: applying a reading on the main thread: median %.2f µs (history of %lld points)\n",
        median(applies), qlonglong(store.history().size()));

    // Idle: nothing armed once the figures are forgotten, and nothing before the demand.
    store.setPanelOpen(false);
    clock.advance(10s);
    clock.advance(0s);
    MonitorStore idle(
        {.clock = systemClock, .source = std::make_unique<ReadySource>(reading, systemClock)});
    idle.setPanelOpen(true);
    idle.setPanelOpen(false);
    std::printf("monitor: timers armed while not wanted: %d after forgetting, %d never wanted\n",
        clock.pendingCount(), systemClock.pendingCount());
    return 0;
}
