#pragma once

#include "modules/focus/FocusTimer.h"
#include "support/FakeEnergyEvents.h"
#include "support/TestDefaults.h"

#include <QTimeZone>

#include <ctime>

namespace zarn::test {

// Day keys follow the local zone: every focus test runs in Paris.
inline void useParisTime()
{
    qputenv("TZ", "Europe/Paris");
    tzset();
}

// The timer's dates for a local time in Paris.
inline FocusDate focusDate(const QDateTime& local)
{
    return double(local.toMSecsSinceEpoch() - 978307200000) / 1000.0;
}

// A timer on its own settings file, fake time and fake energy events. `reopen` makes a new timer
// on the same file, as the next launch would.
struct FocusRig {
    ManualClock clock;
    TestDefaults defaults;
    FakeEnergyEvents energy;
    std::unique_ptr<FocusTimer> timer;

    explicit FocusRig(QDateTime wall = QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::LocalTime))
    {
        clock.setWallTime(wall);
    }
    FocusTimer& make()
    {
        timer.reset();
        timer = std::make_unique<FocusTimer>(defaults.get(), clock, &energy);
        return *timer;
    }
    void store(const QString& key, const QByteArray& json) { defaults->set(key, json); }
    QByteArray stored(const QString& key) { return defaults->data(key).value_or(QByteArray()); }
    void advance(double seconds) { clock.advance(fromSeconds(seconds)); }
    FocusDate now() const { return timer->now(); }
};

} // namespace zarn::test
