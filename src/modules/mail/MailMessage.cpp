/*
 * Turns the raw sender and date texts of a message into the name, time and letter that a row
 * shows. Parsing is strict, and text that does not fit is returned as it came instead of being
 * dropped. Nothing here changes the message.
 */
#include "modules/mail/MailMessage.h"

#include "platform/LocaleFormats.h"


namespace zarn {

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

// Strips both ends with the given test. When every character matches, `start` reaches `end`, the
// second loop does not run and the result is empty.
QString trimmedOf(const QString& text, bool (*strip)(QChar))
{
    qsizetype start = 0, end = text.size();
    while (start < end && strip(text.at(start)))
        ++start;
    while (end > start && strip(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

bool isQuote(QChar c) { return c == u'"' || c == u'\''; }

// Exactly `count` ASCII digits from `at`, as a number; -1 otherwise.
int digits(const QString& text, qsizetype at, int count)
{
    // The caller must have checked that `at + count` lies within the text. Digits cannot make a
    // negative number, so -1 is free to mean failure.
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const QChar c = text.at(at + i);
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

} // namespace

QString trimmedOfBlanks(const QString& text) { return trimmedOf(text, isBlank); }

QString MailMessage::displaySender() const
{
    const qsizetype open = sender.indexOf(u'<');
    if (open < 0)
        return sender;
    const QString name = trimmedOfBlanks(sender.left(open));
    if (name.isEmpty())
        return sender;
    const QString unquoted = trimmedOf(name, isQuote);
    if (!unquoted.isEmpty())
        return unquoted;
    // `"" <a@b.c>`: an empty name would show nothing at all; the address says who wrote.
    const qsizetype close = sender.indexOf(u'>', open + 1);
    // Without a closing bracket the length is -1, which makes mid take the rest of the text.
    const QString address = trimmedOfBlanks(sender.mid(open + 1, close < 0 ? -1 : close - open - 1));
    return address.isEmpty() ? sender : address;
}

std::optional<QDateTime> receivedInstant(const QString& received, const QTimeZone& zone)
{
    // The script writes each part with two digits but the year, which has four.
    if (received.size() != 16 || received.at(4) != u'-' || received.at(7) != u'-' || received.at(10) != u' '
        || received.at(13) != u':')
        return std::nullopt;
    // The offsets step over the separators checked above at 4, 7, 10 and 13.
    const int year = digits(received, 0, 4), month = digits(received, 5, 2), day = digits(received, 8, 2);
    const int hour = digits(received, 11, 2), minute = digits(received, 14, 2);
    const QDate date(year, month, day);
    const QTime time(hour, minute);
    // The sign tests are needed beside isValid: QDate accepts negative years, so a failed year of
    // -1 could pass as a real date.
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || !date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time, zone);
}

QString MailMessage::displayTime(const QDateTime& now, const QLocale& locale, const QTimeZone& zone) const
{
    const std::optional<QDateTime> instant = receivedInstant(received, zone);
    if (!instant)
        return received;
    // Both instants are brought to `zone` before their dates are compared, so the zone `now`
    // carries does not matter.
    const bool today = instant->toTimeZone(zone).date() == now.toTimeZone(zone).date();
    return formatSkeleton(*instant, locale, today ? "HHmm" : "dMMM", zone);
}

QString MailMessage::initial() const
{
    // Walking code points instead of QChars keeps a letter outside the basic plane whole, where a
    // surrogate half would not count as a letter.
    for (const char32_t c : displaySender().toUcs4()) {
        if (QChar::isLetter(c))
            return QString::fromUcs4(&c, 1).toUpper();
    }
    return QStringLiteral("@");
}

} // namespace zarn
