/*
 * Fetches places and forecasts over HTTP and turns the JSON answers into model values or a
 * WeatherProblem. Both operations follow the same path: build a request, wait for the transport,
 * let usefulBody sort out failures, then decode. Decoding is strict about types and lenient about
 * gaps: a value of the wrong type rejects the whole body, while a null or missing element in a
 * forecast column costs just its own hour or day. The request builders and the decoders must stay
 * in step, since the decoders read the very fields and time format that the requests ask for.
 */
#include "modules/weather/WeatherService.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QUrlQuery>

#include <charconv>
#include <cmath>

namespace zarn {

namespace {

// With this threshold, warnings are logged by default while debug and info messages stay off
// unless logging rules enable them.
Q_LOGGING_CATEGORY(lcWeather, "zarn.weather", QtWarningMsg)

QString trimmed(const QString& text) { return text.trimmed(); }

// One element of a parallel array: absent (past its end or null) or its value; `ok` turns false
// when the element has the wrong type, which fails the whole body.
template<typename T>
struct Column {
    // One field of the forecast's hourly or daily block. Index i in each column belongs to the
    // instant at index i of the block's "time" array.
    QJsonArray values;
    std::optional<T> at(qsizetype i, bool& ok) const;
};

// Leaves `ok` untouched unless the type is wrong, so one flag can be carried through many calls.
// For [1, null, "x"], index 0 gives 1, index 1 is absent, index 2 is absent and clears `ok`, and
// index 3 is absent again.
template<>
std::optional<double> Column<double>::at(qsizetype i, bool& ok) const
{
    if (i >= values.size() || values.at(i).isNull())
        return std::nullopt;
    if (!values.at(i).isDouble()) {
        ok = false;
        return std::nullopt;
    }
    return values.at(i).toDouble();
}

// Goes through weatherInteger, so a number with a fraction such as 2.5 counts as a wrong type here
// and is not rounded.
template<>
std::optional<qint64> Column<qint64>::at(qsizetype i, bool& ok) const
{
    if (i >= values.size() || values.at(i).isNull())
        return std::nullopt;
    const std::optional<qint64> value = weatherInteger(values.at(i));
    if (!value)
        ok = false;
    return value;
}

// Every element of a column checked, so a wrong type anywhere fails the body, whether or not its
// index is used.
template<typename T>
bool wellTyped(const Column<T>& column)
{
    bool ok = true;
    for (qsizetype i = 0; i < column.values.size() && ok; ++i)
        column.at(i, ok);
    return ok;
}

// A missing key reads as an undefined value, which is not an array, so it gives none just like a
// key of another type.
std::optional<QJsonArray> array(const QJsonObject& object, const char* key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isArray())
        return std::nullopt;
    return value.toArray();
}

// Accepts only a JSON object at the top level. An empty or cut-off body fails to parse, and a bare
// array parses but is refused.
std::optional<QJsonObject> parseObject(const QByteArray& body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

// A list of instants: every element a number, none null.
std::optional<QList<QDateTime>> times(const QJsonArray& values)
{
    QList<QDateTime> result;
    result.reserve(values.size());
    for (const QJsonValue& value : values) {
        // Stricter than a column: a null instant fails the list, because dropping it would shift
        // the later instants against the values they are matched with by index.
        if (!value.isDouble() || !std::isfinite(value.toDouble()))
            return std::nullopt;
        result << weatherInstant(value.toDouble());
    }
    return result;
}

// The answer tells whether the type was acceptable, not whether a text was found. An absent or
// null key returns true and leaves `out` as it was, an empty string is stored as an empty string,
// and a number returns false.
bool optionalWireText(const QJsonObject& object, const char* key, std::optional<QString>& out)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return true;
    if (!value.isString())
        return false;
    out = value.toString();
    return true;
}

} // namespace

WeatherService::WeatherService(std::shared_ptr<const HTTPTransport> transport, std::function<QDateTime()> now,
                               Endpoints endpoints)
    : m_transport(std::move(transport)), m_now(std::move(now)), m_endpoints(std::move(endpoints))
{
}

QString WeatherService::coordinateText(double value)
{
    char buffer[64];
    // Without a format argument, to_chars picks the shorter of fixed and scientific notation and
    // ignores the locale, so the decimal mark is a point in any language. The shortest form of a
    // double fits well within the 64 characters.
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    // Whole values gain ".0", so 2 becomes "2.0" while 48.8566 stays as it is. A text with an
    // exponent, such as "1e-05", must not be extended, nor must "nan" or "inf", which the finite
    // test keeps out.
    if (std::isfinite(value) && !text.contains(u'.') && !text.contains(u'e'))
        text += QStringLiteral(".0");
    return text;
}

QNetworkRequest WeatherService::searchRequest(const QUrl& endpoint, const QString& trimmedName, const QString& language)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("name"), trimmedName);
    query.addQueryItem(QStringLiteral("count"), QStringLiteral("6"));
    query.addQueryItem(QStringLiteral("language"), language);
    query.addQueryItem(QStringLiteral("format"), QStringLiteral("json"));
    QUrl url = endpoint;
    // setQuery replaces the whole query, so parameters already present in the endpoint would be
    // lost.
    url.setQuery(query);
    QNetworkRequest request(url);
    request.setTransferTimeout(kRequestTimeoutMs);
    return request;
}

QNetworkRequest WeatherService::forecastRequest(const QUrl& endpoint, const WeatherPlace& place)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("latitude"), coordinateText(place.latitude));
    query.addQueryItem(QStringLiteral("longitude"), coordinateText(place.longitude));
    // These names come back as keys of the answer, and makeReport looks them up literally. A field
    // dropped from one of the three lists makes the whole forecast fail to decode.
    query.addQueryItem(QStringLiteral("current"), QStringLiteral("temperature_2m,weather_code,is_day"));
    query.addQueryItem(QStringLiteral("hourly"), QStringLiteral("temperature_2m,weather_code,is_day"));
    query.addQueryItem(QStringLiteral("daily"), QStringLiteral("weather_code,temperature_2m_max,temperature_2m_min"));
    query.addQueryItem(QStringLiteral("timezone"), QStringLiteral("auto"));
    // Asks for instants as numbers; times() refuses texts, so the service's ISO date form would
    // fail the body.
    query.addQueryItem(QStringLiteral("timeformat"), QStringLiteral("unixtime"));
    // One day more than the page lists, so a report kept past midnight in the place's zone still
    // has five days to show.
    query.addQueryItem(QStringLiteral("forecast_days"), QStringLiteral("6"));
    QUrl url = endpoint;
    url.setQuery(query);
    QNetworkRequest request(url);
    request.setTransferTimeout(kRequestTimeoutMs);
    return request;
}

// Sorts a transport error into the two problems the views can word; anything the transport does
// not class as offline becomes Unreachable.
WeatherProblem WeatherService::problemOf(const URLError& error)
{
    return URLSessionTransport::isOfflineError(error) ? WeatherProblem::Offline : WeatherProblem::Unreachable;
}

std::optional<QList<WeatherPlace>> WeatherService::decodePlaces(const QByteArray& body)
{
    const std::optional<QJsonObject> page = parseObject(body);
    if (!page)
        return std::nullopt;
    const QJsonValue results = page->value(QLatin1String("results"));
    QList<WeatherPlace> places;
    // An answer without "results" is a search that matched nothing. It gives an empty list, which
    // callers must keep apart from none, the sign of a body that does not decode.
    if (results.isUndefined() || results.isNull())
        return places;
    if (!results.isArray())
        return std::nullopt;
    for (const QJsonValue& value : results.toArray()) {
        if (!value.isObject())
            return std::nullopt;
        const QJsonObject entry = value.toObject();
        WeatherPlace place;
        const std::optional<qint64> id = weatherInteger(entry.value(QLatin1String("id")));
        const QJsonValue name = entry.value(QLatin1String("name"));
        const QJsonValue latitude = entry.value(QLatin1String("latitude"));
        const QJsonValue longitude = entry.value(QLatin1String("longitude"));
        // A single bad entry rejects the whole answer rather than being skipped, so the list
        // returned is complete and in the service's order.
        if (!id || !name.isString() || !latitude.isDouble() || !longitude.isDouble())
            return std::nullopt;
        place.id = *id;
        place.name = name.toString();
        place.latitude = latitude.toDouble();
        place.longitude = longitude.toDouble();
        if (!optionalWireText(entry, "admin1", place.region) || !optionalWireText(entry, "country", place.country)
            || !optionalWireText(entry, "country_code", place.countryCode)
            || !optionalWireText(entry, "timezone", place.timeZone))
            return std::nullopt;
        places << place;
    }
    return places;
}

std::optional<WeatherReport> WeatherService::makeReport(const QByteArray& body, const WeatherPlace& place,
                                                        const QDateTime& fetched)
{
    const std::optional<QJsonObject> payload = parseObject(body);
    if (!payload)
        return std::nullopt;
    const QJsonValue zone = payload->value(QLatin1String("timezone"));
    const QJsonValue current = payload->value(QLatin1String("current"));
    const QJsonValue hourly = payload->value(QLatin1String("hourly"));
    const QJsonValue daily = payload->value(QLatin1String("daily"));
    // The four parts are required, including the zone name, which the report later uses to tell
    // where its days begin.
    if (!zone.isString() || !current.isObject() || !hourly.isObject() || !daily.isObject())
        return std::nullopt;

    WeatherReport report;
    report.place = place;
    report.fetched = fetched;
    report.timeZone = zone.toString();

    const QJsonObject now = current.toObject();
    const QJsonValue temperature = now.value(QLatin1String("temperature_2m"));
    const std::optional<qint64> code = weatherInteger(now.value(QLatin1String("weather_code")));
    const std::optional<qint64> isDay = weatherInteger(now.value(QLatin1String("is_day")));
    // The current conditions have no fallback: a null or missing temperature, code or day flag
    // fails the report, unlike a gap in the hourly or daily columns.
    if (!temperature.isDouble() || !code || !isDay)
        return std::nullopt;
    report.current = {temperature.toDouble(), *code, *isDay == 1};

    const QJsonObject hours = hourly.toObject();
    const std::optional<QJsonArray> hourTimes = array(hours, "time");
    const std::optional<QJsonArray> hourTemperatures = array(hours, "temperature_2m");
    const std::optional<QJsonArray> hourCodes = array(hours, "weather_code");
    const std::optional<QJsonArray> hourDays = array(hours, "is_day");
    if (!hourTimes || !hourTemperatures || !hourCodes || !hourDays)
        return std::nullopt;
    const std::optional<QList<QDateTime>> hourInstants = times(*hourTimes);
    const Column<double> degrees{*hourTemperatures};
    const Column<qint64> codes{*hourCodes};
    const Column<qint64> dayFlags{*hourDays};
    // The columns are checked in full before any row is built. The loop below visits just as many
    // elements as there are instants, so a wrong type further along would otherwise pass
    // unnoticed.
    if (!hourInstants || !wellTyped(degrees) || !wellTyped(codes) || !wellTyped(dayFlags))
        return std::nullopt;
    bool ok = true;
    // The instants set the number of rows, and an hour needs both a temperature and a code. With
    // three instants, temperatures [10, null, 12] and codes [0, 1], just the first hour is kept:
    // the second has no temperature and the third no code.
    for (qsizetype i = 0; i < hourInstants->size(); ++i) {
        const std::optional<double> t = degrees.at(i, ok);
        const std::optional<qint64> c = codes.at(i, ok);
        if (!t || !c)
            continue;
        const std::optional<qint64> flag = dayFlags.at(i, ok);
        // A missing day flag counts as day, and a present one means day only when it is 1. The
        // hour is kept either way, since the flag just selects the variant of the symbol.
        report.hours.append({hourInstants->at(i), *t, *c, !flag || *flag == 1});
    }

    const QJsonObject days = daily.toObject();
    const std::optional<QJsonArray> dayTimes = array(days, "time");
    const std::optional<QJsonArray> dayCodes = array(days, "weather_code");
    const std::optional<QJsonArray> highs = array(days, "temperature_2m_max");
    const std::optional<QJsonArray> lows = array(days, "temperature_2m_min");
    if (!dayTimes || !dayCodes || !highs || !lows)
        return std::nullopt;
    const std::optional<QList<QDateTime>> dayInstants = times(*dayTimes);
    const Column<qint64> dayCodeColumn{*dayCodes};
    const Column<double> highColumn{*highs};
    const Column<double> lowColumn{*lows};
    if (!dayInstants || !wellTyped(dayCodeColumn) || !wellTyped(highColumn) || !wellTyped(lowColumn))
        return std::nullopt;
    for (qsizetype i = 0; i < dayInstants->size(); ++i) {
        const std::optional<qint64> c = dayCodeColumn.at(i, ok);
        const std::optional<double> high = highColumn.at(i, ok);
        const std::optional<double> low = lowColumn.at(i, ok);
        // A day needs its code, its high and its low; one gap drops the day, so the list can hold
        // fewer days than were asked for.
        if (c && high && low)
            report.days.append({dayInstants->at(i), *c, *high, *low});
    }
    return report;
}

// The body of an answer worth decoding: the transport delivered it with a status of 2xx.
std::expected<QByteArray, WeatherProblem> WeatherService::usefulBody(const HTTPReply& reply, const char* what)
{
    // No reply at all: the transport's error decides between Offline and Unreachable. `what` just
    // names the operation in the log.
    if (!reply) {
        qCWarning(lcWeather) << what << "failed:" << reply.error().description;
        return std::unexpected(problemOf(reply.error()));
    }
    // The server did answer, so the problem is never Offline here: a 404 or a 503 gives
    // Unreachable, and so does a 3xx status that reaches this point. The log line takes the path
    // of the address alone, leaving out the query with the typed name or the coordinates.
    if (reply->response.statusCode < 200 || reply->response.statusCode > 299) {
        qCWarning(lcWeather) << what << "answered" << reply->response.statusCode << reply->response.url.path();
        return std::unexpected(WeatherProblem::Unreachable);
    }
    return reply->body;
}

QCoro::Task<WeatherPlaces> WeatherService::search(QString text, QString language, CancelToken cancel)
{
    const QString name = trimmed(text);
    // Counted after trimming, so " a " has length 1. Such a short name answers an empty list at
    // once, with no request sent and no problem reported.
    if (name.size() < 2)
        co_return QList<WeatherPlace>();
    // The frame keeps what it needs: nothing of the service is touched after the wait.
    const std::shared_ptr<const HTTPTransport> transport = m_transport;
    auto sending = transport->data(searchRequest(m_endpoints.search, name, language), cancel);
    const HTTPReply reply = co_await sending;
    // The helpers called after the wait are static, so they need no service object; keep them so,
    // as the service may be gone by then.
    const std::expected<QByteArray, WeatherProblem> body = usefulBody(reply, "place search");
    if (!body)
        co_return std::unexpected(body.error());
    std::optional<QList<WeatherPlace>> places = decodePlaces(*body);
    if (!places) {
        qCWarning(lcWeather) << "place search answer does not decode";
        co_return std::unexpected(WeatherProblem::Unreachable);
    }
    co_return std::move(*places);
}

QCoro::Task<WeatherForecast> WeatherService::forecast(WeatherPlace place, CancelToken cancel)
{
    const std::shared_ptr<const HTTPTransport> transport = m_transport;
    // The clock is copied into the frame for the same reason as the transport: it is called after
    // the wait, when m_now may no longer exist.
    const std::function<QDateTime()> now = m_now;
    auto sending = transport->data(forecastRequest(m_endpoints.forecast, place), cancel);
    const HTTPReply reply = co_await sending;
    const std::expected<QByteArray, WeatherProblem> body = usefulBody(reply, "forecast");
    if (!body)
        co_return std::unexpected(body.error());
    // The clock is read once the answer has arrived, so the report's time is that of its reception
    // and not of the request. The report also carries the place as it was passed in, not as the
    // service echoes it.
    std::optional<WeatherReport> report = makeReport(*body, place, now());
    if (!report) {
        qCWarning(lcWeather) << "forecast answer does not decode";
        co_return std::unexpected(WeatherProblem::Unreachable);
    }
    co_return std::move(*report);
}

} // namespace zarn
