#pragma once

#include "platform/Clock.h"
#include "platform/SignalLamp.h"

#include <QList>

namespace zarn::test {

// A lamp light that records when it was lit and darkened, on the given clock's time. `lightable`
// false answers that it cannot light, as a keyboard without a usable LED does.
class RecordingLampHardware final : public LampHardware {
public:
    struct Change {
        Instant at;
        bool on;
        bool operator==(const Change&) const = default;
    };
    explicit RecordingLampHardware(const Clock& clock) : m_clock(clock) {}

    bool canLight() const override { return lightable; }
    void setGlowing(bool on) override { changes.append({m_clock.now(), on}); }

    bool lightable = true;
    QList<Change> changes;
    // The number of times the light was switched on.
    int flashes() const { return int(std::count_if(changes.begin(), changes.end(), [](const Change& c) { return c.on; })); }

private:
    const Clock& m_clock;
};

} // namespace zarn::test
