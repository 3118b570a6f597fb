// The weather's values: the condition table, the place's subtitle and flag, the temperature text,
// the days and hours still to come, the hour and day labels, and the two stored forms.
#include "WeatherFixtures.h"
#include "modules/weather/WeatherLabels.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <cstdlib>
#include <ctime>

using namespace zarn;
using namespace zarn::test;

// Checks the values on their own, without a server. Where a slot has a partner ending in _data, Qt
// Test runs the partner first and then the slot once for each row. Some expected times assume the
// zone set in main.
class TestWeatherModel : public QObject {
    Q_OBJECT
private slots:
    // The symbol may change at night while the label does not: code 0 goes from sun to moon, code
    // 3 is the same cloud both ways. Codes outside the table, a negative one included, get a
    // fallback symbol and label rather than an error.
    void conditions_data()
    {
        QTest::addColumn<qint64>("code");
        QTest::addColumn<bool>("isDay");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("label");
        // The cast matters: a row's values must have exactly the types of the columns, and a plain
        // 0 is an int.
        QTest::newRow("0 by day") << qint64(0) << true << "sun.max.fill" << "Ciel dégagé";
        QTest::newRow("0 at night") << qint64(0) << false << "moon.stars.fill" << "Ciel dégagé";
        QTest::newRow("1 at night") << qint64(1) << false << "moon.fill" << "Plutôt dégagé";
        QTest::newRow("2 at night") << qint64(2) << false << "cloud.moon.fill" << "Éclaircies";
        QTest::newRow("3 by day") << qint64(3) << true << "cloud.fill" << "Couvert";
        QTest::newRow("3 at night") << qint64(3) << false << "cloud.fill" << "Couvert";
        QTest::newRow("48") << qint64(48) << true << "cloud.fog.fill" << "Brouillard";
        QTest::newRow("57") << qint64(57) << true << "cloud.sleet.fill" << "Bruine verglaçante";
        QTest::newRow("75") << qint64(75) << true << "snowflake" << "Forte neige";
        QTest::newRow("81 at night") << qint64(81) << false << "cloud.moon.rain.fill" << "Averses";
        QTest::newRow("99") << qint64(99) << true << "cloud.bolt.rain.fill" << "Orage et grêle";
        QTest::newRow("4, not in the table") << qint64(4) << true << "thermometer.medium" << "Temps inconnu";
        QTest::newRow("100") << qint64(100) << true << "thermometer.medium" << "Temps inconnu";
        QTest::newRow("-1") << qint64(-1) << false << "thermometer.medium" << "Temps inconnu";
    }
    void conditions()
    {
        QFETCH(qint64, code);
        QFETCH(bool, isDay);
        QFETCH(QString, symbol);
        QFETCH(QString, label);
        // The extra parentheses keep the macro from splitting its arguments at the comma inside
        // the braces.
        QCOMPARE(WeatherCondition::of(code, isDay), (WeatherCondition{symbol, label}));
    }

    // QVariant columns let a row tell a missing value from an empty text. Either way the part is
    // left out of the subtitle together with its comma.
    void subtitles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("region");
        QTest::addColumn<QVariant>("country");
        QTest::addColumn<QString>("subtitle");
        const QVariant none;
        QTest::newRow("region and country") << "Lyon" << QVariant("Auvergne-Rhône-Alpes") << QVariant("France")
                                            << "Auvergne-Rhône-Alpes, France";
        // A region equal to the name is dropped, as it would only repeat the line above it.
        QTest::newRow("region is the name") << "Berlin" << QVariant("Berlin") << QVariant("Allemagne") << "Allemagne";
        // The same text, once composed and once decomposed.
        QTest::newRow("region is the name, decomposed") << "Zürich" << QVariant(QStringLiteral("Zu\u0308rich"))
                                                        << QVariant("Suisse") << "Suisse";
        QTest::newRow("empty region") << "Nice" << QVariant("") << QVariant("France") << "France";
        QTest::newRow("neither") << "Atlantis" << none << none << "";
        QTest::newRow("empty country") << "Nowhere" << QVariant("Somewhere") << QVariant("") << "Somewhere";
    }
    void subtitles()
    {
        QFETCH(QString, name);
        QFETCH(QVariant, region);
        QFETCH(QVariant, country);
        QFETCH(QString, subtitle);
        WeatherPlace place{.id = 1, .name = name};
        // Only a valid variant is written, so `none` leaves the optional unset while an empty text
        // sets it.
        if (region.isValid())
            place.region = region.toString();
        if (country.isValid())
            place.country = country.toString();
        QCOMPARE(place.subtitle(), subtitle);
    }

    // Two letters in either case become two regional indicator symbols: U+1F1E6 is A, so U, 20
    // letters on, is U+1F1FA. Codes of no, one or three letters give no flag, which the rows write
    // as an invalid variant.
    void flags_data()
    {
        QTest::addColumn<QVariant>("code");
        QTest::addColumn<QVariant>("flag");
        QTest::newRow("us") << QVariant("us") << QVariant(QStringLiteral("\U0001F1FA\U0001F1F8"));
        QTest::newRow("FR") << QVariant("FR") << QVariant(QStringLiteral("\U0001F1EB\U0001F1F7"));
        QTest::newRow("USA") << QVariant("USA") << QVariant();
        QTest::newRow("empty") << QVariant("") << QVariant();
        QTest::newRow("one letter") << QVariant("u") << QVariant();
        QTest::newRow("absent") << QVariant() << QVariant();
    }
    void flags()
    {
        QFETCH(QVariant, code);
        QFETCH(QVariant, flag);
        WeatherPlace place{.id = 1, .name = QStringLiteral("X")};
        if (code.isValid())
            place.countryCode = code.toString();
        const std::optional<QString> made = place.flag();
        // Presence is compared first, since an empty optional must not be read; QCOMPARE leaves
        // the slot when the two differ.
        QCOMPARE(made.has_value(), flag.isValid());
        if (made)
            QCOMPARE(*made, flag.toString());
    }

    // The text is a whole number of degrees. Fahrenheit is worked out from Celsius, 20 × 9 / 5 +
    // 32 = 68, and a value that is not finite becomes a dash.
    void temperatureTexts_data()
    {
        QTest::addColumn<double>("celsius");
        QTest::addColumn<bool>("fahrenheit");
        QTest::addColumn<QString>("text");
        QTest::newRow("21.5 rounds up") << 21.5 << false << u"22°"_qs;
        QTest::newRow("-0.4 is 0, not -0") << -0.4 << false << u"0°"_qs;
        QTest::newRow("-0.5 rounds away from zero") << -0.5 << false << u"-1°"_qs;
        QTest::newRow("-12.6") << -12.6 << false << u"-13°"_qs;
        QTest::newRow("20 °C in Fahrenheit") << 20.0 << true << u"68°"_qs;
        QTest::newRow("-40 is the same in both") << -40.0 << true << u"-40°"_qs;
        QTest::newRow("not a number") << std::nan("") << false << u"—"_qs;
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << true << u"—"_qs;
    }
    void temperatureTexts()
    {
        QFETCH(double, celsius);
        QFETCH(bool, fahrenheit);
        QFETCH(QString, text);
        QCOMPARE(weatherTemperatureText(celsius, fahrenheit), text);
    }

    // Today starts at midnight in the report's zone, not in UTC nor in this computer's zone.
    void upcomingDaysCountFromTheStartOfTodayInTheReportsZone()
    {
        const QTimeZone tokyo("Asia/Tokyo");
        const QDateTime now = utc(2026, 3, 10, 16, 30); // 01:30 on the 11th in Tokyo
        WeatherReport report = reportFor(paris(), now, QStringLiteral("Asia/Tokyo"));
        // The fixture's days are UTC midnights, which are 09:00 in Tokyo, so they give way to
        // midnights of the report's zone.
        report.days.clear();
        const QDateTime todayInTokyo = QDate(2026, 3, 11).startOfDay(tokyo);
        // Seven days, from the 10th, already over in Tokyo, to the 16th.
        for (int i = -1; i < 6; ++i)
            report.days.append({todayInTokyo.addDays(i), 3, 20, 10});
        // Six days count, the 11th to the 16th: asking for 5 cuts the list, asking for 10 gives
        // the 6 there are, and asking for 0 gives none.
        const QList<WeatherReport::Day> days = report.upcomingDays(5, now);
        QCOMPARE(days.size(), 5);
        QCOMPARE(days.first().date, todayInTokyo);
        QCOMPARE(report.upcomingDays(10, now).size(), 6);
        QCOMPARE(report.upcomingDays(0, now).size(), 0);
    }

    // The test runs in Auckland (see main), so a fall back to UTC would be seen.
    void upcomingDaysOfAnUnknownZoneUseThisComputersZone()
    {
        const QDateTime now = utc(2026, 3, 10, 9, 0); // 22:00 on the 10th in Auckland
        WeatherReport report = reportFor(paris(), now, QStringLiteral("Mars/Olympus_Mons"));
        report.days.clear();
        const QDateTime today = QDate(2026, 3, 10).startOfDay(QTimeZone::systemTimeZone());
        // Guards the test itself: if both midnights were the same instant, a fall back to UTC
        // would pass unnoticed.
        QVERIFY(today != QDate(2026, 3, 10).startOfDay(QTimeZone::utc()));
        report.days.append({today.addDays(-1), 3, 20, 10});
        // Midnight of the 10th in Auckland is 11:00 UTC on the 9th, so counting from midnight UTC
        // on the 10th would lose this day too and leave an empty list.
        report.days.append({today, 3, 20, 10});
        const QList<WeatherReport::Day> days = report.upcomingDays(5, now);
        QCOMPARE(days.size(), 1);
        QCOMPARE(days.first().date, today);
    }

    void upcomingHoursIncludeTheHourInProgress()
    {
        // The report's hours run from 12:00 on the 10th to 19:00 on the 11th, so there are past
        // hours to skip.
        WeatherReport report = reportFor(paris(), utc(2026, 3, 10, 14));
        // At 14:59:59 the 14:00 hour is in progress; at 15:00:00 it is over.
        QCOMPARE(report.upcomingHours(6, utc(2026, 3, 10, 14, 59, 59)).first().time, utc(2026, 3, 10, 14));
        QCOMPARE(report.upcomingHours(6, utc(2026, 3, 10, 15)).first().time, utc(2026, 3, 10, 15));
        // From 15:00 on 29 hours are left; the limit cuts them to 6.
        QCOMPARE(report.upcomingHours(6, utc(2026, 3, 10, 15)).size(), 6);
        // Near the end, fewer remain; after it, none.
        QCOMPARE(report.upcomingHours(6, report.hours.last().time).size(), 1);
        QVERIFY(report.upcomingHours(6, report.hours.last().time.addSecs(3600)).isEmpty());
    }

    // The instants are given in UTC and must be turned into the report's zone before the locale
    // formats them, so both the hour and the weekday can differ from the UTC ones.
    void labelsUseTheReportsZoneAndTheLocale()
    {
        WeatherReport report = reportFor(paris(), utc(2026, 3, 10, 14), QStringLiteral("Europe/Paris"));
        const QDateTime hour = utc(2026, 3, 10, 14); // 15:00 in Paris
        QCOMPARE(weatherlabels::hourLabel(report, hour, QLocale("fr_FR")), u"15 h"_qs);
        QCOMPARE(weatherlabels::hourLabel(report, hour, QLocale("en_US")), u"3\u202FPM"_qs); // ICU puts a narrow no-break space before the marker
        QCOMPARE(weatherlabels::hourLabel(report, hour, QLocale("de_DE")), u"15 Uhr"_qs);
        // 2026-03-10 is a Tuesday; 23:30 UTC is already Wednesday in Paris.
        QCOMPARE(weatherlabels::dayLabel(report, utc(2026, 3, 10, 23, 30), false, QLocale("fr_FR")), u"mer."_qs);
        QCOMPARE(weatherlabels::dayLabel(report, utc(2026, 3, 10, 23, 30), false, QLocale("en_US")), u"Wed"_qs);
        // With the flag set the weekday is not shown, and the word is French even under an English
        // locale.
        QCOMPARE(weatherlabels::dayLabel(report, hour, true, QLocale("en_US")), u"Aujourd'hui"_qs);
        // An unknown zone: this computer's (Auckland, 03:00 the next day).
        report.timeZone = QStringLiteral("Nowhere/Else");
        QCOMPARE(weatherlabels::hourLabel(report, hour, QLocale("fr_FR")), u"03 h"_qs);
        QCOMPARE(weatherlabels::dayLabel(report, hour, false, QLocale("en_US")), u"Wed"_qs);
    }

    void cacheRoundTrip()
    {
        // The 123 milliseconds reappear in the stored form as the fraction of a number of seconds.
        WeatherReport report = reportFor(lyon(), QDateTime::fromMSecsSinceEpoch(1'773'000'000'123, QTimeZone::utc()),
                                         QStringLiteral("Europe/Paris"));
        report.place.region.reset();
        report.current.isDay = false;
        const QJsonObject object = report.toJson();
        QVERIFY(!object.value("place").toObject().contains("region")); // absent, not null
        QCOMPARE(object.value("fetched").toDouble(), 1'773'000'000.123);
        // Goes through text and back, so the check also covers what writing and parsing do to the
        // numbers.
        const std::optional<WeatherReport> back = WeatherReport::fromJson(QJsonDocument::fromJson(json(object)).object());
        QVERIFY(back);
        QCOMPARE(*back, report);
    }

    // The text in `change` picks a branch in the test below; one that matches no branch would
    // leave the form whole. Unknown keys and missing optional ones are accepted, but a value of
    // the wrong type is not, nor is null for an optional key.
    void cacheFormsThatDecodeOrNot_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("decodes");
        QTest::newRow("an extra key") << "extra" << true;
        QTest::newRow("no optional place keys") << "bare place" << true;
        QTest::newRow("no timeZone") << "no timeZone" << false;
        QTest::newRow("no place") << "no place" << false;
        QTest::newRow("fractional code") << "fractional code" << false;
        QTest::newRow("id as text") << "id as text" << false;
        QTest::newRow("isDay as a number") << "isDay as number" << false;
        QTest::newRow("null region") << "null region" << false;
    }
    void cacheFormsThatDecodeOrNot()
    {
        QFETCH(QString, change);
        QFETCH(bool, decodes);
        QJsonObject object = reportFor(paris(), utc(2026, 3, 10, 14)).toJson();
        // toObject returns copies, so edits to `place` and `current` count only once they are put
        // back below.
        QJsonObject place = object.value("place").toObject();
        QJsonObject current = object.value("current").toObject();
        if (change == "extra")
            object.insert("windSpeed", 12);
        else if (change == "bare place")
            for (const char* key : {"region", "country", "countryCode", "timeZone"})
                place.remove(QLatin1String(key));
        else if (change == "no timeZone")
            object.remove("timeZone");
        else if (change == "no place")
            object.remove("place");
        else if (change == "fractional code")
            current.insert("code", 2.5);
        else if (change == "id as text")
            place.insert("id", "2988507");
        else if (change == "isDay as number")
            current.insert("isDay", 1);
        else if (change == "null region")
            place.insert("region", QJsonValue::Null);
        // Putting `place` back in that case would undo its removal.
        if (change != "no place")
            object.insert("place", place);
        object.insert("current", current);
        QCOMPARE(WeatherReport::fromJson(object).has_value(), decodes);
    }

    // The identifier is 2^53 + 1, the first whole number a double cannot hold: read through a
    // double it would become 9007199254740992.
    void placeIdentifiersKeepSixtyFourBits()
    {
        const QByteArray text = R"({"id": 9007199254740993, "name": "Far", "latitude": 1, "longitude": 2})";
        const std::optional<WeatherPlace> place = WeatherPlace::fromJson(QJsonDocument::fromJson(text).object());
        QVERIFY(place);
        QCOMPARE(place->id, Q_INT64_C(9007199254740993));
        QVERIFY(!place->timeZone);
        // The identifier must survive being written as well as being read.
        QCOMPARE(WeatherPlace::fromJson(place->toJson()), place);
    }

    void placesCompareAsText()
    {
        WeatherPlace composed = paris(), decomposed = paris();
        composed.region = QStringLiteral("\u00CEle-de-France");
        decomposed.region = QStringLiteral("I\u0302le-de-France");
        QCOMPARE(composed, decomposed);
        // The places were equal until now and both latitudes become NaN, so only the NaN can make
        // them differ.
        decomposed.latitude = std::nan("");
        composed.latitude = std::nan("");
        QVERIFY(!(composed == decomposed)); // a NaN never equals anything
    }
};

// Written out rather than left to QTEST_MAIN, because the zone has to be in place before Qt or the
// C library first looks it up.
int main(int argc, char** argv)
{
    // Far from UTC, so that a zone mistaken for UTC shows.
    qputenv("TZ", "Pacific/Auckland");
    // Makes the C library read TZ again; a zone it had already loaded could otherwise stay in use.
    tzset();
    QCoreApplication application(argc, argv);
    TestWeatherModel test;
    // The result is not 0 when a test failed, and it becomes the exit code.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_weathermodel.moc"
