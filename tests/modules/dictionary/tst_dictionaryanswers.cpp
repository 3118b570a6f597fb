// The dictionary's answers: the number format, unit conversion, the calculator, the cleaning of a
// definition and the dispatcher's order, over definitions from a table.
#include "FakeDefinitions.h"
#include "modules/dictionary/DictionaryAnswer.h"

#include <QTest>

using namespace zarn;
using namespace zarn::test;

namespace {

// The French grouping space (narrow no-break space).
const QString kGroup = QStringLiteral("\u202F");

// An underscore stands for the invisible grouping space, so "1_500" becomes 1, U+202F, 500. The
// text is taken by value because replace() edits it in place.
QString grouped(QString text) { return text.replace(u'_', kGroup); }

// "e" followed by a combining acute accent: one character, two UTF-16 units.
const QString kDecomposedE = QStringLiteral("e\u0301");

} // namespace

// Lets the test tables hold an optional text as a column, which addColumn and QFETCH need.
Q_DECLARE_METATYPE(std::optional<QString>)

class TestDictionaryAnswers : public QObject {
    Q_OBJECT

private slots:
    // Conversions and calculations are given no locale and their rows expect French text such as
    // "3,107 mi", so the default is fixed before any of them runs.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

    void formatNumber_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("value");
        // The digits are a maximum of decimals, not a fixed count: 2.0 with six of them still
        // gives "2".
        QTest::addColumn<int>("digits");
        QTest::addColumn<QString>("expected");
        QTest::newRow("fr two thirds") << "fr_FR" << 2.0 / 3 << 3 << "0,667";
        // The sum is 0.30000000000000004 as a double; rounded to six decimals it is 0.300000, and
        // the zeros at the end are dropped.
        QTest::newRow("fr tenth plus fifth") << "fr_FR" << 0.1 + 0.2 << 6 << "0,3";
        QTest::newRow("fr integral") << "fr_FR" << 2.0 << 6 << "2";
        QTest::newRow("fr thousands") << "fr_FR" << 1500.0 << 3 << grouped("1_500");
        QTest::newRow("fr millions") << "fr_FR" << 1234567.25 << 1 << grouped("1_234_567,2");
        // ICU 72's French minus is the hyphen-minus.
        QTest::newRow("fr negative") << "fr_FR" << -6.0 << 6 << "-6";
        // 0.0625 and 0.1875 are exact in binary, so both are true ties at the third decimal. The
        // first goes down to the even 2, the second up to the even 8.
        QTest::newRow("fr half to even, down") << "fr_FR" << 0.0625 << 3 << "0,062";
        QTest::newRow("fr half to even, up") << "fr_FR" << 0.1875 << 3 << "0,188";
        QTest::newRow("en two thirds") << "en_US" << 2.0 / 3 << 3 << "0.667";
        QTest::newRow("en tenth plus fifth") << "en_US" << 0.1 + 0.2 << 6 << "0.3";
        QTest::newRow("en integral") << "en_US" << 2.0 << 6 << "2";
        QTest::newRow("en thousands") << "en_US" << 1500.0 << 3 << "1,500";
        QTest::newRow("en negative") << "en_US" << -6.0 << 6 << "-6";
        // Rounding halves upwards would give 3 here.
        QTest::newRow("en half to even") << "en_US" << 2.5 << 0 << "2";
    }
    void formatNumber()
    {
        QFETCH(QString, locale);
        QFETCH(double, value);
        QFETCH(int, digits);
        QFETCH(QString, expected);
        // The English rows also show that the locale passed in wins over the French default.
        QCOMPARE(DictionaryAnswer::formatNumber(value, digits, QLocale(locale)), expected);
    }

    void shortestText()
    {
        // Gives the fewest digits that read back as the same double, with a point even under the
        // French default, where formatNumber would round the noise away.
        QCOMPARE(DictionaryAnswer::shortestText(0.1 + 0.2), QStringLiteral("0.30000000000000004"));
        QCOMPARE(DictionaryAnswer::shortestText(4), QStringLiteral("4"));
        QCOMPARE(DictionaryAnswer::shortestText(-1.5), QStringLiteral("-1.5"));
    }

    void convert_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<std::optional<QString>>("expected");
        // Wraps the expected text in the column's exact type and turns underscores into grouping
        // spaces. An empty optional marks a query that must be refused.
        const auto is = [](const char* text) { return std::optional<QString>(grouped(QString::fromUtf8(text))); };
        const std::optional<QString> none;
        // 5 / 1.609344 is 3.10686, shown with three decimals.
        QTest::newRow("km to miles") << "5 km en mi" << is("3,107 mi");
        QTest::newRow("no space after the number") << "10km to m" << is("10_000 m");
        QTest::newRow("decimal comma") << "1,5 L en mL" << is("1_500 mL");
        QTest::newRow("case and accents") << "3 Kilomètres EN Mètres" << is("3_000 m");
        // The first "in" is the unit and the second the connector: 10 × 2.54 = 25.4.
        QTest::newRow("in, the inch and the connector") << "10 in in cm" << is("25,4 cm");
        // The two scales meet at -40: -40 × 9/5 + 32 = -40. Temperatures need an offset as well as
        // a factor.
        QTest::newRow("negative temperature") << "-40 c en f" << is("-40 °F");
        QTest::newRow("hours to minutes") << "2 h en min" << is("120 min");
        QTest::newRow("minutes to hours") << "90 min en h" << is("1,5 h");
        QTest::newRow("mass and length") << "5 kg en km" << none;
        QTest::newRow("unknown target") << "5 km en parsecs" << none;
        // Grouped digits are refused here, although the calculator accepts them in "12 345 + 1".
        QTest::newRow("grouped number") << "1 000 m en km" << none;
        QTest::newRow("plus sign") << "+5 km en m" << none;
        QTest::newRow("trailing point trimmed") << "5 km en mi." << is("3,107 mi");
        // Trimming the final point must not touch the point inside an alias. 12 × 29.5735 =
        // 354.882.
        QTest::newRow("point inside fl.oz") << "12 fl.oz en ml" << is("354,882 mL");
        QTest::newRow("text after the target") << "5 km en mi en m" << none;
        // (72 - 32) × 5/9 = 22.222.
        QTest::newRow("degree signs") << "72 °F to °C" << is("22,222 °C");
        QTest::newRow("US cups") << "3 tasses en ml" << is("709,765 mL");
        QTest::newRow("US gallon") << "1 gal en l" << is("3,785 L");
        // 10 × 3.6 = 36; "ms" is never read as milliseconds.
        QTest::newRow("ms is metres per second") << "10 ms en km/h" << is("36 km/h");
        QTest::newRow("mille is nautical") << "1 mille en m" << is("1_852 m");
        QTest::newRow("pounds") << "5 lbs en kg" << is("2,268 kg");
        QTest::newRow("ounces") << "1 lb en oz" << is("16 oz");
        // Zero is a value like another, and the result may be negative.
        QTest::newRow("absolute zero") << "0 k en c" << is("-273,15 °C");
        QTest::newRow("straight quote is the inch") << "10 \" en cm" << is("25,4 cm");
        QTest::newRow("arrow connector") << "5 km → m" << is("5_000 m");
        QTest::newRow("vers") << "1 h vers s" << is("3_600 s");
        // The answer uses the unit's own symbol: 1 / 0.9144 = 1.0936 yards, rounded to 1,094.
        QTest::newRow("yards, own symbol") << "1 m en yd" << is("1,094 yd");
        QTest::newRow("knots, own symbol") << "1 noeud en km/h" << is("1,852 km/h");
        QTest::newRow("into knots") << "1,852 km/h en kn" << is("1 kn");
        QTest::newRow("decilitres, own symbol") << "1 l en dl" << is("10 dL");
        // The digit is an Arabic-Indic three, which Unicode counts as a digit but the query's
        // number does not.
        QTest::newRow("other digits than ASCII") << "٣ km en m" << none;
        QTest::newRow("exponent is no number") << "1e5 km en m" << none;
        QTest::newRow("no connector") << "5 km m" << none;
    }
    void convert()
    {
        QFETCH(QString, query);
        QFETCH(std::optional<QString>, expected);
        QCOMPARE(DictionaryAnswer::convert(query), expected);
    }

    void unitTable()
    {
        const QHash<QString, DictionaryUnit>& aliases = DictionaryAnswer::unitAliases();
        // The 32 units, each named at least once, and the aliases the tables list.
        QSet<DictionaryUnit> named(aliases.cbegin(), aliases.cend());
        QCOMPARE(named.size(), 32);
        // Adding or dropping an alias fails here until the count is updated. Keys of the hash are
        // unique, so a spelling entered twice counts once.
        QCOMPARE(aliases.size(), 137);
        QCOMPARE(aliases.value(QStringLiteral("ms")), DictionaryUnit::MetersPerSecond);
        QCOMPARE(aliases.value(QStringLiteral("t")), DictionaryUnit::MetricTons);
        QCOMPARE(aliases.value(QStringLiteral("mille")), DictionaryUnit::NauticalMiles);
        QCOMPARE(aliases.value(QStringLiteral("\"")), DictionaryUnit::Inches);
        // Converting 1 to the same unit must give 1 for each alias, which covers every unit's own
        // conversion. QCOMPARE allows doubles a tiny relative difference, so the result need not
        // be exact to the last bit.
        for (auto unit = aliases.cbegin(); unit != aliases.cend(); ++unit)
            QCOMPARE(DictionaryAnswer::converted(1, *unit, *unit), 1.0);
        // Units of different kinds give NaN, which is not equal even to itself, hence isnan().
        QVERIFY(std::isnan(DictionaryAnswer::converted(1, DictionaryUnit::Kilograms, DictionaryUnit::Meters)));
    }

    void calculate_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<std::optional<QString>>("expected");
        const auto is = [](const char* text) { return std::optional<QString>(grouped(QString::fromUtf8(text))); };
        const std::optional<QString> none;
        QTest::newRow("times sign") << "48 × 12" << is("576");
        // The percentage becomes a fraction first: 0.15 × 240 = 36.
        QTest::newRow("percent times") << "15 % × 240" << is("36");
        // After a percentage, "de" and "of" multiply: 20/100 × 150 = 30.
        QTest::newRow("percent de") << "20 % de 150" << is("30");
        QTest::newRow("percent of") << "20 % of 150" << is("30");
        // 10 % is plainly 0.1 and not a tenth of the 50, so the sum is 50.1 and not 55.
        QTest::newRow("percent is a hundredth") << "50 + 10 %" << is("50,1");
        QTest::newRow("decimal commas") << "1,5 + 2,25" << is("3,75");
        QTest::newRow("grouped thousands") << "12 345 + 1" << is("12_346");
        QTest::newRow("power") << "2^10" << is("1_024");
        QTest::newRow("fractional base") << "1,5^2" << is("2,25");
        // 4 + 3.14159265 = 7.14159265, rounded to six decimals.
        QTest::newRow("root and pi") << "√(16) + π" << is("7,141593");
        QTest::newRow("root without parentheses") << "√16" << none;
        QTest::newRow("pow typed by hand") << "pow(2,3)" << none;
        QTest::newRow("power with its comma") << "2^3" << is("8");
        // A chain of powers is refused, so nobody has to choose between (2^3)^2 = 64 and 2^(3^2) =
        // 512.
        QTest::newRow("second power") << "2^3^2" << none;
        QTest::newRow("negative exponent") << "2^-1" << none;
        // After a plain number the sign means percent, which leaves the 2 with no operator before
        // it. After a parenthesis or a constant, as in the next rows, it is the remainder.
        QTest::newRow("percent then a number") << "7 % 2" << none;
        QTest::newRow("remainder after a parenthesis") << "(7)%2" << is("1");
        // -7 = -3 × 2 - 1, so the remainder is -1 and not 1.
        QTest::newRow("remainder keeps the dividend's sign") << "(-7)%2" << is("-1");
        QTest::newRow("remainder after a constant") << "pi%2" << is("1,141593");
        QTest::newRow("division by zero") << "1/0" << none;
        QTest::newRow("zero by zero") << "0/0" << none;
        QTest::newRow("root of a negative") << "sqrt(-4)" << none;
        QTest::newRow("nested signs") << "--3" << is("3");
        QTest::newRow("sign after an operator") << "2 * -3" << is("-6");
        QTest::newRow("letter x") << "2x3" << is("6");
        QTest::newRow("capital X") << "2 X 3" << is("6");
        // The typographic minus is read as an ordinary one, while the answer is written with the
        // hyphen-minus: -9 / 4 = -2.25.
        QTest::newRow("minus sign and division sign") << "−9 ÷ 4" << is("-2,25");
        QTest::newRow("no implicit product") << "2(3)" << none;
        QTest::newRow("number then e") << "2e" << none;
        QTest::newRow("number then pi") << "2pi" << none;
        // Refused like "2e" above: the letter is the constant, never an exponent.
        QTest::newRow("no exponent notation") << "1e5" << none;
        // 2 × 2.718282 = 5.436564.
        QTest::newRow("constant e") << "2 * e" << is("5,436564");
        QTest::newRow("pi alone") << "pi" << none;
        QTest::newRow("e alone") << "e" << none;
        QTest::newRow("unbalanced") << "(1+2" << none;
        QTest::newRow("closing first") << ")1+2(" << none;
        QTest::newRow("two points") << "1.2.3" << none;
        QTest::newRow("a word") << "chat" << none;
        // The base is itself a sum, so the power is not reduced and the query gets no answer, not
        // 9.
        QTest::newRow("parenthesised power stays unreduced") << "(1+2)^2" << none;
        // 10^400 is beyond the largest double, about 1.8 × 10^308, so the reduced call leaves no
        // finite number to go on with.
        QTest::newRow("a reduced call too large to read back") << "10^400 - 1" << none;

        // The limit counts the normalised expression: spaces typed between terms don't count.
        const QString within = QStringLiteral("11") + QStringLiteral(" + 1").repeated(127);
        // As typed this has 2 + 127 × 4 = 510 characters; without its spaces, 2 + 127 × 2 = 256,
        // the longest allowed. Its value is 11 + 127 = 138.
        QVERIFY(within.size() > 256);
        QTest::newRow("256 characters") << within << is("138");
        // One digit more: 3 + 127 × 2 = 257.
        QTest::newRow("257 characters") << QStringLiteral("111") + QStringLiteral("+1").repeated(127) << none;
    }
    void calculate()
    {
        QFETCH(QString, query);
        QFETCH(std::optional<QString>, expected);
        QCOMPARE(DictionaryAnswer::calculate(query), expected);
    }

    void normalizeExpression()
    {
        // Outer spaces go, "1 500" is joined to one number, and the percentage becomes a division.
        // Both sides get parentheses so that operators around them cannot split them.
        QCOMPARE(DictionaryAnswer::normalizeExpression(QStringLiteral(" 20 % de 1 500 ")),
                 QStringLiteral("(20/100)*(1500)"));
        // Powers turn into pow() calls, and operands that were already in parentheses keep them.
        QCOMPARE(DictionaryAnswer::normalizeExpression(QStringLiteral("2 ^ 3 + (4)^(5)")),
                 QStringLiteral("pow(2,3)+pow((4),(5))"));
        QCOMPARE(DictionaryAnswer::normalizeExpression(QStringLiteral("  \n ")), std::nullopt);
    }

    void reduceCalls()
    {
        // sqrt(16) gives 4 and pow(2,3) gives 8, then the rest is evaluated in the usual order: 4
        // + 8 × 2 = 20.
        QCOMPARE(DictionaryAnswer::reduceCalls(QStringLiteral("sqrt(16)+pow(2,3)*2")), 20.0);
        // A reduced call leaves its value in parentheses, so a call around it is never reduced.
        QCOMPARE(DictionaryAnswer::reduceCalls(QStringLiteral("sqrt(pow(3,2))")), std::nullopt);
        // A piece that does not read is dropped, and the count decides.
        QCOMPARE(DictionaryAnswer::reduceCalls(QStringLiteral("pow(2,x,3)")), 8.0);
        // A root takes exactly one argument that reads as a number; two, or none as in the next
        // line, make the whole expression fail.
        QCOMPARE(DictionaryAnswer::reduceCalls(QStringLiteral("sqrt(4,9)")), std::nullopt);
        QCOMPARE(DictionaryAnswer::reduceCalls(QStringLiteral("sqrt()")), std::nullopt);
        // Deep nesting fails; it never runs out of stack.
        QCOMPARE(DictionaryAnswer::evaluate(QStringLiteral("(").repeated(100000) + u'1' + QStringLiteral(")").repeated(100000)),
                 std::nullopt);
    }

    void cleanDefinition_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // A number of one or two digits between white space and more text starts a new line, as a
        // dictionary's numbered senses do.
        QTest::newRow("senses on lines") << "noun 1 a thing 2 another" << "noun\n1 a thing\n2 another";
        // Runs of spaces, tabs and line breaks shrink to one space, and both ends are trimmed.
        QTest::newRow("white space runs") << "  a\n\n  b\t c \r\n" << "a b c";
        QTest::newRow("two-digit sense") << "x 12 douze" << "x\n12 douze";
        QTest::newRow("three digits stay") << "voir 123 pages" << "voir 123 pages";
        QTest::newRow("a number at the end stays") << "chapitre 12" << "chapitre 12";
        QTest::newRow("a sense the text begins with stays") << "1 début 2 suite" << "1 début\n2 suite";
        // Only white space follows the 3, so it opens no sense and stays on its line.
        QTest::newRow("number before a line break stays") << "a 3\n" << "a 3";
        const QString words = QStringLiteral("abcdefgh ").repeated(100); // 900 characters, a space last
        // Replacing the last space with a letter keeps the length at exactly 900, so nothing is
        // cut.
        QTest::newRow("900 characters") << words.chopped(1) + u'x' << words.chopped(1) + u'x';
        // Too long by one, so the cut falls back to the last space: the space goes too, and the
        // ellipsis follows a whole word.
        QTest::newRow("901 characters") << words + u'y' << words.chopped(1) + QStringLiteral("…");
        // With no space to fall back to, the text is cut at 900 characters. The ellipsis comes on
        // top of the limit.
        QTest::newRow("no space at all") << QString(1000, u'a') << QString(900, u'a') + QStringLiteral("…");
        // 900 characters here take 1,800 UTF-16 units, so a limit on size() would wrongly cut this
        // text.
        QTest::newRow("characters, not units") << kDecomposedE.repeated(900) << kDecomposedE.repeated(900);
        // The cut falls between whole characters and never parts an accent from its letter.
        QTest::newRow("cut after 900 characters") << kDecomposedE.repeated(901) << kDecomposedE.repeated(900) + QStringLiteral("…");
        QTest::newRow("blank") << " \n\t " << "";
    }
    void cleanDefinition()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(DictionaryAnswer::cleanDefinition(text, 900), expected);
    }

    void resolveInOrder()
    {
        // `holds` must stay false here: resolve() runs on the test's own thread, so a waiting
        // lookup would block the only code able to release it.
        FakeDefinitions definitions;
        definitions.entries = {{QStringLiteral("pi"), QStringLiteral("pi 1 lettre grecque 2 constante")},
                               {QStringLiteral("sérendipité"), QStringLiteral("nom\n  féminin")},
                               {QStringLiteral("vide"), QStringLiteral(" \n ")}};
        const auto resolve = [&](const QString& query) { return DictionaryAnswer::resolve(query, &definitions); };

        // A conversion or calculation carries its result first and the trimmed query second; a
        // definition carries the word first and its cleaned text second.
        QCOMPARE(resolve(QStringLiteral(" 10 km en m \n")),
                 (DictionaryAnswer{DictionaryAnswer::Kind::Conversion, grouped("10_000 m"), QStringLiteral("10 km en m")}));
        QCOMPARE(resolve(QStringLiteral("48 × 12")),
                 (DictionaryAnswer{DictionaryAnswer::Kind::Calculation, QStringLiteral("576"), QStringLiteral("48 × 12")}));
        // Conversion and calculation are tried first, and an answer from either ends the search
        // before any word is looked up.
        QCOMPARE(definitions.asked(), QStringList());

        // "pi" has no digit: the calculator refuses it and the dictionary answers.
        QCOMPARE(resolve(QStringLiteral("pi")), (DictionaryAnswer{DictionaryAnswer::Kind::Definition, QStringLiteral("pi"),
                                                                  QStringLiteral("pi\n1 lettre grecque\n2 constante")}));
        QCOMPARE(resolve(QStringLiteral("\tsérendipité \n")),
                 (DictionaryAnswer{DictionaryAnswer::Kind::Definition, QStringLiteral("sérendipité"), QStringLiteral("nom féminin")}));
        QCOMPARE(resolve(QStringLiteral("inconnu")), std::nullopt);
        // The entry exists but is empty once cleaned, which counts as no definition.
        QCOMPARE(resolve(QStringLiteral("vide")), std::nullopt);
        // Each word is asked once, already trimmed: the tab and line break typed around
        // "sérendipité" are gone.
        QCOMPARE(definitions.asked(), (QStringList{"pi", "sérendipité", "inconnu", "vide"}));

        // A blank query never reaches the dictionary; without one, no word is defined.
        QCOMPARE(resolve(QStringLiteral(" \n\t ")), std::nullopt);
        QCOMPARE(definitions.asked().size(), 4);
        QCOMPARE(DictionaryAnswer::resolve(QStringLiteral("pi"), nullptr), std::nullopt);
    }

    void longestQuery()
    {
        // The table is empty, so no lookup finds anything; the count of words asked tells which
        // queries passed the length limit.
        FakeDefinitions definitions;
        const auto resolve = [&](const QString& query) { return DictionaryAnswer::resolve(query, &definitions); };
        resolve(QString(1000, u'a'));
        // Trimming comes before counting: 1,004 characters as typed, 1,000 that count.
        resolve(QStringLiteral("  ") + QString(1000, u'b') + QStringLiteral("\n\n"));
        // 1,000 characters written in 2,000 UTF-16 units are within the limit.
        resolve(kDecomposedE.repeated(1000));
        QCOMPARE(definitions.asked().size(), 3);

        // One character more gets no answer at all, and a pasted text is refused as quickly.
        QCOMPARE(resolve(QString(1001, u'a')), std::nullopt);
        QCOMPARE(resolve(kDecomposedE.repeated(1001)), std::nullopt);
        QCOMPARE(resolve(QString(100000, u'1')), std::nullopt);
        // This has the form of a conversion, so the length must be checked ahead of the converter
        // too, not just before the lookup.
        QCOMPARE(resolve(QString(100000, u'1') + QStringLiteral(" km en m")), std::nullopt);
        // Still three: none of the long queries reached the dictionary.
        QCOMPARE(definitions.asked().size(), 3);
    }
};

// Supplies main() with a core application and no GUI, so no display is needed. The .moc include
// below is required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestDictionaryAnswers)
#include "tst_dictionaryanswers.moc"
