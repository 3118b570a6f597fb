#pragma once

#include "facelock/FaceCameraLibrary.h"

#include <QCameraDevice>
#include <QObject>

#include <memory>

class QCamera;
class QMediaCaptureSession;
class QVideoFrame;
class QVideoSink;

namespace zarn {

// The system's camera through Qt Multimedia. There is no notion of a built-in camera here: the
// first listed camera is used, else the default one. A session is kept while its camera is still
// listed. Qt feeds a session without a device a test pattern, so availability is judged only from
// the device list and the camera's own state, never from frames arriving.
class CameraCapture final : public QObject, public FaceCapture {
    Q_OBJECT
public:
    explicit CameraCapture(FaceCaptureReports reports);
    ~CameraCapture() override;

    bool configure() override;
    QString problem() const override { return m_problem; }
    bool isRunning() const override;
    void startRunning() override;
    void stopRunning() override;
    void tearDown() override;

private:
    bool isListed(const QCameraDevice& device) const;
    void answerStart(bool running);
    void onFrame(const QVideoFrame& frame);

    const FaceCaptureReports m_reports;
    std::unique_ptr<QMediaCaptureSession> m_session;
    std::unique_ptr<QCamera> m_camera;
    std::unique_ptr<QVideoSink> m_sink;
    QCameraDevice m_device;
    QString m_problem;
    bool m_starting = false;
};

} // namespace zarn
