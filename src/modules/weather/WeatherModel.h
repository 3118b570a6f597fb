#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QTimeZone>
#include <QList>
#include <QString>

#include <optional>

namespace zarn {

// A place as the place search returns it; its id is the geocoding service's.
struct WeatherPlace {
    qint64 id = 0;
    QString name;
    // The first-level administrative area (state, region, province).
    std::optional<QString> region;
    // The country's name, in the language of the search.
    std::optional<QString> country;
    // The country's two-letter code.
    std::optional<QString> countryCode;
    double latitude = 0;  // degrees north
    double longitude = 0; // degrees east
    // The place's IANA time-zone identifier ("Europe/Paris").
    std::optional<QString> timeZone;

    // Field by field; texts compare as Unicode text (canonically equivalent texts are equal), and a
    // NaN coordinate never equals anything.
    bool operator==(const WeatherPlace& other) const;

    // The line that places the name: the region (when not empty and not the name itself), then the
    // country, joined with ", "; possibly empty.
    QString subtitle() const;
    // The country's flag, made of two regional indicators; none without a two-letter code.
    std::optional<QString> flag() const;

    QJsonObject toJson() const;
    // None when a required key is missing or a value has the wrong type; unknown keys are ignored.
    static std::optional<WeatherPlace> fromJson(const QJsonObject& object);
};

// The forecast of one place. Temperatures are degrees Celsius; instants are UTC.
struct WeatherReport {
    struct Current {
        double temperature = 0;
        qint64 code = 0; // WMO weather code
        bool isDay = true;
        bool operator==(const Current&) const = default;
    };
    struct Hour {
        QDateTime time; // the start of the hour
        double temperature = 0;
        qint64 code = 0;
        bool isDay = true;
        bool operator==(const Hour&) const = default;
    };
    struct Day {
        QDateTime date; // the start of the day in the place's zone
        qint64 code = 0;
        double high = 0;
        double low = 0;
        bool operator==(const Day&) const = default;
    };

    WeatherPlace place;
    QDateTime fetched;
    // The zone the forecast service resolved for the coordinates.
    QString timeZone;
    Current current;
    QList<Hour> hours; // oldest first
    QList<Day> days;   // at most six

    bool operator==(const WeatherReport& other) const;

    // The report's zone; the system's when the identifier names none.
    QTimeZone zone() const;
    // The days not over yet at `now` (from the start of today in the report's zone, less a second),
    // at most `count`.
    QList<Day> upcomingDays(int count, const QDateTime& now) const;
    // The hours from the one in progress at `now` on (starting at most 3599 s before), at most `count`.
    QList<Hour> upcomingHours(int count, const QDateTime& now) const;

    // The cache file's form: instants as seconds since 1970, optional place fields left out.
    QJsonObject toJson() const;
    static std::optional<WeatherReport> fromJson(const QJsonObject& object);
};

// What the views show for a weather code.
struct WeatherCondition {
    QString symbol;
    QString label; // translated
    bool operator==(const WeatherCondition&) const = default;

    // The condition of a WMO code; every code the table does not list is "Temps inconnu".
    static WeatherCondition of(qint64 code, bool isDay);
};

// Why the last fetch failed: no network (no connection, a lost one, a time-out, a host out of
// reach), or a service that did not answer usefully.
enum class WeatherProblem { Offline, Unreachable };

// The long message: the large card and the page.
QString message(WeatherProblem problem);
// The short one: the small card.
QString shortMessage(WeatherProblem problem);

// Whole degrees, halves away from zero, followed by "°"; in Fahrenheit when asked. A temperature
// that is not a finite number shows as "—".
QString weatherTemperatureText(double celsius, bool fahrenheit);

// A JSON number that is a whole number a 64-bit integer holds; 2.5, 1e300 and "3" are not.
std::optional<qint64> weatherInteger(const QJsonValue& value);

// Instants of the cache file and the forecast service: seconds since 1970, possibly fractional.
QDateTime weatherInstant(double secondsSince1970);
double weatherSeconds(const QDateTime& instant);

} // namespace zarn
