// The weather service's answers (the place search and the forecast) and the forecast kept in the
// cache file, which the next launch reads back. The first byte picks the reader.
#include "FuzzSupport.h"
#include "modules/weather/WeatherModel.h"
#include "modules/weather/WeatherService.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

using namespace zarn;

namespace {

// What the card and the page ask of a report, at a moment inside its range and far from it.
void show(const WeatherReport& report)
{
    report.zone();
    for (const QDateTime& now : {report.fetched, QDateTime::fromSecsSinceEpoch(1'700'000'000, QTimeZone::utc())}) {
        report.upcomingDays(6, now);
        report.upcomingHours(24, now);
    }
    report.place.subtitle();
    report.place.flag();
    // The report as the cache keeps it must read back.
    if (!WeatherReport::fromJson(report.toJson()))
        fuzz::broken("a report once cached could not be read back");
}

} // namespace

ZARN_FUZZ_TARGET(data, size)
{
    fuzz::ensureApplication();
    const auto choice = fuzz::choose(data, size, 3);
    switch (choice.which) {
    case 0:
        if (const auto places = WeatherService::decodePlaces(choice.rest)) {
            for (const WeatherPlace& place : *places) {
                if (!WeatherPlace::fromJson(place.toJson()))
                    fuzz::broken("a place found could not be read back once saved");
            }
        }
        break;
    case 1: {
        const WeatherPlace place{.id = 2988507, .name = QStringLiteral("Paris"), .latitude = 48.85341,
                                 .longitude = 2.3488, .timeZone = QStringLiteral("Europe/Paris")};
        const QDateTime fetched = QDateTime::fromSecsSinceEpoch(1'700'000'000, QTimeZone::utc());
        if (const auto report = WeatherService::makeReport(choice.rest, place, fetched))
            show(*report);
        break;
    }
    default: {
        const QJsonDocument document = QJsonDocument::fromJson(choice.rest);
        if (!document.isObject())
            break;
        if (const auto report = WeatherReport::fromJson(document.object()))
            show(*report);
        WeatherPlace::fromJson(document.object());
        break;
    }
    }
    return 0;
}
