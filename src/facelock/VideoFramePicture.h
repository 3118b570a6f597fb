#pragma once

#include "facelock/FaceFrameSource.h"

#include <QVideoFrame>

namespace zarn {

// A video frame as the capture gave it, mapped and converted only when the analysis or the preview
// asks for it.
class VideoFramePicture final : public CapturedPicture {
public:
    explicit VideoFramePicture(const QVideoFrame& frame) : m_frame(frame) {}
    QImage toImage() const override { return m_frame.toImage(); }

    // The frame of a capture: at its own start time, or on the monotonic clock when it has none.
    static FaceFrame faceFrame(const QVideoFrame& frame)
    {
        const double time = frame.startTime() >= 0 ? double(frame.startTime()) / 1e6 : monotonicSeconds();
        return FaceFrame{std::make_shared<VideoFramePicture>(frame), {}, time};
    }

private:
    QVideoFrame m_frame;
};

} // namespace zarn
