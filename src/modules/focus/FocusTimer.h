#pragma once

#include "modules/focus/FocusTypes.h"
#include "platform/Clock.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QUuid>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <limits>
#include <memory>
#include <optional>

namespace zarn {

class Defaults;
class EnergyEvents;
class SignalLamp;
class SoundPlayer;

// The pomodoro engine: one phase at a time (focus, short break, long break), focus sessions
// counted in cycles that end with a long break, per-day totals, a stopped phase kept 8 s for undo,
// and the running phase kept in the user's settings so that it survives a restart. It wakes only
// when something needs it: the end of the phase, the next second while a visible view shows
// seconds, or the next step of the progress it reports. Main thread only.
class FocusTimer final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the application owns the one timer")
    Q_PROPERTY(zarn::FocusPhases::FocusPhase phase READ phase NOTIFY phaseChanged)
    // Focus sessions completed in the current cycle.
    Q_PROPERTY(qint64 completedInCycle READ completedInCycle NOTIFY completedInCycleChanged)
    // Counter bumped to refresh readers of the remaining time.
    Q_PROPERTY(int beat READ beat NOTIFY beatChanged)
    // The settings, field by field.
    Q_PROPERTY(int focusMinutes READ focusMinutes NOTIFY settingsChanged)
    Q_PROPERTY(int shortBreakMinutes READ shortBreakMinutes NOTIFY settingsChanged)
    Q_PROPERTY(int longBreakMinutes READ longBreakMinutes NOTIFY settingsChanged)
    Q_PROPERTY(int sessionsPerCycle READ sessionsPerCycle NOTIFY settingsChanged)
    Q_PROPERTY(bool autoStartsNext READ autoStartsNext NOTIFY settingsChanged)
    Q_PROPERTY(bool isMuted READ isMuted NOTIFY settingsChanged)
    // Today's completed sessions and whole minutes of focus (rounded down).
    Q_PROPERTY(qint64 todaySessions READ todaySessions NOTIFY todayChanged)
    Q_PROPERTY(qint64 todayMinutes READ todayMinutes NOTIFY todayChanged)
    // A stopped phase waits for its undo.
    Q_PROPERTY(bool hasLastStop READ hasLastStop NOTIFY lastStopChanged)
    // idle: nothing runs; running: an end date is set; paused: a remainder is kept.
    Q_PROPERTY(bool isIdle READ isIdle NOTIFY runningStateChanged)
    Q_PROPERTY(bool isRunning READ isRunning NOTIFY runningStateChanged)
    Q_PROPERTY(bool isPaused READ isPaused NOTIFY runningStateChanged)
    // Seconds left (null while idle); follows every beat.
    Q_PROPERTY(QVariant remainingTime READ remainingTimeValue NOTIFY timingChanged)
    // The started phase's full length, or the current phase's length from the settings (seconds).
    Q_PROPERTY(double currentLength READ currentLength NOTIFY timingChanged)
    Q_PROPERTY(zarn::FocusPhases::FocusPhase nextPhase READ nextPhase NOTIFY timingChanged)
    // The phase can still grow: not idle and shorter than three hours.
    Q_PROPERTY(bool canExtend READ canExtend NOTIFY timingChanged)
public:
    using Phase = FocusPhase;
    using Settings = FocusSettings;
    using Day = FocusDay;
    using Snapshot = FocusSnapshot;
    using StoppedSession = FocusStoppedSession;
    using PhaseEnd = FocusPhaseEnd;

    static inline const QString kSettingsKey = QStringLiteral("focus.settings");
    static inline const QString kDaysKey = QStringLiteral("focus.days");
    static inline const QString kSessionKey = QStringLiteral("focus.session");
    // The longest a phase may last, and how many days the totals keep.
    static constexpr double kMaxLength = 10800;
    static constexpr int kKeptDays = 35;
    // An end noticed later than this is missed: no chaining, no cue.
    static constexpr double kMissedAfter = 30;
    static constexpr Duration kUndoWindow = 8s;
    // No single wait of the ticker is longer than this, whatever the stored end says.
    static constexpr double kLongestSleep = 86400;

    // `defaults` none: nothing is read or written. `energy` none: the screens count as awake, the
    // session as active and power is never saved. Dates come from the clock's calendar time,
    // waits from its delays.
    FocusTimer(Defaults* defaults, Clock& clock, EnergyEvents* energy = nullptr, QObject* parent = nullptr);
    ~FocusTimer() override;

    // Called with the remaining fraction (1 at the start, 0 at the end), none while idle.
    std::function<void(std::optional<double>)> onProgress;
    // Called when a phase finishes, after the new state is saved.
    std::function<void(const PhaseEnd&)> onPhaseEnd;

    Phase phase() const { return m_phase; }
    qint64 completedInCycle() const { return m_completedInCycle; }
    const std::optional<FocusDate>& endDate() const { return m_endDate; }
    const std::optional<double>& pausedRemaining() const { return m_pausedRemaining; }
    const std::optional<double>& activeLength() const { return m_activeLength; }
    int beat() const { return m_beat; }
    const Settings& settings() const { return m_settings; }
    const Day& today() const { return m_today; }
    const std::optional<StoppedSession>& lastStop() const { return m_lastStop; }
    const FocusDays& days() const { return m_days; }
    const QSet<QUuid>& watchers() const { return m_watchers; }
    bool isTickerArmed() const { return m_ticker.isPending(); }
    bool isWatchingWorkspace() const { return m_workspace != nullptr; }
    // How many times the ticker has woken since creation (for the benchmark).
    quint64 tickerWakes() const { return m_tickerWakes; }

    int focusMinutes() const { return int(m_settings.focusMinutes); }
    int shortBreakMinutes() const { return int(m_settings.shortBreakMinutes); }
    int longBreakMinutes() const { return int(m_settings.longBreakMinutes); }
    int sessionsPerCycle() const { return int(m_settings.sessionsPerCycle); }
    bool autoStartsNext() const { return m_settings.autoStartsNext; }
    bool isMuted() const { return m_settings.isMuted; }
    qint64 todaySessions() const { return m_today.sessions; }
    qint64 todayMinutes() const;
    bool hasLastStop() const { return m_lastStop.has_value(); }
    bool isIdle() const { return !m_endDate && !m_pausedRemaining; }
    bool isRunning() const { return m_endDate.has_value(); }
    bool isPaused() const { return !m_endDate && m_pausedRemaining; }

    // The calendar time now, in seconds since 2001.
    FocusDate now() const;
    double currentLength() const;
    std::optional<double> remainingTime() const;
    QVariant remainingTimeValue() const;
    Phase nextPhase() const;
    bool canExtend() const;
    // Seconds as minutes and seconds ("01:00" for 59.2); negative counts as 0, minutes not capped.
    static QString clockText(double seconds);
    Q_INVOKABLE static QString clock(double seconds) { return clockText(seconds); }
    Q_INVOKABLE static QString phaseTitle(zarn::FocusPhases::FocusPhase phase) { return focusPhaseTitle(phase); }

    // Settings: one phase's minutes, set or changed by a delta; the whole value is clamped and
    // stored only when it changes.
    Q_INVOKABLE void setLength(zarn::FocusPhases::FocusPhase phase, int minutes);
    Q_INVOKABLE void adjustLength(zarn::FocusPhases::FocusPhase phase, int delta);
    // The other changes of the rows: clamped, stored and saved only when different.
    void updateSettings(const Settings& settings);
    Q_INVOKABLE void setAutoStartsNext(bool on);
    Q_INVOKABLE void adjustSessionsPerCycle(int delta);
    void setSettings(const Settings& settings);
    void saveSettings();
    void saveSession();
    void saveDays();

    // Actions; each ignores a call in a state where it does not apply.
    Q_INVOKABLE void start() { start(std::nullopt); }
    void start(std::optional<double> length);
    Q_INVOKABLE void pause();
    Q_INVOKABLE void resume();
    Q_INVOKABLE void extend(double seconds);
    Q_INVOKABLE void stop();
    Q_INVOKABLE void undoStop();
    Q_INVOKABLE void skip();

    // Views that show seconds. Adding a new id refreshes today, bumps the beat and reschedules.
    void addWatcher(const QUuid& id);
    // Answers whether the id was there; only then is the ticker rescheduled.
    bool removeWatcher(const QUuid& id);
    // Per-second handlers (the notch's timer wing).
    void setSecondTick(const QUuid& id, std::function<void()> handler);
    void removeSecondTick(const QUuid& id);

    // Ticking.
    void rescheduleTicker();
    void publishProgress();
    struct TickDelay {
        double delay = 0;
        double tolerance = 0;
        bool operator==(const TickDelay&) const = default;
    };
    std::optional<TickDelay> nextTickDelay() const;
    void tick();

    enum class WorkspaceSignal { ScreensAsleep, ScreensAwake, SessionInactive, SessionActive, Wake };
    void handleWorkspaceSignal(WorkspaceSignal signal);

    // Days.
    static QString dayKey(FocusDate date);
    QString account(bool countsSession, FocusDate at, double seconds);
    void unaccount(const QString& day, double seconds);
    void refreshToday();

    // The end-of-phase cue: a sound unless muted, and 3 (after focus) or 2 lamp pulses; nothing
    // at all for a missed end. Answers the pulses' handle when they started.
    class Pulses;
    static std::shared_ptr<Pulses> playPhaseEndCue(const PhaseEnd& end, SignalLamp* lamp, SoundPlayer& sounds,
                                                   Clock& clock);
    static QString phaseEndMessage(Phase finished, Phase next, bool startedNext);

signals:
    void phaseChanged();
    void completedInCycleChanged();
    void beatChanged();
    void settingsChanged();
    void todayChanged();
    void lastStopChanged();
    void runningStateChanged();
    // Anything the derived readers (remaining time, length, next phase) depend on.
    void timingChanged();

private:
    class WorkspaceWatch;

    void load();
    void finishPhase(FocusDate end);
    void scheduleUndoExpiry();
    void dismissUndo();
    void setPhase(Phase phase);
    void setCompletedInCycle(qint64 count);
    void setRunning(std::optional<double> activeLength, std::optional<FocusDate> endDate,
                    std::optional<double> pausedRemaining);
    void setLastStop(std::optional<StoppedSession> stop);
    void bumpBeat();
    void actionDone();
    void armTicker();
    double progressStep() const;
    bool isLowPower() const;

    Defaults* m_defaults;
    Clock& m_clock;
    EnergyEvents* m_energy;

    Phase m_phase = Phase::Focus;
    qint64 m_completedInCycle = 0;
    std::optional<FocusDate> m_endDate;
    std::optional<double> m_pausedRemaining;
    std::optional<double> m_activeLength;
    int m_beat = 0;
    Settings m_settings;
    Day m_today;
    std::optional<StoppedSession> m_lastStop;
    Scheduled m_ticker;
    quint64 m_tickerGeneration = 0;
    quint64 m_tickerWakes = 0;
    Scheduled m_undoExpiry;
    QSet<QUuid> m_watchers;
    QHash<QUuid, std::function<void()>> m_secondTicks;
    FocusDays m_days;
    QString m_todayKey;
    std::unique_ptr<WorkspaceWatch> m_workspace;
    bool m_screensAsleep = false;
    bool m_sessionInactive = false;
    FocusDate m_nextProgressStep = -std::numeric_limits<double>::infinity();
};

// The running pulses of one cue. Dropping the handle lets them run to their end; `cancel` ends
// them at the next step.
class FocusTimer::Pulses {
public:
    static constexpr Duration kPulse = 140ms;
    static constexpr Duration kFlashStep = 15ms;
    static constexpr Duration kFlashTolerance = 2ms;
    static constexpr Duration kGap = 170ms;

    void cancel() { m_cancelled = true; }
    bool isFinished() const { return m_finished; }

private:
    friend class FocusTimer;
    Pulses(SignalLamp& lamp, Clock& clock, int count);
    static void step(const std::shared_ptr<Pulses>& self);

    QPointer<SignalLamp> m_lamp;
    Clock& m_clock;
    int m_left;
    Instant m_deadline{};
    bool m_inPulse = false;
    bool m_cancelled = false;
    bool m_finished = false;
};

} // namespace zarn
