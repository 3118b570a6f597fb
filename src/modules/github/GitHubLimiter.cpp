/*
 * Grants places by a counter and resumes queued coroutines from inside release.
 */
#include "modules/github/GitHubLimiter.h"

#include <algorithm>

namespace zarn {

bool GitHubLimiter::tryEnter() noexcept
{
    if (m_running >= kWidth)
        return false;
    ++m_running;
    return true;
}

void GitHubLimiter::release()
{
    if (!m_waiting.empty()) {
        const std::coroutine_handle<> next = m_waiting.front();
        // Popped before resuming, because the resumed coroutine may itself change the queue.
        m_waiting.pop_front();
        next.resume();
        return;
    }
    m_running = std::max(0, m_running - 1);
}

} // namespace zarn
