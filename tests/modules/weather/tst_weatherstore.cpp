// The weather store in fake time with a scripted service: when forecasts are fetched, which answers
// are applied, the city search's pause and cancellation, the stored place and the report cache.
#include "FakeWeatherSource.h"
#include "WeatherFixtures.h"
#include "modules/weather/WeatherStore.h"
#include "support/TestDefaults.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

namespace {

using Kind = WeatherSearchState::Kind;

struct World {
    ManualClock clock;
    TestDefaults defaults;
    QTemporaryDir folder;
    FakeWeatherSource* service = nullptr;
    std::unique_ptr<WeatherStore> store;

    World() { clock.setWallTime(utc(2026, 3, 10, 14)); }

    QString cachePath() const { return folder.filePath(QStringLiteral("Zarn+/weather.json")); }

    // The store as the delegate makes it, with `place` already in the settings when given.
    WeatherStore& make(std::optional<WeatherPlace> place = std::nullopt, bool withCache = true)
    {
        if (place)
            defaults->set(WeatherStore::kPlaceKey, json(place->toJson()));
        auto fake = std::make_unique<FakeWeatherSource>();
        service = fake.get();
        store = std::make_unique<WeatherStore>(WeatherStore::Dependencies{
            .clock = clock,
            .service = std::move(fake),
            .defaults = defaults.get(),
            .cacheFile = withCache ? std::optional<QString>(cachePath()) : std::nullopt,
        });
        settle();
        return *store;
    }

    void settle()
    {
        for (int i = 0; i < 5; ++i) {
            clock.runDue();
            QCoreApplication::processEvents();
        }
    }
    void pass(Duration d)
    {
        clock.advance(d);
        settle();
    }

    // The panel opens with the card on screen, and closes.
    void open()
    {
        store->viewerAppeared(WidgetViewer::Card);
        store->setPanelOpen(true);
        settle();
    }
    void close()
    {
        store->setPanelOpen(false);
        settle();
    }

    void answerForecast(int index, WeatherForecast answer)
    {
        FakeWeatherSource::deliver(service->forecasts.at(index).answer, std::move(answer));
        QTRY_VERIFY(service->forecasts.at(index).answer->future().isFinished());
        settle();
    }
    void answerLatestForecast()
    {
        const qsizetype last = service->forecasts.size() - 1;
        answerForecast(int(last), reportFor(service->forecasts.at(last).place, clock.wallNow()));
    }
    void answerSearch(int index, WeatherPlaces answer)
    {
        FakeWeatherSource::deliver(service->searches.at(index).answer, std::move(answer));
        settle();
    }
};

} // namespace

class TestWeatherStore : public QObject {
    Q_OBJECT
private slots:
    void creationRestoresThePlaceAndFetchesNothing()
    {
        World world;
        WeatherStore& store = world.make(paris());
        QCOMPARE(store.place(), paris());
        QVERIFY(!store.report());
        QVERIFY(world.service->forecasts.isEmpty());
        QVERIFY(store.needsRefresh());
    }

    void anUndecodablePlaceIsLeftAlone()
    {
        World world;
        world.defaults->set(WeatherStore::kPlaceKey, QByteArray(R"({"id": "x", "name": "Paris"})"));
        WeatherStore& store = world.make();
        QVERIFY(!store.place());
        QVERIFY(!store.needsRefresh());
        QCOMPARE(world.defaults->data(WeatherStore::kPlaceKey), QByteArray(R"({"id": "x", "name": "Paris"})"));
    }

    // A report for the current place fetched 29 minutes ago is fresh; at 30 minutes it is not.
    void aReportIsFreshForThirtyMinutes()
    {
        World world;
        WeatherStore& store = world.make(paris());
        world.open();
        QCOMPARE(world.service->forecasts.size(), 1);
        QVERIFY(store.isFetching());
        world.answerLatestForecast();
        QVERIFY(store.report());
        QVERIFY(!store.isFetching());
        world.close();

        world.pass(29min);
        world.open();
        QCOMPARE(world.service->forecasts.size(), 1);
        world.close();
        world.pass(1min);
        world.open();
        QCOMPARE(world.service->forecasts.size(), 2);
        QCOMPARE(store.generation(), 2);
    }

    // After a failure nothing is tried for two minutes, and then only at the next demand.
    void aFailureWaitsTwoMinutes()
    {
        World world;
        WeatherStore& store = world.make(paris());
        world.open();
        world.answerForecast(0, std::unexpected(WeatherProblem::Offline));
        QCOMPARE(store.problem(), WeatherProblem::Offline);
        QVERIFY(!store.isFetching());
        world.close();
        world.pass(1min);
        world.open();
        QCOMPARE(world.service->forecasts.size(), 1);
        world.close();
        world.pass(2min);
        QCOMPARE(world.service->forecasts.size(), 1); // nothing without demand
        world.open();
        QCOMPARE(world.service->forecasts.size(), 2);
        world.answerLatestForecast();
        QVERIFY(!store.problem());
    }

    // A failure keeps the report already shown.
    void aFailureKeepsTheReport()
    {
        World world;
        WeatherStore& store = world.make(paris());
        world.open();
        world.answerLatestForecast();
        const WeatherReport shown = *store.report();
        world.close();
        world.pass(31min);
        world.open();
        world.answerForecast(1, std::unexpected(WeatherProblem::Unreachable));
        QCOMPARE(store.report(), shown);
        QCOMPARE(store.problem(), WeatherProblem::Unreachable);
    }

    void pickingThePlaceAlreadyChosenFetchesNothing()
    {
        World world;
        WeatherStore& store = world.make(paris());
        store.setPicking(true);
        store.searchPlaces(QStringLiteral("Par"), QStringLiteral("fr"));
        store.savePlace(paris());
        QVERIFY(!store.isPicking());
        QCOMPARE(store.search(), WeatherSearchState::idle());
        QVERIFY(!store.isSearchPending());
        world.pass(1s);
        QVERIFY(world.service->forecasts.isEmpty());
        QVERIFY(world.service->searches.isEmpty());
    }

    // Another place clears the report and the problem at once and fetches at once, even seconds
    // after the last attempt; it is kept in the settings.
    void pickingAnotherPlaceFetchesAtOnce()
    {
        World world;
        WeatherStore& store = world.make(paris());
        world.open();
        world.answerForecast(0, std::unexpected(WeatherProblem::Offline));
        world.pass(5s);
        QSignalSpy reports(&store, &WeatherStore::reportChanged);
        store.savePlace(lyon());
        QCOMPARE(store.place(), lyon());
        QVERIFY(!store.problem());
        QCOMPARE(world.service->forecasts.size(), 2);
        QCOMPARE(world.service->forecasts.last().place, lyon());
        QVERIFY(store.isFetching());
        const std::optional<QByteArray> kept = world.defaults->data(WeatherStore::kPlaceKey);
        QVERIFY(kept);
        QCOMPARE(WeatherPlace::fromJson(QJsonDocument::fromJson(*kept).object()), lyon());
        QCOMPARE(world.defaults.reopen()->data(WeatherStore::kPlaceKey), kept);
        QCOMPARE(reports.size(), 0); // there was no report to clear
    }

    // A's answer arriving after B was picked is dropped, and the fetch runs on until B's answer.
    void aLateAnswerForAnEarlierPlaceIsDropped()
    {
        World world;
        WeatherStore& store = world.make(paris());
        world.open();
        store.savePlace(lyon());
        QCOMPARE(world.service->forecasts.size(), 2);
        world.answerForecast(0, reportFor(paris(), world.clock.wallNow()));
        QVERIFY(!store.report());
        QVERIFY(store.isFetching());
        world.answerForecast(1, reportFor(lyon(), world.clock.wallNow()));
        QCOMPARE(store.report()->place, lyon());
        QVERIFY(!store.isFetching());
    }

    void typingSendsOneRequestAfterThePause()
    {
        World world;
        WeatherStore& store = world.make(paris());
        store.searchPlaces(QStringLiteral("L"), QStringLiteral("fr"));
        QCOMPARE(store.search(), WeatherSearchState::idle());
        store.searchPlaces(QStringLiteral("Ly"), QStringLiteral("fr"));
        QCOMPARE(store.search(), WeatherSearchState::searching());
        world.pass(200ms);
        store.searchPlaces(QStringLiteral(" Lyo "), QStringLiteral("fr"));
        world.pass(349ms);
        QVERIFY(world.service->searches.isEmpty());
        world.pass(1ms);
        QCOMPARE(world.service->searches.size(), 1);
        QCOMPARE(world.service->searches.first().text, u"Lyo"_qs);
        QCOMPARE(world.service->searches.first().language, u"fr"_qs);
        world.answerSearch(0, QList<WeatherPlace>{lyon()});
        QCOMPARE(store.search(), WeatherSearchState::results({lyon()}));
        // Choosing a result straight from the results, which choosing clears: the place once came
        // out empty, read from the list after it was gone.
        store.savePlace(store.search().places.first());
        QCOMPARE(store.place(), lyon());
    }

    void aFailedSearchSaysWhy()
    {
        World world;
        WeatherStore& store = world.make();
        store.searchPlaces(QStringLiteral("Lyon"), QStringLiteral("de"));
        world.pass(350ms);
        world.answerSearch(0, std::unexpected(WeatherProblem::Offline));
        QCOMPARE(store.search(), WeatherSearchState::failed(WeatherProblem::Offline));
        QVERIFY(!store.problem()); // the forecast's problem is another matter
    }

    // An answer to an older text never reaches the search.
    void anAnswerToAnOlderTextIsDropped()
    {
        World world;
        WeatherStore& store = world.make();
        store.searchPlaces(QStringLiteral("Lyo"), QStringLiteral("fr"));
        world.pass(350ms);
        store.searchPlaces(QStringLiteral("Lyon"), QStringLiteral("fr"));
        world.answerSearch(0, QList<WeatherPlace>{paris()});
        QCOMPARE(store.search(), WeatherSearchState::searching());
        world.pass(350ms);
        world.answerSearch(1, QList<WeatherPlace>{lyon()});
        QCOMPARE(store.search(), WeatherSearchState::results({lyon()}));
    }

    // Closing the panel while a search waits sends nothing, and the search no longer claims to be
    // under way (it used to stay "searching" with nothing in flight).
    void closingThePanelDropsAWaitingSearch()
    {
        World world;
        WeatherStore& store = world.make();
        store.setPicking(true);
        world.open();
        store.searchPlaces(QStringLiteral("Lyon"), QStringLiteral("fr"));
        world.pass(100ms);
        world.close();
        QCOMPARE(store.search(), WeatherSearchState::idle());
        QVERIFY(!store.isSearchPending());
        world.pass(1s);
        QVERIFY(world.service->searches.isEmpty());
    }

    // The clock was set back after a fetch: the report's date lies in the future. It used to count
    // as fresh until that date; it is due as soon as the two minutes since the last attempt, on the
    // continuous clock, have passed.
    void aReportFromTheFutureIsDue()
    {
        World world;
        WeatherStore& store = world.make(paris());
        world.open();
        world.answerLatestForecast();
        world.close();
        world.clock.setWallTime(world.clock.wallNow().addDays(-1));
        world.pass(119s);
        QVERIFY(!store.needsRefresh());
        world.pass(1s);
        QVERIFY(store.needsRefresh());
        world.open();
        QCOMPARE(world.service->forecasts.size(), 2);
    }

    // Setting the calendar clock forward does not cut the two minutes short.
    void theLastAttemptIsOnTheContinuousClock()
    {
        World world;
        WeatherStore& store = world.make(paris());
        world.open();
        world.answerForecast(0, std::unexpected(WeatherProblem::Offline));
        world.clock.setWallTime(world.clock.wallNow().addSecs(3600));
        QVERIFY(!store.needsRefresh());
    }

    void theReportIsCachedAndReadBack()
    {
        World world;
        world.make(paris());
        world.open();
        world.answerLatestForecast();
        const WeatherReport fetched = *world.store->report();
        world.store->drainCache();
        QVERIFY(QFile::exists(world.cachePath()));
        world.store.reset();

        WeatherStore& again = world.make(paris());
        QTRY_VERIFY(again.report());
        QCOMPARE(*again.report(), fetched);
        QVERIFY(!again.lastAttempt()); // adopting touches nothing else
        QVERIFY(!again.isFetching());
    }

    void aCacheForAnotherPlaceIsIgnored()
    {
        World world;
        world.make(lyon());
        world.open();
        world.answerLatestForecast();
        world.store->drainCache();
        world.store.reset();
        world.defaults->remove(WeatherStore::kPlaceKey);

        WeatherStore& again = world.make(paris());
        again.drainCache();
        world.settle();
        QVERIFY(!again.report());
    }

    // A fetch that delivers before the cache has been read wins.
    void aCacheReadAfterAFetchIsIgnored()
    {
        World world;
        world.make(paris());
        world.open();
        world.answerLatestForecast();
        world.store->drainCache();
        world.store.reset();

        auto fake = std::make_unique<FakeWeatherSource>();
        FakeWeatherSource* service = fake.get();
        WeatherStore store({.clock = world.clock, .service = std::move(fake), .defaults = world.defaults.get(),
                            .cacheFile = world.cachePath()});
        // The cache has been read but its answer has not reached the store yet.
        store.drainCache();
        store.savePlace(lyon());
        FakeWeatherSource::deliver(service->forecasts.first().answer, WeatherForecast(reportFor(lyon(), world.clock.wallNow())));
        world.settle();
        QCOMPARE(store.report()->place, lyon());
    }

    void damagedCachesAreIgnored_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not JSON") << QByteArray("{{{");
        QTest::newRow("no timeZone") << QByteArray(R"({"place": {"id": 1, "name": "P", "latitude": 1, "longitude": 2}})");
        QTest::newRow("empty") << QByteArray();
    }
    void damagedCachesAreIgnored()
    {
        QFETCH(QByteArray, content);
        World world;
        QDir().mkpath(QFileInfo(world.cachePath()).absolutePath());
        QFile file(world.cachePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        WeatherStore& store = world.make(paris());
        store.drainCache();
        world.settle();
        QVERIFY(!store.report());
        QFile again(world.cachePath());
        QVERIFY(again.open(QIODevice::ReadOnly));
        QCOMPARE(again.readAll(), content); // never repaired nor removed
    }

    void withoutACacheFileNothingIsWritten()
    {
        World world;
        WeatherStore& store = world.make(paris(), false);
        world.open();
        world.answerLatestForecast();
        store.drainCache();
        QVERIFY(store.report());
        QVERIFY(!QFile::exists(world.cachePath()));
    }

    // The store goes while a search waits and while a fetch runs; nothing resumes into it.
    void theStoreCanGoWhileWorkIsUnderWay()
    {
        World world;
        WeatherStore& store = world.make(paris());
        world.open();
        store.searchPlaces(QStringLiteral("Lyon"), QStringLiteral("fr"));
        world.pass(350ms);
        auto forecast = world.service->forecasts.first().answer;
        auto search = world.service->searches.first().answer;
        world.store.reset();
        FakeWeatherSource::deliver(forecast, WeatherForecast(reportFor(paris(), world.clock.wallNow())));
        FakeWeatherSource::deliver(search, WeatherPlaces(QList<WeatherPlace>{}));
        world.settle();
    }
};

QTEST_GUILESS_MAIN(TestWeatherStore)
#include "tst_weatherstore.moc"
