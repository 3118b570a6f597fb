#include "facelock/FaceCamera.h"

#include "facelock/FaceAnalyzer.h"
#include "facelock/FaceAnalyzerLibrary.h"
#include "platform/EnergyEvents.h"
#include "platform/SerialQueue.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace zarn {

namespace {

constexpr double kLowPowerInterval = 1.0 / 15;

QString cameraDeniedText() { return QCoreApplication::translate("FaceLock", "accès à la caméra refusé"); }

} // namespace

// Confined to the video queue, but for the factory, which never changes.
struct FaceCamera::Video {
    FaceCamera::AnalyzerFactory makeAnalyzer;
    std::unique_ptr<FaceFrameAnalyzer> analyzer;
    std::function<void(const FaceReading&)> deliver;
    FaceQualityGates gates = FaceQualityGates::scan();
    double interval = 0;
    double lastAnalysis = 0;
    // Why the last making of the analyzer failed; empty while there is one.
    QString problem;

    void ensureAnalyzer()
    {
        if (analyzer)
            return;
        auto made = makeAnalyzer();
        if (!made) {
            problem = made.error();
            qWarning("face camera: no analyzer: %s", qPrintable(made.error()));
            return;
        }
        problem.clear();
        analyzer = std::move(*made);
        analyzer->warmUp();
    }

    void analyse(const FaceFrame& frame)
    {
        if (!deliver || !analyzer)
            return;
        if (interval > 0) {
            if (frame.mediaTime - lastAnalysis < interval)
                return;
            lastAnalysis = frame.mediaTime;
        }
        const QImage image = frame.toImage();
        if (image.isNull())
            return;
        QElapsedTimer took;
        took.start();
        FaceReading reading = analyzer->analyze(image, gates);
        reading.analysisTime = double(took.nsecsElapsed()) / 1e9;
        deliver(reading);
    }
};

FaceCamera::FaceCamera(std::unique_ptr<FaceFrameSource> source, EnergyEvents* energy, QObject* parent)
    : FaceCamera(
          std::move(source), energy,
          [] {
              return faceAnalyzerLibrary::makeAnalyzer(faceAnalyzerLibrary::defaultPath(),
                                                       FaceAnalyzer::defaultModelPath());
          },
          [] {
              const QString model = FaceAnalyzer::modelProblem(FaceAnalyzer::defaultModelPath());
              return model.isEmpty() ? faceAnalyzerLibrary::problem(faceAnalyzerLibrary::defaultPath()) : model;
          },
          parent)
{
}

FaceCamera::FaceCamera(std::unique_ptr<FaceFrameSource> source, EnergyEvents* energy, AnalyzerFactory makeAnalyzer,
                       std::function<QString()> analyzerProblem, QObject* parent)
    : QObject(parent), m_source(std::move(source)), m_energy(energy), m_analyzerProblem(std::move(analyzerProblem)),
      m_video(std::make_shared<Video>()),
      m_videoQueue(std::make_unique<SerialQueue>(QStringLiteral("com.zarnplus.facelock.video")))
{
    qRegisterMetaType<zarn::FaceFrame>();
    m_video->makeAnalyzer = std::move(makeAnalyzer);
    m_source->setParent(nullptr);
    connect(m_source.get(), &FaceFrameSource::frameArrived, this, &FaceCamera::onFrame);
    connect(m_source.get(), &FaceFrameSource::frameArrived, &m_session, &FaceCameraSession::frameArrived);
}

FaceCamera::~FaceCamera()
{
    m_source->disconnect(this);
    m_source->tearDown();
    // The analyzer goes on its own thread, after the frame in hand; the queue then ends.
    m_videoQueue->post([video = m_video] {
        video->deliver = nullptr;
        video->analyzer.reset();
    });
    m_videoQueue.reset();
}

FaceCameraAuthorization FaceCamera::authorizationStatus() const { return m_source->authorization(); }

QCoro::Task<bool> FaceCamera::requestAccess()
{
    // Nothing to ask on this system: access is what the device nodes allow.
    co_return authorizationStatus() == FaceCameraAuthorization::Authorized;
}

int FaceCamera::wanted() const
{
    std::lock_guard lock(m_wantedMutex);
    return m_wanted;
}

bool FaceCamera::wantsRunning() const
{
    std::lock_guard lock(m_wantedMutex);
    return m_wantedRunning;
}

void FaceCamera::setWanted(int generation, bool running)
{
    std::lock_guard lock(m_wantedMutex);
    m_wanted = generation;
    m_wantedRunning = running;
}

// The analyzer is made here too: loading its model takes longer than a scan lasts, so a first scan
// that had to wait for it would end with no face seen.
void FaceCamera::prewarm()
{
    m_source->configure();
    prepareAnalyzer();
}

void FaceCamera::prepareAnalyzer() { queueAnalyzer(); }

void FaceCamera::queueAnalyzer()
{
    ++m_preparing;
    m_videoQueue->post([video = m_video, preparing = &m_preparing] {
        video->ensureAnalyzer();
        --*preparing;
    });
}

void FaceCamera::drainVideoQueue() { m_videoQueue->drain(); }

void FaceCamera::start(bool enrolling, std::function<void(const FaceCameraStart&)> onStart,
                       std::function<void(const FaceReading&)> onReading)
{
    if (authorizationStatus() != FaceCameraAuthorization::Authorized) {
        onStart(std::unexpected(FaceCameraFailure{FaceCameraError::Denied, cameraDeniedText()}));
        return;
    }
    const int g = ++m_generation;
    const FaceQualityGates gates = enrolling ? FaceQualityGates::enrollment() : FaceQualityGates::scan();
    // Read once here: a change of power mode takes effect at the next start.
    const bool lowPower = m_energy && m_energy->isLowPowerModeEnabled();
    setWanted(g, true);

    QPointer<FaceCamera> self(this);
    auto deliver = [self, g, onReading](const FaceReading& reading) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, g, onReading, reading] {
                if (self && self->m_generation == g)
                    onReading(reading);
            },
            Qt::QueuedConnection);
    };
    queueAnalyzer();
    m_videoQueue->post([video = m_video, gates, lowPower, deliver] {
        video->gates = gates;
        video->interval = lowPower ? kLowPowerInterval : 0;
        video->lastAnalysis = 0;
        video->deliver = deliver;
    });
    // The session side answers from the event loop, as a camera that starts asynchronously does.
    QMetaObject::invokeMethod(
        this, [this, g, onStart = std::move(onStart)] { startSession(g, onStart); }, Qt::QueuedConnection);
}

void FaceCamera::startSession(int g, std::function<void(const FaceCameraStart&)> onStart)
{
    if (wanted() != g)
        return;
    if (const QString problem = m_analyzerProblem ? m_analyzerProblem() : QString(); !problem.isEmpty()) {
        report(g, std::unexpected(FaceCameraFailure{FaceCameraError::Unavailable, problem}), onStart);
        return;
    }
    if (!m_source->configure()) {
        report(g, std::unexpected(FaceCameraFailure{FaceCameraError::Unavailable, m_source->problem()}), onStart);
        return;
    }
    if (m_source->isRunning()) {
        reportWhenAnalysing(g, onStart);
        return;
    }
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(m_source.get(), &FaceFrameSource::started, this,
                          [this, g, onStart, connection](bool running) {
                              disconnect(*connection);
                              if (wanted() != g) {
                                  // Overtaken by a stop while starting: stop again what started.
                                  if (running && !wantsRunning())
                                      m_source->stopRunning();
                                  return;
                              }
                              if (running)
                                  reportWhenAnalysing(g, onStart);
                              else
                                  report(g, std::unexpected(FaceCameraFailure{FaceCameraError::Unavailable,
                                                                              m_source->problem()}),
                                         onStart);
                          });
    m_source->startRunning();
}

void FaceCamera::report(int g, const FaceCameraStart& result, const std::function<void(const FaceCameraStart&)>& onStart)
{
    if (m_generation != g)
        return;
    if (result)
        m_previewSession = &m_session;
    onStart(result);
}

// The model takes a second or more to load: a capture counted as running before it is there would
// spend the scan's time on frames nobody looks at, and end with no face seen.
void FaceCamera::reportWhenAnalysing(int g, const std::function<void(const FaceCameraStart&)>& onStart)
{
    QPointer<FaceCamera> self(this);
    m_videoQueue->post([self, g, onStart, video = m_video] {
        // Queued after the start's own making of the analyzer: it is done, or it failed (and this
        // tries once more, in case a shutdown dropped it since).
        video->ensureAnalyzer();
        const QString problem = video->analyzer ? QString() : video->problem;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, g, onStart, problem] {
                if (!self)
                    return;
                if (problem.isEmpty())
                    self->report(g, {}, onStart);
                else
                    self->report(g, std::unexpected(FaceCameraFailure{FaceCameraError::Unavailable, problem}), onStart);
            },
            Qt::QueuedConnection);
    });
}

void FaceCamera::stop()
{
    const int s = ++m_generation;
    m_previewSession = nullptr;
    setWanted(s, false);
    m_videoQueue->post([video = m_video] { video->deliver = nullptr; });
    if (wanted() == s && m_source->isRunning())
        m_source->stopRunning();
}

void FaceCamera::shutdown()
{
    m_source->tearDown();
    m_videoQueue->post([video = m_video] { video->analyzer.reset(); });
}

void FaceCamera::onFrame(const FaceFrame& frame)
{
    // Only the newest frame goes to the analysis, and none while one is being analysed: a slow
    // analysis sheds frames rather than queueing them.
    if (m_analysing.exchange(true))
        return;
    m_videoQueue->post([this, video = m_video, frame] {
        video->analyse(frame);
        m_analysing = false;
    });
}

} // namespace zarn
