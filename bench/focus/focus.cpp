// The focus timer's wake-ups: a minute of a running 25-minute phase with only the progress report
// set (one wake per 2.5 s step: 24), with a visible view showing seconds (60), and with the screens
// asleep (none before the end); then the cost of one tick with a watcher and a second handler.
#include "BenchFigures.h"
#include "modules/focus/FocusTimer.h"
#include "support/FakeEnergyEvents.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QUuid>

#include <cstdio>
#include <vector>

using namespace zarn;

namespace {

// Wake-ups over the second minute of a fresh 25-minute phase.
quint64 wakesInAMinute(bool watcher, bool asleep)
{
    ManualClock clock;
    test::FakeEnergyEvents energy;
    FocusTimer timer(nullptr, clock, &energy);
    timer.onProgress = [](std::optional<double>) {};
    if (watcher)
        timer.addWatcher(QUuid::createUuid());
    timer.start();
    if (asleep)
        emit energy.screensDidSleep();
    clock.advance(60s);
    const quint64 before = timer.tickerWakes();
    clock.advance(60s);
    return timer.tickerWakes() - before;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    std::printf("focus: wake-ups in a minute of a 25-minute phase\n");
    std::printf("  progress only:       %llu (target 24)\n", static_cast<unsigned long long>(wakesInAMinute(false, false)));
    std::printf("  visible watcher:     %llu (target 60)\n", static_cast<unsigned long long>(wakesInAMinute(true, false)));
    std::printf("  screens asleep:      %llu (target 0)\n", static_cast<unsigned long long>(wakesInAMinute(true, true)));

    // One tick: a watcher's beat, a second handler and the progress check.
    ManualClock clock;
    FocusTimer timer(nullptr, clock);
    int seconds = 0;
    timer.onProgress = [](std::optional<double>) {};
    timer.addWatcher(QUuid::createUuid());
    timer.setSecondTick(QUuid::createUuid(), [&seconds] { ++seconds; });
    timer.start(10800);
    constexpr int kTicks = 20000;
    std::vector<double> runs;
    for (int run = 0; run < 15; ++run) {
        QElapsedTimer elapsed;
        elapsed.start();
        for (int i = 0; i < kTicks; ++i)
            timer.tick();
        runs.push_back(double(elapsed.nsecsElapsed()) / kTicks / 1000.0);
    }
    std::printf("focus: one tick %.3f µs median, %.3f µs p90 (target under 20 µs)\n", bench::median(runs),
                bench::percentile(runs, 0.9));
    return seconds > 0 ? 0 : 1;
}
