#pragma once

#include "home/WidgetDemand.h"
#include "modules/system/MonitorReading.h"
#include "platform/Cancellation.h"
#include "platform/Clock.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace zarn {

class EnergyEvents;
class MonitorSource;

// The screens went to sleep or woke (`asleep`), or the login session lost or regained the
// foreground (`active`).
struct MonitorScreenSignal {
    enum class Kind { Screens, Session };
    Kind kind = Kind::Screens;
    bool value = false;

    static MonitorScreenSignal screens(bool asleep) { return {Kind::Screens, asleep}; }
    static MonitorScreenSignal session(bool active) { return {Kind::Session, active}; }
};

// The system monitor's state and its sampling engine: the latest snapshot and a one-minute history
// of processor load. It samples only while its demand is wanted, the screens are awake and the
// session is active: at once, again after 0.5 s (so that a load can be computed), then every 2 s,
// or every 4 s while the machine saves energy. When sampling stops the source lets go of its
// hardware, and the figures stay for 10 s after the last sample before they are forgotten. Main
// thread only.
class MonitorStore final : public WidgetDemandTarget {
    Q_OBJECT
public:
    static constexpr Duration kBaseInterval = 2s;
    static constexpr Duration kPrimingDelay = 500ms;
    static constexpr double kForgetAfter = 10;
    static constexpr Duration kForgetTolerance = 200ms;
    static constexpr double kHistoryWindow = 60;

    struct Dependencies {
        Clock& clock;
        std::unique_ptr<MonitorSource> source;
        // Screen sleep and session activity, followed only while the demand is wanted; none follows
        // nothing.
        EnergyEvents* energy = nullptr;
        // Whether the machine saves energy (the sampling period doubles).
        std::function<bool()> isConserving = [] { return false; };
        // Whether temperatures are shown in Fahrenheit.
        std::function<bool()> prefersFahrenheit = [] { return false; };
    };

    explicit MonitorStore(Dependencies dependencies, QObject* parent = nullptr);
    ~MonitorStore() override;

    // The latest sample; none before the first and after forgetting.
    const std::optional<MonitorSnapshot>& snapshot() const { return m_snapshot; }
    // Processor load of the last minute plus at most one older point, oldest first.
    const QList<MonitorPoint>& history() const { return m_history; }
    bool prefersFahrenheit() const { return m_prefersFahrenheit(); }

    bool isSampling() const { return m_loop != nullptr; }
    bool isForgetting() const { return m_forgetting.isPending(); }
    bool isWatchingScreens() const { return m_screenWatch != nullptr; }
    bool screensAsleep() const { return m_screensAsleep; }
    bool sessionInactive() const { return m_sessionInactive; }

    // Starts or stops sampling after the wanted state flipped, or after a screen or session signal.
    void demandChanged() override;
    void handleScreenSignal(MonitorScreenSignal signal);

signals:
    void snapshotChanged();
    void historyChanged();
    void samplingChanged();
    void screensAsleepChanged();
    void sessionInactiveChanged();

private:
    class ScreenWatch;

    void startSampling();
    void stopSampling();
    void apply(const MonitorReading& reading, const std::optional<QList<CPUTicks>>& previous);
    void scheduleForgetting();
    QCoro::Task<> runLoop(CancelToken token);

    void setSnapshot(std::optional<MonitorSnapshot> snapshot);
    void setHistory(QList<MonitorPoint> history);
    void setScreensAsleep(bool asleep);
    void setSessionInactive(bool inactive);
    double secondsSince(const QDateTime& date) const;

    Clock& m_clock;
    std::unique_ptr<MonitorSource> m_source;
    EnergyEvents* m_energy;
    std::function<bool()> m_isConserving;
    std::function<bool()> m_prefersFahrenheit;

    std::optional<MonitorSnapshot> m_snapshot;
    QList<MonitorPoint> m_history;
    std::unique_ptr<CancelSource> m_loop;
    Scheduled m_forgetting;
    std::unique_ptr<ScreenWatch> m_screenWatch;
    bool m_screensAsleep = false;
    bool m_sessionInactive = false;
};

} // namespace zarn
