#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace zarn {

struct CalendarEvent;

// The public hosts at which the video-meeting services serve their meeting links, lower case:
// Zoom, Google Meet, Microsoft Teams (work and school, then personal accounts), Whereby, Jitsi
// Meet, Webex, Around and FaceTime.
const QList<QString>& meetingHosts();

// Whether the link's host is a meeting service's host or one of its subdomains. The host is read
// in its encoded (ASCII) form and lower-cased; scheme, port, path and query play no part.
bool isMeetingHost(const QUrl& url);

// Every link in a text, in text order, as a reader would click it: links with a scheme as
// written, bare host names with a path ("zoom.us/j/1") as http links, without the punctuation or
// the closing bracket that ends the sentence around them. Addresses of mail are not links.
QList<QUrl> linksIn(const QString& text);

// The first link of the text whose host is a meeting host.
std::optional<QUrl> meetingLink(const QString& text);

// The meeting link of an event: its own link when that is a meeting link (any other link of its
// own is ignored), else the first meeting link of its location, else of its notes.
std::optional<QUrl> meetingURL(const CalendarEvent& event);

} // namespace zarn
