#pragma once

#include "facelock/FaceEyes.h"

#include <QDateTime>

#include <limits>
#include <optional>
#include <vector>

// Faces as vectors, and how far apart two of them are. Distances, thresholds and ratios are
// single-precision throughout, summed and compared in float: a boundary such as 1.35 must hold
// exactly as the float 1.35f, which a comparison in double would move.
namespace zarn {

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// One face: the feature vector of a face crop, unit length when made from one.
struct FaceSignature {
    std::vector<float> values;

    // The values scaled to unit length; kept as they are when empty, all zeros or not a number.
    static FaceSignature normalized(std::vector<float> values);
    // The Euclidean distance; +∞ when the lengths differ or both are empty, so that a vector of
    // another length never matches.
    static float distance(const FaceSignature& a, const FaceSignature& b);
    // The normalised element-wise sum; none for no signature or when a length differs from the
    // first one's.
    static std::optional<FaceSignature> mean(const std::vector<FaceSignature>& signatures);

    bool operator==(const FaceSignature&) const = default;
};

// The smallest distance from probe to any of signatures; +∞ for none.
float nearestDistance(const FaceSignature& probe, const std::vector<FaceSignature>& signatures);

// One enrolment: signatures from several head angles and the distance below which a probe counts
// as this face.
struct FaceTemplate {
    qint64 format = 1;   // version of the record; 1 for every enrolment
    qint64 revision = 1; // feature-print revision that made the signatures
    std::vector<FaceSignature> signatures; // frontal ones first, then one per head-angle sector
    float threshold = 0.2f;
    QDateTime createdAt; // when the enrolment finished
    qint64 angles = 0;   // head-angle sectors covered, 0 to 8
    // What the eyes read on the enrolment's frontal frames, open (the enrolment refuses shut
    // ones); none for an enrolment made before eyes were kept, judged by the fixed limits alone.
    std::optional<FaceEyeReadings> openEyes;

    // The smallest distance from probe to the template's signatures; +∞ when it has none.
    float distance(const FaceSignature& probe) const { return nearestDistance(probe, signatures); }
    // The threshold of signatures of the given revision. The trained embedding's (revision 2 on)
    // is one distance for every face, measured on photos of many people (bench/faceprints): within
    // it another photo of the same person lies, and another person's almost never. The old gradient
    // signatures' (revision 1) was 1.5 × the median of the finite nearest-neighbour distances, kept
    // within 0.2…0.36; 0.2 for fewer than two signatures or no finite distance.
    static float matchThreshold(const std::vector<FaceSignature>& signatures, qint64 revision);
    // The embedding's threshold, between unit-length signatures: ratio 1.0 there.
    static constexpr float kEmbeddingThreshold = 0.35f;

    bool operator==(const FaceTemplate&) const = default;
};

} // namespace zarn
