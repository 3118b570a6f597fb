#include "modules/calendar/MeetingLinks.h"

#include "platform/SystemCalendars.h"

#include <QRegularExpression>

namespace zarn {

const QList<QString>& meetingHosts()
{
    static const QList<QString> hosts{
        QStringLiteral("zoom.us"),         QStringLiteral("meet.google.com"), QStringLiteral("teams.microsoft.com"),
        QStringLiteral("teams.live.com"),  QStringLiteral("whereby.com"),     QStringLiteral("meet.jit.si"),
        QStringLiteral("webex.com"),       QStringLiteral("around.co"),       QStringLiteral("facetime.apple.com"),
    };
    return hosts;
}

bool isMeetingHost(const QUrl& url)
{
    const QString host = url.host(QUrl::FullyEncoded).toLower();
    if (host.isEmpty())
        return false;
    for (const QString& entry : meetingHosts()) {
        if (host == entry || (host.endsWith(entry) && host.at(host.size() - entry.size() - 1) == u'.'))
            return true;
    }
    return false;
}

namespace {

// A link starts where no word, address or path goes on before it: either a scheme and "//", or a
// bare host name of at least two labels whose last is a top-level domain of letters.
const QRegularExpression& linkPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"((?<![\w@.\-/])(?:[a-z][a-z0-9+.\-]*://[^\s<>"]+|(?:[a-z0-9](?:[a-z0-9\-]*[a-z0-9])?\.)+[a-z]{2,}(?::\d{1,5})?(?:[/?#][^\s<>"]*)?)(?![\w@]))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

// Trailing punctuation belongs to the sentence, and a closing bracket to the text around the link
// unless the link opened it itself ("…/wiki/Foo_(bar)").
QString trimmed(QString link)
{
    static const QString trailing = QStringLiteral(".,;:!?'\"»”’");
    static const QString closers = QStringLiteral(")]}");
    static const QString openers = QStringLiteral("([{");
    while (!link.isEmpty()) {
        const QChar last = link.back();
        if (trailing.contains(last)) {
            link.chop(1);
            continue;
        }
        const qsizetype closer = closers.indexOf(last);
        if (closer >= 0 && link.count(last) > link.count(openers.at(closer))) {
            link.chop(1);
            continue;
        }
        break;
    }
    return link;
}

} // namespace

QList<QUrl> linksIn(const QString& text)
{
    QList<QUrl> links;
    for (auto it = linkPattern().globalMatch(text); it.hasNext();) {
        const QString found = trimmed(it.next().captured());
        if (found.isEmpty())
            continue;
        const bool hasScheme = found.contains(QLatin1String("://"));
        QUrl url(hasScheme ? found : QStringLiteral("http://") + found, QUrl::TolerantMode);
        if (url.isValid() && !url.host().isEmpty())
            links.append(url);
    }
    return links;
}

std::optional<QUrl> meetingLink(const QString& text)
{
    for (const QUrl& url : linksIn(text)) {
        if (isMeetingHost(url))
            return url;
    }
    return std::nullopt;
}

std::optional<QUrl> meetingURL(const CalendarEvent& event)
{
    if (event.url) {
        const QUrl own(event.url->trimmed(), QUrl::TolerantMode);
        if (isMeetingHost(own))
            return own;
    }
    for (const std::optional<QString>* text : {&event.location, &event.notes}) {
        if (*text) {
            if (auto link = meetingLink(**text))
                return link;
        }
    }
    return std::nullopt;
}

} // namespace zarn
