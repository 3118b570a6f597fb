// The edge indicator's equalizer: frames drawn per second by an indicator whose equalizer plays
// (target at most 30), by one frozen (reduced motion: none) and by one in a hidden window (none);
// and the time to build the keyframe tables (target under 5 ms).
#include "BenchFigures.h"
#include "notch/EdgeNotchPresentation.h"
#include "notch/Equalizer.h"
#include "notch/NotchViews.h"
#include "support/QmlFixture.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTest>

#include <cstdio>
#include <vector>

using namespace zarn;

namespace {

// Frames per second drawn by the indicator's equalizer over two seconds.
double framesPerSecond(bool reduceMotion, bool hidden)
{
    EdgeNotchPresentation notch;
    notch.setHasAppeared(true);
    notch.setReady(true);
    notch.setProgress(0.5);
    const QByteArray qml = QByteArray("import QtQuick\nimport Zarn.Notch\nEdgeNotchView { width: 360; height: 12; reduceMotion: ")
        + (reduceMotion ? "true" : "false") + " }\n";
    test::QmlFixture view(qml, {{QStringLiteral("presentation"), QVariant::fromValue(&notch)}});
    if (!view.isReady()) {
        std::fprintf(stderr, "%s\n", view.errors());
        return -1;
    }
    auto* equalizer = view.find<NotchEqualizer>(QStringLiteral("equalizer"));
    if (!equalizer)
        return -1;
    QTest::qWait(500);
    if (hidden) {
        view.window().hide();
        QTest::qWait(100);
    }
    const qint64 before = equalizer->frames();
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 2000)
        QTest::qWait(50);
    return double(equalizer->frames() - before) * 1000.0 / double(timer.elapsed());
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    std::vector<double> builds;
    for (int i = 0; i < 20; ++i) {
        QElapsedTimer timer;
        timer.start();
        const auto six = equalizer::makeKeyframes(6);
        const auto twelve = equalizer::makeKeyframes(12);
        builds.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (six.glow.size() != twelve.glow.size())
            return 1;
    }
    std::printf("notch: keyframe tables (both sets), median %.2f ms, p95 %.2f ms (target < 5 ms)\n",
                bench::median(builds), bench::percentile(builds, 0.95));
    std::printf("notch: indicator equalizer playing: %.1f frames/s (target <= 30)\n", framesPerSecond(false, false));
    std::printf("notch: indicator equalizer frozen (reduced motion): %.1f frames/s (target 0)\n", framesPerSecond(true, false));
    std::printf("notch: indicator equalizer in a hidden window: %.1f frames/s (target 0)\n", framesPerSecond(false, true));
    return 0;
}
