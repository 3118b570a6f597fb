#pragma once

#include "facelock/FaceReading.h"

#include <QDateTime>

#include <map>
#include <optional>
#include <vector>

namespace zarn {

// The state of a guided enrolment, fed with each frame's reading: first three agreeing frontal
// samples fix the head's rest direction, then the head turns in a circle and one signature is kept
// for each of eight directions. Times are seconds on a monotonic clock.
struct FaceEnrollmentPlan {
    enum class Stage { Centering, Turning, Complete, Failed };
    enum class Hint { FindFace, MoveCloser, CenterFace, OpenEyes, HoldStill, TurnSlowly, AlmostDone, Done, Failed };

    // An offset from the rest direction divided by this, axis by axis, is in turn units: 0.2
    // eye distances sideways or 0.11 up or down is a full turn of length 1.
    static constexpr FaceVector turnScale{0.2, 0.11};
    static constexpr int kFrontalSamples = 3;
    static constexpr double kFrontalGap = 0.25;    // seconds between frontal samples
    static constexpr double kFrontalSpread = 0.5;  // turn units that restart the centring
    static constexpr double kPointerRadius = 0.35; // turn units
    static constexpr double kSectorRadius = 1.0;   // turn units
    static constexpr int kSectors = 8;
    static constexpr int kAlmostDoneSectors = 6;
    static constexpr double kEarlyCompletion = 18; // seconds, with kEarlySectors sectors
    static constexpr int kEarlySectors = 5;
    static constexpr double kTimeLimit = 30;       // seconds from the first reading
    // Frontal prints of one still face farther apart than this come from an unsteady picture
    // (dim light, blur): 99 % of a photo's tilted, dimmed or recompressed copies lie within 0.18
    // of it (bench/faceprints).
    static constexpr float kThinFrontalSpread = 0.25f;
    // A frame of the turn that adds no angle still shows the face as another day may: nearer or
    // farther, in other light, between two angles. Its print is kept as well when it lies farther
    // than kVarietyDistance from every print the plan holds (beyond what the same picture's noise
    // moves a print: 99 % of a photo's changed copies lie within 0.18 of it), yet within
    // kVarietyReach of one (a near miss's reach at the embedding's threshold: nobody else's face),
    // up to kMaxVariety prints.
    static constexpr float kVarietyDistance = 0.2f;
    static constexpr float kVarietyReach = FaceTemplate::kEmbeddingThreshold * 1.35f;
    static constexpr size_t kMaxVariety = 8;

    std::vector<FaceSignature> frontal;
    std::vector<FaceVector> frontalDirections;
    // What the eyes of the frontal samples read, of those whose analysis read them.
    std::vector<FaceEyeReadings> frontalEyes;
    std::map<int, FaceSignature> sectors; // the first signature of each sector 0–7
    // Prints of the turn's other frames that differ from every print held, in the order taken.
    std::vector<FaceSignature> variety;
    std::optional<FaceVector> baseline;
    std::optional<int> pointer; // the sector the head points to now; none near the rest direction
    Hint hint = Hint::FindFace;
    Stage stage = Stage::Centering;
    std::optional<double> startedAt;
    std::optional<double> lastFrontalAt;
    // Readings that passed every gate; those that showed a face the gates refused (too small, off
    // centre, eyes closed); and of those, the ones refused because the eyes looked closed.
    int usableReadings = 0;
    int refusedReadings = 0;
    int eyesClosedReadings = 0;

    // The plan failed mostly on closed eyes: more frames were refused for the eyes than were
    // usable, so the angles it lacks are not what the user should hear about.
    bool failedForEyes() const { return stage == Stage::Failed && eyesClosedReadings > usableReadings; }

    // A complete enrolment that holds little to recognise the face by another day: the turn ended
    // on time short of some angles, most frames that showed the face were refused by the gates, or
    // the frontal prints of the still face disagree. Another appearance is worth offering then.
    bool isThin() const;

    void advance(const FaceReading& reading, double now);

    // The sector of u, counter-clockwise from the positive x axis in 45° steps; none when u is
    // shorter than radius or not finite.
    static std::optional<int> sector(FaceVector u, double radius);

    // The template of a complete enrolment: the frontal signatures, then the sectors' in order,
    // then the variety's, with the median of the frontal samples' eyes.
    std::optional<FaceTemplate> makeTemplate(qint64 revision, const QDateTime& createdAt) const;

    bool operator==(const FaceEnrollmentPlan&) const = default;

private:
    void applyTimeRule(double now);
    void centre(const FaceReading& reading, double now);
    void turn(FaceVector v, const std::optional<FaceSignature>& s);
    void keepVariety(const FaceSignature& s);
};

} // namespace zarn
