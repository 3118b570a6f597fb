#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <algorithm>
#include <chrono>

namespace accounts {

// How hard guessing is made for one kind of key (an account, an address).
struct ThrottlePolicy {
    // Failures that cost nothing.
    int freeFailures = 5;
    // From this many failures on, the key is locked for `lockout` after each failure.
    int lockAfter = 10;
    std::chrono::milliseconds lockout{60'000};
    // Between the free failures and the lock, each failure's answer waits this long, doubled with
    // each further failure, at most `longestDelay`.
    std::chrono::milliseconds firstDelay{500};
    std::chrono::milliseconds longestDelay{8'000};
    // A key without a failure for this long starts again from nothing.
    std::chrono::milliseconds forgetAfter{15 * 60'000};
    // Whether a success wipes the key's failures: for an account, the owner is back; an address
    // keeps them, or one good account would hide any number of guesses at others.
    bool successForgets = true;
};

// Password guesses for each key: a few failures are free, then each failure's answer is held back
// longer and longer, and attempts that come meanwhile are refused; past `lockAfter` failures the key
// is refused for a while after each one. Attempts in flight count as failures until they end, so
// guesses sent all at once do not slip through together. Times are the caller's, on a steady clock.
class Throttle {
public:
    using Clock = std::chrono::steady_clock;
    using Ms = std::chrono::milliseconds;

    explicit Throttle(ThrottlePolicy policy)
        : m_policy(policy)
    {
    }

    // Zero when the attempt may go on (and it is then in flight until `settle`), else how long
    // the key stays refused.
    Ms admit(const QString& key, Clock::time_point now);
    // The attempt ended: a failure gives how long its answer waits; a success forgets the key.
    Ms settle(const QString& key, bool failed, Clock::time_point now);
    // The attempt ended without a verdict (the database failed, the request was malformed).
    void abandon(const QString& key);

    int failures(const QString& key) const { return m_records.value(key).failures; }
    qsizetype size() const { return m_records.size(); }

private:
    struct Record {
        int failures = 0;
        int inFlight = 0;
        Clock::time_point lastFailure;
        Clock::time_point refusedUntil;
    };
    void forgetStale(Clock::time_point now);
    bool isStale(const Record& record, Clock::time_point now) const;

    ThrottlePolicy m_policy;
    QHash<QString, Record> m_records;
    Clock::time_point m_lastSweep;
};

// Password checks each account grants to callers it does not know: `burst` at once, then one more
// each `refill`. A check is spent when it starts and given back when the password was right or
// the check ended without a verdict, so only wrong guesses use the budget up; when it is spent,
// unknown callers are refused without a check until the next one comes. Callers it knows never
// ask it, so guesses from any number of addresses cannot keep them out.
class CheckBudget {
public:
    using Clock = Throttle::Clock;
    using Ms = Throttle::Ms;

    CheckBudget(int burst, Ms refill)
        : m_burst(std::max(1, burst))
        , m_refill(std::max(Ms(1), refill))
    {
    }

    // Zero when a check may start (and it is then spent), else how long until one may.
    Ms admit(const QString& key, Clock::time_point now);
    // The check found the password right, or ended without a verdict: its spending is undone.
    void giveBack(const QString& key, Clock::time_point now);

    qsizetype size() const { return m_records.size(); }

private:
    struct Record {
        // Checks left, in `m_refill` units of time: `m_burst` units is a full budget.
        Ms spent{0};
        Clock::time_point at;
    };
    // The record brought up to `now`: what was spent shrinks with the time gone by.
    Record& current(const QString& key, Clock::time_point now);

    int m_burst;
    Ms m_refill;
    QHash<QString, Record> m_records;
    Clock::time_point m_lastSweep;
};

// At most `count` events per key in any `window`: the sign-ups of one address.
class RateLimit {
public:
    using Clock = Throttle::Clock;
    using Ms = Throttle::Ms;

    RateLimit(int count, Ms window)
        : m_count(std::max(1, count))
        , m_window(window)
    {
    }

    // Zero when the event may happen (and it then counts), else how long until it may.
    Ms admit(const QString& key, Clock::time_point now);

private:
    int m_count;
    Ms m_window;
    // The times of each key's events within the window, oldest first.
    QHash<QString, QList<Clock::time_point>> m_events;
    Clock::time_point m_lastSweep;
};

} // namespace accounts
