#pragma once

#include <QHash>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zarn {

class DefinitionSource;

// The units a conversion knows, by dimension.
enum class Dimension { Length, Mass, Temperature, Volume, Speed, Duration };

enum class DictionaryUnit {
    Kilometers, Meters, Centimeters, Millimeters, Miles, Feet, Inches, Yards, NauticalMiles,
    Kilograms, Grams, Milligrams, PoundsMass, Ounces, MetricTons,
    Celsius, Fahrenheit, Kelvin,
    Liters, Milliliters, Centiliters, Deciliters, Gallons, Cups, FluidOunces,
    KilometersPerHour, MilesPerHour, MetersPerSecond, Knots,
    Hours, Minutes, Seconds,
};

// A number, a source unit and a target unit, as a conversion query writes them.
struct ParsedConversion {
    double value = 0;
    QString source;
    QString target;
    bool operator==(const ParsedConversion&) const = default;
};

// The one answer to a query of the dictionary page: a unit conversion, a calculation or a
// definition. Every step is a pure function, safe on any thread; none reports an error, a failure
// is no answer. Numbers are written in `locale` (the interface locale by default).
struct DictionaryAnswer {
    Q_GADGET
public:
    enum class Kind { Definition, Calculation, Conversion };
    Q_ENUM(Kind)

    Kind kind = Kind::Definition;
    // Conversion and calculation: the result; definition: the word, trimmed.
    QString title;
    // Conversion and calculation: the query, trimmed; definition: the cleaned entry.
    QString body;
    bool operator==(const DictionaryAnswer&) const = default;

    // A trimmed query longer than this many characters gets no answer at all: nobody types one,
    // and the patterns would spend their time backtracking through a pasted text.
    static constexpr qsizetype kLongestQuery = 1000;
    // The longest definition shown, in user-perceived characters.
    static constexpr qsizetype kDefinitionLimit = 900;
    // The longest expression the calculator reads, once normalised.
    static constexpr qsizetype kLongestExpression = 256;

    // Conversion, else calculation, else definition of the trimmed query; none for a blank query.
    // Without definitions, no word is defined. `unreachable`, when given, says whether the
    // definitions could not be asked (rather than knowing no such word).
    static std::optional<DictionaryAnswer> resolve(const QString& query, const DefinitionSource* definitions,
                                                   const QLocale& locale = QLocale(), bool* unreachable = nullptr);

    // "5 km en mi" → "3,107 mi": the value in the target unit with three fraction digits at most.
    static std::optional<QString> convert(const QString& query, const QLocale& locale = QLocale());
    // The number, and both unit texts lower-cased, of a conversion query.
    static std::optional<ParsedConversion> parseConversion(const QString& query);
    // Every alias (lower case, without accents) of the 32 units.
    static const QHash<QString, DictionaryUnit>& unitAliases();
    // The unit a text names once folded, lower-cased and trimmed of spaces, points and commas.
    static std::optional<DictionaryUnit> unitNamed(const QString& text);
    static Dimension dimension(DictionaryUnit unit);
    // The symbol a result is written with: "mi", "L", "km/h", "°C", …
    static QString unitSymbol(DictionaryUnit unit);
    // The value in `to`, by the units' published definitions; not finite when they differ in
    // dimension.
    static double converted(double value, DictionaryUnit from, DictionaryUnit to);

    // "15 % × 240" → "36": arithmetic as people type it, with six fraction digits at most.
    static std::optional<QString> calculate(const QString& query, const QLocale& locale = QLocale());
    // The query rewritten as a compact expression: signs, percentages, powers, no white space.
    static std::optional<QString> normalizeExpression(const QString& query);
    // The value of an expression holding "sqrt(" or "pow(" calls, innermost first.
    static std::optional<double> reduceCalls(const QString& expression);
    // The value of an expression without calls.
    static std::optional<double> evaluate(const QString& expression);
    static bool hasBalancedParentheses(const QString& expression);

    // The cleaned entry for the trimmed query, or none.
    static std::optional<QString> define(const QString& query, const DefinitionSource* definitions,
                                         bool* unreachable = nullptr);
    // White space made single spaces, numbered senses on lines of their own, and at most `limit`
    // user-perceived characters: a longer text is cut at its last space before the limit and ends
    // with "…".
    static QString cleanDefinition(const QString& text, qsizetype limit);

    // The value in the locale's decimal style: grouping on, 0 to `maximumFractionDigits` fraction
    // digits (half-even), no trailing zeros.
    static QString formatNumber(double value, int maximumFractionDigits, const QLocale& locale = QLocale());
    // The shortest decimal text that reads back as the same double, in no locale.
    static QString shortestText(double value);
};

} // namespace zarn
