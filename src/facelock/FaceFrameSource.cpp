/*
 * Turns captured pictures into images, works out camera access from the video nodes and builds the
 * application's frame source. The errno list from probeVideoNodes() is what
 * cameraAuthorizationFromOpenErrors() takes, so the decision can be made without touching a
 * device.
 */
#include "facelock/FaceFrameSource.h"

#include "facelock/FaceCameraLibrary.h"

#include <QCoreApplication>
#include <QDir>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace zarn {

QImage FaceFrame::toImage() const
{
    if (!image.isNull())
        return image;
    return captured ? captured->toImage() : QImage();
}

FaceCameraAuthorization cameraAuthorizationFromOpenErrors(const std::vector<int>& errors)
{
    if (errors.empty())
        return FaceCameraAuthorization::Authorized;
    // One node that opens, or fails for another reason, settles it: {EACCES, 0} and {EACCES,
    // EBUSY} give Authorized, {EACCES, EPERM} gives Denied.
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
    // Device nodes are not regular files: without QDir::System the listing would leave them out.
    const QStringList nodes = QDir(devRoot).entryList({QStringLiteral("video*")}, QDir::System | QDir::Files);
    for (const QString& node : nodes) {
        const QByteArray path = QFile::encodeName(devRoot + QLatin1Char('/') + node);
        // O_NONBLOCK keeps the probe from waiting on a device; O_CLOEXEC keeps the descriptor out
        // of child processes.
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
    // Without a file there is nothing to choose: asking for the cameras starts the media backend
    // (GStreamer and its plug-ins), which only a capture should pay for.
    const auto capture = file.isEmpty() ? LibraryFrameSource::Capture::Camera : LibraryFrameSource::Capture::CameraElseFile;
    return std::make_unique<LibraryFrameSource>(capture, file, faceCameraLibrary::defaultPath(), parent);
}

} // namespace zarn
