// The weather in the real application on the private X server, its services on a server of the
// test's own: the card first on the home, its page's picker, a city typed and chosen with Return,
// the forecast on the page and the card, and no second fetch when the panel reopens.
#include "WeatherFixtures.h"
#include "modules/weather/WeatherModule.h"
#include "registry/ModuleRegistry.h"
#include "support/AppDriving.h"
#include "support/LoopbackServer.h"
#include "support/RunningApp.h"

#include <QJsonArray>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

class TestWeatherApp : public QObject {
    Q_OBJECT

    LoopbackServer m_server;
    RunningApp m_app;

    QQuickWindow& panel() { return m_app.panel(); }
    void keepPicture(const QString& name) { QVERIFY(m_app.keepPicture(QStringLiteral("weather-") + name)); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.isListening());
        m_server.answer(QStringLiteral("/v1/search"), 200, R"({"results": [
            {"id": 2996944, "name": "Lyon", "latitude": 45.75, "longitude": 4.85, "country": "France",
             "country_code": "FR", "admin1": "Auvergne-Rhône-Alpes", "timezone": "Europe/Paris"},
            {"id": 4707814, "name": "Lyon", "latitude": 29.82, "longitude": -95.12, "country": "États-Unis",
             "country_code": "US", "admin1": "Texas"}]})");
        const qint64 hourStart = QDateTime::currentSecsSinceEpoch() / 3600 * 3600;
        m_server.answer(QStringLiteral("/v1/forecast"), 200, json(forecastAnswer(hourStart - 2 * 3600, 144, 6)));
        m_app.adjust = [this](AppFacilities& facilities) {
            facilities.weatherEndpoints = {m_server.url(QStringLiteral("/v1/search")),
                                           m_server.url(QStringLiteral("/v1/forecast"))};
        };
        // The weather card first on the home, in its large slot.
        const QJsonArray order{"weather", "spotify", "messages", "calendar", "mail", "clipboard", "shelf"};
        QVERIFY(m_app.launch(QJsonObject{{"panel.layout.order", order}}));
    }

    void aCityTypedInThePickerShowsItsForecast()
    {
        auto* weather = qobject_cast<WeatherModule*>(m_app.delegate().registry().moduleWithID(QStringLiteral("weather")));
        QVERIFY(weather);
        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(panel().isVisible() && panel().isExposed(), 10000);
        QQuickItem* card = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((card = tileOf(panel(), "weather")), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(named(panel(), QStringLiteral("largeInvitation"), card), 5000);
        keepPicture(QStringLiteral("invitation"));

        clickAt(centreOf(card));
        QQuickItem* field = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((field = named(panel(), QStringLiteral("searchField"))), 5000);
        QVERIFY(m_app.settle());
        clickAt(centreOf(field));
        // The field's editing hold gives the panel the keyboard before anything is typed.
        QTRY_VERIFY_WITH_TIMEOUT(panel().isActive(), 3000);
        xdotool({"type", "--delay", "20", "Lyon"});
        QTRY_VERIFY_WITH_TIMEOUT(named(panel(), QStringLiteral("placeRow")), 5000);
        QCOMPARE(m_server.requestCount(QStringLiteral("/v1/search")), 1); // one request for the whole name
        keepPicture(QStringLiteral("picker"));
        xdotool({"key", "Return"});

        QTRY_VERIFY_WITH_TIMEOUT(weather->store().place(), 5000);
        QCOMPARE(weather->store().place()->id, 2996944);
        QTRY_VERIFY_WITH_TIMEOUT(named(panel(), QStringLiteral("weatherDays")), 5000);
        QCOMPARE(m_server.requestCount(QStringLiteral("/v1/forecast")), 1);
        QTRY_COMPARE_WITH_TIMEOUT(named(panel(), QStringLiteral("cityName"))->property("text").toString(), u"Lyon"_qs, 3000);
        // The picture once the day bars have grown in.
        const auto barsShown = [this] {
            int bars = 0;
            for (QQuickItem* item : itemsOf(panel())) {
                if (item->objectName() != QStringLiteral("dayRange"))
                    continue;
                if (item->opacity() < 0.99)
                    return false;
                ++bars;
            }
            return bars > 0;
        };
        QTRY_VERIFY_WITH_TIMEOUT(barsShown(), 3000);
        keepPicture(QStringLiteral("page"));

        // Within 30 minutes, hiding and showing the panel again fetches nothing.
        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(!panel().isVisible(), 10000);
        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(panel().isVisible() && panel().isExposed(), 10000);
        QVERIFY(m_app.settle());
        // The views join the demand once the reveal is over; the store decides then, at once,
        // whether to fetch.
        QTRY_VERIFY_WITH_TIMEOUT(weather->store().isWanted(), 5000);
        QVERIFY(!weather->store().isFetching());
        QCOMPARE(m_server.requestCount(QStringLiteral("/v1/forecast")), 1);
    }
};

QTEST_MAIN(TestWeatherApp)
#include "tst_weatherapp.moc"
