#include "platform/Clock.h"

#include <QTimer>

#include <algorithm>
#include <ctime>
#include <vector>

namespace zarn {

Scheduled& Scheduled::operator=(Scheduled&& other) noexcept
{
    if (this != &other) {
        cancel();
        m_entry = std::move(other.m_entry);
    }
    return *this;
}

void Scheduled::cancel()
{
    if (!isPending())
        return;
    m_entry->cancelled = true;
    m_entry->fn = nullptr;
    if (m_entry->clock)
        m_entry->clock->disarm(m_entry->id);
}

Scheduled Clock::schedule(Duration delay, std::function<void()> fn, Duration tolerance)
{
    auto entry = std::make_shared<detail::ScheduledEntry>();
    entry->fn = std::move(fn);
    entry->clock = this;
    entry->id = m_nextId++;
    arm(entry, std::max(delay, Duration::zero()), tolerance);
    return Scheduled(entry);
}

Scheduled Clock::scheduleBeforeTeardown(std::function<void()> fn)
{
    auto entry = std::make_shared<detail::ScheduledEntry>();
    entry->fn = std::move(fn);
    entry->runsAtTeardown = true;
    entry->clock = this;
    entry->id = m_nextId++;
    arm(entry, Duration::zero(), Duration::zero());
    return Scheduled(entry);
}

void Clock::runAtTeardown(const std::function<std::vector<std::shared_ptr<detail::ScheduledEntry>>()>& take)
{
    // A call may schedule another (a task that sleeps again once resumed); a task that keeps doing
    // so after its cancellation is cut off.
    for (int round = 0; round < 100; ++round) {
        std::vector<std::shared_ptr<detail::ScheduledEntry>> pending = take();
        bool ran = false;
        for (const auto& entry : pending) {
            entry->clock = nullptr;
            if (entry->runsAtTeardown && !entry->cancelled && !entry->done) {
                run(entry);
                ran = true;
            }
        }
        if (!ran)
            return;
    }
}

void Clock::run(const std::shared_ptr<detail::ScheduledEntry>& entry)
{
    if (entry->cancelled || entry->done)
        return;
    entry->done = true;
    // The call may destroy its own handle (and the object that held it); keep the function alive.
    auto fn = std::move(entry->fn);
    entry->fn = nullptr;
    if (fn)
        fn();
}

namespace {

// Suspends a coroutine until its delay passes or its token is cancelled. The state sits behind a
// shared pointer so that the callbacks keep a stable address however the awaiter is copied.
struct SleepAwaiter {
    struct State {
        Clock* clock = nullptr;
        Duration delay{};
        Duration tolerance{};
        CancelToken token;
        Scheduled timer;
        Scheduled cancelTurn;
        quint64 callbackId = 0;
        bool completed = false;
        ~State() { token.removeCallback(callbackId); }
    };
    std::shared_ptr<State> state;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle)
    {
        State* s = state.get();
        // Nothing may touch the state after resume(): the coroutine destroys it.
        s->timer = s->clock->schedule(s->delay, [s, handle] {
            s->completed = true;
            s->token.removeCallback(std::exchange(s->callbackId, 0));
            handle.resume();
        }, s->tolerance);
        s->callbackId = s->token.addCallback([s, handle] {
            s->callbackId = 0;
            s->timer.cancel();
            // Resume on a later turn: the canceller may be in the middle of tearing its owner down.
            // It comes even when the clock goes first, so that the task ends and frees its frame.
            s->cancelTurn = s->clock->scheduleBeforeTeardown([handle] { handle.resume(); });
        });
    }
    bool await_resume() const noexcept { return state->completed; }
};

} // namespace

QCoro::Task<bool> Clock::sleep(Duration d, CancelToken token, Duration tolerance)
{
    if (token.isCancelled())
        co_return false;
    auto state = std::make_shared<SleepAwaiter::State>();
    state->clock = this;
    state->delay = d;
    state->tolerance = tolerance;
    state->token = std::move(token);
    // A named awaiter: GCC 12 destroys temporaries inside co_await expressions twice.
    SleepAwaiter awaiter{std::move(state)};
    const bool completed = co_await awaiter;
    co_return completed;
}

// SystemClock

struct SystemClock::Armed {
    std::shared_ptr<detail::ScheduledEntry> entry;
    Instant due;
    QTimer* timer; // a child of the clock
};

SystemClock::SystemClock(QObject* parent) : Clock(parent) {}

SystemClock::~SystemClock()
{
    runAtTeardown([this] {
        std::vector<std::shared_ptr<detail::ScheduledEntry>> pending;
        for (auto& [id, armed] : m_armed) {
            armed->timer->stop();
            pending.push_back(armed->entry);
        }
        m_armed.clear(); // in order of their ids: as they were scheduled
        return pending;
    });
}

Instant SystemClock::now() const
{
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec);
}

QDateTime SystemClock::wallNow() const { return QDateTime::currentDateTime(); }

int SystemClock::pendingCount() const { return int(m_armed.size()); }

static std::chrono::milliseconds timerInterval(Duration delay)
{
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(delay);
    return std::clamp(ms, std::chrono::milliseconds(0), std::chrono::milliseconds(INT32_MAX));
}

void SystemClock::arm(const std::shared_ptr<detail::ScheduledEntry>& entry, Duration delay,
                      Duration tolerance)
{
    auto armed = std::make_unique<Armed>(entry, now() + delay, new QTimer(this));
    armed->timer->setSingleShot(true);
    armed->timer->setTimerType(tolerance * 4 >= delay && delay > 0s ? Qt::CoarseTimer
                                                                      : Qt::PreciseTimer);
    const quint64 id = entry->id;
    connect(armed->timer, &QTimer::timeout, this, [this, id] { fire(id); });
    armed->timer->start(timerInterval(delay));
    m_armed.emplace(id, std::move(armed));
}

void SystemClock::disarm(quint64 id)
{
    if (auto it = m_armed.find(id); it != m_armed.end()) {
        // The timer may be the one emitting right now; let Qt finish with it.
        it->second->timer->stop();
        it->second->timer->deleteLater();
        m_armed.erase(it);
    }
}

void SystemClock::fire(quint64 id)
{
    auto it = m_armed.find(id);
    if (it == m_armed.end())
        return;
    auto entry = it->second->entry;
    disarm(id);
    run(entry);
}

void SystemClock::systemDidWake()
{
    std::vector<std::pair<Instant, quint64>> due;
    const Instant current = now();
    for (auto& [id, armed] : m_armed) {
        if (armed->due <= current)
            due.emplace_back(armed->due, id);
        else
            armed->timer->start(timerInterval(armed->due - current));
    }
    std::sort(due.begin(), due.end());
    for (const auto& [instant, id] : due)
        fire(id);
}

// ManualClock

ManualClock::ManualClock(QObject* parent)
    : Clock(parent), m_wallStart(QDate(2026, 3, 2), QTime(9, 0), Qt::LocalTime)
{
}

QDateTime ManualClock::wallNow() const
{
    return m_wallStart.addMSecs(
        std::chrono::duration_cast<std::chrono::milliseconds>(m_now - m_wallStartInstant).count());
}

ManualClock::~ManualClock()
{
    runAtTeardown([this] {
        std::vector<std::shared_ptr<detail::ScheduledEntry>> pending;
        for (auto& [key, entry] : m_queue)
            pending.push_back(entry);
        m_queue.clear();
        return pending;
    });
}

int ManualClock::pendingCount() const { return int(m_queue.size()); }

void ManualClock::setWallTime(const QDateTime& wall)
{
    m_wallStart = wall;
    m_wallStartInstant = m_now;
}

void ManualClock::advance(Duration d)
{
    const Instant target = m_now + std::max(d, Duration::zero());
    while (!m_queue.empty() && m_queue.begin()->first.first <= target) {
        auto node = m_queue.extract(m_queue.begin());
        m_now = std::max(m_now, node.key().first);
        node.mapped()->clock = nullptr;
        run(node.mapped());
    }
    m_now = target;
}

void ManualClock::arm(const std::shared_ptr<detail::ScheduledEntry>& entry, Duration delay, Duration)
{
    m_queue.emplace(std::pair{m_now + delay, entry->id}, entry);
}

void ManualClock::disarm(quint64 id)
{
    std::erase_if(m_queue, [id](const auto& item) { return item.first.second == id; });
}

} // namespace zarn
