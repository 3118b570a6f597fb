#include "panel/DelayScheduler.h"

namespace zarn {

namespace {
const QString kTimerRaw[] = {QStringLiteral("arm"), QStringLiteral("close"), QStringLiteral("watch"),
                             QStringLiteral("land")};
}

QString toRaw(RevealTimer timer) { return kTimerRaw[int(timer)]; }

std::optional<RevealTimer> revealTimerFromRaw(const QString& raw)
{
    for (int i = 0; i < 4; ++i)
        if (kTimerRaw[i] == raw)
            return RevealTimer(i);
    return std::nullopt;
}

void TaskDelayScheduler::schedule(RevealTimer key, Duration delay, Duration tolerance,
                                  std::function<void()> action)
{
    m_tasks.erase(key); // cancels the pending call
    m_tasks[key] = m_clock.schedule(delay, [this, key, action = std::move(action)] {
        // The handle is already spent; dropping it first lets the action schedule the key again.
        m_tasks.erase(key);
        action();
    }, tolerance);
}

void TaskDelayScheduler::cancel(RevealTimer key) { m_tasks.erase(key); }

} // namespace zarn
