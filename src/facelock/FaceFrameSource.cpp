#include "facelock/FaceFrameSource.h"

#include "facelock/CameraFrameSource.h"
#include "facelock/FileFrameSource.h"

#include <QCoreApplication>
#include <QDir>
#include <QMediaDevices>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <unistd.h>

namespace zarn {

double monotonicSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

QImage FaceFrame::toImage() const
{
    if (!image.isNull())
        return image;
    if (!video.isValid())
        return {};
    QVideoFrame copy = video;
    return copy.toImage();
}

FaceCameraAuthorization cameraAuthorizationFromOpenErrors(const std::vector<int>& errors)
{
    if (errors.empty())
        return FaceCameraAuthorization::Authorized;
    for (int error : errors) {
        if (error != EACCES && error != EPERM)
            return FaceCameraAuthorization::Authorized;
    }
    return FaceCameraAuthorization::Denied;
}

QString cameraAccessAdvice()
{
    return QCoreApplication::translate("FaceLock",
        "Les périphériques vidéo refusent ce compte : ajoutez-le au groupe « video », puis rouvrez la session.");
}

std::vector<int> probeVideoNodes(const QString& devRoot)
{
    std::vector<int> errors;
    const QStringList nodes = QDir(devRoot).entryList({QStringLiteral("video*")}, QDir::System | QDir::Files);
    for (const QString& node : nodes) {
        const QByteArray path = QFile::encodeName(devRoot + QLatin1Char('/') + node);
        const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            ::close(fd);
            errors.push_back(0);
        } else {
            errors.push_back(errno);
        }
    }
    return errors;
}

std::unique_ptr<FaceFrameSource> makeFaceFrameSource(QObject* parent)
{
    const QString file = qEnvironmentVariable("ZARN_FACE_CAMERA");
    // The file is looked at first: asking for the cameras starts the media backend (GStreamer and
    // its plug-ins), which a launch should not pay for before the lock ever scans.
    if (!file.isEmpty() && QMediaDevices::videoInputs().isEmpty())
        return std::make_unique<FileFrameSource>(file, parent);
    return std::make_unique<CameraFrameSource>(parent);
}

} // namespace zarn
