// The world clock store: the chosen zones cleaned at start, the limits of adding and removing and
// what they write, and the index built once off the main thread, let go and built again.
#include "modules/clocks/WorldClockModule.h"
#include "modules/clocks/WorldClockStore.h"
#include "support/TestDefaults.h"

#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>
#include <QTest>

#include <atomic>

using namespace zarn;
using namespace zarn::test;

namespace {

const QString kKey = QString::fromLatin1(WorldClockStore::kZonesKey);

} // namespace

// Covers WorldClockStore without any view. The zone tests seed a TestDefaults, make a store over
// it and compare three things: the list in memory, the list in the defaults and the signals sent.
// The index tests leave the defaults out and pass a build function that counts its calls or waits,
// or none at all to use the atlas's own. Loading is asynchronous, so they wait on indexChanged or
// poll until the result has come back to the test's thread.
class TestWorldClockStore : public QObject {
    Q_OBJECT

private slots:
    void normalize_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QStringList>("zones");
        // The repeat and the unknown zone go, which leaves one. The list is then filled up to the
        // minimum of two with New York, not with the current zone.
        QTest::newRow("repeats and an unknown zone")
            << QStringList{"Europe/Paris", "Europe/Paris", "Bad/Zone"} << "Asia/Tokyo"
            << QStringList{"Europe/Paris", "America/New_York"};
        // More than three are cut to the first three, in their stored order.
        QTest::newRow("five zones")
            << QStringList{"Asia/Tokyo", "Europe/Paris", "Africa/Lagos", "America/Lima", "Europe/Oslo"} << "Europe/Paris"
            << QStringList{"Asia/Tokyo", "Europe/Paris", "Africa/Lagos"};
        QTest::newRow("empty, in Paris") << QStringList{} << "Europe/Paris" << QStringList{"America/New_York", "Europe/London"};
        // Filling up goes through New York, London and Tokyo and skips the current zone, so here
        // it starts at London.
        QTest::newRow("empty, in New York") << QStringList{} << "America/New_York" << QStringList{"Europe/London", "Asia/Tokyo"};
        // New York is passed over because it is in the list already, and London comes next.
        QTest::newRow("one, topped up without a repeat")
            << QStringList{"America/New_York"} << "Asia/Tokyo" << QStringList{"America/New_York", "Europe/London"};
        // Zones without a city are valid too, and two of them need no filling up.
        QTest::newRow("GMT is a zone") << QStringList{"GMT", "Etc/GMT+5"} << "Europe/Paris" << QStringList{"GMT", "Etc/GMT+5"};
    }
    void normalize()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, current);
        QFETCH(QStringList, zones);
        QCOMPARE(WorldClockStore::normalizeZones(stored, current), zones);
    }

    // Nothing stored and an empty list stored are different cases: the first gets three default
    // zones, the second only the minimum of two.
    void startUp_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QStringList>("zones");
        QTest::newRow("absent, in Paris") << QVariant() << "Europe/Paris"
                                          << QStringList{"America/New_York", "Europe/London", "Asia/Tokyo"};
        // New York is skipped as the current zone, which leaves London and Tokyo. Paris takes the
        // third place.
        QTest::newRow("absent, in New York") << QVariant() << "America/New_York"
                                             << QStringList{"Europe/London", "Asia/Tokyo", "Europe/Paris"};
        QTest::newRow("an empty array is a list") << QVariant(QStringList{}) << "Europe/Paris"
                                                  << QStringList{"America/New_York", "Europe/London"};
        // A single string is not read as a list of one: the three defaults come out, as if the key
        // were absent.
        QTest::newRow("another type is absent") << QVariant(QStringLiteral("Asia/Tokyo")) << "Europe/Paris"
                                                << QStringList{"America/New_York", "Europe/London", "Asia/Tokyo"};
        QTest::newRow("a stored list") << QVariant(QStringList{"Asia/Tokyo", "Bad/Zone"}) << "Europe/Paris"
                                       << QStringList{"Asia/Tokyo", "America/New_York"};
    }
    void startUp()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, current);
        QFETCH(QStringList, zones);
        TestDefaults defaults;
        // An invalid variant stands for a key that was never set, so nothing is written for it.
        if (stored.isValid())
            defaults->set(kKey, stored);
        WorldClockStore store({.defaults = defaults.get(), .currentZone = current});
        QCOMPARE(store.zones(), zones);
        // Cleaning is not written back.
        if (!stored.isValid())
            QVERIFY(!defaults->contains(kKey));
        else if (stored.typeId() == QMetaType::QStringList)
            QCOMPARE(defaults->stringList(kKey), stored.toStringList());
    }

    void refusedChangesWriteNothing_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("identifier");
        const QStringList three{"America/New_York", "Europe/London", "Asia/Tokyo"};
        const QStringList two{"America/New_York", "Europe/London"};
        QTest::newRow("a fourth zone") << three << "add" << "Europe/Paris";
        QTest::newRow("a repeat") << two << "add" << "Europe/London";
        QTest::newRow("an unknown zone") << two << "add" << "Bad/Zone";
        QTest::newRow("an empty identifier") << two << "add" << "";
        QTest::newRow("removing one of two") << two << "remove" << "Europe/London";
        QTest::newRow("removing a zone not chosen") << three << "remove" << "Europe/Paris";
    }
    void refusedChangesWriteNothing()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, operation);
        QFETCH(QString, identifier);
        TestDefaults defaults;
        // The unknown zone marks the stored list. The store drops it in memory, so if a refused
        // change wrote anything, the marker would be missing from the defaults afterwards.
        defaults->set(kKey, QStringList(stored) << QStringLiteral("Bad/Zone"));
        WorldClockStore store({.defaults = defaults.get(), .currentZone = QStringLiteral("Europe/Paris")});
        QSignalSpy changes(&store, &WorldClockStore::zonesChanged);
        // Any operation other than "add" is a removal.
        operation == u"add" ? store.add(identifier) : store.remove(identifier);
        QCOMPARE(store.zones(), stored);
        QCOMPARE(changes.count(), 0);
        QCOMPARE(defaults->stringList(kKey), QStringList(stored) << QStringLiteral("Bad/Zone"));
    }

    void changesWriteTheWholeList()
    {
        TestDefaults defaults;
        // With nothing stored and Paris as the current zone, the store starts with New York,
        // London and Tokyo.
        WorldClockStore store({.defaults = defaults.get(), .currentZone = QStringLiteral("Europe/Paris")});
        QSignalSpy changes(&store, &WorldClockStore::zonesChanged);
        store.remove(QStringLiteral("Europe/London"));
        QCOMPARE(store.zones(), (QStringList{"America/New_York", "Asia/Tokyo"}));
        // The defaults held no list before this. The first accepted change writes all the zones
        // that are left, the untouched defaults included.
        QCOMPARE(defaults->stringList(kKey), (QStringList{"America/New_York", "Asia/Tokyo"}));
        store.add(QStringLiteral("Asia/Kathmandu"));
        QCOMPARE(defaults.reopen()->stringList(kKey), (QStringList{"America/New_York", "Asia/Tokyo", "Asia/Kathmandu"}));
        // One signal for each accepted change: the removal and the addition.
        QCOMPARE(changes.count(), 2);
    }

    void theIndexIsBuiltOnce()
    {
        // Written on the build's thread and read on the test's, so both are atomic. They are
        // declared before the store because the build refers to them.
        std::atomic<int> builds = 0;
        std::atomic<bool> offMain = false;
        QThread* main = QThread::currentThread();
        WorldClockStore store({.currentZone = QStringLiteral("Europe/Paris"),
                               .buildIndex = [&](const QLocale& locale) {
                                   ++builds;
                                   offMain = QThread::currentThread() != main;
                                   // The locale's name is put in the place of the city, so the
                                   // test can see which locale reached the build.
                                   return QList<ClockAtlas::Searchable>{
                                       {{QStringLiteral("Asia/Tokyo"), locale.name(), std::nullopt}, {}, {}, {}}};
                               }});
        QSignalSpy built(&store, &WorldClockStore::indexChanged);
        QVERIFY(!store.hasIndex());
        store.loadIndex(QLocale(QStringLiteral("fr_FR")));
        // The wait runs the event loop, which lets the result of the other thread be delivered
        // here.
        QVERIFY(built.wait(5000));
        QVERIFY(offMain);
        QCOMPARE(store.index()->value(0).place.city, QStringLiteral("fr_FR"));
        // Asking again once it is there starts no build.
        store.loadIndex(QLocale(QStringLiteral("fr_FR")));
        // Gives a second build, if one had been started, the time to show in the counts.
        QTest::qWait(50);
        QCOMPARE(builds.load(), 1);
        QCOMPARE(store.buildsStarted(), 1);
        QCOMPARE(built.count(), 1);
    }

    // A released index is built again on the next use, and a search answers as it did; a build that
    // was running when the index was let go stores nothing, so nothing stays after the release.
    void aReleasedIndexIsBuiltAgain()
    {
        // The atlas's own index over the system's zones.
        WorldClockStore store({.currentZone = QStringLiteral("Europe/Paris")});
        QSignalSpy changes(&store, &WorldClockStore::indexChanged);
        // Nothing built: nothing to let go.
        store.releaseIndex();
        // A release counts only when there was something to let go, and it sends no signal
        // otherwise.
        QCOMPARE(store.releases(), 0);
        QCOMPARE(changes.count(), 0);

        const QLocale french(QStringLiteral("fr_FR"));
        // Reads the store's index at each call, so the same search can be asked before the
        // release, after it and after the second build.
        const auto search = [&](const QString& query) {
            return WorldClockModule::resultArea({QStringLiteral("America/New_York"), QStringLiteral("Asia/Tokyo")}, query,
                                                store.index(), french);
        };
        store.loadIndex(french);
        QVERIFY(changes.wait(10000));
        const auto lima = search(QStringLiteral("lima")), paris = search(QStringLiteral("paris"));
        QVERIFY(!lima.results.isEmpty() && !paris.results.isEmpty());
        store.releaseIndex();
        QVERIFY(!store.hasIndex());
        QCOMPARE(store.releases(), 1);
        // One signal for the index that arrived, one for the index that was let go.
        QCOMPARE(changes.count(), 2);
        QCOMPARE(search(QStringLiteral("lima")).hint, QStringLiteral("Lecture des fuseaux…"));
        store.loadIndex(french);
        QVERIFY(changes.wait(10000));
        QCOMPARE(store.buildsStarted(), 2);
        // The whole area is compared, hint and results in their order, not just whether Lima is
        // found.
        QCOMPARE(search(QStringLiteral("lima")), lima);
        QCOMPARE(search(QStringLiteral("paris")), paris);
    }

    void aBuildLetGoWhileRunningStoresNothing()
    {
        // Starts without a permit, so the first build stays blocked until the test releases it.
        QSemaphore held;
        std::atomic<int> builds = 0;
        WorldClockStore store({.currentZone = QStringLiteral("Europe/Paris"),
                               .buildIndex = [&](const QLocale& locale) {
                                   // Only the first build waits. The one started after the release
                                   // goes straight through.
                                   if (++builds == 1)
                                       held.acquire();
                                   return QList<ClockAtlas::Searchable>{
                                       {{QStringLiteral("Asia/Tokyo"), locale.name(), std::nullopt}, {}, {}, {}}};
                               }});
        store.loadIndex(QLocale(QStringLiteral("de_DE")));
        // Asked again while building: the one build.
        store.loadIndex(QLocale(QStringLiteral("de_DE")));
        // Waits until the build is really running, so that the release below falls in the middle
        // of it.
        QTRY_COMPARE(builds.load(), 1);
        store.releaseIndex();
        // A running build counts as something to let go, even though no index has been stored yet.
        QCOMPARE(store.releases(), 1);
        held.release();
        // Leaves the late result time to arrive and runs the event loop. Without this pause the
        // next check could pass simply by being early.
        QTest::qWait(100);
        QVERIFY(!store.hasIndex());
        store.loadIndex(QLocale(QStringLiteral("ja_JP")));
        QTRY_VERIFY(store.hasIndex());
        // The two locales tell the builds apart: de_DE here would mean that the abandoned result
        // had been kept.
        QCOMPARE(store.index()->value(0).place.city, QStringLiteral("ja_JP"));
        // The two early requests shared one build, and the request after the release started the
        // second.
        QCOMPARE(store.buildsStarted(), 2);
    }
};

// No view is drawn here, so a core application is enough. It is still needed, as the index comes
// back through its event loop.
QTEST_GUILESS_MAIN(TestWorldClockStore)
#include "tst_worldclockstore.moc"
