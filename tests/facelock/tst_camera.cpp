// The face camera's pipeline with a scripted source and analyzer on the real video thread, and the
// real sources of the camera's library: the system's camera (none here) and a video file made with
// GStreamer.
#include "facelock/FaceAnalyzer.h"
#include "facelock/FaceAnalyzerLibrary.h"
#include "facelock/FaceCamera.h"
#include "facelock/FaceCameraLibrary.h"
#include "facelock/FileFrameSource.h"
#include "support/FacePhotos.h"
#include "support/FakeEnergyEvents.h"
#include "support/Slowdown.h"

#include <QSignalSpy>
#include <QTest>

#include <QProcess>
#include <QSemaphore>

#include <cerrno>

using namespace zarn;
using namespace zarn::test;
using Issue = FaceReading::Issue;
using Capture = LibraryFrameSource::Capture;

Q_DECLARE_METATYPE(zarn::FaceCameraAuthorization)
Q_DECLARE_METATYPE(zarn::LibraryFrameSource::Capture)

namespace {

// A session the test drives: configuration succeeds or fails as told, and a start is answered at
// once or when the test says.
class ScriptedSource final : public FaceFrameSource {
public:
    FaceCameraAuthorization access = FaceCameraAuthorization::Authorized;
    bool deviceListed = true;
    bool answerAtOnce = true;
    int configures = 0, builds = 0, starts = 0, stops = 0, teardowns = 0;

    FaceCameraAuthorization authorization() const override { return access; }
    bool configure() override
    {
        ++configures;
        if (!deviceListed) {
            m_built = false;
            return false;
        }
        if (!m_built) {
            m_built = true;
            ++builds;
        }
        return true;
    }
    QString problem() const override { return QStringLiteral("aucune caméra détectée"); }
    bool isRunning() const override { return m_running; }
    void startRunning() override
    {
        ++starts;
        if (answerAtOnce)
            answer(true);
    }
    void answer(bool running)
    {
        m_running = running;
        emit started(running);
    }
    void stopRunning() override
    {
        ++stops;
        m_running = false;
    }
    void tearDown() override
    {
        ++teardowns;
        m_running = false;
        m_built = false;
    }
    // A frame whose first pixel carries its number, at the given media time.
    void push(int number, double mediaTime)
    {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(qRgb(number, 0, 0));
        emit frameArrived(FaceFrame{{}, image, mediaTime});
    }

private:
    bool m_built = false;
    bool m_running = false;
};

// What the scripted analyzer saw, shared with the test.
struct AnalyzerLog {
    std::mutex mutex;
    std::vector<int> frames;
    std::vector<FaceQualityGates> gates;
    int made = 0, warmed = 0, dropped = 0;
    bool droppedOnMainThread = false;
    std::optional<QSemaphore*> entered, release; // set to hold each analysis until released
    QSemaphore* loaded = nullptr; // set to hold the making of the analyzer (its model loading) until released
    QString unmade;               // set to fail the making of the analyzer with this reason
};

// Answers each frame with a reading whose direction carries the frame's number.
class ScriptedAnalyzer final : public FaceFrameAnalyzer {
public:
    explicit ScriptedAnalyzer(std::shared_ptr<AnalyzerLog> log) : m_log(std::move(log)) {}
    ~ScriptedAnalyzer() override
    {
        std::lock_guard lock(m_log->mutex);
        ++m_log->dropped;
        m_log->droppedOnMainThread = QThread::currentThread() == qApp->thread();
    }
    void warmUp() override
    {
        std::lock_guard lock(m_log->mutex);
        ++m_log->warmed;
    }
    FaceReading analyze(const QImage& frame, const FaceQualityGates& gates) override
    {
        const int number = qRed(frame.pixel(0, 0));
        if (m_log->entered) {
            (*m_log->entered)->release();
            (*m_log->release)->acquire();
        }
        std::lock_guard lock(m_log->mutex);
        m_log->frames.push_back(number);
        m_log->gates.push_back(gates);
        return FaceReading{std::nullopt, FaceVector{double(number), 0}, std::nullopt, 0};
    }

private:
    std::shared_ptr<AnalyzerLog> m_log;
};

// What a start and its readings delivered to the main thread.
struct Delivered {
    std::vector<FaceCameraStart> starts;
    std::vector<int> readings;
    std::vector<double> analysisTimes;

    std::function<void(const FaceCameraStart&)> onStart() { return [this](const FaceCameraStart& r) { starts.push_back(r); }; }
    std::function<void(const FaceReading&)> onReading()
    {
        return [this](const FaceReading& r) {
            readings.push_back(int(r.direction ? r.direction->x : -1));
            analysisTimes.push_back(r.analysisTime);
        };
    }
};

// Lets queued main-thread work and the video queue finish.
void settle(FaceCamera& camera)
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        camera.drainVideoQueue();
        QCoreApplication::processEvents();
    }
}

// A file named like a library that holds none, in dir.
QString writeGarbageLibrary(const QTemporaryDir& dir)
{
    QFile garbage(dir.filePath(QStringLiteral("garbage.so")));
    if (garbage.open(QIODevice::WriteOnly))
        garbage.write("not an ELF file\n");
    return garbage.fileName();
}

} // namespace

class TestFaceCamera : public QObject {
    Q_OBJECT

    ScriptedSource* m_source = nullptr;
    std::shared_ptr<AnalyzerLog> m_log;
    FakeEnergyEvents m_energy;
    QString m_modelProblem;

    std::unique_ptr<FaceCamera> makeCamera()
    {
        auto source = std::make_unique<ScriptedSource>();
        m_source = source.get();
        m_log = std::make_shared<AnalyzerLog>();
        auto log = m_log;
        return std::make_unique<FaceCamera>(
            std::move(source), &m_energy,
            [log]() -> std::expected<std::unique_ptr<FaceFrameAnalyzer>, QString> {
                if (log->loaded)
                    log->loaded->acquire();
                if (!log->unmade.isEmpty())
                    return std::unexpected(log->unmade);
                {
                    std::lock_guard lock(log->mutex);
                    ++log->made;
                }
                return std::make_unique<ScriptedAnalyzer>(log);
            },
            [this] { return m_modelProblem; });
    }

private slots:
    void init()
    {
        m_energy.lowPower = false;
        m_modelProblem.clear();
    }

    void deniedBeforeStartReturns_data()
    {
        QTest::addColumn<FaceCameraAuthorization>("access");
        QTest::newRow("denied") << FaceCameraAuthorization::Denied;
        QTest::newRow("restricted") << FaceCameraAuthorization::Restricted;
        QTest::newRow("not determined") << FaceCameraAuthorization::NotDetermined;
    }
    void deniedBeforeStartReturns()
    {
        QFETCH(FaceCameraAuthorization, access);
        auto camera = makeCamera();
        m_source->access = access;
        Delivered got;
        camera->start(false, got.onStart(), got.onReading());
        QCOMPARE(got.starts.size(), size_t(1));
        QCOMPARE(got.starts[0].error().error, FaceCameraError::Denied);
        QCOMPARE(camera->generation(), 0);
        settle(*camera);
        QCOMPARE(m_source->configures, 0);
        QCOMPARE(m_log->made, 0);
        QCOMPARE(got.starts.size(), size_t(1));
    }

    void startDeliversReadingsWithTheGatesOfItsKind()
    {
        auto camera = makeCamera();
        Delivered got;
        // Frames before any start are nobody's.
        m_source->push(1, 0.5);
        camera->start(true, got.onStart(), got.onReading());
        // The report comes from the event loop, not from inside start.
        QVERIFY(got.starts.empty());
        QCOMPARE(camera->previewSession(), nullptr);
        settle(*camera);
        QCOMPARE(got.starts.size(), size_t(1));
        QVERIFY(got.starts[0].has_value());
        QVERIFY(camera->previewSession() != nullptr);
        QCOMPARE(m_log->warmed, 1);
        for (int n = 2; n <= 4; ++n) {
            m_source->push(n, n * 0.01);
            settle(*camera);
        }
        QCOMPARE(got.readings, (std::vector<int>{2, 3, 4}));
        QCOMPARE(m_log->gates.front(), FaceQualityGates::enrollment());
        for (double t : got.analysisTimes)
            QVERIFY(t >= 0);
        camera->stop();
        QCOMPARE(camera->previewSession(), nullptr);
        QCOMPARE(m_source->stops, 1);
        // The session stays built: the next start only starts it, with the scan's gates.
        camera->start(false, got.onStart(), got.onReading());
        settle(*camera);
        m_source->push(5, 1);
        settle(*camera);
        QCOMPARE(m_source->builds, 1);
        QCOMPARE(m_log->made, 1);
        QCOMPARE(m_log->warmed, 1);
        QCOMPARE(m_log->gates.back(), FaceQualityGates::scan());
        QCOMPARE(got.readings.back(), 5);
    }

    void stopRightAfterStartStartsNothing()
    {
        auto camera = makeCamera();
        Delivered got;
        camera->start(false, got.onStart(), got.onReading());
        camera->stop();
        m_source->push(1, 1);
        settle(*camera);
        QVERIFY(got.starts.empty());
        QVERIFY(got.readings.empty());
        QCOMPARE(m_source->starts, 0);
        QCOMPARE(camera->generation(), 2);
    }

    // A stop that overtakes a session still starting: once it runs, it is stopped again, and
    // nobody hears of it.
    void stopWhileStartingStopsAgain()
    {
        auto camera = makeCamera();
        m_source->answerAtOnce = false;
        Delivered got;
        camera->start(false, got.onStart(), got.onReading());
        settle(*camera);
        QCOMPARE(m_source->starts, 1);
        camera->stop();
        m_source->answer(true);
        settle(*camera);
        QVERIFY(!m_source->isRunning());
        QVERIFY(got.starts.empty());
    }

    void onlyTheSecondOfTwoStartsIsHeard()
    {
        auto camera = makeCamera();
        m_source->answerAtOnce = false;
        Delivered first, second;
        camera->start(false, first.onStart(), first.onReading());
        settle(*camera);
        camera->start(false, second.onStart(), second.onReading());
        settle(*camera);
        m_source->answer(true);
        settle(*camera);
        m_source->push(7, 1);
        settle(*camera);
        QVERIFY(first.starts.empty());
        QVERIFY(first.readings.empty());
        QCOMPARE(second.starts.size(), size_t(1));
        QVERIFY(second.starts[0].has_value());
        QCOMPARE(second.readings, std::vector<int>{7});
        QVERIFY(m_source->isRunning());
    }

    // A reading being made when stop comes is dropped on arrival; frames that come while an
    // analysis runs are dropped, not queued.
    void readingInFlightAtStopIsDropped()
    {
        auto camera = makeCamera();
        Delivered got;
        camera->start(false, got.onStart(), got.onReading());
        settle(*camera);
        QSemaphore entered, release;
        m_log->entered = &entered;
        m_log->release = &release;
        m_source->push(1, 1);
        QVERIFY(entered.tryAcquire(1, 5000));
        m_source->push(2, 1.1); // analysis busy: shed
        camera->stop();
        release.release();
        settle(*camera);
        QVERIFY(got.readings.empty());
        QCOMPARE(m_log->frames, std::vector<int>{1});
        m_log->entered.reset();
    }

    // In low-power mode, read at start, frames closer than 1/15 s of media time to the last
    // analysed one are skipped; switching the mode during a capture changes nothing until the
    // next start.
    void lowPowerThrottlesByMediaTime()
    {
        auto camera = makeCamera();
        m_energy.lowPower = true;
        Delivered got;
        camera->start(false, got.onStart(), got.onReading());
        settle(*camera);
        m_energy.lowPower = false;
        const double times[] = {1.00, 1.03, 1.07, 1.10, 1.14, 1.20};
        for (int i = 0; i < 6; ++i) {
            m_source->push(i, times[i]);
            settle(*camera);
        }
        QCOMPARE(got.readings, (std::vector<int>{0, 2, 4}));
        camera->stop();
        got.readings.clear();
        camera->start(false, got.onStart(), got.onReading());
        settle(*camera);
        for (int i = 0; i < 6; ++i) {
            m_source->push(i, 2 + times[i]);
            settle(*camera);
        }
        QCOMPARE(got.readings.size(), size_t(6));
    }

    void vanishedDeviceMakesTheNextStartUnavailable()
    {
        auto camera = makeCamera();
        Delivered got;
        camera->start(false, got.onStart(), got.onReading());
        settle(*camera);
        camera->stop();
        m_source->deviceListed = false;
        camera->start(false, got.onStart(), got.onReading());
        settle(*camera);
        QCOMPARE(got.starts.size(), size_t(2));
        QCOMPARE(got.starts[1], FaceCameraStart(std::unexpected(FaceCameraFailure{
                                     FaceCameraError::Unavailable, QStringLiteral("aucune caméra détectée")})));
        QCOMPARE(camera->previewSession(), nullptr);
        // Plugged in again: a new session is built.
        m_source->deviceListed = true;
        camera->start(false, got.onStart(), got.onReading());
        settle(*camera);
        QVERIFY(got.starts[2].has_value());
        QCOMPARE(m_source->builds, 2);
    }

    void missingModelSaysWhy()
    {
        auto camera = makeCamera();
        m_modelProblem = QStringLiteral("modèle introuvable");
        Delivered got;
        camera->start(false, got.onStart(), got.onReading());
        settle(*camera);
        QCOMPARE(got.starts.size(), size_t(1));
        QCOMPARE(got.starts[0].error(), (FaceCameraFailure{FaceCameraError::Unavailable, QStringLiteral("modèle introuvable")}));
        QCOMPARE(m_source->starts, 0);
    }

    // The camera used to answer a start as soon as the source ran, while the landmark model was
    // still loading: the scan's time went by with no frame analysed, and it ended with no face.
    void startAnswersOnceTheAnalyzerIsMade()
    {
        auto camera = makeCamera();
        QSemaphore loaded;
        m_log->loaded = &loaded;
        camera->prepareAnalyzer();
        QVERIFY(camera->isPreparingAnalyzer());
        Delivered got;
        camera->start(false, got.onStart(), got.onReading());
        QTRY_COMPARE(m_source->starts, 1);
        m_source->push(1, 0.1);
        QTest::qWait(50);
        QVERIFY(got.starts.empty());
        QVERIFY(got.readings.empty());
        QVERIFY(camera->isPreparingAnalyzer());
        loaded.release(2); // the prepare's making, and the start's (which finds it made)
        settle(*camera);
        QCOMPARE(got.starts.size(), size_t(1));
        QVERIFY(got.starts[0].has_value());
        QVERIFY(!camera->isPreparingAnalyzer());
        m_source->push(2, 0.2);
        settle(*camera);
        QCOMPARE(got.readings.back(), 2);
    }

    // An analyzer that cannot be made (a model that does not load) used to leave the camera
    // running with nothing to analyse; the start now says why.
    void anAnalyzerThatCannotBeMadeSaysWhy()
    {
        auto camera = makeCamera();
        m_log->unmade = QStringLiteral("modèle illisible");
        Delivered got;
        camera->start(true, got.onStart(), got.onReading());
        settle(*camera);
        QCOMPARE(got.starts.size(), size_t(1));
        QCOMPARE(got.starts[0].error(), (FaceCameraFailure{FaceCameraError::Unavailable, QStringLiteral("modèle illisible")}));
        QVERIFY(!camera->isPreparingAnalyzer());
    }

    // A prewarmed camera has its analyzer ready before the first start, which then makes none: a
    // first scan must not spend its time limit on loading the model.
    void prewarmMakesTheAnalyzerBeforeTheFirstStart()
    {
        auto camera = makeCamera();
        camera->prewarm();
        settle(*camera);
        QCOMPARE(m_source->builds, 1);
        QCOMPARE(m_log->made, 1);
        QCOMPARE(m_log->warmed, 1);
        Delivered got;
        camera->start(false, got.onStart(), got.onReading());
        settle(*camera);
        m_source->push(1, 0.1);
        settle(*camera);
        QCOMPARE(got.readings, std::vector<int>{1});
        QCOMPARE(m_log->made, 1);
        QCOMPARE(m_log->warmed, 1);
    }

    void shutdownDropsTheAnalyzerOnItsThread()
    {
        auto camera = makeCamera();
        camera->prepareAnalyzer();
        camera->prewarm();
        settle(*camera);
        QCOMPARE(m_log->made, 1);
        QCOMPARE(m_log->warmed, 1);
        QCOMPARE(m_source->builds, 1);
        camera->shutdown();
        settle(*camera);
        QCOMPARE(m_log->dropped, 1);
        QVERIFY(!m_log->droppedOnMainThread);
        QCOMPARE(m_source->teardowns, 1);
        const int generation = camera->generation();
        camera->prepareAnalyzer();
        settle(*camera);
        QCOMPARE(m_log->made, 2);
        QCOMPARE(camera->generation(), generation);
    }

    void authorizationFromTheDeviceNodes_data()
    {
        QTest::addColumn<std::vector<int>>("errors");
        QTest::addColumn<FaceCameraAuthorization>("access");
        QTest::newRow("no node") << std::vector<int>{} << FaceCameraAuthorization::Authorized;
        QTest::newRow("one opens") << std::vector<int>{EACCES, 0} << FaceCameraAuthorization::Authorized;
        QTest::newRow("all refused") << std::vector<int>{EACCES, EPERM} << FaceCameraAuthorization::Denied;
        QTest::newRow("busy is no refusal") << std::vector<int>{EBUSY} << FaceCameraAuthorization::Authorized;
    }
    void authorizationFromTheDeviceNodes()
    {
        QFETCH(std::vector<int>, errors);
        QFETCH(FaceCameraAuthorization, access);
        QCOMPARE(cameraAuthorizationFromOpenErrors(errors), access);
    }

    // The analyzer's library, opened on first use: what cannot be opened says why, and what it makes
    // reads a face exactly as the analysis linked in does, so profiles enrolled by one match the other.
    void analyzerLibrary_data()
    {
        QTest::addColumn<QString>("library");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("error"); // the error's start; empty when an analyzer is made
        const QString real = faceAnalyzerLibrary::defaultPath();
        QTest::newRow("no library") << QStringLiteral("gone.so") << FaceAnalyzer::defaultModelPath()
                                    << QStringLiteral("module d'analyse introuvable");
        QTest::newRow("not a library") << QStringLiteral("garbage.so") << FaceAnalyzer::defaultModelPath()
                                       << QStringLiteral("module d'analyse illisible : ");
        QTest::newRow("no model") << real << QStringLiteral("gone.dat") << QStringLiteral("modèle introuvable");
        QTest::newRow("damaged model") << real << QStringLiteral("garbage.so") << QStringLiteral("modèle illisible");
        QTest::newRow("library and model") << real << FaceAnalyzer::defaultModelPath() << QString();
    }
    void analyzerLibrary()
    {
        QFETCH(QString, library);
        QFETCH(QString, model);
        QFETCH(QString, error);
        QTemporaryDir dir;
        QVERIFY(QFileInfo(writeGarbageLibrary(dir)).size() > 0);
        const auto inDir = [&](const QString& name) { return QFileInfo(name).isAbsolute() ? name : dir.filePath(name); };

        // Checked without opening: only a missing file is known before the loader tries.
        QCOMPARE(faceAnalyzerLibrary::problem(inDir(library)).isEmpty(), QFileInfo::exists(inDir(library)));
        auto made = faceAnalyzerLibrary::makeAnalyzer(inDir(library), inDir(model));
        if (!error.isEmpty()) {
            QVERIFY(!made);
            QVERIFY2(made.error().startsWith(error), qPrintable(made.error()));
            return;
        }
        QVERIFY2(made.has_value(), qPrintable(made ? QString() : made.error()));
        auto linked = FaceAnalyzer::create();
        QVERIFY(linked.has_value());
        const QImage frame = photoFrame(loadPhoto(graceHopperPhotoPath()), 1.0);
        const FaceReading loaded = (*made)->analyze(frame, FaceQualityGates::scan());
        QVERIFY(loaded.signature.has_value());
        QCOMPARE(loaded.signature, (*linked)->analyze(frame, FaceQualityGates::scan()).signature);
    }

    // The camera's library, opened on first need: a source whose library can't be opened never runs,
    // and says why.
    void unopenableCameraLibraryNeverRuns_data()
    {
        QTest::addColumn<QString>("library");
        QTest::addColumn<Capture>("capture");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<bool>("loaderSays"); // whether the loader's own text follows the problem
        const QString broken = QStringLiteral("module de la caméra illisible");
        QTest::newRow("missing") << QStringLiteral("gone.so") << Capture::Camera
                                 << QStringLiteral("module de la caméra introuvable") << false;
        QTest::newRow("not a library") << QStringLiteral("garbage.so") << Capture::File << broken << true;
        // Another library of the application, without the camera's entry.
        QTest::newRow("no entry") << faceAnalyzerLibrary::defaultPath() << Capture::CameraElseFile << broken << true;
    }
    void unopenableCameraLibraryNeverRuns()
    {
        QFETCH(QString, library);
        QFETCH(Capture, capture);
        QFETCH(QString, problem);
        QFETCH(bool, loaderSays);
        QTemporaryDir dir;
        QVERIFY(QFileInfo(writeGarbageLibrary(dir)).size() > 0);
        const QString still = dir.filePath(QStringLiteral("grey.png"));
        QVERIFY(greyFrame(90, QSize(64, 48)).save(still));

        LibraryFrameSource source(capture, still, QFileInfo(library).isAbsolute() ? library : dir.filePath(library));
        int frames = 0;
        connect(&source, &FaceFrameSource::frameArrived, this, [&] { ++frames; });
        QSignalSpy started(&source, &FaceFrameSource::started);
        QVERIFY(!source.configure());
        const QString said = source.problem();
        if (loaderSays)
            QVERIFY2(said.startsWith(problem + QStringLiteral(" : ")) && said.size() > problem.size() + 3, qPrintable(said));
        else
            QCOMPARE(said, problem);
        source.startRunning();
        QVERIFY(started.isEmpty());
        QTRY_COMPARE(started.size(), 1);
        QCOMPARE(started[0][0].toBool(), false);
        QVERIFY(!source.isRunning());
        QVERIFY(!source.configure());
        QCOMPARE(source.problem(), said);
        source.stopRunning();
        source.tearDown();
        QTest::qWait(100);
        QCOMPARE(frames, 0);
        QCOMPARE(started.size(), 1);
    }

    // A video device that refuses this account says so, with the way to access, whatever the
    // capture itself said; only every device refusing counts as access denied.
    void aRefusedDeviceSaysHowToGetAccess()
    {
        LibraryFrameSource source(Capture::Camera, {}, QStringLiteral("/nowhere/gone.so"));
        source.setNodeProbe([] { return std::vector<int>{EACCES, 0}; });
        QCOMPARE(source.authorization(), FaceCameraAuthorization::Authorized);
        QVERIFY(!source.configure());
        QVERIFY2(source.problem().contains(QStringLiteral("« video »")), qPrintable(source.problem()));
        source.setNodeProbe([] { return std::vector<int>{0}; });
        QCOMPARE(source.problem(), QStringLiteral("module de la caméra introuvable"));
    }

    // This machine has no camera: the application's source says so, whatever Qt might feed its sink.
    void cameraSourceWithoutDeviceIsUnavailable()
    {
        const auto library = faceCameraLibrary::open(faceCameraLibrary::defaultPath());
        QVERIFY2(library.has_value(), qPrintable(library ? QString() : library.error()));
        if ((*library)->hasCamera())
            QSKIP("this machine has a camera");
        qunsetenv("ZARN_FACE_CAMERA");
        auto source = makeFaceFrameSource();
        QVERIFY(!source->configure());
        QCOMPARE(source->problem(), QStringLiteral("aucune caméra détectée"));
        FaceCamera camera(std::move(source), nullptr, [] { return std::expected<std::unique_ptr<FaceFrameAnalyzer>, QString>(std::unexpected(QStringLiteral("none"))); }, {});
        int frames = 0;
        connect(camera.source(), &FaceFrameSource::frameArrived, this, [&] { ++frames; });
        Delivered got;
        camera.start(false, got.onStart(), got.onReading());
        QTRY_COMPARE(got.starts.size(), size_t(1));
        QCOMPARE(got.starts[0].error().error, FaceCameraError::Unavailable);
        QCOMPARE(got.starts[0].error().reason, QStringLiteral("aucune caméra détectée"));
        QTest::qWait(300);
        QCOMPARE(frames, 0);
        QVERIFY(got.readings.empty());
    }

    // A short Theora video of a real face, made with GStreamer, read through Qt Multimedia in the
    // camera's library and analysed by dlib: readings with a face arrive, from frames that come
    // unconverted. A missing file says so.
    void fileSourceGivesReadingsWithAFace()
    {
        QTemporaryDir dir;
        const QString still = dir.filePath(QStringLiteral("face.png"));
        const QString video = dir.filePath(QStringLiteral("face.ogv"));
        QVERIFY(photoFrame(loadPhoto(graceHopperPhotoPath()), 1.0).save(still));
        const QString failed = runGstLaunch({QStringLiteral("filesrc"), QStringLiteral("location=") + still, QStringLiteral("!"),
                                       QStringLiteral("pngdec"), QStringLiteral("!"), QStringLiteral("imagefreeze"),
                                       QStringLiteral("num-buffers=20"), QStringLiteral("!"),
                                       QStringLiteral("video/x-raw,framerate=10/1"), QStringLiteral("!"),
                                       QStringLiteral("videoconvert"), QStringLiteral("!"), QStringLiteral("theoraenc"),
                                       QStringLiteral("!"), QStringLiteral("oggmux"), QStringLiteral("!"),
                                       QStringLiteral("filesink"), QStringLiteral("location=") + video});
        QVERIFY2(failed.isEmpty(), qPrintable(failed));

        FaceCamera camera(std::make_unique<FileFrameSource>(video), nullptr);
        std::optional<FaceFrame> first; // one only: frames hold the decoder's buffers
        connect(camera.source(), &FaceFrameSource::frameArrived, this, [&](const FaceFrame& f) {
            if (!first)
                first = f;
        });
        std::vector<FaceReading> readings;
        std::vector<FaceCameraStart> starts;
        camera.start(false, [&](const FaceCameraStart& r) { starts.push_back(r); },
                     [&](const FaceReading& r) { readings.push_back(r); });
        QTRY_COMPARE_WITH_TIMEOUT(starts.size(), size_t(1), 30000 * kSlower);
        QVERIFY(starts[0].has_value());
        QTRY_VERIFY_WITH_TIMEOUT(std::any_of(readings.begin(), readings.end(),
                                             [](const FaceReading& r) { return !r.issue && r.signature; }),
                                 15000 * kSlower);
        QVERIFY(camera.previewSession() != nullptr);
        QVERIFY(first.has_value());
        QVERIFY(first->captured && first->image.isNull());
        QCOMPARE(first->toImage().size(), QImage(still).size());
        first.reset();
        camera.stop();
        QCoreApplication::processEvents();
        const size_t seen = readings.size();
        QTest::qWait(300);
        QCOMPARE(readings.size(), seen);

        // A file without pictures (sound only) and a file that isn't there: the start says why.
        const QString sound = dir.filePath(QStringLiteral("tone.ogg"));
        const QString noSound = runGstLaunch({QStringLiteral("audiotestsrc"), QStringLiteral("num-buffers=20"), QStringLiteral("!"),
                                        QStringLiteral("vorbisenc"), QStringLiteral("!"), QStringLiteral("oggmux"),
                                        QStringLiteral("!"), QStringLiteral("filesink"), QStringLiteral("location=") + sound});
        QVERIFY2(noSound.isEmpty(), qPrintable(noSound));
        FaceCamera silent(std::make_unique<FileFrameSource>(sound), nullptr);
        starts.clear();
        silent.start(false, [&](const FaceCameraStart& r) { starts.push_back(r); }, [](const FaceReading&) {});
        QTRY_COMPARE_WITH_TIMEOUT(starts.size(), size_t(1), 30000 * kSlower);
        QVERIFY(!starts[0].has_value());
        QCOMPARE(starts[0].error().error, FaceCameraError::Unavailable);

        FaceCamera missing(std::make_unique<FileFrameSource>(dir.filePath(QStringLiteral("gone.ogv"))), nullptr);
        starts.clear();
        missing.start(false, [&](const FaceCameraStart& r) { starts.push_back(r); }, [](const FaceReading&) {});
        QTRY_COMPARE(starts.size(), size_t(1));
        QVERIFY(!starts[0].has_value());
        QVERIFY(starts[0].error().reason.startsWith(QStringLiteral("fichier introuvable")));
    }

    // A video shorter than a head's turn plays round and round for as long as the capture runs,
    // its frames' times rising across the loops. The player's own loop, a seek from inside its end
    // of stream, was seen to leave the stream ended for good on a busy machine: the enrolment then
    // waited for frames that no longer came.
    void aShortVideoKeepsComingRound()
    {
        QTemporaryDir dir;
        const QString still = dir.filePath(QStringLiteral("face.png"));
        const QString video = dir.filePath(QStringLiteral("short.ogv"));
        QVERIFY(greyFrame(120, QSize(64, 48)).save(still));
        const QString failed = runGstLaunch({QStringLiteral("filesrc"), QStringLiteral("location=") + still, QStringLiteral("!"),
                                       QStringLiteral("pngdec"), QStringLiteral("!"), QStringLiteral("imagefreeze"),
                                       QStringLiteral("num-buffers=4"), QStringLiteral("!"),
                                       QStringLiteral("video/x-raw,framerate=20/1"), QStringLiteral("!"),
                                       QStringLiteral("videoconvert"), QStringLiteral("!"), QStringLiteral("theoraenc"),
                                       QStringLiteral("!"), QStringLiteral("oggmux"), QStringLiteral("!"),
                                       QStringLiteral("filesink"), QStringLiteral("location=") + video});
        QVERIFY2(failed.isEmpty(), qPrintable(failed));

        FileFrameSource source(video);
        double last = -1;
        bool rising = true;
        int frames = 0;
        connect(&source, &FaceFrameSource::frameArrived, this, [&](const FaceFrame& f) {
            rising = rising && f.mediaTime > last;
            last = f.mediaTime;
            ++frames;
        });
        QVERIFY(source.configure());
        QSignalSpy started(&source, &FaceFrameSource::started);
        source.startRunning();
        QTRY_COMPARE_WITH_TIMEOUT(started.size(), 1, 10000 * kSlower);
        QCOMPARE(started[0][0].toBool(), true);
        // Twenty-five loops of a fifth of a second.
        QTRY_VERIFY2_WITH_TIMEOUT(frames >= 100, qPrintable(QStringLiteral("%1 frames, the last at %2 s").arg(frames).arg(last)),
                                  20000 * kSlower);
        QVERIFY(rising);
        QVERIFY2(last >= 3.0, qPrintable(QString::number(last)));
        source.stopRunning();
    }

    // A still image is repeated at 30 frames a second with rising media times.
    void stillImageRepeats()
    {
        QTemporaryDir dir;
        const QString still = dir.filePath(QStringLiteral("grey.png"));
        QVERIFY(greyFrame(90, QSize(64, 48)).save(still));
        FileFrameSource source(still);
        std::vector<double> times;
        connect(&source, &FaceFrameSource::frameArrived, this, [&](const FaceFrame& f) {
            QCOMPARE(f.toImage().size(), QSize(64, 48));
            times.push_back(f.mediaTime);
        });
        QVERIFY(source.configure());
        QSignalSpy started(&source, &FaceFrameSource::started);
        source.startRunning();
        QTRY_COMPARE(started.size(), 1);
        QCOMPARE(started[0][0].toBool(), true);
        QTRY_VERIFY(times.size() >= 3);
        QVERIFY(times[1] > times[0] && times[2] > times[1]);
        source.stopRunning();
    }
};

QTEST_MAIN(TestFaceCamera)
#include "tst_camera.moc"
