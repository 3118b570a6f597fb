/*
 * Runs a guided face capture as a state machine fed one camera reading at a time: each reading is
 * counted, then a refused one becomes a hint while a usable one goes to the centring or the
 * turning step. Centring averages a few directions into a baseline, and turning measures later
 * directions against it to choose a sector for the print. Time is checked only when a reading
 * arrives, so the plan neither completes nor fails between readings. Once it is complete, the
 * gathered prints become one template.
 */
#include "facelock/FaceEnrollmentPlan.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zarn {

namespace {

FaceEnrollmentPlan::Hint hintForIssue(FaceReading::Issue issue)
{
    using Hint = FaceEnrollmentPlan::Hint;
    switch (issue) {
    case FaceReading::Issue::NoFace: return Hint::FindFace;
    case FaceReading::Issue::TooSmall: return Hint::MoveCloser;
    case FaceReading::Issue::OffCenter: return Hint::CenterFace;
    case FaceReading::Issue::EyesClosed: return Hint::OpenEyes;
    }
    return Hint::FindFace;
}

// Scaling the axes separately turns an ellipse of equal head turns into a circle, so one radius
// serves all directions: an offset of (0.1, 0.055) becomes (0.5, 0.5), of length 0.71.
FaceVector inTurnUnits(FaceVector v, FaceVector from)
{
    return {(v.x - from.x) / FaceEnrollmentPlan::turnScale.x, (v.y - from.y) / FaceEnrollmentPlan::turnScale.y};
}

// The list must not be empty, as its size is the divisor.
FaceVector meanDirection(const std::vector<FaceVector>& directions)
{
    FaceVector sum;
    for (const FaceVector& d : directions) {
        sum.x += d.x;
        sum.y += d.y;
    }
    return {sum.x / double(directions.size()), sum.y / double(directions.size())};
}

} // namespace

void FaceEnrollmentPlan::advance(const FaceReading& reading, double now)
{
    if (stage == Stage::Complete || stage == Stage::Failed)
        return;
    if (!startedAt)
        startedAt = now;
    if (!reading.issue)
        ++usableReadings;
    else if (*reading.issue != FaceReading::Issue::NoFace)
        ++refusedReadings;
    if (reading.issue == FaceReading::Issue::EyesClosed)
        ++eyesClosedReadings;
    if (reading.issue) {
        pointer.reset();
        hint = hintForIssue(*reading.issue);
        applyTimeRule(now);
        return;
    }
    // A usable reading without a direction keeps the last hint and pointer but still lets the time
    // rule run.
    if (!reading.direction) {
        applyTimeRule(now);
        return;
    }
    if (stage == Stage::Centering)
        centre(reading, now);
    else if (stage == Stage::Turning)
        turn(*reading.direction, reading.signature);
    // The stage is read again because turn may just have completed the plan; past 30 seconds the
    // time rule would overwrite that with Failed.
    if (stage == Stage::Centering || stage == Stage::Turning)
        applyTimeRule(now);
}

void FaceEnrollmentPlan::applyTimeRule(double now)
{
    const double elapsed = now - *startedAt;
    // Tested before the limit, so five sectors at 30 seconds complete; five at 12 seconds wait
    // until 18 for more.
    if (stage == Stage::Turning && elapsed >= kEarlyCompletion && sectors.size() >= size_t(kEarlySectors)) {
        stage = Stage::Complete;
        hint = Hint::Done;
        pointer.reset();
    } else if (elapsed >= kTimeLimit) {
        stage = Stage::Failed;
        hint = Hint::Failed;
        pointer.reset();
    }
}

void FaceEnrollmentPlan::centre(const FaceReading& reading, double now)
{
    const FaceVector v = *reading.direction;
    const std::optional<FaceSignature>& s = reading.signature;
    hint = Hint::HoldStill;
    if (!s)
        return;
    if (lastFrontalAt && now - *lastFrontalAt < kFrontalGap)
        return;
    // A direction more than half a turn unit from the mean so far discards the samples, and this
    // reading becomes the first of a new set.
    if (!frontalDirections.empty()) {
        const FaceVector offset = inTurnUnits(v, meanDirection(frontalDirections));
        if (std::hypot(offset.x, offset.y) > kFrontalSpread) {
            frontal.clear();
            frontalDirections.clear();
            frontalEyes.clear();
        }
    }
    frontal.push_back(*s);
    frontalDirections.push_back(v);
    if (reading.eyes)
        frontalEyes.push_back(*reading.eyes);
    lastFrontalAt = now;
    if (frontal.size() >= size_t(kFrontalSamples)) {
        baseline = meanDirection(frontalDirections);
        stage = Stage::Turning;
        hint = Hint::TurnSlowly;
    }
}

void FaceEnrollmentPlan::turn(FaceVector v, const std::optional<FaceSignature>& s)
{
    if (!baseline)
        return;
    const FaceVector u = inTurnUnits(v, *baseline);
    // The pointer moves from 0.35 turn units but a print needs 1.0, so a turn of 0.6 shows its
    // direction and fills no sector.
    pointer = sector(u, kPointerRadius);
    if (const auto k = sector(u, kSectorRadius); k && s && !sectors.contains(*k))
        sectors.emplace(*k, *s);
    else if (s)
        keepVariety(*s);
    hint = sectors.size() < size_t(kAlmostDoneSectors) ? Hint::TurnSlowly : Hint::AlmostDone;
    if (sectors.size() >= size_t(kSectors)) {
        stage = Stage::Complete;
        hint = Hint::Done;
        pointer.reset();
    }
}

void FaceEnrollmentPlan::keepVariety(const FaceSignature& s)
{
    if (variety.size() >= kMaxVariety)
        return;
    float nearest = std::min(nearestDistance(s, frontal), nearestDistance(s, variety));
    for (const auto& [k, signature] : sectors)
        nearest = std::min(nearest, FaceSignature::distance(s, signature));
    // Not a number is no distance at all: such a print is kept nowhere.
    if (nearest > kVarietyDistance && nearest <= kVarietyReach)
        variety.push_back(s);
}

bool FaceEnrollmentPlan::isThin() const
{
    if (stage != Stage::Complete)
        return false;
    // Frames without a face count on neither side, so 40 usable against 41 refused is thin.
    if (sectors.size() < size_t(kSectors) || refusedReadings > usableReadings)
        return true;
    for (size_t i = 0; i < frontal.size(); ++i) {
        for (size_t j = i + 1; j < frontal.size(); ++j) {
            if (FaceSignature::distance(frontal[i], frontal[j]) > kThinFrontalSpread)
                return true;
        }
    }
    return false;
}

std::optional<int> FaceEnrollmentPlan::sector(FaceVector u, double radius)
{
    const double length = std::hypot(u.x, u.y);
    // Rounding an angle that is not a number is undefined: such a vector points nowhere.
    if (!std::isfinite(length) || length < radius)
        return std::nullopt;
    // Rounding centres each sector on a multiple of 45°, and the mask wraps negative values: u =
    // (0, -1) gives -2, hence 6, while -4 and 4 both give 4.
    const double a = std::atan2(u.y, u.x) / (std::numbers::pi / 4);
    return int(std::lround(a)) & 7;
}

std::optional<FaceTemplate> FaceEnrollmentPlan::makeTemplate(qint64 revision, const QDateTime& createdAt) const
{
    if (stage != Stage::Complete)
        return std::nullopt;
    FaceTemplate result;
    result.format = 1;
    result.revision = revision;
    result.signatures = frontal;
    for (const auto& [k, signature] : sectors)
        result.signatures.push_back(signature);
    result.signatures.insert(result.signatures.end(), variety.begin(), variety.end());
    // Needs the full list, so it comes after all three groups are in; angles below counts sectors
    // alone, not prints.
    result.threshold = FaceTemplate::matchThreshold(result.signatures, revision);
    result.createdAt = createdAt;
    result.angles = qint64(sectors.size());
    result.openEyes = FaceEyeReadings::median(frontalEyes);
    return result;
}

} // namespace zarn
