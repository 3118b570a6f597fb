/*
 * Compares weather places and reports, carries them to and from JSON, and turns codes, problems
 * and temperatures into symbols and text. Instants are stored as seconds since 1970 and read back
 * in UTC; the report's own zone comes in when its days are selected. Decoding is all or nothing: a
 * required key that is missing or of the wrong type, or a single bad hour or day, refuses the
 * whole report. The two upcoming lists filter in stored order without sorting, so they give the
 * next entries only if the report is chronological.
 */
#include "modules/weather/WeatherModel.h"

#include "platform/JsonText.h"
#include "platform/TextFolding.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonValue>

#include <cmath>
#include <limits>

namespace zarn {

namespace {

QString weatherText(const char* text) { return QCoreApplication::translate("Weather", text); }

// Canonical equality treats an accented letter as the same whether it is one code point or a
// letter followed by a combining accent.
bool sameText(const QString& a, const QString& b) { return text::canonicallyEqual(a, b); }

// Two absent texts are equal, but an absent text differs from an empty one.
bool sameText(const std::optional<QString>& a, const std::optional<QString>& b)
{
    return a.has_value() == b.has_value() && (!a || sameText(*a, *b));
}

std::optional<double> number(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    return value.toDouble();
}

// A missing key is absent; a key of another type fails the whole value.
bool optionalText(const QJsonObject& object, const char* key, std::optional<QString>& out)
{
    const QJsonValue value = object.value(QLatin1String(key));
    // Only a missing key counts as absent, and it leaves `out` as it was. A JSON null is neither
    // undefined nor a string, so it fails.
    if (value.isUndefined())
        return true;
    if (!value.isString())
        return false;
    out = value.toString();
    return true;
}

// An absent value writes no key at all; a null in its place would be refused by optionalText on
// the way back.
void putOptional(QJsonObject& object, const char* key, const std::optional<QString>& value)
{
    if (value)
        object.insert(QLatin1String(key), *value);
}

} // namespace

std::optional<qint64> weatherInteger(const QJsonValue& value)
{
    return json::integer(value);
}

// Rounds to the nearest millisecond. Truncating would lose one now and then: 1.005 * 1000.0 falls
// just under 1005 in floating point.
QDateTime weatherInstant(double secondsSince1970)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(std::llround(secondsSince1970 * 1000.0)), QTimeZone::utc());
}

// The inverse of weatherInstant, keeping the milliseconds as a fraction: 1005 ms gives 1.005.
double weatherSeconds(const QDateTime& instant)
{
    return double(instant.toMSecsSinceEpoch()) / 1000.0;
}

// MARK: - Place

bool WeatherPlace::operator==(const WeatherPlace& other) const
{
    // Texts match by canonical equality, while the coordinates must be exactly equal.
    return id == other.id && sameText(name, other.name) && sameText(region, other.region)
        && sameText(country, other.country) && sameText(countryCode, other.countryCode)
        && latitude == other.latitude && longitude == other.longitude && sameText(timeZone, other.timeZone);
}

QString WeatherPlace::subtitle() const
{
    QStringList parts;
    // A region that only repeats the name is dropped: "Paris" in region "Paris", country "France",
    // gives "France", while "Lyon" in "Auvergne-Rhône-Alpes" gives "Auvergne-Rhône-Alpes, France".
    // With neither part the result is empty.
    if (region && !region->isEmpty() && !sameText(*region, name))
        parts << *region;
    if (country && !country->isEmpty())
        parts << *country;
    return parts.join(QStringLiteral(", "));
}

// Builds a flag emoji from two regional indicator symbols, one for each letter of the country
// code.
std::optional<QString> WeatherPlace::flag() const
{
    if (!countryCode)
        return std::nullopt;
    // Counted in code points and not in UTF-16 units, after upper-casing, so that "fr" works like
    // "FR".
    const QList<uint> scalars = countryCode->toUpper().toUcs4();
    if (scalars.size() != 2)
        return std::nullopt;
    QList<char32_t> indicators;
    for (const uint scalar : scalars) {
        // The shift takes 'A' to the first regional indicator, U+1F1E6. For "FR", 70 becomes
        // 127467 (U+1F1EB) and 82 becomes 127479 (U+1F1F7).
        const char32_t moved = char32_t(scalar) + 127397;
        // A value that is not a valid code point is left out, and the count below then refuses the
        // whole flag.
        if (moved <= 0x10FFFF && !(moved >= 0xD800 && moved <= 0xDFFF))
            indicators << moved;
    }
    if (indicators.size() != 2)
        return std::nullopt;
    return QString::fromUcs4(indicators.constData(), indicators.size());
}

QJsonObject WeatherPlace::toJson() const
{
    QJsonObject object{
        {QStringLiteral("id"), id},
        {QStringLiteral("name"), name},
        {QStringLiteral("latitude"), latitude},
        {QStringLiteral("longitude"), longitude},
    };
    putOptional(object, "region", region);
    putOptional(object, "country", country);
    putOptional(object, "countryCode", countryCode);
    putOptional(object, "timeZone", timeZone);
    return object;
}

std::optional<WeatherPlace> WeatherPlace::fromJson(const QJsonObject& object)
{
    WeatherPlace place;
    const std::optional<qint64> id = weatherInteger(object.value(QLatin1String("id")));
    const QJsonValue name = object.value(QLatin1String("name"));
    const std::optional<double> latitude = number(object.value(QLatin1String("latitude")));
    const std::optional<double> longitude = number(object.value(QLatin1String("longitude")));
    // These four are required. The texts read further down may be missing, but one of the wrong
    // type still refuses the place.
    if (!id || !name.isString() || !latitude || !longitude)
        return std::nullopt;
    place.id = *id;
    place.name = name.toString();
    place.latitude = *latitude;
    place.longitude = *longitude;
    if (!optionalText(object, "region", place.region) || !optionalText(object, "country", place.country)
        || !optionalText(object, "countryCode", place.countryCode)
        || !optionalText(object, "timeZone", place.timeZone))
        return std::nullopt;
    return place;
}

// MARK: - Report

bool WeatherReport::operator==(const WeatherReport& other) const
{
    // The fetch time takes part, so the same forecast fetched again at another moment counts as a
    // different report.
    return place == other.place && fetched == other.fetched && sameText(timeZone, other.timeZone)
        && current == other.current && hours == other.hours && days == other.days;
}

QTimeZone WeatherReport::zone() const
{
    // A zone name that Qt doesn't know gives an invalid zone; the computer's own is used then, so
    // that dates can still be computed.
    QTimeZone zone(timeZone.toUtf8());
    return zone.isValid() ? zone : QTimeZone::systemTimeZone();
}

QList<WeatherReport::Day> WeatherReport::upcomingDays(int count, const QDateTime& now) const
{
    const QTimeZone tz = zone();
    // Today begins at midnight in the report's zone, not in the computer's. At 22:30 UTC on 3 May,
    // a report for Paris is already on 4 May, so the threshold is 3 May 23:59:59 there: 4 May is
    // kept and 3 May is dropped. startOfDay also copes with days whose midnight is skipped by a
    // clock change.
    const QDateTime threshold = now.toTimeZone(tz).date().startOfDay(tz).addSecs(-1);
    QList<Day> result;
    for (const Day& day : days) {
        // Tested before adding, so a count of zero or less gives an empty list.
        if (result.size() >= count)
            break;
        if (day.date >= threshold)
            result << day;
    }
    return result;
}

QList<WeatherReport::Hour> WeatherReport::upcomingHours(int count, const QDateTime& now) const
{
    // Keeps the hour now running. At 15:40:00 the threshold is 14:40:01, so 15:00 stays and 14:00
    // goes. One second short of an hour makes 14:00 drop out at exactly 15:00:00.
    const QDateTime threshold = now.addSecs(-3599);
    QList<Hour> result;
    for (const Hour& hour : hours) {
        if (result.size() >= count)
            break;
        if (hour.time >= threshold)
            result << hour;
    }
    return result;
}

// The keys and value types written here must stay in step with fromJson, which refuses a report
// when any of them is missing or differs.
QJsonObject WeatherReport::toJson() const
{
    QJsonArray hourList, dayList;
    for (const Hour& hour : hours)
        hourList.append(QJsonObject{{QStringLiteral("time"), weatherSeconds(hour.time)},
                                    {QStringLiteral("temperature"), hour.temperature},
                                    {QStringLiteral("code"), hour.code},
                                    {QStringLiteral("isDay"), hour.isDay}});
    for (const Day& day : days)
        dayList.append(QJsonObject{{QStringLiteral("date"), weatherSeconds(day.date)},
                                   {QStringLiteral("code"), day.code},
                                   {QStringLiteral("high"), day.high},
                                   {QStringLiteral("low"), day.low}});
    return QJsonObject{
        {QStringLiteral("place"), place.toJson()},
        {QStringLiteral("fetched"), weatherSeconds(fetched)},
        {QStringLiteral("timeZone"), timeZone},
        {QStringLiteral("current"), QJsonObject{{QStringLiteral("temperature"), current.temperature},
                                                {QStringLiteral("code"), current.code},
                                                {QStringLiteral("isDay"), current.isDay}}},
        {QStringLiteral("hours"), hourList},
        {QStringLiteral("days"), dayList},
    };
}

std::optional<WeatherReport> WeatherReport::fromJson(const QJsonObject& object)
{
    const QJsonValue place = object.value(QLatin1String("place"));
    const std::optional<double> fetched = number(object.value(QLatin1String("fetched")));
    const QJsonValue timeZone = object.value(QLatin1String("timeZone"));
    const QJsonValue current = object.value(QLatin1String("current"));
    const QJsonValue hours = object.value(QLatin1String("hours"));
    const QJsonValue days = object.value(QLatin1String("days"));
    // A missing key reads as undefined, which fails each of these type checks, so absence and
    // wrong type are refused alike.
    if (!place.isObject() || !fetched || !timeZone.isString() || !current.isObject() || !hours.isArray()
        || !days.isArray())
        return std::nullopt;

    WeatherReport report;
    const std::optional<WeatherPlace> decodedPlace = WeatherPlace::fromJson(place.toObject());
    if (!decodedPlace)
        return std::nullopt;
    report.place = *decodedPlace;
    report.fetched = weatherInstant(*fetched);
    report.timeZone = timeZone.toString();

    const QJsonObject now = current.toObject();
    const std::optional<double> temperature = number(now.value(QLatin1String("temperature")));
    const std::optional<qint64> code = weatherInteger(now.value(QLatin1String("code")));
    const QJsonValue isDay = now.value(QLatin1String("isDay"));
    if (!temperature || !code || !isDay.isBool())
        return std::nullopt;
    // Filled by position, so the values must follow the order of the struct's fields.
    report.current = {*temperature, *code, isDay.toBool()};

    // An empty list is accepted and simply gives a report without hours.
    for (const QJsonValue& value : hours.toArray()) {
        // toObject gives an empty object for anything else, so the lookups can run before isObject
        // is tested below.
        const QJsonObject hour = value.toObject();
        const std::optional<double> time = number(hour.value(QLatin1String("time")));
        const std::optional<double> degrees = number(hour.value(QLatin1String("temperature")));
        const std::optional<qint64> hourCode = weatherInteger(hour.value(QLatin1String("code")));
        const QJsonValue day = hour.value(QLatin1String("isDay"));
        if (!value.isObject() || !time || !degrees || !hourCode || !day.isBool())
            return std::nullopt;
        report.hours.append({weatherInstant(*time), *degrees, *hourCode, day.toBool()});
    }
    for (const QJsonValue& value : days.toArray()) {
        const QJsonObject day = value.toObject();
        const std::optional<double> date = number(day.value(QLatin1String("date")));
        const std::optional<qint64> dayCode = weatherInteger(day.value(QLatin1String("code")));
        const std::optional<double> high = number(day.value(QLatin1String("high")));
        const std::optional<double> low = number(day.value(QLatin1String("low")));
        if (!value.isObject() || !date || !dayCode || !high || !low)
            return std::nullopt;
        // High and low are both doubles: swapping them here would compile and go unnoticed.
        report.days.append({weatherInstant(*date), *dayCode, *high, *low});
    }
    return report;
}

// MARK: - Condition, problems, temperatures

WeatherCondition WeatherCondition::of(qint64 code, bool isDay)
{
    // Used for the codes whose symbol shows the sun or the moon; the others look the same by day
    // and by night. Code 2 gives "cloud.sun.fill" by day and "cloud.moon.fill" at night, both with
    // "Éclaircies".
    const auto pick = [isDay](const char* day, const char* night) {
        return QString::fromLatin1(isDay ? day : night);
    };
    switch (code) {
    case 0: return {pick("sun.max.fill", "moon.stars.fill"), weatherText(QT_TRANSLATE_NOOP("Weather", "Ciel dégagé"))};
    case 1: return {pick("sun.max.fill", "moon.fill"), weatherText(QT_TRANSLATE_NOOP("Weather", "Plutôt dégagé"))};
    case 2: return {pick("cloud.sun.fill", "cloud.moon.fill"), weatherText(QT_TRANSLATE_NOOP("Weather", "Éclaircies"))};
    case 3: return {QStringLiteral("cloud.fill"), weatherText(QT_TRANSLATE_NOOP("Weather", "Couvert"))};
    case 45: case 48: return {QStringLiteral("cloud.fog.fill"), weatherText(QT_TRANSLATE_NOOP("Weather", "Brouillard"))};
    case 51: case 53: case 55: return {QStringLiteral("cloud.drizzle.fill"), weatherText(QT_TRANSLATE_NOOP("Weather", "Bruine"))};
    case 56: case 57: return {QStringLiteral("cloud.sleet.fill"), weatherText(QT_TRANSLATE_NOOP("Weather", "Bruine verglaçante"))};
    case 61: case 63: return {QStringLiteral("cloud.rain.fill"), weatherText(QT_TRANSLATE_NOOP("Weather", "Pluie"))};
    case 65: return {QStringLiteral("cloud.heavyrain.fill"), weatherText(QT_TRANSLATE_NOOP("Weather", "Forte pluie"))};
    case 66: case 67: return {QStringLiteral("cloud.sleet.fill"), weatherText(QT_TRANSLATE_NOOP("Weather", "Pluie verglaçante"))};
    case 71: case 73: case 77: return {QStringLiteral("cloud.snow.fill"), weatherText(QT_TRANSLATE_NOOP("Weather", "Neige"))};
    case 75: return {QStringLiteral("snowflake"), weatherText(QT_TRANSLATE_NOOP("Weather", "Forte neige"))};
    case 80: case 81: return {pick("cloud.sun.rain.fill", "cloud.moon.rain.fill"), weatherText(QT_TRANSLATE_NOOP("Weather", "Averses"))};
    case 82: return {QStringLiteral("cloud.heavyrain.fill"), weatherText(QT_TRANSLATE_NOOP("Weather", "Fortes averses"))};
    case 85: case 86: return {QStringLiteral("cloud.snow.fill"), weatherText(QT_TRANSLATE_NOOP("Weather", "Averses de neige"))};
    case 95: return {QStringLiteral("cloud.bolt.rain.fill"), weatherText(QT_TRANSLATE_NOOP("Weather", "Orage"))};
    case 96: case 99: return {QStringLiteral("cloud.bolt.rain.fill"), weatherText(QT_TRANSLATE_NOOP("Weather", "Orage et grêle"))};
    // A code not listed above still gets a symbol and a text, so callers always have something to
    // show.
    default: return {QStringLiteral("thermometer.medium"), weatherText(QT_TRANSLATE_NOOP("Weather", "Temps inconnu"))};
    }
}

QString message(WeatherProblem problem)
{
    // There is no default case, so a compiler that checks enum switches can warn when a new
    // problem has no text. The empty return serves values outside the enum.
    switch (problem) {
    case WeatherProblem::Offline: return weatherText(QT_TRANSLATE_NOOP("Weather", "Hors ligne : la météo reviendra avec le réseau."));
    case WeatherProblem::Unreachable: return weatherText(QT_TRANSLATE_NOOP("Weather", "Le service météo ne répond pas pour l'instant."));
    }
    return {};
}

QString shortMessage(WeatherProblem problem)
{
    // Covers the same problems as message, so a new one needs a text in both.
    switch (problem) {
    case WeatherProblem::Offline: return weatherText(QT_TRANSLATE_NOOP("Weather", "Hors ligne"));
    case WeatherProblem::Unreachable: return weatherText(QT_TRANSLATE_NOOP("Weather", "Indisponible"));
    }
    return {};
}

QString weatherTemperatureText(double celsius, bool fahrenheit)
{
    // Converted before rounding: 20.4 °C is 68.72 °F and shows as 69°, where rounding first would
    // give 68°.
    const double value = fahrenheit ? celsius * 9.0 / 5.0 + 32.0 : celsius;
    // llround of a NaN or of a value beyond 64 bits is undefined.
    if (!std::isfinite(value) || std::fabs(value) > 1e15)
        return QStringLiteral("—");
    // Halves round away from zero, so -0.5 shows as -1°. Going through an integer also makes -0.4
    // show as 0°, without a minus sign.
    return QString::number(std::llround(value)) + QChar(0x00B0);
}

} // namespace zarn
