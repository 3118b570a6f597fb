/*
 * Gives the weather tests fixed input whose values follow from an index, so an expected result can
 * be worked out by hand. The two places go into reportFor, which builds an already decoded report
 * around a chosen fetch time. forecastAnswer builds the JSON a service would send instead, and
 * json turns such an object into the bytes of a body. Nothing here keeps state or reads the clock,
 * so equal arguments give equal values.
 */
#pragma once

// Places, reports and forecast answers shared by the weather tests.
#include "modules/weather/WeatherModel.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace zarn::test {

inline WeatherPlace paris()
{
    return {.id = 2988507, .name = QStringLiteral("Paris"), .region = QStringLiteral("Île-de-France"),
            .country = QStringLiteral("France"), .countryCode = QStringLiteral("FR"), .latitude = 48.85341,
            .longitude = 2.3488, .timeZone = QStringLiteral("Europe/Paris")};
}

inline WeatherPlace lyon()
{
    return {.id = 2996944, .name = QStringLiteral("Lyon"), .region = QStringLiteral("Auvergne-Rhône-Alpes"),
            .country = QStringLiteral("France"), .countryCode = QStringLiteral("FR"), .latitude = 45.75,
            .longitude = 4.85, .timeZone = QStringLiteral("Europe/Paris")};
}

inline QDateTime utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), QTimeZone::utc());
}

// A report of `place` fetched at `fetched`: hours from two hours before `fetched` on, three days
// from the day of `fetched` (midnight UTC, as a report in "UTC" has them).
inline WeatherReport reportFor(const WeatherPlace& place, const QDateTime& fetched, QString zone = QStringLiteral("UTC"))
{
    WeatherReport report;
    report.place = place;
    report.fetched = fetched;
    report.timeZone = std::move(zone);
    report.current = {21.4, 2, true};
    // The date and hour are read as `fetched` shows them and then marked UTC, so `fetched` has to
    // be in UTC already. Minutes are dropped: 14:05 gives 14:00.
    const QDateTime firstHour(fetched.date(), QTime(fetched.time().hour(), 0), QTimeZone::utc());
    // For a fetch at 14:00 the 32 hours run from 12:00, at 14.0 degrees, to 19:00 the next day, at
    // 29.5.
    for (int i = -2; i < 30; ++i)
        report.hours.append({firstHour.addSecs(3600 * i), 15.0 + i * 0.5, i % 2 ? 3 : 61, true});
    // These stay UTC midnights even when another zone is passed, so a test of day boundaries
    // elsewhere has to replace them.
    const QDateTime today(fetched.date(), QTime(0, 0), QTimeZone::utc());
    for (int i = 0; i < 3; ++i)
        report.days.append({today.addDays(i), 2, 20.0 + i, 11.0 + i});
    return report;
}

// A forecast answer of the service: `hours` hourly entries from `start`, `days` daily entries.
inline QJsonObject forecastAnswer(qint64 start = 1'700'000'000, int hours = 144, int days = 6)
{
    QJsonArray hourTimes, temperatures, codes, isDay, dayTimes, dayCodes, highs, lows;
    for (int i = 0; i < hours; ++i) {
        hourTimes.append(double(start + 3600 * i));
        temperatures.append(10.0 + i % 10);
        codes.append(i % 4);
        // Day and night follow the index, not the time of day: indices 6 to 17 of each 24 are day,
        // so hour 1 is night and hour 7 is day.
        isDay.append(i % 24 >= 6 && i % 24 < 18 ? 1 : 0);
    }
    for (int i = 0; i < days; ++i) {
        dayTimes.append(double(start + 86400 * i));
        dayCodes.append(3);
        highs.append(20.0 + i);
        lows.append(10.0 + i);
    }
    return QJsonObject{
        {"latitude", 48.86},
        {"timezone", "Europe/Paris"},
        {"current", QJsonObject{{"time", double(start)}, {"temperature_2m", 17.3}, {"weather_code", 1}, {"is_day", 1}}},
        {"hourly", QJsonObject{{"time", hourTimes}, {"temperature_2m", temperatures}, {"weather_code", codes}, {"is_day", isDay}}},
        {"daily", QJsonObject{{"time", dayTimes}, {"weather_code", dayCodes}, {"temperature_2m_max", highs}, {"temperature_2m_min", lows}}},
    };
}

inline QByteArray json(const QJsonObject& object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }

} // namespace zarn::test
