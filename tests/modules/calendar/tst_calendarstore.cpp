/*
 * Checks when the agenda store reads, which read it keeps and what it says after each outcome,
 * with a scripted clock, calendars and reader. Tests that build CalendarWorld without an argument
 * end reads by hand with finishAll() or finish(index), and count them in reader->begun; those that
 * pass true only settle the world after a refresh. Moving the clock by hand lets delays be checked
 * to the millisecond. Two tests leave the store out and run CalendarReader over FakeCalendars,
 * with real waiting. Each test builds its own objects, so no state passes from one to the next.
 */
#include "modules/calendar/CalendarStore.h"
#include "CalendarWorld.h"
#include "support/LiveThreads.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <qcoro/qcorotask.h>

using namespace zarn;
using namespace zarn::test;

namespace {

// Keeps the list's order, so comparing titles checks the sorting as well as what is listed.
QStringList titles(const QList<Appointment>& appointments)
{
    QStringList found;
    for (const Appointment& appointment : appointments)
        found.append(appointment.title);
    return found;
}

} // namespace

class TestCalendarStore : public QObject {
    Q_OBJECT

private slots:
    void startingTwiceGivesOneLoop()
    {
        CalendarWorld world;
        world.store->start();
        world.store->start();
        QCOMPARE(world.reader->begun, 1);
        QCOMPARE(world.calendars.watchStarts(), 1);
        world.finishAll();
        // The first read ended at the clock's present time, so the poll falls due exactly one
        // interval later.
        world.clock.advance(CalendarStore::kPollInterval);
        QCOMPARE(world.reader->begun, 2);
        // The next poll counts from when this read finished.
        world.clock.advance(5s);
        world.finishAll();
        // Counted from when the second read began, the poll would have come 5 s sooner and begun
        // would already be 3 here.
        world.clock.advance(CalendarStore::kPollInterval - 1ms);
        QCOMPARE(world.reader->begun, 2);
        world.clock.advance(1ms);
        QCOMPARE(world.reader->begun, 3);
    }

    void stopThenStartReadsAtOnce()
    {
        CalendarWorld world;
        world.store->start();
        world.finishAll();
        world.store->stop();
        QVERIFY(!world.calendars.isWatching());
        // The clock runs on for a minute while stopped: a poll that outlived stop() would raise
        // begun to 2.
        world.clock.advance(60s);
        QCOMPARE(world.reader->begun, 1);
        // The clock does not move between this start and the check, so the read cannot come from
        // the poll.
        world.store->start();
        QCOMPARE(world.reader->begun, 2);
        QVERIFY(world.calendars.isWatching());
    }

    // Two refreshes overlap, and pending holds their reads in the order they began: 0 is the
    // earlier, 1 the later.
    void lastRefreshBegunWins()
    {
        CalendarWorld world;
        world.calendars.setEvents({makeEvent(QStringLiteral("old"), at(14, 0), 30)});
        world.store->refresh();
        world.calendars.setEvents({makeEvent(QStringLiteral("new"), at(15, 0), 30)});
        world.store->refresh();
        QCOMPARE(world.reader->pending.size(), 2);
        // The later read finishes first; the earlier one, finishing after it, is dropped.
        world.reader->finish(1);
        world.settle();
        QCOMPARE(titles(world.store->appointments()), QStringList{QStringLiteral("new")});
        // Whatever the earlier read would bring, "old" or "stale", it must not replace "new".
        world.calendars.setEvents({makeEvent(QStringLiteral("stale"), at(16, 0), 30)});
        world.reader->finish(0);
        world.settle();
        QCOMPARE(titles(world.store->appointments()), QStringList{QStringLiteral("new")});
    }

    void noticesAreDebounced()
    {
        CalendarWorld world;
        world.store->start();
        world.finishAll();
        // Each notice restarts the delay. The tenth is sent at 90 ms and the loop leaves the clock
        // at 100 ms, so 10 ms of its delay are already spent.
        for (int i = 0; i < 10; ++i) {
            world.calendars.sendChange();
            world.clock.advance(10ms);
        }
        QCOMPARE(world.reader->begun, 1);
        // Takes off those 10 ms and one more, to stop 1 ms before the read is due. A delay counted
        // from the first notice would have run out 90 ms sooner and failed the next check.
        world.clock.advance(CalendarStore::kChangeDelay - 10ms - 1ms);
        QCOMPARE(world.reader->begun, 1);
        world.clock.advance(1ms);
        QCOMPARE(world.reader->begun, 2);
        // Stopping drops a pending notice's read.
        world.calendars.sendChange();
        world.store->stop();
        world.clock.advance(1s);
        QCOMPARE(world.reader->begun, 2);
    }

    // stop() ends the polling and the watch but does not cancel a read already begun: its result
    // still becomes the list. A read that a notice has only scheduled is dropped instead.
    void refreshRunningAtStopStillApplies()
    {
        CalendarWorld world;
        world.calendars.setEvents({makeEvent(QStringLiteral("a"), at(14, 0), 30)});
        world.store->start();
        world.store->stop();
        world.finishAll();
        QVERIFY(world.store->hasChecked());
        QCOMPARE(titles(world.store->appointments()), QStringList{QStringLiteral("a")});
    }

    void equalListWritesNothing()
    {
        CalendarWorld world(true);
        world.calendars.setEvents({makeEvent(QStringLiteral("a"), at(14, 0), 30)});
        world.store->refresh();
        world.settle();
        // The spies are attached after the first read, so they count just what a second, identical
        // read announces.
        QSignalSpy list(world.store.get(), &CalendarStore::appointmentsChanged);
        QSignalSpy checked(world.store.get(), &CalendarStore::hasCheckedChanged);
        QSignalSpy authorized(world.store.get(), &CalendarStore::isAuthorizedChanged);
        world.store->refresh();
        world.settle();
        QCOMPARE(list.count() + checked.count() + authorized.count(), 0);
        // Same title and start, but ending at 14:45 instead of 14:30: comparing titles and starts
        // alone would miss this change.
        world.calendars.setEvents({makeEvent(QStringLiteral("a"), at(14, 0), 45)});
        world.store->refresh();
        world.settle();
        QCOMPARE(list.count(), 1);
    }

    void outcomes_data()
    {
        // The enums pass through the table as int and are cast back in the test, so a failed
        // comparison prints their numbers.
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("grant");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<QString>("reason");
        QTest::newRow("full") << int(AccessStatus::Authorized) << int(Permissions::EventAccess::Full) << true << "";
        QTest::newRow("write only") << int(AccessStatus::WriteOnly) << int(Permissions::EventAccess::WriteOnly) << false
                                    << "";
        QTest::newRow("denied") << int(AccessStatus::Denied) << int(Permissions::EventAccess::None) << false << "";
        QTest::newRow("unavailable") << int(AccessStatus::Unavailable) << int(Permissions::EventAccess::None) << false
                                     << "Aucun agenda n'est accessible ici.";
    }
    void outcomes()
    {
        QFETCH(int, status);
        QFETCH(int, grant);
        QFETCH(bool, listed);
        QFETCH(QString, reason);
        CalendarWorld world(true);
        // The event is there in every row, so an empty list comes from the access and not from an
        // empty day.
        world.calendars.setEvents({makeEvent(QStringLiteral("a"), at(14, 0), 30)});
        world.calendars.setAccess({AccessStatus(status), reason});
        QVERIFY(!world.store->hasChecked());
        world.store->requestAccess();
        world.settle();
        QVERIFY(world.store->hasChecked());
        QCOMPARE(int(world.store->grant()), grant);
        QCOMPARE(world.store->isAuthorized(), listed);
        QCOMPARE(world.store->appointments().size(), listed ? 1 : 0);
        QCOMPARE(world.store->unavailableReason(), reason);
    }

    // A read that fails is not an empty day, nor missing access: before any good read the outcome
    // says the read failed (the card said "Lecture…" for good, and the page offered an access that
    // could not help); after one, its appointments stand, less those the window has left behind.
    void failedReadKeepsTheLastGoodDay()
    {
        // Failing from the first read: checked and authorized, yet with an empty list, so
        // readFailed() is what tells this from a free day.
        CalendarWorld world(true);
        world.calendars.setFailing(true);
        world.store->refresh();
        world.settle();
        QVERIFY(world.store->hasChecked());
        QVERIFY(world.store->isAuthorized());
        QVERIFY(world.store->readFailed());
        QVERIFY(world.store->appointments().isEmpty());

        world.calendars.setFailing(false);
        world.read({makeEvent(QStringLiteral("morning"), at(11, 0), 45), makeEvent(QStringLiteral("meeting"), at(12, 30), 60),
                    makeEvent(QStringLiteral("evening"), at(18, 0), 60)});
        QCOMPARE(titles(world.store->appointments()), (QStringList{"morning", "meeting", "evening"}));
        QVERIFY(!world.store->readFailed());
        world.calendars.setFailing(true);
        // At 13:00 "morning", over since 11:45, has left the window, while "meeting" runs until
        // 13:30. The failed read must still trim the kept list to the new time.
        world.clock.setWallTime(at(13, 0));
        // Catches an access that drops and comes back during the refresh, which the final value
        // alone would not show.
        QSignalSpy authorized(world.store.get(), &CalendarStore::isAuthorizedChanged);
        world.store->refresh();
        world.settle();
        QVERIFY(world.store->isAuthorized());
        QCOMPARE(authorized.count(), 0);
        QCOMPARE(titles(world.store->appointments()), (QStringList{"meeting", "evening"}));
        QVERIFY(world.store->readFailed());

        // Once the calendars can't be reached at all, the day goes with the reason.
        world.read({}, AccessStatus::Unavailable);
        // The calendars are still set to fail here, so unavailability wins over a failed read and
        // clears the list that a failure alone would keep.
        QVERIFY(!world.store->isAuthorized());
        QVERIFY(world.store->appointments().isEmpty());
        QCOMPARE(world.store->unavailableReason(), calendarsUnavailableReason());
    }

    // The reader's queue: the read waits for the calendars, then keeps their order for equal starts.
    void readerKeepsTheCalendarsOrder()
    {
        FakeCalendars calendars;
        // "b" and "c" both start at 14:00. "b" stays first because the calendars gave it first,
        // though "c" ends sooner, so the sort has to be stable and look at the start alone.
        calendars.setEvents({makeEvent(QStringLiteral("b"), at(14, 0), 30), makeEvent(QStringLiteral("a"), at(13, 0), 30),
                             makeEvent(QStringLiteral("c"), at(14, 0), 15)});
        calendars.hold();
        CalendarReader reader(calendars);
        QCoro::Task<CalendarReading> reading = reader.read(at(0, 0), at(23, 59));
        // The read is under way but held, so it must be released before waitFor, which would
        // otherwise wait for a result that cannot come.
        QTRY_COMPARE(calendars.reads(), 1);
        calendars.release();
        const CalendarReading read = QCoro::waitFor(std::move(reading));
        QCOMPARE(titles(read.appointments), (QStringList{"a", "b", "c"}));
    }

    // The agenda reads at every reveal. Its reads kept a thread of their own waiting in the process
    // from one reveal to the next; each now leaves none behind, and the next still answers.
    void readsLeaveNoThreadBehind()
    {
        FakeCalendars calendars;
        calendars.setEvents({makeEvent(QStringLiteral("a"), at(13, 0), 30)});
        // Counted before the reader exists, so a thread made by its constructor would show up too.
        const qsizetype before = liveThreads();
        CalendarReader reader(calendars);
        for (int reveal = 0; reveal < 2; ++reveal) {
            const CalendarReading read = QCoro::waitFor(reader.read(at(0, 0), at(23, 59)));
            QCOMPARE(titles(read.appointments), QStringList{QStringLiteral("a")});
            // Retried because a thread may end a little after its result arrives, and compared
            // with <= because other threads of the process may end meanwhile.
            QTRY_VERIFY(liveThreads() <= before);
        }
        QCOMPARE(calendars.reads(), 2);
    }

    void windowAndCurrent()
    {
        CalendarWorld world(true);
        // At noon, "ended long ago" has been over for an hour and is left out, while "ended
        // recently", over for 20 minutes, stays. "tomorrow" starts exactly at midnight, already
        // outside today.
        world.calendars.setEvents({
            makeEvent(QStringLiteral("ended long ago"), at(10, 0), 60),
            makeEvent(QStringLiteral("ended recently"), at(11, 0), 40),
            makeEvent(QStringLiteral("meeting"), at(11, 30), 60),
            makeEvent(QStringLiteral("day"), at(0, 0), 24 * 60, true),
            makeEvent(QStringLiteral("later"), at(16, 0), 30),
            makeEvent(QStringLiteral("tomorrow"), at(0, 0).addDays(1), 30),
        });
        world.store->refresh();
        world.settle();
        QCOMPARE(titles(world.store->appointments()),
                 (QStringList{"day", "ended recently", "meeting", "later"}));
        // The all-day event runs from 0:00 to 24:00, so at noon it is current and comes before
        // "meeting", also in progress.
        QCOMPARE(world.store->currentOrNext(at(12, 0))->title, QStringLiteral("day"));
        // By 23:59 the next day everything in the list is over, and there is no next appointment
        // to give.
        QCOMPARE(world.store->currentOrNext(at(23, 59).addDays(1)), std::nullopt);
    }
};

// The store needs an event loop for its timers and coroutines but no window, so the test runs
// without a GUI application.
QTEST_GUILESS_MAIN(TestCalendarStore)
#include "tst_calendarstore.moc"
