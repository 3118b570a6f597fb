/*
 * Turns a face's box and landmark points into either a reason to refuse the frame or a head
 * direction and roll. The main path checks the box, then that the points exist and are finite,
 * then the eye opening, and does the geometry last; it stops at the first failure, so later steps
 * can rely on earlier ones. Points are scaled to pixels before any ratio or angle is taken,
 * because normalised axes have different units unless the image is square.
 */
#include "facelock/FaceReading.h"

#include <algorithm>
#include <cmath>

namespace zarn {

std::optional<FaceReading::Issue> FaceQualityGates::check(const FaceBox& box) const
{
    if (box.width < minimumFaceWidth)
        return FaceReading::Issue::TooSmall;
    // Both axes must pass. A face centred at x = 0.8 is 0.3 from the middle: within the scan's
    // 0.34, outside the enrolment's 0.24.
    if (std::abs(box.midX() - 0.5) <= centerToleranceWidth && std::abs(box.midY() - 0.5) <= centerToleranceHeight)
        return std::nullopt;
    return FaceReading::Issue::OffCenter;
}

std::optional<size_t> largestFace(const std::vector<FaceBox>& boxes)
{
    std::optional<size_t> kept;
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (!kept || boxes[i].area() > boxes[*kept].area())
            kept = i;
    }
    return kept;
}

double eyeOpening(const std::vector<QPointF>& points)
{
    if (points.empty())
        return 0;
    double left = points.front().x(), right = left, bottom = points.front().y(), top = bottom;
    for (const QPointF& p : points) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        bottom = std::min(bottom, p.y());
        top = std::max(top, p.y());
    }
    const double width = right - left;
    if (width == 0)
        return 0;
    return (top - bottom) / width;
}

double gateEyeOpening(double contourOpening)
{
    constexpr double kEnrolAnchor = 0.15, kScanAnchor = 0.10;
    // The slope is 0.09 / 0.05 = 1.8, so a contour of 0.12 becomes 0.076, enough for a scan but
    // not for enrolment. Below about 0.078 the line goes negative and is held at 0.
    const double slope = (FaceQualityGates::enrollment().minimumEyeOpening - FaceQualityGates::scan().minimumEyeOpening)
        / (kEnrolAnchor - kScanAnchor);
    return std::max(0.0, FaceQualityGates::scan().minimumEyeOpening + (contourOpening - kScanAnchor) * slope);
}

namespace {

// Needs at least one point, since it divides by their number; measureFace rules out empty regions
// first.
QPointF meanFacePoint(const std::vector<QPointF>& points, int width, int height)
{
    double x = 0, y = 0;
    for (const QPointF& p : points) {
        x += p.x() * width;
        y += p.y() * height;
    }
    return {x / double(points.size()), y / double(points.size())};
}

std::vector<QPointF> toFacePixels(const std::vector<QPointF>& points, int width, int height)
{
    std::vector<QPointF> pixels;
    pixels.reserve(points.size());
    for (const QPointF& p : points)
        pixels.emplace_back(p.x() * width, p.y() * height);
    return pixels;
}

} // namespace

double meanEyeOpening(const FaceLandmarks& face, int width, int height)
{
    return (eyeOpening(toFacePixels(face.leftEye, width, height)) + eyeOpening(toFacePixels(face.rightEye, width, height))) / 2;
}

FaceMeasure measureFace(const FaceLandmarks& face, int width, int height, const FaceQualityGates& gates)
{
    using Issue = FaceReading::Issue;
    FaceMeasure measure;
    if (const auto failed = gates.check(face.box)) {
        measure.issue = failed;
        return measure;
    }
    const std::vector<QPointF>& noseRegion = face.nose.empty() ? face.noseCrest : face.nose;
    if (face.leftEye.empty() || face.rightEye.empty() || noseRegion.empty()) {
        measure.issue = Issue::TooSmall;
        return measure;
    }

    // A fit gone wrong on a junk box can put points at infinity or nowhere: no face to measure.
    for (const auto* region : {&face.leftEye, &face.rightEye, &noseRegion}) {
        // Done before the eye opening, where std::min and std::max could silently drop a NaN
        // point.
        for (const QPointF& p : *region) {
            if (!std::isfinite(p.x()) || !std::isfinite(p.y())) {
                measure.issue = Issue::TooSmall;
                return measure;
            }
        }
    }

    if (gateEyeOpening(meanEyeOpening(face, width, height)) < gates.minimumEyeOpening) {
        measure.issue = Issue::EyesClosed;
        return measure;
    }

    const QPointF left = meanFacePoint(face.leftEye, width, height);
    const QPointF right = meanFacePoint(face.rightEye, width, height);
    double dx = 0, dy = 0;
    // Subtracting in order of x keeps dx from going negative, so the roll stays within a quarter
    // turn whichever eye is labelled left.
    if (right.x() >= left.x()) {
        dx = right.x() - left.x();
        dy = right.y() - left.y();
    } else {
        dx = left.x() - right.x();
        dy = left.y() - right.y();
    }
    const double d = std::sqrt(dx * dx + dy * dy);
    if (!std::isfinite(d) || d <= 1) {
        measure.issue = Issue::TooSmall;
        return measure;
    }
    const QPointF middle = (left + right) / 2;
    const QPointF nose = meanFacePoint(noseRegion, width, height);
    // Eyes at (100, 200) and (160, 200) with the nose at (124, 170) give d = 60 and direction
    // (0.1, -0.5).
    measure.direction = {(middle.x() - nose.x()) / d, (nose.y() - middle.y()) / d};
    measure.roll = std::atan2(dy, dx);
    if (!std::isfinite(measure.direction.x) || !std::isfinite(measure.direction.y) || !std::isfinite(measure.roll)) {
        measure = {};
        measure.issue = Issue::TooSmall;
    }
    return measure;
}

} // namespace zarn
