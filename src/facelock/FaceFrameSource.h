#pragma once

#include <QImage>
#include <QObject>

#include <chrono>
#include <memory>
#include <vector>

namespace zarn {

// A picture as the capture gave it, converted to an image only when asked: most frames are shed
// before the analysis or the preview would look at them. The camera's library makes these; they
// may be converted on any thread.
class CapturedPicture {
public:
    virtual ~CapturedPicture() = default;
    virtual QImage toImage() const = 0;
};

// One frame on its way to the analysis: a picture as the capture gave it (converted only when it
// is analysed or shown), or an image. Never mirrored.
struct FaceFrame {
    std::shared_ptr<const CapturedPicture> captured;
    QImage image;
    double mediaTime = 0; // seconds on the source's own clock

    QImage toImage() const;
    bool isNull() const { return image.isNull() && !captured; }
};

// Seconds on the monotonic clock: the media time of frames that carry none.
inline double monotonicSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Whether this process may use the camera.
enum class FaceCameraAuthorization { NotDetermined, Restricted, Denied, Authorized };

// A capture session the face camera configures, starts and stops, on the main thread. It answers
// each start once, and hands over each frame of a running session: a FaceFrameSource through its
// signals, a capture of the camera's library through the callbacks it was made with.
class FaceCapture {
public:
    virtual ~FaceCapture() = default;

    // Chooses the device and keeps the session when it still fits, or builds a new one; false
    // when there is none to use, with the reason in problem().
    virtual bool configure() = 0;
    // Why the last configuration or start failed, in a short text for the views.
    virtual QString problem() const = 0;
    virtual bool isRunning() const = 0;
    // Starts the configured session; answers once, at once or later.
    virtual void startRunning() = 0;
    virtual void stopRunning() = 0;
    // Stops and forgets the session.
    virtual void tearDown() = 0;
};

// Where faces come from: a capture that answers and hands its frames over with signals. Lives on
// the main thread, and reports there.
class FaceFrameSource : public QObject, public FaceCapture {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual FaceCameraAuthorization authorization() const { return FaceCameraAuthorization::Authorized; }

signals:
    // The answer to startRunning(): whether the session now runs.
    void started(bool running);
    // Each frame of a running session.
    void frameArrived(const zarn::FaceFrame& frame);
};

// The camera's authorization from how the video device nodes open: denied when there are nodes
// and every one refused with EACCES or EPERM; authorized otherwise (no node means no camera,
// which is a matter of availability). There is no prompt on this system.
FaceCameraAuthorization cameraAuthorizationFromOpenErrors(const std::vector<int>& errors);
// How to get access to the camera when its device nodes refuse this account, for the views that
// would otherwise send the user to a privacy pane this system does not have.
QString cameraAccessAdvice();
// Opens each /dev/video* node of devRoot for reading and closes it again; the errno of each, 0 when
// it opened.
std::vector<int> probeVideoNodes(const QString& devRoot = QStringLiteral("/dev"));

// The source of the running application: the first camera when there is one; otherwise the file
// that ZARN_FACE_CAMERA names, when set; otherwise the camera source, which says why it cannot run.
// Which of them is decided when the camera's library is first needed, not here: making the source
// loads nothing.
std::unique_ptr<FaceFrameSource> makeFaceFrameSource(QObject* parent = nullptr);

} // namespace zarn

Q_DECLARE_METATYPE(zarn::FaceFrame)
