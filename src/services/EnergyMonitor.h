#pragma once

#include "platform/EnergyEvents.h"

#include <QObject>

#include <functional>

namespace zarn {

// Tells the application when work should slow down or stop: unwatched while the screens sleep or
// the session is inactive, conserving while unwatched or in power-saving mode.
class EnergyMonitor : public QObject {
    Q_OBJECT
    // Unwatched, or the system is in power-saving mode. False at start.
    Q_PROPERTY(bool isConserving READ isConserving NOTIFY isConservingChanged)
    // The screens are asleep or the login session is inactive. False at start.
    Q_PROPERTY(bool isUnwatched READ isUnwatched NOTIFY isUnwatchedChanged)
public:
    explicit EnergyMonitor(EnergyEvents& events, QObject* parent = nullptr);
    ~EnergyMonitor() override;

    // Called with the new value when it changes; the unwatched call comes first in one update.
    std::function<void(bool)> onConservingChanged;
    std::function<void(bool)> onUnwatchedChanged;

    bool isConserving() const { return m_isConserving; }
    bool isUnwatched() const { return m_isUnwatched; }
    bool isStarted() const { return m_started; }

    // Starts listening and computes the flags once; screens count as awake and the session as
    // active until the system says otherwise. Does nothing when already started.
    void start();
    // Stops listening; the flags keep their values.
    void stop();
    // Recomputes the flags and reports what changed.
    void update();

signals:
    void isConservingChanged();
    void isUnwatchedChanged();

private:
    void setScreensAsleep(bool asleep);
    void setSessionInactive(bool inactive);

    EnergyEvents& m_events;
    bool m_isConserving = false;
    bool m_isUnwatched = false;
    bool m_screensAreAsleep = false;
    bool m_sessionIsInactive = false;
    bool m_started = false;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace zarn
