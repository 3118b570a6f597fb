#pragma once

#include "facelock/FaceLockMachine.h"
#include "facelock/FaceReading.h"
#include "platform/Clock.h"

#include <map>
#include <optional>

namespace zarn {

// A small record of one unlock scan, kept in memory for diagnosis: when each milestone was first
// reached, measured from the moment the user asked to look; how many frames were analysed and how
// many showed no face before the first face; the analysis time; how the scan ended.
struct FaceUnlockTrace {
    // The milestones, in the order a scan reaches them.
    enum class Step { CameraRequested = 0, CameraRunning, FirstFrame, FirstFace, FirstSignature, Decided };
    static std::optional<Step> stepFromRaw(int raw);

    Instant origin{};
    std::map<Step, Duration> steps;
    int frames = 0;
    int facelessFrames = 0;    // noFace readings before the first face
    int shutEyesFrames = 0;    // readings of a face whose eyes looked shut
    double analysisTime = 0;   // seconds, summed over the readings
    std::optional<QString> outcome;
    bool recognized = false;   // the scan ended with a recognised, named profile

    FaceUnlockTrace() = default;
    explicit FaceUnlockTrace(Instant origin) : origin(origin) {}

    // Records the step's first time; an instant before the origin counts as the origin.
    void mark(Step step, Instant at);
    void record(const FaceReading& reading, Instant at);
    // Ends the trace with the phase the lock has just entered.
    void close(const FaceLockPhase& phase, Instant at);

    // The text of how a scan ended in this phase, and whether it is a recognition.
    static std::pair<QString, bool> outcomeFor(const FaceLockPhase& phase);

    bool operator==(const FaceUnlockTrace&) const = default;
};

// The unlock's signposts: kept by the controller, it has nothing to say and writes nothing.
struct FaceUnlockSignpost {};

} // namespace zarn
