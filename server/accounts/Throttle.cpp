#include "Throttle.h"

#include <algorithm>

namespace accounts {

namespace {

// Whole seconds are what Retry-After says; a refusal is never shorter than one.
constexpr std::chrono::milliseconds kInFlightRefusal{1'000};
// The records are swept of forgotten keys at most this often.
constexpr std::chrono::seconds kSweepEvery{60};

} // namespace

void Throttle::forgetStale(Clock::time_point now)
{
    if (now - m_lastSweep < kSweepEvery)
        return;
    m_lastSweep = now;
    for (auto it = m_records.begin(); it != m_records.end();) {
        const Record& record = it.value();
        if (record.inFlight == 0 && now >= record.refusedUntil
            && now - record.lastFailure > m_policy.forgetAfter)
            it = m_records.erase(it);
        else
            ++it;
    }
}

bool Throttle::isStale(const Record& record, Clock::time_point now) const
{
    return record.failures > 0 && record.inFlight == 0 && now >= record.refusedUntil
        && now - record.lastFailure > m_policy.forgetAfter;
}

Throttle::Ms Throttle::admit(const QString& key, Clock::time_point now)
{
    forgetStale(now);
    Record& record = m_records[key];
    if (isStale(record, now))
        record = Record();
    if (now < record.refusedUntil)
        return std::chrono::ceil<Ms>(record.refusedUntil - now);
    // Past the free failures, one attempt at a time: the others would be checked before its
    // failure counts.
    if (record.inFlight > 0 && record.failures + record.inFlight >= m_policy.freeFailures)
        return kInFlightRefusal;
    ++record.inFlight;
    return Ms::zero();
}

Throttle::Ms Throttle::settle(const QString& key, bool failed, Clock::time_point now)
{
    const auto found = m_records.find(key);
    if (found == m_records.end())
        return Ms::zero();
    Record& record = found.value();
    record.inFlight = std::max(0, record.inFlight - 1);
    if (!failed) {
        if (m_policy.successForgets && record.inFlight == 0)
            m_records.erase(found);
        return Ms::zero();
    }
    ++record.failures;
    record.lastFailure = now;
    if (record.failures >= m_policy.lockAfter) {
        record.refusedUntil = now + m_policy.lockout;
        return Ms::zero();
    }
    if (record.failures <= m_policy.freeFailures)
        return Ms::zero();
    const int beyond = std::min(record.failures - m_policy.freeFailures - 1, 20);
    const Ms delay = std::min<Ms>(m_policy.firstDelay * (qint64(1) << beyond), m_policy.longestDelay);
    record.refusedUntil = now + delay;
    return delay;
}

void Throttle::abandon(const QString& key)
{
    const auto found = m_records.find(key);
    if (found == m_records.end())
        return;
    found.value().inFlight = std::max(0, found.value().inFlight - 1);
}

CheckBudget::Record& CheckBudget::current(const QString& key, Clock::time_point now)
{
    if (now - m_lastSweep >= kSweepEvery) {
        m_lastSweep = now;
        for (auto it = m_records.begin(); it != m_records.end();) {
            if (now - it->at >= it->spent)
                it = m_records.erase(it);
            else
                ++it;
        }
    }
    Record& record = m_records[key];
    if (record.spent > Ms::zero()) {
        const Ms gone = std::chrono::duration_cast<Ms>(now - record.at);
        record.spent = std::max(Ms::zero(), record.spent - std::max(Ms::zero(), gone));
    }
    record.at = now;
    return record;
}

CheckBudget::Ms CheckBudget::admit(const QString& key, Clock::time_point now)
{
    Record& record = current(key, now);
    // Each check costs one refill's time; the budget holds `m_burst` of them.
    const Ms room = m_refill * m_burst - record.spent;
    if (room < m_refill)
        return std::max(Ms(1), m_refill - room);
    record.spent += m_refill;
    return Ms::zero();
}

void CheckBudget::giveBack(const QString& key, Clock::time_point now)
{
    Record& record = current(key, now);
    record.spent = std::max(Ms::zero(), record.spent - m_refill);
    if (record.spent == Ms::zero())
        m_records.remove(key);
}

RateLimit::Ms RateLimit::admit(const QString& key, Clock::time_point now)
{
    if (now - m_lastSweep >= kSweepEvery) {
        m_lastSweep = now;
        for (auto it = m_events.begin(); it != m_events.end();) {
            if (it->isEmpty() || now - it->constLast() >= m_window)
                it = m_events.erase(it);
            else
                ++it;
        }
    }
    QList<Clock::time_point>& events = m_events[key];
    while (!events.isEmpty() && now - events.constFirst() >= m_window)
        events.removeFirst();
    if (events.size() >= m_count)
        return std::max<Ms>(Ms(1), std::chrono::ceil<Ms>(events.constFirst() + m_window - now));
    events.append(now);
    return Ms::zero();
}

} // namespace accounts
