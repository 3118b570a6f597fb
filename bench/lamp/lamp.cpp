// The main-thread cost of one keystroke flash: the keystroke handler, the light posted to the lamp
// queue and the 35 ms end scheduled on the real clock. The keyboards' writes take 2 ms each here,
// so a flash that waited on the LED would show it.
#include "BenchFigures.h"
#include "platform/Clock.h"
#include "platform/LampHardware.h"
#include "services/SignalLamp.h"
#include "support/FakeKeystrokes.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <thread>
#include <vector>

using namespace zarn;

namespace {

// Two keyboards with a Caps Lock LED whose every write takes 2 ms.
class SlowKeyboards final : public LedDevices {
public:
    QList<Keyboard> keyboards() const override
    {
        return {{QStringLiteral("/dev/input/event3"), true}, {QStringLiteral("/dev/input/event4"), true}};
    }
    std::expected<int, int> open(const QString&) override { return next++; }
    void close(int) override {}
    void write(int, bool) override { std::this_thread::sleep_for(std::chrono::milliseconds(2)); }
    void watch(std::function<void()>) override {}
    void unwatch() override {}
    int next = 3;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    SystemClock clock;
    SlowKeyboards keyboards;
    test::FakeKeystrokes* keys = nullptr;
    SignalLamp lamp(SignalLamp::Dependencies{
        .clock = clock,
        .makeHardware =
            [&] {
                return std::make_unique<KeyboardLEDLamp>(KeyboardLEDLamp::Dependencies{
                    .clock = clock, .devices = keyboards, .checkAccess = [] { return InputAccess::Granted; },
                    .log = [](const QString&) {}});
            },
        .makeKeystrokes =
            [&] {
                auto source = std::make_unique<test::FakeKeystrokes>();
                keys = source.get();
                return std::unique_ptr<KeystrokeSource>(std::move(source));
            },
        .observesSystem = false,
        .log = [](const QString&) {},
    });
    lamp.setEnabled(true);
    if (!keys || !keys->armed || !lamp.canLight()) {
        std::printf("lamp: not ready\n");
        return 1;
    }
    std::vector<double> lighting, following;
    QElapsedTimer timer;
    for (int i = 0; i < 2000; ++i) {
        lamp.setGlowing(false); // dark before the key: the flash lights and posts the write
        timer.start();
        keys->press();
        lighting.push_back(timer.nsecsElapsed() / 1000.0);
        timer.start();
        keys->press(); // a key during the flash: the end is rescheduled only
        following.push_back(timer.nsecsElapsed() / 1000.0);
        QCoreApplication::processEvents();
    }
    std::printf("lamp: main-thread cost of one keystroke flash, %zu keys (target under 20 µs)\n", lighting.size());
    std::printf("  lighting key:  median %.2f µs, p99 %.2f µs\n", bench::median(lighting),
                bench::percentile(lighting, 0.99));
    std::printf("  following key: median %.2f µs, p99 %.2f µs\n", bench::median(following),
                bench::percentile(following, 0.99));
    lamp.shutDown();
    return 0;
}
