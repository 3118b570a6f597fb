#pragma once

#include "home/HTTPTransport.h"
#include "modules/weather/WeatherModel.h"
#include "platform/Cancellation.h"

#include <QNetworkRequest>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <expected>
#include <functional>
#include <memory>

namespace zarn {

using WeatherPlaces = std::expected<QList<WeatherPlace>, WeatherProblem>;
using WeatherForecast = std::expected<WeatherReport, WeatherProblem>;

// Where the weather store gets places and forecasts; the service in the application, a fake in
// tests. Each operation answers its value or the problem that kept it from one, and never throws.
class WeatherSource {
public:
    virtual ~WeatherSource() = default;
    // The places whose name matches the text, in the service's order. A cancelled token ends the
    // request early; the caller drops what it answers then.
    virtual QCoro::Task<WeatherPlaces> search(QString text, QString language, CancelToken cancel = {}) = 0;
    virtual QCoro::Task<WeatherForecast> forecast(WeatherPlace place, CancelToken cancel = {}) = 0;
};

// Where the two requests go: the public services in the application, a local server in tests.
struct WeatherEndpoints {
    QUrl search = QUrl(QStringLiteral("https://geocoding-api.open-meteo.com/v1/search"));
    QUrl forecast = QUrl(QStringLiteral("https://api.open-meteo.com/v1/forecast"));
};

// The Open-Meteo geocoding and forecast services. Requests go through the HTTP transport and
// only wait, so the service lives on the main thread; it keeps nothing between calls, and several
// requests can be in flight at once.
class WeatherService final : public WeatherSource {
public:
    using Endpoints = WeatherEndpoints;
    static constexpr int kRequestTimeoutMs = 60'000;
    // The largest answer taken: a six-day forecast, the largest real one, is about 6 KB.
    static constexpr qint64 kMaxAnswerBytes = 128 * 1024;

    // `now` stamps the reports (calendar time).
    WeatherService(std::shared_ptr<const HTTPTransport> transport, std::function<QDateTime()> now,
                   WeatherEndpoints endpoints = WeatherEndpoints());

    QCoro::Task<WeatherPlaces> search(QString text, QString language, CancelToken cancel = {}) override;
    QCoro::Task<WeatherForecast> forecast(WeatherPlace place, CancelToken cancel = {}) override;

    const Endpoints& endpoints() const { return m_endpoints; }

    // GET <search>?name=…&count=6&language=…&format=json
    static QNetworkRequest searchRequest(const QUrl& endpoint, const QString& trimmedName, const QString& language);
    // GET <forecast>?latitude=…&longitude=…&current=…&hourly=…&daily=…&timezone=auto&timeformat=unixtime&forecast_days=6
    static QNetworkRequest forecastRequest(const QUrl& endpoint, const WeatherPlace& place);
    // The shortest text that reads back as the same number, with ".0" on whole values.
    static QString coordinateText(double value);

    // The geocoding answer's places; none when the body does not decode.
    static std::optional<QList<WeatherPlace>> decodePlaces(const QByteArray& body);
    // The forecast answer as a report of `place` fetched at `fetched`; none when it does not decode.
    static std::optional<WeatherReport> makeReport(const QByteArray& body, const WeatherPlace& place,
                                                   const QDateTime& fetched);

    // The problem a transport failure means.
    static WeatherProblem problemOf(const URLError& error);
    // The body of a 2xx answer, or the problem of any other outcome.
    static std::expected<QByteArray, WeatherProblem> usefulBody(const HTTPReply& reply, const char* what);

private:
    std::shared_ptr<const HTTPTransport> m_transport;
    std::function<QDateTime()> m_now;
    Endpoints m_endpoints;
};

} // namespace zarn
