// Every time the application writes or counts in a zone agrees with the C library reading the
// system's zone data: for every zone of the atlas, at the instants around each of its offset
// changes this year and next, and twice a month besides. The clock faces' time text in a 24- and
// a 12-hour locale, the formatters' time and date, the zone's offset, the month calendar's day,
// hour and start of day. ICU's built-in rules are older than the system's: Almaty, Nuuk, Mexico
// City, Cairo or Fiji read an hour off, and zones ICU does not know (Ciudad Juárez) read UTC.
#include "modules/clocks/ClockAtlas.h"
#include "modules/month/MonthCalendar.h"
#include "platform/LocaleFormats.h"
#include "platform/ZoneRules.h"

#include <QTest>

#include <unicode/calendar.h>
#include <unicode/timezone.h>

#include <cstdlib>
#include <ctime>

using namespace zarn;

namespace {

// The C library's reading of the zone in TZ at one instant.
struct Reading {
    std::tm fields{};
    QString text(const char* format) const
    {
        char buffer[64];
        const size_t size = std::strftime(buffer, sizeof buffer, format, &fields);
        return QString::fromLatin1(buffer, qsizetype(size));
    }
    int offset() const { return int(fields.tm_gmtoff); }
    CalendarDay day() const { return {fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday}; }
};

Reading readAt(qint64 seconds)
{
    Reading reading;
    const std::time_t at = std::time_t(seconds);
    localtime_r(&at, &reading.fields);
    return reading;
}

// The first second of each offset change of the zone in TZ within [from, to): a step of six hours
// finds the change (zones change at most twice a day's worth apart), halving finds its second.
QList<qint64> changesBetween(qint64 from, qint64 to)
{
    QList<qint64> changes;
    constexpr qint64 kStep = 6 * 3600;
    int before = readAt(from).offset();
    for (qint64 at = from + kStep; at < to + kStep; at += kStep) {
        const int now = readAt(at).offset();
        if (now == before)
            continue;
        qint64 low = at - kStep;
        qint64 high = at;
        while (high - low > 1) {
            const qint64 middle = low + (high - low) / 2;
            (readAt(middle).offset() == before ? low : high) = middle;
        }
        changes.append(high);
        before = now;
    }
    return changes;
}

QString describe(const CalendarDay& day) { return QStringLiteral("%1-%2-%3").arg(day.year).arg(day.month).arg(day.day); }

} // namespace

class TestZoneRules : public QObject {
    Q_OBJECT

    QByteArray m_savedTZ;
    bool m_hadTZ = false;

private slots:
    void initTestCase()
    {
        m_hadTZ = qEnvironmentVariableIsSet("TZ");
        m_savedTZ = qgetenv("TZ");
    }

    void cleanupTestCase()
    {
        if (m_hadTZ)
            qputenv("TZ", m_savedTZ);
        else
            qunsetenv("TZ");
        tzset();
    }

    void everyZoneOfTheAtlasAgreesWithTheSystem()
    {
        const QLocale french(QStringLiteral("fr_FR"));
        const QLocale english(QStringLiteral("en_US"));
        const QList<ClockAtlas::Searchable> index = ClockAtlas::buildIndex(french);
        QVERIFY(index.size() > 300);

        const int year = QDate::currentDate().year();
        const qint64 from = QDateTime(QDate(year, 1, 1), QTime(0, 0), QTimeZone::utc()).toSecsSinceEpoch();
        const qint64 to = QDateTime(QDate(year + 2, 1, 1), QTime(0, 0), QTimeZone::utc()).toSecsSinceEpoch();

        QStringList faults;
        int compared = 0;
        int changes = 0;
        for (const ClockAtlas::Searchable& entry : index) {
            const QString id = entry.place.identifier;
            const QTimeZone zone(id.toUtf8());
            qputenv("TZ", (u':' + id).toUtf8());
            tzset();

            QList<qint64> instants;
            const QList<qint64> found = changesBetween(from, to);
            changes += int(found.size());
            for (qint64 change : found) {
                for (qint64 around : {-12 * 3600, -3600, -60, -1, 0, 60, 3600, 12 * 3600})
                    instants.append(change + around);
            }
            for (int month = 0; month < 24; ++month) {
                const QDate first = QDate(year, 1, 1).addMonths(month);
                for (int day : {1, 15})
                    instants.append(QDateTime(first.addDays(day - 1), QTime(12, 0), QTimeZone::utc()).toSecsSinceEpoch());
            }

            const MonthCalendar calendar(french, zone);
            const auto working = calendar.make();
            QVERIFY(working);
            const auto fault = [&](qint64 at, const QString& what, const QString& ours, const QString& system) {
                faults.append(QStringLiteral("%1 at %2: %3 %4, the system %5")
                                  .arg(id, QDateTime::fromSecsSinceEpoch(at, QTimeZone::utc()).toString(Qt::ISODate), what,
                                       ours, system));
            };
            for (qint64 at : instants) {
                ++compared;
                const Reading system = readAt(at);
                const QDateTime instant = QDateTime::fromSecsSinceEpoch(at, QTimeZone::utc());
                const QString hhmm = system.text("%H:%M");

                if (const int offset = zone.offsetFromUtc(instant); offset != system.offset())
                    fault(at, QStringLiteral("offset"), QString::number(offset), QString::number(system.offset()));
                if (const QString face = ClockAtlas::timeText(instant, zone, french).text; face != hhmm)
                    fault(at, QStringLiteral("face"), face, hhmm);
                const ClockAtlas::TimeText twelve = ClockAtlas::timeText(instant, zone, english);
                const QString twelveSystem = QString::number((system.fields.tm_hour + 11) % 12 + 1) + system.text(":%M")
                                             + (system.fields.tm_hour < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM"));
                const QString twelveOurs = twelve.text + u' ' + twelve.dayPeriod.value_or(QString());
                if (twelveOurs != twelveSystem)
                    fault(at, QStringLiteral("12-hour face"), twelveOurs, twelveSystem);
                if (const QString text = formatSkeleton(instant, french, "HHmm", zone); text != hhmm)
                    fault(at, QStringLiteral("formatted time"), text, hhmm);
                const QString date = system.text("%d/%m/%Y");
                if (const QString text = formatSkeleton(instant, french, "yMMdd", zone); text != date)
                    fault(at, QStringLiteral("formatted date"), text, date);
                const QDate utcDate = instant.date();
                const QDate systemDate(system.day().year, system.day().month, system.day().day);
                if (const int shift = ClockAtlas::dayShift(zone, QTimeZone::utc(), instant); shift != utcDate.daysTo(systemDate))
                    fault(at, QStringLiteral("day shift"), QString::number(shift), QString::number(utcDate.daysTo(systemDate)));

                // The month calendar: its day and wall time at the instant, and where that day starts.
                UErrorCode status = U_ZERO_ERROR;
                working->setTime(monthCalendar::toUDate(instant), status);
                const CalendarDay day{working->get(UCAL_EXTENDED_YEAR, status), working->get(UCAL_MONTH, status) + 1,
                                      working->get(UCAL_DATE, status)};
                const QString wall = QStringLiteral("%1:%2")
                                         .arg(working->get(UCAL_HOUR_OF_DAY, status), 2, 10, QLatin1Char('0'))
                                         .arg(working->get(UCAL_MINUTE, status), 2, 10, QLatin1Char('0'));
                QVERIFY(U_SUCCESS(status));
                if (day != system.day())
                    fault(at, QStringLiteral("calendar day"), describe(day), describe(system.day()));
                if (wall != hhmm)
                    fault(at, QStringLiteral("calendar time"), wall, hhmm);
                const auto start = calendar.startOfDay(instant);
                QVERIFY(start);
                const qint64 startSeconds = start->toSecsSinceEpoch();
                if (readAt(startSeconds).day() != system.day() || readAt(startSeconds - 1).day() == system.day())
                    fault(at, QStringLiteral("start of day"), start->toString(Qt::ISODate),
                          QStringLiteral("the first second of ") + describe(system.day()));
            }
        }
        qInfo("%d zones, %d offset changes, %d instants compared", int(index.size()), changes, compared);
        // Several hundred zones change their offset within two years: the search for changes works.
        QVERIFY(changes > 200);
        if (!faults.isEmpty()) {
            const QStringList shown = faults.mid(0, 40);
            QFAIL(qPrintable(QStringLiteral("%1 differences:\n").arg(faults.size()) + shown.join(u'\n')));
        }
    }

    // The zone data lists each change up to 2037 and gives a rule for the years after. The zones
    // built for the calendars used to stop at 2037, the last offset holding for good: a countdown
    // to a summer day from 2038 on ended an hour late in about 130 zones.
    void changesPastTheListedYearsFollowTheRule()
    {
        const QList<ClockAtlas::Searchable> index = ClockAtlas::buildIndex(QLocale(QStringLiteral("fr_FR")));
        QStringList faults;
        int summers = 0;
        for (const ClockAtlas::Searchable& entry : index) {
            const QByteArray id = entry.place.identifier.toUtf8();
            qputenv("TZ", ':' + id);
            tzset();
            const std::unique_ptr<icu::TimeZone> rules = zoneRules::icuZone(QTimeZone(id));
            for (const QDate& day : {QDate(2038, 7, 1), QDate(2041, 1, 15), QDate(2052, 7, 1), QDate(2099, 12, 1)}) {
                const QDateTime instant(day, QTime(12, 0), QTimeZone::utc());
                int32_t raw = 0, dst = 0;
                UErrorCode status = U_ZERO_ERROR;
                rules->getOffset(UDate(instant.toMSecsSinceEpoch()), false, raw, dst, status);
                QVERIFY(U_SUCCESS(status));
                const int expected = readAt(instant.toSecsSinceEpoch()).offset();
                if (readAt(instant.toSecsSinceEpoch()).fields.tm_isdst > 0)
                    ++summers;
                if ((raw + dst) / 1000 != expected)
                    faults << QStringLiteral("%1 on %2: %3 s, the system says %4 s")
                                  .arg(QString::fromUtf8(id), day.toString(Qt::ISODate))
                                  .arg((raw + dst) / 1000)
                                  .arg(expected);
            }
        }
        // Zones still keep summer time in those years: the check can fail.
        QVERIFY(summers > 100);
        if (!faults.isEmpty())
            QFAIL(qPrintable(QStringLiteral("%1 differences:\n").arg(faults.size()) + faults.mid(0, 40).join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(TestZoneRules)
#include "tst_zonerules.moc"
