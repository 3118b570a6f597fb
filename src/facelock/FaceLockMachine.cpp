/*
 * Decides how the face lock moves between phases. Each event given to handle is weighed against
 * the current phase, which is replaced where the pair allows it, and the answer lists the effects
 * the caller has to carry out; the machine itself starts no camera, timer or prompt. The usual
 * path runs from locked through scanning and success to unlocked, with failure and password entry
 * as side branches. An event that does not fit the current phase changes nothing and answers no
 * effects, so late or repeated events are harmless to send. The helpers map relock delays to text
 * and durations and compare phases.
 */
#include "facelock/FaceLockMachine.h"

#include <cmath>

namespace zarn {

namespace {

using Effect = FaceLockEffect;

// Every list of effects the machine answers: built once, so handling an event never allocates.
constexpr std::span<const Effect> kNone;
constexpr Effect kStart[] = {Effect::StartScan};
constexpr Effect kStop[] = {Effect::StopScan};
constexpr Effect kHold[] = {Effect::HoldSuccess};
constexpr Effect kPrompt[] = {Effect::PromptPassword};
constexpr Effect kStopHold[] = {Effect::StopScan, Effect::HoldSuccess};
constexpr Effect kStopPrompt[] = {Effect::StopScan, Effect::PromptPassword};

// Limited to 0…1; below 0 and not a number give 0.
double clampedProgress(double p)
{
    // Written as a negation because every comparison with NaN is false: a test for p <= 0 would
    // let NaN through as progress.
    if (!(p > 0))
        return 0;
    return p > 1 ? 1 : p;
}

} // namespace

bool isRetryable(FaceScanFailure failure)
{
    return failure == FaceScanFailure::NoFace || failure == FaceScanFailure::NoMatch
           || failure == FaceScanFailure::Camera;
}

QString faceRelockDelayRaw(FaceRelockDelay delay)
{
    switch (delay) {
    case FaceRelockDelay::Immediately:
        return QStringLiteral("immediately");
    case FaceRelockDelay::OneMinute:
        return QStringLiteral("oneMinute");
    case FaceRelockDelay::FiveMinutes:
        return QStringLiteral("fiveMinutes");
    case FaceRelockDelay::FifteenMinutes:
        return QStringLiteral("fifteenMinutes");
    }
    return {};
}

// Searches with the forward mapping, so both directions share one set of strings. The match is
// exact: "oneMinute" is found, "OneMinute" gives none.
std::optional<FaceRelockDelay> faceRelockDelayFromRaw(QStringView raw)
{
    for (FaceRelockDelay delay : kFaceRelockDelays) {
        if (raw == faceRelockDelayRaw(delay))
            return delay;
    }
    return std::nullopt;
}

Duration faceRelockDelayLength(FaceRelockDelay delay)
{
    switch (delay) {
    case FaceRelockDelay::Immediately:
        return 0s;
    case FaceRelockDelay::OneMinute:
        return 60s;
    case FaceRelockDelay::FiveMinutes:
        return 300s;
    case FaceRelockDelay::FifteenMinutes:
        return 900s;
    }
    return 0s;
}

// Compares only the payload that belongs to the kind: scanning at 0.4 differs from scanning at
// 0.5, while two locked phases are equal whatever their other fields hold.
bool FaceLockPhase::operator==(const FaceLockPhase& other) const
{
    if (kind != other.kind)
        return false;
    switch (kind) {
    case FaceLockPhaseKind::Scanning:
        return progress == other.progress;
    case FaceLockPhaseKind::Success:
        return profile == other.profile;
    case FaceLockPhaseKind::Failure:
        return reason == other.reason;
    case FaceLockPhaseKind::Authenticating:
        return after == other.after;
    case FaceLockPhaseKind::Unlocked:
    case FaceLockPhaseKind::Locked:
        return true;
    }
    return true;
}

std::span<const FaceLockEffect> FaceLockMachine::handle(const FaceLockEvent& event)
{
    using Kind = FaceLockEvent::Kind;
    using Phase = FaceLockPhaseKind;
    // Copied before phase is overwritten: Relock and UnlockAll still need the old kind afterwards
    // to know whether a scan must be stopped.
    const Phase now = phase.kind;
    switch (event.kind) {
    case Kind::Progress:
        if (now == Phase::Scanning)
            phase = FaceLockPhase::scanning(clampedProgress(event.progress));
        return kNone;
    case Kind::Recognized:
        if (now != Phase::Scanning)
            return kNone;
        phase = FaceLockPhase::success(event.name);
        return kStopHold;
    case Kind::Failed:
        if (now != Phase::Scanning)
            return kNone;
        phase = FaceLockPhase::failure(event.reason);
        return kStop;
    case Kind::ScanRequested:
        if (now != Phase::Locked)
            return kNone;
        phase = FaceLockPhase::scanning(0);
        return kStart;
    case Kind::Dismissed:
        switch (now) {
        case Phase::Scanning:
            phase = FaceLockPhase::locked();
            return kStop;
        case Phase::Success:
            phase = FaceLockPhase::unlocked();
            return kNone;
        case Phase::Failure:
            phase = FaceLockPhase::locked();
            return kNone;
        default:
            return kNone;
        }
    case Kind::SuccessHoldElapsed:
        // If a relock came during the hold, the phase is already locked and this late event must
        // not open it.
        if (now == Phase::Success)
            phase = FaceLockPhase::unlocked();
        return kNone;
    case Kind::Retry:
        if (now != Phase::Failure || !isRetryable(phase.reason))
            return kNone;
        phase = FaceLockPhase::scanning(0);
        return kStart;
    case Kind::PasswordRequested:
        switch (now) {
        case Phase::Locked:
            phase = FaceLockPhase::authenticating();
            return kPrompt;
        case Phase::Scanning:
            phase = FaceLockPhase::authenticating();
            return kStopPrompt;
        case Phase::Failure:
            // The reason travels with the prompt so that declining can restore it; a prompt opened
            // from locked or scanning carries none and falls back to locked.
            phase = FaceLockPhase::authenticating(phase.reason);
            return kPrompt;
        default:
            return kNone;
        }
    case Kind::PasswordAccepted:
        if (now != Phase::Authenticating)
            return kNone;
        // No stop is needed here, since entering the prompt from a scan already answered StopScan.
        phase = FaceLockPhase::success();
        return kHold;
    case Kind::PasswordDeclined:
        if (now != Phase::Authenticating)
            return kNone;
        // The failure that was on screen when the password was asked for comes back.
        phase = phase.after ? FaceLockPhase::failure(*phase.after) : FaceLockPhase::locked();
        return kNone;
    case Kind::Relock:
        // Locking now would make the prompt's later PasswordAccepted arrive outside authenticating
        // and be ignored.
        if (now == Phase::Authenticating)
            return kNone;
        phase = FaceLockPhase::locked();
        return now == Phase::Scanning ? std::span<const Effect>(kStop) : kNone;
    case Kind::UnlockAll:
        phase = FaceLockPhase::unlocked();
        return now == Phase::Scanning ? std::span<const Effect>(kStop) : kNone;
    }
    return kNone;
}

} // namespace zarn
