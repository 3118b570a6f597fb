#pragma once

#include <QtGlobal>

#include <coroutine>
#include <deque>

namespace zarn {

// At most four of the GitHub client's requests in flight; further ones wait in arrival order. A
// release hands its place straight to the first waiter, so `running` never dips during the hand-over.
// Waiting ignores cancellation: a waiter keeps its turn, and its request then fails on its own.
// Lives on the main thread with the client; its state changes only between suspensions.
class GitHubLimiter {
public:
    static constexpr int kWidth = 4;

    struct Acquire {
        GitHubLimiter* limiter;
        bool await_ready() noexcept { return limiter->tryEnter(); }
        void await_suspend(std::coroutine_handle<> waiter) { limiter->m_waiting.push_back(waiter); }
        void await_resume() noexcept {}
    };

    // Returns once the caller holds a place: `co_await limiter.acquire();`.
    Acquire acquire() { return Acquire{this}; }
    // Gives the caller's place back, to the first waiter when there is one.
    void release();

    int running() const { return m_running; }
    qsizetype waiting() const { return qsizetype(m_waiting.size()); }

private:
    bool tryEnter() noexcept;

    int m_running = 0;
    std::deque<std::coroutine_handle<>> m_waiting;
};

} // namespace zarn
