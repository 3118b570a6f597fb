#include "modules/clocks/ClockAtlas.h"

#include "platform/TextFolding.h"
#include "platform/ZoneRules.h"

#include <QCoreApplication>
#include <QFile>

#include <unicode/dtfmtsym.h>
#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/tzfmt.h>

#include <algorithm>
#include <map>
#include <cmath>
#include <memory>
#include <mutex>
#include <numbers>

namespace zarn {

namespace {

icu::Locale icuLocaleOf(const QLocale& locale)
{
    if (locale.language() == QLocale::C)
        return icu::Locale("en_US_POSIX");
    return icu::Locale(locale.name().toLatin1().constData());
}

QString toQString(const icu::UnicodeString& text)
{
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

icu::UnicodeString toIcu(const QString& text)
{
    return icu::UnicodeString(reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
}

// The code point at `at`, moving `at` past it.
char32_t nextCodePoint(QStringView text, qsizetype& at)
{
    const QChar c = text.at(at++);
    if (c.isHighSurrogate() && at < text.size() && text.at(at).isLowSurrogate())
        return QChar::surrogateToUcs4(c, text.at(at++));
    return c.unicode();
}

bool isSpaceToTrim(QChar c) { return c.isSpace() || c == QChar(0x202F) || c == QChar(0x00A0); }

// Replaces the first "%lld" or "%@" of a translated text.
QString fillFirst(QString text, QLatin1StringView marker, const QString& value)
{
    const qsizetype at = text.indexOf(marker);
    if (at >= 0)
        text.replace(at, marker.size(), value);
    return text;
}

QString atlasText(const char* text) { return QCoreApplication::translate("Clocks", text); }

// The time formatters of each locale: the "jmm" pattern read once, and one formatter a locale,
// shared under a lock (an ICU formatter is not safe to use from two threads at once).
class TimeFormatters {
public:
    ClockAtlas::TimeText format(const QDateTime& date, const QTimeZone& zone, const QLocale& locale)
    {
        const std::lock_guard lock(m_mutex);
        Format& format = formatFor(locale);
        ClockAtlas::TimeText result;
        if (!date.isValid())
            return result;
        // The digits and the day period both come from the system's zone data.
        const QTimeZone known = zone.isValid() ? zone : QTimeZone::systemTimeZone();
        format.formatter->setTimeZone(*zoneRules::icuZoneAt(known, date));
        icu::UnicodeString out;
        format.formatter->format(double(date.toMSecsSinceEpoch()), out);
        result.text = toQString(out);
        if (format.twelveHour) {
            const int hour = date.toTimeZone(known).time().hour();
            const QString& symbol = hour > 11 ? format.pm : format.am;
            if (!symbol.isEmpty())
                result.dayPeriod = symbol;
        }
        return result;
    }

private:
    struct Format {
        std::unique_ptr<icu::SimpleDateFormat> formatter;
        bool twelveHour = false;
        QString am;
        QString pm;
    };

    Format& formatFor(const QLocale& locale)
    {
        const QString key = locale.name();
        if (auto found = m_formats.find(key); found != m_formats.end())
            return *found->second;
        const icu::Locale icuLocale = icuLocaleOf(locale);
        UErrorCode status = U_ZERO_ERROR;
        QString pattern;
        std::unique_ptr<icu::DateTimePatternGenerator> generator(
            icu::DateTimePatternGenerator::createInstance(icuLocale, status));
        if (U_SUCCESS(status) && generator) {
            const icu::UnicodeString best = generator->getBestPattern(icu::UnicodeString("jmm"), status);
            if (U_SUCCESS(status))
                pattern = toQString(best);
        }
        if (pattern.isEmpty())
            pattern = QStringLiteral("HH:mm");
        auto format = std::make_unique<Format>();
        format->twelveHour = pattern.contains(u'a');
        status = U_ZERO_ERROR;
        format->formatter = std::make_unique<icu::SimpleDateFormat>(toIcu(ClockAtlas::stripDayPeriod(pattern)), icuLocale, status);
        if (U_FAILURE(status)) {
            status = U_ZERO_ERROR;
            format->formatter = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString("HH:mm"), icuLocale, status);
        }
        if (const icu::DateFormatSymbols* symbols = format->formatter->getDateFormatSymbols()) {
            int32_t count = 0;
            const icu::UnicodeString* periods = symbols->getAmPmStrings(count);
            if (count >= 2) {
                format->am = toQString(periods[0]);
                format->pm = toQString(periods[1]);
            }
        }
        return *m_formats.emplace(key, std::move(format)).first->second;
    }

    std::mutex m_mutex;
    std::map<QString, std::unique_ptr<Format>> m_formats;
};

TimeFormatters& timeFormatters()
{
    static TimeFormatters instance;
    return instance;
}

// The localized names of zones and countries in one locale, for one index build.
class PlaceNames {
public:
    explicit PlaceNames(const QLocale& locale) : m_locale(icuLocaleOf(locale))
    {
        UErrorCode status = U_ZERO_ERROR;
        m_format.reset(icu::TimeZoneFormat::createInstance(m_locale, status));
        if (U_FAILURE(status))
            m_format.reset();
        m_date = double(QDateTime::currentMSecsSinceEpoch());
    }

    std::optional<QString> zoneName(const QString& identifier, UTimeZoneFormatStyle style) const
    {
        if (!m_format)
            return std::nullopt;
        std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(toIcu(identifier)));
        if (*zone == icu::TimeZone::getUnknown())
            return std::nullopt;
        icu::UnicodeString name;
        m_format->format(style, *zone, m_date, name);
        if (name.isBogus() || name.isEmpty())
            return std::nullopt;
        return toQString(name);
    }

    std::optional<QString> countryName(const QString& code) const { return country(code, m_locale); }

    static std::optional<QString> country(const QString& code, const icu::Locale& locale)
    {
        if (code.isEmpty())
            return std::nullopt;
        icu::UnicodeString name;
        icu::Locale(nullptr, code.toLatin1().constData()).getDisplayCountry(locale, name);
        const QString text = toQString(name);
        // ICU answers the code itself when the locale has no name for it.
        if (text.isEmpty() || text == code)
            return std::nullopt;
        return text;
    }

private:
    icu::Locale m_locale;
    std::unique_ptr<icu::TimeZoneFormat> m_format;
    double m_date = 0;
};

std::optional<ClockAtlas::Searchable> placeWith(const QString& identifier, const QLocale& locale,
                                                const ClockAtlas::ZoneTable& table, const PlaceNames& names)
{
    const QStringList pieces = identifier.split(u'/', Qt::SkipEmptyParts);
    if (pieces.isEmpty() || !ClockAtlas::regionPrefixes().contains(pieces.first()))
        return std::nullopt;
    if (!ClockAtlas::isKnownZone(identifier))
        return std::nullopt;
    ClockAtlas::Searchable entry;
    entry.place.identifier = identifier;
    if (auto row = table.constFind(identifier); row != table.constEnd())
        entry.place.country = names.countryName(row->countryCode);
    entry.place.city = ClockAtlas::cityOf(identifier);

    QString spelled = identifier;
    spelled.replace(u'_', u' ').replace(u'/', u' ');
    entry.places.append(ClockAtlas::fold(spelled, locale));
    if (const auto shortName = names.zoneName(identifier, UTZFMT_STYLE_GENERIC_SHORT))
        entry.places.append(ClockAtlas::fold(*shortName, locale));
    if (entry.place.country)
        entry.places.append(ClockAtlas::fold(*entry.place.country, locale));
    if (const auto longName = names.zoneName(identifier, UTZFMT_STYLE_GENERIC_LONG))
        entry.zoneNames.append(ClockAtlas::fold(*longName, locale));
    entry.city = ClockAtlas::fold(entry.place.city, locale);
    return entry;
}

bool beginsWith(QStringView text, QStringView query) { return text.startsWith(query); }

bool anyHasWordPrefix(const QStringList& texts, QStringView query)
{
    return std::any_of(texts.begin(), texts.end(), [query](const QString& text) { return ClockAtlas::hasWordPrefix(text, query); });
}

bool anyContains(const QStringList& texts, QStringView query)
{
    return std::any_of(texts.begin(), texts.end(), [query](const QString& text) { return text.contains(query); });
}

// Code-point order (UTF-16 order differs past the surrogates).
bool codePointLess(const QString& a, const QString& b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t l = nextCodePoint(a, i);
        const char32_t r = nextCodePoint(b, j);
        if (l != r)
            return l < r;
    }
    return i >= a.size() && j < b.size();
}

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

} // namespace

const QSet<QString>& ClockAtlas::regionPrefixes()
{
    static const QSet<QString> prefixes{
        QStringLiteral("Africa"),    QStringLiteral("America"), QStringLiteral("Antarctica"), QStringLiteral("Arctic"),
        QStringLiteral("Asia"),      QStringLiteral("Atlantic"), QStringLiteral("Australia"), QStringLiteral("Europe"),
        QStringLiteral("Indian"),    QStringLiteral("Pacific"),
    };
    return prefixes;
}

const ClockAtlas::ZoneTable& ClockAtlas::zoneTable()
{
    static const ZoneTable table = readZoneTable(QString::fromLatin1(kZoneTablePath));
    return table;
}

ClockAtlas::ZoneTable ClockAtlas::readZoneTable(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parseZoneTable(QString::fromUtf8(file.readAll()));
}

ClockAtlas::ZoneTable ClockAtlas::parseZoneTable(QStringView text)
{
    ZoneTable table;
    for (QStringView line : text.split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(u'#'))
            continue;
        const QList<QStringView> fields = line.split(u'\t');
        if (fields.size() < 3)
            continue;
        const auto coordinates = parseCoordinates(fields.at(1));
        if (!coordinates)
            continue;
        table.insert(fields.at(2).toString(), Entry{fields.at(0).toString(), coordinates->first, coordinates->second});
    }
    return table;
}

std::optional<std::pair<double, double>> ClockAtlas::parseCoordinates(QStringView text)
{
    qsizetype split = -1;
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text.at(i) == u'+' || text.at(i) == u'-') {
            split = i;
            break;
        }
    }
    if (split < 0)
        return std::nullopt;
    const auto latitude = parseCoordinate(text.left(split), 2);
    const auto longitude = parseCoordinate(text.mid(split), 3);
    if (!latitude || !longitude)
        return std::nullopt;
    return std::pair{*latitude, *longitude};
}

std::optional<double> ClockAtlas::parseCoordinate(QStringView text, int degreeDigits)
{
    if (text.isEmpty() || (text.front() != u'+' && text.front() != u'-'))
        return std::nullopt;
    const QStringView rest = text.mid(1);
    if (rest.size() < degreeDigits + 2)
        return std::nullopt;
    if (!std::all_of(rest.begin(), rest.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    const double degrees = rest.left(degreeDigits).toInt();
    const double minutes = rest.mid(degreeDigits, 2).toInt();
    const double seconds = rest.size() >= degreeDigits + 4 ? rest.mid(degreeDigits + 2, 2).toInt() : 0;
    const double value = degrees + minutes / 60.0 + seconds / 3600.0;
    return text.front() == u'-' ? -value : value;
}

QString ClockAtlas::fold(const QString& text, const QLocale& locale) { return text::fold(text, locale); }

QStringList ClockAtlas::words(QStringView text)
{
    QStringList found;
    qsizetype at = 0;
    qsizetype start = 0;
    while (at < text.size()) {
        const qsizetype here = at;
        if (!QChar::isLetterOrNumber(nextCodePoint(text, at))) {
            if (here > start)
                found.append(text.mid(start, here - start).toString());
            start = at;
        }
    }
    if (text.size() > start)
        found.append(text.mid(start).toString());
    return found;
}

bool ClockAtlas::hasWordPrefix(QStringView text, QStringView query)
{
    if (beginsWith(text, query))
        return true;
    // Walks the words in place: a word begins with the query when the query fits inside the word.
    qsizetype at = 0;
    qsizetype start = 0;
    const auto wordBegins = [&](qsizetype end) {
        return end - start >= query.size() && text.mid(start, query.size()) == query;
    };
    while (at < text.size()) {
        const qsizetype here = at;
        if (!QChar::isLetterOrNumber(nextCodePoint(text, at))) {
            if (here > start && wordBegins(here))
                return true;
            start = at;
        }
    }
    return text.size() > start && wordBegins(text.size());
}

QString ClockAtlas::cityOf(const QString& identifier)
{
    const QStringList pieces = identifier.split(u'/', Qt::SkipEmptyParts);
    QString city = pieces.isEmpty() ? identifier : pieces.last();
    return city.replace(u'_', u' ');
}

std::optional<QString> ClockAtlas::countryName(const QString& code, const QLocale& locale)
{
    return PlaceNames::country(code, icuLocaleOf(locale));
}

bool ClockAtlas::isKnownZone(const QString& identifier)
{
    return !identifier.isEmpty() && QTimeZone(identifier.toUtf8()).isValid();
}

std::optional<ClockAtlas::Searchable> ClockAtlas::place(const QString& identifier, const QLocale& locale,
                                                        const ZoneTable& table)
{
    return placeWith(identifier, locale, table, PlaceNames(locale));
}

QList<ClockAtlas::Searchable> ClockAtlas::buildIndex(const QLocale& locale, const ZoneTable& table)
{
    const PlaceNames names(locale);
    QList<Searchable> index;
    const QList<QByteArray> identifiers = QTimeZone::availableTimeZoneIds();
    index.reserve(identifiers.size());
    for (const QByteArray& identifier : identifiers) {
        if (auto entry = placeWith(QString::fromUtf8(identifier), locale, table, names))
            index.append(std::move(*entry));
    }
    return index;
}

std::optional<int> ClockAtlas::matchRank(const Searchable& entry, const QSet<QString>& excluded, QStringView query)
{
    if (excluded.contains(entry.place.identifier))
        return std::nullopt;
    if (beginsWith(entry.city, query))
        return 0;
    if (hasWordPrefix(entry.city, query))
        return 1;
    if (anyHasWordPrefix(entry.places, query))
        return 2;
    if (anyHasWordPrefix(entry.zoneNames, query))
        return 3;
    if (entry.city.contains(query) || anyContains(entry.places, query) || anyContains(entry.zoneNames, query))
        return 4;
    return std::nullopt;
}

QList<ClockPlace> ClockAtlas::search(const QString& query, const QList<Searchable>& index, const QLocale& locale,
                                     const QSet<QString>& excluded, int limit)
{
    const QString folded = fold(query.trimmed(), locale);
    if (folded.isEmpty() || limit <= 0)
        return {};
    struct Match {
        int rank;
        const ClockPlace* place;
        QString order;
    };
    QList<Match> matches;
    for (const Searchable& entry : index) {
        if (const auto rank = matchRank(entry, excluded, folded))
            matches.append({*rank, &entry.place, text::composed(entry.place.city)});
    }
    std::stable_sort(matches.begin(), matches.end(), [](const Match& a, const Match& b) {
        if (a.rank != b.rank)
            return a.rank < b.rank;
        return codePointLess(a.order, b.order);
    });
    QList<ClockPlace> places;
    for (qsizetype i = 0; i < matches.size() && i < limit; ++i)
        places.append(*matches.at(i).place);
    return places;
}

QString ClockAtlas::stripDayPeriod(QStringView pattern)
{
    QString kept;
    bool inQuote = false;
    for (QChar c : pattern) {
        if (c == u'\'')
            inQuote = !inQuote;
        else if (c == u'a' && !inQuote)
            continue;
        kept.append(c);
    }
    qsizetype start = 0;
    qsizetype end = kept.size();
    while (start < end && isSpaceToTrim(kept.at(start)))
        ++start;
    while (end > start && isSpaceToTrim(kept.at(end - 1)))
        --end;
    return kept.mid(start, end - start);
}

ClockAtlas::TimeText ClockAtlas::timeText(const QDateTime& date, const QTimeZone& zone, const QLocale& locale)
{
    return timeFormatters().format(date, zone, locale);
}

int ClockAtlas::dayShift(const QTimeZone& zone, const QTimeZone& reference, const QDateTime& date)
{
    if (!date.isValid() || !zone.isValid() || !reference.isValid())
        return 0;
    // Both calendar dates as UTC midnights: the difference is whole days whatever the offsets.
    const QDate there = date.toTimeZone(zone).date();
    const QDate here = date.toTimeZone(reference).date();
    if (!there.isValid() || !here.isValid())
        return 0;
    const double seconds = double(QDateTime(here, QTime(0, 0), QTimeZone::utc()).secsTo(QDateTime(there, QTime(0, 0), QTimeZone::utc())));
    return int(std::round(seconds / 86400.0));
}

QString ClockAtlas::offsetText(const QTimeZone& zone, const QTimeZone& reference, const QDateTime& date)
{
    const int difference = zone.offsetFromUtc(date) - reference.offsetFromUtc(date);
    if (difference == 0)
        return atlasText(QT_TRANSLATE_NOOP("Clocks", "même heure"));
    const QString sign = difference > 0 ? QStringLiteral("+") : QString(QChar(0x2212));
    const int magnitude = std::abs(difference);
    const QString hours = QLocale().toString(magnitude / 3600);
    const int minutes = (magnitude % 3600) / 60;
    if (minutes == 0)
        return fillFirst(fillFirst(atlasText(QT_TRANSLATE_NOOP("Clocks", "%@%lld h")), QLatin1StringView("%@"), sign),
                         QLatin1StringView("%lld"), hours);
    const QString text = atlasText(QT_TRANSLATE_NOOP("Clocks", "%@%lld h %lld"));
    return fillFirst(fillFirst(fillFirst(text, QLatin1StringView("%@"), sign), QLatin1StringView("%lld"), hours),
                     QLatin1StringView("%lld"), QLocale().toString(minutes));
}

double ClockAtlas::sunAltitude(const QDateTime& date, double latitude, double longitude)
{
    const double n = double(date.toMSecsSinceEpoch()) / 1000.0 / 86400.0 + 2440587.5 - 2451545.0;
    const double meanLongitude = std::fmod(280.46 + 0.9856474 * n, 360.0);
    const double anomaly = std::fmod(357.528 + 0.9856003 * n, 360.0);
    const double eclipticLongitude =
        meanLongitude + 1.915 * std::sin(radians(anomaly)) + 0.02 * std::sin(radians(2 * anomaly));
    const double obliquity = 23.439 - 0.0000004 * n;
    const double ascension = std::atan2(std::cos(radians(obliquity)) * std::sin(radians(eclipticLongitude)),
                                        std::cos(radians(eclipticLongitude)));
    const double declination = std::asin(std::sin(radians(obliquity)) * std::sin(radians(eclipticLongitude)));
    const double siderealHours = std::fmod(18.697374558 + 24.06570982441908 * n, 24.0);
    const double hourAngle = radians(siderealHours * 15.0 + longitude) - ascension;
    const double phi = radians(latitude);
    const double s = std::clamp(std::cos(hourAngle) * std::cos(phi) * std::cos(declination)
                                    + std::sin(declination) * std::sin(phi),
                                -1.0, 1.0);
    return std::asin(s) * 180.0 / std::numbers::pi;
}

bool ClockAtlas::isDaytime(const QDateTime& date, const QString& identifier, const ZoneTable& table)
{
    if (auto row = table.constFind(identifier); row != table.constEnd())
        return sunAltitude(date, row->latitude, row->longitude) > -0.833;
    const QTimeZone zone(identifier.toUtf8());
    const int hour = date.toTimeZone(zone.isValid() ? zone : QTimeZone::systemTimeZone()).time().hour();
    return hour >= 7 && hour <= 18;
}

} // namespace zarn
