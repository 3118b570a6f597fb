/*
 * Gathers the signatures of successive scan frames until one frame, or two fused, comes close
 * enough to a profile. Each frame is scored against the profiles, updates the near miss and the
 * streak, and may decide alone; failing that, it is averaged with an earlier frame from the recent
 * window. Lower ratios are better, and 1.0 is the match limit. Frames must arrive in time order,
 * since gaps are found by subtracting earlier times from later ones. Feeding a frame does not test
 * its eyes, so a caller must ask about shut eyes beforehand.
 */
#include "facelock/FaceScanEvidence.h"

#include <algorithm>
#include <cmath>

namespace zarn {

std::optional<FaceProfileMatch> FaceScanEvidence::bestMatch(const FaceSignature& probe,
                                                            const std::vector<FaceProfile>& profiles)
{
    std::optional<FaceProfileMatch> best;
    for (const FaceProfile& profile : profiles) {
        FaceProfileMatch score = profile.match(probe);
        if (!best || score.ratio < best->ratio)
            best = std::move(score);
    }
    return best;
}

bool FaceScanEvidence::eyesLookShut(const FaceSignature& probe, const std::optional<FaceEyeReadings>& eyes) const
{
    if (!eyes)
        return false;
    const std::optional<FaceProfileMatch> best = bestMatch(probe, profiles);
    // Written as a negation so that a NaN ratio is refused too.
    if (!best || !(best->ratio <= kNearMissRatio))
        return false;
    const auto nearest = std::find_if(profiles.begin(), profiles.end(),
                                      [&](const FaceProfile& profile) { return profile.id == best->profileID; });
    if (nearest == profiles.end() || !nearest->faceTemplate.openEyes)
        return false;
    return FaceEyeReadings::lookShutBeside(*eyes, *nearest->faceTemplate.openEyes);
}

bool FaceScanEvidence::consider(const FaceSignature& probe, Duration now)
{
    if (decision)
        return true;
    sawFace = true;
    ++comparisons;
    latest = now;

    if (!profiles.empty()) {
        std::vector<FaceProfileMatch> scores;
        scores.reserve(profiles.size());
        for (const FaceProfile& profile : profiles)
            scores.push_back(profile.match(probe));
        const FaceProfileMatch* best = &scores.front();
        for (const FaceProfileMatch& score : scores) {
            if (score.ratio < best->ratio)
                best = &score;
        }
        lastMatch = *best;
        const float r = best->ratio;

        if (r <= kNearMissRatio && (!nearMiss || r < nearMiss->ratio))
            nearMiss = NearMiss{probe, best->profileID, r};

        // The streak takes no part in the decision; progress reads it.
        if (r <= kMatchRatio) {
            if (streak == 0)
                streakSince = now;
            ++streak;
        } else {
            streak = 0;
            streakSince.reset();
        }

        // Confident on its own, or within the threshold and confirmed by a learned signature.
        const FaceProfileMatch* decisive = nullptr;
        for (const FaceProfileMatch& score : scores) {
            // The deciding profile need not be the best one: a ratio of 0.95 with a learned ratio
            // of 0.7 wins over 0.9 with a learned 0.9.
            const bool confident = score.ratio <= kDecisiveRatio
                                   || (score.ratio <= kMatchRatio && score.learnedRatio <= kDecisiveRatio);
            if (confident && (!decisive || score.ratio < decisive->ratio))
                decisive = &score;
        }
        if (decisive) {
            decision = *decisive;
            decisiveProbe = probe;
            lastMatch = *decisive;
        } else {
            // Two frames at least 0.15 s apart, fused, may agree where each alone is unsure.
            const auto older = std::find_if(recent.rbegin(), recent.rend(),
                                            [&](const Recent& entry) { return now - entry.time >= kFusionGap; });
            // The search runs from the newest entry back. With frames at 0 and 100 ms, one at 200
            // ms pairs with the first.
            if (older != recent.rend()) {
                if (auto fused = FaceSignature::mean({older->signature, probe})) {
                    if (auto m = bestMatch(*fused, profiles)) {
                        if (r > m->ratio)
                            lastMatch = *m;
                        // A fused pair needs only 1.0, where a lone frame without learned support
                        // needs 0.8.
                        if (m->ratio <= kMatchRatio) {
                            decision = *m;
                            decisiveProbe = std::move(*fused);
                            lastMatch = *m;
                        }
                    }
                }
            }
        }
    }

    // Added after the search, so the window holds only earlier frames while fusing.
    recent.push_back(Recent{probe, now});
    std::erase_if(recent, [&](const Recent& entry) { return now - entry.time > kWindow; });
    return decision.has_value();
}

double FaceScanEvidence::progress() const
{
    if (!sawFace)
        return 0;
    if (decision)
        return 1;
    double closeness = 0;
    // A ratio of 1.0 or less gives full closeness, 1.5 gives half, and 2.0 or more gives none.
    if (lastMatch && std::isfinite(lastMatch->ratio))
        closeness = std::clamp(2.0 - double(lastMatch->ratio), 0.0, 1.0);
    double streakPart = 0;
    if (streak > 0 && streakSince) {
        double x = toSeconds(latest - *streakSince) / toSeconds(kFusionGap);
        if (!(x > 0))
            x = 0;
        // A streak's first frame gives 0.3, rising to 0.6 once it has lasted 150 ms.
        streakPart = 0.6 * (0.5 + 0.5 * std::min(x, 1.0));
    }
    return std::min(0.1 + 0.3 * closeness + streakPart, 1.0);
}

} // namespace zarn
