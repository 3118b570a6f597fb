#pragma once

#include "modules/month/MonthCalendar.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zarn {

class Defaults;

// How far a target is, seen from a moment: still ahead (in spans of 24 hours from now, then hours
// and minutes), on now's calendar day, or so many calendar days back.
struct CountdownPhase {
    enum class Kind { Ahead, Today, Past };
    Kind kind = Kind::Today;
    // Ahead: whole days, remaining hours and minutes. Past: calendar days since the target's (≥ 1).
    int days = 0;
    int hours = 0;
    int minutes = 0;

    static CountdownPhase ahead(int days, int hours, int minutes) { return {Kind::Ahead, days, hours, minutes}; }
    static CountdownPhase past(int days) { return {Kind::Past, days, 0, 0}; }
    static CountdownPhase today() { return {}; }

    static CountdownPhase compute(const QDateTime& now, const QDateTime& target, const MonthCalendar& calendar);
    // "3 j", "12 h", "1 min" (never 0 min), "Il y a 2 j", "Aujourd'hui".
    QString text() const;

    bool operator==(const CountdownPhase&) const = default;
};

// The share of the wait already gone, 0…1: from `start` to `target`, or 0 before the target and
// 1 from it on when there is no start or it is not before the target.
double countdownProgress(const QDateTime& now, const std::optional<QDateTime>& start, const QDateTime& target);

// The countdown's name, its target and when the target was picked, kept in the settings: the name
// at every change, the dates by `save` (an absent date removes its key). Main thread.
class CountdownStore final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    // The name as typed; empty when none.
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    // The moment counted toward; invalid until a day is picked.
    Q_PROPERTY(QDateTime target READ targetOrInvalid NOTIFY targetChanged)
    Q_PROPERTY(bool hasTarget READ hasTarget NOTIFY targetChanged)
    // When the current target was picked: the start of the progress bar; invalid when none.
    Q_PROPERTY(QDateTime startedAt READ startedAtOrInvalid NOTIFY startedAtChanged)
public:
    static constexpr char kTitleKey[] = "widgets.countdown.title";
    static constexpr char kTargetKey[] = "widgets.countdown.target";
    static constexpr char kStartKey[] = "widgets.countdown.start";

    // Reads the three values; none keeps them in memory.
    explicit CountdownStore(Defaults* defaults, QObject* parent = nullptr);
    ~CountdownStore() override;

    QString title() const { return m_title; }
    // Stores the new name at once (untrimmed).
    void setTitle(const QString& title);
    const std::optional<QDateTime>& target() const { return m_target; }
    const std::optional<QDateTime>& startedAt() const { return m_startedAt; }
    bool hasTarget() const { return m_target.has_value(); }
    QDateTime targetOrInvalid() const { return m_target.value_or(QDateTime()); }
    QDateTime startedAtOrInvalid() const { return m_startedAt.value_or(QDateTime()); }
    void setTarget(const std::optional<QDateTime>& target);
    void setStartedAt(const std::optional<QDateTime>& start);

    // The picked day at the target's hour (midnight without one), starting the progress now.
    void pickDay(const QDateTime& day, const QDateTime& now, const MonthCalendar& calendar);
    // The target at this hour (clamped to 0…23) of its day; the progress keeps its start.
    void setHour(int hour, const MonthCalendar& calendar);
    // One hour earlier or later than the target's, on the target's day. Where that hour is skipped
    // by a clock change, the target would fall back to where it is: it goes on to the next hour
    // that moves it (skipped midnights and two-hour gaps included). Nothing when none is left.
    void stepHour(int step, const MonthCalendar& calendar);
    // Whether `stepHour(step)` would move the target.
    bool canStepHour(int step, const MonthCalendar& calendar) const;
    // Writes the target and the start (absent ones remove their keys).
    void save();
    // Forgets the target and the start; the name stays.
    void clear();

    // The target's hour of day in the calendar; 0 without a target.
    int hour(const MonthCalendar& calendar) const;

signals:
    void titleChanged();
    void targetChanged();
    void startedAtChanged();

private:
    // Where `stepHour(step)` would take the target; none when it would stay.
    std::optional<QDateTime> steppedHour(int step, const MonthCalendar& calendar) const;

    Defaults* m_defaults = nullptr;
    QString m_title;
    std::optional<QDateTime> m_target;
    std::optional<QDateTime> m_startedAt;
};

namespace countdown {

// `hour`:00:00 on the day that holds `day`: the next existing time where the hour is skipped, the
// first where it repeats; the day's start when the calendar can't form it.
std::optional<QDateTime> atHour(const QDateTime& day, int hour, const MonthCalendar& calendar);
// The hour of day of `instant` in the calendar.
int hourOf(const QDateTime& instant, const MonthCalendar& calendar);
// `instant` moved by whole months; none when the calendar can't.
std::optional<QDateTime> addingMonths(const QDateTime& instant, int months, const MonthCalendar& calendar);

} // namespace countdown

} // namespace zarn
