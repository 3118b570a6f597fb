#pragma once

#include "platform/EnergyEvents.h"

#include <QStringList>

namespace zarn::test {

// Energy events the test raises itself: emit the signals directly, set lowPower to change what
// the next read answers. Starts, stops and reads are counted, and noted in a shared log if given.
class FakeEnergyEvents final : public EnergyEvents {
public:
    explicit FakeEnergyEvents(QStringList* log = nullptr) : m_log(log) {}

    void start() override
    {
        ++starts;
        if (m_log)
            *m_log << QStringLiteral("energy.start");
    }
    void stop() override
    {
        ++stops;
        if (m_log)
            *m_log << QStringLiteral("energy.stop");
    }
    bool isLowPowerModeEnabled() const override
    {
        ++lowPowerReads;
        return lowPower;
    }

    bool lowPower = false;
    int starts = 0;
    int stops = 0;
    mutable int lowPowerReads = 0;

private:
    QStringList* m_log;
};

} // namespace zarn::test
