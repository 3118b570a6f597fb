// The month store in fake time over scripted calendars: watchers, debounced change notices, stale
// reads, the dots setting, the week start and the access.
#include "MonthWorld.h"
#include "modules/month/MonthGrid.h"
#include "modules/month/MonthModule.h"
#include "platform/Defaults.h"
#include "support/LiveThreads.h"

#include <QSignalSpy>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

namespace {

// Two watcher identities, drawn anew at every run. The tests need them to differ and nothing more,
// so no expectation may lean on their value or their order.
const QUuid kA = QUuid::createUuid();
const QUuid kB = QUuid::createUuid();

// A day key is year * 10000 + month * 100 + day: 12 February 2026 gives 20260212. The helper hands
// QCOMPARE a real QList<int> to set against eventDayList(), since a bare braced list has no type
// for its template to deduce.
QList<int> keys(std::initializer_list<int> list) { return QList<int>(list); }

} // namespace

// Qt Test runs the private slots in turn, and a slot with a "_data" twin once per row. State is
// built inside each slot, so nothing carries over from one test to the next. Scripted time moves
// when a test advances the clock. Reads finish at once unless holdsReads is set; a held one waits
// for reader->finish(), and the real event loop is then turned before the store is checked.
class TestMonthStore : public QObject {
    Q_OBJECT

private slots:
    void watchers_data()
    {
        // Steps are parted by one space. A doubled space would give an empty step, which the loop
        // below takes for "-b".
        QTest::addColumn<QString>("steps"); // "+a" adds watcher a, "-a" removes it
        QTest::addColumn<int>("reads");
        QTest::addColumn<bool>("watched");
        QTest::addColumn<bool>("observing");
        QTest::newRow("the first watcher reads at once") << "+a" << 1 << true << true;
        QTest::newRow("a second watcher reads nothing") << "+a +b" << 1 << true << true;
        QTest::newRow("the same watcher twice") << "+a +a" << 1 << true << true;
        QTest::newRow("one of two leaving changes nothing") << "+a +b -a" << 1 << true << true;
        QTest::newRow("the last leaving stops following") << "+a +b -a -b" << 1 << false << false;
        // The count is of reads since the store was made: a reads once, its leaving empties the
        // set, and b is then a first watcher again, which makes 2.
        QTest::newRow("coming back reads again") << "+a -a +b" << 2 << true << true;
        QTest::newRow("an unknown watcher leaving") << "-a" << 0 << false << false;
    }
    void watchers()
    {
        QFETCH(QString, steps);
        QFETCH(int, reads);
        QFETCH(bool, watched);
        QFETCH(bool, observing);
        MonthWorld world;
        // Set before any step, because the first watcher reads at once and would otherwise find no
        // event.
        world.calendars.setEvents({busy(parisTime(2026, 2, 12, 9), parisTime(2026, 2, 12, 10))});
        for (const QString& step : steps.split(u' ')) {
            const QUuid id = step.endsWith(u'a') ? kA : kB;
            if (step.startsWith(u'+'))
                world.store->addWatcher(id);
            else
                world.store->removeWatcher(id);
        }
        QCOMPARE(world.reads(), reads);
        QCOMPARE(world.store->isWatched(), watched);
        QCOMPARE(world.store->isObserving(), observing);
        // The subscription is checked from both ends: what the store believes, and whether the
        // calendars really are being followed.
        QCOMPARE(world.calendars.isWatching(), observing);
        // The days stay when the last watcher leaves, for the next view to show at once.
        QCOMPARE(world.store->eventDayList(), reads > 0 ? keys({20260212}) : QList<int>());
    }

    void readsTheCurrentMonthsWindow()
    {
        MonthWorld world;
        // Set before the watcher arrives, so that the single read already uses Sunday weeks.
        // Changed afterwards, it would bring a second read.
        world.store->setWeekStart(WeekStart::Sunday);
        world.store->addWatcher(kA);
        QCOMPARE(world.reads(), 1);
        QVERIFY(world.reader->lastWithEvents);
        // February 2026 begins on a Sunday: six weeks from the 1st.
        QCOMPARE(world.reader->lastWindow.start, parisTime(2026, 2, 1, 0));
        // The end is exclusive: the 28 days of February and 14 of March make 42, so the last day
        // read is 14 March.
        QCOMPARE(world.reader->lastWindow.end, parisTime(2026, 3, 15, 0));
    }

    // The month reads its days while it is shown. Its reads kept a thread of their own waiting in
    // the process for good once it had been shown; each now leaves none behind.
    void readsLeaveNoThreadBehind()
    {
        // Uses MonthEventReader directly over the fake calendars, with neither store nor world, so
        // that the threads counted are those of the reader itself.
        FakeCalendars calendars;
        calendars.setEvents({{.identifier = QStringLiteral("a"), .title = QStringLiteral("a"),
                              .start = parisTime(2026, 2, 12), .end = parisTime(2026, 2, 12, 13)}});
        // Counted before the reader exists, so a thread started by its constructor would count
        // against it as well.
        const qsizetype before = liveThreads();
        MonthEventReader reader(calendars);
        const DateInterval window{parisTime(2026, 2, 1, 0), parisTime(2026, 3, 15, 0)};
        // The second pass shows that a read still works once the first one has cleaned up, and
        // that it cleans up in its turn.
        for (int read = 0; read < 2; ++read) {
            const MonthReading reading = QCoro::waitFor(reader.read(window, MonthCalendar(QLocale(QStringLiteral("fr_FR")), paris()), true));
            QCOMPARE(reading.days, QSet<int>{20260212});
            // A thread may end slightly after its result is delivered, hence the retrying check.
            // The comparison is "at most", since a thread already alive at the start may also end
            // meanwhile.
            QTRY_VERIFY(liveThreads() <= before);
        }
    }

    void aBurstOfNoticesGivesOneRead()
    {
        MonthWorld world;
        world.store->addWatcher(kA);
        QCOMPARE(world.reads(), 1);
        // Notices fall at 0, 100 and 200 ms. Each one restarts the 250 ms wait, so the read is due
        // at 450 ms.
        for (int i = 0; i < 3; ++i) {
            if (i > 0)
                world.clock.advance(100ms);
            world.calendars.sendChange();
        }
        // Now at 449 ms. A delay counted from the first notice would have read at 250 ms and
        // already show 2 here.
        world.clock.advance(249ms);
        QCOMPARE(world.reads(), 1);
        world.clock.advance(1ms);
        QCOMPARE(world.reads(), 2);
        // Long enough for any read left over from the first two notices to show itself.
        world.clock.advance(5s);
        QCOMPARE(world.reads(), 2);
    }

    void noticesWhileUnwatchedReadNothing()
    {
        MonthWorld world;
        world.store->addWatcher(kA);
        // Leaves a refresh waiting on its delay; the watcher then goes before it is due, and that
        // must cancel it.
        world.calendars.sendChange();
        world.store->removeWatcher(kA);
        QVERIFY(!world.store->isRefreshPending());
        world.clock.advance(1s);
        QCOMPARE(world.reads(), 1);
        // A notice that arrives anyway (the calendars' own late signal) is ignored.
        world.store->storeDidChange();
        // Well past the 250 ms delay, so a refresh wrongly scheduled by the direct call would have
        // run by now.
        world.clock.advance(1s);
        QCOMPARE(world.reads(), 1);
    }

    void theLastWatcherLeavingDropsTheReadUnderWay()
    {
        MonthWorld world;
        // Reads now stay pending until finish(), which lets the watcher leave between the start of
        // a read and its result.
        world.holdsReads = true;
        world.calendars.setEvents({busy(parisTime(2026, 2, 10, 9), parisTime(2026, 2, 10, 10))});
        world.store->addWatcher(kA);
        world.reader->finish();
        QTRY_COMPARE(world.store->eventDayList(), keys({20260210}));

        // Another day than the first reading's, so that the days kept (the 10th) can be told from
        // the late result (the 11th).
        world.calendars.setEvents({busy(parisTime(2026, 2, 11, 9), parisTime(2026, 2, 11, 10))});
        world.calendars.sendChange();
        world.clock.advance(250ms);
        QCOMPARE(world.reader->pending.size(), 1);
        world.store->removeWatcher(kA);
        QVERIFY(!world.calendars.isWatching());
        world.reader->finish();
        // Gives the finished read every chance to reach the store. Without turning the loop, the
        // check below could pass merely because the result had not arrived yet.
        QCoreApplication::processEvents();
        QTest::qWait(0);
        QCOMPARE(world.store->eventDayList(), keys({20260210}));
        QCOMPARE(world.store->access(), Permissions::EventAccess::Full);
    }

    void aNewerReadWinsWhateverTheOrder()
    {
        MonthWorld world;
        world.holdsReads = true;
        world.calendars.setEvents({busy(parisTime(2026, 2, 10, 9), parisTime(2026, 2, 10, 10))});
        world.store->addWatcher(kA);
        // A zero delay starts a second read without moving the clock, so two are under way: index
        // 0 is the older, index 1 the newer.
        world.store->scheduleRefresh(Duration::zero());
        QCOMPARE(world.reader->pending.size(), 2);
        // The events are swapped before each finish: the newer read ends first and finds none,
        // then the older one ends with the 10th. Were the last to finish to win, the 10th would
        // appear.
        world.calendars.setEvents({});
        world.reader->finish(1);
        world.calendars.setEvents({busy(parisTime(2026, 2, 10, 9), parisTime(2026, 2, 10, 10))});
        world.reader->finish(0);
        QTest::qWait(0);
        // Waits on the access and not on the day list, which is empty before any reading too and
        // would prove nothing by itself.
        QTRY_COMPARE(world.store->access(), Permissions::EventAccess::Full);
        QCOMPARE(world.store->eventDayList(), QList<int>());
    }

    void turningTheDotsOffEmptiesAtOnce()
    {
        MonthWorld world;
        world.calendars.setEvents({busy(parisTime(2026, 2, 10, 9), parisTime(2026, 2, 10, 10))});
        world.store->addWatcher(kA);
        // Leaving keeps the days, so the emptying below comes from the setting alone, with no
        // watcher and no read involved.
        world.store->removeWatcher(kA);
        QCOMPARE(world.store->eventDayList(), keys({20260210}));

        QSignalSpy changed(world.store.get(), &MonthStore::eventDaysChanged);
        world.store->setShowsEvents(false);
        QCOMPARE(world.store->eventDayList(), QList<int>());
        QCOMPARE(changed.size(), 1);
        // The optional tells a stored false from a key that was not written, which would decode as
        // true.
        QCOMPARE(world.defaults->boolean(QString::fromLatin1(MonthStore::kShowsEventsKey)), std::optional(false));

        // Back on while nobody watches: nothing is read until a watcher comes.
        world.store->setShowsEvents(true);
        world.clock.advance(1s);
        QCOMPARE(world.reads(), 1);
        world.store->addWatcher(kB);
        QCOMPARE(world.reads(), 2);
        QCOMPARE(world.store->eventDayList(), keys({20260210}));
    }

    void turningTheDotsOffDropsTheReadUnderWay()
    {
        MonthWorld world;
        world.holdsReads = true;
        world.calendars.setEvents({busy(parisTime(2026, 2, 10, 9), parisTime(2026, 2, 10, 10))});
        world.store->addWatcher(kA);
        // The first read is still held here. Its result, which holds the 10th, arrives once the
        // dots are off and must not bring them back.
        world.store->setShowsEvents(false);
        world.reader->finish();
        QTest::qWait(0);
        QCoreApplication::processEvents();
        QCOMPARE(world.store->eventDayList(), QList<int>());

        // Turned on again while watched: one read, 0.25 s later.
        world.store->setShowsEvents(true);
        world.clock.advance(249ms);
        // Counts the reads started, whether finished or not: still the first one, one millisecond
        // before the delay runs out.
        QCOMPARE(world.reader->begun, 1);
        world.clock.advance(1ms);
        QCOMPARE(world.reader->begun, 2);
        world.reader->finish();
        QTRY_COMPARE(world.store->eventDayList(), keys({20260210}));
    }

    void theWeekStartIsWrittenAtOnceAndReadAfterASettle()
    {
        MonthWorld world;
        QSignalSpy changed(world.store.get(), &MonthStore::weekStartChanged);
        world.store->setWeekStart(WeekStart::Monday);
        QCOMPARE(world.defaults->string(QString::fromLatin1(MonthStore::kWeekStartKey)), std::optional(QStringLiteral("monday")));
        // Weekdays are numbered from Sunday as 1, so Monday is 2.
        QCOMPARE(world.store->calendar().firstWeekday(), 2);
        // Setting the same value again must not signal: the spy stays at 1.
        world.store->setWeekStart(WeekStart::Monday);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(world.reads(), 0);

        // This first watcher reads at once, and the change of week start adds the second read
        // after 250 ms.
        world.store->addWatcher(kA);
        world.store->setWeekStart(WeekStart::System);
        QCOMPARE(world.defaults->string(QString::fromLatin1(MonthStore::kWeekStartKey)), std::optional(QStringLiteral("system")));
        world.clock.advance(250ms);
        QCOMPARE(world.reads(), 2);
    }

    void settingsDecoding_data()
    {
        // The columns are QVariant because the stored type matters: a boolean alone decides the
        // dots, and the exact lowercase words alone decide the week start. Everything else in the
        // rows falls back to dots on and the system's week.
        QTest::addColumn<QVariant>("showsEvents"); // invalid: absent
        QTest::addColumn<QVariant>("weekStart");
        QTest::addColumn<bool>("shows");
        QTest::addColumn<int>("start");
        const int system = int(WeekStart::System);
        QTest::newRow("both absent") << QVariant() << QVariant() << true << system;
        QTest::newRow("dots off, Monday") << QVariant(false) << QVariant("monday") << false << int(WeekStart::Monday);
        QTest::newRow("dots on, Sunday") << QVariant(true) << QVariant("sunday") << true << int(WeekStart::Sunday);
        // QVariant("false").toBool() is false, so a plain conversion would turn the dots off here.
        // The expected true holds the store to checking the type first; the number 0 in the next
        // row does the same.
        QTest::newRow("a text for the dots, capitalised day") << QVariant("false") << QVariant("Monday") << true << system;
        QTest::newRow("a number for the dots, another word") << QVariant(0) << QVariant("lundi") << true << system;
        QTest::newRow("a number for the week start") << QVariant() << QVariant(2) << true << system;
    }
    void settingsDecoding()
    {
        QFETCH(QVariant, showsEvents);
        QFETCH(QVariant, weekStart);
        QFETCH(bool, shows);
        QFETCH(int, start);
        MonthWorld world;
        world.defaults->set(QString::fromLatin1(MonthStore::kShowsEventsKey), showsEvents);
        world.defaults->set(QString::fromLatin1(MonthStore::kWeekStartKey), weekStart);
        // world.store was made before these defaults were written, so the decoding is checked on a
        // second store that starts from them.
        const auto store = world.make();
        QCOMPARE(store->showsEvents(), shows);
        QCOMPARE(int(store->weekStart()), start);
    }

    void access_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("access");
        QTest::addColumn<QString>("unavailableReason");
        QTest::addColumn<QList<int>>("days");
        QTest::addColumn<bool>("observing");
        QTest::newRow("authorized") << int(AccessStatus::Authorized) << "" << "full" << "" << keys({20260210}) << true;
        QTest::newRow("write-only") << int(AccessStatus::WriteOnly) << "" << "writeOnly" << "" << QList<int>() << false;
        QTest::newRow("denied") << int(AccessStatus::Denied) << "" << "none" << "" << QList<int>() << false;
        // Followed, so that the calendars are read as soon as they come.
        QTest::newRow("unavailable") << int(AccessStatus::Unavailable) << "Aucun agenda n'est accessible ici."
                                     << "none" << "Aucun agenda n'est accessible ici." << QList<int>() << true;
    }
    void access()
    {
        QFETCH(int, status);
        QFETCH(QString, reason);
        QFETCH(QString, access);
        QFETCH(QString, unavailableReason);
        QFETCH(QList<int>, days);
        QFETCH(bool, observing);
        MonthWorld world;
        world.calendars.setAccess({AccessStatus(status), reason});
        // Every row has the same event, so an empty list is the work of the access and not of an
        // empty calendar.
        world.calendars.setEvents({busy(parisTime(2026, 2, 10, 9), parisTime(2026, 2, 10, 10))});
        world.store->addWatcher(kA);
        // Denied and unavailable share the name "none"; the reason and the following tell them
        // apart.
        QCOMPARE(world.store->accessName(), access);
        QCOMPARE(world.store->unavailableReason(), unavailableReason);
        QCOMPARE(world.store->eventDayList(), days);
        QCOMPARE(world.store->isObserving(), observing);
    }

    void accessTurningOffEmptiesTheDays()
    {
        MonthWorld world;
        world.calendars.setEvents({busy(parisTime(2026, 2, 10, 9), parisTime(2026, 2, 10, 10))});
        world.store->addWatcher(kA);
        QCOMPARE(world.store->eventDayList(), keys({20260210}));
        world.calendars.setAccess({AccessStatus::Unavailable, QStringLiteral("Aucun agenda n'est accessible ici.")});
        // The loss of access is noticed through a read: the notice starts the 250 ms wait, and the
        // read after it finds the calendars unavailable and empties the days.
        world.calendars.sendChange();
        world.clock.advance(250ms);
        QCOMPARE(world.store->accessName(), QStringLiteral("none"));
        QCOMPARE(world.store->eventDayList(), QList<int>());
    }

    // A read that fails is not a month without events: the busy days last read stay (they used to
    // vanish while the month still said it read the calendars), until the calendars can't be
    // reached at all.
    void aFailedReadKeepsTheDays()
    {
        MonthWorld world;
        world.calendars.setEvents({busy(parisTime(2026, 2, 10, 9), parisTime(2026, 2, 10, 10))});
        world.store->addWatcher(kA);
        QCOMPARE(world.store->eventDayList(), keys({20260210}));
        world.calendars.setFailing(true);
        world.calendars.sendChange();
        world.clock.advance(250ms);
        // A failed read counts too, which proves that one was tried and that the days below
        // outlived it.
        QCOMPARE(world.reads(), 2);
        QCOMPARE(world.store->accessName(), QStringLiteral("full"));
        QCOMPARE(world.store->eventDayList(), keys({20260210}));

        world.calendars.setAccess({AccessStatus::Unavailable, calendarsUnavailableReason()});
        world.calendars.sendChange();
        world.clock.advance(250ms);
        QCOMPARE(world.store->unavailableReason(), calendarsUnavailableReason());
        QCOMPARE(world.store->eventDayList(), QList<int>());
    }

    // The month shown while the calendars' service is away noticed it coming back only at a change
    // it told of, and said that its dots were those of the last reading when none had succeeded.
    void aFailedReadIsTriedAgainWhileShown()
    {
        MonthWorld world;
        world.calendars.setEvents({busy(parisTime(2026, 2, 10, 9), parisTime(2026, 2, 10, 10))});
        // Set before the watcher comes, so that its immediate read fails and the store has no good
        // reading to fall back on.
        world.calendars.setFailing(true);
        world.store->addWatcher(kA);
        QVERIFY(world.store->readFailed());
        QVERIFY(!world.store->hasRead());
        // Asks for the notice afresh at each call. With a failed read, hasRead() chooses between
        // dots still to come and dots of the last reading.
        const auto notice = [&] {
            return MonthModule::noticeFor(world.store->access(), world.store->unavailableReason(),
                                          world.store->readFailed(), world.store->hasRead()).text;
        };
        QCOMPARE(notice(), QStringLiteral("Le service des agendas ne répond pas : les points viendront quand il répondra."));
        // The retry fails as well and must arm the next one, or the third read below would not
        // happen.
        world.clock.advance(MonthStore::kRetryAfterFailure);
        QCOMPARE(world.reads(), 2);
        QVERIFY(world.store->readFailed());

        world.calendars.setFailing(false);
        world.clock.advance(MonthStore::kRetryAfterFailure);
        QCOMPARE(world.reads(), 3);
        QVERIFY(!world.store->readFailed());
        QCOMPARE(world.store->eventDayList(), keys({20260210}));
        // Read, the month asks no more until something changes.
        world.clock.advance(4 * MonthStore::kRetryAfterFailure);
        QCOMPARE(world.reads(), 3);

        // Failing after a good read, its dots are those of that read; gone from the screen, it
        // asks no more.
        world.calendars.setFailing(true);
        // Starts the fourth read, which fails. That arms a retry again, and the watcher leaving
        // must cancel it for the count to stay at 4.
        world.calendars.sendChange();
        world.clock.advance(250ms);
        QCOMPARE(notice(), QStringLiteral("Le service des agendas ne répond pas : les points sont ceux du dernier relevé."));
        world.store->removeWatcher(kA);
        world.clock.advance(4 * MonthStore::kRetryAfterFailure);
        QCOMPARE(world.reads(), 4);
    }

    void withoutCalendarsNothingIsReached()
    {
        // Declared before the store, so it is destroyed after it. The store gets a clock and no
        // calendars.
        ManualClock clock;
        MonthStore store({.clock = clock});
        store.addWatcher(kA);
        QCOMPARE(store.accessName(), QStringLiteral("none"));
        QCOMPARE(store.unavailableReason(), calendarsUnavailableReason());
        QVERIFY(!store.hasReader());
        QVERIFY(!store.isObserving());
    }

    void aNewDayReadsOnlyWhileWatched()
    {
        MonthWorld world;
        world.store->dayDidChange();
        QCOMPARE(world.reads(), 0);
        world.store->addWatcher(kA);
        // No clock advance follows: a new day reads at once, without the 250 ms wait of a notice,
        // so the count is 1 for the watcher and 1 for the day.
        world.store->dayDidChange();
        QCOMPARE(world.reads(), 2);
    }
};

// No window is needed here, so the application is a QCoreApplication, which still provides the
// event loop that the waiting checks turn.
QTEST_GUILESS_MAIN(TestMonthStore)
#include "tst_monthstore.moc"
