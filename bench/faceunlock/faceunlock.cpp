// The face unlock's speed with the still-image source and the real analyzer, over the controller
// the application runs: from the scan's first camera frame to `success`, and from a lock view's
// appearance (the panel revealed, the view counted, the pointer at rest) to `success`.
// Targets: under 0.3 s and under 0.6 s.
//
// Each round relocks the panel first (the shortest relock), so every round is a scan from the start
// with the camera configured and the analyzer loaded, as when the panel opens again after a while.
#include "BenchFigures.h"
#include "facelock/FaceAnalyzer.h"
#include "facelock/FaceCamera.h"
#include "facelock/FaceLockController.h"
#include "facelock/FaceLockSettings.h"
#include "facelock/FaceVault.h"
#include "facelock/FileFrameSource.h"
#include "platform/Clock.h"
#include "support/FacePhotos.h"
#include "support/TestDefaults.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

using namespace zarn;

namespace {

// The password is never asked for here; any ask is refused.
class RefusingGate final : public FacePasswordGate {
public:
    QCoro::Task<bool> authenticate(QString) override { co_return false; }
};

// Runs the event loop until `holds` or `timeoutMs` passes; answers whether it holds.
bool waitFor(const std::function<bool()>& holds, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!holds()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QEventLoop loop;
        QTimer::singleShot(1, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 15;

    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    // One profile from a few framings of the photo, and the camera's still of the same person.
    auto made = FaceAnalyzer::create();
    if (!made) {
        std::fprintf(stderr, "no analyzer: %s\n", qPrintable(made.error()));
        return 1;
    }
    const QImage photo = test::loadPhoto(test::graceHopperPhotoPath());
    FaceTemplate faceTemplate;
    faceTemplate.revision = FaceAnalyzer::kRevision;
    faceTemplate.createdAt = QDateTime::currentDateTimeUtc();
    for (const QImage& frame : {test::photoFrame(photo), test::photoFrame(photo, 1.0, {12, 6}), test::photoFrame(photo, 0.92),
                                test::photoFrame(photo, 1.05), test::photoFrame(photo, 1.0, {}, 5),
                                test::photoFrame(photo, 1.0, {}, -5)}) {
        const FaceReading reading = (*made)->analyze(frame, FaceQualityGates::enrollment());
        if (!reading.signature) {
            std::fprintf(stderr, "the photo gives no signature\n");
            return 1;
        }
        faceTemplate.signatures.push_back(*reading.signature);
    }
    made->reset();
    faceTemplate.threshold = FaceTemplate::matchThreshold(faceTemplate.signatures, FaceAnalyzer::kRevision);
    FaceProfileStore store;
    store.profiles.push_back(FaceProfile{.id = QUuid::createUuid(),
                                         .name = QStringLiteral("Visage 1"),
                                         .createdAt = faceTemplate.createdAt,
                                         .faceTemplate = faceTemplate});
    FaceVault vault(folder.filePath(QStringLiteral("FaceLock")));
    if (const auto saved = vault.save(store); !saved) {
        std::fprintf(stderr, "vault not saved: %s\n", qPrintable(saved.error()));
        return 1;
    }
    const QString still = folder.filePath(QStringLiteral("camera.png"));
    test::photoFrame(photo).save(still);

    SystemClock clock;
    test::TestDefaults defaults;
    // The lock on for the whole panel since an earlier session, relocking as soon as it may.
    FaceLockSettings settings;
    settings.isEnabled = true;
    settings.relockDelay = FaceRelockDelay::Immediately;
    FaceLockSettings::save(settings, *defaults);
    auto source = std::make_unique<FileFrameSource>(still);
    // When the running scan's first frame left the source.
    std::optional<qint64> firstFrameAt;
    QElapsedTimer clockOfFrames;
    clockOfFrames.start();
    QObject::connect(source.get(), &FaceFrameSource::frameArrived, [&] {
        if (!firstFrameAt)
            firstFrameAt = clockOfFrames.nsecsElapsed();
    });
    FaceCamera camera(std::move(source), nullptr);
    RefusingGate gate;
    FaceLockController controller(FaceLockController::Dependencies{
        .clock = clock,
        .defaults = *defaults,
        .vault = vault,
        .capture = camera,
        .password = gate,
        .pointer = [] { return QPointF(960, 1077); },
        .trace = [](const QString&) {},
    });
    if (!controller.isPanelLocked()) {
        std::fprintf(stderr, "the lock did not come on\n");
        return 1;
    }

    const auto phaseIs = [&](FaceLockPhaseKind kind) { return controller.phase().kind == kind; };
    // When the phase last became `success`, taken as it is sent.
    std::optional<qint64> successAt;
    QObject::connect(&controller, &FaceLockController::phaseChanged, [&] {
        if (!successAt && phaseIs(FaceLockPhaseKind::Success))
            successAt = clockOfFrames.nsecsElapsed();
    });
    std::vector<double> frameToSuccess, viewToSuccess;
    int failed = 0;
    // Round 0 is the first scan after the controller is made, while the analyzer's model may still be
    // loading; it is reported on its own.
    for (int round = 0; round <= rounds; ++round) {
        controller.setPanelRevealed(true);
        firstFrameAt.reset();
        successAt.reset();
        const qint64 shownAt = clockOfFrames.nsecsElapsed();
        controller.beginViewing();
        const bool succeeded = waitFor([&] { return phaseIs(FaceLockPhaseKind::Success) || phaseIs(FaceLockPhaseKind::Failure); }, 5000)
            && phaseIs(FaceLockPhaseKind::Success);
        if (round == 0) {
            if (succeeded && firstFrameAt && successAt)
                std::printf("first scan after start: view to success %.0f ms, first frame to success %.0f ms\n",
                            double(*successAt - shownAt) / 1e6, double(*successAt - *firstFrameAt) / 1e6);
            else
                std::printf("first scan after start: %s\n", controller.lastTrace() && controller.lastTrace()->outcome
                                                                  ? qPrintable(*controller.lastTrace()->outcome)
                                                                  : "no decision");
        } else if (succeeded && firstFrameAt && successAt) {
            viewToSuccess.push_back(double(*successAt - shownAt) / 1e6);
            frameToSuccess.push_back(double(*successAt - *firstFrameAt) / 1e6);
        } else {
            ++failed;
            std::fprintf(stderr, "round %d: %s\n", round,
                         controller.lastTrace() && controller.lastTrace()->outcome ? qPrintable(*controller.lastTrace()->outcome)
                                                                                   : "no decision");
        }
        // Hidden again, and locked once the relock has come.
        controller.endViewing();
        controller.setPanelRevealed(false);
        if (!waitFor([&] { return phaseIs(FaceLockPhaseKind::Locked); }, 5000)) {
            std::fprintf(stderr, "no relock after round %d\n", round);
            return 1;
        }
    }

    std::printf("%d rounds, %d without success\n", rounds, failed);
    std::printf("first camera frame to success: median %.0f ms, p90 %.0f ms, worst %.0f ms (target under 300 ms)\n",
                bench::median(frameToSuccess), bench::percentile(frameToSuccess, 0.9),
                bench::percentile(frameToSuccess, 1.0));
    std::printf("lock view shown to success:    median %.0f ms, p90 %.0f ms, worst %.0f ms (target under 600 ms)\n",
                bench::median(viewToSuccess), bench::percentile(viewToSuccess, 0.9), bench::percentile(viewToSuccess, 1.0));
    return failed ? 1 : 0;
}
