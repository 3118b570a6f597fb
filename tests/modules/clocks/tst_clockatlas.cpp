// The clock atlas: the zone table and its coordinates, which zones enter the index, the ranked city
// search over the index in French, and the time functions (time text, day shift, offset, sun).
#include "modules/clocks/ClockAtlas.h"

#include <QTest>

using namespace zarn;

namespace {

// Builds instants in UTC, so no expected value depends on the time zone of the machine that runs
// the tests.
QDateTime utc(int year, int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone::utc());
}

// The test functions that fetch a column named "zone" hide this helper behind a local string, so
// dayShifts() has to call it as ::zone.
QTimeZone zone(const char* id) { return QTimeZone(QByteArray(id)); }

// Makes an index entry by hand from a city alone. It has no country and its other search keys stay
// empty, so a query can match it only through the city, which lets equalRanksByCityThenIndex()
// control the ranks.
ClockAtlas::Searchable entry(const QString& identifier, const QString& city)
{
    ClockAtlas::Searchable made;
    made.place = {identifier, city, std::nullopt};
    // The key has to be folded under the same locale that the tests pass to search(), because the
    // folded query is compared with it.
    made.city = ClockAtlas::fold(city, QLocale(QStringLiteral("fr_FR")));
    return made;
}

// Keeps the order of the places, so a comparison with the result checks the ranking as well as the
// content.
QStringList identifiers(const QList<ClockPlace>& places)
{
    QStringList ids;
    for (const ClockPlace& place : places)
        ids.append(place.identifier);
    return ids;
}

} // namespace

// Qt Test calls the private slots in the order of their declaration, and runs a slot once for each
// row of the slot of the same name ending in _data. The tests share only the French locale and the
// index.
class TestClockAtlas : public QObject {
    Q_OBJECT

    const QLocale m_french{QStringLiteral("fr_FR")};
    // Filled once by initTestCase() and only read afterwards. indexed() hands out pointers into
    // it, so a test that changed the list could leave them dangling.
    QList<ClockAtlas::Searchable> m_index;

    // Returns a pointer into m_index, or null when the zone was left out of the index.
    // whichZonesArePlaces() relies on the null, and ranks() checks for it before dereferencing.
    const ClockAtlas::Searchable* indexed(const QString& identifier) const
    {
        for (const auto& searchable : m_index) {
            if (searchable.place.identifier == identifier)
                return &searchable;
        }
        return nullptr;
    }

private slots:
    // Runs before the other tests. If it fails, Qt Test skips them, so none of them works on a
    // missing or nearly empty index.
    void initTestCase()
    {
        // From here on a default-constructed QLocale is French, whatever the settings of the
        // machine.
        QLocale::setDefault(m_french);
        m_index = ClockAtlas::buildIndex(m_french);
        // A lower bound instead of an exact count, since the number of zones varies with the time
        // zone data installed.
        QVERIFY(m_index.size() > 300);
    }

    void coordinates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("parsed");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        // Degrees and minutes: 48 + 52/60 = 48.8667 and 2 + 20/60 = 2.3333.
        QTest::newRow("minutes") << "+4852+00220" << true << 48.8667 << 2.3333;
        // With seconds: 40 + 42/60 + 51/3600 = 40.7142, and the longitude is −(74 + 0/60 +
        // 23/3600) = −74.0064.
        QTest::newRow("seconds") << "+404251-0740023" << true << 40.7142 << -74.0064;
        // The sign covers the minutes too: −(34 + 36/60) = −34.6. Applying it to the degrees alone
        // would give −33.4.
        QTest::newRow("south west") << "-3436-05827" << true << -34.6 << -58.45;
        QTest::newRow("no second sign") << "+4852" << false << 0.0 << 0.0;
        QTest::newRow("no first sign") << "4852+00220" << false << 0.0 << 0.0;
        // Longitude takes three digits for the degrees, so four digits after the second sign are
        // one too few.
        QTest::newRow("short longitude") << "+4852+0022" << false << 0.0 << 0.0;
        QTest::newRow("a letter") << "+48a2+00220" << false << 0.0 << 0.0;
        QTest::newRow("empty") << "" << false << 0.0 << 0.0;
    }
    void coordinates()
    {
        QFETCH(QString, text);
        QFETCH(bool, parsed);
        const auto found = ClockAtlas::parseCoordinates(text);
        QCOMPARE(found.has_value(), parsed);
        // A rejected text has no value to dereference, so the zeros in those rows are never read.
        if (!parsed)
            return;
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        // The expected values are rounded to four decimals, so an exact comparison would fail: 2 +
        // 20/60 is 2.33333…, not 2.3333.
        QVERIFY2(std::abs(found->first - latitude) < 0.0001, qPrintable(QString::number(found->first)));
        QVERIFY2(std::abs(found->second - longitude) < 0.0001, qPrintable(QString::number(found->second)));
    }

    void zoneTableRows()
    {
        // Columns are separated by tabs: country code, coordinates, identifier and an optional
        // comment. Comment lines, blank lines, rows with unreadable coordinates and rows without
        // an identifier must be skipped without stopping the parse.
        const QString text = QStringLiteral(
            "# a comment\tFR\t+4852+00220\tEurope/Nowhere\n"
            "\n"
            "FR\t+4852+00220\tEurope/Paris\tcomment of the row\n"
            "JP\t+353916+1394441\tAsia/Tokyo\n"
            "XX\t+4852\tEurope/Broken\n"
            "YY\t+4852+00220\n"
            "GB\t+0000+00000\tEurope/London\n"
            "GB\t+513030-0000731\tEurope/London\n");
        const ClockAtlas::ZoneTable table = ClockAtlas::parseZoneTable(text);
        // Paris, Tokyo and London remain; the two London rows count once.
        QCOMPARE(table.size(), 3);
        QVERIFY(!table.contains(QStringLiteral("Europe/Nowhere")));
        QVERIFY(!table.contains(QStringLiteral("Europe/Broken")));
        QCOMPARE(table.value(QStringLiteral("Europe/Paris")).countryCode, QStringLiteral("FR"));
        QCOMPARE(table.value(QStringLiteral("Asia/Tokyo")).countryCode, QStringLiteral("JP"));
        // The later row of an identifier replaces the earlier one.
        QVERIFY(std::abs(table.value(QStringLiteral("Europe/London")).latitude - 51.5083) < 0.001);
    }

    // Reads the real file, so the machine needs a zone table at kZoneTablePath. If Paris were
    // missing, value() would return a default entry and the country comparison would fail cleanly.
    void theSystemsZoneTable()
    {
        const ClockAtlas::ZoneTable table = ClockAtlas::readZoneTable(QString::fromLatin1(ClockAtlas::kZoneTablePath));
        const ClockAtlas::Entry paris = table.value(QStringLiteral("Europe/Paris"));
        QCOMPARE(paris.countryCode, QStringLiteral("FR"));
        QVERIFY(std::abs(paris.latitude - 48.8667) < 0.0001);
        QVERIFY(std::abs(paris.longitude - 2.3333) < 0.0001);
        // A file that can't be read gives an empty table, the same state in which place() finds no
        // country.
        QVERIFY(ClockAtlas::readZoneTable(QStringLiteral("/nonexistent/zone.tab")).isEmpty());
    }

    void whichZonesArePlaces_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<bool>("indexed");
        QTest::newRow("GMT") << "GMT" << false;
        QTest::newRow("UTC") << "UTC" << false;
        // A slash in the name isn't enough to make a zone a place.
        QTest::newRow("Etc/GMT+5") << "Etc/GMT+5" << false;
        // A known region isn't enough either: the zone itself has to exist.
        QTest::newRow("unknown zone in a region") << "Europe/Nowhere" << false;
        QTest::newRow("Bad/Zone") << "Bad/Zone" << false;
        QTest::newRow("Antarctica/Troll") << "Antarctica/Troll" << true;
        QTest::newRow("Arctic/Longyearbyen") << "Arctic/Longyearbyen" << true;
        QTest::newRow("Asia/Tokyo") << "Asia/Tokyo" << true;
    }
    void whichZonesArePlaces()
    {
        QFETCH(QString, identifier);
        QFETCH(bool, indexed);
        QCOMPARE(ClockAtlas::place(identifier, m_french).has_value(), indexed);
        // The index must agree with place() for each identifier. The this-> is required, because
        // the fetched bool hides the method of the same name.
        QCOMPARE(this->indexed(identifier) != nullptr, indexed);
    }

    void aPlacesKeys()
    {
        const auto buenosAires = ClockAtlas::place(QStringLiteral("America/Argentina/Buenos_Aires"), m_french);
        QVERIFY(buenosAires);
        // The name to display keeps its capitals, while the key compared with queries, on the next
        // line, is folded.
        QCOMPARE(buenosAires->place.city, QStringLiteral("Buenos Aires"));
        QCOMPARE(buenosAires->city, QStringLiteral("buenos aires"));
        // The first key is the whole identifier, folded, with slashes and underscores turned into
        // spaces, so each part of it can be found as a word. On an empty list value(0) gives an
        // empty string, so the test would fail instead of crashing.
        QCOMPARE(buenosAires->places.value(0), QStringLiteral("america argentina buenos aires"));
        // The country in French, folded among the keys.
        QCOMPARE(buenosAires->place.country, std::optional<QString>(QStringLiteral("Argentine")));
        QVERIFY(buenosAires->places.contains(QStringLiteral("argentine")));
        // Without the zone table, no country.
        const auto bare = ClockAtlas::place(QStringLiteral("Asia/Tokyo"), m_french, {});
        QVERIFY(bare);
        QVERIFY(!bare->place.country);
    }

    // A lower rank is a better match: 0 for the start of the city, 1 for the start of a later word
    // in it, 2 for a word of the identifier or country, 4 for a match inside a word. −1 stands for
    // no rank.
    void ranks_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("rank");
        QTest::newRow("new: city prefix") << "America/New_York" << "new" << 0;
        QTest::newRow("york: a word of the city") << "America/New_York" << "york" << 1;
        // The match comes from the key "america argentina buenos aires"; the French country key,
        // "argentine", doesn't begin with this query.
        QTest::newRow("argentina: the identifier") << "America/Argentina/Buenos_Aires" << "argentina" << 2;
        QTest::newRow("japon: the country") << "Asia/Tokyo" << "japon" << 2;
        QTest::newRow("inside the city") << "America/New_York" << "ork" << 4;
        QTest::newRow("no match") << "America/New_York" << "lima" << -1;
    }
    void ranks()
    {
        QFETCH(QString, identifier);
        QFETCH(QString, query);
        QFETCH(int, rank);
        const ClockAtlas::Searchable* found = indexed(identifier);
        QVERIFY(found);
        // The query is folded here before the call, since the keys it is compared with are already
        // folded.
        QCOMPARE(ClockAtlas::matchRank(*found, {}, ClockAtlas::fold(query, m_french)).value_or(-1), rank);
    }

    void searchFindsPlaces_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("expected");
        QTest::newRow("TOKYO, capitals") << "TOKYO" << "Asia/Tokyo";
        QTest::newRow("São, accents") << "São" << "America/Sao_Paulo";
        QTest::newRow("sao") << "sao" << "America/Sao_Paulo";
        QTest::newRow("japon, a country in French") << "japon" << "Asia/Tokyo";
        // Surrounding blanks are ignored. Several zones share this match, and ordering equal ranks
        // by city keeps Buenos Aires within the limit of four.
        QTest::newRow("argentina") << "  argentina\n" << "America/Argentina/Buenos_Aires";
        // Folding also maps full-width letters to their ordinary forms.
        QTest::newRow("full width") << "ｔｏｋｙｏ" << "Asia/Tokyo";
    }
    void searchFindsPlaces()
    {
        QFETCH(QString, query);
        QFETCH(QString, expected);
        const QStringList found = identifiers(ClockAtlas::search(query, m_index, m_french, {}, 4));
        QVERIFY2(found.contains(expected), qPrintable(found.join(u',')));
        QVERIFY(found.size() <= 4);
        // A zone already chosen never comes back.
        const QStringList excluded = identifiers(ClockAtlas::search(query, m_index, m_french, {expected}, 4));
        QVERIFY(!excluded.contains(expected));
    }

    void searchLimitsAndBlanks()
    {
        // Far more than four places match "a", so the result is exactly as long as the limit.
        QCOMPARE(ClockAtlas::search(QStringLiteral("a"), m_index, m_french, {}, 4).size(), 4);
        // A blank query finds nothing, although an empty string is a prefix of every key.
        QVERIFY(ClockAtlas::search(QStringLiteral(" \t\n "), m_index, m_french, {}, 4).isEmpty());
        QVERIFY(ClockAtlas::search(QStringLiteral("zzzzqqq"), m_index, m_french, {}, 4).isEmpty());
    }

    void equalRanksByCityThenIndex()
    {
        // All rank 0 for "x": capitals before small letters, code points past the surrogates in
        // order (U+FFFD before U+10000), equal cities in index order.
        const QList<ClockAtlas::Searchable> index{
            entry(QStringLiteral("A/1"), QStringLiteral("x\U00010000")),
            entry(QStringLiteral("A/2"), QStringLiteral("xb")),
            entry(QStringLiteral("A/3"), QString::fromUtf16(u"x\uFFFD")),
            entry(QStringLiteral("A/4"), QStringLiteral("xa")),
            entry(QStringLiteral("A/5"), QStringLiteral("xa")),
            entry(QStringLiteral("A/6"), QStringLiteral("XZ")),
        };
        // "XZ" comes first because ties compare the displayed city; its folded key "xz" would sort
        // after "xb". U+10000 is stored in UTF-16 as a surrogate pair starting with 0xD800, so
        // comparing code units would wrongly put A/1 before A/3.
        const QStringList found = identifiers(ClockAtlas::search(QStringLiteral("x"), index, m_french, {}, 10));
        QCOMPARE(found, (QStringList{"A/6", "A/4", "A/5", "A/2", "A/3", "A/1"}));
        // Exclusion happens before the cut: with A/4 gone, A/5 moves up and the two places are
        // still filled.
        QCOMPARE(identifiers(ClockAtlas::search(QStringLiteral("x"), index, m_french, {QStringLiteral("A/4")}, 2)),
                 (QStringList{"A/6", "A/5"}));
    }

    void wordsAndPrefixes()
    {
        // Slashes and hyphens separate words as spaces do, and the double space yields no empty
        // word.
        QCOMPARE(ClockAtlas::words(u"america argentina/buenos-aires  2x"),
                 (QStringList{"america", "argentina", "buenos", "aires", "2x"}));
        QVERIFY(ClockAtlas::hasWordPrefix(u"new york", u"yo"));
        // This query spans two words and matches only because the whole text begins with it.
        QVERIFY(ClockAtlas::hasWordPrefix(u"new york", u"new y"));
        // A word begins with the query only when the query fits inside the word.
        QVERIFY(!ClockAtlas::hasWordPrefix(u"america new york", u"new y"));
        QVERIFY(!ClockAtlas::hasWordPrefix(u"new york", u"ork"));
    }

    // The day period goes together with the space that joined it to the time, on either side,
    // including the narrow and no-break spaces that locale patterns use.
    void stripDayPeriod_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("stripped");
        QTest::newRow("after") << "h:mm a" << "h:mm";
        QTest::newRow("before") << "a h:mm" << "h:mm";
        QTest::newRow("narrow space") << QString::fromUtf16(u"h:mm\u202Fa") << "h:mm";
        QTest::newRow("no-break space") << QString::fromUtf16(u"a\u00A0h:mm") << "h:mm";
        // Quoted text in a pattern is literal, so only the unquoted a is a day period.
        QTest::newRow("quoted a stays") << "h'a' a" << "h'a'";
        QTest::newRow("24-hour") << "HH:mm" << "HH:mm";
    }
    void stripDayPeriod()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, stripped);
        QCOMPARE(ClockAtlas::stripDayPeriod(pattern), stripped);
    }

    void timeTexts()
    {
        const QLocale english(QStringLiteral("en_US"));
        const QTimeZone tokyo = zone("Asia/Tokyo");
        // 12:30 and 00:30 in Tokyo.
        const auto noon = ClockAtlas::timeText(utc(2026, 1, 15, 3, 30), tokyo, english);
        const auto night = ClockAtlas::timeText(utc(2026, 1, 15, 15, 30), tokyo, english);
        // Both must be present before the lines below dereference them.
        QVERIFY(noon.dayPeriod && night.dayPeriod);
        // Compared with each other instead of with fixed texts, so the test doesn't depend on how
        // the locale data spells them.
        QVERIFY(*noon.dayPeriod != *night.dayPeriod);
        QVERIFY2(noon.text.contains(QStringLiteral("12:30")), qPrintable(noon.text));
        QVERIFY(!noon.text.contains(*noon.dayPeriod) && !night.text.contains(*night.dayPeriod));
        // Taking the day period out must not leave its separating space behind.
        QCOMPARE(noon.text, noon.text.trimmed());
        const auto french = ClockAtlas::timeText(utc(2026, 1, 15, 15, 30), tokyo, m_french);
        QVERIFY(!french.dayPeriod);
        QCOMPARE(french.text, QStringLiteral("00:30"));
    }

    // The offset is that of the zone relative to the reference, at the given instant. Minutes
    // appear only when they aren't zero.
    void offsets_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<QString>("text");
        const QDateTime winter = utc(2026, 1, 15, 12);
        const QDateTime summer = utc(2026, 7, 15, 12);
        QTest::newRow("same") << "Europe/Berlin" << "Europe/Paris" << winter << "même heure";
        QTest::newRow("Tokyo from Paris") << "Asia/Tokyo" << "Europe/Paris" << winter << "+8 h";
        // Paris moves to UTC+2 in summer while Tokyo stays at UTC+9, so the difference drops from
        // 8 hours to 7. This is why the instant has to be passed.
        QTest::newRow("Tokyo from Paris, summer") << "Asia/Tokyo" << "Europe/Paris" << summer << "+7 h";
        QTest::newRow("Kathmandu") << "Asia/Kathmandu" << "UTC" << winter << "+5 h 45";
        // Negative offsets use the minus sign U+2212, not the ASCII hyphen.
        QTest::newRow("St John's") << "America/St_Johns" << "UTC" << winter << QString::fromUtf16(u"\u22123 h 30");
        QTest::newRow("St John's, summer") << "America/St_Johns" << "UTC" << summer << QString::fromUtf16(u"\u22122 h 30");
        // 1 h − 5 h 45 = −4 h 45: hours and minutes must be taken from the absolute difference,
        // with the sign put in front.
        QTest::newRow("Paris from Kathmandu") << "Europe/Paris" << "Asia/Kathmandu" << winter << QString::fromUtf16(u"\u22124 h 45");
    }
    void offsets()
    {
        QFETCH(QString, zone);
        QFETCH(QString, reference);
        QFETCH(QDateTime, at);
        QFETCH(QString, text);
        QCOMPARE(ClockAtlas::offsetText(QTimeZone(zone.toUtf8()), QTimeZone(reference.toUtf8()), at), text);
    }

    // The shift compares calendar dates, not hours: the date in the zone minus the date in Paris
    // at the same instant.
    void dayShifts_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<int>("shift");
        // 23:30 and 00:30 in Paris.
        QTest::newRow("Tokyo already tomorrow") << "Asia/Tokyo" << utc(2026, 1, 15, 22, 30) << 1;
        QTest::newRow("New York the same day") << "America/New_York" << utc(2026, 1, 15, 22, 30) << 0;
        // It is 00:30 on the 16th in Paris but 18:30 on the 15th in New York. An hour earlier, in
        // the row above, both were on the 15th.
        QTest::newRow("New York still yesterday") << "America/New_York" << utc(2026, 1, 15, 23, 30) << -1;
        // At UTC+14 it is already 02:00 on the 16th, while Paris has 13:00 on the 15th.
        QTest::newRow("Kiritimati vs Paris at noon") << "Pacific/Kiritimati" << utc(2026, 1, 15, 12) << 1;
        // At UTC−11 it is 13:30 on the 14th, while Paris has 01:30 on the 15th.
        QTest::newRow("Pago Pago vs Paris just after midnight") << "Pacific/Pago_Pago" << utc(2026, 1, 15, 0, 30) << -1;
    }
    void dayShifts()
    {
        QFETCH(QString, zone);
        QFETCH(QDateTime, at);
        QFETCH(int, shift);
        QCOMPARE(ClockAtlas::dayShift(QTimeZone(zone.toUtf8()), ::zone("Europe/Paris"), at), shift);
    }

    // Altitudes are in degrees, negative below the horizon. With δ about ±23.44 at the solstices,
    // the polar rows give 23.44 + 78.22 − 90 ≈ 11.65 and 90 − 78.22 − 23.44 ≈ −11.65.
    void sunAltitudes_data()
    {
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<double>("altitude");
        // The sun overhead at noon on the equator at the March equinox.
        QTest::newRow("equinox noon, equator") << utc(2026, 3, 20, 12, 7) << 0.0 << 0.0 << 90.0;
        // Longyearbyen's midnight sun at the June solstice: δ + φ − 90.
        QTest::newRow("polar summer midnight") << utc(2026, 6, 21, 22, 59) << 78.2167 << 15.6333 << 11.65;
        // The same place at noon in December, in the polar night: 90 − φ + δ.
        QTest::newRow("polar winter noon") << utc(2026, 12, 21, 11, 1) << 78.2167 << 15.6333 << -11.65;
    }
    void sunAltitudes()
    {
        QFETCH(QDateTime, at);
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(double, altitude);
        const double found = ClockAtlas::sunAltitude(at, latitude, longitude);
        // Near the zenith on the equator the sun moves a quarter of a degree per minute, so half a
        // degree allows about two minutes of error in that row.
        QVERIFY2(std::abs(found - altitude) < 0.5, qPrintable(QString::number(found)));
    }

    void dayAndNight_data()
    {
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<bool>("withPlace");
        QTest::addColumn<bool>("isDay");
        // In Tokyo (UTC+9), without a place: 7:00 to 18:59.
        QTest::newRow("06:59") << utc(2026, 1, 14, 21, 59) << false << false;
        QTest::newRow("07:00") << utc(2026, 1, 14, 22, 0) << false << true;
        QTest::newRow("18:59") << utc(2026, 1, 15, 9, 59) << false << true;
        // The end of the day is exclusive: 18:59 is still day and 19:00 is night.
        QTest::newRow("19:00") << utc(2026, 1, 15, 10, 0) << false << false;
        // With Tokyo's place, the sun decides.
        QTest::newRow("noon, with a place") << utc(2026, 1, 15, 3, 0) << true << true;
        QTest::newRow("midnight, with a place") << utc(2026, 1, 15, 15, 0) << true << false;
    }
    void dayAndNight()
    {
        QFETCH(QDateTime, at);
        QFETCH(bool, withPlace);
        QFETCH(bool, isDay);
        // An empty table leaves isDaytime() without coordinates, which makes it fall back on the
        // local hour.
        const ClockAtlas::ZoneTable table =
            withPlace ? ClockAtlas::ZoneTable{{QStringLiteral("Asia/Tokyo"), {QStringLiteral("JP"), 35.6544, 139.7447}}}
                      : ClockAtlas::ZoneTable{};
        QCOMPARE(ClockAtlas::isDaytime(at, QStringLiteral("Asia/Tokyo"), table), isDay);
    }

    // Both instants are local midnight, which the rule by the hour would call night. The June
    // result can therefore come only from the altitude of the sun, which stays above the horizon
    // there.
    void theMidnightSunCountsAsDay()
    {
        const ClockAtlas::ZoneTable table{{QStringLiteral("Arctic/Longyearbyen"), {QStringLiteral("SJ"), 78.2167, 15.6333}}};
        // Midnight local time (UTC+2 in summer), and the same hour in December.
        QVERIFY(ClockAtlas::isDaytime(utc(2026, 6, 21, 22, 0), QStringLiteral("Arctic/Longyearbyen"), table));
        QVERIFY(!ClockAtlas::isDaytime(utc(2026, 12, 21, 23, 0), QStringLiteral("Arctic/Longyearbyen"), table));
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The .moc include below it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestClockAtlas)
#include "tst_clockatlas.moc"
