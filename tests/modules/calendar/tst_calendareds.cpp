/*
 * Seeds a real calendar server on a private bus, then reads it back through CalendarReader,
 * CalendarStore, MonthEventReader and GoogleCalendarReader. Each case adds its own events through
 * PrivateEds, makes a new EdsCalendars, and compares what a reader built on it returns. All cases
 * share one server and their events stay on it, so they keep to different dates, filter by colour
 * or calendar title, or rely on running earlier. Qt Test runs the slots in the order they are
 * declared, so moving a case can change what another one finds.
 */
#include "modules/calendar/CalendarReader.h"
#include "modules/calendar/CalendarStore.h"
#include "modules/calendar/GoogleCalendarReader.h"
#include "modules/month/MonthEventReader.h"
#include "platform/EdsCalendars.h"
#include "support/PrivateEds.h"
#include "support/PrivateSession.h"

#include <QTest>

#include <qcoro/qcorotask.h>

#include <memory>

using namespace zarn;
using namespace zarn::test;

// The calendar layer against a real Evolution Data Server on the test's own bus.
class TestCalendarEds : public QObject {
    Q_OBJECT

    std::unique_ptr<PrivateSession> m_session;
    // Uses the session's bus, so it must be created after the session and released before it.
    std::unique_ptr<PrivateEds> m_eds;
    // Both hold what addCalendar returned, which addEvent takes to say where an event goes. An
    // empty string means the calendar could not be created.
    QString m_work;
    QString m_home;

private slots:
    void initTestCase()
    {
        m_session = std::make_unique<PrivateSession>();
        QVERIFY2(m_session->isValid(), qPrintable(m_session->errorString()));
        // Must come before the server is started and before any EdsCalendars is made, since
        // neither is told the address: EdsCalendars takes no argument at all.
        m_session->exportAddress();
        m_eds = std::make_unique<PrivateEds>(*m_session);
        QVERIFY2(m_eds->isValid(), qPrintable(m_eds->errorString()));
        m_work = m_eds->addCalendar(QStringLiteral("Travail"), QColor(QStringLiteral("#3366cc")));
        m_home = m_eds->addCalendar(QStringLiteral("Maison"), QColor(QStringLiteral("#cc6633")));
        QVERIFY2(!m_work.isEmpty() && !m_home.isEmpty(), qPrintable(m_eds->errorString()));
    }

    void cleanupTestCase()
    {
        // The server is stopped while its bus still exists; the other way round it would lose the
        // bus under it.
        m_eds.reset();
        m_session.reset();
    }

    // Must stay the first case: it compares the complete list for today, and
    // addedEventReachesStartedStore later puts one more event on today.
    void readsEveryCalendarInOrderWithTints()
    {
        const QDate today = QDate::currentDate();
        // Builds a time from a number of days from today and a clock time, in the system's zone.
        // The date is taken once, so all the events and the window agree even if midnight passes
        // meanwhile.
        const auto local = [&](int days, int hour, int minute) {
            return QDateTime(today.addDays(days), QTime(hour, minute), QTimeZone::systemTimeZone());
        };
        QVERIFY2(m_eds->addEvent(m_work, PrivateEds::timedEvent(QStringLiteral("meeting"), QStringLiteral("Revue"), local(0, 14, 0),
                                               local(0, 15, 0), QStringLiteral("LOCATION:https://zoom.us/j/42\r\n"))),
                 qPrintable(m_eds->errorString()));
        QVERIFY2(m_eds->addEvent(m_work, PrivateEds::allDayEvent(QStringLiteral("day"), QStringLiteral("Séminaire"), today)),
                 qPrintable(m_eds->errorString()));
        // The series began yesterday and has five occurrences, so today's is the second. It can
        // only appear if the reading expands the rule instead of returning the first occurrence.
        QVERIFY2(m_eds->addEvent(m_work, PrivateEds::timedEvent(QStringLiteral("daily"), QStringLiteral("Point du matin"),
                                               local(-1, 9, 0), local(-1, 9, 30),
                                               QStringLiteral("RRULE:FREQ=DAILY;COUNT=5\r\n"))),
                 qPrintable(m_eds->errorString()));
        QVERIFY2(m_eds->addEvent(m_home, PrivateEds::timedEvent(QStringLiteral("lunch"), QStringLiteral("Déjeuner"), local(0, 12, 0),
                                               local(0, 13, 0))),
                 qPrintable(m_eds->errorString()));

        EdsCalendars calendars;
        CalendarReader reader(calendars);
        // waitFor runs an event loop until the coroutine ends, so the answers from the bus can
        // arrive. The window is today from 00:00:00 to 23:59:59.
        const CalendarReading reading = QCoro::waitFor(reader.read(local(0, 0, 0), local(0, 23, 59).addSecs(59)));
        QCOMPARE(reading.access.status, AccessStatus::Authorized);
        // The calendars object keeps the status of its latest reading, which must agree with the
        // one returned.
        QCOMPARE(calendars.lastAccess(), AccessStatus::Authorized);

        QStringList titles;
        QStringList tints;
        for (const Appointment& appointment : reading.appointments) {
            titles.append(appointment.title);
            tints.append(appointment.tint ? appointment.tint->name() : QString());
        }
        // Ordered by start across both calendars: the whole day from 00:00, then 09:00, 12:00 and
        // 14:00. The events were added in another order, so the sorting is really tested.
        QCOMPARE(titles, (QStringList{"Séminaire", "Point du matin", "Déjeuner", "Revue"}));
        // Each appointment takes the colour of its calendar; the third is the only one from
        // Maison.
        QCOMPARE(tints, (QStringList{"#3366cc", "#3366cc", "#cc6633", "#3366cc"}));

        const Appointment& day = reading.appointments.at(0);
        QVERIFY(day.isAllDay);
        QCOMPARE(day.start, local(0, 0, 0));
        // An all-day event ends at the next midnight, not at 23:59:59.
        QCOMPARE(day.end, local(1, 0, 0));
        const Appointment& daily = reading.appointments.at(1);
        QCOMPARE(daily.identifier, QStringLiteral("daily"));
        // The id carries today's start, not that of the series, so each day's occurrence is a row
        // of its own.
        QCOMPARE(daily.id, QStringLiteral("daily@%1").arg(local(0, 9, 0).toSecsSinceEpoch()));
        QCOMPARE(daily.start, local(0, 9, 0));
        // The meeting link comes from the location, the only field of this event that holds one.
        QCOMPARE(reading.appointments.at(3).meetingURL, std::optional(QUrl(QStringLiteral("https://zoom.us/j/42"))));
    }

    void addedEventReachesStartedStore()
    {
        EdsCalendars calendars;
        SystemClock clock;
        // The clock and the calendars are declared before the store, so they are still there when
        // the store is destroyed.
        CalendarStore store({.clock = clock, .calendars = calendars});
        store.start();
        // Waits for the first reading to finish before adding the event. Otherwise that reading
        // could bring the event in, and the case would pass without any change notice.
        QTRY_VERIFY_WITH_TIMEOUT(store.hasChecked(), 10000);
        QVERIFY(store.isAuthorized());

        // In progress now, so inside the window whatever the time of day.
        const QDateTime now = QDateTime::currentDateTime();
        // Runs from 10 minutes ago to 10 minutes ahead, so it stays in progress for as long as the
        // wait below can last.
        QVERIFY2(m_eds->addEvent(m_home, PrivateEds::timedEvent(QStringLiteral("added"), QStringLiteral("Arrivé après"),
                                               now.addSecs(-600), now.addSecs(600))),
                 qPrintable(m_eds->errorString()));
        // Well before the next poll: the change notice brings it.
        QTRY_VERIFY_WITH_TIMEOUT(std::any_of(store.appointments().begin(), store.appointments().end(),
                                             [](const Appointment& a) { return a.title == u"Arrivé après"; }),
                                 8000);
        // Stopped while the clock and the calendars it uses still exist.
        store.stop();
    }

    void threeDayEventMarksItsDaysThroughTheMonthReader()
    {
        // Two months ahead, clear of the other cases' events.
        const QDate first = QDate::currentDate().addDays(60);
        const QTimeZone zone = QTimeZone::systemTimeZone();
        // Runs from 10:00 on the first day to 16:00 on the third. The middle day has neither a
        // start nor an end, so marking only those two would miss it.
        QVERIFY2(m_eds->addEvent(m_home, PrivateEds::timedEvent(QStringLiteral("trip"), QStringLiteral("Voyage"),
                                                                QDateTime(first, QTime(10, 0), zone),
                                                                QDateTime(first.addDays(2), QTime(16, 0), zone))),
                 qPrintable(m_eds->errorString()));

        EdsCalendars calendars;
        MonthEventReader reader(calendars);
        const MonthCalendar calendar(QLocale(QStringLiteral("fr_FR")), zone);
        // Any moment of the day would pick out the same month; noon keeps clear of midnight and of
        // clock changes.
        const DateInterval window = MonthGrid::visibleInterval(QDateTime(first, QTime(12, 0), zone), calendar);
        const MonthReading reading = QCoro::waitFor(reader.read(window, calendar, true));
        QCOMPARE(reading.access.status, AccessStatus::Authorized);
        QSet<int> expected;
        for (int day = 0; day < 3; ++day) {
            const QDate date = first.addDays(day);
            // Days are packed into one number as year, month and day: 10 March 2026 is 20260310.
            // Each date is computed before packing, so a trip across the end of a month still
            // gives real dates.
            expected.insert(date.year() * 10000 + date.month() * 100 + date.day());
        }
        // Compares the complete set, so a mark on a day outside the trip fails as surely as a
        // missing one.
        QCOMPARE(reading.days, expected);
    }

    // The Google calendars: the desktop's online accounts are collections with their calendars as
    // children; the reader lists them, reads the enabled and shown ones, and lists one that can't
    // be opened with why, reading the others.
    void googleWeekFromACollection()
    {
        // The two collections differ in their titles: one is a Gmail address and the other a plain
        // name. The first snapshot below tells them apart.
        const QString google = m_eds->addCollection(QStringLiteral("lea.martin@gmail.com"));
        const QString other = m_eds->addCollection(QStringLiteral("Équipe"));
        QVERIFY2(!google.isEmpty() && !other.isEmpty(), qPrintable(m_eds->errorString()));
        const QString work = m_eds->addCollectionCalendar(google, QStringLiteral("Travail"), QColor(QStringLiteral("#4285f4")));
        const QString perso = m_eds->addCollectionCalendar(google, QStringLiteral("Perso"), QColor(QStringLiteral("#0f9d58")));
        const QString team = m_eds->addCollectionCalendar(other, QStringLiteral("Sprints"), QColor(QStringLiteral("#db4437")));
        QVERIFY2(!work.isEmpty() && !perso.isEmpty() && !team.isEmpty(), qPrintable(m_eds->errorString()));

        // Three weeks ahead, clear of the other cases' events.
        const QTimeZone zone = QTimeZone::systemTimeZone();
        // This is today plus 21 days, whatever weekday that is; the window is the seven days that
        // begin there.
        const QDate monday = QDate::currentDate().addDays(21);
        const auto local = [&](int days, int hour) { return QDateTime(monday.addDays(days), QTime(hour, 0), zone); };
        // Three daily occurrences, at 09:00 on days 0, 1 and 2 of the window.
        QVERIFY2(m_eds->addEvent(work, PrivateEds::timedEvent(QStringLiteral("standup"), QStringLiteral("Point"), local(0, 9),
                                                              local(0, 10), QStringLiteral("RRULE:FREQ=DAILY;COUNT=3\r\n"))),
                 qPrintable(m_eds->errorString()));
        QVERIFY2(m_eds->addEvent(perso, PrivateEds::timedEvent(QStringLiteral("dentist"), QStringLiteral("Dentiste"),
                                                               local(1, 11), local(1, 12))),
                 qPrintable(m_eds->errorString()));
        QVERIFY2(m_eds->addEvent(team, PrivateEds::timedEvent(QStringLiteral("sprint"), QStringLiteral("Sprint"), local(2, 14),
                                                              local(2, 15))),
                 qPrintable(m_eds->errorString()));

        EdsCalendars calendars;
        GoogleCalendarReader reader(calendars);
        const QDateTime from = local(0, 0);
        const QDateTime to = local(7, 0);
        const auto titles = [](const GoogleCalendarSnapshot& snapshot) {
            QStringList found;
            for (const GoogleEvent& event : snapshot.events)
                found.append(event.title);
            return found;
        };
        // The empty selection leaves every choice at its default: the account recognised as Google
        // is read, and the other one is listed but not read.
        const std::optional<GoogleCalendarSnapshot> first = QCoro::waitFor(reader.snapshot(from, to, {}));
        QVERIFY(first);
        QCOMPARE(first->access, Permissions::EventAccess::Full);
        QCOMPARE(first->accounts.size(), 2);
        const GoogleCalendarAccount& lea = first->accounts.at(0);
        QCOMPARE(lea.title, QStringLiteral("lea.martin@gmail.com"));
        QVERIFY(lea.isDetectedGoogle && lea.isEnabled);
        QCOMPARE(lea.calendars.size(), 2);
        // Calendars are listed by title, so Perso comes before Travail although it was added
        // second.
        QCOMPARE(lea.calendars.at(0).title, QStringLiteral("Perso"));
        QCOMPARE(lea.calendars.at(1).tint, std::optional(QColor(QStringLiteral("#4285f4"))));
        QVERIFY(!first->accounts.at(1).isDetectedGoogle && !first->accounts.at(1).isEnabled);
        // By start: Point on day 0, Point at 09:00 and Dentiste at 11:00 on day 1, Point on day 2.
        // Sprint is absent because its account is off.
        QCOMPARE(titles(*first), (QStringList{"Point", "Point", "Dentiste", "Point"}));
        // A repeating event's occurrences share the identifier, not the id.
        QCOMPARE(first->events.at(0).eventIdentifier, first->events.at(1).eventIdentifier);
        // The ids must differ, or the occurrences could not be told apart as rows.
        QVERIFY(first->events.at(0).id != first->events.at(1).id);
        QCOMPARE(first->events.at(2).start, local(1, 11));

        GoogleCalendarSelection selection;
        // An explicit choice beats the default, so the account not recognised as Google is now
        // read.
        selection.accounts.insert(other, true);
        selection.hiddenCalendars.insert(perso);
        const std::optional<GoogleCalendarSnapshot> chosen = QCoro::waitFor(reader.snapshot(from, to, selection));
        QVERIFY(chosen);
        // Dentiste has gone with the hidden calendar, and Sprint follows the last Point: both are
        // on day 2, at 14:00 and 09:00.
        QCOMPARE(titles(*chosen), (QStringList{"Point", "Point", "Point", "Sprint"}));
        // A hidden calendar stays in the list, marked as not shown, so that it can be turned on
        // again.
        QVERIFY(!chosen->accounts.at(0).calendars.at(0).isShown);

        // A calendar that can't be opened is listed with why, and the others are read all the same:
        // a new event shows, from the first read of a fresh reader too. (Any such calendar used to
        // freeze the week at the last good read, and a fresh reader read nothing.)
        const QString broken = m_eds->addCollectionCalendar(google, QStringLiteral("Cassé"), QColor(Qt::gray),
                                                            QStringLiteral("no-such-backend"));
        QVERIFY2(!broken.isEmpty(), qPrintable(m_eds->errorString()));
        // The calendars object was made before this calendar was added, so wait until it counts
        // three. A snapshot taken earlier could miss the broken one and prove nothing.
        QTRY_VERIFY_WITH_TIMEOUT(calendars.accounts() && calendars.accounts()->first().calendars.size() == 3, 10000);
        QVERIFY2(m_eds->addEvent(work, PrivateEds::timedEvent(QStringLiteral("review"), QStringLiteral("Revue"), local(3, 16),
                                                              local(3, 17))),
                 qPrintable(m_eds->errorString()));
        // This reader has no earlier reading to fall back on, so what it returns comes from the
        // server alone.
        GoogleCalendarReader fresh(calendars);
        for (GoogleCalendarReader* each : {&reader, &fresh}) {
            const std::optional<GoogleCalendarSnapshot> partial = QCoro::waitFor(each->snapshot(from, to, selection));
            QVERIFY(partial);
            // The new event, on day 3 at 16:00, comes last. Its presence shows that the broken
            // calendar doesn't hold back its neighbours or leave an old result in place.
            QCOMPARE(titles(*partial), (QStringList{"Point", "Point", "Point", "Sprint", "Revue"}));
            const QList<GoogleCalendarInfo>& leaCalendars = partial->accounts.at(0).calendars;
            QCOMPARE(leaCalendars.size(), 3);
            // By title the list is now Cassé, Perso, Travail, so index 0 is the broken one and
            // index 2 is a working one with no problem to report.
            QCOMPARE(leaCalendars.at(0).title, QStringLiteral("Cassé"));
            QCOMPARE(leaCalendars.at(0).problem, QStringLiteral("Cet agenda ne peut pas être ouvert."));
            QCOMPARE(leaCalendars.at(2).problem, QString());
        }
        // Hidden, it is not read, and nothing is said of it.
        selection.hiddenCalendars.insert(broken);
        const std::optional<GoogleCalendarSnapshot> hidden = QCoro::waitFor(reader.snapshot(from, to, selection));
        QVERIFY(hidden);
        QCOMPARE(titles(*hidden), (QStringList{"Point", "Point", "Point", "Sprint", "Revue"}));
        QCOMPARE(hidden->accounts.at(0).calendars.at(0).problem, QString());
    }

    // Events set in a zone whose own date is not ours at the window's edges: the service, asked
    // for the window alone, left them out (a call at 23:45 the evening before in the west, in
    // progress in our morning; one at 23:00 in our evening, the next morning in the east). What the
    // wider reading brings outside the window stays out.
    void eventsOfOtherZonesAtTheWindowsEdges()
    {
        // The case follows whatever zone the machine is in, so the other two zones are chosen
        // relative to it and not fixed.
        const QTimeZone zone = QTimeZone::systemTimeZone();
        const QDate day = QDate::currentDate().addDays(90);
        // Offsets are taken at noon on the tested day rather than now, because a zone may change
        // its clocks within the 90 days between.
        const auto offsetOn = [&](const QTimeZone& other) {
            return other.offsetFromUtc(QDateTime(day, QTime(12, 0), zone));
        };
        // Zones at least two hours off ours on either side, those of the report where they are.
        QTimeZone west("America/Los_Angeles");
        // Applies where the system's own zone is Los Angeles or near it. Honolulu is further west,
        // at ten hours behind UTC.
        if (offsetOn(west) > offsetOn(zone) - 7200)
            west = QTimeZone("Pacific/Honolulu");
        QTimeZone east("Asia/Tokyo");
        // Applies where the system is in Tokyo or near it. Kiritimati, at fourteen hours ahead of
        // UTC, is as far east as zones go.
        if (offsetOn(east) < offsetOn(zone) + 7200)
            east = QTimeZone("Pacific/Kiritimati");
        // Checked again after the replacements: a system already in Honolulu, for example, has no
        // zone here two hours further west.
        if (offsetOn(west) > offsetOn(zone) - 7200 || offsetOn(east) < offsetOn(zone) + 7200)
            QSKIP("no zone far enough west and east of the system's");

        // Today's agenda, read at 20 minutes into the western call.
        const QString calendar = m_eds->addCalendar(QStringLiteral("Fuseaux"), QColor(QStringLiteral("#339966")));
        QVERIFY2(!calendar.isEmpty(), qPrintable(m_eds->errorString()));
        const QDateTime westStart(day.addDays(-1), QTime(23, 45), west);
        // Two hours are enough: 23:45 the evening before in the west is then at least 01:45 here.
        // From Paris, with nine hours between, it is 08:45. The case proves nothing unless the two
        // dates differ.
        QCOMPARE(westStart.toTimeZone(zone).date(), day);
        const QDateTime eastStart(day, QTime(23, 0), zone);
        // The same at the other edge: 23:00 here is at least 01:00 the next day in the east.
        QCOMPARE(eastStart.toTimeZone(east).date(), day.addDays(1));
        // Each row gives the real start and end, and the zone the event is written in. The times
        // are instants, so only the written dates depend on that zone.
        for (const auto& [uid, title, start, end, in] :
             {std::tuple{"west", "Revue à Los Angeles", westStart, westStart.addSecs(5400), west},
              std::tuple{"east", "Appel Tokyo", eastStart, eastStart.addSecs(1800), east},
              // Ended before the window, by the dates of its own zone the window's day.
              std::tuple{"east-before", "Fini avant", QDateTime(day, QTime(0, 0), zone).addSecs(-3600),
                         QDateTime(day, QTime(0, 0), zone).addSecs(-1800), east}})
            QVERIFY2(m_eds->addEvent(calendar, PrivateEds::zonedEvent(QString::fromLatin1(uid), QString::fromUtf8(title),
                                                                      start, end, in)),
                     qPrintable(m_eds->errorString()));
        // A cancelled meeting in progress showed "en cours" and "Rejoindre".
        QVERIFY2(m_eds->addEvent(calendar, PrivateEds::timedEvent(QStringLiteral("cancelled"), QStringLiteral("Annulé"), westStart,
                                                                  westStart.addSecs(3600),
                                                                  QStringLiteral("STATUS:CANCELLED\r\nURL:https://zoom.us/j/7\r\n"))),
                 qPrintable(m_eds->errorString()));

        EdsCalendars calendars;
        CalendarReader reader(calendars);
        // The window opens 30 minutes before the given time, thus 10 minutes before the western
        // call starts, and ends at 23:59:59 here. The eastern call at 23:00 is therefore inside.
        const auto [from, to] = CalendarStore::readingWindow(westStart.addSecs(1200), zone);
        const CalendarReading reading = QCoro::waitFor(reader.read(from, to));
        QCOMPARE(reading.access.status, AccessStatus::Authorized);
        QStringList titles;
        for (const Appointment& appointment : reading.appointments) {
            // Other calendars are on the same server; this colour belongs only to the one made for
            // this case.
            if (appointment.tint == QColor(QStringLiteral("#339966")))
                titles.append(appointment.title);
        }
        QCOMPARE(titles, (QStringList{"Revue à Los Angeles", "Appel Tokyo"}));
        QCOMPARE(reading.appointments.first().start, westStart);
        // Twenty minutes into a 90-minute call, it must read as in progress.
        QCOMPARE(reading.appointments.first().relativeText(westStart.addSecs(1200)), QStringLiteral("en cours"));

        // The first and last hour of a Google week, Monday to Monday in our zone.
        const QString account = m_eds->addCollection(QStringLiteral("fuseaux@gmail.com"));
        QVERIFY2(!account.isEmpty(), qPrintable(m_eds->errorString()));
        const QString google = m_eds->addCollectionCalendar(account, QStringLiteral("Monde"), QColor(QStringLiteral("#4285f4")));
        QVERIFY2(!google.isEmpty(), qPrintable(m_eds->errorString()));
        QDate monday = day.addDays(30);
        // Goes back to the Monday of that week. Qt numbers Monday 1 and Sunday 7, so a Thursday
        // moves by 1 - 4 = -3 days and a Monday by none.
        monday = monday.addDays(1 - monday.dayOfWeek());
        const QDateTime weekStart(monday, QTime(0, 0), zone);
        // Adding days keeps the clock time, so the week ends at midnight even if the clocks change
        // within it. Adding 168 hours would then miss it by the size of the change.
        const QDateTime weekEnd = weekStart.addDays(7);
        // By our clock the four start at 00:30 on Monday, 23:00 on the last Sunday, 23:00 on the
        // Sunday before, and 00:30 on the next Monday. In the zone each is written in, every one
        // falls on the other side of midnight, so filtering by written dates would keep exactly
        // the wrong two.
        for (const auto& [uid, title, start, in] :
             {std::tuple{"first", "Lundi à l'ouest", weekStart.addSecs(1800), west},
              std::tuple{"last", "Dimanche à l'est", weekEnd.addSecs(-3600), east},
              // Outside the week by our dates, inside it by their own.
              std::tuple{"early", "Dimanche d'avant", weekStart.addSecs(-3600), east},
              std::tuple{"late", "Lundi d'après", weekEnd.addSecs(1800), west}})
            QVERIFY2(m_eds->addEvent(google, PrivateEds::zonedEvent(QString::fromLatin1(uid), QString::fromUtf8(title),
                                                                    start, start.addSecs(1800), in)),
                     qPrintable(m_eds->errorString()));
        GoogleCalendarReader googleReader(calendars);
        GoogleCalendarSelection selection;
        // Turned on explicitly, so the reading doesn't depend on the account being recognised by
        // its address.
        selection.accounts.insert(account, true);
        const std::optional<GoogleCalendarSnapshot> week = QCoro::waitFor(googleReader.snapshot(weekStart, weekEnd, selection));
        QVERIFY(week);
        QStringList weekTitles;
        for (const GoogleEvent& event : week->events) {
            // The Google account of googleWeekFromACollection is still on the server and on by
            // default, so only this calendar's events are compared.
            if (event.calendarTitle == u"Monde")
                weekTitles.append(event.title);
        }
        QCOMPARE(weekTitles, (QStringList{"Lundi à l'ouest", "Dimanche à l'est"}));
    }
};

// Needs a core application and its event loop for the bus, but no display.
QTEST_GUILESS_MAIN(TestCalendarEds)
#include "tst_calendareds.moc"
