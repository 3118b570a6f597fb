#pragma once

#include "facelock/FaceFrameAnalyzer.h"
#include "facelock/FaceFrameSource.h"
#include "facelock/FaceReading.h"

#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <atomic>
#include <expected>
#include <functional>
#include <memory>
#include <mutex>

namespace zarn {

class EnergyEvents;
class SerialQueue;

// Why a start failed: access refused, or no usable camera (with the reason for the views).
enum class FaceCameraError { Denied, Unavailable };
struct FaceCameraFailure {
    FaceCameraError error = FaceCameraError::Unavailable;
    QString reason;
    bool operator==(const FaceCameraFailure&) const = default;
};
using FaceCameraStart = std::expected<void, FaceCameraFailure>;

// The running capture, as the preview sees it: the frames of the session, relayed on the main
// thread. The camera keeps one for its whole life; two are the same session when they are the same
// object.
class FaceCameraSession : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void frameArrived(const zarn::FaceFrame& frame);
};

// The camera as the face lock drives it. All calls on the main thread; onStart and onReading are
// called there too.
class FaceCapturing {
public:
    virtual ~FaceCapturing() = default;

    virtual FaceCameraAuthorization authorizationStatus() const = 0;
    // Asks for camera access and answers whether it is granted.
    virtual QCoro::Task<bool> requestAccess() = 0;
    // The running capture's session, for the preview; null unless a capture runs.
    virtual FaceCameraSession* previewSession() const = 0;
    // Builds or reuses the session without starting it.
    virtual void prewarm() = 0;
    // Creates and warms the analyzer on the video queue.
    virtual void prepareAnalyzer() = 0;
    // Whether the analyzer is still being made (its model loads): a start answers only once it is
    // there, so a scan waiting on it has not yet been able to look for a face.
    virtual bool isPreparingAnalyzer() const { return false; }
    // Starts a capture with the enrolment's gates or the scan's. Refused access is answered before
    // start returns; success only once frames can be analysed, an analyzer that cannot be made as
    // unavailable, with its reason.
    virtual void start(bool enrolling, std::function<void(const FaceCameraStart&)> onStart,
                       std::function<void(const FaceReading&)> onReading) = 0;
    // Ends the capture; the session stays configured for the next start.
    virtual void stop() = 0;
    // Tears the session down and drops the analyzer.
    virtual void shutdown() = 0;
};

// The face camera: a frame source whose session side runs on the main thread (the source starts
// asynchronously and reports back), and the analysis of the newest frame on the video queue
// "com.zarnplus.facelock.video". Every start and stop opens a new generation; a report or a
// reading of an older one is dropped when it reaches the main thread.
class FaceCamera final : public QObject, public FaceCapturing {
    Q_OBJECT
public:
    using AnalyzerFactory = std::function<std::expected<std::unique_ptr<FaceFrameAnalyzer>, QString>()>;

    // With the dlib analyzer, loaded from its library when a first analysis needs it, and its model
    // at the system's place. energy may be null (never in low-power mode).
    FaceCamera(std::unique_ptr<FaceFrameSource> source, EnergyEvents* energy, QObject* parent = nullptr);
    // With analyzers from makeAnalyzer; analyzerProblem answers on the main thread, cheaply, why
    // none could be made (empty when one can).
    FaceCamera(std::unique_ptr<FaceFrameSource> source, EnergyEvents* energy, AnalyzerFactory makeAnalyzer,
               std::function<QString()> analyzerProblem, QObject* parent = nullptr);
    ~FaceCamera() override;

    FaceCameraAuthorization authorizationStatus() const override;
    QCoro::Task<bool> requestAccess() override;
    FaceCameraSession* previewSession() const override { return m_previewSession; }
    void prewarm() override;
    void prepareAnalyzer() override;
    bool isPreparingAnalyzer() const override { return m_preparing > 0; }
    void start(bool enrolling, std::function<void(const FaceCameraStart&)> onStart,
               std::function<void(const FaceReading&)> onReading) override;
    void stop() override;
    void shutdown() override;

    int generation() const { return m_generation; }
    FaceFrameSource* source() const { return m_source.get(); }
    // Waits until the video queue has done what was queued (tests and shutdown).
    void drainVideoQueue();

private:
    struct Video; // what lives on the video queue

    int wanted() const;
    void setWanted(int generation, bool running);
    bool wantsRunning() const;
    void startSession(int generation, std::function<void(const FaceCameraStart&)> onStart);
    void report(int generation, const FaceCameraStart& result, const std::function<void(const FaceCameraStart&)>& onStart);
    // Reports success once the analyzer is made, or why it cannot be.
    void reportWhenAnalysing(int generation, const std::function<void(const FaceCameraStart&)>& onStart);
    // Queues the making of the analyzer, counted in m_preparing until it is done.
    void queueAnalyzer();
    void onFrame(const FaceFrame& frame);

    std::unique_ptr<FaceFrameSource> m_source;
    QPointer<EnergyEvents> m_energy;
    std::function<QString()> m_analyzerProblem;
    FaceCameraSession m_session;
    FaceCameraSession* m_previewSession = nullptr;
    int m_generation = 0;

    mutable std::mutex m_wantedMutex;
    int m_wanted = 0;
    bool m_wantedRunning = false;

    std::shared_ptr<Video> m_video;
    std::unique_ptr<SerialQueue> m_videoQueue;
    std::atomic<bool> m_analysing{false};
    // Makings of the analyzer queued and not yet done.
    std::atomic<int> m_preparing{0};
};

} // namespace zarn
