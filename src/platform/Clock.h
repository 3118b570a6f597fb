#pragma once

#include "platform/Cancellation.h"

#include <QDateTime>
#include <QObject>

#include <vector>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <coroutine>
#include <functional>
#include <map>
#include <memory>

namespace zarn {

using Duration = std::chrono::nanoseconds;
// A point on the continuous clock: time since boot, counting through suspend.
using Instant = std::chrono::nanoseconds;

using namespace std::chrono_literals;

constexpr double toSeconds(Duration d) { return std::chrono::duration<double>(d).count(); }
constexpr Duration fromSeconds(double s)
{
    return std::chrono::duration_cast<Duration>(std::chrono::duration<double>(s));
}

class Clock;

namespace detail {
struct ScheduledEntry {
    std::function<void()> fn;
    bool cancelled = false;
    bool done = false;
    // Runs when the clock goes away before its turn (see Clock::scheduleBeforeTeardown).
    bool runsAtTeardown = false;
    Clock* clock = nullptr;
    quint64 id = 0;
};
} // namespace detail

// A pending delayed call. Destroying or reassigning the handle cancels the call, so a member
// handle never outlives its owner's callbacks; `detach()` lets a call run on its own.
class Scheduled {
public:
    Scheduled() = default;
    ~Scheduled() { cancel(); }
    Scheduled(Scheduled&& other) noexcept : m_entry(std::move(other.m_entry)) {}
    Scheduled& operator=(Scheduled&& other) noexcept;
    Scheduled(const Scheduled&) = delete;
    Scheduled& operator=(const Scheduled&) = delete;

    // Whether the call is still waiting for its turn.
    bool isPending() const { return m_entry && !m_entry->cancelled && !m_entry->done; }
    // A call cancelled before its turn never runs, even when it falls due in the same turn.
    void cancel();
    void detach() { m_entry.reset(); }

private:
    friend class Clock;
    explicit Scheduled(std::shared_ptr<detail::ScheduledEntry> entry) : m_entry(std::move(entry)) {}
    std::shared_ptr<detail::ScheduledEntry> m_entry;
};

// The one source of time and delay. `now()` is continuous time; `wallNow()` is calendar time and
// is only for dates. Every delay, debounce, poll and time-out goes through `schedule` or `sleep`,
// so that tests can run them in fake time.
class Clock : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual Instant now() const = 0;
    virtual QDateTime wallNow() const = 0;

    // Runs fn on the main thread after delay. A tolerance of a quarter of the delay or more allows a
    // coarse timer; a smaller one asks for a precise timer.
    [[nodiscard]] Scheduled schedule(Duration delay, std::function<void()> fn, Duration tolerance = {});

    // Runs fn on the next turn, as schedule(0, fn) does, or as the clock is destroyed when that
    // comes first: for a call that must come whatever happens, such as the resumption of a
    // cancelled wait, without which the waiting task never ends and never frees its frame.
    [[nodiscard]] Scheduled scheduleBeforeTeardown(std::function<void()> fn);

    // Suspends the awaiting task for d. Resumes with true when the time has passed, or with false
    // on the next turn of the event loop after the token was cancelled (at once if it already was).
    QCoro::Task<bool> sleep(Duration d, CancelToken token = {}, Duration tolerance = {});

    // Number of calls waiting for their turn.
    virtual int pendingCount() const = 0;

protected:
    virtual void arm(const std::shared_ptr<detail::ScheduledEntry>& entry, Duration delay,
                     Duration tolerance) = 0;
    virtual void disarm(quint64 id) = 0;
    static void run(const std::shared_ptr<detail::ScheduledEntry>& entry);
    // For the destructors: runs the calls due at teardown among `pending` (and those they make), in
    // order, until none is left; `take` hands out the pending calls and forgets them.
    static void runAtTeardown(const std::function<std::vector<std::shared_ptr<detail::ScheduledEntry>>()>& take);

private:
    friend class Scheduled;
    quint64 m_nextId = 1;
};

// Real time: Qt timers for the delays, CLOCK_BOOTTIME for `now()`.
class SystemClock final : public Clock {
    Q_OBJECT
public:
    explicit SystemClock(QObject* parent = nullptr);
    ~SystemClock() override;

    Instant now() const override;
    QDateTime wallNow() const override;
    int pendingCount() const override;

    // Qt's timers stop counting while the machine sleeps; after a wake, run what fell due and
    // re-arm the rest from the continuous clock.
    void systemDidWake();

protected:
    void arm(const std::shared_ptr<detail::ScheduledEntry>& entry, Duration delay,
             Duration tolerance) override;
    void disarm(quint64 id) override;

private:
    struct Armed;
    void fire(quint64 id);
    std::map<quint64, std::unique_ptr<Armed>> m_armed;
};

// Fake time for tests: nothing happens until `advance`.
class ManualClock final : public Clock {
    Q_OBJECT
public:
    explicit ManualClock(QObject* parent = nullptr);
    ~ManualClock() override;

    Instant now() const override { return m_now; }
    QDateTime wallNow() const override;
    int pendingCount() const override;

    void setWallTime(const QDateTime& wall);
    // Moves time forward by d, running every call that falls due in order of due time (calls due
    // at the same instant in the order they were scheduled), each with `now()` at its due time.
    // Calls scheduled while advancing run too when they fall due within d.
    void advance(Duration d);
    // Runs what is due now without moving time (a zero-delay call).
    void runDue() { advance(Duration::zero()); }

protected:
    void arm(const std::shared_ptr<detail::ScheduledEntry>& entry, Duration delay,
             Duration tolerance) override;
    void disarm(quint64 id) override;

private:
    Instant m_now{1000s};
    QDateTime m_wallStart;
    Instant m_wallStartInstant{1000s};
    // (due, id) → entry; ids grow, so equal due times keep their scheduling order.
    std::map<std::pair<Instant, quint64>, std::shared_ptr<detail::ScheduledEntry>> m_queue;
};

} // namespace zarn
