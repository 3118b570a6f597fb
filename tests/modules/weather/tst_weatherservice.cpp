// The weather service against a server on 127.0.0.1: the requests it sends, the answers it decodes
// and the problems it reports for statuses, bodies that do not decode, cut connections, a closed
// port and a server that never answers.
#include "WeatherFixtures.h"
#include "modules/weather/WeatherService.h"
#include "support/LoopbackServer.h"

#include <QTest>
#include <QUrlQuery>

using namespace zarn;
using namespace zarn::test;

namespace {

// Each path serves both for the service's endpoint and for the answer set on the server, so the
// two cannot drift apart.
const QString kSearch = QStringLiteral("/v1/search");
const QString kForecast = QStringLiteral("/v1/forecast");

} // namespace

// A typical test sets what the server is to answer, runs one search or forecast to its end and
// looks at the result or at the requests that arrived. The search and forecast helpers build a new
// service for each call, while the server, the clock and the fetch time are shared by the whole
// class.
class TestWeatherService : public QObject {
    Q_OBJECT

    LoopbackServer server;
    // Session time-outs are measured on this clock, so they elapse when a test advances it and not
    // because the machine is slow.
    ManualClock clock;
    // The service is given this as the present time, so the time in a report can be compared
    // exactly.
    const QDateTime fetched = utc(2026, 3, 10, 14, 5);

    // The session is handed a pointer to `clock` and the function reads `fetched` through `this`,
    // so the service must not outlive this object.
    WeatherService serviceOn(quint16 port, Duration timeout = 15s)
    {
        const QString base = QStringLiteral("http://127.0.0.1:%1").arg(port);
        return WeatherService(std::make_shared<URLSessionTransport>(URLSessionTransport::makeSession(timeout, &clock)),
                              [this] { return fetched; },
                              {QUrl(base + kSearch), QUrl(base + kForecast)});
    }
    WeatherService service() { return serviceOn(server.port()); }

    // waitFor runs an event loop until the task is done, which lets a plain test function use a
    // coroutine. The service is a named local so that it stays alive for that whole time.
    WeatherPlaces search(const QString& text, const QString& language = QStringLiteral("fr"))
    {
        WeatherService weather = service();
        return QCoro::waitFor(weather.search(text, language));
    }
    WeatherForecast forecast(const WeatherPlace& place = paris())
    {
        WeatherService weather = service();
        return QCoro::waitFor(weather.forecast(place));
    }
    // The answer has to be set before the request goes out, hence the order.
    WeatherForecast forecastOf(const QJsonObject& answer)
    {
        server.answer(kForecast, 200, json(answer));
        return forecast();
    }

private slots:
    void initTestCase() { QVERIFY(server.isListening()); }
    // Qt Test calls this before each test and each data row, so request counts start from zero.
    void init() { server.clearRequests(); }

    // The text is trimmed and then percent-encoded as UTF-8, É becoming %C3%89, and the language
    // is passed on as given.
    void theSearchRequest()
    {
        server.answer(kSearch, 200, R"({"results": []})");
        // An empty list is still a success, so this checks only that the search did not fail.
        QVERIFY(search(QStringLiteral("  Saint-Étienne \n"), QStringLiteral("zh")));
        QCOMPARE(server.requests().size(), 1);
        const QUrl sent = server.requests().first();
        QCOMPARE(sent.path(), kSearch);
        QCOMPARE(sent.query(QUrl::FullyEncoded), u"name=Saint-%C3%89tienne&count=6&language=zh&format=json"_qs);
    }

    void theForecastRequest()
    {
        server.answer(kForecast, 200, json(forecastAnswer()));
        WeatherPlace place = paris();
        place.longitude = 2; // a whole number keeps its ".0"
        place.latitude = -33.8678;
        QVERIFY(forecast(place));
        QCOMPARE(server.requests().size(), 1);
        // Compared as one text, so the order of the parameters and the bare commas count too.
        QCOMPARE(server.requests().first().query(QUrl::FullyEncoded),
                 u"latitude=-33.8678&longitude=2.0&current=temperature_2m,weather_code,is_day"
                 "&hourly=temperature_2m,weather_code,is_day&daily=weather_code,temperature_2m_max,temperature_2m_min"
                 "&timezone=auto&timeformat=unixtime&forecast_days=6"_qs);
        // The query does not show the time-out, so the request is built directly and not sent. The
        // value is in milliseconds: one minute.
        const QNetworkRequest request = WeatherService::forecastRequest(QUrl("https://x/v1/forecast"), place);
        QCOMPARE(request.transferTimeout(), 60'000);
    }

    // The text has the fewest digits that read back as the same double, with .0 added to whole
    // numbers. A very small value switches to an exponent.
    void coordinateTexts_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 2.0 << "2.0";
        QTest::newRow("zero") << 0.0 << "0.0";
        QTest::newRow("negative whole") << -71.0 << "-71.0";
        QTest::newRow("shortest") << 48.85341 << "48.85341";
        QTest::newRow("a third") << 1.0 / 3 << "0.3333333333333333";
        QTest::newRow("tiny") << 1e-7 << "1e-07";
    }
    void coordinateTexts()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(WeatherService::coordinateText(value), text);
    }

    void placesFromTheGeocodingAnswer()
    {
        // The first entry has a key the place has no use for, population, and the second leaves
        // out the optional ones. Neither may spoil the answer.
        server.answer(kSearch, 200, R"({"results": [
            {"id": 2988507, "name": "Paris", "latitude": 48.85341, "longitude": 2.3488, "country": "France",
             "country_code": "FR", "admin1": "Île-de-France", "timezone": "Europe/Paris", "population": 2138551},
            {"id": 4717560, "name": "Paris", "latitude": 33.66094, "longitude": -95.55551}
        ], "generationtime_ms": 0.5})");
        const WeatherPlaces places = search(QStringLiteral("Paris"));
        QVERIFY(places);
        QCOMPARE(places->size(), 2);
        QCOMPARE(places->at(0), paris());
        QCOMPARE(places->at(1).id, 4717560);
        QVERIFY(!places->at(1).country && !places->at(1).countryCode && !places->at(1).region && !places->at(1).timeZone);
    }

    // A missing or null list means nothing was found and is a success. An entry that does not
    // decode, on the other hand, makes the search a problem instead of being quietly skipped.
    void searchesThatEndWithoutPlacesOrWithAProblem_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("expected"); // -1: an empty list
        QTest::newRow("no results") << 200 << QByteArray(R"({"generationtime_ms": 0.3})") << -1;
        QTest::newRow("null results") << 200 << QByteArray(R"({"results": null})") << -1;
        // The body would decode, so it is the status alone that makes this a problem.
        QTest::newRow("404") << 404 << QByteArray(R"({"results": []})") << int(WeatherProblem::Unreachable);
        QTest::newRow("429") << 429 << QByteArray(R"({"reason": "too many"})") << int(WeatherProblem::Unreachable);
        QTest::newRow("500") << 500 << QByteArray() << int(WeatherProblem::Unreachable);
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << int(WeatherProblem::Unreachable);
        QTest::newRow("truncated JSON") << 200 << QByteArray("{\"results\": [{\"id\": 1, \"na") << int(WeatherProblem::Unreachable);
        QTest::newRow("an entry without a name") << 200 << QByteArray(R"({"results": [{"id": 1, "latitude": 1, "longitude": 2}]})")
                                                 << int(WeatherProblem::Unreachable);
        QTest::newRow("a fractional id") << 200 << QByteArray(R"({"results": [{"id": 1.5, "name": "X", "latitude": 1, "longitude": 2}]})")
                                         << int(WeatherProblem::Unreachable);
    }
    void searchesThatEndWithoutPlacesOrWithAProblem()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, expected);
        server.answer(kSearch, status, body);
        const WeatherPlaces places = search(QStringLiteral("Paris"));
        if (expected < 0) {
            QVERIFY(places);
            QVERIFY(places->isEmpty());
        } else {
            // error() may be read only when there is no value, so that is checked first.
            QVERIFY(!places);
            QCOMPARE(int(places.error()), expected);
        }
    }

    // The length is judged after trimming: five characters come in and one letter is left. The
    // result is an empty list, not a problem.
    void aShortQuerySendsNothing()
    {
        const WeatherPlaces places = search(QStringLiteral("  P \t"));
        QVERIFY(places && places->isEmpty());
        QVERIFY(server.requests().isEmpty());
    }

    // The answer gives its own latitude, 48.86, yet the report must carry the place that was asked
    // for, with 48.85341. The other expected values follow from the fixture's index rules.
    void theReportFromTheForecastAnswer()
    {
        const WeatherForecast report = forecastOf(forecastAnswer(1'700'000'000, 144, 6));
        QVERIFY(report);
        QCOMPARE(report->place, paris()); // the place asked for
        QCOMPARE(report->fetched, fetched);
        QCOMPARE(report->timeZone, u"Europe/Paris"_qs);
        QCOMPARE(report->current, (WeatherReport::Current{17.3, 1, true}));
        QCOMPARE(report->hours.size(), 144);
        QCOMPARE(report->hours.at(1).time, weatherInstant(1'700'003'600));
        QCOMPARE(report->hours.at(1).temperature, 11.0);
        QVERIFY(!report->hours.at(1).isDay);
        QVERIFY(report->hours.at(7).isDay);
        QCOMPARE(report->days.size(), 6);
        // Day 2 is at 1'700'000'000 + 2 × 86'400 = 1'700'172'800, with a high of 20 + 2 and a low
        // of 10 + 2.
        QCOMPARE(report->days.at(2), (WeatherReport::Day{weatherInstant(1'700'172'800), 3, 22, 12}));
    }

    // An hour or day that lacks a temperature is dropped and the rest stay, while a null is_day
    // has a default. Nested values come out of the JSON as copies, so each changed array goes back
    // into its object and that object into the answer.
    void gapsInTheArrays()
    {
        QJsonObject answer = forecastAnswer(1'700'000'000, 144, 6);
        QJsonObject hourly = answer.value("hourly").toObject();
        QJsonArray temperatures = hourly.value("temperature_2m").toArray();
        while (temperatures.size() > 100)
            temperatures.removeLast(); // 144 times against 100 temperatures
        temperatures[3] = QJsonValue::Null;
        hourly.insert("temperature_2m", temperatures);
        QJsonArray isDay = hourly.value("is_day").toArray();
        // Index 0 is night in the fixture, so a day in the report can come only from the default
        // for null.
        isDay[0] = QJsonValue::Null;
        isDay[1] = 2;
        hourly.insert("is_day", isDay);
        answer.insert("hourly", hourly);
        QJsonObject daily = answer.value("daily").toObject();
        QJsonArray lows = daily.value("temperature_2m_min").toArray();
        // One missing low removes the whole day, though its time, code and high are there.
        lows[1] = QJsonValue::Null;
        daily.insert("temperature_2m_min", lows);
        answer.insert("daily", daily);
        QJsonObject current = answer.value("current").toObject();
        current.insert("is_day", 2);
        answer.insert("current", current);

        const WeatherForecast report = forecastOf(answer);
        QVERIFY(report);
        QCOMPARE(report->hours.size(), 99); // indices 0…99, less the null at 3
        QVERIFY(report->hours.at(0).isDay);  // null is_day: day
        QVERIFY(!report->hours.at(1).isDay); // 2: night
        // Entry 3 is now the one from index 4, as the hour with the null is gone and leaves no
        // hole.
        QCOMPARE(report->hours.at(3).time, weatherInstant(1'700'000'000 + 4 * 3600));
        QVERIFY(!report->current.isDay); // a current is_day of 2 is night
        QCOMPARE(report->days.size(), 5);
        QCOMPARE(report->days.at(1).date, weatherInstant(1'700'000'000 + 2 * 86400)); // the days after still come
    }

    void forecastsThatFail_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QJsonObject noDaily = forecastAnswer();
        noDaily.remove("daily");
        QJsonObject fractionalCode = forecastAnswer();
        QJsonObject hourly = fractionalCode.value("hourly").toObject();
        QJsonArray codes = hourly.value("weather_code").toArray();
        // One bad code among 144 fails the whole forecast, where a null temperature costs only its
        // own hour.
        codes[5] = 2.5;
        hourly.insert("weather_code", codes);
        fractionalCode.insert("hourly", hourly);
        QJsonObject textTime = forecastAnswer();
        QJsonObject daily = textTime.value("daily").toObject();
        daily.insert("time", QJsonArray{"2026-03-10"});
        textTime.insert("daily", daily);
        QTest::newRow("404") << 404 << json(forecastAnswer());
        QTest::newRow("429") << 429 << QByteArray();
        QTest::newRow("500") << 500 << QByteArray("{}");
        QTest::newRow("no daily") << 200 << json(noDaily);
        QTest::newRow("a fractional code") << 200 << json(fractionalCode);
        QTest::newRow("dates as text") << 200 << json(textTime);
        // The response arrives whole and only its JSON breaks off, so this is Unreachable; a
        // transfer that breaks off is Offline, as aCutConnectionIsOffline checks.
        QTest::newRow("truncated JSON") << 200 << json(forecastAnswer()).left(300);
        // Valid JSON, but not the object an answer has to be.
        QTest::newRow("an array") << 200 << QByteArray("[]");
    }
    void forecastsThatFail()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        server.answer(kForecast, status, body);
        const WeatherForecast report = forecast();
        QVERIFY(!report);
        QCOMPARE(report.error(), WeatherProblem::Unreachable);
    }

    // The connection drops halfway through the body: the network failed, not the service.
    void aCutConnectionIsOffline()
    {
        server.cutShort(kForecast, json(forecastAnswer()));
        const WeatherForecast report = forecast();
        QVERIFY(!report);
        QCOMPARE(report.error(), WeatherProblem::Offline);
    }

    void aClosedPortIsOffline()
    {
        const quint16 closed = LoopbackServer::closedPort();
        // With 0 there would be no port to try, and the test would prove nothing.
        QVERIFY(closed != 0);
        WeatherService weather = serviceOn(closed);
        const WeatherPlaces places = QCoro::waitFor(weather.search(QStringLiteral("Paris"), QStringLiteral("fr")));
        QVERIFY(!places);
        QCOMPARE(places.error(), WeatherProblem::Offline);
        const WeatherForecast report = QCoro::waitFor(weather.forecast(paris()));
        QVERIFY(!report);
        QCOMPARE(report.error(), WeatherProblem::Offline);
    }

    // A server that takes the request and never answers: the session's time-out, on the fake
    // clock, ends the wait, and a time-out counts as offline.
    void aSilentServerIsOffline()
    {
        server.stayQuiet(kForecast);
        // This time-out has to match the time the clock is moved by below.
        WeatherService weather = serviceOn(server.port(), 15s);
        auto task = weather.forecast(paris());
        // The clock may move only once the request is under way; moved earlier, the time-out might
        // not be running yet and the wait might not end.
        QTRY_COMPARE(server.requestCount(kForecast), 1);
        clock.advance(15s);
        // A task can be moved but not copied, and `weather` must stay alive until it is done.
        const WeatherForecast report = QCoro::waitFor(std::move(task));
        QVERIFY(!report);
        QCOMPARE(report.error(), WeatherProblem::Offline);
    }
};

// A QCoreApplication is enough: the connections need an event loop but no display.
QTEST_GUILESS_MAIN(TestWeatherService)
#include "tst_weatherservice.moc"
