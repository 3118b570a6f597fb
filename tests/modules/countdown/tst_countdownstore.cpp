// The countdown's store, phase and progress in Paris: the phase and its texts, the progress bar,
// picking a day and setting the hour across both clock changes of the year, and what the settings
// keep across a restart and a clear.
#include "modules/countdown/CountdownStore.h"
#include "support/TestDefaults.h"

#include <QSignalSpy>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

namespace {

const QTimeZone kParis("Europe/Paris");

QDateTime paris(int year, int month, int day, int hour, int minute = 0, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), kParis);
}

QDateTime utc(int year, int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone::utc());
}

MonthCalendar calendar() { return MonthCalendar(QLocale(QStringLiteral("fr_FR")), kParis); }

} // namespace

Q_DECLARE_METATYPE(CountdownPhase)

class TestCountdownStore : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("fr_FR"))); }

    void phases_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("target");
        QTest::addColumn<CountdownPhase>("phase");
        QTest::addColumn<QString>("text");
        const QDateTime noon = paris(2026, 1, 15, 12);
        QTest::newRow("30 s ahead") << noon << noon.addSecs(30) << CountdownPhase::ahead(0, 0, 0) << "1 min";
        QTest::newRow("59 min 59 s ahead") << noon << noon.addSecs(3599) << CountdownPhase::ahead(0, 0, 59) << "59 min";
        QTest::newRow("36 h ahead") << noon << noon.addSecs(36 * 3600) << CountdownPhase::ahead(1, 12, 0) << "1 j";
        QTest::newRow("tomorrow 08:00 from 20:00") << paris(2026, 1, 15, 20) << paris(2026, 1, 16, 8)
                                                   << CountdownPhase::ahead(0, 12, 0) << "12 h";
        // Days are spans of 24 hours: the spring-forward day is 23 hours long.
        QTest::newRow("noon to noon over the spring change") << paris(2026, 3, 28, 12) << paris(2026, 3, 29, 12)
                                                              << CountdownPhase::ahead(0, 23, 0) << "23 h";
        QTest::newRow("a target now") << noon << noon << CountdownPhase::today() << "Aujourd'hui";
        QTest::newRow("earlier today") << noon << paris(2026, 1, 15, 0, 5) << CountdownPhase::today() << "Aujourd'hui";
        QTest::newRow("yesterday 23:00 from 00:30") << paris(2026, 1, 16, 0, 30) << paris(2026, 1, 15, 23)
                                                    << CountdownPhase::past(1) << "Il y a 1 j";
        QTest::newRow("three calendar days back") << paris(2026, 1, 15, 0, 10) << paris(2026, 1, 12, 23, 50)
                                                  << CountdownPhase::past(3) << "Il y a 3 j";
        // From 23:30 on the 15th to 00:30 on the 17th in Paris: two days, where UTC sees one.
        QTest::newRow("days counted in the calendar's zone") << utc(2026, 1, 16, 23, 30) << utc(2026, 1, 15, 22, 30)
                                                              << CountdownPhase::past(2) << "Il y a 2 j";
    }
    void phases()
    {
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, target);
        QFETCH(CountdownPhase, phase);
        QFETCH(QString, text);
        const CountdownPhase found = CountdownPhase::compute(now, target, calendar());
        QCOMPARE(int(found.kind), int(phase.kind));
        QCOMPARE(found.days, phase.days);
        QCOMPARE(found.hours, phase.hours);
        QCOMPARE(found.minutes, phase.minutes);
        QCOMPARE(found.text(), text);
    }

    void progress_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<double>("progress");
        const QDateTime target = paris(2026, 1, 15, 12);
        QTest::newRow("no start, before") << target.addSecs(-1) << QDateTime() << 0.0;
        QTest::newRow("no start, at the target") << target << QDateTime() << 1.0;
        QTest::newRow("no start, after") << target.addDays(2) << QDateTime() << 1.0;
        QTest::newRow("start at the target, before") << target.addSecs(-1) << target << 0.0;
        QTest::newRow("start after the target, after") << target.addSecs(10) << target.addSecs(5) << 1.0;
        QTest::newRow("before the start") << target.addDays(-3) << target.addDays(-2) << 0.0;
        QTest::newRow("at the start") << target.addDays(-2) << target.addDays(-2) << 0.0;
        QTest::newRow("half way") << target.addDays(-1) << target.addDays(-2) << 0.5;
        QTest::newRow("after the target") << target.addDays(1) << target.addDays(-2) << 1.0;
    }
    void progress()
    {
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, start);
        QFETCH(double, progress);
        const QDateTime target = paris(2026, 1, 15, 12);
        const std::optional<QDateTime> from = start.isValid() ? std::optional(start) : std::nullopt;
        QCOMPARE(countdownProgress(now, from, target), progress);
    }

    void pickingAndSettingTheHour_data()
    {
        QTest::addColumn<QDateTime>("picked");
        QTest::addColumn<int>("hour");
        QTest::addColumn<QDateTime>("target");
        // 29 March 2026: 02:00 does not exist in Paris; 25 October: 02:00 comes twice.
        QTest::newRow("spring day, midnight") << paris(2026, 3, 29, 15) << 0 << utc(2026, 3, 28, 23);
        QTest::newRow("spring day, 01:00") << paris(2026, 3, 29, 15) << 1 << utc(2026, 3, 29, 0);
        QTest::newRow("spring day, skipped 02:00 gives 03:00") << paris(2026, 3, 29, 15) << 2 << utc(2026, 3, 29, 1);
        QTest::newRow("spring day, 03:00") << paris(2026, 3, 29, 15) << 3 << utc(2026, 3, 29, 1);
        QTest::newRow("autumn day, repeated 02:00 gives the first") << paris(2026, 10, 25, 15) << 2 << utc(2026, 10, 25, 0);
        QTest::newRow("autumn day, 03:00") << paris(2026, 10, 25, 15) << 3 << utc(2026, 10, 25, 2);
        QTest::newRow("autumn day, 23:00") << paris(2026, 10, 25, 1) << 23 << utc(2026, 10, 25, 22);
        QTest::newRow("hour 24 gives 23") << paris(2026, 1, 15, 9) << 24 << utc(2026, 1, 15, 22);
        QTest::newRow("hour -1 gives 0") << paris(2026, 1, 15, 9) << -1 << utc(2026, 1, 14, 23);
    }
    void pickingAndSettingTheHour()
    {
        QFETCH(QDateTime, picked);
        QFETCH(int, hour);
        QFETCH(QDateTime, target);
        CountdownStore store(nullptr);
        // Picked with the hour 5 set on another day first: the hour is kept, then changed.
        store.pickDay(paris(2026, 2, 1, 12), paris(2026, 1, 1, 8), calendar());
        store.setHour(5, calendar());
        store.pickDay(picked, paris(2026, 1, 2, 8), calendar());
        QCOMPARE(store.hour(calendar()), 5);
        QCOMPARE(store.startedAt(), std::optional(paris(2026, 1, 2, 8)));
        store.setHour(hour, calendar());
        QCOMPARE(store.target(), std::optional(target));
        QCOMPARE(store.startedAt(), std::optional(paris(2026, 1, 2, 8)));
    }

    void theFirstPickIsTheDaysStart()
    {
        TestDefaults defaults;
        CountdownStore store(defaults.get());
        store.setHour(14, calendar());
        QVERIFY(!store.target());
        store.pickDay(paris(2026, 5, 20, 17, 45), paris(2026, 5, 1, 9), calendar());
        QCOMPARE(store.target(), std::optional(paris(2026, 5, 20, 0)));
        // Picking the day the target is on, at the same hour, keeps the start and writes nothing.
        defaults->remove(QString::fromLatin1(CountdownStore::kStartKey));
        QSignalSpy starts(&store, &CountdownStore::startedAtChanged);
        store.pickDay(paris(2026, 5, 20, 8), paris(2026, 5, 2, 9), calendar());
        QCOMPARE(starts.count(), 0);
        QCOMPARE(store.startedAt(), std::optional(paris(2026, 5, 1, 9)));
        QVERIFY(!defaults->contains(QString::fromLatin1(CountdownStore::kStartKey)));
    }

    // On the spring-forward day, with the target at 03:00, one hour earlier used to ask for 02:00,
    // which the calendar puts back at 03:00: the minus button did nothing and 01:00 and 00:00
    // could not be reached.
    void theHoursBeforeASkippedHourCanBeReached()
    {
        CountdownStore store(nullptr);
        store.pickDay(paris(2026, 3, 29, 12), paris(2026, 3, 1, 9), calendar());
        store.setHour(3, calendar());
        QCOMPARE(store.target(), std::optional(utc(2026, 3, 29, 1)));
        store.stepHour(-1, calendar());
        QCOMPARE(store.target(), std::optional(utc(2026, 3, 29, 0)));
        QCOMPARE(store.hour(calendar()), 1);
        store.stepHour(-1, calendar());
        QCOMPARE(store.hour(calendar()), 0);
        store.stepHour(-1, calendar());
        QCOMPARE(store.hour(calendar()), 0);
        // And forward again over the gap.
        store.stepHour(1, calendar());
        store.stepHour(1, calendar());
        QCOMPARE(store.hour(calendar()), 3);
        // The repeated hour in autumn is stepped through like any other.
        store.pickDay(paris(2026, 10, 25, 12), paris(2026, 3, 1, 9), calendar());
        store.stepHour(-1, calendar());
        QCOMPARE(store.target(), std::optional(utc(2026, 10, 25, 0)));
    }

    // Where a clock change skips midnight (Santiago, Havana) the day starts at 01:00 and no earlier
    // hour exists; at Troll 01:00 and 02:00 are skipped, so one hour before 03:00 is midnight. The
    // minus button used to stay enabled and do nothing in all three.
    void stepsOverEveryKindOfGap_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("step");
        // The hour reached, or -1: the target stays and the button is disabled.
        QTest::addColumn<int>("reached");
        QTest::newRow("Santiago, skipped midnight") << "America/Santiago" << QDate(2026, 9, 6) << 0 << -1 << -1;
        QTest::newRow("Santiago, forward from the day's start") << "America/Santiago" << QDate(2026, 9, 6) << 0 << 1 << 2;
        QTest::newRow("Havana, skipped midnight") << "America/Havana" << QDate(2026, 3, 8) << 0 << -1 << -1;
        QTest::newRow("Troll, back over two hours") << "Antarctica/Troll" << QDate(2026, 3, 29) << 3 << -1 << 0;
        QTest::newRow("Troll, forward over two hours") << "Antarctica/Troll" << QDate(2026, 3, 29) << 0 << 1 << 3;
        QTest::newRow("Paris, last hour") << "Europe/Paris" << QDate(2026, 1, 15) << 23 << 1 << -1;
        QTest::newRow("Paris, first hour") << "Europe/Paris" << QDate(2026, 1, 15) << 0 << -1 << -1;
    }
    void stepsOverEveryKindOfGap()
    {
        QFETCH(QString, zone);
        QFETCH(QDate, day);
        QFETCH(int, hour);
        QFETCH(int, step);
        QFETCH(int, reached);
        const MonthCalendar there(QLocale(QStringLiteral("fr_FR")), QTimeZone(zone.toUtf8()));
        TestDefaults defaults;
        CountdownStore store(defaults.get());
        store.pickDay(QDateTime(day, QTime(12, 0), QTimeZone(zone.toUtf8())), paris(2026, 1, 1, 9), there);
        store.setHour(hour, there);
        const std::optional<QDateTime> before = store.target();
        QVERIFY(before);
        QCOMPARE(store.canStepHour(step, there), reached >= 0);
        store.stepHour(step, there);
        if (reached < 0) {
            QCOMPARE(store.target(), before);
            return;
        }
        QCOMPARE(store.hour(there), reached);
        QCOMPARE(there.dayOf(*store.target())->day, day.day());
        // What is shown is what is kept.
        QCOMPARE(defaults->date(QString::fromLatin1(CountdownStore::kTargetKey)), store.target());
    }

    // The zone data lists Paris's changes only up to 2037 and gives its rule for the years after:
    // the calendar's zone stopped at 2037, and 9:00 on a summer day of 2040 came an hour late.
    void anHourOfAFarSummerDay()
    {
        TestDefaults defaults;
        CountdownStore store(defaults.get());
        store.pickDay(paris(2040, 7, 14, 0), paris(2026, 6, 1, 10), calendar());
        store.setHour(9, calendar());
        QCOMPARE(store.target(), std::optional(utc(2040, 7, 14, 7)));
        QCOMPARE(countdown::hourOf(utc(2058, 8, 1, 12), calendar()), 14);
        QCOMPARE(countdown::hourOf(utc(2058, 12, 1, 12), calendar()), 13);
    }

    void whatTheSettingsKeep()
    {
        TestDefaults defaults;
        {
            CountdownStore store(defaults.get());
            QSignalSpy titles(&store, &CountdownStore::titleChanged);
            store.setTitle(QStringLiteral(" Vacances "));
            store.setTitle(QStringLiteral(" Vacances "));
            QCOMPARE(titles.count(), 1);
            QCOMPARE(defaults->string(QString::fromLatin1(CountdownStore::kTitleKey)), QStringLiteral(" Vacances "));
            store.pickDay(paris(2026, 7, 14, 9), paris(2026, 6, 1, 10, 30, 15), calendar());
            store.setHour(21, calendar());
        }
        {
            const auto reopened = defaults.reopen();
            CountdownStore store(reopened.get());
            QCOMPARE(store.title(), QStringLiteral(" Vacances "));
            QCOMPARE(store.target(), std::optional(paris(2026, 7, 14, 21)));
            QCOMPARE(store.startedAt(), std::optional(paris(2026, 6, 1, 10, 30, 15)));
            // Clearing removes both dates and keeps the name.
            store.clear();
            QVERIFY(!store.target() && !store.startedAt());
            QVERIFY(!reopened->contains(QString::fromLatin1(CountdownStore::kTargetKey)));
            QVERIFY(!reopened->contains(QString::fromLatin1(CountdownStore::kStartKey)));
            QCOMPARE(reopened->string(QString::fromLatin1(CountdownStore::kTitleKey)), QStringLiteral(" Vacances "));
        }
    }

    void valuesOfAnotherTypeLoadAsAbsent()
    {
        TestDefaults defaults;
        defaults->set(QString::fromLatin1(CountdownStore::kTitleKey), 42);
        defaults->set(QString::fromLatin1(CountdownStore::kTargetKey), QStringLiteral("2026-07-14"));
        defaults->set(QString::fromLatin1(CountdownStore::kStartKey), paris(2026, 6, 1, 10));
        CountdownStore store(defaults.get());
        QCOMPARE(store.title(), QString());
        QVERIFY(!store.target());
        QCOMPARE(store.startedAt(), std::optional(paris(2026, 6, 1, 10)));
        // Loading writes nothing.
        QCOMPARE(defaults->value(QString::fromLatin1(CountdownStore::kTargetKey)).toString(), QStringLiteral("2026-07-14"));
    }
};

QTEST_GUILESS_MAIN(TestCountdownStore)
#include "tst_countdownstore.moc"
