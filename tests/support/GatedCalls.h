#pragma once

// Calls that a test finishes by hand: each call waits at its own gate, and the test opens the gates
// one at a time in the order the calls began, with the value each call returns. Calls still in
// flight when the gates go end with an empty value, on a later turn.
#include "support/LaterTurns.h"

#include <qcoro/qcorotask.h>

#include <coroutine>
#include <deque>
#include <memory>
#include <optional>

namespace zarn::test {

template <typename T>
class GatedCalls {
public:
    GatedCalls() = default;
    GatedCalls(const GatedCalls&) = delete;
    GatedCalls& operator=(const GatedCalls&) = delete;
    ~GatedCalls()
    {
        for (std::shared_ptr<Gate>& gate : m_gates)
            onLaterTurn([gate = std::move(gate)] { open(*gate, T{}); });
    }

    // A call: it returns once the test finishes it.
    QCoro::Task<T> wait()
    {
        ++m_calls;
        auto gate = std::make_shared<Gate>();
        m_gates.push_back(gate);
        co_await Wait{gate.get()};
        co_return *gate->value;
    }
    int calls() const { return m_calls; }
    int inFlight() const { return int(m_gates.size()); }
    // Ends the oldest call in flight with `value`; false when none is in flight.
    bool finish(T value)
    {
        if (m_gates.empty())
            return false;
        std::shared_ptr<Gate> gate = m_gates.front();
        m_gates.pop_front();
        open(*gate, std::move(value));
        return true;
    }

private:
    struct Gate {
        std::optional<T> value;
        std::coroutine_handle<> waiting;
    };
    static void open(Gate& gate, T value)
    {
        gate.value = std::move(value);
        if (std::coroutine_handle<> handle = std::exchange(gate.waiting, {}))
            handle.resume();
    }
    // What a call awaits; the compiler may copy it, so it only points at its gate.
    struct Wait {
        Gate* gate;
        bool await_ready() const { return gate->value.has_value(); }
        void await_suspend(std::coroutine_handle<> handle) { gate->waiting = handle; }
        void await_resume() const {}
    };
    std::deque<std::shared_ptr<Gate>> m_gates;
    int m_calls = 0;
};

} // namespace zarn::test
