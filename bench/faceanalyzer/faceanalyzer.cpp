// The face analyzer's cost per 640 × 480 frame: detection, landmarks, crop and signature on two
// real faces and on noise; the model load and warm-up; the memory held after it.
// Targets: under 40 ms a frame, warm-up under 1.5 s.
#include "BenchFigures.h"
#include "facelock/FaceAnalyzer.h"
#include "support/FacePhotos.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

using namespace zarn;

namespace {

// The resident set of this process, in MB.
double residentMegabytes()
{
    // The kernel writes the line as a label, blanks, a number and a unit: "VmRSS: 153600 kB" loses
    // its six-character label, is trimmed and cut at the space, and 153600 / 1024 gives 150 MB.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    }
    // Without the file or the line the figure is 0, and the bench goes on.
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // The first argument sets the rounds per frame. Text that is not a number reads as 0 and is
    // raised to 1, so the medians always have a sample.
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 30;
    // Read before the analyzer exists, as the baseline for the figure after warm-up.
    const double before = residentMegabytes();

    QElapsedTimer timer;
    timer.start();
    auto made = FaceAnalyzer::create();
    if (!made) {
        std::fprintf(stderr, "no analyzer: %s\n", qPrintable(made.error()));
        return 1;
    }
    const double loadMs = double(timer.nsecsElapsed()) / 1e6;
    // Restarted so that load and warm-up are timed apart; their sum is what the target is held
    // against. Warming up here also keeps that cost out of the first frame's times.
    timer.restart();
    (*made)->warmUp();
    const double warmMs = double(timer.nsecsElapsed()) / 1e6;
    std::printf("model load %.0f ms, warm-up %.0f ms, together %.0f ms (target under 1500 ms)\n", loadMs, warmMs,
                loadMs + warmMs);
    std::printf("memory after warm-up: %.0f MB resident (%.0f MB before the analyzer)\n", residentMegabytes(), before);

    // The frames are made ahead of the loop, so loading and scaling the photos is not timed.
    const struct {
        const char* name;
        QImage frame;
    } frames[] = {
        {"grace hopper", test::photoFrame(test::loadPhoto(test::graceHopperPhotoPath()), 1.0)},
        {"astronaut", test::photoFrame(test::loadPhoto(test::astronautPhotoPath()), 1.6, {0, 150})},
        {"noise", test::noiseFrame(3)},
    };
    for (const auto& [name, frame] : frames) {
        std::vector<double> times;
        // Outlives the loop: the result printed for a frame is that of its last round.
        FaceReading reading;
        for (int i = 0; i < rounds; ++i) {
            timer.restart();
            reading = (*made)->analyze(frame, FaceQualityGates::scan());
            times.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        std::printf("%-13s median %.1f ms, p90 %.1f ms a frame (target under 40 ms); %s\n", name, bench::median(times),
                    bench::percentile(times, 0.9), reading.signature ? "face signed" : "no face");
    }
    // Set against the figure after warm-up, this shows what analyzing the frames added to the
    // resident memory.
    std::printf("memory after the frames: %.0f MB resident\n", residentMegabytes());
    return 0;
}
