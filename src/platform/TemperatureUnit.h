#pragma once

#include <QLocale>

namespace zarn {

class Defaults;

// Whether the user asks for temperatures in Fahrenheit: the "AppleTemperatureUnit" setting when it
// is there (a value beginning with "f", in either case), else whether the measurement system is the
// United States one. The desktop has no temperature-unit setting of its own, so without the key the
// measurement system decides: by default the system locale's, which Qt reads from LC_MEASUREMENT
// (then LC_ALL and LANG), anew at each call.
bool prefersFahrenheit(const Defaults& defaults);
bool prefersFahrenheit(const Defaults& defaults, QLocale::MeasurementSystem system);

} // namespace zarn
