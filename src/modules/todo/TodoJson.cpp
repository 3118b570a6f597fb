#include "modules/todo/TodoJson.h"

#include "platform/JsonText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace zarn::todoJson {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's algorithms), so
// that the file's years 0000…9999 map to instants without a calendar library's year-zero gap.
constexpr qint64 daysFromCivil(qint64 y, qint64 m, qint64 d)
{
    // Years are counted from March, so that a leap day falls at the end of its year. For
    // 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe 135080, and the sum comes to day
    // 0.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first: January of year 0 has y
    // = -1 and must land in era -1 with yoe 399.
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const qint64 yoe = y - era * 400;
    const qint64 doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

struct Civil {
    qint64 year, month, day;
};

constexpr Civil civilFromDays(qint64 z)
{
    z += 719468;
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const qint64 doe = z - era * 146097;
    // The divisions take out the leap days before dividing by 365. Day 0 has doe 135080, so
    // (135080 - 92 + 3 - 0) / 365 gives 369; doy is then 306, mp 10, and the result is 1 January
    // 1970.
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const qint64 mp = (5 * doy + 2) / 153;
    const qint64 d = doy - (153 * mp + 2) / 5 + 1;
    const qint64 m = mp + (mp < 10 ? 3 : -9);
    // January and February were counted in the year that began the previous March, so they get one
    // year back.
    return {yoe + era * 400 + (m <= 2), m, d};
}

// C++ division rounds toward zero: -1500 / 1000 is -1, while the second containing that instant is
// -2. The correction applies only when there is a remainder and the signs differ.
constexpr qint64 floorDiv(qint64 a, qint64 b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

constexpr bool isLeapYear(qint64 y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

constexpr int daysInMonth(qint64 y, qint64 m)
{
    // The month must be 1 to 12, as it indexes the table unchecked.
    constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeapYear(y) ? 29 : lengths[m - 1];
}

// Reads `count` ASCII digits at `at`; -1 when any is not a digit.
int digits(QStringView text, qsizetype at, int count)
{
    // The caller must ensure that `count` characters exist from `at`, since there is no bounds
    // check here.
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const char16_t c = text[at + i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

int hexDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

} // namespace

QByteArray dateTimeText(const QDateTime& instant)
{
    // An invalid instant is written as the epoch, so the file still holds a date the reader
    // accepts. Milliseconds are dropped below, so an instant with a fraction does not read back
    // equal.
    const qint64 msecs = instant.isValid() ? instant.toMSecsSinceEpoch() : 0;
    // The reader takes four-digit years only: an instant outside them (a clock set wildly wrong)
    // is written as the nearest one it can read back, not as a file it would set aside.
    constexpr qint64 kFirst = daysFromCivil(0, 1, 1) * 86400, kLast = daysFromCivil(9999, 12, 31) * 86400 + 86399;
    const qint64 seconds = std::clamp(floorDiv(msecs, 1000), kFirst, kLast);
    const qint64 days = floorDiv(seconds, 86400);
    // Because `days` is rounded down, this stays within 0 to 86399 before 1970 too: second -1 is
    // day -1 at 86399, or 23:59:59.
    const qint64 ofDay = seconds - days * 86400;
    const Civil c = civilFromDays(days);
    char buffer[64];
    // The clamp above keeps the year within four digits, so the text is exactly 20 characters
    // long.
    const int n = std::snprintf(buffer, sizeof buffer, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lldZ",
                                static_cast<long long>(c.year), static_cast<long long>(c.month),
                                static_cast<long long>(c.day), static_cast<long long>(ofDay / 3600),
                                static_cast<long long>(ofDay / 60 % 60), static_cast<long long>(ofDay % 60));
    return QByteArray(buffer, n);
}

std::optional<QDateTime> parseDateTime(QStringView text)
{
    // YYYY-MM-DDTHH:MM:SS is 19 characters; a zone of at least "Z" follows.
    if (text.size() < 20 || text[4] != u'-' || text[7] != u'-' || text[10] != u'T' || text[13] != u':'
        || text[16] != u':')
        return std::nullopt;
    // The length check above covers all these positions. A field with a non-digit comes back as -1
    // and fails the range test, where the month is tested before daysInMonth uses it as an index.
    // A leap second, 60, is refused.
    const int year = digits(text, 0, 4), month = digits(text, 5, 2), day = digits(text, 8, 2);
    const int hour = digits(text, 11, 2), minute = digits(text, 14, 2), second = digits(text, 17, 2);
    if (year < 0 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour < 0
        || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;

    qsizetype at = 19;
    qint64 millis = 0;
    if (text[at] == u'.') {
        ++at;
        const qsizetype start = at;
        // ".25" adds 2 * 100 and 5 * 10, giving 250. After the third digit the scale becomes 0, so
        // further digits are consumed without changing the value.
        qint64 scale = 100;
        while (at < text.size() && text[at] >= u'0' && text[at] <= u'9') {
            millis += (text[at].unicode() - u'0') * scale;
            scale /= 10;
            ++at;
        }
        if (at == start)
            return std::nullopt;
    }
    if (at >= text.size())
        return std::nullopt;
    qint64 offsetSeconds = 0;
    if (text[at] == u'Z') {
        ++at;
    } else if (text[at] == u'+' || text[at] == u'-') {
        // The offset must be exactly the last six characters, which also keeps the reads below
        // inside the text.
        if (text.size() - at != 6 || text[at + 3] != u':')
            return std::nullopt;
        const int hours = digits(text, at + 1, 2), minutes = digits(text, at + 4, 2);
        if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59)
            return std::nullopt;
        offsetSeconds = (hours * 3600 + minutes * 60) * (text[at] == u'-' ? -1 : 1);
        at += 6;
    } else {
        return std::nullopt;
    }
    if (at != text.size())
        return std::nullopt;

    // Local time minus its offset is UTC: 14:22:10+02:00 becomes 12:22:10. An offset can push the
    // first or last day outside the four-digit years, and dateTimeText clamps such an instant when
    // it is written.
    const qint64 seconds =
        daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second - offsetSeconds;
    return QDateTime::fromMSecsSinceEpoch(seconds * 1000 + millis, Qt::UTC);
}

QByteArray uuidText(const QUuid& id)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    const QByteArray bytes = id.toRfc4122();
    QByteArray text;
    text.reserve(36);
    for (int i = 0; i < 16; ++i) {
        // The hyphens go before bytes 4, 6, 8 and 10, which gives groups of 8, 4, 4, 4 and 12
        // digits.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text.append('-');
        const auto byte = static_cast<unsigned char>(bytes[i]);
        text.append(kHex[byte >> 4]);
        text.append(kHex[byte & 0xF]);
    }
    return text;
}

std::optional<QUuid> parseUuid(QStringView text)
{
    if (text.size() != 36)
        return std::nullopt;
    std::array<char, 16> bytes{};
    int nibble = 0;
    for (qsizetype i = 0; i < 36; ++i) {
        const bool hyphenPlace = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphenPlace) {
            if (text[i] != u'-')
                return std::nullopt;
            continue;
        }
        const int value = hexDigit(text[i].unicode());
        if (value < 0)
            return std::nullopt;
        // The first digit of a pair sets the high half and the second fills the low half: "3F"
        // gives 0x30, then 0x3F. With 36 characters and four hyphens there are exactly 32 digits,
        // so the array is filled and not overrun.
        bytes[nibble / 2] = char(nibble % 2 ? bytes[nibble / 2] | value : value << 4);
        ++nibble;
    }
    return QUuid::fromRfc4122(QByteArrayView(bytes.data(), 16));
}

// Reading

namespace {

// A member as the reader sees it: null counts as absent.
QJsonValue member(const QJsonObject& object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    // The readers below then need to test only for undefined to recognise a missing member.
    return value.isNull() ? QJsonValue(QJsonValue::Undefined) : value;
}

// JSON numbers come as doubles or integers: accept only integral values within 64 bits.
std::optional<qint64> integerValue(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    // toInteger falls back to its argument for a fraction or a value out of range, so two
    // different fallbacks tell a real integer from a fallback.
    const qint64 a = value.toInteger(0), b = value.toInteger(1);
    // 1.5 gives 0 and 1 and is refused, while 3.0 gives 3 twice and is accepted.
    if (a != b)
        return std::nullopt;
    return a;
}

// Reading stops at the first member of the wrong kind: the whole file is then unreadable.
struct Reader {
    // Once set, this stays set. The methods return empty placeholders after a failure, so nothing
    // they built may be used until decode has checked the flag.
    bool failed = false;

    QUuid uuid(const QJsonValue& value)
    {
        if (value.isString()) {
            if (auto id = parseUuid(value.toString()))
                return *id;
        }
        failed = true;
        return {};
    }
    std::optional<QUuid> optionalUuid(const QJsonValue& value)
    {
        // A missing member is no id, but a present one that does not parse fails the file through
        // uuid.
        return value.isUndefined() ? std::nullopt : std::optional(uuid(value));
    }
    QString text(const QJsonValue& value, bool required)
    {
        if (value.isString())
            return value.toString();
        // `required` matters only for a missing member; a value of another kind fails either way.
        // Including the old flag keeps an earlier failure from being cleared.
        failed = failed || required || !value.isUndefined();
        return {};
    }
    bool boolean(const QJsonValue& value)
    {
        if (value.isBool())
            return value.toBool();
        failed = failed || !value.isUndefined();
        return false;
    }
    std::optional<QDateTime> instant(const QJsonValue& value)
    {
        if (value.isUndefined())
            return std::nullopt;
        if (value.isString()) {
            if (auto parsed = parseDateTime(value.toString()))
                return parsed;
        }
        failed = true;
        return std::nullopt;
    }
    QJsonArray array(const QJsonValue& value, bool required)
    {
        if (value.isArray())
            return value.toArray();
        failed = failed || required || !value.isUndefined();
        return {};
    }

    QJsonObject object(const QJsonValue& value)
    {
        failed = failed || !value.isObject();
        // A value that is no object yields an empty one here, so the caller can go on reading
        // members without a special case.
        return value.toObject();
    }

    TodoTask task(const QJsonValue& value)
    {
        // The local variable hides the method of the same name, hence `this->`.
        const QJsonObject object = this->object(value);
        TodoTask task;
        task.id = uuid(member(object, QLatin1StringView("id")));
        task.title = text(member(object, QLatin1StringView("title")), true);
        task.note = text(member(object, QLatin1StringView("note")), false);
        task.isImportant = boolean(member(object, QLatin1StringView("isImportant")));
        // Forgiving: anything but a readable day text means no due day.
        if (const QJsonValue due = member(object, QLatin1StringView("due")); due.isString())
            task.due = TodoDay::parse(due.toString());
        // Only a missing date falls back to the epoch; a malformed one has already set `failed`
        // inside instant.
        task.createdAt = instant(member(object, QLatin1StringView("createdAt")))
                             .value_or(QDateTime::fromMSecsSinceEpoch(0, Qt::UTC));
        task.completedAt = instant(member(object, QLatin1StringView("completedAt")));
        return task;
    }

    TodoList list(const QJsonValue& value)
    {
        const QJsonObject object = this->object(value);
        TodoList list;
        list.id = uuid(member(object, QLatin1StringView("id")));
        list.name = text(member(object, QLatin1StringView("name")), false);
        const QJsonArray tasks = array(member(object, QLatin1StringView("tasks")), false);
        list.tasks.reserve(tasks.size());
        for (const QJsonValue& task : tasks) {
            list.tasks.append(this->task(task));
            if (failed)
                break;
        }
        return list;
    }
};

} // namespace

std::expected<TodoDecoded, TodoDecodeFailure> decode(const QByteArray& bytes)
{
    const TodoDecodeFailure unreadable{TodoDecodeFailure::Kind::Unreadable, 0};
    QJsonParseError error{};
    const QJsonDocument json = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !json.isObject())
        return std::unexpected(unreadable);
    const QJsonObject root = json.object();

    // The version is judged before the lists, so a file with an unsupported version is reported as
    // such even if the rest would not read.
    const auto version = integerValue(member(root, QLatin1StringView("version")));
    if (!version)
        return std::unexpected(unreadable);
    // Only zero and negative versions are refused. A higher version is read with the same rules,
    // and its number is handed back as sourceVersion.
    if (*version <= 0)
        return std::unexpected(TodoDecodeFailure{TodoDecodeFailure::Kind::Unsupported, *version});

    Reader reader;
    TodoDocument document;
    document.version = *version;
    const QJsonArray lists = reader.array(member(root, QLatin1StringView("lists")), true);
    document.lists.reserve(lists.size());
    for (const QJsonValue& list : lists) {
        if (reader.failed)
            break;
        document.lists.append(reader.list(list));
    }
    document.selectedListID = reader.optionalUuid(member(root, QLatin1StringView("selectedListID")));
    if (reader.failed)
        return std::unexpected(unreadable);
    // The scan needs valid JSON, which the successful parse above has established. It works on the
    // bytes because the parsed object no longer shows that a name was repeated.
    return TodoDecoded{document.normalized(), *version, repeatsAMember(bytes)};
}

bool repeatsAMember(QByteArrayView text)
{
    // The member names of the objects open at each depth; the lists are kept for reuse, as a large
    // document has millions of small objects.
    std::vector<std::vector<QByteArray>> names;
    std::vector<bool> isObject;
    bool expectName = false;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = text[i];
        if (c == '{' || c == '[') {
            isObject.push_back(c == '{');
            if (names.size() < isObject.size())
                names.emplace_back();
            // The slot may hold names from an earlier object at this depth. Without clearing,
            // [{"id":1},{"id":2}] would count as a repeat.
            names[isObject.size() - 1].clear();
            expectName = c == '{';
        } else if (c == '}' || c == ']') {
            if (!isObject.empty())
                isObject.pop_back();
            expectName = false;
        } else if (c == ',') {
            // A comma announces a name only inside an object; in an array the next string is an
            // element.
            expectName = !isObject.empty() && isObject.back();
        } else if (c == '"') {
            const qsizetype start = i + 1;
            bool escaped = false;
            // The whole string is skipped, so braces and commas inside it do not disturb the
            // nesting. Stepping over the character after a backslash keeps an escaped quote from
            // ending it.
            for (++i; i < n && text[i] != '"'; ++i) {
                if (text[i] == '\\') {
                    escaped = true;
                    ++i;
                }
            }
            if (!expectName || isObject.empty())
                continue;
            expectName = false;
            QByteArray name = text.sliced(start, i - start).toByteArray();
            if (escaped) // a name may be spelled with escapes
                name = QJsonDocument::fromJson("[\"" + name + "\"]").array().at(0).toString().toUtf8();
            std::vector<QByteArray>& seen = names[isObject.size() - 1];
            if (std::find(seen.cbegin(), seen.cend(), name) != seen.cend())
                return true;
            seen.push_back(std::move(name));
        }
    }
    return false;
}

std::optional<qint64> declaredVersion(const QByteArray& bytes)
{
    QJsonParseError error{};
    const QJsonDocument json = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !json.isObject())
        return std::nullopt;
    // Zero and negative versions are returned as they stand; decode is where they are refused.
    return integerValue(member(json.object(), QLatin1StringView("version")));
}

// Writing

namespace {

struct Writer {
    // The methods only append, so their call order is the order of the file, and the caller places
    // each separator through next.
    QByteArray out;

    void indent(int level) { out.append(level * 2, ' '); }
    void key(int level, const char* name)
    {
        indent(level);
        out.append('"').append(name).append("\" : ");
    }
    // The to-do file keeps "/" as it is. A lone surrogate (read from a JSON escape) has no UTF-8
    // form and would become U+FFFD: it is written as the escape it came from.
    void string(const QString& text)
    {
        if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSurrogate(); })) {
            json::appendString(out, text, /*escapeSolidus=*/false);
            return;
        }
        const auto lone = [&](qsizetype i) {
            const QChar c = text[i];
            if (c.isHighSurrogate())
                return i + 1 >= text.size() || !text[i + 1].isLowSurrogate();
            return c.isLowSurrogate() && (i == 0 || !text[i - 1].isHighSurrogate());
        };
        qsizetype start = 0;
        QByteArray piece;
        out.append('"');
        for (qsizetype i = 0; i <= text.size(); ++i) {
            if (i < text.size() && !lone(i))
                continue;
            piece.clear();
            json::appendString(piece, text.mid(start, i - start), /*escapeSolidus=*/false);
            out.append(piece.constData() + 1, piece.size() - 2); // without its quotes
            if (i < text.size()) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", unsigned(text[i].unicode()));
                out.append(escape);
            }
            start = i + 1;
        }
        out.append('"');
    }
    // Nothing is escaped, so this is only for text such as dates and UUIDs, which hold no quotes,
    // backslashes or control characters.
    void raw(const QByteArray& text) { out.append('"').append(text).append('"'); }
    void next(bool last) { out.append(last ? "\n" : ",\n"); }

    void task(const TodoTask& task, int level)
    {
        indent(level);
        out.append("{\n");
        // The members are written in key order by hand, so a new one must be inserted at its
        // sorted place. Missing optional values are left out, which the reader takes as none.
        if (task.completedAt) {
            key(level + 1, "completedAt");
            raw(dateTimeText(*task.completedAt));
            next(false);
        }
        key(level + 1, "createdAt");
        raw(dateTimeText(task.createdAt));
        next(false);
        if (task.due) {
            key(level + 1, "due");
            string(task.due->text());
            next(false);
        }
        key(level + 1, "id");
        raw(uuidText(task.id));
        next(false);
        key(level + 1, "isImportant");
        out.append(task.isImportant ? "true" : "false");
        next(false);
        key(level + 1, "note");
        string(task.note);
        next(false);
        key(level + 1, "title");
        string(task.title);
        // The title is the last member and takes no comma, as JSON allows none before a closing
        // brace.
        next(true);
        indent(level);
        out.append('}');
    }

    void list(const TodoList& list, int level)
    {
        indent(level);
        out.append("{\n");
        key(level + 1, "id");
        raw(uuidText(list.id));
        next(false);
        key(level + 1, "name");
        string(list.name);
        next(false);
        key(level + 1, "tasks");
        if (list.tasks.isEmpty()) {
            out.append("[]");
        } else {
            out.append("[\n");
            for (qsizetype i = 0; i < list.tasks.size(); ++i) {
                task(list.tasks[i], level + 2);
                next(i + 1 == list.tasks.size());
            }
            indent(level + 1);
            out.append(']');
        }
        next(true);
        indent(level);
        out.append('}');
    }
};

} // namespace

QByteArray encode(const TodoDocument& document)
{
    Writer writer;
    // This is only an estimate to limit reallocations; longer titles and notes still make the
    // buffer grow.
    writer.out.reserve(256 + document.lists.size() * 128 + 320 * [&] {
        qsizetype tasks = 0;
        for (const TodoList& list : document.lists)
            tasks += list.tasks.size();
        return tasks;
    }());
    writer.out.append("{\n");
    writer.key(1, "lists");
    if (document.lists.isEmpty()) {
        writer.out.append("[]");
    } else {
        writer.out.append("[\n");
        for (qsizetype i = 0; i < document.lists.size(); ++i) {
            writer.list(document.lists[i], 2);
            writer.next(i + 1 == document.lists.size());
        }
        writer.indent(1);
        writer.out.append(']');
    }
    writer.next(false);
    // Without a selection the member is omitted, and decode reads that back as no selected list.
    if (document.selectedListID) {
        writer.key(1, "selectedListID");
        writer.raw(uuidText(*document.selectedListID));
        writer.next(false);
    }
    // Every document in memory has been created or repaired as version 1.
    writer.key(1, "version");
    writer.out.append('1');
    writer.next(true);
    writer.out.append("}\n");
    return writer.out;
}

} // namespace zarn::todoJson
