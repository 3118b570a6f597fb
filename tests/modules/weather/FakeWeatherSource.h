#pragma once

// A weather service whose answers the test hands over when it likes: each search and forecast waits
// on its own promise, in the order asked.
#include "modules/weather/WeatherService.h"

#include <QFuture>
#include <QPromise>

#include <qcoro/qcorofuture.h>

#include <memory>

namespace zarn::test {

class FakeWeatherSource final : public WeatherSource {
public:
    struct Search {
        QString text;
        QString language;
        std::shared_ptr<QPromise<WeatherPlaces>> answer;
    };
    struct Forecast {
        WeatherPlace place;
        std::shared_ptr<QPromise<WeatherForecast>> answer;
    };

    QList<Search> searches;
    QList<Forecast> forecasts;

    QCoro::Task<WeatherPlaces> search(QString text, QString language, CancelToken) override
    {
        auto promise = std::make_shared<QPromise<WeatherPlaces>>();
        promise->start();
        QFuture<WeatherPlaces> answer = promise->future();
        searches.append({text, language, promise});
        const WeatherPlaces places = co_await answer;
        co_return places;
    }

    QCoro::Task<WeatherForecast> forecast(WeatherPlace place, CancelToken) override
    {
        auto promise = std::make_shared<QPromise<WeatherForecast>>();
        promise->start();
        QFuture<WeatherForecast> answer = promise->future();
        forecasts.append({place, promise});
        const WeatherForecast report = co_await answer;
        co_return report;
    }

    static void deliver(const auto& promise, auto value)
    {
        promise->addResult(std::move(value));
        promise->finish();
    }
};

} // namespace zarn::test
