#pragma once

#include <QtCore/qglobal.h>

#include <functional>
#include <memory>
#include <vector>

namespace zarn {

namespace detail {
struct CancelState {
    bool cancelled = false;
    quint64 nextId = 1;
    std::vector<std::pair<quint64, std::function<void()>>> callbacks;
};
} // namespace detail

// A read-only view of a CancelSource. A default token is never cancelled.
class CancelToken {
public:
    CancelToken() = default;

    bool isCancelled() const { return m_state && m_state->cancelled; }

    // Runs fn once when the source is cancelled (at once if it already is). Returns an id for
    // removeCallback, or 0 when fn has already run or can never run.
    quint64 addCallback(std::function<void()> fn) const;
    void removeCallback(quint64 id) const;

private:
    friend class CancelSource;
    explicit CancelToken(std::shared_ptr<detail::CancelState> state) : m_state(std::move(state)) {}
    std::shared_ptr<detail::CancelState> m_state;
};

// Owns the right to cancel. Destroying the source cancels what it guarded, so an object that owns
// one can never be resumed into after its destructor.
class CancelSource {
public:
    CancelSource() : m_state(std::make_shared<detail::CancelState>()) {}
    ~CancelSource() { cancel(); }
    CancelSource(const CancelSource&) = delete;
    CancelSource& operator=(const CancelSource&) = delete;

    CancelToken token() const { return CancelToken(m_state); }
    bool isCancelled() const { return m_state->cancelled; }
    void cancel();

    // Cancels what the current token guards and starts a fresh one.
    void reset();

private:
    std::shared_ptr<detail::CancelState> m_state;
};

} // namespace zarn
