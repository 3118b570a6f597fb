#pragma once

#include "facelock/FaceReading.h"

#include <QImage>

namespace zarn {

// What turns frames into readings; the camera creates one on its video queue and uses it there only.
class FaceFrameAnalyzer {
public:
    virtual ~FaceFrameAnalyzer() = default;
    virtual void warmUp() = 0;
    virtual FaceReading analyze(const QImage& frame, const FaceQualityGates& gates) = 0;
};

} // namespace zarn
