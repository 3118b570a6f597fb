#include "panel/QuickActionCenter.h"
#include "platform/Clock.h"

#include <QSignalSpy>
#include <QTest>

using namespace zarn;

class QuickActionsTest : public QObject {
    Q_OBJECT
private slots:
    void announcementClearsAfterItsTime();
    void newerAnnouncementKeepsItsOwnTime();
    void pendingShareNotifiesOnChange();
};

void QuickActionsTest::announcementClearsAfterItsTime()
{
    ManualClock clock;
    QuickActionCenter center(clock);
    QStringList announced;
    center.onAnnounce = [&](const QString& text) { announced << text; };
    QSignalSpy changes(&center, &QuickActionCenter::lastResultChanged);

    center.announce(QStringLiteral("Copié"));
    QCOMPARE(center.lastResult(), QStringLiteral("Copié"));
    QCOMPARE(announced, QStringList{QStringLiteral("Copié")});
    clock.advance(2499ms);
    QCOMPARE(center.lastResult(), QStringLiteral("Copié"));
    clock.advance(1ms);
    QCOMPARE(center.lastResult(), std::nullopt);
    QVERIFY(center.lastResultValue().isNull());
    QCOMPARE(changes.count(), 2);
    QCOMPARE(clock.pendingCount(), 0);
}

void QuickActionsTest::newerAnnouncementKeepsItsOwnTime()
{
    ManualClock clock;
    QuickActionCenter center(clock);
    int acknowledgements = 0;
    center.onAnnounce = [&](const QString&) { ++acknowledgements; };
    center.announce(QStringLiteral("Copié"));
    clock.advance(2s);
    // The same text again still counts as an announcement and restarts the time.
    center.announce(QStringLiteral("Copié"));
    clock.advance(1s);
    QCOMPARE(center.lastResult(), QStringLiteral("Copié"));
    center.announce(QStringLiteral("Note copiée"));
    clock.advance(2400ms);
    QCOMPARE(center.lastResult(), QStringLiteral("Note copiée"));
    clock.advance(100ms);
    QCOMPARE(center.lastResult(), std::nullopt);
    QCOMPARE(acknowledgements, 3);
}

void QuickActionsTest::pendingShareNotifiesOnChange()
{
    ManualClock clock;
    QuickActionCenter center(clock);
    QSignalSpy changes(&center, &QuickActionCenter::pendingShareChanged);
    center.setPendingShare(Shareable::text(QStringLiteral("bonjour")));
    center.setPendingShare(Shareable::text(QStringLiteral("bonjour")));
    QCOMPARE(changes.count(), 1);
    // A text never equals a file, even with the same words.
    center.setPendingShare(Shareable::file(QUrl(QStringLiteral("bonjour"))));
    QCOMPARE(changes.count(), 2);
    center.setPendingShare(std::nullopt);
    QVERIFY(!center.hasPendingShare());
    QCOMPARE(changes.count(), 3);
}

QTEST_GUILESS_MAIN(QuickActionsTest)
#include "tst_quickactions.moc"
