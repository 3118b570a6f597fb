#pragma once

#include "facelock/FaceProfile.h"
#include "platform/Clock.h"

#include <deque>
#include <optional>
#include <vector>

namespace zarn {

// The running evidence of one unlock scan: each analysed frame's signature goes in, and the
// evidence decides when one profile is matched with enough confidence. Times are durations on
// the continuous clock since the scan began. Once decided, it no longer changes.
struct FaceScanEvidence {
    // A frame of the last 0.6 s.
    struct Recent {
        FaceSignature signature;
        Duration time{};
        bool operator==(const Recent&) const = default;
    };
    // The best frame whose ratio was at most 1.35: what a password unlock may vouch for.
    struct NearMiss {
        FaceSignature probe;
        QUuid profileID;
        float ratio = kInfinity;
        bool operator==(const NearMiss&) const = default;
    };

    static constexpr float kDecisiveRatio = 0.8f;
    static constexpr float kMatchRatio = 1.0f;
    static constexpr float kNearMissRatio = 1.35f;
    static constexpr Duration kFusionGap = 150ms;
    static constexpr Duration kWindow = 600ms;

    // The candidates, as stored when the scan started; never changed during the scan.
    std::vector<FaceProfile> profiles;
    std::deque<Recent> recent;
    int streak = 0; // consecutive frames whose best ratio was at most 1.0
    std::optional<Duration> streakSince;
    Duration latest{};
    std::optional<FaceProfileMatch> lastMatch; // what the progress is based on
    std::optional<FaceProfileMatch> decision;
    std::optional<FaceSignature> decisiveProbe;
    int comparisons = 0; // frames considered, up to and including the deciding one
    bool sawFace = false;
    std::optional<NearMiss> nearMiss;

    FaceScanEvidence() = default;
    explicit FaceScanEvidence(std::vector<FaceProfile> candidates) : profiles(std::move(candidates)) {}

    // The profile with the smallest ratio, the first of equal ones; none without profiles.
    static std::optional<FaceProfileMatch> bestMatch(const FaceSignature& probe, const std::vector<FaceProfile>& profiles);

    // Whether a frame whose print is probe and whose eyes read `eyes` shows shut eyes beside the
    // open eyes kept by the profile it comes nearest, within a near miss; never for a profile that
    // kept none, nor for a frame whose eyes weren't read. Such a frame is one of shut eyes, not
    // evidence for anyone.
    bool eyesLookShut(const FaceSignature& probe, const std::optional<FaceEyeReadings>& eyes) const;
    // Feeds one frame's signature taken at `now`; answers whether the scan is decided.
    bool consider(const FaceSignature& probe, Duration now);
    // What the face glyph shows while scanning, 0…1.
    double progress() const;
};

} // namespace zarn
