#include "modules/calendar/CalendarModule.h"
#include "modules/calendar/CalendarReader.h"
#include "modules/calendar/CalendarStore.h"
#include "modules/month/MonthEventReader.h"
#include "modules/month/MonthModule.h"
#include "modules/month/MonthStore.h"
#include "platform/EdsCalendars.h"
#include "support/PrivateEds.h"
#include "support/PrivateSession.h"

#include <QTest>

#include <qcoro/qcorotask.h>

#include <atomic>
#include <memory>
#include <thread>

using namespace zarn;
using namespace zarn::test;

// Evolution Data Server missing from the bus, and stopping under a running agenda, on a private bus
// that starts no service by itself: a desktop where EDS is not installed, or stops for good.
class TestCalendarEdsLoss : public QObject {
    Q_OBJECT

    std::unique_ptr<PrivateSession> m_session;

    static QStringList titles(const QList<Appointment>& appointments)
    {
        QStringList found;
        for (const Appointment& appointment : appointments)
            found.append(appointment.title);
        return found;
    }

    static QVariantMap face(const CalendarStore& store)
    {
        return CalendarModule::describe(store, QDateTime::currentDateTime(), QLocale(QStringLiteral("fr_FR")),
                                        QTimeZone::systemTimeZone());
    }

private slots:
    void initTestCase()
    {
        m_session = std::make_unique<PrivateSession>(PrivateSession::Activation::None);
        QVERIFY2(m_session->isValid(), qPrintable(m_session->errorString()));
        m_session->exportAddress();
    }

    void cleanupTestCase() { m_session.reset(); }

    // A bus where nobody owns the registry's name and nothing can start it used to give a registry
    // that lists no calendar: full access and an empty day.
    void noRegistryOnTheBusIsUnavailable()
    {
        EdsCalendars calendars;
        CalendarReader reader(calendars);
        const QDateTime now = QDateTime::currentDateTime();
        const CalendarReading reading = QCoro::waitFor(reader.read(now, now.addSecs(3600)));
        QCOMPARE(reading.access.status, AccessStatus::Unavailable);
        QCOMPARE(reading.access.reason, QStringLiteral("Aucun agenda n'est accessible ici."));
        QCOMPARE(calendars.lastAccess(), AccessStatus::Unavailable);
    }

    // The month's page watched with no calendars on the bus noticed them coming only at the next
    // reveal when they came as it began to follow them: its watch, still asking for the registry,
    // was told nobody owned the name, then that the bus could not start it, and the registry's
    // arrival in between went unheard.
    void monthHearsTheCalendarsArrive()
    {
        EdsCalendars calendars;
        SystemClock clock;
        MonthStore month({.clock = clock, .calendars = &calendars});
        std::unique_ptr<PrivateEds> eds;
        // The month says the calendars can't be reached just as its watch starts asking for them.
        connect(&month, &MonthStore::accessChanged, this, [&] {
            if (!eds && !month.unavailableReason().isEmpty())
                eds = std::make_unique<PrivateEds>(*m_session);
        });
        month.addWatcher(QUuid::createUuid());
        QTRY_VERIFY_WITH_TIMEOUT(eds, 10000);
        QVERIFY2(eds->isValid(), qPrintable(eds->errorString()));
        QTRY_COMPARE_WITH_TIMEOUT(month.accessName(), QStringLiteral("full"), 10000);
        QVERIFY(month.unavailableReason().isEmpty());
    }

    // The registry answers but lists no calendar of the user's: full access and nothing planned.
    // Then the calendar factory stops: a read that fails keeps the appointments last read (it used
    // to empty the day, and the month lost its busy days). The registry stops too: the agenda
    // says no calendar can be reached. It comes back: the day is read again.
    void stoppingMidSession()
    {
        PrivateEds eds(*m_session);
        QVERIFY2(eds.isValid(), qPrintable(eds.errorString()));

        EdsCalendars calendars;
        SystemClock clock;
        CalendarStore store({.clock = clock, .calendars = calendars});
        store.start();
        QTRY_VERIFY_WITH_TIMEOUT(store.hasChecked(), 10000);
        QVERIFY(store.isAuthorized());
        QVERIFY(store.appointments().isEmpty());

        const QString work = eds.addCalendar(QStringLiteral("Travail"), QColor(QStringLiteral("#3366cc")));
        QVERIFY2(!work.isEmpty(), qPrintable(eds.errorString()));
        // In progress now, so inside the window whatever the time of day.
        const QDateTime now = QDateTime::currentDateTime();
        QVERIFY2(eds.addEvent(work, PrivateEds::timedEvent(QStringLiteral("review"), QStringLiteral("Revue"),
                                                           now.addSecs(-600), now.addSecs(1800),
                                                           QStringLiteral("URL:https://meet.google.com/abc-defg-hij\r\n"))),
                 qPrintable(eds.errorString()));
        QTRY_COMPARE_WITH_TIMEOUT(titles(store.appointments()), QStringList{"Revue"}, 10000);
        const QDate today = now.date();
        const int todayKey = today.year() * 10000 + today.month() * 100 + today.day();
        const MonthCalendar calendar(QLocale(QStringLiteral("fr_FR")), QTimeZone::systemTimeZone());
        const DateInterval window = MonthGrid::visibleInterval(now, calendar);
        MonthEventReader monthReader(calendars);
        const MonthReading before = QCoro::waitFor(monthReader.read(window, calendar, true));
        QVERIFY(!before.failed);
        QVERIFY(before.days.contains(todayKey));

        eds.stopCalendarFactory();
        // The card and the month read from threads of their own through one connection to each
        // calendar; a read the stopped service does not answer lets that connection go, while the
        // other thread may be in the middle of using it.
        const auto reads = [&] {
            for (int i = 0; i < 20; ++i)
                QVERIFY(!calendars.events(now, now.addDays(1)));
        };
        std::thread card(reads);
        std::thread month(reads);
        card.join();
        month.join();
        QCoro::waitFor(store.refresh());
        // The calendars' own change signal may start a refresh that replaces the awaited one.
        QTRY_VERIFY_WITH_TIMEOUT(store.readFailed(), 10000);
        QVERIFY(store.isAuthorized());
        // The list stands, and the page says it is the last one read (it used to say nothing).
        QCOMPARE(titles(store.appointments()), QStringList{"Revue"});
        QVERIFY(store.appointments().first().meetingURL);
        const QVariantMap stale = face(store);
        QCOMPARE(stale.value("pageFace").toString(), QStringLiteral("list"));
        QCOMPARE(stale.value("notice").toString(),
                 QStringLiteral("Le service des agendas ne répond pas : voici les rendez-vous lus avant."));
        const MonthReading during = QCoro::waitFor(monthReader.read(window, calendar, true));
        QCOMPARE(during.access.status, AccessStatus::Authorized);
        QVERIFY(during.failed);

        // Gone for good: nothing on the bus can start it again.
        eds.stopRegistry();
        QTRY_VERIFY_WITH_TIMEOUT(!store.isAuthorized(), 10000);
        QCOMPARE(store.unavailableReason(), QStringLiteral("Aucun agenda n'est accessible ici."));
        QVERIFY(store.appointments().isEmpty());
        QCOMPARE(calendars.lastAccess(), AccessStatus::Unavailable);

        // Back on the bus: the watching store reads it again.
        QVERIFY2(eds.restart(), qPrintable(eds.errorString()));
        QTRY_VERIFY_WITH_TIMEOUT(store.isAuthorized(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(titles(store.appointments()), QStringList{"Revue"}, 10000);
        QVERIFY(store.unavailableReason().isEmpty());
        QVERIFY(!store.readFailed());
        QCOMPARE(face(store).value("notice").toString(), QString());
        store.stop();
    }

    // The agenda stops following the calendars while the panel is hidden and follows them again at
    // the next reveal, where the watch it had is taken up again rather than made anew: changes to a
    // calendar it watched, and to one added while it was hidden, are heard as they come, before
    // the next poll.
    void shownAgainTheAgendaHearsChangesAsTheyCome()
    {
        PrivateEds eds(*m_session);
        QVERIFY2(eds.isValid(), qPrintable(eds.errorString()));
        const QString work = eds.addCalendar(QStringLiteral("Travail"), QColor(QStringLiteral("#3366cc")));
        QVERIFY2(!work.isEmpty(), qPrintable(eds.errorString()));
        const QDateTime now = QDateTime::currentDateTime();
        const auto add = [&](const QString& calendar, const QString& uid, const QString& title) {
            return eds.addEvent(calendar, PrivateEds::timedEvent(uid, title, now.addSecs(-600), now.addSecs(1800)));
        };

        EdsCalendars calendars;
        SystemClock clock;
        CalendarStore store({.clock = clock, .calendars = calendars});
        store.start();
        QTRY_VERIFY_WITH_TIMEOUT(store.hasChecked(), 10000);
        QVERIFY2(add(work, QStringLiteral("a"), QStringLiteral("Point")), qPrintable(eds.errorString()));
        QTRY_COMPARE_WITH_TIMEOUT(titles(store.appointments()), QStringList{"Point"}, 8000);

        // Hidden: what changes meanwhile is read at the next showing.
        store.stop();
        const QString home = eds.addCalendar(QStringLiteral("Perso"), QColor(QStringLiteral("#cc6633")));
        QVERIFY2(!home.isEmpty(), qPrintable(eds.errorString()));
        QVERIFY2(add(work, QStringLiteral("b"), QStringLiteral("Revue")), qPrintable(eds.errorString()));
        store.start();
        QTRY_COMPARE_WITH_TIMEOUT(titles(store.appointments()).size(), 2, 8000);

        // Shown again: both calendars' changes come as they happen (the poll is 15 s away).
        QVERIFY2(add(work, QStringLiteral("c"), QStringLiteral("Bilan")), qPrintable(eds.errorString()));
        QTRY_COMPARE_WITH_TIMEOUT(titles(store.appointments()).size(), 3, 8000);
        QVERIFY2(add(home, QStringLiteral("d"), QStringLiteral("Dentiste")), qPrintable(eds.errorString()));
        QTRY_COMPARE_WITH_TIMEOUT(titles(store.appointments()).size(), 4, 8000);
        QStringList all = titles(store.appointments());
        all.sort();
        QCOMPARE(all, (QStringList{"Bilan", "Dentiste", "Point", "Revue"}));
        store.stop();
    }

    // The registry answers and lists a calendar, but the calendar service is missing from the start:
    // the card said "Lecture…" for good and the page offered "Autoriser", which could not help.
    // Both say the service does not answer, with no button, and the day is read once it is back.
    void calendarServiceMissingFromTheStart()
    {
        PrivateEds eds(*m_session);
        QVERIFY2(eds.isValid(), qPrintable(eds.errorString()));
        const QString work = eds.addCalendar(QStringLiteral("Travail"), QColor(QStringLiteral("#3366cc")));
        QVERIFY2(!work.isEmpty(), qPrintable(eds.errorString()));
        const QDateTime now = QDateTime::currentDateTime();
        QVERIFY2(eds.addEvent(work, PrivateEds::timedEvent(QStringLiteral("point"), QStringLiteral("Point"),
                                                           now.addSecs(-600), now.addSecs(1800))),
                 qPrintable(eds.errorString()));
        eds.stopCalendarFactory();

        EdsCalendars calendars;
        SystemClock clock;
        CalendarStore store({.clock = clock, .calendars = calendars});
        QCoro::waitFor(store.refresh());
        QVERIFY(store.hasChecked());
        QVERIFY(store.isAuthorized());
        QVERIFY(store.readFailed());
        QVERIFY(store.appointments().isEmpty());
        const QVariantMap missing = face(store);
        QCOMPARE(missing.value("pageFace").toString(), QStringLiteral("unreachable"));
        QCOMPARE(missing.value("access").toMap().value("title").toString(), QStringLiteral("Le service des agendas ne répond pas."));
        QCOMPARE(missing.value("access").toMap().value("button").toString(), QString());
        QCOMPARE(missing.value("cardHint").toMap().value("text").toString(), QStringLiteral("Agenda injoignable"));
        QCOMPARE(missing.value("smallHint").toMap().value("text").toString(), QStringLiteral("Injoignable"));
        QCOMPARE(missing.value("badge").toString(), QString());
        // The month's page said to grant access from the agenda's card.
        MonthStore month({.clock = clock, .calendars = &calendars});
        month.addWatcher(QUuid::createUuid());
        QTRY_VERIFY_WITH_TIMEOUT(month.readFailed(), 10000);
        QCOMPARE(month.accessName(), QStringLiteral("full"));
        QCOMPARE(MonthModule::noticeFor(month.access(), month.unavailableReason(), month.readFailed()),
                 (MonthModule::Notice{QStringLiteral("Le service des agendas ne répond pas : les points sont ceux du dernier relevé."),
                                      false}));

        QVERIFY2(eds.startCalendarFactory(), qPrintable(eds.errorString()));
        QCoro::waitFor(store.refresh());
        QVERIFY(!store.readFailed());
        QCOMPARE(titles(store.appointments()), QStringList{"Point"});
        QCOMPARE(face(store).value("pageFace").toString(), QStringLiteral("list"));
    }
};

QTEST_GUILESS_MAIN(TestCalendarEdsLoss)
#include "tst_calendaredsloss.moc"
