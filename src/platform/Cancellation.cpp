/*
 * Runs registered callbacks once on cancellation, through state shared by a source and its tokens.
 */
#include "platform/Cancellation.h"

#include <algorithm>

namespace zarn {

quint64 CancelToken::addCallback(std::function<void()> fn) const
{
    if (!m_state)
        return 0;
    if (m_state->cancelled) {
        fn();
        return 0;
    }
    const quint64 id = m_state->nextId++;
    m_state->callbacks.emplace_back(id, std::move(fn));
    return id;
}

void CancelToken::removeCallback(quint64 id) const
{
    if (!m_state || id == 0)
        return;
    std::erase_if(m_state->callbacks, [id](const auto& entry) { return entry.first == id; });
}

void CancelSource::cancel()
{
    if (m_state->cancelled)
        return;
    // Set before the callbacks run: one added by a callback then runs at once, and a nested
    // cancel() returns.
    m_state->cancelled = true;
    // Callbacks may add or remove others; run a detached copy.
    auto callbacks = std::exchange(m_state->callbacks, {});
    for (auto& [id, fn] : callbacks)
        fn();
}

void CancelSource::reset()
{
    // Tokens handed out earlier keep the old state and stay cancelled.
    cancel();
    m_state = std::make_shared<detail::CancelState>();
}

} // namespace zarn
