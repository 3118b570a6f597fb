#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include <optional>

namespace zarn {

// One place a clock can show: a time zone, its city and, when known, its country's name.
struct ClockPlace {
    // The zone's identifier, "Asia/Tokyo".
    QString identifier;
    // The last piece of the identifier with spaces for underscores, "Buenos Aires".
    QString city;
    // The country in the interface language; none outside the zone table, or without a name.
    std::optional<QString> country;

    bool operator==(const ClockPlace&) const = default;
};

// What the world clocks know of places and time: the system's zone table, the city index over the
// system's time zones with its ranked search, and the time functions of the clock faces and the
// countdown. Pure functions; the process's zone table is read once, on first use, from any thread.
class ClockAtlas {
public:
    // One row of the zone table: a country code and the zone's principal place, in degrees (north
    // and east positive).
    struct Entry {
        QString countryCode;
        double latitude = 0;
        double longitude = 0;
        bool operator==(const Entry&) const = default;
    };
    using ZoneTable = QHash<QString, Entry>;

    // One entry of the place index, its keys already folded.
    struct Searchable {
        ClockPlace place;
        // The city, folded.
        QString city;
        // The identifier with spaces for "_" and "/", the short generic zone name, the country:
        // those that exist, in this order.
        QStringList places;
        // The long generic zone name, when there is one.
        QStringList zoneNames;
        bool operator==(const Searchable&) const = default;
    };

    // The text of a face's time and, in a 12-hour locale, its day period ("AM", "PM").
    struct TimeText {
        QString text;
        std::optional<QString> dayPeriod;
        bool operator==(const TimeText&) const = default;
    };

    static constexpr char kZoneTablePath[] = "/usr/share/zoneinfo/zone.tab";
    // The first components an indexed identifier may have: continents and oceans.
    static const QSet<QString>& regionPrefixes();

    // The system's zone table, read once for the process; empty when it can't be read.
    static const ZoneTable& zoneTable();
    // The table in the file at `path`; empty when it can't be read.
    static ZoneTable readZoneTable(const QString& path);
    // Rows "CC<TAB>±DDMM±DDDMM<TAB>Zone/Id[<TAB>comment]"; comments, short rows and bad
    // coordinates are skipped, and a later row for an identifier replaces an earlier one.
    static ZoneTable parseZoneTable(QStringView text);
    // ISO 6709 "±DDMM±DDDMM" or "±DDMMSS±DDDMMSS": (latitude, longitude).
    static std::optional<std::pair<double, double>> parseCoordinates(QStringView text);
    // "±" then `degreeDigits` digits of degrees, two of minutes and optionally two of seconds.
    static std::optional<double> parseCoordinate(QStringView text, int degreeDigits);

    // Folds a key or a query: no case, no accents, no width ("é", "E" and "ｅ" all give "e").
    static QString fold(const QString& text, const QLocale& locale);
    // The runs of letters and digits of `text`.
    static QStringList words(QStringView text);
    // Whether `text`, or one of its words, begins with `query`.
    static bool hasWordPrefix(QStringView text, QStringView query);
    // The city a face shows for an identifier: its last "/"-piece with spaces for "_"
    // ("America/Argentina/Buenos_Aires" → "Buenos Aires"; "UTC" stays "UTC").
    static QString cityOf(const QString& identifier);
    // The locale's name of a two-letter country code; none when it has none.
    static std::optional<QString> countryName(const QString& code, const QLocale& locale);
    // Whether the platform has a time zone of this identifier.
    static bool isKnownZone(const QString& identifier);

    // The index entry of one identifier; none outside the ten regions or for an unknown zone.
    static std::optional<Searchable> place(const QString& identifier, const QLocale& locale,
                                           const ZoneTable& table = zoneTable());
    // Every system time zone, in the platform's order, through `place`. Takes a while (two
    // localized names a zone): not on the main thread.
    static QList<Searchable> buildIndex(const QLocale& locale, const ZoneTable& table = zoneTable());
    // 0 best … 4 worst; none when the entry does not match or is excluded.
    static std::optional<int> matchRank(const Searchable& entry, const QSet<QString>& excluded, QStringView foldedQuery);
    // At most `limit` places for the query, best rank first, then by city in code-point order,
    // then in index order.
    static QList<ClockPlace> search(const QString& query, const QList<Searchable>& index, const QLocale& locale,
                                    const QSet<QString>& excluded, int limit);

    // The pattern minus its day period ("a" outside quotes), trimmed of spaces (U+202F, U+00A0 too).
    static QString stripDayPeriod(QStringView pattern);
    // The clock time of `date` in the zone, as the locale writes hours and minutes.
    static TimeText timeText(const QDateTime& date, const QTimeZone& zone, const QLocale& locale);
    // The zone's calendar date minus the reference's at `date`, in days (+1: already tomorrow there).
    static int dayShift(const QTimeZone& zone, const QTimeZone& reference, const QDateTime& date);
    // "même heure", "+9 h", "−3 h 30" (U+2212): the zone's offset from the reference at `date`.
    static QString offsetText(const QTimeZone& zone, const QTimeZone& reference, const QDateTime& date);
    // The sun's altitude in degrees at `date` seen from (latitude, longitude).
    static double sunAltitude(const QDateTime& date, double latitude, double longitude);
    // Day when the sun is above −0.833° at the zone's place; without a place, 7:00 to 18:59 there.
    static bool isDaytime(const QDateTime& date, const QString& identifier, const ZoneTable& table = zoneTable());
};

} // namespace zarn
