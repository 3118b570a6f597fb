#pragma once

#include "facelock/FaceFrameSource.h"

#include <QCameraDevice>
#include <QPointer>

#include <memory>

class QCamera;
class QMediaCaptureSession;
class QVideoSink;

namespace zarn {

// The system's camera through Qt Multimedia. There is no notion of a built-in camera here: the
// first listed camera is used, else the default one. A session is kept while its camera is still
// listed. Qt feeds a session without a device a test pattern, so availability is judged only from
// the device list and the camera's own state, never from frames arriving.
class CameraFrameSource final : public FaceFrameSource {
    Q_OBJECT
public:
    explicit CameraFrameSource(QObject* parent = nullptr);
    ~CameraFrameSource() override;

    FaceCameraAuthorization authorization() const override;
    bool configure() override;
    QString problem() const override { return m_problem; }
    bool isRunning() const override;
    void startRunning() override;
    void stopRunning() override;
    void tearDown() override;

    // The device the session uses; null without a session.
    QCameraDevice device() const { return m_device; }

private:
    bool isListed(const QCameraDevice& device) const;
    void answerStart(bool running);
    void onFrame(const QVideoFrame& frame);

    std::unique_ptr<QMediaCaptureSession> m_session;
    std::unique_ptr<QCamera> m_camera;
    std::unique_ptr<QVideoSink> m_sink;
    QCameraDevice m_device;
    QString m_problem;
    bool m_starting = false;
};

} // namespace zarn
