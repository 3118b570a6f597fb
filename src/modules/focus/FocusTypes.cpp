/*
 * Turns phases, settings, day totals and the session snapshot into their stored text and back, and
 * holds the limits of the settings. The encoders build a JSON object and write it in compact form.
 * The decoders parse through object(), check numbers with integral() or optionalNumber(), and give
 * up on the whole entry at the first unacceptable member, so a caller gets a complete value or
 * none. Decoding checks types, not ranges: bringing settings within bounds is left to clamped().
 */
#include "modules/focus/FocusTypes.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <limits>

namespace zarn {

QString focusPhaseRaw(FocusPhase phase)
{
    switch (phase) {
    case FocusPhase::Focus:
        return QStringLiteral("focus");
    case FocusPhase::ShortBreak:
        return QStringLiteral("shortBreak");
    case FocusPhase::LongBreak:
        return QStringLiteral("longBreak");
    }
    return {};
}

std::optional<FocusPhase> focusPhaseFromRaw(const QString& raw)
{
    // Compares against focusPhaseRaw() so that each stored spelling exists only once. A new phase
    // must join this list as well, or its stored name would be read as unknown. The match is
    // exact, including case.
    for (FocusPhase phase : {FocusPhase::Focus, FocusPhase::ShortBreak, FocusPhase::LongBreak}) {
        if (focusPhaseRaw(phase) == raw)
            return phase;
    }
    return std::nullopt;
}

QString focusPhaseTitle(FocusPhase phase)
{
    switch (phase) {
    case FocusPhase::Focus:
        return QCoreApplication::translate("Focus", "Concentration");
    case FocusPhase::ShortBreak:
        return QCoreApplication::translate("Focus", "Pause courte");
    case FocusPhase::LongBreak:
        return QCoreApplication::translate("Focus", "Pause longue");
    }
    return {};
}

qint64 FocusSettings::minutes(FocusPhase phase) const
{
    // Borrows the switch of the non-const overload, which itself writes nothing; the result is
    // copied out by value, so no mutable reference leaves a const object.
    return const_cast<FocusSettings*>(this)->minutes(phase);
}

// The reference points into this object, and a write through it bypasses the bounds, so a caller
// that changes a length has to apply clamped() afterwards. Any phase that is not a break resolves
// to focusMinutes.
qint64& FocusSettings::minutes(FocusPhase phase)
{
    switch (phase) {
    case FocusPhase::ShortBreak:
        return shortBreakMinutes;
    case FocusPhase::LongBreak:
        return longBreakMinutes;
    case FocusPhase::Focus:
        break;
    }
    return focusMinutes;
}

std::pair<qint64, qint64> FocusSettings::bounds(FocusPhase phase)
{
    switch (phase) {
    case FocusPhase::ShortBreak:
        return {kShortMin, kShortMax};
    case FocusPhase::LongBreak:
        return {kLongMin, kLongMax};
    case FocusPhase::Focus:
        break;
    }
    return {kFocusMin, kFocusMax};
}

FocusSettings FocusSettings::clamped() const
{
    // Works on a copy and leaves the original as it was. A focus length of 3 is raised to 5, one
    // of 200 is lowered to 120, and one of 25 passes unchanged. The two switches are carried over
    // as they are.
    FocusSettings s = *this;
    s.focusMinutes = std::min(std::max(s.focusMinutes, kFocusMin), kFocusMax);
    s.shortBreakMinutes = std::min(std::max(s.shortBreakMinutes, kShortMin), kShortMax);
    s.longBreakMinutes = std::min(std::max(s.longBreakMinutes, kLongMin), kLongMax);
    s.sessionsPerCycle = std::min(std::max(s.sessionsPerCycle, kCycleMin), kCycleMax);
    return s;
}

namespace FocusJson {

namespace {

// JSON numbers are doubles: a count must be integral. One beyond 64 bits saturates rather than
// overflowing the conversion.
std::optional<qint64> integral(const QJsonValue& value)
{
    // A missing member arrives as an undefined value and fails here too, which is how required
    // counts are enforced.
    if (!value.isDouble())
        return std::nullopt;
    const double d = value.toDouble();
    // 25.0 passes, while 25.5 truncates to 25, differs from itself and is refused.
    if (!std::isfinite(d) || std::trunc(d) != d)
        return std::nullopt;
    // The literal is 2^63, one more than the largest qint64, so equality has to saturate too:
    // converting that value would be undefined behaviour.
    if (d >= 9.2233720368547758e18)
        return std::numeric_limits<qint64>::max();
    if (d <= -9.2233720368547758e18)
        return std::numeric_limits<qint64>::min();
    return qint64(d);
}

std::optional<QJsonObject> object(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // Valid JSON whose top level is an array is refused as well, since every entry is stored as an
    // object.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

QByteArray compact(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// An optional number member: absent or null gives none; anything but a number spoils the object.
bool optionalNumber(const QJsonObject& object, const QString& key, std::optional<double>& out)
{
    // The result tells whether the object is still acceptable, not whether a number was found;
    // when the member is absent, `out` keeps its value.
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return true;
    if (!value.isDouble())
        return false;
    out = value.toDouble();
    return true;
}

} // namespace

QByteArray encodeSettings(const FocusSettings& s)
{
    return compact(QJsonObject{
        {QStringLiteral("focusMinutes"), double(s.focusMinutes)},
        {QStringLiteral("shortBreakMinutes"), double(s.shortBreakMinutes)},
        {QStringLiteral("longBreakMinutes"), double(s.longBreakMinutes)},
        {QStringLiteral("sessionsPerCycle"), double(s.sessionsPerCycle)},
        {QStringLiteral("autoStartsNext"), s.autoStartsNext},
        {QStringLiteral("isMuted"), s.isMuted},
    });
}

QByteArray encodeDays(const FocusDays& days)
{
    QJsonObject object;
    for (auto it = days.begin(); it != days.end(); ++it)
        object.insert(it.key(), QJsonObject{{QStringLiteral("sessions"), double(it->sessions)},
                                            {QStringLiteral("focusSeconds"), it->focusSeconds}});
    return compact(object);
}

QByteArray encodeSnapshot(const FocusSnapshot& s)
{
    QJsonObject object{{QStringLiteral("phase"), focusPhaseRaw(s.phase)},
                       {QStringLiteral("completedInCycle"), double(s.completedInCycle)}};
    // Unset values are left out rather than written as null, so an idle snapshot holds just the
    // phase and the count.
    if (s.activeLength)
        object.insert(QStringLiteral("activeLength"), *s.activeLength);
    if (s.endDate)
        object.insert(QStringLiteral("endDate"), *s.endDate);
    if (s.pausedRemaining)
        object.insert(QStringLiteral("pausedRemaining"), *s.pausedRemaining);
    return compact(object);
}

std::optional<FocusSettings> decodeSettings(const QByteArray& json)
{
    const auto root = object(json);
    if (!root)
        return std::nullopt;
    // Starting from the defaults lets an entry that lacks some members still load:
    // {"focusMinutes":50} gives 50, 5, 15 and 4, with both switches off.
    FocusSettings s;
    const std::pair<const char*, qint64*> numbers[] = {
        {"focusMinutes", &s.focusMinutes},
        {"shortBreakMinutes", &s.shortBreakMinutes},
        {"longBreakMinutes", &s.longBreakMinutes},
        {"sessionsPerCycle", &s.sessionsPerCycle},
    };
    for (const auto& [key, field] : numbers) {
        const QJsonValue value = root->value(QLatin1String(key));
        if (value.isUndefined() || value.isNull())
            continue;
        const auto n = integral(value);
        if (!n)
            return std::nullopt;
        *field = *n;
    }
    const std::pair<const char*, bool*> switches[] = {{"autoStartsNext", &s.autoStartsNext}, {"isMuted", &s.isMuted}};
    for (const auto& [key, field] : switches) {
        const QJsonValue value = root->value(QLatin1String(key));
        if (value.isUndefined() || value.isNull())
            continue;
        if (!value.isBool())
            return std::nullopt;
        *field = value.toBool();
    }
    return s;
}

std::optional<FocusDays> decodeDays(const QByteArray& json)
{
    const auto root = object(json);
    if (!root)
        return std::nullopt;
    // An empty object yields an empty map, which differs from the none returned for a malformed
    // entry.
    FocusDays days;
    for (auto it = root->begin(); it != root->end(); ++it) {
        if (!it->isObject())
            return std::nullopt;
        const QJsonObject day = it->toObject();
        const auto sessions = integral(day.value(QStringLiteral("sessions")));
        const QJsonValue seconds = day.value(QStringLiteral("focusSeconds"));
        if (!sessions || !seconds.isDouble())
            return std::nullopt;
        days.insert(it.key(), FocusDay{*sessions, seconds.toDouble()});
    }
    return days;
}

std::optional<FocusSnapshot> decodeSnapshot(const QByteArray& json)
{
    const auto root = object(json);
    if (!root)
        return std::nullopt;
    const QJsonValue phaseValue = root->value(QStringLiteral("phase"));
    // A phase that is not a string is treated like an unknown name, and both refuse the snapshot.
    const auto phase = phaseValue.isString() ? focusPhaseFromRaw(phaseValue.toString()) : std::nullopt;
    const auto completed = integral(root->value(QStringLiteral("completedInCycle")));
    if (!phase || !completed)
        return std::nullopt;
    FocusSnapshot s{.phase = *phase, .completedInCycle = *completed};
    // Only types are checked here. A snapshot with both endDate and pausedRemaining is accepted,
    // and both values are passed on.
    if (!optionalNumber(*root, QStringLiteral("activeLength"), s.activeLength)
        || !optionalNumber(*root, QStringLiteral("endDate"), s.endDate)
        || !optionalNumber(*root, QStringLiteral("pausedRemaining"), s.pausedRemaining))
        return std::nullopt;
    return s;
}

} // namespace FocusJson

} // namespace zarn
