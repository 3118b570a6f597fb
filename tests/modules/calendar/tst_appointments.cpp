/*
 * Checks the calendar code that needs no server: recognising meeting hosts, finding a link in
 * text, choosing an event's meeting link, building an Appointment from a CalendarEvent, its texts
 * and link, and the window of time to read. Table tests come in pairs: the slot ending in _data
 * fills the rows, and Qt Test runs the slot of the same name once for each row. Dates are fixed in
 * 2026 in the Paris zone and the current time is passed in as an argument, so results don't depend
 * on the machine's clock or zone.
 */
#include "modules/calendar/Appointment.h"
#include "modules/calendar/CalendarStore.h"
#include "modules/calendar/MeetingLinks.h"
#include "platform/SystemCalendars.h"

#include <QTest>

using namespace zarn;

namespace {

// A named zone rather than a fixed offset, because the reading window rows need its clock changes
// in March and October.
const QTimeZone kParis("Europe/Paris");

// The year is fixed at 2026: the rows about clock changes hold only for that year's dates, 29
// March and 25 October.
QDateTime paris(int month, int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, minute, second), kParis);
}

// Every event made here has the same identifier, title and half hour, so cases differ only in the
// three fields that can hold a link. A nullopt stands for a field the event lacks, which differs
// from an empty one.
CalendarEvent makeEvent(std::optional<QString> url, std::optional<QString> location, std::optional<QString> notes)
{
    CalendarEvent made;
    made.identifier = QStringLiteral("E1");
    made.title = QStringLiteral("Point");
    made.start = paris(3, 10, 14, 30);
    made.end = paris(3, 10, 15, 0);
    made.url = std::move(url);
    made.location = std::move(location);
    made.notes = std::move(notes);
    return made;
}

// Only the two times are set; the other fields keep their defaults, so a case can change one field
// and see its effect alone.
Appointment timed(const QDateTime& start, const QDateTime& end)
{
    Appointment appointment;
    appointment.start = start;
    appointment.end = end;
    return appointment;
}

} // namespace

class TestAppointments : public QObject {
    Q_OBJECT

private slots:
    // Sets the default locale for the whole process, so code that asks for QLocale() without
    // naming one answers the same on any machine.
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("fr_FR"))); }

    void hostTest_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("meeting");
        QTest::newRow("zoom") << "https://zoom.us/j/123" << true;
        // A subdomain counts: the host may be the known name itself or end with a dot and that
        // name.
        QTest::newRow("subdomain") << "https://acme.zoom.us/j/123" << true;
        // Host names ignore case, so a link typed in capitals must still match.
        QTest::newRow("capitals") << "https://MEET.Google.COM/abc-defg-hij" << true;
        QTest::newRow("teams work") << "https://teams.microsoft.com/l/meetup-join/1" << true;
        QTest::newRow("teams personal") << "https://teams.live.com/meet/1" << true;
        QTest::newRow("whereby") << "https://whereby.com/room" << true;
        QTest::newRow("jitsi") << "https://meet.jit.si/room" << true;
        QTest::newRow("webex") << "https://acme.webex.com/meet/x" << true;
        QTest::newRow("around") << "https://around.co/r/x" << true;
        QTest::newRow("facetime") << "https://facetime.apple.com/join#v=1" << true;
        // Ends with the letters of zoom.us but has no dot before them, so a plain suffix test
        // would wrongly accept it.
        QTest::newRow("same letters without a dot") << "https://fakezoom.us/j/1" << false;
        // Here and in the next row the known name stands outside the host, which is example.com,
        // so searching the whole address would give a false match.
        QTest::newRow("meeting host as a path") << "https://example.com/zoom.us" << false;
        QTest::newRow("meeting host in the query") << "https://example.com/?u=zoom.us" << false;
        // Only the host decides: neither ftp nor port 2121 stops zoom.us from matching.
        QTest::newRow("scheme and port do not count") << "ftp://zoom.us:2121/x" << true;
        // A mailto address is all path to QUrl and its host is empty, so the zoom.us after the @
        // doesn't count.
        QTest::newRow("no host") << "mailto:bob@zoom.us" << false;
        QTest::newRow("ordinary") << "https://example.com" << false;
    }
    void hostTest()
    {
        QFETCH(QString, url);
        QFETCH(bool, meeting);
        QCOMPARE(isMeetingHost(QUrl(url)), meeting);
    }

    void linksInText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("meeting");
        QTest::newRow("plain") << "Join https://zoom.us/j/1 now" << "https://zoom.us/j/1";
        QTest::newRow("no scheme") << "zoom.us/j/1" << "http://zoom.us/j/1";
        // The sentence's full stop is not part of the link; leaving it on would change the meeting
        // code.
        QTest::newRow("full stop after") << "Lien : https://meet.google.com/abc-defg-hij." << "https://meet.google.com/abc-defg-hij";
        QTest::newRow("in brackets") << "(https://zoom.us/j/1)" << "https://zoom.us/j/1";
        QTest::newRow("in angle brackets") << "<https://zoom.us/j/1>" << "https://zoom.us/j/1";
        // The closing bracket stays here because its opening one is inside the link. In the row
        // "in brackets" the opening one comes before the link, so the closing one is dropped.
        QTest::newRow("bracket of its own kept") << "https://zoom.us/j/(1)" << "https://zoom.us/j/(1)";
        QTest::newRow("comma and quote") << "\"https://whereby.com/room\", merci" << "https://whereby.com/room";
        // The search goes on past links to other hosts instead of giving up at the first one.
        QTest::newRow("ordinary link first") << "https://example.com/agenda puis https://zoom.us/j/2"
                                             << "https://zoom.us/j/2";
        QTest::newRow("first of two") << "https://zoom.us/j/1 ou https://meet.jit.si/x" << "https://zoom.us/j/1";
        QTest::newRow("mail address is no link") << "bob@zoom.us" << "";
        QTest::newRow("no link") << "Salle 4, deuxième étage" << "";
        // The known name must end the host; here it only begins one that belongs to example.com.
        QTest::newRow("lookalike host") << "https://zoom.us.example.com/j/1" << "";
    }
    void linksInText()
    {
        QFETCH(QString, text);
        QFETCH(QString, meeting);
        const std::optional<QUrl> found = meetingLink(text);
        // No link is turned into an empty string, which is what the rows expecting "" compare
        // with. A null and an empty QString are equal.
        QCOMPARE(found ? found->toString() : QString(), meeting);
    }

    void meetingURLOfEvent_data()
    {
        using O = std::optional<QString>;
        QTest::addColumn<O>("url");
        QTest::addColumn<O>("location");
        QTest::addColumn<O>("notes");
        QTest::addColumn<QString>("meeting");
        // The rows fix the order of the search: the event's own link, then its location, then its
        // notes.
        QTest::newRow("own link beats the notes")
            << O("https://zoom.us/j/1") << O() << O("https://meet.google.com/x") << "https://zoom.us/j/1";
        // The word zoom in the path doesn't make it a meeting link, so the search moves on to the
        // location.
        QTest::newRow("own link elsewhere is ignored")
            << O("https://example.com/zoom") << O("https://teams.live.com/meet/2") << O() << "https://teams.live.com/meet/2";
        QTest::newRow("location beats notes")
            << O() << O("https://zoom.us/j/3") << O("https://meet.google.com/y") << "https://zoom.us/j/3";
        QTest::newRow("location with an ordinary link, then a meeting link")
            << O() << O("https://example.com et https://zoom.us/j/4") << O() << "https://zoom.us/j/4";
        // The location has text but no link, so the notes are searched, and the first of their two
        // links wins.
        QTest::newRow("notes with two")
            << O() << O("Salle 4") << O("https://meet.jit.si/a puis https://zoom.us/j/5") << "https://meet.jit.si/a";
        QTest::newRow("nothing") << O() << O() << O() << "";
    }
    void meetingURLOfEvent()
    {
        using O = std::optional<QString>;
        QFETCH(O, url);
        QFETCH(O, location);
        QFETCH(O, notes);
        QFETCH(QString, meeting);
        const std::optional<QUrl> found = meetingURL(makeEvent(url, location, notes));
        QCOMPARE(found ? found->toString() : QString(), meeting);
    }

    void building()
    {
        CalendarEvent source = makeEvent(std::nullopt, std::nullopt, std::nullopt);
        source.calendarColor = QColor(QStringLiteral("#3366cc"));
        const Appointment appointment = Appointment::fromEvent(source);
        QCOMPARE(appointment.identifier, QStringLiteral("E1"));
        // The id joins the identifier and the start in seconds since the epoch. 14:30 in Paris on
        // 10 March 2026 is 13:30 UTC, so it is E1@1773149400.
        QCOMPARE(appointment.id, QStringLiteral("E1@%1").arg(source.start.toSecsSinceEpoch()));
        QCOMPARE(appointment.title, QStringLiteral("Point"));
        QCOMPARE(appointment.location, QString());
        QCOMPARE(appointment.tint, std::optional(QColor(QStringLiteral("#3366cc"))));
        // With an identifier, building twice from the same event gives equal appointments, so an
        // unchanged event doesn't look changed.
        QCOMPARE(appointment, Appointment::fromEvent(source));

        // Two occurrences of one repeating event are two rows.
        CalendarEvent tomorrow = source;
        // One day later adds 86400 to the number in the id, while the identifier stays E1.
        tomorrow.start = source.start.addDays(1);
        tomorrow.end = source.end.addDays(1);
        QVERIFY(Appointment::fromEvent(tomorrow).id != appointment.id);
        QCOMPARE(Appointment::fromEvent(tomorrow).identifier, appointment.identifier);

        CalendarEvent bare = source;
        bare.title.reset();
        bare.calendarColor.reset();
        QCOMPARE(Appointment::fromEvent(bare).title, QStringLiteral("Sans titre"));
        QCOMPARE(Appointment::fromEvent(bare).tint, std::nullopt);
        // An empty title is kept as it is; only a missing one becomes "Sans titre".
        bare.title = QString();
        QCOMPARE(Appointment::fromEvent(bare).title, QString());

        // Without an identifier each reading is a new appointment.
        bare.identifier.clear();
        const Appointment first = Appointment::fromEvent(bare), second = Appointment::fromEvent(bare);
        // 36 characters is the length of a UUID written with hyphens and without braces.
        QCOMPARE(first.identifier.size(), 36);
        QVERIFY(first != second);
    }

    void equality()
    {
        Appointment a = timed(paris(3, 10, 9, 0), paris(3, 10, 10, 0));
        Appointment b = a;
        QCOMPARE(a, b);
        // Colour and meeting link count in the comparison, so a change in either alone makes the
        // appointments differ.
        b.tint = QColor(Qt::red);
        QVERIFY(a != b);
        a.tint = QColor(Qt::red);
        QCOMPARE(a, b);
        b.meetingURL = QUrl(QStringLiteral("https://zoom.us/j/1"));
        QVERIFY(a != b);
    }

    void relativeText_data()
    {
        QTest::addColumn<qint64>("startsIn"); // seconds from now
        QTest::addColumn<qint64>("lasts");    // seconds
        QTest::addColumn<QString>("text");
        // Durations are cut, not rounded: 59 min 59 s gives 59 min here, and 119 min gives 1 h two
        // rows down.
        QTest::newRow("in 59:59") << qint64(59 * 60 + 59) << qint64(1800) << "dans 59 min";
        QTest::newRow("in 60 min") << qint64(3600) << qint64(1800) << "dans 1 h";
        QTest::newRow("in 119 min") << qint64(119 * 60) << qint64(1800) << "dans 1 h";
        QTest::newRow("in 120 min") << qint64(120 * 60) << qint64(1800) << "dans 2 h";
        // Less than a minute ahead there is no whole minute to show, so the text is "maintenant"
        // rather than "dans 0 min".
        QTest::newRow("in 30 s") << qint64(30) << qint64(1800) << "maintenant";
        // With no length it is never in progress, and less than a minute after its start it still
        // reads "maintenant" rather than "terminé".
        QTest::newRow("zero length, 30 s ago") << qint64(-30) << qint64(0) << "maintenant";
        // The start belongs to the appointment and the end doesn't: at the exact start it is in
        // progress, and at the exact end, in the last row, it is over.
        QTest::newRow("started now") << qint64(0) << qint64(1800) << "en cours";
        QTest::newRow("in progress for hours") << qint64(-5 * 3600) << qint64(6 * 3600) << "en cours";
        QTest::newRow("ended") << qint64(-120) << qint64(60) << "terminé";
        QTest::newRow("ends now") << qint64(-1800) << qint64(1800) << "terminé";
    }
    void relativeText()
    {
        QFETCH(qint64, startsIn);
        QFETCH(qint64, lasts);
        QFETCH(QString, text);
        const QDateTime now = paris(3, 10, 12, 0);
        const QDateTime start = now.addSecs(startsIn);
        QCOMPARE(timed(start, start.addSecs(lasts)).relativeText(now), text);
    }

    void timeText()
    {
        Appointment appointment = timed(paris(3, 10, 14, 30), paris(3, 10, 15, 0));
        QCOMPARE(appointment.timeText(QLocale(QStringLiteral("fr_FR")), kParis), QStringLiteral("14:30"));
        QCOMPARE(appointment.timeText(QLocale(QStringLiteral("de_DE")), kParis), QStringLiteral("14:30"));
        // Only the beginning is compared, because the kind of space before PM varies with the
        // version of the locale data.
        QVERIFY(appointment.timeText(QLocale(QStringLiteral("en_US")), kParis).startsWith(QStringLiteral("2:30")));
        // Read in another zone, the same instant is another time.
        QCOMPARE(appointment.timeText(QLocale(QStringLiteral("fr_FR")), QTimeZone::utc()), QStringLiteral("13:30"));
        appointment.isAllDay = true;
        QCOMPARE(appointment.timeText(), QStringLiteral("Toute la journée"));
        // An all-day appointment runs all its day.
        appointment.start = paris(3, 10, 0, 0);
        // The end is the next midnight, so one minute before it, at 23:59, the day is still in
        // progress.
        appointment.end = paris(3, 11, 0, 0);
        QCOMPARE(appointment.relativeText(paris(3, 10, 23, 59)), QStringLiteral("en cours"));
    }

    void calendarLink()
    {
        // One hour east of UTC, 14:30 is 13:30 UTC.
        Appointment appointment = timed(paris(3, 10, 14, 30), paris(3, 10, 15, 0));
        appointment.identifier = QStringLiteral("ABC 1/2");
        // The space in the identifier is encoded as %20 while its slash stays as it is, and the
        // start is written in UTC.
        QCOMPARE(appointment.calendarLink().toString(QUrl::FullyEncoded),
                 QStringLiteral("ical://ekevent/20260310T133000Z/ABC%201/2?method=show&options=more"));
    }

    void readingWindow_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<QDateTime>("to");
        // The window opens 30 minutes before now and closes at the last second of the local day.
        QTest::newRow("23:50") << paris(3, 10, 23, 50) << paris(3, 10, 23, 20) << paris(3, 10, 23, 59, 59);
        QTest::newRow("00:10 reaches into the evening before")
            << paris(3, 11, 0, 10) << paris(3, 10, 23, 40) << paris(3, 11, 23, 59, 59);
        // 29 March 2026 has 23 hours in Paris; 25 October 25.
        QTest::newRow("spring forward") << paris(3, 29, 12, 0) << paris(3, 29, 11, 30) << paris(3, 29, 23, 59, 59);
        // The end must come from the date, not from midnight plus 24 hours, which would fall at
        // 23:00 on this 25-hour day and at 01:00 the next day in spring.
        QTest::newRow("fall back") << paris(10, 25, 12, 0) << paris(10, 25, 11, 30) << paris(10, 25, 23, 59, 59);
        // Clocks jump from 02:00 to 03:00, so 30 real minutes before 03:10 is 01:40. Subtracting
        // on the clock face would give 02:40, a time that doesn't exist that day.
        QTest::newRow("just after the change")
            << paris(3, 29, 3, 10) << paris(3, 29, 1, 40) << paris(3, 29, 23, 59, 59);
    }
    void readingWindow()
    {
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, from);
        QFETCH(QDateTime, to);
        const auto [start, end] = CalendarStore::readingWindow(now, kParis);
        QCOMPARE(start, from);
        QCOMPARE(end, to);
        // QDateTime equality compares instants whatever their zone, so this also reads the end on
        // a Paris clock.
        QCOMPARE(end.toTimeZone(kParis).time(), QTime(23, 59, 59));
    }
};

// Runs with a core application only, so no display is needed.
QTEST_GUILESS_MAIN(TestAppointments)
#include "tst_appointments.moc"
