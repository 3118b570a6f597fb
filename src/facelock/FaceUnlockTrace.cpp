/*
 * Turns one unlock scan into a timeline and a few counters. Each frame reading goes through
 * record, which updates the counters and marks the milestones it proves. mark stores a milestone's
 * delay from the origin, and close stamps the end and words the lock's phase.
 */
#include "facelock/FaceUnlockTrace.h"

#include <QMetaEnum>

namespace zarn {

std::optional<FaceUnlockTrace::Step> FaceUnlockTrace::stepFromRaw(int raw)
{
    // Decided is the last step, so 0 to 5 pass, while -1 and 6 give none.
    if (raw < 0 || raw > int(Step::Decided))
        return std::nullopt;
    return Step(raw);
}

void FaceUnlockTrace::mark(Step step, Instant at)
{
    if (steps.contains(step))
        return;
    steps.emplace(step, std::max(Duration::zero(), Duration(at - origin)));
}

void FaceUnlockTrace::record(const FaceReading& reading, Instant at)
{
    ++frames;
    analysisTime += reading.analysisTime;
    mark(Step::FirstFrame, at);
    shutEyesFrames += reading.issue == FaceReading::Issue::EyesClosed;
    // A reading with no issue differs from NoFace too, so it counts as a face.
    if (reading.issue != FaceReading::Issue::NoFace) {
        mark(Step::FirstFace, at);
        if (!reading.issue && reading.signature)
            mark(Step::FirstSignature, at);
    } else if (!steps.contains(Step::FirstFace)) {
        // Once FirstFace is marked, later empty frames no longer count.
        ++facelessFrames;
    }
}

void FaceUnlockTrace::close(const FaceLockPhase& phase, Instant at)
{
    mark(Step::Decided, at);
    std::tie(outcome, recognized) = outcomeFor(phase);
}

std::pair<QString, bool> FaceUnlockTrace::outcomeFor(const FaceLockPhase& phase)
{
    switch (phase.kind) {
    case FaceLockPhaseKind::Success:
        if (phase.profile)
            return {QStringLiteral("reconnu « ") + *phase.profile + QStringLiteral(" »"), true};
        return {QStringLiteral("ouvert"), false};
    case FaceLockPhaseKind::Authenticating:
        return {QStringLiteral("mot de passe demandé"), false};
    case FaceLockPhaseKind::Failure: {
        // The case's own name, as the code spells it: "noMatch", "cameraDenied".
        QString name = QString::fromLatin1(QMetaEnum::fromType<FaceScanFailure>().valueToKey(int(phase.reason)));
        // An unknown value has no key and leaves the name empty, where name[0] would be out of
        // range.
        if (!name.isEmpty())
            name[0] = name[0].toLower();
        return {QStringLiteral("échec (") + name + QStringLiteral(")"), false};
    }
    default:
        return {QStringLiteral("interrompu"), false};
    }
}

} // namespace zarn
