/*
 * Chooses Fahrenheit or not from the stored setting, then from the measurement system.
 */
#include "platform/TemperatureUnit.h"

#include "platform/Defaults.h"

namespace zarn {

bool prefersFahrenheit(const Defaults& defaults)
{
    return prefersFahrenheit(defaults, QLocale::system().measurementSystem());
}

bool prefersFahrenheit(const Defaults& defaults, QLocale::MeasurementSystem system)
{
    // A setting that is present decides alone: "Celsius" gives false even on a United States
    // system.
    if (const std::optional<QString> unit = defaults.string(QStringLiteral("AppleTemperatureUnit")))
        return unit->toLower().startsWith(QLatin1Char('f'));
    return system == QLocale::ImperialUSSystem;
}

} // namespace zarn
