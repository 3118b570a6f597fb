// The entry of the camera's library: Qt Multimedia, and through it GStreamer's client side and
// PulseAudio's, come with it, and the application opens it only when a capture is first needed.
#include "facelock/CameraCapture.h"
#include "facelock/FaceCameraLibrary.h"
#include "facelock/FileCapture.h"

#include <QMediaDevices>

namespace {

bool hasCamera() { return !QMediaDevices::videoInputs().isEmpty(); }

std::unique_ptr<zarn::FaceCapture> makeCamera(zarn::FaceCaptureReports reports)
{
    return std::make_unique<zarn::CameraCapture>(std::move(reports));
}

std::unique_ptr<zarn::FaceCapture> makeFile(const QString& path, zarn::FaceCaptureReports reports)
{
    return std::make_unique<zarn::FileCapture>(path, std::move(reports));
}

constexpr zarn::FaceCameraFactories kFactories{&hasCamera, &makeCamera, &makeFile};

} // namespace

extern "C" Q_DECL_EXPORT const zarn::FaceCameraFactories* zarnFaceCameraFactories() { return &kFactories; }

static_assert(std::is_same_v<decltype(&zarnFaceCameraFactories), zarn::FaceCameraEntry>);
