/*
 * Builds an appointment from one calendar event and derives from it the texts and the link that
 * views show. fromEvent copies the event's fields once, settling a missing title, identifier or
 * place; the other methods only read that value. The moment, locale and zone come in as arguments,
 * so the same appointment can read differently as time passes.
 */
#include "modules/calendar/Appointment.h"

#include "modules/calendar/MeetingLinks.h"
#include "platform/LocaleFormats.h"
#include "platform/SystemCalendars.h"

#include <QCoreApplication>
#include <QUuid>

namespace zarn {

namespace {

QString trAppointment(const char* text) { return QCoreApplication::translate("Appointment", text); }

} // namespace

Appointment Appointment::fromEvent(const CalendarEvent& event)
{
    Appointment appointment;
    appointment.identifier = event.identifier.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()
                                                        : event.identifier;
    // Uses the identifier settled just above, so that step must come first. Milliseconds are
    // dropped: a start at 1767274200500 ms ends the id with "@1767274200".
    appointment.id = appointment.identifier + u'@' + QString::number(event.start.toMSecsSinceEpoch() / 1000);
    appointment.title = event.title ? *event.title : trAppointment(QT_TRANSLATE_NOOP("Appointment", "Sans titre"));
    appointment.start = event.start;
    appointment.end = event.end;
    appointment.isAllDay = event.isAllDay;
    appointment.location = event.location.value_or(QString());
    appointment.meetingURL = zarn::meetingURL(event);
    appointment.tint = event.calendarColor;
    return appointment;
}

QString Appointment::timeText(const QLocale& locale, const QTimeZone& zone) const
{
    if (isAllDay)
        return trAppointment(QT_TRANSLATE_NOOP("Appointment", "Toute la journée"));
    return formatSkeleton(start, locale, "jm", zone);
}

QString Appointment::relativeText(const QDateTime& now) const
{
    if (isInProgress(now))
        return trAppointment(QT_TRANSLATE_NOOP("Appointment", "en cours"));
    // Whole minutes, the fraction dropped toward zero: 30 seconds either side is "now".
    const qint64 minutes = now.msecsTo(start) / 60000;
    // Reached only when not in progress, so a start at least one minute ago means the appointment
    // has ended.
    if (minutes < 0)
        return trAppointment(QT_TRANSLATE_NOOP("Appointment", "terminé"));
    if (minutes == 0)
        return trAppointment(QT_TRANSLATE_NOOP("Appointment", "maintenant"));
    if (minutes < 60)
        return trAppointment(QT_TRANSLATE_NOOP("Appointment", "dans %1 min")).arg(minutes);
    // Whole hours, rounded down: 119 minutes give 119 / 60 = 1, "dans 1 h".
    return trAppointment(QT_TRANSLATE_NOOP("Appointment", "dans %1 h")).arg(minutes / 60);
}

QUrl Appointment::calendarLink() const
{
    if (!start.isValid())
        return {};
    // The quoted Z is literal text, true only because the start is turned to UTC first.
    const QString stamp = start.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    // Encoded as a path: the separator stays as it is.
    const QString encoded = QString::fromUtf8(QUrl::toPercentEncoding(identifier, "/!$&'()*+,;=:@"));
    const QUrl link(QStringLiteral("ical://ekevent/") + stamp + u'/' + encoded + QStringLiteral("?method=show&options=more"),
                    QUrl::StrictMode);
    return link.isValid() ? link : QUrl();
}

} // namespace zarn
