#pragma once

#include "platform/Clock.h"
#include "platform/LampHardware.h"
#include "services/SignalLamp.h"

#include <QList>

#include <memory>

namespace zarn::test {

// A lamp back end that records when it was lit and darkened, on the given clock's time.
// `lightable` false answers that it cannot show a signal, as a machine without a usable LED and
// without an edge to pulse; `led` says whether it drives a keyboard LED, `refused` whether the
// keyboards refused to open (with `why` as the reason).
class RecordingLampHardware final : public LampHardware {
public:
    struct Change {
        Instant at;
        bool on;
        bool operator==(const Change&) const = default;
    };
    explicit RecordingLampHardware(const Clock& clock) : m_clock(clock) {}

    bool isAvailable() const override { return lightable; }
    bool hasLED() const override { return led; }
    bool isRefused() const override { return refused; }
    void setLit(bool on) override { changes.append({m_clock.now(), on}); }
    void close() override { ++*closes; }
    void retry() override { ++retries; }
    void noteAccess(InputAccess access) override { noted << access; }
    QString reason() const override { return why; }

    bool lightable = true;
    bool led = true;
    bool refused = false;
    // What reason() answers.
    QString why;
    QList<Change> changes;
    QList<InputAccess> noted;
    // Kept apart from the hardware, which its owner frees once it is closed.
    std::shared_ptr<int> closes = std::make_shared<int>(0);
    int retries = 0;
    // The number of times the light was switched on.
    int flashes() const { return int(std::count_if(changes.begin(), changes.end(), [](const Change& c) { return c.on; })); }

private:
    const Clock& m_clock;
};

} // namespace zarn::test
