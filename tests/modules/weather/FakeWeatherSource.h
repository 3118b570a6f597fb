#pragma once

// A weather service whose answers the test hands over when it likes: each search and forecast waits
// on its own promise, in the order asked. A cancelled token ends the request as the real service's
// aborted transfer does, with the service unreachable.
#include "modules/weather/WeatherService.h"
#include "support/LaterTurns.h"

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

    QCoro::Task<WeatherPlaces> search(QString text, QString language, CancelToken cancel) override
    {
        auto promise = std::make_shared<QPromise<WeatherPlaces>>();
        promise->start();
        QFuture<WeatherPlaces> answer = promise->future();
        searches.append({text, language, promise});
        endWhenCancelled(promise, cancel);
        const WeatherPlaces places = co_await answer;
        co_return places;
    }

    QCoro::Task<WeatherForecast> forecast(WeatherPlace place, CancelToken cancel) override
    {
        auto promise = std::make_shared<QPromise<WeatherForecast>>();
        promise->start();
        QFuture<WeatherForecast> answer = promise->future();
        forecasts.append({place, promise});
        endWhenCancelled(promise, cancel);
        const WeatherForecast report = co_await answer;
        co_return report;
    }

    static void deliver(const auto& promise, auto value)
    {
        promise->addResult(std::move(value));
        promise->finish();
    }

private:
    static void endWhenCancelled(const auto& promise, const CancelToken& cancel)
    {
        // The callback holds the promise weakly: an answered request is not kept for the token.
        cancel.addCallback([weak = std::weak_ptr(promise)] {
            if (const auto promise = weak.lock())
                endUnanswered(promise, std::unexpected(WeatherProblem::Unreachable));
        });
    }
};

} // namespace zarn::test
