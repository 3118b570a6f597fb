#pragma once

#include "facelock/FaceFrameSource.h"

#include <QString>

#include <expected>
#include <functional>
#include <memory>

namespace zarn {

// What a capture of the camera's library reports, on the main thread.
struct FaceCaptureReports {
    std::function<void(bool running)> started; // the answer to a start
    std::function<void(const FaceFrame& frame)> frameArrived;
};

// The makers of the camera's library, its one export under the name "zarnFaceCameraFactories".
struct FaceCameraFactories {
    // Whether the system lists a camera; asking starts the media backend.
    bool (*hasCamera)();
    // The system's camera.
    std::unique_ptr<FaceCapture> (*makeCamera)(FaceCaptureReports reports);
    // The video or still image at path (see FileFrameSource).
    std::unique_ptr<FaceCapture> (*makeFile)(const QString& path, FaceCaptureReports reports);
};
using FaceCameraEntry = const FaceCameraFactories* (*)();

// The camera and the video files are read through Qt Multimedia, which brings GStreamer's client
// side, PulseAudio's and the sound codecs they link: some 10 ms of every launch's dynamic linking
// and over a megabyte, for a camera that only the lock's scans use. It lives in a library of its
// own, opened when a capture is first needed and kept open for the process's life.
namespace faceCameraLibrary {

// Where the library lies: beside the application, or where this build made it.
QString defaultPath();
// Opens the library at path and finds its makers; an error says what failed in a short text for
// the views, the loader's own text included. Main thread.
std::expected<const FaceCameraFactories*, QString> open(const QString& path);

} // namespace faceCameraLibrary

// A frame source whose capture the camera's library makes. The library is opened by the first call
// that needs the capture (configure, startRunning, or authorization when the choice between the
// camera and a file depends on it); stopping, tearing down and asking whether it runs open nothing.
// When the library can't be opened the source never runs, and problem() says why.
class LibraryFrameSource : public FaceFrameSource {
    Q_OBJECT
public:
    // What the source captures: the system's camera; the file at `file`; or the camera unless the
    // system lists none, then the file.
    enum class Capture { Camera, File, CameraElseFile };

    LibraryFrameSource(Capture capture, const QString& file, const QString& libraryPath, QObject* parent = nullptr);

    // How the video device nodes open (probeVideoNodes by default; tests, which run as root, replace it).
    void setNodeProbe(std::function<std::vector<int>()> probe) { m_probe = std::move(probe); }

    // The camera's is read from the device nodes, which needs no library; a file needs no access.
    FaceCameraAuthorization authorization() const override;
    bool configure() override;
    // The capture's own words, unless a video device refuses this account: then that, and how to
    // get access, which is what the user can act on.
    QString problem() const override;
    bool isRunning() const override;
    void startRunning() override;
    void stopRunning() override;
    void tearDown() override;

private:
    // The library's makers, opening it on the first call; null when it can't be opened.
    const FaceCameraFactories* factories() const;
    // What is captured; the choice between the camera and the file asks the library, once.
    Capture chosen() const;
    // The capture, made on the first call; null when the library can't be opened.
    FaceCapture* capture();

    const QString m_file;
    const QString m_libraryPath;
    // Settled once, by whichever call needs them first, const ones included.
    mutable Capture m_capture;
    mutable bool m_opened = false;
    mutable const FaceCameraFactories* m_factories = nullptr;
    mutable QString m_openProblem;
    std::unique_ptr<FaceCapture> m_session;
    std::function<std::vector<int>()> m_probe = [] { return probeVideoNodes(); };
};

} // namespace zarn
