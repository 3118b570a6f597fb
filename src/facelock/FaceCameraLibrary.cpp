/*
 * Opens the camera's shared library on demand and runs a frame source on the capture it makes.
 * Calls that need the capture go through capture(), which settles the choice between camera and
 * file, takes the makers from factories() and keeps the one session it builds. Both the opening
 * and the choice are cached in mutable members, so const queries can trigger them. Frames and
 * start answers come back through callbacks that re-emit them as the source's signals.
 */
#include "facelock/FaceCameraLibrary.h"

#include "platform/LoadableLibrary.h"
#include "platform/Logging.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

namespace zarn {

namespace faceCameraLibrary {

namespace {

constexpr char kLibraryFile[] = "libzarn_facecamera.so";
constexpr char kEntryName[] = "zarnFaceCameraFactories";

QString libraryMissingText() { return QCoreApplication::translate("FaceLock", "module de la caméra introuvable"); }
QString libraryBrokenText() { return QCoreApplication::translate("FaceLock", "module de la caméra illisible"); }

} // namespace

QString defaultPath()
{
    return loadableLibraryPath(QLatin1String(kLibraryFile), QStringLiteral(ZARN_FACE_CAMERA_LIBRARY));
}

std::expected<const FaceCameraFactories*, QString> open(const QString& path)
{
    // Checked apart from loading, so that an absent library and one that fails to load give
    // different texts.
    if (!QFileInfo(path).isFile())
        return std::unexpected(libraryMissingText());
    // Never closed: Qt Multimedia keeps its backend for the process's life, and frames handed out
    // run the library's code when they are converted.
    const auto entry = openLoadableEntry(path, kEntryName);
    if (!entry)
        return std::unexpected(libraryBrokenText() + QStringLiteral(" : ") + entry.error());
    const FaceCameraFactories* made = reinterpret_cast<FaceCameraEntry>(*entry)();
    // Every maker is checked here, so callers need only test the table's pointer before calling
    // through it.
    if (!made || !made->hasCamera || !made->makeCamera || !made->makeFile)
        return std::unexpected(libraryBrokenText());
    return made;
}

} // namespace faceCameraLibrary

LibraryFrameSource::LibraryFrameSource(Capture capture, const QString& file, const QString& libraryPath, QObject* parent)
    : FaceFrameSource(parent), m_file(file), m_libraryPath(libraryPath), m_capture(capture)
{
}

const FaceCameraFactories* LibraryFrameSource::factories() const
{
    if (!m_opened) {
        // Set before the attempt, so a failure is remembered too: later calls return null without
        // trying again, and m_openProblem keeps the reason.
        m_opened = true;
        const auto opened = faceCameraLibrary::open(m_libraryPath);
        if (opened) {
            m_factories = *opened;
        } else {
            m_openProblem = opened.error();
            qCWarning(lcPlatform).noquote() << "face camera:" << m_openProblem << "(" + m_libraryPath + ")";
        }
    }
    return m_factories;
}

LibraryFrameSource::Capture LibraryFrameSource::chosen() const
{
    if (m_capture == Capture::CameraElseFile) {
        // A library that can't be opened leaves the camera, which then says why it can't run.
        const FaceCameraFactories* made = factories();
        // Overwriting m_capture makes the answer final: a camera plugged in after File was picked
        // is not noticed by this source.
        m_capture = made && !made->hasCamera() ? Capture::File : Capture::Camera;
    }
    return m_capture;
}

FaceCapture* LibraryFrameSource::capture()
{
    if (m_session)
        return m_session.get();
    const Capture kind = chosen();
    const FaceCameraFactories* made = factories();
    if (!made)
        return nullptr;
    // The callbacks hold a bare this, which works because the source owns the session and destroys
    // it with itself.
    FaceCaptureReports reports{
        .started = [this](bool running) { emit started(running); },
        .frameArrived = [this](const FaceFrame& frame) { emit frameArrived(frame); },
    };
    m_session = kind == Capture::File ? made->makeFile(m_file, std::move(reports)) : made->makeCamera(std::move(reports));
    return m_session.get();
}

FaceCameraAuthorization LibraryFrameSource::authorization() const
{
    return chosen() == Capture::Camera ? cameraAuthorizationFromOpenErrors(m_probe())
                                       : FaceCameraAuthorization::Authorized;
}

bool LibraryFrameSource::configure()
{
    FaceCapture* session = capture();
    return session && session->configure();
}

QString LibraryFrameSource::problem() const
{
    // Some nodes open and others refuse (only all of them refusing counts as access denied): the
    // camera that failed may well be one that refused.
    if (chosen() == Capture::Camera) {
        // Probed afresh on each call, so a change in access shows at once. A single EACCES or
        // EPERM among several nodes is enough for this text.
        const std::vector<int> errors = m_probe();
        if (std::any_of(errors.begin(), errors.end(), [](int e) { return e == EACCES || e == EPERM; }))
            return QCoreApplication::translate(
                "FaceLock", "un périphérique vidéo refuse ce compte (ajoutez-le au groupe « video », puis rouvrez la session)");
    }
    // Without a session this is the reason the library failed to open, or empty when nothing has
    // tried to open it yet.
    return m_session ? m_session->problem() : m_openProblem;
}

bool LibraryFrameSource::isRunning() const { return m_session && m_session->isRunning(); }

void LibraryFrameSource::startRunning()
{
    if (FaceCapture* session = capture()) {
        session->startRunning();
        return;
    }
    // Answered from the event loop, as a capture that starts answers.
    QMetaObject::invokeMethod(this, [this] { emit started(false); }, Qt::QueuedConnection);
}

void LibraryFrameSource::stopRunning()
{
    if (m_session)
        m_session->stopRunning();
}

void LibraryFrameSource::tearDown()
{
    // The session object is kept, so a later configure() or startRunning() reaches the same
    // capture instead of making another.
    if (m_session)
        m_session->tearDown();
}

} // namespace zarn
