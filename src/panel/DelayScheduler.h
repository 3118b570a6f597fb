#pragma once

#include "platform/Clock.h"

#include <QString>

#include <functional>
#include <map>
#include <optional>

namespace zarn {

// The four delays of the reveal coordinator.
enum class RevealTimer { Arm, Close, Watch, Land };
QString toRaw(RevealTimer timer);
std::optional<RevealTimer> revealTimerFromRaw(const QString& raw);

// At most one pending action per key: scheduling a key replaces what was pending under it, and
// cancelling a key guarantees its action will not run, even when its delay ended in the same turn.
class DelayScheduling {
public:
    virtual ~DelayScheduling() = default;
    virtual void schedule(RevealTimer key, Duration delay, Duration tolerance, std::function<void()> action) = 0;
    virtual void cancel(RevealTimer key) = 0;
};

// The scheduler over the injectable clock. The entry of a key is removed before its action runs,
// so an action may schedule its own key again.
class TaskDelayScheduler final : public DelayScheduling {
public:
    explicit TaskDelayScheduler(Clock& clock) : m_clock(clock) {}

    void schedule(RevealTimer key, Duration delay, Duration tolerance, std::function<void()> action) override;
    void cancel(RevealTimer key) override;
    bool isPending(RevealTimer key) const { return m_tasks.contains(key); }
    int pendingCount() const { return int(m_tasks.size()); }

private:
    Clock& m_clock;
    std::map<RevealTimer, Scheduled> m_tasks;
};

} // namespace zarn
