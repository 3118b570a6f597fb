#include "facelock/CameraCapture.h"

#include "facelock/VideoFramePicture.h"

#include <QCamera>
#include <QCoreApplication>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoSink>

namespace zarn {

namespace {

QString noCameraText() { return QCoreApplication::translate("FaceLock", "aucune caméra détectée"); }

// The capture format nearest to 640 × 480, preferring that size exactly.
QCameraFormat captureFormat(const QCameraDevice& device)
{
    QCameraFormat best;
    int bestCost = std::numeric_limits<int>::max();
    for (const QCameraFormat& format : device.videoFormats()) {
        const QSize size = format.resolution();
        const int cost = std::abs(size.width() - 640) + std::abs(size.height() - 480);
        if (cost < bestCost) {
            best = format;
            bestCost = cost;
        }
    }
    return best;
}

} // namespace

CameraCapture::CameraCapture(FaceCaptureReports reports) : m_reports(std::move(reports)) {}

CameraCapture::~CameraCapture() { tearDown(); }

bool CameraCapture::isListed(const QCameraDevice& device) const
{
    const QList<QCameraDevice> inputs = QMediaDevices::videoInputs();
    return std::any_of(inputs.begin(), inputs.end(), [&](const QCameraDevice& d) { return d.id() == device.id(); });
}

bool CameraCapture::configure()
{
    const QList<QCameraDevice> inputs = QMediaDevices::videoInputs();
    const QCameraDevice chosen = inputs.isEmpty() ? QMediaDevices::defaultVideoInput() : inputs.first();
    if (chosen.isNull()) {
        tearDown();
        m_problem = noCameraText();
        return false;
    }
    if (m_session && chosen.id() == m_device.id() && isListed(m_device))
        return true;
    tearDown();

    m_camera = std::make_unique<QCamera>(chosen);
    if (const QCameraFormat format = captureFormat(chosen); !format.isNull())
        m_camera->setCameraFormat(format);
    m_sink = std::make_unique<QVideoSink>();
    m_session = std::make_unique<QMediaCaptureSession>();
    m_session->setCamera(m_camera.get());
    m_session->setVideoSink(m_sink.get());
    m_device = chosen;
    connect(m_sink.get(), &QVideoSink::videoFrameChanged, this, &CameraCapture::onFrame);
    connect(m_camera.get(), &QCamera::activeChanged, this, [this](bool active) {
        if (active)
            answerStart(true);
    });
    connect(m_camera.get(), &QCamera::errorOccurred, this, [this](QCamera::Error error, const QString& text) {
        if (error == QCamera::NoError)
            return;
        m_problem = text.isEmpty() ? noCameraText() : text;
        answerStart(false);
    });
    return true;
}

bool CameraCapture::isRunning() const
{
    return m_camera && m_camera->isActive() && m_camera->isAvailable();
}

void CameraCapture::startRunning()
{
    if (!m_camera || !m_camera->isAvailable() || !isListed(m_device)) {
        m_problem = noCameraText();
        // Answered from the event loop, as a camera that starts answers.
        QMetaObject::invokeMethod(this, [this] { m_reports.started(false); }, Qt::QueuedConnection);
        return;
    }
    if (m_camera->isActive()) {
        QMetaObject::invokeMethod(this, [this] { m_reports.started(true); }, Qt::QueuedConnection);
        return;
    }
    m_starting = true;
    m_camera->start();
}

void CameraCapture::answerStart(bool running)
{
    if (!m_starting)
        return;
    m_starting = false;
    m_reports.started(running);
}

void CameraCapture::stopRunning()
{
    m_starting = false;
    if (m_camera)
        m_camera->stop();
}

void CameraCapture::tearDown()
{
    m_starting = false;
    if (m_camera) {
        m_camera->disconnect(this);
        m_camera->stop();
    }
    if (m_sink)
        m_sink->disconnect(this);
    m_session.reset();
    m_camera.reset();
    m_sink.reset();
    m_device = {};
}

void CameraCapture::onFrame(const QVideoFrame& frame)
{
    // A session whose camera vanished or never ran may still be fed a test pattern: that is no face.
    if (!frame.isValid() || !isRunning())
        return;
    m_reports.frameArrived(VideoFramePicture::faceFrame(frame));
}

} // namespace zarn
