#pragma once

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zarn {

// A moment as the stored session writes it: seconds since 1 January 2001 00:00:00 UTC.
using FocusDate = double;

namespace FocusPhases {
Q_NAMESPACE
QML_NAMED_ELEMENT(FocusPhase)
// The phase of the focus timer; the raw values are the stored ones.
enum class FocusPhase { Focus, ShortBreak, LongBreak };
Q_ENUM_NS(FocusPhase)
} // namespace FocusPhases
using FocusPhases::FocusPhase;

QString focusPhaseRaw(FocusPhase phase);
std::optional<FocusPhase> focusPhaseFromRaw(const QString& raw);
// The phase's localized title ("Concentration", "Pause courte", "Pause longue").
QString focusPhaseTitle(FocusPhase phase);

// The user's lengths (minutes), cycle size and the two switches.
struct FocusSettings {
    qint64 focusMinutes = 25;
    qint64 shortBreakMinutes = 5;
    qint64 longBreakMinutes = 15;
    qint64 sessionsPerCycle = 4;
    bool autoStartsNext = false;
    bool isMuted = false;

    static constexpr qint64 kFocusMin = 5, kFocusMax = 120;
    static constexpr qint64 kShortMin = 1, kShortMax = 30;
    static constexpr qint64 kLongMin = 5, kLongMax = 60;
    static constexpr qint64 kCycleMin = 2, kCycleMax = 8;

    qint64 minutes(FocusPhase phase) const;
    qint64& minutes(FocusPhase phase);
    // A phase's default length in seconds.
    qint64 seconds(FocusPhase phase) const { return minutes(phase) * 60; }
    // Each number raised to its lower bound, then lowered to its upper bound.
    FocusSettings clamped() const;
    // The allowed minutes of a phase.
    static std::pair<qint64, qint64> bounds(FocusPhase phase);

    bool operator==(const FocusSettings&) const = default;
};

// One calendar day's totals.
struct FocusDay {
    qint64 sessions = 0;
    double focusSeconds = 0;
    bool operator==(const FocusDay&) const = default;
};

// Day key ("2026-12-12") → that day's totals; keys sort in date order as text.
using FocusDays = QMap<QString, FocusDay>;

// The running phase as "focus.session" keeps it.
struct FocusSnapshot {
    FocusPhase phase = FocusPhase::Focus;
    qint64 completedInCycle = 0;
    std::optional<double> activeLength;
    std::optional<FocusDate> endDate;
    std::optional<double> pausedRemaining;
    bool operator==(const FocusSnapshot&) const = default;
};

// The phase that a stop ended, kept in memory for its undo.
struct FocusStoppedSession {
    // The running state at the moment of the stop.
    FocusSnapshot state;
    // The focus seconds the stop added to a day (0 when none) and that day's key.
    double accounted = 0;
    std::optional<QString> day;
    bool operator==(const FocusStoppedSession&) const = default;
};

// What a phase end reports to the cue and the message.
struct FocusPhaseEnd {
    FocusPhase finished = FocusPhase::Focus;
    FocusPhase next = FocusPhase::ShortBreak;
    bool startedNext = false;
    // Noticed more than 30 s after it happened.
    bool wasMissed = false;
    bool isMuted = false;
    bool operator==(const FocusPhaseEnd&) const = default;
};

// The three stored entries as compact JSON. Readers answer none for an entry of the wrong shape,
// which the timer then ignores as a whole.
namespace FocusJson {
QByteArray encodeSettings(const FocusSettings& settings);
QByteArray encodeDays(const FocusDays& days);
QByteArray encodeSnapshot(const FocusSnapshot& snapshot);
// Missing members take their defaults; a member of the wrong type spoils the object. Not clamped.
std::optional<FocusSettings> decodeSettings(const QByteArray& json);
// Every day needs both members; one bad day spoils the map.
std::optional<FocusDays> decodeDays(const QByteArray& json);
// "phase" and "completedInCycle" are required; the three others may be absent (or null).
std::optional<FocusSnapshot> decodeSnapshot(const QByteArray& json);
} // namespace FocusJson

} // namespace zarn
