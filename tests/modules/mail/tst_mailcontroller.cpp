// The Mail controller in fake time over a reader whose reads the test ends by hand: the immediate
// read and the 4-second loop between activation and deactivation, one read at a time, reads
// dropped by a local change or by the loop's end, and marking all read.
#include "MailWorld.h"

#include <QSignalSpy>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

// Exercises the controller's timing and state from outside. Every case builds its own MailWorld,
// so clock and totals start afresh. Time passes when the case advances the clock, and a read that
// is out ends when the case calls finish() with the reading to deliver; apply() hands a reading
// over without a read. The reader's totals, reads and marks, tell what the controller asked for,
// while unread(), messages() and isLoading() tell what it shows. finish() belongs after the step
// that began the read, and its result is checked each time.
class TestMailController : public QObject {
    Q_OBJECT

private slots:
    void beforeTheFirstRead()
    {
        MailWorld world;
        QVERIFY(world.controller.isLoading());
        QCOMPARE(world.controller.availability(), MailAvailability::Ready);
        // A count of 0 alone does not mean an empty inbox: until a reading has arrived,
        // isLoading() is what tells the two apart.
        QCOMPARE(world.controller.unread(), 0);
        QVERIFY(!world.controller.isPolling());
        QCOMPARE(world.reader->reads, 0);
    }

    void pollsEveryFourSecondsAfterEachRead()
    {
        MailWorld world;
        world.controller.activate();
        // A second activation while the first read is still out must not begin another: the total
        // stays 1.
        world.controller.activate();
        QCOMPARE(world.reader->reads, 1);
        QVERIFY(world.controller.isReading());
        QVERIFY(world.reader->finish(readyReading(2, {mailMessage(1, true), mailMessage(2, true)})));
        QVERIFY(!world.controller.isLoading());
        QCOMPARE(world.controller.unread(), 2);
        QCOMPARE(world.controller.messages().size(), 2);

        // One loop: its first read 4 s after activation.
        world.clock.advance(3999ms);
        QCOMPARE(world.reader->reads, 1);
        // 3999 ms + 1 ms = 4000 ms since activation; ending the first read took no fake time.
        world.clock.advance(1ms);
        QCOMPARE(world.reader->reads, 2);
        // The read takes 1.5 s; the next one comes 4 s after it ended.
        world.clock.advance(1500ms);
        QVERIFY(world.reader->finish(readyReading(1, {mailMessage(2, true)})));
        // The second read began at 4000 ms and ended at 5500 ms, so the third is due at 9500 ms. A
        // fixed 4 s beat would have read at 8000 ms, inside this step, and the total would already
        // be 3.
        world.clock.advance(3999ms);
        QCOMPARE(world.reader->reads, 2);
        world.clock.advance(1ms);
        QCOMPARE(world.reader->reads, 3);
        QVERIFY(world.reader->finish(readyReading(1, {mailMessage(2, true)})));
        QCOMPARE(world.controller.unread(), 1);
    }

    void hidingStopsTheLoopAndShowingRestartsIt()
    {
        MailWorld world;
        world.controller.activate();
        QVERIFY(world.reader->finish(readyReading(1, {mailMessage(1, true)})));
        world.controller.deactivate();
        QVERIFY(!world.controller.isPolling());
        // Fifteen periods of 4 s fit in this minute, so one surviving loop would show in the
        // total.
        world.clock.advance(60s);
        QCOMPARE(world.reader->reads, 1);
        world.controller.activate();
        QCOMPARE(world.reader->reads, 2);
        QVERIFY(world.reader->finish(readyReading(1, {mailMessage(1, true)})));
        world.clock.advance(4s);
        QCOMPARE(world.reader->reads, 3);
    }

    void injectedStateIsNeverRead()
    {
        MailWorld world;
        world.controller.setInjected(true);
        world.controller.activate();
        // Long enough for two loop reads, had the activation started a loop.
        world.clock.advance(10s);
        QCOMPARE(world.reader->reads, 0);
        QVERIFY(!world.controller.isPolling());
    }

    void aLoopReadThatEndsAfterHidingIsDropped()
    {
        MailWorld world;
        world.controller.activate();
        // Ending the immediate read first makes the one in flight at 4 s the loop's own, the kind
        // that hiding drops.
        QVERIFY(world.reader->finish(readyReading(1, {mailMessage(1, true)})));
        world.clock.advance(4s);
        QCOMPARE(world.reader->inFlight(), 1);
        world.controller.deactivate();
        QSignalSpy changes(&world.controller, &MailController::messagesChanged);
        // The read itself still ends, so isReading() turns false, but its 0 and empty list are not
        // applied: the count stays 1 and the spy, made just before, sees nothing.
        QVERIFY(world.reader->finish(readyReading(0, {})));
        QVERIFY(!world.controller.isReading());
        QCOMPARE(world.controller.unread(), 1);
        QCOMPARE(changes.count(), 0);
        // The next showing reads at once: nothing was left in flight.
        world.controller.activate();
        QCOMPARE(world.reader->reads, 3);
    }

    // The activation's read is not tied to the loop, so hiding leaves it valid. The count comes
    // from the reading, 3, and not from the length of the one-message list.
    void theActivationsReadAppliesAfterHiding()
    {
        MailWorld world;
        world.controller.activate();
        world.controller.deactivate();
        QVERIFY(world.reader->finish(readyReading(3, {mailMessage(1, true)})));
        QVERIFY(!world.controller.isLoading());
        QCOMPARE(world.controller.unread(), 3);
    }

    void failuresKeepWhatIsShown_data()
    {
        QTest::addColumn<int>("availability");
        QTest::addColumn<bool>("keeps");
        QTest::newRow("other error") << int(MailAvailability::Ready) << true;
        QTest::newRow("closed") << int(MailAvailability::NotRunning) << false;
        QTest::newRow("refused") << int(MailAvailability::PermissionDenied) << false;
        QTest::newRow("not installed") << int(MailAvailability::NotInstalled) << false;
    }
    void failuresKeepWhatIsShown()
    {
        QFETCH(int, availability);
        QFETCH(bool, keeps);
        MailWorld world;
        const QList<MailMessage> three{mailMessage(1, true), mailMessage(2, false), mailMessage(3, false)};
        // Puts something on show first, so that the failed read has a state to keep or to wipe.
        world.controller.apply(readyReading(1, three));
        world.controller.activate();
        const auto state = MailAvailability(availability);
        // Without values the reading says nothing about the inbox, so the count 1 and the three
        // messages stay. A 0 and an empty list are values and replace them.
        QVERIFY(world.reader->finish(keeps ? MailReading{state, std::nullopt, std::nullopt}
                                           : MailReading{state, 0, QList<MailMessage>()}));
        QCOMPARE(world.controller.availability(), state);
        QCOMPARE(world.controller.unread(), keeps ? 1 : 0);
        QCOMPARE(world.controller.messages(), keeps ? three : QList<MailMessage>());
        QVERIFY(!world.controller.isLoading());
    }

    void unchangedReadsNotifyNothing()
    {
        MailWorld world;
        world.controller.apply(readyReading(1, {mailMessage(1, true)}));
        QSignalSpy messages(&world.controller, &MailController::messagesChanged);
        QSignalSpy unread(&world.controller, &MailController::unreadChanged);
        QSignalSpy availability(&world.controller, &MailController::availabilityChanged);
        // Equal content applied again. The spies were made after the first apply(), and as counts
        // are not negative, a sum of 0 means none of the three signals came.
        world.controller.apply(readyReading(1, {mailMessage(1, true)}));
        QCOMPARE(messages.count() + unread.count() + availability.count(), 0);
    }

    void markingAllReadWithNothingUnread()
    {
        MailWorld world;
        // Flags may say unread while the count is 0: Mail is still not asked.
        world.controller.apply(readyReading(0, {mailMessage(1, true)}));
        world.controller.markAllRead();
        // Well past the 0.4 s after which marking reads again, so the read total of 0 also shows
        // that no refresh was planned.
        world.clock.advance(1s);
        QCOMPARE(world.reader->marks, 0);
        QCOMPARE(world.reader->reads, 0);
        QVERIFY(world.controller.messages().first().isUnread);
        QCOMPARE(world.controller.generation(), 0);
    }

    void markingAllReadShowsAtOnceAndReadsAgain()
    {
        MailWorld world;
        world.controller.apply(readyReading(5, {mailMessage(1, true), mailMessage(2, false), mailMessage(3, true)}));
        world.controller.activate();
        // A read begun before the change is dropped when it arrives.
        world.controller.markAllRead();
        QCOMPARE(world.reader->marks, 1);
        QCOMPARE(world.controller.unread(), 0);
        for (const MailMessage& message : world.controller.messages())
            QVERIFY(!message.isUnread);
        QCOMPARE(world.controller.messages().size(), 3);
        // Applied, this reading would bring the count back to 5 and cut the list to one message.
        QVERIFY(world.reader->finish(readyReading(5, {mailMessage(1, true)})));
        QCOMPARE(world.controller.unread(), 0);
        QCOMPARE(world.controller.messages().size(), 3);

        world.clock.advance(399ms);
        QCOMPARE(world.reader->reads, 1);
        // 400 ms after the marking and far from the loop's 4 s, so this second read is the
        // refresh.
        world.clock.advance(1ms);
        QCOMPARE(world.reader->reads, 2);
        QVERIFY(world.reader->finish(readyReading(0, {mailMessage(1, false)})));
        // This read began after the marking, so its reading counts and the list shrinks from 3 to
        // 1.
        QCOMPARE(world.controller.messages().size(), 1);
    }

    void theRefreshAfterMarkingYieldsToAStaleRead()
    {
        MailWorld world;
        world.controller.apply(readyReading(5, {mailMessage(1, true)}));
        world.controller.activate();
        world.controller.markAllRead();
        // The stale read is still out when the 0.4 s refresh comes: that refresh returns at once.
        world.clock.advance(400ms);
        QCOMPARE(world.reader->reads, 1);
        QVERIFY(world.reader->finish(readyReading(5, {mailMessage(1, true)})));
        QCOMPARE(world.controller.unread(), 0);
        // A dropped reading must still free the reader, or the next poll would find a read out and
        // give way too.
        QVERIFY(!world.controller.isReading());
        // The corrected state comes with the next poll.
        world.clock.advance(3600ms);
        QCOMPARE(world.reader->reads, 2);
        QVERIFY(world.reader->finish(readyReading(2, {mailMessage(1, true)})));
        QCOMPARE(world.controller.unread(), 2);
    }
};

// Runs on a QCoreApplication, so no display is needed. The Q_OBJECT class lives in this source
// file, which is why its moc output is included after it.
QTEST_GUILESS_MAIN(TestMailController)
#include "tst_mailcontroller.moc"
