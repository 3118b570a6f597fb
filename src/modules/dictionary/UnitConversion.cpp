// The conversion step of the dictionary's answers: the query's pattern, the 32 units with their
// French and English names, and their published definitions.
#include "modules/dictionary/DictionaryAnswer.h"

#include "modules/dictionary/IcuRegex.h"
#include "platform/TextFolding.h"

#include <array>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <mutex>

namespace zarn {

namespace {

using Unit = DictionaryUnit;

// A unit by its published definition: a value in it is `value × coefficient + constant` in its
// dimension's base unit (metre, kilogram, kelvin, litre, metre per second, second).
struct UnitRow {
    Unit unit;
    Dimension dimension;
    double coefficient;
    double constant;
    const char16_t* symbol;
    std::initializer_list<const char16_t*> aliases;
};

constexpr double kFahrenheitScale = 5.0 / 9.0;

// In the order of their aliases' insertion. International yard, foot, inch and pound; US gallon,
// cup and fluid ounce; the nautical mile of 1,852 m.
const std::array<UnitRow, 32>& units()
{
    static const std::array<UnitRow, 32> rows{{
        {Unit::Kilometers, Dimension::Length, 1000, 0, u"km", {u"km", u"kilometre", u"kilometres", u"kilometer", u"kilometers"}},
        {Unit::Meters, Dimension::Length, 1, 0, u"m", {u"m", u"metre", u"metres", u"meter", u"meters"}},
        {Unit::Centimeters, Dimension::Length, 0.01, 0, u"cm", {u"cm", u"centimetre", u"centimetres", u"centimeter", u"centimeters"}},
        {Unit::Millimeters, Dimension::Length, 0.001, 0, u"mm", {u"mm", u"millimetre", u"millimetres", u"millimeter", u"millimeters"}},
        {Unit::Miles, Dimension::Length, 1609.344, 0, u"mi", {u"mi", u"mile", u"miles"}},
        {Unit::Feet, Dimension::Length, 0.3048, 0, u"ft", {u"ft", u"pied", u"pieds", u"foot", u"feet"}},
        {Unit::Inches, Dimension::Length, 0.0254, 0, u"in", {u"in", u"pouce", u"pouces", u"inch", u"inches", u"\""}},
        {Unit::Yards, Dimension::Length, 0.9144, 0, u"yd", {u"yd", u"yard", u"yards"}},
        {Unit::NauticalMiles, Dimension::Length, 1852, 0, u"NM", {u"nmi", u"mille", u"milles", u"nautique", u"nautiques"}},

        {Unit::Kilograms, Dimension::Mass, 1, 0, u"kg", {u"kg", u"kilo", u"kilos", u"kilogramme", u"kilogrammes", u"kilogram", u"kilograms"}},
        {Unit::Grams, Dimension::Mass, 0.001, 0, u"g", {u"g", u"gramme", u"grammes", u"gram", u"grams"}},
        {Unit::Milligrams, Dimension::Mass, 1e-6, 0, u"mg", {u"mg"}},
        {Unit::PoundsMass, Dimension::Mass, 0.45359237, 0, u"lb", {u"lb", u"lbs", u"livre", u"livres", u"pound", u"pounds"}},
        {Unit::Ounces, Dimension::Mass, 0.45359237 / 16, 0, u"oz", {u"oz", u"once", u"onces", u"ounce", u"ounces"}},
        {Unit::MetricTons, Dimension::Mass, 1000, 0, u"t", {u"t", u"tonne", u"tonnes", u"ton", u"tons"}},

        {Unit::Celsius, Dimension::Temperature, 1, 273.15, u"°C", {u"°c", u"c", u"celsius", u"degc"}},
        {Unit::Fahrenheit, Dimension::Temperature, kFahrenheitScale, 273.15 - 32 * kFahrenheitScale, u"°F", {u"°f", u"f", u"fahrenheit", u"degf"}},
        {Unit::Kelvin, Dimension::Temperature, 1, 0, u"K", {u"k", u"kelvin"}},

        {Unit::Liters, Dimension::Volume, 1, 0, u"L", {u"l", u"litre", u"litres", u"liter", u"liters"}},
        {Unit::Milliliters, Dimension::Volume, 0.001, 0, u"mL", {u"ml", u"millilitre", u"millilitres", u"milliliter", u"milliliters"}},
        {Unit::Centiliters, Dimension::Volume, 0.01, 0, u"cL", {u"cl", u"centilitre", u"centilitres", u"centiliter", u"centiliters"}},
        {Unit::Deciliters, Dimension::Volume, 0.1, 0, u"dL", {u"dl", u"decilitre", u"decilitres"}},
        {Unit::Gallons, Dimension::Volume, 3.785411784, 0, u"gal", {u"gal", u"gallon", u"gallons"}},
        {Unit::Cups, Dimension::Volume, 3.785411784 / 16, 0, u"cup", {u"cup", u"cups", u"tasse", u"tasses"}},
        {Unit::FluidOunces, Dimension::Volume, 3.785411784 / 128, 0, u"fl oz", {u"floz", u"fl.oz"}},

        {Unit::KilometersPerHour, Dimension::Speed, 1 / 3.6, 0, u"km/h", {u"km/h", u"kmh", u"kph"}},
        {Unit::MilesPerHour, Dimension::Speed, 0.44704, 0, u"mph", {u"mph", u"mi/h"}},
        {Unit::MetersPerSecond, Dimension::Speed, 1, 0, u"m/s", {u"m/s", u"ms"}},
        {Unit::Knots, Dimension::Speed, 1852.0 / 3600, 0, u"kn", {u"kn", u"kt", u"noeud", u"noeuds", u"knot", u"knots"}},

        {Unit::Hours, Dimension::Duration, 3600, 0, u"h", {u"h", u"heure", u"heures", u"hour", u"hours", u"hr"}},
        {Unit::Minutes, Dimension::Duration, 60, 0, u"min", {u"min", u"minute", u"minutes", u"mn"}},
        {Unit::Seconds, Dimension::Duration, 1, 0, u"s", {u"s", u"sec", u"seconde", u"secondes", u"second", u"seconds"}},
    }};
    return rows;
}

const UnitRow& rowOf(Unit unit) { return units()[std::size_t(unit)]; }

bool isTrimmedFromUnits(QChar c) { return c == u' ' || c == u'.' || c == u','; }

} // namespace

const QHash<QString, DictionaryUnit>& DictionaryAnswer::unitAliases()
{
    static QHash<QString, DictionaryUnit> aliases;
    static std::once_flag built;
    std::call_once(built, [] {
        for (const UnitRow& row : units()) {
            for (const char16_t* alias : row.aliases)
                aliases.insert(QString::fromUtf16(alias), row.unit);
        }
    });
    return aliases;
}

Dimension DictionaryAnswer::dimension(DictionaryUnit unit) { return rowOf(unit).dimension; }

QString DictionaryAnswer::unitSymbol(DictionaryUnit unit) { return QString::fromUtf16(rowOf(unit).symbol); }

double DictionaryAnswer::converted(double value, DictionaryUnit from, DictionaryUnit to)
{
    const UnitRow& source = rowOf(from);
    const UnitRow& target = rowOf(to);
    if (source.dimension != target.dimension)
        return std::nan("");
    if (from == to)
        return value;
    const double base = value * source.coefficient + source.constant;
    return (base - target.constant) / target.coefficient;
}

std::optional<DictionaryUnit> DictionaryAnswer::unitNamed(const QString& text)
{
    const QString folded = text::fold(text, QLocale::c()).toLower();
    qsizetype start = 0;
    qsizetype end = folded.size();
    while (start < end && isTrimmedFromUnits(folded.at(start)))
        ++start;
    while (end > start && isTrimmedFromUnits(folded.at(end - 1)))
        --end;
    const QHash<QString, DictionaryUnit>& aliases = unitAliases();
    const auto found = aliases.constFind(folded.sliced(start, end - start));
    if (found == aliases.cend())
        return std::nullopt;
    return *found;
}

std::optional<ParsedConversion> DictionaryAnswer::parseConversion(const QString& query)
{
    static const IcuRegex pattern(
        QStringLiteral("^\\s*(-?[\\d]+(?:[.,]\\d+)?)\\s*([^\\d\\s][^\\s]*)\\s+(?:en|to|in|→|vers)\\s+([^\\s]+)\\s*$"),
        true);
    const std::optional<IcuRegex::Match> match = pattern.firstMatch(query);
    if (!match || match->groups.size() != 4)
        return std::nullopt;
    for (qsizetype group = 1; group <= 3; ++group) {
        if (match->groups.at(group).isNull())
            return std::nullopt;
    }
    // Read in no locale: `\d` also takes other scripts' digits, which this reading refuses.
    const QByteArray number = match->groups.at(1).toUtf8().replace(',', '.');
    double value = 0;
    const auto read = std::from_chars(number.constData(), number.constData() + number.size(), value);
    if (read.ec != std::errc() || read.ptr != number.constData() + number.size())
        return std::nullopt;
    return ParsedConversion{value, match->groups.at(2).toLower(), match->groups.at(3).toLower()};
}

std::optional<QString> DictionaryAnswer::convert(const QString& query, const QLocale& locale)
{
    const std::optional<ParsedConversion> parsed = parseConversion(query);
    if (!parsed)
        return std::nullopt;
    const std::optional<DictionaryUnit> source = unitNamed(parsed->source);
    const std::optional<DictionaryUnit> target = unitNamed(parsed->target);
    if (!source || !target || dimension(*source) != dimension(*target))
        return std::nullopt;
    const double value = converted(parsed->value, *source, *target);
    if (!std::isfinite(value))
        return std::nullopt;
    return formatNumber(value, 3, locale) + u' ' + unitSymbol(*target);
}

} // namespace zarn
