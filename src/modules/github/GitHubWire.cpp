/*
 * Turns the bytes of an answer into a JSON root and reads typed members out of it, refusing
 * whatever has another shape. The parse functions work on plain text and report a mismatch as
 * none, while the readers report it by throwing. A date or a URL passes through `optText` first
 * and then through its parse function. Each required reader is its optional twin with `present`
 * around it, so the rules for a type stand in one place. Nothing is kept between calls.
 */
#include "modules/github/GitHubWire.h"

#include "platform/JsonText.h"

#include <QJsonDocument>

#include <charconv>
#include <cmath>

namespace zarn::githubwire {

namespace {

// Indexes the text without a bounds check, so the caller must know that `from + count` lies within
// it. `QChar::isDigit` would also take digits of other scripts; this range takes ASCII only. "14"
// is read as 0 * 10 + 1 = 1, then 1 * 10 + 4 = 14. After a false result `value` holds just the
// digits read so far.
bool digitsAt(QStringView text, qsizetype from, qsizetype count, int& value)
{
    value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const QChar c = text[i];
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c.unicode() - u'0');
    }
    return true;
}

// `[[noreturn]]` lets a reader end in `fail()` without a return statement after it.
[[noreturn]] void fail() { throw GitHubWireError{}; }

// The value a required key must have.
template<typename T>
T present(std::optional<T> value)
{
    if (!value)
        fail();
    return std::move(*value);
}

} // namespace

std::optional<QDateTime> parseDate(QStringView text)
{
    // yyyy-MM-ddTHH:mm:ss then Z or ±HH:mm
    if (text.size() != 20 && text.size() != 25)
        return std::nullopt;
    // Left without values on purpose of the chain below: each is set by its `digitsAt`, and a
    // failing step returns before anything reads them. The length check above keeps the fixed
    // positions in range.
    int year, month, day, hour, minute, second;
    if (!digitsAt(text, 0, 4, year) || text[4] != u'-' || !digitsAt(text, 5, 2, month) || text[7] != u'-'
        || !digitsAt(text, 8, 2, day) || text[10] != u'T' || !digitsAt(text, 11, 2, hour) || text[13] != u':'
        || !digitsAt(text, 14, 2, minute) || text[16] != u':' || !digitsAt(text, 17, 2, second))
        return std::nullopt;
    int offset = 0;
    if (text.size() == 20) {
        if (text[19] != u'Z')
            return std::nullopt;
    } else {
        // Only the 25-character form gets here, so positions 19 to 24 exist.
        int zoneHours, zoneMinutes;
        if ((text[19] != u'+' && text[19] != u'-') || !digitsAt(text, 20, 2, zoneHours) || text[22] != u':'
            || !digitsAt(text, 23, 2, zoneMinutes) || zoneHours > 23 || zoneMinutes > 59)
            return std::nullopt;
        // Seconds east of UTC. "+01:30" gives (1 * 60 + 30) * 60 = 5400, and the sign covers hours
        // and minutes together. With "+01:00", 14:05 becomes 13:05 UTC once the 3600 seconds are
        // taken off.
        offset = (zoneHours * 60 + zoneMinutes) * 60 * (text[19] == u'-' ? -1 : 1);
    }
    // `QDate` knows the length of each month, so 30 February is refused here although its digits
    // are well formed. A leap second written as 60 is refused too.
    const QDate date(year, month, day);
    if (!date.isValid() || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    // The wall time minus its offset is the instant in UTC.
    return QDateTime(date, QTime(hour, minute, second), Qt::UTC).addSecs(-offset);
}

std::optional<QUrl> parseURL(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    // Strict mode rejects malformed input that Qt's default tolerant mode would try to repair.
    QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

std::optional<qint64> parseInteger(QStringView text)
{
    const QByteArray latin = text.toLatin1();
    const char* first = latin.constData();
    const char* last = first + latin.size();
    // from_chars takes a leading "-" but no "+"; one sign at most, then digits only.
    if (first != last && *first == '+') {
        // Once the "+" is skipped, `from_chars` would read "+-5" as -5, so a "-" right after it is
        // refused here.
        ++first;
        if (first != last && *first == '-')
            return std::nullopt;
    }
    // Catches an empty text, a lone "+" and "++5".
    if (first == last || *first == '+')
        return std::nullopt;
    qint64 value = 0;
    // Parsing stops at the first character that isn't a digit: "12a" leaves `end` before `last`
    // and is refused. A number beyond 64 bits comes back as an error.
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last)
        return std::nullopt;
    return value;
}

std::optional<double> parseDecimal(QStringView text)
{
    const QByteArray latin = text.toLatin1();
    const char* first = latin.constData();
    const char* last = first + latin.size();
    if (first != last && *first == '+') {
        ++first;
        if (first != last && *first == '-')
            return std::nullopt;
    }
    // Exponent forms such as "1e5" are turned away before parsing, along with the sign cases that
    // `parseInteger` refuses.
    if (first == last || *first == '+' || text.contains(u'e') || text.contains(u'E'))
        return std::nullopt;
    double value = 0;
    // `from_chars` also accepts "inf" and "nan", even in fixed format, which is why the result
    // must be finite as well as fully consumed.
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::fixed);
    if (error != std::errc() || end != last || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool isNameText(QStringView text, qsizetype maxLength)
{
    if (text.isEmpty() || text.size() > maxLength)
        return false;
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'.'
            || c == u'_' || c == u'-';
    });
}

QJsonObject rootObject(const QByteArray& body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    // Well-formed JSON whose root is a list fails just like a body that doesn't parse.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        fail();
    return document.object();
}

QJsonArray rootArray(const QByteArray& body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        fail();
    return document.array();
}

// `QJsonObject::value` gives an undefined value for an absent key, so this one test covers both an
// absent key and an explicit null.
bool isMissing(const QJsonValue& value) { return value.isUndefined() || value.isNull(); }

std::optional<QString> optText(const QJsonObject& object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    if (isMissing(value))
        return std::nullopt;
    if (!value.isString())
        fail();
    return value.toString();
}

QString text(const QJsonObject& object, QLatin1StringView key)
{
    return present(optText(object, key));
}

std::optional<qint64> optInteger(const QJsonObject& object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    if (isMissing(value))
        return std::nullopt;
    // Whatever `json::integer` can't give as a 64-bit integer counts as a wrong type, not as
    // missing.
    if (const std::optional<qint64> number = json::integer(value))
        return number;
    fail();
}

qint64 integer(const QJsonObject& object, QLatin1StringView key)
{
    return present(optInteger(object, key));
}

std::optional<bool> optBool(const QJsonObject& object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    if (isMissing(value))
        return std::nullopt;
    if (!value.isBool())
        fail();
    return value.toBool();
}

bool boolean(const QJsonObject& object, QLatin1StringView key)
{
    return present(optBool(object, key));
}

std::optional<QDateTime> optDate(const QJsonObject& object, QLatin1StringView key)
{
    // A value that isn't a string throws inside `optText`. A present but empty string is no
    // missing date: `parseDate` refuses it and the reader throws.
    const std::optional<QString> value = optText(object, key);
    if (!value)
        return std::nullopt;
    if (std::optional<QDateTime> date = parseDate(*value))
        return date;
    fail();
}

QDateTime date(const QJsonObject& object, QLatin1StringView key)
{
    return present(optDate(object, key));
}

std::optional<QUrl> optURL(const QJsonObject& object, QLatin1StringView key)
{
    // As with dates, an empty string throws here and doesn't count as a missing URL.
    const std::optional<QString> value = optText(object, key);
    if (!value)
        return std::nullopt;
    if (std::optional<QUrl> url = parseURL(*value))
        return url;
    fail();
}

QUrl url(const QJsonObject& object, QLatin1StringView key)
{
    return present(optURL(object, key));
}

std::optional<QJsonObject> optObject(const QJsonValue& value)
{
    if (isMissing(value))
        return std::nullopt;
    if (!value.isObject())
        fail();
    return value.toObject();
}

std::optional<QJsonObject> optObject(const QJsonObject& object, QLatin1StringView key)
{
    // An absent key arrives in the other overload as an undefined value, which gives none there.
    return optObject(object.value(key));
}

QJsonObject object(const QJsonObject& object, QLatin1StringView key)
{
    return present(optObject(object, key));
}

std::optional<QJsonArray> optArray(const QJsonObject& object, QLatin1StringView key)
{
    // An empty list is present and is returned as such; only an absent key or null gives none.
    const QJsonValue value = object.value(key);
    if (isMissing(value))
        return std::nullopt;
    if (!value.isArray())
        fail();
    return value.toArray();
}

QJsonArray array(const QJsonObject& object, QLatin1StringView key)
{
    return present(optArray(object, key));
}

} // namespace zarn::githubwire
