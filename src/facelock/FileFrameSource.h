#pragma once

#include "facelock/FaceCameraLibrary.h"

namespace zarn {

// Frames from a file, for a machine without a camera: a video played in a loop, or a still image
// repeated 30 times a second with media times of its own. The file is opened anew at every
// configuration, so a changed file shows at the next start. Media times keep rising across loops.
// The camera's library plays it, opened at the first configuration or start.
class FileFrameSource final : public LibraryFrameSource {
public:
    explicit FileFrameSource(const QString& path, QObject* parent = nullptr)
        : LibraryFrameSource(Capture::File, path, faceCameraLibrary::defaultPath(), parent)
    {
    }
};

} // namespace zarn
