#pragma once

#include "facelock/FaceEyes.h"
#include "facelock/FaceSignature.h"

#include <QPointF>

#include <optional>
#include <vector>

namespace zarn {

// A direction in the face's own units (eye distances), y pointing up.
struct FaceVector {
    double x = 0;
    double y = 0;
    bool operator==(const FaceVector&) const = default;
};

// A face's box in normalised image coordinates: 0…1 on both axes, origin at the lower left.
struct FaceBox {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double midX() const { return x + width / 2; }
    double midY() const { return y + height / 2; }
    double area() const { return width * height; }
    bool operator==(const FaceBox&) const = default;
};

// The analysis of one camera frame.
struct FaceReading {
    // Why a frame is unusable, in this order.
    enum class Issue { NoFace, TooSmall, OffCenter, EyesClosed };

    std::optional<Issue> issue;            // none when the face passed every check
    std::optional<FaceVector> direction;   // where the head points; only without an issue
    std::optional<FaceSignature> signature; // only without an issue, and when the signature could be made
    double analysisTime = 0;               // seconds the analysis took; set by the camera pipeline
    // What the eyes' pixels read, for a face that passed every check: kept by an enrolment, and
    // compared by a scan with the matched profile's. None from an analysis that doesn't read eyes.
    std::optional<FaceEyeReadings> eyes;

    static FaceReading withIssue(Issue issue) { return FaceReading{issue, std::nullopt, std::nullopt, 0}; }
    bool operator==(const FaceReading&) const = default;
};

// What a frame must show to be used.
struct FaceQualityGates {
    double minimumFaceWidth = 0.10;     // fraction of the image width
    double centerToleranceWidth = 0.34; // largest horizontal distance of the face's centre from the image's
    double centerToleranceHeight = 0.36; // the same, vertically
    double minimumEyeOpening = 0.04;    // mean height-to-width ratio of the eyes, on the gates' scale
    // The share of the edges inside the eyes that run across the eye's line (irisEdgeShare), which
    // the pixels of an open eye give and a shut one's lid does not; 0 asks nothing of the pixels.
    double minimumIrisEdges = 0.08;
    // Eyes whose edges fall short still pass when the darkest part of them is this round
    // (irisRoundness): a smile's slits hide the white but not the iris. 0 gives no such pass.
    double minimumIrisRoundness = 0.45;

    // Enrolment asks for a larger, more central face with open eyes.
    static FaceQualityGates enrollment() { return {0.16, 0.24, 0.26, 0.13, 0.09, 0.5}; }
    // Unlock scans; also what the pipeline starts with.
    static FaceQualityGates scan() { return {0.10, 0.34, 0.36, 0.04, 0.08, 0.45}; }

    // tooSmall, offCenter or none. Width is checked first, so a small face off to the side is
    // too small rather than off centre.
    std::optional<FaceReading::Issue> check(const FaceBox& box) const;

    bool operator==(const FaceQualityGates&) const = default;
};

// The landmarks of one face that the analysis uses, in normalised image coordinates with y up.
// A region the fitter did not give is empty.
struct FaceLandmarks {
    FaceBox box;
    std::vector<QPointF> leftEye;
    std::vector<QPointF> rightEye;
    std::vector<QPointF> nose;
    std::vector<QPointF> noseCrest;
};

// What the face's geometry says: an issue, or the head's direction and roll.
struct FaceMeasure {
    std::optional<FaceReading::Issue> issue;
    FaceVector direction;
    double roll = 0; // radians, counter-clockwise in y-up image coordinates
};

// The index of the largest box, the first of equal areas; none for no box.
std::optional<size_t> largestFace(const std::vector<FaceBox>& boxes);

// An eye's height-to-width ratio: the height of its points' bounding box over its width; 0 for no
// points or no width.
double eyeOpening(const std::vector<QPointF>& points);

// The eye opening of a six-point eye contour, carried onto the gates' scale. The gates' thresholds
// (0.04 for scans, 0.13 for enrolment) belong to contours that follow the lid closely. The 68-point
// fitter's contours, measured on 101 faces with open eyes (bench/faceprints), run from 0.13 to 0.53,
// 0.20 at the 5th percentile and 0.30 at the median; their lids meet (0.10 and below) only on eyes
// that are shut. The map is linear through two anchors: 0.15, below every open eye but one, is the
// enrolment's 0.13, and 0.10, lids together, the scan's 0.04.
double gateEyeOpening(double contourOpening);

// The mean of the two eyes' openings, in pixels of a width × height image.
double meanEyeOpening(const FaceLandmarks& face, int width, int height);

// Checks the face against the gates and measures it, in pixels of a width × height image. Every
// measure that comes out not finite (a fit gone wrong on a junk box) counts as too small.
FaceMeasure measureFace(const FaceLandmarks& face, int width, int height, const FaceQualityGates& gates);

} // namespace zarn
