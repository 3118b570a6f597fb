#include "platform/ZoneRules.h"

#include <QHash>

#include <unicode/rbtz.h>
#include <unicode/simpletz.h>
#include <unicode/tzrule.h>

#include <map>
#include <mutex>
#include <vector>

namespace zarn::zoneRules {

namespace {

QTimeZone effective(const QTimeZone& zone)
{
    if (zone.isValid())
        return zone;
    const QTimeZone system = QTimeZone::systemTimeZone();
    return system.isValid() ? system : QTimeZone::utc();
}

icu::UnicodeString icuID(const QTimeZone& zone) { return icu::UnicodeString::fromUTF8(zone.id().constData()); }

// ICU's split of an offset: the standard part and the daylight saving on top of it, in ms. Qt's
// standard offset is kept where it is plausible; otherwise the whole offset counts as standard.
struct Split {
    int32_t raw = 0;
    int32_t dst = 0;
    auto operator<=>(const Split&) const = default;
};

Split splitOf(const QTimeZone::OffsetData& data)
{
    const int total = data.offsetFromUtc;
    const int standard = data.standardTimeOffset;
    if (standard < -86400 || standard > 86400 || total - standard < -86400 || total - standard > 86400)
        return {total * 1000, 0};
    return {standard * 1000, (total - standard) * 1000};
}

// Every copy of a zone (each calendar copies its own) orders its transitions again, in time that
// grows with their number: the rules cover the years a calendar or a clock is read at.
std::unique_ptr<icu::TimeZone> build(const QTimeZone& zone)
{
    const QDateTime from(QDate(1970, 1, 1), QTime(0, 0), QTimeZone::utc());
    const QDateTime to(QDate(2100, 1, 1), QTime(0, 0), QTimeZone::utc());
    const Split initial = splitOf(zone.offsetData(from));
    // Each distinct split becomes one rule with every instant it starts at; a change of name
    // alone is no change for ICU.
    std::map<Split, std::vector<UDate>> starts;
    Split current = initial;
    const auto take = [&](const QTimeZone::OffsetData& transition) {
        const Split next = splitOf(transition);
        if (next == current)
            return;
        starts[next].push_back(UDate(transition.atUtc.toMSecsSinceEpoch()));
        current = next;
    };
    // Qt 6.4 steps forward only through the changes the zone file lists (up to 2037), while the
    // change before an instant also follows the zone's rule for the years after (its POSIX
    // footer): the later changes are found going back from the end of each year. Summer time from
    // 2038 on used to be lost for good.
    QDateTime last = from;
    for (;;) {
        const QTimeZone::OffsetData transition = zone.nextTransition(last);
        if (!transition.atUtc.isValid() || transition.atUtc >= to || transition.atUtc <= last)
            break;
        take(transition);
        last = transition.atUtc;
    }
    for (int year = last.date().year(); year < to.date().year(); ++year) {
        QList<QTimeZone::OffsetData> inYear;
        QDateTime before(QDate(year + 1, 1, 1), QTime(0, 0), QTimeZone::utc());
        for (;;) {
            const QTimeZone::OffsetData transition = zone.previousTransition(before);
            if (!transition.atUtc.isValid() || transition.atUtc <= last || transition.atUtc >= before)
                break;
            inYear.prepend(transition);
            before = transition.atUtc;
        }
        for (const QTimeZone::OffsetData& transition : std::as_const(inYear))
            take(transition);
        if (!inYear.isEmpty())
            last = inYear.last().atUtc;
    }
    const icu::UnicodeString id = icuID(zone);
    if (starts.empty())
        return std::make_unique<icu::SimpleTimeZone>(initial.raw + initial.dst, id);
    auto rules = std::make_unique<icu::RuleBasedTimeZone>(
        id, new icu::InitialTimeZoneRule(id, initial.raw, initial.dst));
    UErrorCode status = U_ZERO_ERROR;
    for (const auto& [split, times] : starts) {
        rules->addTransitionRule(new icu::TimeArrayTimeZoneRule(id, split.raw, split.dst, times.data(),
                                                                int32_t(times.size()), icu::DateTimeRule::UTC_TIME),
                                 status);
    }
    rules->complete(status);
    if (U_FAILURE(status)) {
        // Unexpected for rules made from ordered instants; a fixed offset is still closer than none.
        const int offset = zone.offsetFromUtc(QDateTime::currentDateTimeUtc());
        return std::make_unique<icu::SimpleTimeZone>(offset * 1000, id);
    }
    return rules;
}

// The zones built so far, by identifier: the rules are read from the zone data once.
class Built {
public:
    std::unique_ptr<icu::TimeZone> copyOf(const QTimeZone& zone)
    {
        const std::lock_guard lock(m_mutex);
        auto found = m_zones.constFind(zone.id());
        if (found == m_zones.constEnd())
            found = m_zones.insert(zone.id(), std::shared_ptr<const icu::TimeZone>(build(zone)));
        return std::unique_ptr<icu::TimeZone>((*found)->clone());
    }

private:
    std::mutex m_mutex;
    QHash<QByteArray, std::shared_ptr<const icu::TimeZone>> m_zones;
};

} // namespace

std::unique_ptr<icu::TimeZone> icuZone(const QTimeZone& zone)
{
    static Built built;
    return built.copyOf(effective(zone));
}

std::unique_ptr<icu::TimeZone> icuZoneAt(const QTimeZone& zone, const QDateTime& instant)
{
    const QTimeZone known = effective(zone);
    const int offset = instant.isValid() ? known.offsetFromUtc(instant) : known.offsetFromUtc(QDateTime::currentDateTimeUtc());
    return std::make_unique<icu::SimpleTimeZone>(offset * 1000, icuID(known));
}

} // namespace zarn::zoneRules
