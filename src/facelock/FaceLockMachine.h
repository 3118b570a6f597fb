#pragma once

#include "platform/Clock.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <span>

namespace zarn {

namespace FaceLockEnums {
Q_NAMESPACE
QML_NAMED_ELEMENT(FaceLock)

// Where the lock stands: scanning, a recognition being shown, a failure being shown, the
// password prompt up, content shown, or content hidden with no scan running.
enum class FaceLockPhaseKind { Scanning, Success, Failure, Authenticating, Unlocked, Locked };
Q_ENUM_NS(FaceLockPhaseKind)

// Why a scan failed. The first three can be retried; the others need the user to act. Outdated:
// every profile was enrolled with an older kind of print, which matches no face.
enum class FaceScanFailure { NoFace, NoMatch, Camera, CameraDenied, NotEnrolled, Outdated };
Q_ENUM_NS(FaceScanFailure)

// What the controller must do after an event.
enum class FaceLockEffect { StartScan, StopScan, HoldSuccess, PromptPassword };
Q_ENUM_NS(FaceLockEffect)

// How long an unlock survives once the panel hides.
enum class FaceRelockDelay { Immediately, OneMinute, FiveMinutes, FifteenMinutes };
Q_ENUM_NS(FaceRelockDelay)
} // namespace FaceLockEnums
using FaceLockEnums::FaceLockEffect;
using FaceLockEnums::FaceLockPhaseKind;
using FaceLockEnums::FaceRelockDelay;
using FaceLockEnums::FaceScanFailure;

bool isRetryable(FaceScanFailure failure);

// The relock delays in their order, their stored texts ("immediately", "oneMinute",
// "fiveMinutes", "fifteenMinutes") and their lengths.
inline constexpr FaceRelockDelay kFaceRelockDelays[] = {FaceRelockDelay::Immediately, FaceRelockDelay::OneMinute,
                                                        FaceRelockDelay::FiveMinutes, FaceRelockDelay::FifteenMinutes};
QString faceRelockDelayRaw(FaceRelockDelay delay);
std::optional<FaceRelockDelay> faceRelockDelayFromRaw(QStringView raw);
Duration faceRelockDelayLength(FaceRelockDelay delay);

// The lock's phase with its payload; only the payload of its kind counts. Views read it as a
// value: `kind`, then the payload of that kind.
struct FaceLockPhase {
    Q_GADGET
    QML_VALUE_TYPE(faceLockPhase)
    Q_PROPERTY(zarn::FaceLockEnums::FaceLockPhaseKind kind READ phaseKind)
    // Scanning: 0…1.
    Q_PROPERTY(double progress READ scanProgress)
    // Success: whether a profile was recognised, and its name ("" when it has none).
    Q_PROPERTY(bool hasProfile READ hasProfile)
    Q_PROPERTY(QString profileName READ profileName)
    // Failure: why.
    Q_PROPERTY(zarn::FaceLockEnums::FaceScanFailure reason READ failureReason)
    // Authenticating: whether a failure was on screen when the password was asked, and which.
    Q_PROPERTY(bool hasAfter READ hasAfter)
    Q_PROPERTY(zarn::FaceLockEnums::FaceScanFailure after READ afterReason)

public:
    FaceLockPhaseKind kind = FaceLockPhaseKind::Locked;
    double progress = 0;                       // Scanning: 0…1, drives the glyph
    std::optional<QString> profile;            // Success: the recognised profile's name; none after the password
    FaceScanFailure reason = FaceScanFailure::NoFace; // Failure
    std::optional<FaceScanFailure> after;      // Authenticating: the failure on screen when the password was asked

    static FaceLockPhase scanning(double progress) { return {FaceLockPhaseKind::Scanning, progress}; }
    static FaceLockPhase success(std::optional<QString> profile = std::nullopt)
    {
        return {FaceLockPhaseKind::Success, 0, std::move(profile)};
    }
    static FaceLockPhase failure(FaceScanFailure reason) { return {FaceLockPhaseKind::Failure, 0, {}, reason}; }
    static FaceLockPhase authenticating(std::optional<FaceScanFailure> after = std::nullopt)
    {
        return {FaceLockPhaseKind::Authenticating, 0, {}, FaceScanFailure::NoFace, after};
    }
    static FaceLockPhase unlocked() { return {FaceLockPhaseKind::Unlocked}; }
    static FaceLockPhase locked() { return {FaceLockPhaseKind::Locked}; }

    bool operator==(const FaceLockPhase& other) const;

    FaceLockPhaseKind phaseKind() const { return kind; }
    double scanProgress() const { return progress; }
    bool hasProfile() const { return profile.has_value(); }
    QString profileName() const { return profile.value_or(QString()); }
    FaceScanFailure failureReason() const { return reason; }
    bool hasAfter() const { return after.has_value(); }
    FaceScanFailure afterReason() const { return after.value_or(FaceScanFailure::NoFace); }
};

// One input of the lock.
struct FaceLockEvent {
    enum class Kind {
        Progress,
        Recognized,
        Failed,
        ScanRequested,
        Dismissed,
        SuccessHoldElapsed,
        Retry,
        PasswordRequested,
        PasswordAccepted,
        PasswordDeclined,
        Relock,
        UnlockAll,
    };
    Kind kind = Kind::Dismissed;
    double progress = 0;                        // Progress
    std::optional<QString> name;                // Recognized: the matched profile's name
    FaceScanFailure reason = FaceScanFailure::NoFace; // Failed

    static FaceLockEvent progressed(double p) { return {Kind::Progress, p}; }
    static FaceLockEvent recognized(std::optional<QString> name) { return {Kind::Recognized, 0, std::move(name)}; }
    static FaceLockEvent failed(FaceScanFailure reason) { return {Kind::Failed, 0, {}, reason}; }
    static FaceLockEvent of(Kind kind) { return {kind}; }
};

// The lock's decisions: an event changes the phase and names the effects to perform, in order.
// No clock, no camera, no storage; handling an event allocates nothing.
struct FaceLockMachine {
    FaceLockPhase phase;

    // Never fails; an event the phase ignores changes nothing and gives no effect. The list
    // stays valid for the life of the program.
    std::span<const FaceLockEffect> handle(const FaceLockEvent& event);

    bool operator==(const FaceLockMachine&) const = default;
};

} // namespace zarn
