/*
 * Checks when a clock for display wakes up and what time it then shows. The delay runs to the next
 * minute or the next local midnight, plus 50 ms so that the wake-up falls after the boundary. The
 * other tests drive a PanelClock with a ManualClock, whose time moves only when told to. The
 * manual clock is declared first in each test and so outlives the panel clock that uses it.
 */
#include "ui/PanelClock.h"

#include <QSignalSpy>
#include <QTest>

using namespace zarn;

class TestPanelClock : public QObject {
    Q_OBJECT

    static QDateTime at(const char* text, const QTimeZone& zone)
    {
        // The text is an instant in UTC; the conversion changes its zone, not the moment.
        return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODateWithMs).toTimeZone(zone);
    }

private slots:
    void delay_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("now");
        QTest::addColumn<int>("step");
        QTest::addColumn<qint64>("delay");
        // 10 ms to the minute plus the 50 ms margin make 60. Step 0 counts to minutes, step 1 to
        // midnights.
        QTest::newRow("10 ms before the minute") << "UTC" << "2024-05-01T12:00:59.990Z" << 0 << qint64(60);
        QTest::newRow("on the minute: the next one") << "UTC" << "2024-05-01T12:00:00.000Z" << 0 << qint64(60'050);
        // In May Paris is two hours ahead of UTC, so it is 23:59:59 there.
        QTest::newRow("one second before midnight") << "Europe/Paris" << "2024-05-01T21:59:59.000Z" << 1 << qint64(1050);
        // 31 March 2024 has 23 hours in Paris: midnight to midnight is 23 h.
        QTest::newRow("spring forward: a short day") << "Europe/Paris" << "2024-03-30T23:00:00.000Z" << 1
                                                     << qint64(23 * 3'600'000LL + 50);
        QTest::newRow("fall back: a long day") << "Europe/Paris" << "2024-10-26T22:00:00.000Z" << 1
                                               << qint64(25 * 3'600'000LL + 50);
    }
    void delay()
    {
        QFETCH(QString, zone);
        QFETCH(QString, now);
        QFETCH(int, step);
        QFETCH(qint64, delay);
        const QTimeZone tz(zone.toLatin1());
        QVERIFY(tz.isValid());
        QCOMPARE(delayToNextBoundary(at(now.toLatin1().constData(), tz), PanelClockStep(step), tz), delay);
    }

    void ticksJustAfterEachMinute()
    {
        ManualClock clock;
        clock.setWallTime(QDateTime::fromString(QStringLiteral("2024-05-01T12:00:59.990Z"), Qt::ISODateWithMs));
        PanelClock panelClock(&clock, QTimeZone::utc());
        panelClock.start();
        QCOMPARE(panelClock.now().time(), QTime(12, 0, 59, 990));
        QSignalSpy ticks(&panelClock, &PanelClock::nowChanged);
        clock.advance(59ms);
        QCOMPARE(ticks.count(), 0);
        clock.advance(1ms);
        QCOMPARE(ticks.count(), 1);
        QCOMPARE(panelClock.now().time(), QTime(12, 1, 0, 50));
        // From 12:01:00.050 the next wake-up is 59,950 + 50 ms away, so exactly one tick falls in
        // this minute.
        clock.advance(60s);
        QCOMPARE(ticks.count(), 2);
        QCOMPARE(panelClock.now().time(), QTime(12, 2, 0, 50));
    }

    void hiddenClockWaitsForNothing()
    {
        ManualClock clock;
        clock.setWallTime(QDateTime::fromString(QStringLiteral("2024-05-01T12:00:30.000Z"), Qt::ISODateWithMs));
        PanelClock panelClock(&clock, QTimeZone::utc());
        panelClock.start();
        QVERIFY(panelClock.isWaiting());
        panelClock.setRevealed(false);
        QVERIFY(!panelClock.isWaiting());
        const QDateTime lastTick = panelClock.now();
        clock.advance(5min);
        QCOMPARE(panelClock.now(), lastTick);
        // Shown again: refreshed at once, then on the next boundary.
        panelClock.setRevealed(true);
        QCOMPARE(panelClock.now().time(), QTime(12, 5, 30));
        // At 12:05:30 the next minute is 30 s away, plus the 50 ms margin.
        clock.advance(30050ms);
        QCOMPARE(panelClock.now().time(), QTime(12, 6, 0, 50));
    }

    void destroyedWhileWaiting()
    {
        ManualClock clock;
        {
            PanelClock panelClock(&clock, QTimeZone::utc());
            panelClock.start();
            QVERIFY(panelClock.isWaiting());
        }
        // Passes the moment the destroyed clock was waiting for: its wait must have been cancelled
        // with it.
        clock.advance(2min);
        QCOMPARE(clock.pendingCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestPanelClock)
#include "tst_panelclock.moc"
